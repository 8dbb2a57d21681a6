/*
 * Writes a circle or arc as joined rational quadratic spans over the parameter range 0 to 1, each
 * sharing its end point with the next.
 */
#include "cad_entities/curves/CircleNurbs.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/NurbData.h"

namespace {

constexpr double kDegree = 0.017453292519943295;

}  // namespace

short CircleToNurbData(const CircleClass& circle, NurbData* out) {
  if (!out) return 0;
  out->Clear();
  const CircleData& d = circle.GetCircleData();
  const double sweep = d.EndAngle - d.StartAngle;
  if (!(d.Radius > 0) || !(std::fabs(sweep) > 1e-9) || !std::isfinite(sweep)) return 0;
  // A sweep of 100 degrees takes 2 spans and 360 takes 4; the 1e-9 stops rounding noise above a
  // multiple of 90 from adding another.
  const int spans = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
  const double step = sweep / spans;
  const double weight = std::cos(step / 2 * kDegree);
  out->degree = 2;
  out->rational = 1;
  out->knots = {0, 0, 0};
  for (int i = 0; i < spans; ++i) {
    const double a0 = d.StartAngle + i * step;
    if (i == 0) {
      out->controlPoints.push_back(circle.PointAtAngle(a0));
      out->weights.push_back(1);
    }
    const Pt3D onMiddle = circle.PointAtAngle(a0 + step / 2);
    // The middle control point is where the end tangents meet, at radius / cos(half step): about
    // 1.414 R for a quarter turn, with weight 0.7071.
    out->controlPoints.push_back(d.Center + (1.0 / weight) * (onMiddle - d.Center));
    out->weights.push_back(weight);
    out->controlPoints.push_back(circle.PointAtAngle(a0 + step));
    out->weights.push_back(1);
    const double knot = static_cast<double>(i + 1) / spans;
    // Doubled knots separate the spans. A full circle ends with 9 control points and 12 knots,
    // counting the closing 1 added after the loop.
    out->knots.push_back(knot);
    out->knots.push_back(knot);
  }
  out->knots.push_back(1);
  out->paramStart = 0;
  out->paramEnd = 1;
  return 1;
}
