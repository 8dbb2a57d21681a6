#pragma once
// Interpolating splines that approximate other curves: a spline through
// points of the curve with handles along its tangents there, seeded at the
// ends (and the quarters of a closed curve) and refined at the parameters
// k / 100 where it strays most, until every such sample lies within the
// tolerance or no sample can be added.
#include <vector>

#include "cad_entities/curves/CurveFit.h"
#include "math/pt3d.h"

class EntData;
class SplineClass;

// The samples of one fit in strictly increasing parameter order and the
// spline through them.
struct SplineFitRecord {
  std::vector<double> params;
  std::vector<Pt3D> points;
  std::vector<Pt3D> tangents;
  SplineClass* curve = nullptr;
  int capacity = 250;
  CurveFitParams* fitParams = nullptr;

  int Count() const { return static_cast<int>(params.size()); }
};

namespace SplineFit {

// The distance within which the refinement leaves the spline alone.
constexpr double kTolerance = 0.005;
// The parameters the refinement looks at: k / kSamples, 0 < k < kSamples.
constexpr int kSamples = 100;

// Seeds, builds the first spline in the record's curve and refines it; 1.
short Build(SplineFitRecord* record, PointFunction fn);
// In parameter order; the second sample goes last without a comparison, a
// parameter present or outside the range is dropped. Always 1.
short InsertSample(double t, const Pt3D* point, const Pt3D* tangent, SplineFitRecord* record);
void Refine(SplineFitRecord* record, PointFunction fn);
// 1 when the sample was added and the spline rebuilt; 0 when refused (the
// record is full or holds the parameter already).
short AddSample(double t, const Pt3D* point, const Pt3D* tangent, SplineFitRecord* record);

}  // namespace SplineFit

// A new interpolating spline of subtype 3 approximating the curve, in no
// list and no undo group; the curve is not changed. 1 with it in *out, or
// 0 with *out untouched.
short FitSplineToCurve(EntData* curve, SplineClass** out);
// The same; null when none could be made.
SplineClass* FitSplineToCurve(EntData* curve);
