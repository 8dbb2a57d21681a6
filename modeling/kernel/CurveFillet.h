#pragma once
// A fillet arc between two curves lying in one plane.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A free edge: the arc of the radius touching both edges, which are left as
// they are. Where the edges cross, the arc sits in the corner the two pick
// points lie in (each pick on or near its own edge, on the side of the
// crossing to keep); edges that do not cross are filleted where they come
// together nearest the picks. Edges in no common plane, and a radius that
// fits no corner, fail with err::NotDone.
Outcome CurveFillet(const Ref& a, const Ref& b, double radius, const Pt& pickA, const Pt& pickB, BodyPtr& out);

}  // namespace kern
