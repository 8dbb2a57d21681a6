// Inserting defining points into kernel curves built from their own points.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "cad_entities/curves/ACurveClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kSameParam = 1e-7;

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double ParamOf(ACurveClass& curve, const Pt3D& point) {
  Pt3D foot, tangent;
  double t = 0;
  curve.ClosestPoint(0, point, &foot, &tangent, &t);
  return t;
}

// The clamped foot of the point on the curve and its parameter: an end
// nearer than the kernel's foot (or the end, when the kernel finds no foot)
// is the foot. False when the curve has no point at all.
bool ClampedFoot(ACurveClass& curve, const Pt3D& point, Pt3D* foot, double* t) {
  double at = std::numeric_limits<double>::quiet_NaN();
  Pt3D found;
  curve.ClosestPoint(0, point, &found, nullptr, &at);
  bool have = std::isfinite(at) && Finite(found);
  for (const double end : {0.0, 1.0}) {
    Pt3D p;
    if (!curve.Evaluate(0, end, &p, nullptr)) continue;
    if (!have || Pt3DDistance(p, point) < Pt3DDistance(found, point)) found = p, at = end, have = true;
  }
  if (have) *foot = found, *t = at;
  return have;
}

double DistanceToLeg(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D leg = b - a;
  const double length2 = Pt3DDot(leg, leg);
  const double s = length2 > 0 ? std::clamp(Pt3DDot(p - a, leg) / length2, 0.0, 1.0) : 0.0;
  return Pt3DDistance(p, a + s * leg);
}

}  // namespace

void ACurveClass::RebuildNurbData(const std::vector<Pt3D>& controlPoints) {
  if (!nurbData || controlPoints.size() < 2) return;
  // The points on clamped uniform knots of the same degree, as far as the
  // count allows.
  const int n = static_cast<int>(controlPoints.size());
  const int degree = std::clamp<int>(nurbData->degree, 1, n - 1);
  nurbData->degree = static_cast<std::int16_t>(degree);
  nurbData->rational = 0;
  nurbData->controlPoints = controlPoints;
  nurbData->weights.assign(controlPoints.size(), 1.0);
  nurbData->knots = NurbData::ClampedUniformKnots(n, degree);
  nurbData->paramStart = 0;
  nurbData->paramEnd = 1;
}

short ACurveClass::InsertPoint(Pt3D point) {
  const std::uint8_t sub = Header.SubType;
  if (sub != ACurveSubType::kInterpolated && sub != ACurveSubType::kControlPoints) return 0;
  if (sub == ACurveSubType::kControlPoints && !nurbData) LoadControlPoints();
  // Subtype 2 walks its through points only, never the two slope handles.
  const int walked = sub == ACurveSubType::kInterpolated ? NumDefPts - 2 : NumDefPts;
  if (!Pts || !kernelEntity || walked < 2 || !Finite(point)) return 0;
  Pt3D foot;
  double t = 0;
  if (!ClampedFoot(*this, point, &foot, &t)) return 0;
  std::vector<Pt3D> points(Pts, Pts + NumDefPts);
  if (t > 0 && t < 1) {
    int before = -1;
    for (int i = 0; i < walked && before < 0; ++i) {
      const double ti = ParamOf(*this, Pts[i]);
      if (std::fabs(ti - t) <= kSameParam) return 0;
      if (ti > t) before = i;
    }
    if (before < 0) return 0;
    points.insert(points.begin() + before, foot);
  } else {
    // Beyond an end: onto the line the curve leaves (or arrives) along.
    const double end = t <= 0 ? 0.0 : 1.0;
    Pt3D at, direction, onLine;
    if (!Evaluate(0, end, &at, &direction) || !(direction.Length() > 0)) return 0;
    Pt3DFootOnLine(point, at, at + direction, &onLine);
    // A new first point, or a new last one (before the slope handles).
    points.insert(points.begin() + (end == 0 ? 0 : walked), onLine);
  }
  AssignPoints(points.data(), static_cast<int>(points.size()));
  if (sub == ACurveSubType::kControlPoints) RebuildNurbData(points);
  Regenerate();
  return 1;
}

short ACurveClass::InsertControlPointOnLeg(Pt3D point) {
  if (Header.SubType != ACurveSubType::kControlPoints || !Finite(point)) return 0;
  if (!nurbData) LoadControlPoints();
  if (!nurbData || !Pts || NumDefPts < 2) return 0;
  std::vector<Pt3D> points(Pts, Pts + NumDefPts);
  int leg = 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i + 1 < NumDefPts; ++i) {
    const double d = DistanceToLeg(point, Pts[i], Pts[i + 1]);
    if (d < nearest) nearest = d, leg = i;
  }
  points.insert(points.begin() + leg + 1, point);
  AssignPoints(points.data(), static_cast<int>(points.size()));
  RebuildNurbData(points);
  Regenerate();
  return 1;
}
