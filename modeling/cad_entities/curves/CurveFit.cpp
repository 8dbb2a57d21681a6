/*
 * Fits B-splines to functions that give a point and tangent for a parameter from 0 to 1. The entry
 * points fill a CurveFitParams, choose the point function and run a fit on a CurveFitRecord, which
 * holds the samples in rising parameter order beside the curve made so far. Seed supplies the
 * first samples and curve; FitByProbing then adds points where the curve strays, while
 * FitByResampling rebuilds it from ever denser even samples. The probing route relies on the
 * record's samples being the curve's through points, in the same order and followed by two slope
 * handles.
 */
#include "cad_entities/curves/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "acis/SurfaceOps.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/KernelCurveJoin.h"
#include "cad_entities/curves/LineClass.h"
#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kEndTries = 200;
constexpr int kTestSamples = 50;
constexpr int kMostResamples = 1000;
constexpr int kProgressBusy = 3;
constexpr int kCheckSamples = 240;
constexpr int kCheckRounds = 8;
constexpr int kApproximateCapacity = 450;
constexpr int kFitCapacity = 250;
constexpr double kFitTolerance = 0.001;
constexpr double kProjectionTolerance = 0.0025;
constexpr double kOffsetTolerance = 0.005;
constexpr double kCollapse = 0.001;
constexpr double kStraightEnds = 0.0001;
constexpr double kSimplifyTolerance = 0.005;
constexpr double kJoinEnds = 0.1;
constexpr int kNearbySteps = 8;
constexpr double kNearbySettled = 1e-12;
// The short search accepts a point only when it is inside the tolerance by this much, so
// borderline points go to the kernel's search.
constexpr double kNearbyMargin = 1e-9;

// Shared by all fits. Turning it off sends each check straight to the kernel's search.
bool gNearbySearch = true;

void CurveFitBusy() { ReportProgress(kProgressBusy, nullptr, 0, 0, 0); }

bool Evaluate(EntData* curve, double t, Pt3D* point, Pt3D* tangent) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  return c && c->Evaluate(0, t, point, tangent) == 1;
}

// The clamped foot of the point on the curve; false when there is none.
bool Foot(BSplClass* curve, const Pt3D& point, Pt3D* foot, Pt3D* tangent, double* t) {
  Pt3D f, d;
  double at = 0;
  if (!curve) return false;
  curve->ClosestPoint(0, point, &f, &d, &at);
  // A curve without a kernel edge leaves the foot unset.
  if (!std::isfinite(f.x) || !curve->kernelEntity) return false;
  if (foot) *foot = f;
  if (tangent) *tangent = d;
  if (t) *t = at;
  return true;
}

// A point for which no foot can be found counts as outside the tolerance.
bool WithinTolerance(BSplClass* curve, const Pt3D& point, double tolerance) {
  Pt3D foot;
  return Foot(curve, point, &foot, nullptr, nullptr) && Pt3DDistance(foot, point) <= tolerance;
}

// Where on the fitted curve (0 .. 1) the function's point at t should lie:
// between the samples around t, placed by chord length as the
// interpolation places its points.
double GuessOnFit(const CurveFitRecord& record, double t) {
  const std::size_t n = record.points.size();
  if (n < 2 || record.params.size() != n) return t;
  std::vector<double> chord(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) chord[i] = chord[i - 1] + Pt3DDistance(record.points[i - 1], record.points[i]);
  if (!(chord.back() > 0)) return t;
  // With parameters 0, 0.5, 1 and chord sums 0, 1, 4, t = 0.75 falls halfway through the second
  // span and gives (1 + 0.5 * 3) / 4 = 0.625. At t = 1 the search runs past the last sample, and
  // the clamp brings it back to the last span.
  const auto above = std::upper_bound(record.params.begin(), record.params.end(), t);
  const std::size_t k = std::clamp<std::size_t>(static_cast<std::size_t>(above - record.params.begin()), 1, n - 1);
  const double span = record.params[k] - record.params[k - 1];
  const double f = span > 0 ? std::clamp((t - record.params[k - 1]) / span, 0.0, 1.0) : 0.0;
  return (chord[k - 1] + f * (chord[k] - chord[k - 1])) / chord.back();
}

