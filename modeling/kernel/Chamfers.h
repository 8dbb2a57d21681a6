#pragma once
// Bevelling the edges of a body with flat faces.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One bevelled edge: the bevel's width on each side. The left side is the
// face that uses the edge in its own direction (seen from outside, walking
// along the edge, that face lies to the left); the right side the other.
struct ChamferEdge {
  Ref edge;
  double left = 0;
  double right = 0;
};

// Bevels the edges of the body into a new body; the body is unchanged.
// Tangent-continuous neighbours are bevelled with an edge. Ids, colours and
// sides are carried as by Fillet; the bevel faces get none. Each width must
// be above zero and an edge must join two faces; the user's interrupt ends
// it with err::Interrupted.
Outcome Chamfer(const Body& body, const std::vector<ChamferEdge>& edges, BodyPtr& out);

}  // namespace kern
