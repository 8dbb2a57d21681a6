#pragma once
// Where two curves meet, how close they come, and where an end of one
// touches the other.
//
// Lines, polygons (by their outline's display points) and circles are met
// in closed form; every other pair is met through the curves' kernel edges
// (CurveEdgeForms), so curve kinds that bind a kernel edge need no case of
// their own. None of these functions changes or regenerates the curves it
// is given: extended lines and whole circles are worked on copies.
#include "math/pt3d.h"

class EntData;

// The room the callers of IntersectCurves give it.
constexpr int kCurveIntersectionRoom = 50;
// Polylines and polygons report at most this many meetings.
constexpr int kPolylineIntersectionLimit = 49;

// The meeting points of the two curves, at most room of them. With extend
// set and no meeting of the curves themselves, the meetings of the extended
// curves (IntersectCurvesExtended).
int IntersectCurves(const EntData* a, const EntData* b, short extend, Pt3D* out, int room);
// Every segment of one against every segment of the other: lines by their
// defining points, polygons by their display points; at most 49.
int IntersectPolylines(const EntData* a, const EntData* b, Pt3D* out, int room);
// The meetings of the two curves' kernel edges.
int IntersectCurveEdges(const EntData* a, const EntData* b, Pt3D* out, int room);
// Two single segments: where their endless lines meet. A line and another
// curve: the line lengthened at both ends by 1.5 times the other's box
// diagonal. Two circles: their whole circles; a circle and another curve:
// the whole circle against the curve. Any other pair: nothing.
int IntersectCurvesExtended(const EntData* a, const EntData* b, Pt3D* out, int room);

// The closest points of the two curves (a point entity gives its position
// as outA and its foot on the other curve as outB, whichever argument it
// was) and their distance; the distance is -11 when it cannot be measured.
void CurveCurveClosestPoints(EntData* a, EntData* b, Pt3D* outA, Pt3D* outB, double* outDistance);

// Where an end of one curve touches the other: FindTouchingEnds, else
// FindEndOnCurve. outParam is a parameter on a. 1 when found.
short FindCurveContact(EntData* a, EntData* b, const Pt3D* near, double* outParam, Pt3D* outPoint,
                       double tolerance);
// Where a touches b, distances of at most the tolerance counting: an end of
// a on an end of b (with near given, the end of a nearest to it, else the
// closest pair), else an end of b lying on a, else an end of a lying on b.
// outParam is the parameter on a, outPoint the point on a. 1 when found.
short CurveTouchPoint(EntData* a, EntData* b, const Pt3D* near, double tolerance, double* outParam, Pt3D* outPoint);
// An end of a coinciding with an end of b within the tolerance; with near
// given, the end of a nearest to it wins, else the closest pair.
short FindTouchingEnds(EntData* a, EntData* b, const Pt3D* near, double* outParam, Pt3D* outPoint, double tolerance);
// An end of b lying on a near one of a's ends, else an end of a lying on b.
short FindEndOnCurve(EntData* a, EntData* b, double* outParam, Pt3D* outPoint, double tolerance);