// True when the fitted curve has a foot of the point near the guess (inside
// the curve, where the point's offset is square to the curve) within the
// tolerance: the nearest point of the whole curve, which the kernel's search
// gives, is then within it too. False leaves the question to that search.
bool WithinToleranceNear(BSplClass* curve, double guess, const Pt3D& point, double tolerance) {
  double u = guess;
  for (int i = 0; i < kNearbySteps; ++i) {
    Pt3D at, d;
    if (!curve->Evaluate(0, u, &at, &d)) return false;
    const double speed2 = Pt3DDot(d, d);
    if (!(speed2 > 0)) return false;
    // The part of the offset along the tangent, turned into a change of parameter. An offset of
    // 0.2 along a tangent of length 2 gives 0.4 / 4 = 0.1. The step shrinks to nothing where the
    // offset is square to the curve, which is the foot sought.
    const double step = Pt3DDot(point - at, d) / speed2;
    if (std::fabs(step) < kNearbySettled) return u > 0 && u < 1 && Pt3DDistance(at, point) <= tolerance - kNearbyMargin;
    u += step;
    // Beyond the ends the nearest point may be an end itself, where the offset need not be square
    // to the curve, so this search cannot decide.
    if (!(u > 0 && u < 1)) return false;
  }
  return false;
}

// The fit holds at the function's point at t. Most points of a good fit are
// settled by a short search near where their neighbours put them; the
// others by the kernel's search of the whole curve.
bool FitHoldsAt(CurveFitRecord* record, double t, const Pt3D& point) {
  const double tolerance = record->fitParams->tolerance;
  // The cheap search comes first and can only accept. A point is rejected by the kernel's search
  // alone, so a poor guess costs time but does not add a needless fit point.
  return (gNearbySearch && WithinToleranceNear(record->curve, GuessOnFit(*record, t), point, tolerance)) ||
         WithinTolerance(record->curve, point, tolerance);
}

short Seed(CurveFitRecord* record, PointFunction fn) {
  CurveFitBusy();
  CurveFitParams* params = record->fitParams;
  if (BSplClass* seed = record->curve) {
    Pt3D p, d;
    // The ends go in first because InsertSample places later samples strictly between those it
    // already holds.
    for (double t : {0.0, 1.0})
      if (Evaluate(seed, t, &p, &d)) CurveFit::InsertSample(t, &p, &d, record);
    // Samples are ordered by the function's parameter. When the function is
    // a curve's own, the seed's points take their parameters on that curve:
    // the seed's own parameters run differently and would put the samples
    // out of order.
    auto* source = fn == CurveFit::CurvePointFn ? dynamic_cast<CurveClass*>(params->entityA) : nullptr;
    const int n = seed->NumDefPts;
    // The last two points are slope handles and point n - 3 is the end, so the inner through
    // points run from 1 to n - 4. With n = 8 these are 1 to 4.
    for (int i = 1; i <= n - 4; ++i) {
      Pt3D foot, tangent;
      double t = 0;
      if (source) {
        source->ClosestPoint(0, seed->Pts[i], &foot, &tangent, &t);
        if (t > 0 && t < 1 && fn(t, params, &foot, &tangent)) CurveFit::InsertSample(t, &foot, &tangent, record);
      } else if (Foot(seed, seed->Pts[i], &foot, &tangent, &t)) {
        CurveFit::InsertSample(t, &foot, &tangent, record);
      }
    }
    return record->Count() >= 2 ? 1 : 0;
  }
  Pt3D start, startTangent, end, endTangent;
  // Both ends must be found, while an inner sample that fails further down is just left out. An
  // end found a little way inside is still stored at parameter 0 or 1.
  if (!CurveFit::EvaluateEnd(0, fn, params, &start, &startTangent) ||
      !CurveFit::EvaluateEnd(1, fn, params, &end, &endTangent))
    return 0;
  CurveFit::InsertSample(0, &start, &startTangent, record);
  CurveFit::InsertSample(1, &end, &endTangent, record);
  for (int i = 1; i < 10; ++i) {
    Pt3D p, d;
    if (fn(i / 10.0, params, &p, &d)) CurveFit::InsertSample(i / 10.0, &p, &d, record);
  }
  BSplClass* curve = nullptr;
  if (!BSplClass::ToBSpline(record->points.data(), record->Count(), &curve) || !curve) {
    delete curve;
    return 0;
  }
  record->curve = curve;
  if (params->setEndSlopes == 1) CurveFit::SetEndSlopes(curve, record->tangents.data(), record->Count());
  return 1;
}

}  // namespace

