// Freehand strokes made into faired control-point curves, in space or laid
// onto a face.
#include "cad_entities/curves/SketchCurves.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisPicks.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveBodyIntersect.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceCurveFits.h"

namespace {

constexpr double kSamplesPerWidth = 40;
constexpr double kFairPerWidth = 0.008;
constexpr double kSketchCurvesSame = 1e-6;
// Half the length of the line along which a stroke point is laid on a face.
constexpr double kReach = 500;
// Where a point's line meets the entity, at most this many times.
constexpr int kSketchCurvesMostHits = 10;

bool Same(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSketchCurvesSame && std::fabs(a.y - b.y) <= kSketchCurvesSame && std::fabs(a.z - b.z) <= kSketchCurvesSame;
}

// A closed through-point spline leaves and reaches its seam along one
// tangent.
void EvenSeamSlopes(BSplClass* spline, const Pt3D& first, const Pt3D& last) {
  const int n = spline->NumDefPts;
  if (!spline->Pts || n < 4 || !Same(first, last)) return;
  spline->slopeStatus.assign(2, 1);
  spline->Pts[n - 1] = spline->Pts[n - 2];
  spline->Regenerate();
}

// The through-point spline of the points, closed on the first when asked.
std::unique_ptr<BSplClass> ThroughSpline(std::span<const Pt3D> points, bool close) {
  std::vector<Pt3D> through(points.begin(), points.end());
  if (close) through.push_back(points.front());
  BSplClass* spline = nullptr;
  if (BSplClass::ToBSpline(through.data(), static_cast<int>(through.size()), &spline) != 1 || !spline) {
    delete spline;
    return nullptr;
  }
  std::unique_ptr<BSplClass> owned(spline);
  EvenSeamSlopes(spline, through.front(), through.back());
  return owned;
}

}  // namespace

int SketchSampleCount(double length, double viewWidth) {
  if (!(length > 0) || !(viewWidth > 0) || !std::isfinite(length) || !std::isfinite(viewWidth)) return 0;
  const double n = std::trunc(kSamplesPerWidth * length / viewWidth);
  return static_cast<int>(std::clamp(n, 2.0, static_cast<double>(kMostSketchSamples)));
}

bool ResampleSketchSpline(BSplClass* spline, double viewWidth) {
  if (!spline || !spline->Pts || spline->NumDefPts < 4) return false;
  const double length = CurveClass::GetLength(spline);
  int n = SketchSampleCount(length, viewWidth);
  if (n == 0) return false;
  // The last through point is the one before the two slope points.
  const Pt3D last = spline->Pts[spline->NumDefPts - 3];
  // A closed stroke needs a few samples besides its seam to stay a loop.
  if (Same(spline->Pts[0], last)) n = std::max(n, 4);
  const double step = length / (n - 1);
  std::vector<double> distances(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) distances[static_cast<std::size_t>(i)] = i * step;
  std::vector<Pt3D> samples;
  if (!CurveClass::PointsAtDistances(spline, distances, &samples)) return false;
  samples.back() = last;
  // The spline keeps its slope points and their statuses through the refit.
  if (BSplClass::ToBSpline(samples.data(), n, &spline) != 1) return false;
  EvenSeamSlopes(spline, samples.front(), samples.back());
  return true;
}

bool SmoothClosedSketch(ACurveClass* curve) {
  if (!curve || curve->Header.SubType != ACurveSubType::kControlPoints || !curve->Pts) return false;
  const int n = curve->NumDefPts;
  if (n < 4) return false;
  const Pt3D p0 = curve->Pts[0];
  const Pt3D p1 = curve->Pts[1], q = curve->Pts[n - 2];
  const Pt3D v = p0 - 0.5 * (p1 + q);
  const Pt3D p1Moved = p1 + 0.2 * (q - p1);
  const Pt3D qMoved = q + 0.2 * (p1Moved - q);
  curve->Pts[1] = p1Moved + v;
  curve->Pts[n - 2] = qMoved + v;
  curve->SyncControlPoints();
  return curve->Regenerate();
}

ACurveClass* SketchToCurve(std::span<const Pt3D> stroke, bool close, double viewWidth) {
  if (stroke.size() < static_cast<std::size_t>(kFewestSketchPoints) || !(viewWidth > 0)) return nullptr;
  std::unique_ptr<BSplClass> spline = ThroughSpline(stroke, close);
  if (!spline || !ResampleSketchSpline(spline.get(), viewWidth)) return nullptr;
  NurbData record;
  if (!CurveEntityToNurbData(spline.get(), &record, 1)) return nullptr;
  std::unique_ptr<ACurveClass> curve(ACurveClass::ConstructFromData(record));
  if (!curve || !curve->Regenerate()) return nullptr;
  FairControlPoints(curve.get(), kFairPerWidth * viewWidth);
  if (close) SmoothClosedSketch(curve.get());
  curve->LoadControlPoints();
  return curve->Regenerate() ? curve.release() : nullptr;
}

SketchProjection ProjectSketchOntoSurface(EntData* entity, std::span<const Pt3D> stroke, bool close,
                                          const Pt3D& eye, const Pt3D& viewDirection, CurveClass** out) {
  if (out) *out = nullptr;
  if (!entity) return SketchProjection::kMissed;
  const Pt3D d = viewDirection.Normalized();
  const bool solid = entity->Header.Kind == EntKind::kSolid;
  int lastFace = -1;
  std::vector<Pt3D> laid;
  laid.reserve(stroke.size());
  for (const Pt3D& p : stroke) {
    std::unique_ptr<LineClass> ray(LineClass::ConstructFromTwoPoints(p - kReach * d, p + kReach * d));
    if (!ray) return SketchProjection::kMissed;
    Pt3D hits[kSketchCurvesMostHits];
    const int count = IntersectCurveWithBody(ray.get(), entity, hits, kSketchCurvesMostHits);
    if (count <= 0) return SketchProjection::kMissed;
    const Pt3D* nearest = std::min_element(hits, hits + count, [&eye](const Pt3D& a, const Pt3D& b) {
      return Pt3DDistance(a, eye) < Pt3DDistance(b, eye);
    });
    if (solid) {
      Pt3D foot;
      double u = 0, v = 0;
      int face = -1;
      if (!ClosestPointOnEntityFaces(entity, *nearest, &foot, &u, &v, &face)) return SketchProjection::kMissed;
      if (lastFace != -1 && face != lastFace) return SketchProjection::kCrossesFaces;
      lastFace = face;
    }
    laid.push_back(*nearest);
  }
  if (laid.size() < 2) return SketchProjection::kTooFew;
  std::unique_ptr<BSplClass> spline = ThroughSpline(laid, close);
  if (!spline) return SketchProjection::kTooFew;
  // The points found lie on one face, so the closest points on the
  // entity's faces are that face's.
  BSplClass* projected = nullptr;
  if (!FitProjectionOntoFaces(entity, spline.get(), &projected) || !projected) {
    delete projected;
    projected = nullptr;
  }
  if (out) *out = projected ? static_cast<CurveClass*>(projected) : static_cast<CurveClass*>(spline.release());
  return SketchProjection::kMade;
}
