#include "ellipse_bands.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace kerntest {

double Simpson(const std::function<double(double)>& f, double low, double high, int n) {
  const double h = (high - low) / n;
  double sum = f(low) + f(high);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(low + i * h);
  return sum * h / 3;
}

namespace {

constexpr int kCurveSteps = 800;

// A point of the ellipse's first quadrant at the eccentric angle s: what
// the integrand takes from it whatever the distance in from the outline.
struct CurvePoint {
  double sine, cosine, l, dl;
};

CurvePoint CurveAt(double a, double b, double s) {
  CurvePoint p{std::sin(s), std::cos(s), 0, 0};
  p.l = std::hypot(b * p.cosine, a * p.sine);
  p.dl = (a * a - b * b) * p.sine * p.cosine / p.l;
  return p;
}

double Ydx(double a, double b, double t, const CurvePoint& p) {
  const double y = b * p.sine - t * a * p.sine / p.l;
  const double dx = -a * p.sine + t * (b * p.sine / p.l + b * p.cosine * p.dl / (p.l * p.l));
  return -y * dx;
}

// The points of Simpson's rule over the whole quarter, in its order, for
// the last ellipse asked (the same for every distance short of the bend).
const std::vector<CurvePoint>& QuarterPoints(double a, double b) {
  thread_local double lastA = -1, lastB = -1;
  thread_local std::vector<CurvePoint> points;
  if (a != lastA || b != lastB) {
    points.clear();
    const double high = std::numbers::pi / 2, h = high / kCurveSteps;
    points.push_back(CurveAt(a, b, 0.0));
    points.push_back(CurveAt(a, b, high));
    for (int i = 1; i < kCurveSteps; ++i) points.push_back(CurveAt(a, b, 0.0 + i * h));
    lastA = a, lastB = b;
  }
  return points;
}

}  // namespace

double FartherThan(double a, double b, double t) {
  if (t >= b) return 0.0;
  const double bend = b * b / a;  // the tightest, at the ends of the major axis
  const double from = t <= bend ? 0.0 : std::asin(std::sqrt(((a * t / b) * (a * t / b) - b * b) / (a * a - b * b)));
  if (from == 0.0) {
    // Simpson's rule as below, on the points kept.
    const std::vector<CurvePoint>& points = QuarterPoints(a, b);
    const double h = (std::numbers::pi / 2 - 0.0) / kCurveSteps;
    double sum = Ydx(a, b, t, points[0]) + Ydx(a, b, t, points[1]);
    for (int i = 1; i < kCurveSteps; ++i) sum += (i % 2 ? 4 : 2) * Ydx(a, b, t, points[i + 1]);
    return 4 * (sum * h / 3);
  }
  const auto ydx = [&](double s) { return Ydx(a, b, t, CurveAt(a, b, s)); };
  return 4 * Simpson(ydx, from, std::numbers::pi / 2, kCurveSteps);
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