namespace CurveFit {

void SetNearbySearch(bool on) { gNearbySearch = on; }

// The first two samples are appended as they come, so callers insert parameter 0 and then 1. After
// that a sample goes between its neighbours: with 0, 0.5, 1 held, 0.7 goes in at index 2. A
// parameter already held, or outside the held range, is not inserted, and the result is still 1.
short InsertSample(double t, const Pt3D* point, const Pt3D* tangent, CurveFitRecord* record) {
  const Pt3D p = point ? *point : Pt3D{}, d = tangent ? *tangent : Pt3D{};
  std::size_t at = record->params.size();
  if (record->params.size() >= 2) {
    at = 0;
    // Index 0 can stand for "no place found" because a sample between two others lands at index 1
    // or higher.
    for (std::size_t i = 0; i + 1 < record->params.size() && at == 0; ++i)
      if (record->params[i] < t && t < record->params[i + 1]) at = i + 1;
    if (at == 0) return 1;
  }
  record->params.insert(record->params.begin() + static_cast<long>(at), t);
  record->points.insert(record->points.begin() + static_cast<long>(at), p);
  record->tangents.insert(record->tangents.begin() + static_cast<long>(at), d);
  return 1;
}

short EvaluateEnd(double t, PointFunction fn, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  // Some functions have no value right at an end, so the tries walk inward by a tenth of the
  // tolerance. At a tolerance of 0.001 the last of the 200 tries lies 0.0199 from the end.
  const double step = params->tolerance * 0.1;
  double at = t;
  for (int i = 0; i < kEndTries; ++i) {
    if (fn(at, params, outPoint, outTangent)) return 1;
    if (t == 0) at += step;
    if (t == 1) at -= step;
  }
  return 0;
}

short SetEndSlopes(BSplClass* curve, const Pt3D* tangents, int count) {
  const int n = curve ? curve->NumDefPts : 0;
  if (!curve || !curve->Pts || !tangents || count <= 0 || n < 4) return 0;
  // The handles are stored as points, each the curve's end plus its tangent. With n = 6 the
  // through points are 0 to 3, handle 4 belongs to point 0 and handle 5 to point 3. The body is
  // refreshed afterwards because the points were written directly.
  curve->Pts[n - 2] = curve->Pts[0] + tangents[0];
  curve->Pts[n - 1] = curve->Pts[n - 3] + tangents[count - 1];
  curve->slopeStatus.assign(2, 1);
  return curve->RefreshCurveBody() ? 1 : 0;
}

short TestFit(CurveFitRecord* record, PointFunction fn) {
  for (int i = 0; i < kTestSamples; ++i) {
    Pt3D p, d;
    if (!fn(i / static_cast<double>(kTestSamples - 1), record->fitParams, &p, &d)) continue;
    // The whole-curve search is used here because Resample does not update the record's samples,
    // so a guess drawn from them would not match the resampled curve.
    if (!WithinTolerance(record->curve, p, record->fitParams->tolerance)) return 0;
  }
  return 1;
}

// Needs m of at least 2, as the step is 1 / (m - 1). Parameters where the function fails are
// skipped, so the curve may pass through fewer than m points.
short Resample(int m, CurveFitRecord* record, PointFunction fn) {
  std::vector<Pt3D> points;
  for (int i = 0; i < m; ++i) {
    Pt3D p, d;
    if (fn(i / static_cast<double>(m - 1), record->fitParams, &p, &d)) points.push_back(p);
  }
  return BSplClass::ToBSpline(points.data(), static_cast<int>(points.size()), &record->curve);
}

short FitByResampling(CurveFitRecord* record, PointFunction fn) {
  if (!Seed(record, fn) || !record->curve) return 0;
  // The sample count doubles from 22 through 44, 88, 176, 352 and 704 to 1408. The limit is
  // checked before doubling, so the last round goes above it and ends the loop without another
  // test. The result reports the regeneration, not whether the tolerance was met.
  for (int m = 11; m < kMostResamples && !TestFit(record, fn);) {
    m *= 2;
    Resample(m, record, fn);
  }
  return record->curve->Regenerate() ? 1 : 0;
}

short AddFitPoint(double t, const Pt3D* point, const Pt3D* tangent, CurveFitRecord* record) {
  BSplClass* curve = record->curve;
  if (!curve || !curve->Pts || curve->NumDefPts < 4) return 0;
  // Refusing a parameter already used, or a point closer than the tolerance to a sample, keeps
  // nearly coincident points out of the interpolation. The 0 returned also stops the recursion in
  // Probe.
  for (int i = 0; i < record->Count(); ++i) {
    if (record->params[static_cast<std::size_t>(i)] == t) return 0;
    if (Pt3DDistance(record->points[static_cast<std::size_t>(i)], *point) < record->fitParams->tolerance) return 0;
  }
  InsertSample(t, point, tangent, record);
  const int n = curve->NumDefPts;
  // The through points come from the record and the two handles from the old curve, so the handles
  // must be read before AssignPoints replaces its points. Going from 11 to 12 samples gives 14
  // points, with SlopeStart at 12.
  std::vector<Pt3D> all = record->points;
  all.push_back(curve->Pts[n - 2]);
  all.push_back(curve->Pts[n - 1]);
  curve->AssignPoints(all.data(), static_cast<int>(all.size()));
  curve->SlopeStart = static_cast<std::int16_t>(record->Count());
  curve->RefreshCurveBody();
  return 1;
}

short Probe(double t, double delta, CurveFitRecord* record, PointFunction fn) {
  CurveFitBusy();
  // The 3 leaves room for one more sample and the two handles: at a capacity of 250 a record of
  // 247 samples may still grow to 248, which makes 250 points.
  if (t < 0 || t > 1 || !record || !fn || !record->curve || record->Count() > record->capacity - 3) return 0;
  Pt3D p, d;
  if (!fn(t, record->fitParams, &p, &d)) return 0;
  if (FitHoldsAt(record, t, p)) return 0;
  if (!AddFitPoint(t, &p, &d, record)) return 0;
  // A miss at 0.33 with delta 0.16 leads on to 0.17 and 0.49 with delta 0.08. A branch ends where
  // the fit holds, the function fails, the parameter leaves 0 to 1, the point is refused or the
  // capacity is reached. The second call sees the curve as changed by the first.
  Probe(t - delta, delta / 2, record, fn);
  Probe(t + delta, delta / 2, record, fn);
  return 1;
}

short FitByProbing(CurveFitRecord* record, PointFunction fn) {
  if (!Seed(record, fn) || !record->curve) return 0;
  static constexpr std::pair<double, double> kProbes[] = {{0.33, 0.16},  {0.66, 0.13},  {0.49, 0.01}, {0.51, 0.01},
                                                          {0.499, 0.005}, {0.501, 0.005}, {0.05, 0.01}, {0.95, 0.01}};
  for (const auto& [t, delta] : kProbes) Probe(t, delta, record, fn);
  for (int i = 1; i <= 14; ++i) Probe(i / 15.0, 0.05, record, fn);
  // The fixed probes can miss a stretch that strays: the whole range is
  // checked, and each point outside the tolerance becomes a fit point,
  // until the fit holds or the capacity is used up.
  for (int round = 0; round < kCheckRounds; ++round) {
    bool added = false;
    for (int i = 0; i <= kCheckSamples && record->Count() <= record->capacity - 3; ++i) {
      const double t = static_cast<double>(i) / kCheckSamples;
      Pt3D p, d;
      if (!fn(t, record->fitParams, &p, &d) || FitHoldsAt(record, t, p)) continue;
      // AddFitPoint must stand to the left of the ||; the other way round, one added point would
      // keep the rest of the round from being tried.
      added = AddFitPoint(t, &p, &d, record) || added;
    }
    // A round that adds nothing would repeat itself exactly, so the checks stop even if some
    // points were refused for lying too close to a sample.
    if (!added) break;
  }
  return record->curve->Regenerate() ? 1 : 0;
}

// The parameters are taken by value because the tolerance and end slopes are overwritten here. The
// record points at this local copy, which lives as long as the record does. A result of 1 means
// that a curve was made, not that it meets the tolerance everywhere.
short FitFunction(CurveFitParams params, PointFunction fn, BSplClass** out) {
  if (!fn || !out) return 0;
  params.tolerance = kFitTolerance;
  params.setEndSlopes = 1;
  CurveFitRecord record;
  record.capacity = kFitCapacity;
  record.fitParams = &params;
  FitByProbing(&record, fn);
  EndProgress(kProgressBusy);
  if (!record.curve) return 0;
  *out = record.curve;
  return 1;
}

// Seed also compares its function with this one to learn that entityA is the curve being fitted,
// so a wrapper around it would lose that treatment.
short CurvePointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  return params && Evaluate(params->entityA, t, outPoint, outTangent) ? 1 : 0;
}

