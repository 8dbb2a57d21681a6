/*
 * Applies point edits and conversions to a curve whose class is found by dynamic_cast, so callers
 * need not know which kind they hold. Inserting and removing work on the curve in place and report
 * 1 only when something changed. Degree raising and conversion go through NurbData and give a new,
 * regenerated ACurveClass that the caller owns.
 */
#include "cad_entities/curves/SplineEdits.h"

#include <cmath>
#include <memory>

#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/SplineClass.h"
#include "kernel/NurbsCurve.h"

namespace {

// Returned as the threshold for curves that are not to give up a point.
constexpr int kNever = 10000;
constexpr double kSplineEditsSameCoordinate = 1e-6;

bool SplineEditsSame(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSplineEditsSameCoordinate && std::fabs(a.y - b.y) <= kSplineEditsSameCoordinate &&
         std::fabs(a.z - b.z) <= kSplineEditsSameCoordinate;
}

// The first point is compared too, so a removal that leaves the count as it was but moves the
// start still counts as a change.
bool PointsChanged(EntData* curve, int countBefore, const Pt3D* first) {
  return curve->NumDefPts != countBefore || (curve->Pts && first && !SplineEditsSame(curve->Pts[0], *first));
}

}  // namespace

short InsertCurvePoint(EntData* curve, const Pt3D& point) {
  if (auto* spline = dynamic_cast<SplineClass*>(curve)) return spline->InsertPoint(&point) ? 1 : 0;
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve)) {
    // A control point goes where it is clicked, on the polygon's nearest leg.
    if (kernelCurve->Header.SubType == ACurveSubType::kControlPoints) return kernelCurve->InsertControlPointOnLeg(point);
    return kernelCurve->InsertPoint(point) ? 1 : 0;
  }
  if (auto* bspline = dynamic_cast<BSplClass*>(curve)) {
    // Success is read from the number of defining points before and after the call.
    const int before = bspline->NumDefPts;
    bspline->AddPoint(&point);
    return bspline->NumDefPts != before ? 1 : 0;
  }
  return 0;
}

short RemoveCurvePoint(EntData* curve, const Pt3D& point) {
  if (auto* spline = dynamic_cast<SplineClass*>(curve)) return spline->RemovePoint(&point) ? 1 : 0;
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve)) return kernelCurve->RemovePoint(point) ? 1 : 0;
  if (auto* bspline = dynamic_cast<BSplClass*>(curve)) {
    const int before = bspline->NumDefPts;
    // Held by value, because the removal may replace the array it came from.
    const Pt3D first = bspline->Pts && before > 0 ? bspline->Pts[0] : Pt3D{};
    bspline->RemovePoint(&point);
    return PointsChanged(bspline, before, &first) ? 1 : 0;
  }
  return 0;
}

int LeastPointsForRemoval(EntData* curve) {
  if (!curve) return kNever;
  if (dynamic_cast<SplineClass*>(curve)) return 4;
  if (dynamic_cast<ACurveClass*>(curve)) return 2;
  auto* bspline = dynamic_cast<BSplClass*>(curve);
  if (!bspline) return kNever;
  switch (bspline->Header.SubType) {
    case BSplSubType::kThrough: return 5;
    case BSplSubType::kControlPoints:
      // Three clicked points are kept as four, the second one doubled.
      return bspline->Pts && bspline->NumDefPts >= 3 && SplineEditsSame(bspline->Pts[1], bspline->Pts[2]) ? 5 : 4;
    case BSplSubType::kThroughWithSlopes: return 6;
    default: return kNever;
  }
}

// Returns 1 with the new curve, 0 on failure and -1 when the degree is already above the limit.
// The output is null in both other cases.
short ElevateCurveDegree(EntData* curve, ACurveClass** out) {
  if (out) *out = nullptr;
  if (!curve || !out) return 0;
  NurbData record;
  if (!CurveEntityToNurbData(curve, &record, 1) || !NurbDataProblem(record).empty()) return 0;
  // The limit applies to the degree before raising, so a curve exactly at the limit is still
  // raised by one.
  if (record.degree > kMostElevatedDegree) return -1;
  kern::NurbsCurve form;
  form.degree = record.degree;
  form.rational = record.rational != 0;
  for (const Pt3D& p : record.controlPoints) form.poles.push_back(kern::Pt{p.x, p.y, p.z});
  form.weights = record.weights;
  form.knots = record.knots;
  kern::NurbsCurve raised;
  // A cubic becomes degree 4 with the same shape and parametrisation, which is why the parameter
  // range can be carried over unchanged below.
  if (!kern::ElevateNurbsDegree(form, form.degree + 1, raised).ok()) return 0;
  NurbData higher;
  higher.degree = static_cast<std::int16_t>(raised.degree);
  higher.rational = raised.rational ? 1 : 0;
  for (const kern::Pt& p : raised.poles) higher.controlPoints.push_back(Pt3D{p.x, p.y, p.z});
  higher.weights = raised.weights;
  higher.knots = raised.knots;
  higher.paramStart = record.paramStart;
  higher.paramEnd = record.paramEnd;
  // The smart pointer deletes the curve if it cannot be regenerated; ownership passes to the
  // caller only on success.
  std::unique_ptr<ACurveClass> made(ACurveClass::ConstructFromData(higher));
  if (!made || !made->Regenerate()) return 0;
  *out = made.release();
  return 1;
}

// A null curve fails both casts and gives false, as does a SplineClass.
bool IsControlPointCurve(EntData* curve) {
  if (auto* bspline = dynamic_cast<BSplClass*>(curve)) return bspline->Header.SubType == BSplSubType::kControlPoints;
  if (auto* kernelCurve = dynamic_cast<ACurveClass*>(curve))
    return kernelCurve->Header.SubType == ACurveSubType::kControlPoints;
  return false;
}

// Follows the same path as ElevateCurveDegree but keeps the degree. Null means the curve could not
// be converted or regenerated.
ACurveClass* ControlPointCurveOf(EntData* curve) {
  NurbData record;
  if (!curve || !CurveEntityToNurbData(curve, &record, 1)) return nullptr;
  std::unique_ptr<ACurveClass> made(ACurveClass::ConstructFromData(record));
  if (!made || !made->Regenerate()) return nullptr;
  return made.release();
}
