#pragma once
// Conversions of curves: B-splines through point arrays, simpler curves for
// curves that are circles or straight, projections of curve lists onto a
// plane keeping the B-splines' construction types, the planar section of a
// curve and its points as a polyline.
//
// What these make belongs to no list; the curves given are not changed.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class BSplClass;
class EntData;
class SplineClass;
class zolList;

// A B-spline of construction subtype type through the points, made in
// *ioSpline when it is null, else refitted there. Type 4 takes the points
// as its through points and gives each a slope point; type 1 reads two
// slope points after the count points; other types take the count points.
// 1 when *ioSpline holds a regenerated B-spline; a new one that cannot be
// regenerated is deleted, *ioSpline set null and 0 answered.
short ToBSpline(const Pt3D* points, int count, char type, BSplClass** ioSpline);
// The B-spline of construction subtype type through the entity's defining
// points; null when none could be made.
BSplClass* RebuildAsBSplineType(EntData* entity, char type);
// A circle or arc within the tolerance of the curve, else a line between
// the curve's ends when the curve is straight; the new entity takes the
// curve's attributes. 1 with it in *outNew; 0 (null) for lines and for
// curves with no simpler equivalent.
short SimplifyCurve(EntData* curve, double tolerance, EntData** outNew);
// Projects every curve and point of in onto the plane and adds the
// projections to out with their sources' edge ids and attributes. The
// normal is turned, for this and the following entities, to face away from
// a start point on its positive side. B-splines of subtypes 1 to 4 and
// control-point kernel curves keep their construction type. Always 1.
short ProjectCurvesToPlane(zolList* in, zolList* out, Pt3D planePoint, Pt3D planeNormal, short mode);
// The curve projected onto the plane through the current view's target
// along its view direction, approximated by an interpolating spline; null
// without a view or when the approximation fails.
SplineClass* ProjectToViewAndFit(EntData* curve);
// The points where the plane cuts the curve, in order along it: at most
// *outCount on entry, never more than kCurveSectionRoom (the room the
// points array must have); 1 when there is at least one.
constexpr short kCurveSectionRoom = 50;
short CurvePointQuery(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, Pt3D* outPoints,
                      short* outCount);
// The same points in a list (the guide-crossings query of the solids'
// curve-held fillets); false when the plane cuts the curve nowhere.
bool CurvePlaneCrossings(EntData* curve, const Pt3D& planePoint, const Pt3D& planeNormal, std::vector<Pt3D>& out);
// Lines give their defining points, other entities their display points,
// in a new array the caller frees with MemFree. The count; 0 and no array
// when there are none or memory ran out.
int GetCurvePolylinePoints(EntData* entity, int* outCount, Pt3D** outPoints);
