#include "ellipse_bands.h"

#include <cmath>
#include <numbers>

namespace kerntest {

double Simpson(const std::function<double(double)>& f, double low, double high, int n) {
  const double h = (high - low) / n;
  double sum = f(low) + f(high);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(low + i * h);
  return sum * h / 3;
}

double FartherThan(double a, double b, double t) {
  if (t >= b) return 0.0;
  const double bend = b * b / a;  // the tightest, at the ends of the major axis
  const double from = t <= bend ? 0.0 : std::asin(std::sqrt(((a * t / b) * (a * t / b) - b * b) / (a * a - b * b)));
  const auto ydx = [&](double s) {
    const double l = std::hypot(b * std::cos(s), a * std::sin(s));
    const double y = b * std::sin(s) - t * a * std::sin(s) / l;
    const double dl = (a * a - b * b) * std::sin(s) * std::cos(s) / l;
    const double dx = -a * std::sin(s) + t * (b * std::sin(s) / l + b * std::cos(s) * dl / (l * l));
    return -y * dx;
  };
  return 4 * Simpson(ydx, from, std::numbers::pi / 2, 800);
}

double EllipticRimBlend(double a, double b, double flat, double side) {
  const auto taken = [&](double angle) {
    const double w = flat * (1 - std::sin(angle));
    return (std::numbers::pi * a * b - FartherThan(a, b, w)) * side * std::sin(angle);
  };
  const double bend = b * b / a;
  if (flat <= bend) return Simpson(taken, 0, std::numbers::pi / 2, 800);
  const double split = std::asin(1 - bend / flat);
  return Simpson(taken, 0, split, 400) + Simpson(taken, split, std::numbers::pi / 2, 400);
}

}  // namespace kerntest
