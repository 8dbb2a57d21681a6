#include "saddled_rim_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <queue>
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

namespace {

// The band along the rim, its sections' traces leaving the corner inwards
// (else outwards) across the roof and down (else up) the wall.
double BandApart(double top0, double side0, double first, double last, bool bevel, const AngleLaw& law,
                 const Parting& parting, bool roofIn, bool wallDown) {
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
    double phiTop = (std::cos(phiTop0) > 0) == roofIn ? phiTop0 : phiTop0 + std::numbers::pi;
    const double phiWall0 = std::atan2(Dot(Cross(WallGrad(p), t), e2), Dot(Cross(WallGrad(p), t), e1));
    double phiWall = (std::sin(phiWall0) < 0) == wallDown ? phiWall0 : phiWall0 + std::numbers::pi;
    constexpr int n = 100;
    // The outline through every point, and through every other one. A
    // polygon misses the faces' and the arc's bulges between its points by
    // the square of their spacing (with 400 points the half rim's band 2.5
    // across the roof, whose trace curves most, and 0.5 down the wall came
    // out 2.3e-6 short); four thirds of the fine one less a third of the
    // coarse one cancel that (within 5e-9 of twice or four times the points).
    std::vector<std::pair<double, double>> outline{{0, 0}}, coarse{{0, 0}};
    const auto add = [&](std::pair<double, double> q, bool everyOther) {
      outline.push_back(q);
      if (everyOther) coarse.push_back(q);
    };
    const auto plane = [&](V3 q) { return std::pair<double, double>{Dot(q - p, e1), Dot(q - p, e2)}; };
    for (int i = 1; i <= n; ++i) {
      phiTop = trace(Roof, phiTop, top * i / n);
      add(plane(at(phiTop, top * i / n)), i % 2 == 0);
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
        add({ix + u * (ox - ix), iy + u * (oy - iy)}, i % 2 == 0);
        continue;
      }
      const double b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u) * w, b2 = u * u;
      add({(b0 * ix + b1 * px + b2 * ox) / (b0 + b1 + b2), (b0 * iy + b1 * py + b2 * oy) / (b0 + b1 + b2)}, i % 2 == 0);
    }
    for (int i = n - 1; i >= 0; --i) add(wallPoints[i], i % 2 == 1);
    // Kept on its own side of y = 0, or of the parting plane.
    const double sign = parted ? (th >= parting.angle ? 1 : -1) : s >= 0 ? 1 : -1;
    const auto keep = [&](std::pair<double, double> q) {
      if (parting.whole) return 1.0;
      const V3 at = p + q.first * e1 + q.second * e2;
      return sign * (parted ? Dot(at - cut.at, cut.across) : at.y);
    };
    const double g1 = Dot(bend, e1), g2 = Dot(bend, e2);
    // The kept polygon's area and its area weighted by how the planes spread.
    const auto measure = [&](const std::vector<std::pair<double, double>>& points, bool& crossed) {
      std::vector<std::pair<double, double>> kept;
      crossed = false;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto q0 = points[i], q1 = points[(i + 1) % points.size()];
        const double k0 = keep(q0), k1 = keep(q1);
        if (k0 >= 0) kept.push_back(q0);
        if ((k0 >= 0) != (k1 >= 0)) {
          crossed = true;
          const double f = k0 / (k0 - k1);
          kept.push_back({q0.first + f * (q1.first - q0.first), q0.second + f * (q1.second - q0.second)});
        }
      }
      double area = 0, mx = 0, my = 0;
      for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto [x0, y0] = kept[i];
        const auto [x1, y1] = kept[(i + 1) % kept.size()];
        const double cr = x0 * y1 - x1 * y0;
        area += cr / 2, mx += (x0 + x1) * cr / 6, my += (y0 + y1) * cr / 6;
      }
      return std::pair<double, double>{area, area - g1 * mx - g2 * my};
    };
    bool coarseCrossed = false;
    const auto [area, fine] = measure(outline, kinked);
    const double weighted = (4 * fine - measure(coarse, coarseCrossed).second) / 3;
    // Whole, the part past the bend's centre counts below zero: the
    // outline's turn (its area's sign) gives the sense.
    if (parting.whole) return (area > 0 ? 1 : -1) * weighted * speed;
    return std::fabs(weighted) * speed;
  };
  // Gauss over pieces of the turn; the quarter turns about each end of the
  // major axis are cut finer, where the sections start to cross y = 0.
  const int pieces = std::max(1, static_cast<int>(std::lround(90 * (last - first) / (2 * std::numbers::pi))));
  const double x[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, wts[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  double total = 0;
  // Whether the section crosses y = 0 at each end of the pieces, each end
  // (the next piece's start) looked at once.
  bool kinkFrom = false;
  removedAt(first + (last - first) * 0 / pieces, kinkFrom);
  for (int piece = 0; piece < pieces; ++piece) {
    const double from = first + (last - first) * piece / pieces, to = first + (last - first) * (piece + 1) / pieces;
    // A piece where the section starts crossing y = 0 is split there.
    std::vector<double> cuts{from, to};
    bool kinkTo = false;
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
    kinkFrom = kinkTo;
  }
  return total;
}

}  // namespace