short SeedFromNurbs(EntData* curve, BSplClass** out) {
  if (!curve || !out) return 0;
  const bool kernelCurve = curve->Header.Kind == EntKind::kKernelCurve;
  const bool controlPoints = curve->Header.Kind == EntKind::kBSpline && curve->Header.SubType == BSplSubType::kControlPoints;
  if (!kernelCurve && !controlPoints) return 0;
  NurbData form;
  if (!CurveEntityToNurbData(curve, &form, 1)) return 0;
  auto* owner = dynamic_cast<CurveClass*>(curve);
  std::vector<Pt3D> feet;
  // Control points generally lie off the curve, while the seed is interpolated through its points,
  // so each is replaced by its foot on the curve.
  for (const Pt3D& p : form.controlPoints) {
    Pt3D foot;
    double t = 0;
    owner->ClosestPoint(0, p, &foot, nullptr, &t);
    feet.push_back(foot);
  }
  BSplClass* seed = nullptr;
  if (!BSplClass::ToBSpline(feet.data(), static_cast<int>(feet.size()), &seed) || !seed) {
    delete seed;
    return 0;
  }
  *out = seed;
  return 1;
}

}  // namespace CurveFit

short ApproximateAsBSpline(EntData* curve, EntData** out, short lineIfStraight) {
  if (!curve || !out || !dynamic_cast<CurveClass*>(curve)) return 0;
  CurveFitParams params;
  params.entityA = curve;
  params.tolerance = kFitTolerance;
  params.setEndSlopes = 1;
  CurveFitRecord record;
  record.capacity = kApproximateCapacity;
  record.fitParams = &params;
  // The result can be ignored: without a seed the curve stays null, and Seed samples the function
  // instead.
  CurveFit::SeedFromNurbs(curve, &record.curve);
  if (lineIfStraight) {
    Pt3D p0, p1, d;
    // Ends that nearly coincide rule out a line, since they give no direction to test the nine
    // inner points against.
    bool straight = Evaluate(curve, 0, &p0, &d) && Evaluate(curve, 1, &p1, &d) && Pt3DDistance(p0, p1) > kStraightEnds;
    for (int i = 1; straight && i <= 9; ++i) {
      Pt3D p;
      straight = Evaluate(curve, i / 10.0, &p, &d) && Pt3DCollinear(p0, p, p1);
    }
    if (straight) {
      // The line is returned in place of a fit, so the seed is not handed to the caller and has to
      // be deleted here.
      delete record.curve;
      LineClass* line = LineClass::ConstructFromTwoPoints(p0, p1);
      if (!line) return 0;
      *out = line;
      return 1;
    }
  }
  CurveFit::FitByProbing(&record, CurveFit::CurvePointFn);
  EndProgress(kProgressBusy);
  if (!record.curve) return 0;
  *out = record.curve;
  return 1;
}

