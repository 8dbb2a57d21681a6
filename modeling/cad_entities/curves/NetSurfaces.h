#pragma once
// Net surfaces through two crossing families of curves (construction type
// 251): from wires, or from the edges of kernel surfaces and solids the
// families name.
#include "base/zolList.h"
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class ASurfClass;
class EntData;

// The edge standing for the list's entry: for a kernel surface the edge of
// that id on a copy of its body (held in keep), for a solid the edge of
// that id on its own body, else the first edge of the entry's wire (held in
// keep). Null when there is none, and for an id below 1.
kern::Ref NetSectionEdge(zolList* curves, int index, int edgeId, kern::BodyPtr& keep);

// The net of the u and v families bound to the surface; 1 or 0, the old
// body kept on every failure (reported when asked). A family whose entry
// gives no edge is refused before the kernel is asked.
short NetSurfaceFromCurves(zolList* u, zolList* v, ASurfClass* surface, bool report);
