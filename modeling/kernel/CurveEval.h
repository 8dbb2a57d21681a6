#pragma once
// Curve questions on one edge, with t running from 0 at the edge's start to
// 1 at its end along the edge's own direction (mapped linearly onto the
// curve's parameter range).
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The point, the first derivative with respect to t and the curvature
// vector (towards the centre of curvature, length the curvature; zero where
// the curve is straight).
Outcome EdgeDerivatives(const Ref& edge, double t, Pt& point, Pt& derivative, Pt& curvature);
// The foot of the point on the curve carrying the edge, unbounded where the
// curve is (lines, circles); its t may lie outside 0 .. 1. The tangent is the
// unit tangent along the edge.
Outcome EdgeClosestPoint(const Ref& edge, const Pt& point, Pt& foot, Pt& tangent, double& t);
// The same foot by the kernel's projection over the whole curve, without
// the spans B-spline curves keep prepared: slower, for checking them.
Outcome EdgeClosestPointFullSearch(const Ref& edge, const Pt& point, Pt& foot, Pt& tangent, double& t);
// The arc length between two values of t (either order).
Outcome EdgeLengthBetween(const Ref& edge, double t0, double t1, double& length);

// The edge's working range: its curve's parameters at its start and its
// end, or (-end, -start) for an edge running against its curve, whose
// reversed curve takes the negated parameters.
Outcome EdgeWorkingRange(const Ref& edge, double& start, double& end);
// Whether the edge runs against its curve.
Outcome EdgeRunsAgainstCurve(const Ref& edge, bool& reversed);
// The point and the first and second derivatives with respect to the
// working parameter start + t (end - start): the curve's own derivatives,
// those of the reversed curve for an edge running against its curve.
Outcome EdgeWorkingDerivatives(const Ref& edge, double t, Pt& point, Pt& first, Pt& second);

}  // namespace kern
