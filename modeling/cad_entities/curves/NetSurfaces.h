#pragma once
// Net surfaces through two crossing families of curves (construction type
// 251): from wires, or from the edges of kernel surfaces and solids the
// families name.
#include <cstdint>

#include "base/zolList.h"
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class ASurfClass;
class EntData;

// The edge standing for the list's entry: for a kernel surface the edge of
// that id on a copy of its body (held in keep); for a solid the edge of
// that id on its own body, or, when the solid has a face of the face id,
// that edge's counterpart on a sheet of that face (held in keep); else the
// first edge of the entry's wire (held in keep). Null when there is none,
// and for an edge id below 1.
kern::Ref NetSectionEdge(zolList* curves, int index, int edgeId, int faceId, kern::BodyPtr& keep);

// The text of a net whose curves do not meet as a net.
constexpr std::uint32_t kNetApartText = 6349;

// The net surface through the u and v families (a two-sided sheet) bound to
// the surface; 1 or 0, the old body kept on every failure (reported when
// asked). With a kernel surface or solid in either family every kernel
// surface and solid stands for the edge its construction data name, and a
// family whose entry gives no edge is refused before the kernel is asked;
// otherwise curves that give no wire are left out.
short NetSurfaceFromCurves(zolList* u, zolList* v, ASurfClass* surface, bool report);
