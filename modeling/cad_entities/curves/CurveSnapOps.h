#pragma once
// Curve questions the drafting assistant asks of lines (kind 9) and circles
// (kind 10), answered from their defining points: centres, arc ends,
// quadrant points, lengths, closest points, tangent points and
// intersections. Other curve kinds answer "none" until their classes answer
// these themselves.
//
// Circles by subtype: 2 centre and a point on the circle; 3 three points on
// the circle; 7 the two ends of a diameter; 6 and 9 centre, start and end
// point of an arc running counter-clockwise about the normal. Circles other
// than three-point ones lie in the model's XY plane (normal (0, 0, 1)).
#include "math/pt3d.h"

class EntData;

struct CircleShape {
  Pt3D Center;
  Pt3D Normal{0, 0, 1};
  Pt3D XAxis{1, 0, 0};  // direction of the start point
  double Radius = 0;
  double Sweep = 360;  // degrees, counter-clockwise about Normal from XAxis
};

// False for anything that is not a circle with a usable shape (radius
// above 1e-9, points as its subtype asks).
bool GetCircleShape(const EntData* circle, CircleShape* out);
// The point at angle degrees from the shape's start.
Pt3D CirclePointAt(const CircleShape& shape, double degrees);
// The sweep angle in degrees, 360 for a full circle; 0 without a shape.
double CircleSweepAngle(const EntData* circle);
bool CircleArcEnds(const EntData* circle, Pt3D* start, Pt3D* end);
// The points at 0, 90, 180 and 270 degrees of the circle's own axes that lie
// on the circle or arc: up to 4.
int CircleQuadrantPoints(const EntData* circle, Pt3D out[4]);

// Lines and circles. The length from start to end; 0 for other entities.
double SnapCurveLength(const EntData* curve);
// The point at an arc length from the start; false beyond the curve.
bool SnapCurvePointAtDistance(const EntData* curve, double distance, Pt3D* out);
// The curve point nearest to p and the unit tangent there; false for
// entities these operations do not know.
bool SnapCurveClosestPoint(const EntData* curve, const Pt3D& p, Pt3D* foot, Pt3D* tangent);
// The plane normal of a circle, or the normal of the plane through a line's
// first three points that are not in one line; false when there is none.
bool SnapCurveNormal(const EntData* curve, Pt3D* normal);
// The points where lines through p touch the curve (circles only), at most
// room of them.
int SnapCurveTangentPoints(const EntData* curve, const Pt3D& p, Pt3D* out, int room);
// The intersection points of two lines or circles in closed form, at most
// room of them; -1 when either curve is neither (or two circles lie in
// planes that are not parallel), for the general dispatch to answer. With
// extend a circle meets a line as a full circle and the line runs on without
// end, arcs that do not reach each other meet as full circles, and two
// single segments that do not meet meet where their lines do.
int IntersectLinesAndCircles(const EntData* a, const EntData* b, short extend, Pt3D* out, int room);
// An infinite line through p along d against a line or circle.
int IntersectLineWithCurve(const Pt3D& p, const Pt3D& d, const EntData* curve, Pt3D* out, int room);
