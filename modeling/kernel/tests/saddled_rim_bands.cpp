#include "saddled_rim_bands.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace kerntest {

namespace {

constexpr double kA = kSaddleMajor, kB = kSaddleMinor;
constexpr double kTop = kSaddleRoof;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Unit(V3 a) { return (1 / std::sqrt(Dot(a, a))) * a; }

double Roof(V3 p) { return p.y * p.y + p.z * p.z - kTop * kTop; }
V3 RoofGrad(V3 p) { return {0, 2 * p.y, 2 * p.z}; }
double Wall(V3 p) { return p.x * p.x / (kA * kA) + p.y * p.y / (kB * kB) - 1; }
V3 WallGrad(V3 p) { return {2 * p.x / (kA * kA), 2 * p.y / (kB * kB), 0}; }

}  // namespace

double RemovedApart(double top0, double side0, double first, double last, bool bevel, const AngleLaw& law,
                    const Parting& parting) {
  // The rim's point and its unit tangent at an angle of the ellipse.
  const auto rimAt = [](double th) {
    const double c = std::cos(th), s = std::sin(th);
    const double z = std::sqrt(kTop * kTop - kB * kB * s * s);
    return std::pair<V3, V3>{{kA * c, kB * s, z}, Unit({-kA * s, kB * c, -kB * kB * s * c / z})};
  };
  const bool parted = !std::isnan(parting.angle);
  struct {
    V3 at, across;
  } cut;
  if (parted) std::tie(cut.at, cut.across) = rimAt(parting.angle);
  const auto removedAt = [&](double th, bool& kinked) {
    const double top = law.at ? law.at(th) : top0, side = law.at ? law.at(th) : side0;
    const double c = std::cos(th), s = std::sin(th);
    const double z = std::sqrt(kTop * kTop - kB * kB * s * s);
    const V3 p{kA * c, kB * s, z};
    const V3 d1{-kA * s, kB * c, -kB * kB * s * c / z};
    const double dz2 = -kB * kB * (c * c - s * s) / z - std::pow(kB * kB * s * c, 2) / (z * z * z);
    const V3 d2{-kA * c, -kB * s, dz2};
    const V3 t = Unit(d1);
    const double speed = std::sqrt(Dot(d1, d1));
    const V3 bend = (1 / Dot(d1, d1)) * (d2 - Dot(d2, t) * t);
    // The plane's axes: towards the inside of the ellipse and up, across t.
    const V3 e1 = Unit(Cross(t, V3{0, 0, 1}).x * c + Cross(t, V3{0, 0, 1}).y * s < 0 ? Cross(t, V3{0, 0, 1})
                                                                                         : -1 * Cross(t, V3{0, 0, 1}));
    const V3 e2 = Cross(t, e1);
    const auto at = [&](double phi, double r) { return p + r * (std::cos(phi) * e1 + std::sin(phi) * e2); };
    // The trace of a face through p at chord r, by the angle from e1.
    const auto trace = [&](auto f, double phi, double r) {
      for (int k = 0; k < 60; ++k) {
        const double h = 1e-7, v = f(at(phi, r)), dv = (f(at(phi + h, r)) - f(at(phi - h, r))) / (2 * h);
        const double next = phi - v / dv;
        if (std::fabs(next - phi) < 1e-15) return next;
        phi = next;
      }
      return phi;
    };
    const double phiTop0 = std::atan2(Dot(Cross(RoofGrad(p), t), e2), Dot(Cross(RoofGrad(p), t), e1));
    double phiTop = std::cos(phiTop0) > 0 ? phiTop0 : phiTop0 + std::numbers::pi;
    const double phiWall0 = std::atan2(Dot(Cross(WallGrad(p), t), e2), Dot(Cross(WallGrad(p), t), e1));
    double phiWall = std::sin(phiWall0) < 0 ? phiWall0 : phiWall0 + std::numbers::pi;
    constexpr int n = 400;
    std::vector<std::pair<double, double>> outline{{0, 0}};
    const auto plane = [&](V3 q) { return std::pair<double, double>{Dot(q - p, e1), Dot(q - p, e2)}; };
    for (int i = 1; i <= n; ++i) {
      phiTop = trace(Roof, phiTop, top * i / n);
      outline.push_back(plane(at(phiTop, top * i / n)));
    }
    std::vector<std::pair<double, double>> wallPoints;
    for (int i = 1; i <= n; ++i) {
      phiWall = trace(Wall, phiWall, side * i / n);
      wallPoints.push_back(plane(at(phiWall, side * i / n)));
    }
    const V3 inner = at(phiTop, top), outer = at(phiWall, side);
    const V3 ti = Cross(t, RoofGrad(inner)), to = Cross(t, WallGrad(outer));
    const auto [ix, iy] = plane(inner);
    const auto [ox, oy] = plane(outer);
    const double tix = Dot(ti, e1), tiy = Dot(ti, e2), tox = Dot(to, e1), toy = Dot(to, e2);
    const double a = ((ox - ix) * toy - (oy - iy) * tox) / (tix * toy - tiy * tox);
    const double px = ix + a * tix, py = iy + a * tiy;
    const double w = std::sqrt(0.5);
    for (int i = 1; i < 4 * n; ++i) {
      const double u = double(i) / (4 * n);
      if (bevel) {
        outline.push_back({ix + u * (ox - ix), iy + u * (oy - iy)});
        continue;
      }
      const double b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u) * w, b2 = u * u;
      outline.push_back({(b0 * ix + b1 * px + b2 * ox) / (b0 + b1 + b2), (b0 * iy + b1 * py + b2 * oy) / (b0 + b1 + b2)});
    }
    for (int i = n - 1; i >= 0; --i) outline.push_back(wallPoints[i]);
    // Kept on its own side of y = 0, or of the parting plane.
    const double sign = parted ? (th >= parting.angle ? 1 : -1) : s >= 0 ? 1 : -1;
    const auto keep = [&](std::pair<double, double> q) {
      const V3 at = p + q.first * e1 + q.second * e2;
      return sign * (parted ? Dot(at - cut.at, cut.across) : at.y);
    };
    std::vector<std::pair<double, double>> kept;
    kinked = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const auto q0 = outline[i], q1 = outline[(i + 1) % outline.size()];
      const double k0 = keep(q0), k1 = keep(q1);
      if (k0 >= 0) kept.push_back(q0);
      if ((k0 >= 0) != (k1 >= 0)) {
        kinked = true;
        const double f = k0 / (k0 - k1);
        kept.push_back({q0.first + f * (q1.first - q0.first), q0.second + f * (q1.second - q0.second)});
      }
    }
    const double g1 = Dot(bend, e1), g2 = Dot(bend, e2);
    double area = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const auto [x0, y0] = kept[i];
      const auto [x1, y1] = kept[(i + 1) % kept.size()];
      const double cr = x0 * y1 - x1 * y0;
      area += cr / 2, mx += (x0 + x1) * cr / 6, my += (y0 + y1) * cr / 6;
    }
    return std::fabs(area - g1 * mx - g2 * my) * speed;
  };
  // Gauss over pieces of the turn; the quarter turns about each end of the
  // major axis are cut finer, where the sections start to cross y = 0.
  const int pieces = std::max(1, static_cast<int>(std::lround(90 * (last - first) / (2 * std::numbers::pi))));
  const double x[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, wts[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  double total = 0;
  for (int piece = 0; piece < pieces; ++piece) {
    const double from = first + (last - first) * piece / pieces, to = first + (last - first) * (piece + 1) / pieces;
    // A piece where the section starts crossing y = 0 is split there.
    std::vector<double> cuts{from, to};
    bool kinkFrom = false, kinkTo = false;
    removedAt(from, kinkFrom);
    removedAt(to, kinkTo);
    for (const double kink : law.kinks)
      if (kink > from && kink < to) cuts = {from, kink, to};
    if (kinkFrom != kinkTo) {
      double lo = from, hi = to;
      for (int i = 0; i < 50; ++i) {
        const double half = (lo + hi) / 2;
        bool kink = false;
        removedAt(half, kink);
        (kink == kinkFrom ? lo : hi) = half;
      }
      cuts.push_back((lo + hi) / 2);
      std::sort(cuts.begin(), cuts.end());
    }
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c)
      for (int g = 0; g < 3; ++g) {
        bool kink = false;
        const double mid = (cuts[c] + cuts[c + 1]) / 2, half = (cuts[c + 1] - cuts[c]) / 2;
        total += wts[g] * half * removedAt(mid + half * x[g], kink);
      }
  }
  return total;
}

double ChamferUnionApart(double first, double last, const AngleLaw& law) {
  // The plane's angle is sought within a tenth of a radian of the bend; the
  // triangles it parts lie within the window either side.
  constexpr double kWindow = 0.5, kSought = 0.1;
  const double outside =
      RemovedApart(0, 0, first, -kWindow, true, law) + RemovedApart(0, 0, kWindow, last, true, law);
  const auto within = [&](double angle) { return RemovedApart(0, 0, -kWindow, kWindow, true, law, {angle}); };
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double lo = -kSought, hi = kSought;
  double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
  double fa = within(a), fb = within(b);
  for (int k = 0; k < 12; ++k) {
    if (fa < fb) {
      lo = a, a = b, fa = fb;
      b = lo + golden * (hi - lo), fb = within(b);
    } else {
      hi = b, b = a, fb = fa;
      a = hi - golden * (hi - lo), fa = within(a);
    }
  }
  return outside + std::max(fa, fb);
}

}  // namespace kerntest