BSplClass* ApproximateCurveAsBSpline(EntData* curve) {
  EntData* out = nullptr;
  if (!ApproximateAsBSpline(curve, &out, 0)) return nullptr;
  return dynamic_cast<BSplClass*>(out);
}

namespace {

Pt3D Projected(const Pt3D& p, const Pt3D& planePoint, const Pt3D& normal) {
  Pt3D out;
  Pt3DProjectToPlane(&out, p, normal, planePoint);
  return out;
}

short PlaneProjectionPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  Pt3D p, d;
  if (!params || !Evaluate(params->entityA, t, &p, &d)) return 0;
  const Pt3D foot = Projected(p, params->vector1, params->vector2);
  if (outPoint) *outPoint = foot;
  // Subtracting two projected points leaves the part of the tangent that lies in the plane. On the
  // plane z = 0, p = (1, 2, 5) and d = (1, 0, 3) give the foot (1, 2, 0) and the tangent (1, 0,
  // 0).
  if (outTangent) *outTangent = Projected(p + d, params->vector1, params->vector2) - foot;
  return 1;
}

short OffsetPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  Pt3D p, d;
  if (!params || !Evaluate(params->entityA, t, &p, &d)) return 0;
  // The side is the normal crossed with the tangent: a normal along z and a curve running along x
  // put a positive distance on the y side.
  Pt3D side = Pt3DCross(params->vector1, d);
  if (outPoint) *outPoint = p + side.WithLength(params->value1);
  if (outTangent) *outTangent = d;
  return 1;
}

