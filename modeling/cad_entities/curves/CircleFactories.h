#pragma once
// Circle entities made from points. Each factory regenerates what it makes
// and hands it to the caller, in no list; null when the points make no
// circle (coincident or collinear points).
#include "cad_entities/curves/CircleClass.h"

namespace CircleThroughMode {
constexpr short kFullCircle = 1;
constexpr short kArc = 2;
constexpr short kCentrePoint = 5;
}  // namespace CircleThroughMode

// Mode 1 the full circle through the three points, 2 the arc from the first
// through the second to the third, 5 the circle about the first through the
// second. existing, when given, is filled instead of a new circle; normal,
// when given, replaces the one the points give.
CircleClass* CreateCircleThroughPoints(const Pt3D points[3], short mode, CircleClass* existing, const Pt3D* normal);
// The full circle about points[0] through points[1] in the work plane.
CircleClass* CreateCircleCenterPoint(const Pt3D points[2]);
// The arc about points[0] from points[1] through the sweep, its plane from
// the hint made perpendicular to the x direction.
CircleClass* CreateCircleEntity(const Pt3D points[2], const Pt3D* normalHint, const Pt3D* xDirection, double sweep,
                                char level);
