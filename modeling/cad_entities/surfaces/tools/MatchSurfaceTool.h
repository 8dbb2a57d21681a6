#pragma once
// The "Match Surface" tool: a picked edge of a kernel surface refitted to
// meet a target surface with tangent-plane or curvature continuity, as a
// new matched surface that follows both (construction type 62); the picked
// surface is hidden, in one undo step.
#include <cstdint>

class ASurfClass;
class EntData;

// The matched surface of `surface` along its edge of that id against the
// target, linked from the target and the surface, listed and recorded in
// one undo group, the surface hidden. Null, with nothing changed, when the
// fit gives nothing.
ASurfClass* MatchSurfaceToTarget(EntData* target, EntData* surface, int edgeId, short mode);

// The passes of one continuity mode (0 tangent plane, 1 curvature) until
// the tool changes.
void MatchSurfaceEdge(short mode);
void MatchSurfaceTool();
