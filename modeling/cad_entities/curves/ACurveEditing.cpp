// Inserting defining points into kernel curves built from their own points.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "cad_entities/curves/ACurveClass.h"

namespace {

double ParamOf(ACurveClass& curve, const Pt3D& point) {
  Pt3D foot, tangent;
  double t = 0;
  curve.ClosestPoint(0, point, &foot, &tangent, &t);
  return t;
}

double DistanceToLeg(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D leg = b - a;
  const double length2 = Pt3DDot(leg, leg);
  const double s = length2 > 0 ? std::clamp(Pt3DDot(p - a, leg) / length2, 0.0, 1.0) : 0.0;
  return Pt3DDistance(p, a + s * leg);
}

}  // namespace

short ACurveClass::InsertPoint(Pt3D point) {
  if (!Pts || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return 0;
  std::vector<Pt3D> points(Pts, Pts + NumDefPts);
  if (Header.SubType == ACurveSubType::kInterpolated) {
    const int through = NumDefPts - 2;
    if (through < 2 || !kernelEntity) return 0;
    const double t = ParamOf(*this, point);
    int at = 0;
    while (at < through && ParamOf(*this, Pts[at]) <= t) ++at;
    if (t <= 0) at = 0;
    if (t >= 1) at = through;
    points.insert(points.begin() + at, point);
    AssignPoints(points.data(), static_cast<int>(points.size()));
    Regenerate();
    return 1;
  }
  if (Header.SubType == ACurveSubType::kControlPoints) {
    if (!nurbData) LoadControlPoints();
    if (!nurbData || !Pts || NumDefPts < 2) return 0;
    points.assign(Pts, Pts + NumDefPts);
    int leg = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i + 1 < NumDefPts; ++i) {
      const double d = DistanceToLeg(point, Pts[i], Pts[i + 1]);
      if (d < nearest) nearest = d, leg = i;
    }
    points.insert(points.begin() + leg + 1, point);
    AssignPoints(points.data(), static_cast<int>(points.size()));
    const int n = static_cast<int>(points.size());
    const int degree = std::clamp<int>(nurbData->degree, 1, n - 1);
    nurbData->degree = static_cast<std::int16_t>(degree);
    nurbData->rational = 0;
    nurbData->controlPoints = points;
    nurbData->weights.assign(points.size(), 1.0);
    nurbData->knots = NurbData::ClampedUniformKnots(n, degree);
    nurbData->paramStart = 0;
    nurbData->paramEnd = 1;
    Regenerate();
    return 1;
  }
  return 0;
}
