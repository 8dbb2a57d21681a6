#include "cad_entities/curves/EllipseAuxAngle.h"

#include <cmath>

#include "cad_entities/curves/EllipseClass.h"

short EllipseAngleFromAuxCircle(const EllipseClass& ellipse, double angle, double* out) {
  if (!out) return 0;
  *out = angle;
  const double a = ellipse.GetMajorRadius(), b = ellipse.GetMinorRadius();
  if (!std::isfinite(angle) || !(a > 0) || !(b > 0)) return 0;
  constexpr double kDegree = 0.017453292519943295;
  const double t = angle * kDegree;
  // The circle point dropped straight onto the major axis crosses the
  // ellipse at (a cos t, b sin t); on the axis there is nothing to drop.
  const double s = std::sin(t), c = std::cos(t);
  if (std::fabs(s) < 1e-12) return 0;
  double polar = std::atan2(b * s, a * c) / kDegree;
  if (polar < 0) polar += 360;
  if (polar >= 360) polar -= 360;
  *out = polar;
  return 1;
}
