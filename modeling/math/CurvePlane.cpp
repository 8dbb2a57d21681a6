#include "math/CurvePlane.h"

#include <cmath>

namespace {

constexpr double kPlanarTolerance = 1e-8;

}  // namespace

bool CurvePlaneNormal(const Pt3D* points, int count, Pt3D* normal) {
  if (!points || !normal || count < 3) return false;
  Pt3D n;
  double best = 0;
  // The widest triangle from the first point gives the steadiest normal.
  for (int i = 1; i < count; ++i)
    for (int j = i + 1; j < count; ++j) {
      const Pt3D c = Pt3DCross(points[i] - points[0], points[j] - points[0]);
      const double len = c.Length();
      if (len > best) {
        best = len;
        n = c;
      }
    }
  if (n.Normalize() == 0) return false;
  double span = 0;
  for (int i = 1; i < count; ++i) span = std::fmax(span, Pt3DDistance(points[0], points[i]));
  for (int i = 1; i < count; ++i)
    if (std::fabs(Pt3DDot(points[i] - points[0], n)) > kPlanarTolerance * std::fmax(1.0, span)) return false;
  *normal = n;
  return true;
}