// entityA the surface, entityB the curve; value1 the distance, value2 the
// angle in radians, mode the side.
short CurveFitSurfaceOffsetPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  Pt3D p, d, foot, du, dv;
  if (!params || !Evaluate(params->entityB, t, &p, &d)) return 0;
  if (!ProjectPointToSurfaceEntity(params->entityA, p, &foot, &du, &dv)) return 0;
  Pt3D normal = Pt3DCross(du, dv);
  if (!normal.Normalize()) return 0;
  Pt3D across = params->mode == 0 ? Pt3DCross(normal, d) : Pt3DCross(d, normal);
  if (!across.Normalize()) return 0;
  const double lean = params->value2;
  // The offset starts at the foot on the surface, not at the curve's point. An angle of 0 stays in
  // the tangent plane, and 90 degrees goes straight along the normal.
  if (outPoint) *outPoint = foot + params->value1 * (std::cos(lean) * across + std::sin(lean) * normal);
  if (outTangent) *outTangent = d;
  return 1;
}

short JoinPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent) {
  if (!params || !params->entityA || !params->entityB) return 0;
  const int code = static_cast<int>(params->value3);
  // The first half of the range runs along entityA and the rest along entityB. Code 1 runs entityB
  // backwards and code 2 entityA, so that the two halves meet at 0.5. With code 1, t = 0.6 becomes
  // 0.2 on entityB and then 0.8. Code 3 is not handled here, because JoinTwoCurves turns it into
  // code 0.
  const bool first = t < 0.5;
  double s = first ? t / 0.5 : (t - 0.5) / 0.5;
  const bool reversed = first ? code == 2 : code == 1;
  if (reversed) s = 1 - s;
  Pt3D p, d;
  if (!Evaluate(first ? params->entityA : params->entityB, s, &p, &d)) return 0;
  if (outPoint) *outPoint = p;
  if (outTangent) *outTangent = reversed ? -1.0 * d : d;
  return 1;
}

