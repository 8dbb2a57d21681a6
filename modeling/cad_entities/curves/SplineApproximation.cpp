#include "cad_entities/curves/SplineApproximation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/ProgressReport.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/SplineClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kSplineApproximationProgressBusy = 3;
constexpr double kClosedEnds = 0.00001;

bool Has(const SplineFitRecord& record, double t) {
  return std::find(record.params.begin(), record.params.end(), t) != record.params.end();
}

void Rebuild(SplineFitRecord* record) {
  record->curve->SetFromVectors(record->Count(), record->points.data(), record->tangents.data());
  record->curve->Regenerate();
}

// The clamped distance of the point from the spline; -1 when the spline
// gives no foot.
double Deviation(SplineClass* spline, const Pt3D& point) {
  Pt3D foot{NAN, NAN, NAN}, direction;
  double t = 0;
  spline->ClosestPoint(0, point, &foot, &direction, &t);
  if (!std::isfinite(foot.x) || !std::isfinite(foot.y) || !std::isfinite(foot.z)) return -1;
  return Pt3DDistance(point, foot);
}

}  // namespace

namespace SplineFit {

short InsertSample(double t, const Pt3D* point, const Pt3D* tangent, SplineFitRecord* record) {
  if (!record || !point || !tangent) return 1;
  const int n = record->Count();
  if (n < 2) {
    record->params.push_back(t);
    record->points.push_back(*point);
    record->tangents.push_back(*tangent);
    return 1;
  }
  for (int j = 0; j < n - 1; ++j) {
    if (record->params[j] < t && t < record->params[j + 1]) {
      record->params.insert(record->params.begin() + j + 1, t);
      record->points.insert(record->points.begin() + j + 1, *point);
      record->tangents.insert(record->tangents.begin() + j + 1, *tangent);
      break;
    }
  }
  return 1;
}

short AddSample(double t, const Pt3D* point, const Pt3D* tangent, SplineFitRecord* record) {
  if (!record || !record->curve || record->Count() > record->capacity - 2) return 0;
  if (Has(*record, t)) return 0;
  InsertSample(t, point, tangent, record);
  Rebuild(record);
  return 1;
}

void Refine(SplineFitRecord* record, PointFunction fn) {
  if (!record || !record->curve || !fn) return;
  Pt3D q[kSamples], u[kSamples];
  for (int k = 1; k < kSamples; ++k)
    if (!fn(static_cast<double>(k) / kSamples, record->fitParams, &q[k], &u[k])) return;
  const double tolerance = record->fitParams ? record->fitParams->tolerance : kTolerance;
  for (;;) {
    double best = 0;
    int at = 0;
    for (int k = 1; k < kSamples; ++k) {
      const double d = Deviation(record->curve, q[k]);
      if (d > best) {
        best = d;
        at = k;
      }
    }
    if (at == 0 || best <= tolerance) return;
    const int before = record->Count();
    if (!AddSample(static_cast<double>(at) / kSamples, &q[at], &u[at], record) || record->Count() == before) return;
  }
}

short Build(SplineFitRecord* record, PointFunction fn) {
  if (!record || !fn) return 0;
  ReportProgress(kSplineApproximationProgressBusy, nullptr, 0, 0, 0);
  CurveFitParams* params = record->fitParams;
  Pt3D p0, t0, p1, t1;
  const short start = fn(0, params, &p0, &t0);
  const short end = fn(1, params, &p1, &t1);
  if (!start || !end) {
    EndProgress(kSplineApproximationProgressBusy);
    return 0;
  }
  if (record->Count() == 0) {
    InsertSample(0, &p0, &t0, record);
    InsertSample(1, &p1, &t1, record);
    if (Pt3DDistance(p0, p1) < kClosedEnds) {
      for (double t : {0.25, 0.5, 0.75}) {
        Pt3D p, d;
        if (fn(t, params, &p, &d)) InsertSample(t, &p, &d, record);
      }
    }
  }
  auto* spline = new (std::nothrow) SplineClass;
  if (!spline) {
    EndProgress(kSplineApproximationProgressBusy);
    return 0;
  }
  spline->Header.SetSubType(SplineClass::kUsual);
  record->curve = spline;
  Rebuild(record);
  Refine(record, fn);
  spline->Regenerate();
  EndProgress(kSplineApproximationProgressBusy);
  return 1;
}

}  // namespace SplineFit

short FitSplineToCurve(EntData* curve, SplineClass** out) {
  if (!curve || !out || !dynamic_cast<CurveClass*>(curve) || curve->HasCurveBlock() != 1) return 0;
  CurveFitParams params;
  params.entityA = curve;
  params.tolerance = SplineFit::kTolerance;
  SplineFitRecord record;
  record.fitParams = &params;
  record.params.reserve(static_cast<std::size_t>(record.capacity));
  record.points.reserve(static_cast<std::size_t>(record.capacity));
  record.tangents.reserve(static_cast<std::size_t>(record.capacity));
  SplineFit::Build(&record, CurveFit::CurvePointFn);
  if (!record.curve) return 0;
  *out = record.curve;
  return 1;
}

SplineClass* FitSplineToCurve(EntData* curve) {
  SplineClass* spline = nullptr;
  return FitSplineToCurve(curve, &spline) ? spline : nullptr;
}
