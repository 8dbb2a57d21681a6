#pragma once
// Circles tangent to curves (lines and circles), and the recognition of a
// curve that is in fact a circle. Each circle made is regenerated and handed
// to the caller, in no list; temporary offsets are always deleted.
#include "cad_entities/curves/CircleClass.h"

// Every full circle of the radius that touches both curves, on the side of
// the hint, written to out up to capacity; answers how many were written.
// Circles beyond the capacity are not made.
int CirclesTangentToTwoCurvesRadius(double radius, CurveClass* curves[2], Pt3D hint, CircleClass** out,
                                    int capacity);
// The one nearest to the hint, as a full circle or (arc set) the arc between
// the two tangent points; null when the curves define no plane or the
// offsets do not meet.
CircleClass* CircleTangentToTwoCurvesRadius(double radius, CurveClass* curves[2], Pt3D hint, short arc);
// The circle or three-point arc through the curve's samples when every one
// of 50 lies within the tolerance of it; null otherwise.
CircleClass* CurveAsCircle(CurveClass* curve, double tolerance);
// The foot of the centre on the curve; on a circle the far-side foot when it
// lies nearer to the pick. 0 when there is none.
short FootFromCentre(CurveClass* curve, Pt3D centre, Pt3D pick, Pt3D* outFoot);
short TangentCircleConverged(CircleClass* circle, CurveClass* curve1, CurveClass* curve2);
// Through points[1] (and points[2]) touching the curve(s) near points[0]
// (and points[2]); null, with nothing left behind, when it does not settle.
CircleClass* CircleThroughTwoPointsTangentToCurve(CurveClass* curve, const Pt3D points[3], short arc);
CircleClass* CircleThroughPointTangentToTwoCurves(CurveClass* curve1, CurveClass* curve2, const Pt3D points[3],
                                                  short arc);
// Moves the three points onto the three curves where one circle touches
// them all, starting from the points as given; 1 when the search settled
// within 50 passes (the points then are the touching points), else 0 with
// the points as they were.
short TangentCircleThreeCurves(CurveClass* curves[3], Pt3D points[3]);
// The kernel's full circle in the plane of the points touching the three
// curves near them, a new circle entity at the first curve's display level
// in *out (the caller owns it). 1 made; 0 with *out null when there is none.
short ArcTangentToThreeCurves(CurveClass* curves[3], const Pt3D points[3], EntData** out);
// The circle or arc touching three curves near the points: the search
// above, else the kernel's circle; as a three-point circle, or (arc set)
// the arc from the first touching point through the second to the third;
// null when neither finds one.
CircleClass* CircleTangentToThreeCurves(CurveClass* curves[3], const Pt3D points[3], short arc);
