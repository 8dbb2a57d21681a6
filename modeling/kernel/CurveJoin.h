#pragma once
// Two curves joined end to end into one B-spline, and the test whether a
// curve runs on without a kink.
#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Outcome.h"

namespace kern {

// The two curves as one B-spline: whichever ends meet within `gap` are
// joined (a curve is turned round where needed; when a's start meets b's
// end, b comes first), the lower degree raised to the higher, and the
// knot at the joint thinned as far as the shape stays within
// knotTolerance. Curves whose ends are further apart are refused with
// NotDone; bad forms with BadArgument.
Outcome JoinNurbs(const NurbsCurve& a, const NurbsCurve& b, double gap, double knotTolerance, NurbsCurve& out);

// The same for the curves of two edges (each along its own direction),
// giving a free edge.
Outcome JoinEdgeCurves(const Ref& a, const Ref& b, double gap, double knotTolerance, BodyPtr& out);

// The places inside the curve where its direction jumps: inner knots where
// the unit tangents on the two sides point apart (dot product 0.999 or
// less). A stretch where the curve stands still counts as a kink.
Outcome NurbsKinks(const NurbsCurve& curve, int& kinks);
Outcome EdgeKinks(const Ref& edge, int& kinks);

}  // namespace kern
