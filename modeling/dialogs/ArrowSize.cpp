/*
 * Splits the arrow head along its axis into two right triangles, with the length and half the
 * width as legs, to turn length and width into side and opening angle and back.
 */
#include "dialogs/ArrowSize.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kLeast = 1e-6;
constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

double ArrowSize::Size() const { return std::sqrt(length * length + width * width / 4); }

double ArrowSize::Angle() const { return 2 * std::atan2(width / 2, length) / kDegree; }

bool ArrowSize::SetLength(double value) {
  if (!std::isfinite(value) || value <= kLeast) return false;
  length = value;
  return true;
}

bool ArrowSize::SetWidth(double value) {
  if (!std::isfinite(value) || value <= kLeast) return false;
  width = value;
  return true;
}

bool ArrowSize::SetSize(double value) {
  if (!std::isfinite(value) || value <= kLeast) return false;
  // Taken before length changes, since Angle() reads both fields. Length 3 and width 8 give size
  // 5; setting size 10 then gives 6 and 16.
  const double half = Angle() * kDegree / 2;
  length = value * std::cos(half);
  width = 2 * value * std::sin(half);
  return true;
}

bool ArrowSize::SetAngle(double degrees) {
  if (!std::isfinite(degrees) || degrees <= kLeast || degrees >= 180) return false;
  const double size = Size();
  const double half = degrees * kDegree / 2;
  length = size * std::cos(half);
  width = 2 * size * std::sin(half);
  return true;
}