double RemovedApart(double top, double side, double first, double last, bool bevel, const AngleLaw& law,
                    const Parting& parting) {
  return BandApart(top, side, first, last, bevel, law, parting, true, true);
}

double FilledApart(double top, double side, bool pocket) {
  return BandApart(top, side, 0, 2 * std::numbers::pi, false, {}, {}, pocket, false);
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

namespace {

// The integral of f over [a, b] by Gauss-Kronrod (7, 15) rules on pieces,
// from first even ones, the piece erring most halved until the errors' sum
// is below tolerance.
double Integrated(const std::function<double(double)>& f, double a, double b, double tolerance, int first) {
  static const double xk[8] = {0.991455371120812639, 0.949107912342758525, 0.864864423359769073, 0.741531185599394440,
                               0.586087235467691130, 0.405845151377397167, 0.207784955007898468, 0.0};
  static const double wk[8] = {0.022935322010529225, 0.063092092629978553, 0.104790010322250184, 0.140653259715525919,
                               0.169004726639267903, 0.190350578064785410, 0.204432940075298892, 0.209482141084727828};
  static const double wg[4] = {0.129484966168869693, 0.279705391489276668, 0.381830050505118945, 0.417959183673469388};
  struct Piece {
    double a, b, value, error;
    bool operator<(const Piece& other) const { return error < other.error; }
  };
  const auto rule = [&](double lo, double hi) {
    const double mid = (lo + hi) / 2, half = (hi - lo) / 2, centre = f(mid);
    double kronrod = wk[7] * centre, gauss = wg[3] * centre;
    for (int i = 0; i < 7; ++i) {
      const double sum = f(mid - half * xk[i]) + f(mid + half * xk[i]);
      kronrod += wk[i] * sum;
      if (i % 2 == 1) gauss += wg[i / 2] * sum;
    }
    return Piece{lo, hi, kronrod * half, std::fabs(kronrod - gauss) * half};
  };
  std::priority_queue<Piece> pieces;
  double value = 0, error = 0;
  for (int i = 0; i < first; ++i) {
    const Piece piece = rule(a + (b - a) * i / first, a + (b - a) * (i + 1) / first);
    value += piece.value, error += piece.error;
    pieces.push(piece);
  }
  for (int k = 0; k < 4000 && error > tolerance; ++k) {
    const Piece worst = pieces.top();
    pieces.pop();
    const double mid = (worst.a + worst.b) / 2;
    const Piece left = rule(worst.a, mid), right = rule(mid, worst.b);
    value += left.value + right.value - worst.value, error += left.error + right.error - worst.error;
    pieces.push(left), pieces.push(right);
  }
  return value;
}

}  // namespace

double ChamferCapsApart(double first, double last, const AngleLaw& law, double middle) {
  Parting whole;
  whole.whole = true;
  const double outside = RemovedApart(0, 0, first, -middle, true, law) + RemovedApart(0, 0, middle, last, true, law) +
                         RemovedApart(0, 0, -middle, middle, true, law, whole);
  // The law between its kinks, through Chebyshev's points (the law's own
  // function finds the rim's fraction at each angle, too slowly to call for
  // every plane tried).
  std::vector<double> cuts{-middle, middle};
  for (const double kink : law.kinks)
    if (kink > -middle && kink < middle) cuts.push_back(kink);
  std::sort(cuts.begin(), cuts.end());
  constexpr int kNodes = 24;
  std::array<double, kNodes + 1> chebyshev{};
  for (int j = 0; j <= kNodes; ++j) chebyshev[j] = std::cos(std::numbers::pi * j / kNodes);
  std::vector<std::vector<double>> nodes;
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    std::vector<double> values;
    for (int j = 0; j <= kNodes; ++j)
      values.push_back(law.at((cuts[c] + cuts[c + 1]) / 2 + (cuts[c + 1] - cuts[c]) / 2 * chebyshev[j]));
    nodes.push_back(values);
  }
  const auto distance = [&](double th) {
    std::size_t c = 0;
    while (c + 2 < cuts.size() && th > cuts[c + 1]) ++c;
    const double x = (2 * th - cuts[c] - cuts[c + 1]) / (cuts[c + 1] - cuts[c]);
    double num = 0, den = 0;
    for (int j = 0; j <= kNodes; ++j) {
      const double dx = x - chebyshev[j];
      if (std::fabs(dx) < 1e-15) return nodes[c][j];
      const double w = ((j % 2) ? -1.0 : 1.0) * ((j == 0 || j == kNodes) ? 0.5 : 1.0) / dx;
      num += w * nodes[c][j], den += w;
    }
    return num / den;
  };
  // The plane across the rim at an angle: the rim's point, its tangent and
  // axes towards the inside of the ellipse and across.
  struct Plane {
    V3 p, t, e1, e2;
  };
  const auto planeAt = [](double th) {
    const double c = std::cos(th), s = std::sin(th);
    const double z = std::sqrt(kTop * kTop - kB * kB * s * s);
    Plane plane;
    plane.p = {kA * c, kB * s, z};
    plane.t = Unit({-kA * s, kB * c, -kB * kB * s * c / z});
    const V3 side = Cross(plane.t, V3{0, 0, 1});
    plane.e1 = Unit(side.x * c + side.y * s < 0 ? side : -1 * side);
    plane.e2 = Cross(plane.t, plane.e1);
    return plane;
  };
  // A cap: its plane, its contacts at the chord the law gives (the angles
  // in the plane from e1 kept to start the next one's search), and which
  // side of the chord holds the corner.
  struct Cap {
    Plane plane;
    double phiTop = 0, phiWall = 0;
    V3 inner, outer, chord;
    double sense = 1, length = 0;
  };
  const auto capAt = [&](double th, double phiTop, double phiWall) {
    Cap cap;
    cap.plane = planeAt(th);
    const Plane& pl = cap.plane;
    const double r = distance(th);
    const auto at = [&](double phi) { return pl.p + r * (std::cos(phi) * pl.e1 + std::sin(phi) * pl.e2); };
    const auto trace = [&](auto f, double phi) {
      for (int k = 0; k < 60; ++k) {
        const double h = 1e-7, v = f(at(phi)), dv = (f(at(phi + h)) - f(at(phi - h))) / (2 * h);
        const double next = phi - v / dv;
        if (std::fabs(next - phi) < 1e-15) return next;
        phi = next;
      }
      return phi;
    };
    cap.phiTop = trace(Roof, phiTop), cap.phiWall = trace(Wall, phiWall);
    cap.inner = at(cap.phiTop), cap.outer = at(cap.phiWall);
    cap.chord = cap.outer - cap.inner, cap.length = std::sqrt(Dot(cap.chord, cap.chord));
    cap.sense = Dot(Cross(cap.chord, pl.p - cap.inner), pl.t) > 0 ? 1 : -1;
    return cap;
  };
  // The first cap's contacts, followed out from the corner along the
  // faces' traces; each next cap's from the last.
  constexpr int kPlanes = 800;
  std::vector<Cap> caps;
  std::vector<double> angles;
  {
    // Along the faces' tangents across the rim, into the material.
    const Plane pl = planeAt(-middle);
    const V3 top = Cross(RoofGrad(pl.p), pl.t), wall = Cross(WallGrad(pl.p), pl.t);
    double phiTop = std::atan2(Dot(top, pl.e2), Dot(top, pl.e1));
    if (std::cos(phiTop) < 0) phiTop += std::numbers::pi;
    double phiWall = std::atan2(Dot(wall, pl.e2), Dot(wall, pl.e1));
    if (std::sin(phiWall) >= 0) phiWall += std::numbers::pi;
    const double r = distance(-middle);
    const auto at = [&](double phi, double reach) {
      return pl.p + reach * (std::cos(phi) * pl.e1 + std::sin(phi) * pl.e2);
    };
    for (int i = 1; i <= 400; ++i)
      for (const bool onRoof : {true, false}) {
        double& phi = onRoof ? phiTop : phiWall;
        const auto f = [&](V3 q) { return onRoof ? Roof(q) : Wall(q); };
        for (int k = 0; k < 60; ++k) {
          const double reach = r * i / 400, h = 1e-7, v = f(at(phi, reach));
          const double next = phi - v * 2 * h / (f(at(phi + h, reach)) - f(at(phi - h, reach)));
          if (std::fabs(next - phi) < 1e-15) break;
          phi = next;
        }
      }
    for (int i = 0; i <= kPlanes; ++i) {
      const double th = -middle + 2 * middle * i / kPlanes;
      caps.push_back(capAt(th, phiTop, phiWall));
      angles.push_back(th);
      phiTop = caps.back().phiTop, phiWall = caps.back().phiWall;
    }
  }
  const double spacing = 2 * middle / kPlanes;
  // The cap at any angle, its search started from the nearest measured.
  const auto capNear = [&](double th) {
    const int i = std::clamp(static_cast<int>(std::lround((th + middle) / spacing)), 0, kPlanes);
    return capAt(th, caps[i].phiTop, caps[i].phiWall);
  };
  double lowX = HUGE_VAL, highX = -HUGE_VAL, lowZ = HUGE_VAL, highZ = -HUGE_VAL;
  for (const Cap& cap : caps)
    for (const V3 q : {cap.plane.p, cap.inner, cap.outer})
      lowX = std::min(lowX, q.x), highX = std::max(highX, q.x), lowZ = std::min(lowZ, q.z),
      highZ = std::max(highZ, q.z);
  lowX -= 0.05, lowZ -= 0.05, highX = std::min(highX + 0.05, kA), highZ = std::min(highZ + 0.05, kTop);
  // The length of the caps' points on the line through (x, z) along y, less
  // the crossings' travel.
  const auto covered = [&](double x, double z) {
    const double wall = 1 - x * x / (kA * kA), roof = kTop * kTop - z * z;
    if (!(wall > 0) || !(roof > 0)) return 0.0;
    const double reach = std::min(kB * std::sqrt(wall), std::sqrt(roof));
    const auto crossing = [&](const Plane& pl) {
      return pl.p.y - ((x - pl.p.x) * pl.t.x + (z - pl.p.z) * pl.t.z) / pl.t.y;
    };
    // Above zero where the crossing lies in the body and on the corner's
    // side of the chord.
    const auto inside = [&](const Cap& cap) {
      const double y = crossing(cap.plane);
      const V3 q{x, y, z};
      const double side = cap.sense * Dot(Cross(cap.chord, q - cap.inner), cap.plane.t) / cap.length;
      return std::min({side, y + reach, reach - y});
    };
    const auto insideAt = [&](double th) { return inside(capNear(th)); };
    const auto yAt = [&](double th) { return crossing(planeAt(th)); };
    std::vector<double> h(kPlanes + 1), y(kPlanes + 1);
    for (int i = 0; i <= kPlanes; ++i) h[i] = inside(caps[i]), y[i] = crossing(caps[i].plane);
    // Where the planes between lo and hi start (or stop) holding the line's
    // point: regula falsi, the end kept twice halved.
    const auto root = [&](double lo, double hi) {
      double a = lo, b = hi, fa = insideAt(a), fb = insideAt(b);
      int kept = 0;
      for (int k = 0; k < 60 && std::fabs(b - a) > 1e-14; ++k) {
        const double c = (a * fb - b * fa) / (fb - fa), fc = insideAt(c);
        if (fc == 0) return c;
        if ((fc > 0) == (fb > 0)) {
          b = c, fb = fc;
          if (++kept >= 2) fa /= 2;
        } else {
          a = c, fa = fc, kept = 0;
        }
        if (std::fabs(fc) < 1e-14) return c;
      }
      return (a + b) / 2;
    };
    // The runs of planes holding a point of the line.
    std::vector<std::pair<double, double>> runs;
    for (int i = 0; i <= kPlanes; ++i) {
      if (h[i] >= 0) {
        int e = i;
        while (e < kPlanes && h[e + 1] >= 0) ++e;
        runs.emplace_back(i == 0 ? angles[0] : root(angles[i - 1], angles[i]),
                          e == kPlanes ? angles[kPlanes] : root(angles[e], angles[e + 1]));
        i = e;
        continue;
      }
      // A run shorter than the planes' spacing, about a nearly holding one.
      if (i > 0 && i < kPlanes && h[i] >= h[i - 1] && h[i] >= h[i + 1] &&
          h[i] > -4 * (std::fabs(h[i] - h[i - 1]) + std::fabs(h[i] - h[i + 1]))) {
        double lo = angles[i - 1], hi = angles[i + 1];
        for (int k = 0; k < 60; ++k) {
          const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
          if (a == lo && b == hi) break;
          if (insideAt(a) > insideAt(b))
            hi = b;
          else
            lo = a;
        }
        const double top = (lo + hi) / 2;
        if (insideAt(top) > 0) runs.emplace_back(root(angles[i - 1], top), root(top, angles[i + 1]));
      }
    }
    // Each run's stretch of the line, between its lowest and highest
    // crossings (at its ends or where the crossing turns back).
    std::vector<std::pair<double, double>> stretches;
    for (const auto& [from, to] : runs) {
      double low = std::min(yAt(from), yAt(to)), high = std::max(yAt(from), yAt(to));
      for (int i = 1; i < kPlanes; ++i) {
        if (!(angles[i] > from && angles[i] < to)) continue;
        const bool peak = y[i] >= y[i - 1] && y[i] >= y[i + 1], dip = y[i] <= y[i - 1] && y[i] <= y[i + 1];
        if (!peak && !dip) continue;
        double lo = std::max(from, angles[i - 1]), hi = std::min(to, angles[i + 1]);
        const double sense = peak ? 1 : -1;
        for (int k = 0; k < 80; ++k) {
          const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
          if (a == lo && b == hi) break;
          if (sense * yAt(a) > sense * yAt(b))
            hi = b;
          else
            lo = a;
        }
        const double extreme = yAt((lo + hi) / 2);
        low = std::min(low, extreme), high = std::max(high, extreme);
      }
      stretches.emplace_back(low, high);
    }
    std::sort(stretches.begin(), stretches.end());
    // The travel is what the caps weighted by the planes' spread count.
    double length = 0, reached = -HUGE_VAL;
    for (const auto& [from, to] : runs) length -= yAt(to) - yAt(from);
    for (const auto& [low, high] : stretches) {
      if (high <= reached) continue;
      length += high - std::max(low, reached);
      reached = high;
    }
    return length;
  };
  // The lines' lengths less the crossings' travel vanish but where caps
  // cross or fold: a grid of pieces first, so that none of those places
  // falls between the rules' points unseen.
  constexpr int kPieces = 8;
  const double within = Integrated(
      [&](double z) { return Integrated([&](double x) { return covered(x, z); }, lowX, highX, 1e-6, kPieces); }, lowZ,
      highZ, 1e-5, kPieces);
  return outside + within;
}

}  // namespace kerntest
