#pragma once
// Curves cut into pieces in place: split at a picked location (a full
// circle or ellipse also at its own start, so that it falls into two arcs),
// or divided into pieces of equal length. The pieces replace the curve in
// the current list; the callers hold the undo group open.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

// Pieces of equal length a curve may be divided into.
constexpr int kDivideCountMax = 32767;
// Division points kept for the markers of one curve.
constexpr int kDivideMarkersMax = 100;

// The break points of the curve for a location: the curve's point nearest
// to it and, for a full circle or ellipse, the second point that makes two
// arcs. Empty for no curve.
std::vector<Pt3D> BreakPointsFor(EntData* curve, const Pt3D& location);
// Replaces the curve by its pieces split at the location; the number of
// pieces (0: the curve is left as it is).
int BreakCurveAtLocation(EntData* curve, const Pt3D& location);
// Replaces the curve by count pieces of equal length; curves shorter than
// 0.0001 and counts below 2 are left as they are. The division points and
// the curve's end (at most kDivideMarkersMax) are added to *markers. The
// number of pieces made (0: the curve is left as it is).
int DivideCurve(EntData* curve, int count, std::vector<Pt3D>* markers);
