#include "cone_rim_bands.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace kerntest {

namespace {

double Bisect(const std::function<double(double)>& f, double low, double high) {
  const bool rising = f(high) > f(low);
  for (int k = 0; k < 64; ++k) {
    const double half = (low + high) / 2;
    ((f(half) > 0) == rising ? high : low) = half;
  }
  return (low + high) / 2;
}

// Simpson's rule after t = low + (high - low)(1 - cos s) / 2, which takes
// square-root ends smoothly.
double Clustered(const std::function<double(double)>& f, double low, double high, int n) {
  const double pi = std::numbers::pi, h = pi / n;
  const auto g = [&](double s) { return f(low + (high - low) * (1 - std::cos(s)) / 2) * (high - low) * std::sin(s) / 2; };
  double sum = g(0) + g(pi);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * g(i * h);
  return sum * h / 3;
}

}  // namespace

double ConeRimBlend(const ConeRim& c, double flat, double side, bool bevel, int n) {
  const double A = c.topMajor, B = c.ratio * c.topMajor, H = c.height, pi = std::numbers::pi;
  const double slope = (c.topMajor - c.baseMajor) / H;
  const auto major = [&](double z) { return c.baseMajor + slope * z; };
  // The cone's outline at the height z through (x, y): below zero inside.
  const auto g = [&](double x, double y, double z) {
    const double a = major(z), b = c.ratio * a;
    return (x / a) * (x / a) + (y / b) * (y / b) - 1;
  };
  struct Section {
    double px, py, nx, ny;  // the rim's point and inward normal
    double cu, cz;          // the side's contact: along the normal, and up
    double pole;            // the pole, along the normal on the top
  };
  const auto section = [&](double t) {
    Section s{};
    s.px = A * std::cos(t), s.py = B * std::sin(t);
    const double nx = -B * std::cos(t), ny = -A * std::sin(t), m = std::hypot(nx, ny);
    s.nx = nx / m, s.ny = ny / m;
    const auto at = [&](double u, double z) { return g(s.px + u * s.nx, s.py + u * s.ny, H + z); };
    // Between a point inside (below the rim, or leaning in with a widening
    // side, less than twice as far) and one outside on the top.
    const double inside = pi / 2 - (slope > 0 ? 2 * std::atan(slope) : 0);
    const double w = Bisect([&](double w) { return at(side * std::cos(w), -side * std::sin(w)); }, inside, pi - 1e-12);
    s.cu = side * std::cos(w), s.cz = -side * std::sin(w);
    // The side's gradient in the plane across the rim, and its tangent
    // (across the gradient) run up to the top.
    const double x = s.px + s.cu * s.nx, y = s.py + s.cu * s.ny, z = H + s.cz;
    const double a = major(z), b = c.ratio * a, da = slope, db = c.ratio * slope;
    const double gu = 2 * x * s.nx / (a * a) + 2 * y * s.ny / (b * b);
    const double gz = -2 * x * x * da / (a * a * a) - 2 * y * y * db / (b * b * b);
    s.pole = s.cu + (-s.cz / gu) * (-gz);
    return s;
  };
  // How far in along the normal the section reaches at the depth h, and
  // where the side lies there when the section does not reach so deep.
  const auto reach = [&](const Section& s, double h) {
    if (h >= -s.cz)
      return Bisect([&](double u) { return g(s.px + u * s.nx, s.py + u * s.ny, H - h); }, -(side + 1), B / 2);
    if (bevel) return flat + (s.cu - flat) * h / -s.cz;
    const double r = std::sqrt(0.5);
    const auto point = [&](double q, double& u) {
      const double b0 = (1 - q) * (1 - q), b1 = 2 * q * (1 - q) * r, b2 = q * q, sum = b0 + b1 + b2;
      u = (flat * b0 + s.pole * b1 + s.cu * b2) / sum;
      return -s.cz * b2 / sum;
    };
    double u = 0;
    point(Bisect([&](double q) { return point(q, u) - h; }, 0, 1), u);
    return u;
  };
  const auto curve = [&](double t, double h, double& x, double& y) {
    const Section s = section(t);
    const double w = reach(s, h);
    x = s.px + w * s.nx, y = s.py + w * s.ny;
  };
  // What stays at the depth h: four times the first quadrant's x dy along
  // the curve, from where it leaves the major axis to the minor one.
  const auto kept = [&](double h) {
    double x = 0, y = 0, from = 0;
    curve(1e-9, h, x, y);
    if (y < 0) from = Bisect([&](double t) { double cx, cy; curve(t, h, cx, cy); return cy; }, 1e-9, pi / 2);
    const auto xdy = [&](double t) {
      const double e = 1e-6;
      double x0, y0, x1, y1;
      curve(t - e, h, x0, y0);
      curve(t + e, h, x1, y1);
      return (x0 + x1) / 2 * (y1 - y0) / (2 * e);
    };
    // Split where the sections stop reaching the depth.
    const auto deeper = [&](double t) { return -section(t).cz - h; };
    double area = 0;
    if ((deeper(from) > 0) != (deeper(pi / 2) > 0)) {
      const double split = Bisect(deeper, from, pi / 2);
      area = Clustered(xdy, from, split, n) + Clustered(xdy, split, pi / 2, n);
    } else {
      area = Clustered(xdy, from, pi / 2, n);
    }
    return 4 * area;
  };
  const auto lost = [&](double h) {
    const double a = major(H - h);
    return pi * a * c.ratio * a - kept(h);
  };
  const double d0 = -section(0).cz, d1 = -section(pi / 2).cz;
  double breaks[4] = {0, std::min(d0, d1), std::max(d0, d1), 0};
  // Where the section at the end of the major axis stops passing its bend.
  const double bend = B * B / A;
  int count = 3;
  if (flat > bend) {
    const Section s = section(0);
    const double crease = Bisect([&](double h) { return reach(s, h) - bend; }, 0, std::min(d0, d1));
    breaks[3] = breaks[2], breaks[2] = breaks[1], breaks[1] = crease, count = 4;
  }
  double taken = 0;
  for (int i = 0; i + 1 < count; ++i)
    if (breaks[i + 1] > breaks[i]) taken += Clustered(lost, breaks[i], breaks[i + 1], n);
  return taken;
}

}  // namespace kerntest
