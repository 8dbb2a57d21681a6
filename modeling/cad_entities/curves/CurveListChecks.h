#pragma once
// Checks on lists of curves before they go to the kernel: overlapping
// curves, curves out of the list's plane (the offender drawn at double line
// weight when asked), and finding a curve again in a list after its source
// was rebuilt. The lists hold EntData pointers owned by their entity list.
#include "math/pt3d.h"

class EntData;
class zolList;

namespace CurveList {

// 1 at the first ordered pair of curves (i, j) that overlap; with highlight
// set the second is drawn at double weight.
short FindOverlap(zolList* list, short highlight);
// 1 when every curve and polygon outline of the list lies in one plane
// (within 0.0005); with highlight set the first curve that does not is drawn
// at double weight.
short IsCoplanar(zolList* list, short highlight);

}  // namespace CurveList

// 1 when a stretch of a lies on b (their kernel edges' relation); curves
// whose boxes are apart answer 0 at once.
short CurvesOverlap(EntData* a, EntData* b);
// 1 when the two planar curves lie in one plane (two straight ones: when
// they are parallel or their lines meet).
short CurvesCoplanar(EntData* a, EntData* b);
// Redraws the curve with its pen's line weight doubled, then puts the pen back.
void HighlightCurve(EntData* curve);
// The list's free curve (no owner) that stands for the curve: for a curve
// without an edge id one of the same geometry, else (or when none) one with
// the same edge id; null when none.
EntData* FindMatchingCurve(EntData* curve, zolList* list);
// 1 when b lies on a: the same kind and line pattern, and b's points at
// t = 0, 0.25, 0.5 and 0.75 within 0.00001 of a. 0 for b null or a itself.
short SameCurveGeometry(EntData* a, EntData* b);
short AnyCurveMatches(zolList* list, EntData* curve);

// The distance between two endless lines (point and direction each); for
// parallel lines or a direction shorter than 0.0001, from a point of one to
// the other.
double LineLineDistance(const Pt3D& dA, const Pt3D& pA, const Pt3D& dB, const Pt3D& pB);
double PointLineDistance(const Pt3D& point, const Pt3D& linePoint, const Pt3D& d);
