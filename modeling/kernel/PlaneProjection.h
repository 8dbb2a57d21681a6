#pragma once
// Curves dropped onto a plane along its normal, exactly: a line stays a
// line, a conic a conic (a circle seen aslant an ellipse), a B-spline a
// B-spline with the same knots.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The edge's curve projected onto the plane through the point with the
// normal, as a new free edge running the edge's way over its range.
// BadArgument for a zero normal or an edge without a curve; NotDone when
// the projection collapses (a curve standing square on the plane).
Outcome ProjectEdgeOnPlane(const Ref& edge, const Pt& point, const Pt& normal, BodyPtr& out);

}  // namespace kern
