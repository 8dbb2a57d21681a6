#pragma once
// Pipes and tubes: a circle swept along a path, hollowed by a smaller one.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A wire body of one full circle about the centre in the plane across the
// normal. BadArgument for a radius of 0 or less, or a zero normal.
Outcome MakeCircleWire(const Pt& centre, const Pt& normal, double radius, BodyPtr& out);

// The edges of the pieces (wire or edge bodies) put end to end into one
// wire body: from an edge whose end meets no other, each next edge is the
// first that meets the chain's end within the tolerance. BadArgument when
// there are no edges or they do not form one chain.
Outcome ChainPath(const std::vector<const Body*>& pieces, double tolerance, BodyPtr& out);

// The disc of the outer radius swept along the path body's wire, starting
// across the path's start; with an inner radius above 0 the disc of that
// radius swept the same way is taken out of it. Both sweeps and the
// subtraction must succeed: a tube that cannot be hollowed is a failure,
// never a solid rod. The inner radius must lie below the outer.
Outcome PipeAlongPath(const Body& path, double outerRadius, double innerRadius, BodyPtr& out);

}  // namespace kern
