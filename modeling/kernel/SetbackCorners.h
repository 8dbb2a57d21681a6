#pragma once
// Corners of blended edges set back along their edges: where blended edges
// meet at a vertex, each blend stops at the setback from the vertex and one
// patch closes the corner between the blends' ends and the faces.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The blended body (rounded or bevelled edges of `sharp`, as Fillet or
// Chamfer made it) with the corner at each vertex of `sharp` set back: at
// each such vertex every edge must be blended and straight or curved, with
// flat faces between them; each blend is cut across at the setback along
// its edge from the vertex, each face between two blends loses the corner
// inside a conic from one blend's contact to the other's (tangent to both
// contacts), and the patch filled between those cuts and conics meets the
// blends tangentially (within 1e-4 radians) and, for rounded edges, the
// faces too. The bodies are unchanged; the result carries the blended
// body's ids (the patches get none). BadArgument for a setback not above 0
// or a vertex of another body; NotDone, saying why, where a corner cannot
// be set back so (the setback too short for the blends' own corner, or
// longer than an edge at the vertex, an edge left sharp, a face between
// blends that is not flat, or a patch that would not be sound).
Outcome SetBackCorners(const Body& sharp, const Body& blended, const std::vector<Ref>& vertices, double setback,
                       bool rounded, BodyPtr& out);

}  // namespace kern
