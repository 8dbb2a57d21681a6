#pragma once
// Free-form curves written as spline records: the curve's B-spline with its
// knots normalised to 0 to 1 and both ends clamped, converted into
// piecewise Bezier form by knot insertion, the unconverted record attached
// behind it.
#include <memory>
#include <vector>

#include "files/tarvexread/OldSplineRecord.h"
#include "math/pt3d.h"

class EntData;

namespace tarvex {

struct BSplineData {
  int degree = 0;
  bool rational = false;
  std::vector<Pt3D> points;
  // One per point, rational curves only.
  std::vector<double> weights;
  // points + degree + 1 values (or the short form without the outermost
  // knot at each end).
  std::vector<double> knots;
};

// The curve's B-spline from the kernel; false when it has none.
bool TakeBSpline(EntData* curve, BSplineData& out);
// The unconverted record: points weighted when rational, knots normalised
// to run from exactly 0 to exactly 1, ends clamped. False (the record
// unusable) for a degree below 1, counts that do not agree, knots that
// span nothing, or more points than a record's Bezier form can hold.
bool FillSplineRecord(const BSplineData& data, SplineRecord& record);
// The first knot not below t from start, minus 1 (t clamped to 0 .. 1);
// with a positive flag and an equal knot, the last of the equal knots.
int FindKnotSpan(double t, const std::vector<double>& knots, int flag, int start);
void ClampSplineEnds(SplineRecord& record);
// Boehm's insertion of one knot.
void InsertKnot(SplineRecord& record, double u);
// The Bezier form of the record, which it takes along as its attached one.
std::unique_ptr<SplineRecord> ToBezierForm(std::unique_ptr<SplineRecord> record);

}  // namespace tarvex
