/*
 * Compares each axis separately; a NaN coordinate makes the points differ.
 */
#include "math/PointsEqual.h"

#include <cmath>

std::int16_t PointsEqual(const Pt3D& a, const Pt3D& b) {
  constexpr double kSame = 1e-6;
  return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame && std::fabs(a.z - b.z) < kSame ? 1 : 0;
}