// Unlike FitFunction, this keeps the tolerance and slope setting its caller chose.
short Fit(CurveFitParams& params, PointFunction fn, BSplClass** out) {
  CurveFitRecord record;
  record.capacity = kFitCapacity;
  record.fitParams = &params;
  CurveFit::FitByProbing(&record, fn);
  EndProgress(kProgressBusy);
  if (!record.curve) return 0;
  *out = record.curve;
  return 1;
}

}  // namespace

short ProjectionCollapses(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, BSplClass** out) {
  if (!curve || !planePoint || !planeNormal) return 0;
  Pt3D previous;
  for (int i = 0; i <= 19; ++i) {
    Pt3D p, d;
    if (!Evaluate(curve, i / 19.0, &p, &d)) return 0;
    const Pt3D q = Projected(p, *planePoint, *planeNormal);
    // The steps between neighbours are measured, not the whole extent, so an image up to 19 *
    // 0.001 = 0.019 long can still count as collapsed. A line along the normal is the plain case.
    if (i > 0 && Pt3DDistance(q, previous) > kCollapse) return 0;
    previous = q;
  }
  if (out) *out = nullptr;
  return 1;
}

short ProjectToPlaneFit(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, BSplClass** out) {
  if (!curve || !planePoint || !planeNormal || !out) return 0;
  if (ProjectionCollapses(curve, planePoint, planeNormal, out)) return 0;
  CurveFitParams params;
  params.entityA = curve;
  params.vector1 = *planePoint;
  params.vector2 = *planeNormal;
  params.tolerance = kProjectionTolerance;
  params.setEndSlopes = 1;
  return Fit(params, PlaneProjectionPointFn, out);
}

short FitOffsetCurve(EntData* curve, double distance, Pt3D normal, BSplClass** out) {
  if (!curve || !out) return 0;
  CurveFitParams params;
  params.entityA = curve;
  params.value1 = distance;
  params.vector1 = normal;
  params.tolerance = kOffsetTolerance;
  params.setEndSlopes = 1;
  return Fit(params, OffsetPointFn, out);
}

short OffsetCurveOnSurface(EntData* surface, EntData* curve, double distance, double angle, int side,
                           EntData** out) {
  if (!surface || !curve || !out || !std::isfinite(distance) || !std::isfinite(angle)) return 0;
  CurveFitParams params;
  params.entityA = surface;
  params.entityB = curve;
  params.value1 = distance;
  params.value2 = angle * kDegToRad;
  params.mode = side;
  params.tolerance = kOffsetTolerance;
  params.setEndSlopes = 1;
  BSplClass* fitted = nullptr;
  if (!Fit(params, CurveFitSurfaceOffsetPointFn, &fitted)) return 0;
  *out = fitted;
  return 1;
}

double PairCurveEnds(EntData* a, EntData* b) {
  Pt3D a0, a1, b0, b1, d;
  if (!Evaluate(a, 0, &a0, &d) || !Evaluate(a, 1, &a1, &d) || !Evaluate(b, 0, &b0, &d) || !Evaluate(b, 1, &b1, &d))
    return 0.0;
  // The index is the code: 0 joins a's end to b's start, 1 end to end, 2 start to start, 3 a's
  // start to b's end. These are not the end-pair codes of CurveEndJoins.h. The smallest distance
  // must be strictly smallest; a tie gives 0, as does a curve that cannot be evaluated.
  const double distances[4] = {Pt3DDistance(a1, b0), Pt3DDistance(a1, b1), Pt3DDistance(a0, b0), Pt3DDistance(a0, b1)};
  for (int i = 0; i < 4; ++i) {
    bool smallest = true;
    for (int j = 0; j < 4; ++j)
      if (j != i && !(distances[i] < distances[j])) smallest = false;
    if (smallest) return static_cast<double>(i);
  }
  return 0.0;
}

namespace {

// A kernel curve over the two curves joined in the kernel, with a's entity
// data; null when the kernel cannot join them.
EntData* JoinInKernel(EntData* a, EntData* b, short smoothOnly) {
  auto joined = std::make_unique<ACurveClass>();
  CopyEntityData(a, joined.get());
  zolList pair;
  if (!pair.Add(a) || !pair.Add(b) || !JoinCurveEntities(&pair, joined.get(), smoothOnly)) return nullptr;
  return joined.release();
}

}  // namespace

