#pragma once
// The fair bridge between two curve ends: a clamped B-spline that leaves
// one end and reaches the other with the curves' tangents and curvatures,
// its free control points placed where its bending energy is least.
#include "kernel/NurbsCurve.h"
#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern {

// One end of a bridge: the point, the bridge's first derivative there (along
// its own running direction) and the curvature vector it must match there
// (towards the centre of curvature, length the curvature; zero for a
// straight end; only its part across the derivative counts).
struct BridgeEnd {
  Pt point;
  Pt derivative;
  Pt curvature;
};

constexpr int kBridgeFitLeastDegree = 3;
constexpr int kBridgeFitMostDegree = 25;

// The bridge of the degree (3 to 25) from start to end over 0 .. 1: degree +
// 3 control points on clamped uniform knots. Position, first derivative and
// curvature match both ends; the two inner control points minimise the
// integral of the squared second derivative. BadArgument for a degree out of
// range, values that are not finite or a zero derivative.
Outcome FitBridgeNurbs(const BridgeEnd& start, const BridgeEnd& end, int degree, NurbsCurve& out);

}  // namespace kern
