#pragma once
// The fillets of subtype 236: a radius changing along a chain of tangent
// edges through radius points (method 3), a radius following a curve
// (method 6), and fillets between two parents (methods 1, 2 and 10).
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

inline constexpr std::uint32_t kRadiusPointEdgeGoneText = 8821;
inline constexpr std::uint32_t kRadiusPointsNoneText = 8822;
inline constexpr std::uint32_t kRadiusLawCurveText = 8823;
inline constexpr std::uint32_t kTwoParentFilletText = 8824;
inline constexpr std::uint32_t kFilletMethodText = 8825;
inline constexpr std::uint32_t kChamferPointsEdgeText = 8842;
inline constexpr std::uint32_t kGuideCurveText = 8860;

// The record numbers of the radius points (1, 2, ... in list order) and the
// relaxed retry's scale.
inline constexpr double kRadiusPointRetryScale = 0.1;

// Rounds a fresh copy of the parent's body through the feature's radius
// points (record n: code 5 the edge id, code 1 the radius, code 2 the
// fraction along the edge), with the body and radii scaled by the scale
// while the kernel works. Fails when the parent, a point's edge or every
// point is missing; the user's interrupt returns the interrupt.
kern::Outcome PointRadiusBlend(SolidClass* feature, kern::BodyPtr& body, double scale);

// Rounds a fresh copy of the parent's body (link n 1) along the chain of
// tangent edges through the edge whose id the feature keeps (auxIndex) with
// the radius its law curve (link n 2) gives. A curve that lies on the faces
// beside the chain guides the round: at samples along each edge the radius
// is the one whose round leaves the face the curve lies on at the curve and
// touches the other face (as a hold line's; too few samples that find the
// guide are refused). Any other curve is read as a graph in the model's XY
// plane, its x running from its start (the chain's start) to its end (the
// chain's end) and its y the radius there: the x must run steadily one way
// and every radius be above 0, else the law is refused.
kern::Outcome LawCurveFillet(SolidClass* feature, kern::BodyPtr& body);

// The chamfer by points (subtype 211, mode 22): the distance at each point
// (code 1) on both faces, running straight between the points along their
// edge. All points must lie on one edge: straight between flat faces, or
// curved (the bevel's sections then follow its faces).
kern::Outcome PointDistanceChamfer(SolidClass* feature, kern::BodyPtr& body);

// 1 when the feature got a new body; 0 after a failure (one report naming
// the feature, the old body kept) or the user's interrupt (no message).
short RebuildTwoBodyFillet(SolidClass* feature);