BSplClass* JoinBSplinesDirect(EntData* a, EntData* b) {
  auto* first = dynamic_cast<BSplClass*>(a);
  auto* second = dynamic_cast<BSplClass*>(b);
  if (!first || !second || first->Header.SubType != BSplSubType::kThrough ||
      second->Header.SubType != BSplSubType::kThrough || first->NumDefPts < 4 || second->NumDefPts < 4)
    return nullptr;
  // The last two points are slope handles, not points on the curve, and are left behind.
  std::vector<Pt3D> pa(first->Pts, first->Pts + first->NumDefPts - 2);
  std::vector<Pt3D> pb(second->Pts, second->Pts + second->NumDefPts - 2);
  // Oriented on copies of the points: the callers' curves stay as they are.
  switch (static_cast<int>(PairCurveEnds(a, b))) {
    case 1: std::reverse(pb.begin(), pb.end()); break;
    case 2: std::reverse(pa.begin(), pa.end()); break;
    case 3: std::swap(pa, pb); break;
    default: break;
  }
  // After the switch the end of pa should meet the start of pb. If they are still more than 0.1
  // apart, a direct join would bridge a real gap, so it is refused.
  if (Pt3DDistance(pa.back(), pb.front()) > kJoinEnds) return nullptr;
  // The first point of pb is skipped so that the joint is not doubled: 4 and 5 through points give
  // 8.
  pa.insert(pa.end(), pb.begin() + 1, pb.end());
  BSplClass* joined = nullptr;
  if (!BSplClass::ToBSpline(pa.data(), static_cast<int>(pa.size()), &joined)) {
    delete joined;
    return nullptr;
  }
  return joined;
}

short JoinTwoCurves(EntData* a, EntData* b, double tolerance, EntData** out, short smoothOnly) {
  if (!a || !b || !out) return 0;
  if (EntData* joined = JoinInKernel(a, b, smoothOnly)) {
    *out = joined;
    return 1;
  }
  BSplClass* direct = JoinBSplinesDirect(a, b);
  CurveFitParams params;
  params.entityA = a;
  params.entityB = b;
  params.tolerance = tolerance;
  params.setEndSlopes = 1;
  params.value3 = PairCurveEnds(a, b);
  // When a's start meets b's end, running b first and then a needs no reversal, which is code 0
  // with the curves swapped.
  if (params.value3 == 3.0) {
    params.value3 = 0;
    std::swap(params.entityA, params.entityB);
  }
  CurveFitRecord record;
  // A direct join can already hold more points than the usual capacity, so the capacity grows to
  // fit it.
  record.capacity = direct ? std::max(kFitCapacity, direct->NumDefPts) : kFitCapacity;
  record.curve = direct;
  record.fitParams = &params;
  CurveFit::FitByResampling(&record, JoinPointFn);
  EndProgress(kProgressBusy);
  if (!record.curve) return 0;
  *out = record.curve;
  return 1;
}

BSplClass* SimplifyPolyline(const Pt3D* points, int count) {
  BSplClass* raw = nullptr;
  if (!points || count < 2 || !BSplClass::ToBSpline(points, count, &raw) || !raw) {
    delete raw;
    return nullptr;
  }
  // From here both curves are freed on each return, and the fitted one leaves only through
  // release.
  const std::unique_ptr<BSplClass> tmp(raw);
  std::unique_ptr<BSplClass> fitted(ApproximateCurveAsBSpline(tmp.get()));
  if (!fitted) return nullptr;
  for (int i = 1; i <= count - 2; ++i) {
    // The fit must pass near each inner point and the midpoint of the segment before it, as a
    // curve can hit the points and still bulge between them. One miss rejects the whole
    // simplification.
    for (const Pt3D& p : {points[i], 0.5 * (points[i - 1] + points[i])})
      if (!WithinTolerance(fitted.get(), p, kSimplifyTolerance)) return nullptr;
  }
  return fitted.release();
}
