// The columns of law_bevel_columns.h, compiled with optimisation (see the
// kernel's CMakeLists.txt). Over each ray from the centre, D is smooth
// between the places where its deepest triangle changes (a crease, a foot
// dying where the ray crosses the curve of centres), its law's piece
// changes or it reaches the top: those are found by halving, and each
// stretch between them is summed by Gauss-Kronrod's rule on its own, its
// ends eased so that D's square-root ends (a foot dying) come out smooth.
#include "law_bevel_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace kerntest {

namespace {

constexpr double kPi = std::numbers::pi;

// The deepest triangle over a point: its depth there, its foot's angle and
// the piece of the law it lies in (-1 where no triangle reaches the point).
struct Column {
  double depth = 0, foot = 0;
  int piece = -1;
};

double Value(const double* c, int n, double x) {
  double v = c[n];
  for (int i = n - 1; i >= 0; --i) v = v * x + c[i];
  return v;
}

// The real roots in [lo, hi) of c[0] + c[1] x + ... + c[n] x^n, rising:
// between the roots of its derivative it is monotone, and each stretch
// whose ends differ in sign holds one root, found by Newton's steps kept
// inside the bracket.
int Roots(const double* c, int n, double lo, double hi, double* roots) {
  if (n == 1) {
    if (c[1] == 0) return 0;
    const double r = -c[0] / c[1];
    if (r < lo || r >= hi) return 0;
    roots[0] = r;
    return 1;
  }
  double slope[4];
  for (int i = 1; i <= n; ++i) slope[i - 1] = i * c[i];
  double ends[6];
  ends[0] = lo;
  const int turns = Roots(slope, n - 1, lo, hi, ends + 1);
  ends[turns + 1] = hi;
  int count = 0;
  for (int j = 0; j <= turns; ++j) {
    double l = ends[j], r = ends[j + 1];
    double fl = Value(c, n, l);
    const double fr = Value(c, n, r);
    if (fl == 0) {
      if (count == 0 || roots[count - 1] != l) roots[count++] = l;
      continue;
    }
    if (fr == 0 || (fl < 0) == (fr < 0)) continue;
    double x = 0.5 * (l + r);
    for (int step = 0; step < 100 && r - l > 1e-15; ++step) {
      const double f = Value(c, n, x), df = Value(slope, n - 1, x);
      if (f == 0) {
        l = r = x;
        break;
      }
      if ((f < 0) == (fl < 0))
        l = x, fl = f;
      else
        r = x;
      if (df != 0 && std::fabs(f / df) < 1e-16 * std::max(1.0, std::fabs(x))) break;
      const double newton = df != 0 ? x - f / df : l;
      x = newton > l && newton < r ? newton : 0.5 * (l + r);
    }
    roots[count++] = x;
  }
  return count;
}

// Gauss-Kronrod's 7 and 15 points on [-1, 1].
constexpr std::array<double, 8> kKronrodX{0.991455371120812639, 0.949107912342758525, 0.864864423359769073,
                                          0.741531185599394440, 0.586087235467691130, 0.405845151377397167,
                                          0.207784955007898468, 0.0};
constexpr std::array<double, 8> kKronrodW{0.022935322010529225, 0.063092092629978553, 0.104790010322250184,
                                          0.140653259715525919, 0.169004726639267903, 0.190350578064785410,
                                          0.204432940075298892, 0.209482141084727828};
constexpr std::array<double, 4> kGaussW{0.129484966168869693, 0.279705391489276668, 0.381830050505118945,
                                        0.417959183673469388};

// Gauss-Kronrod's sum of f over [lo, hi] and how far Gauss's differs.
struct Panel {
  double lo, hi, sum, error;
  bool operator<(const Panel& other) const { return error < other.error; }
};

Panel Rule(const std::function<double(double)>& f, double lo, double hi) {
  const double mid = 0.5 * (lo + hi), half = 0.5 * (hi - lo);
  const double centre = f(mid);
  double kronrod = kKronrodW[7] * centre, gauss = kGaussW[3] * centre;
  for (int i = 0; i < 7; ++i) {
    const double pair = f(mid - half * kKronrodX[i]) + f(mid + half * kKronrodX[i]);
    kronrod += kKronrodW[i] * pair;
    if (i % 2 == 1) gauss += kGaussW[i / 2] * pair;
  }
  return {lo, hi, kronrod * half, std::fabs(kronrod - gauss) * half};
}

// The integral of f over [lo, hi] to within about tolerance: the panel
// whose rules differ most halved until they differ by less in all.
double Sum(const std::function<double(double)>& f, double lo, double hi, double tolerance) {
  std::vector<Panel> panels{Rule(f, lo, hi)};
  double sum = panels.front().sum, error = panels.front().error;
  while (error > tolerance && panels.size() < 2000) {
    std::pop_heap(panels.begin(), panels.end());
    const Panel worst = panels.back();
    panels.pop_back();
    const double mid = 0.5 * (worst.lo + worst.hi);
    for (const Panel& half : {Rule(f, worst.lo, mid), Rule(f, mid, worst.hi)}) {
      panels.push_back(half);
      std::push_heap(panels.begin(), panels.end());
    }
    sum = error = 0;
    for (const Panel& panel : panels) sum += panel.sum, error += panel.error;
  }
  return sum;
}

// The integral of f over [lo, hi] with its ends eased: s = lo + (hi - lo)
// (3 w^2 - 2 w^3), so that a square root at either end comes out smooth.
double EasedSum(const std::function<double(double)>& f, double lo, double hi, double tolerance) {
  const double span = hi - lo;
  return Sum(
      [&](double w) { return f(lo + span * w * w * (3 - 2 * w)) * span * 6 * w * (1 - w); }, 0, 1, tolerance);
}

double Apart(double s, double t) { return std::fabs(std::remainder(s - t, 2 * kPi)); }

class Columns {
 public:
  Columns(double a, double b, const std::vector<std::pair<double, double>>& law) : a_(a), b_(b), law_(law) {
    for (const auto& point : law_) most_ = std::max(most_, point.second);
  }

  double Taken(double tolerance) const {
    const double scale = kPi * a_ * b_ * most_, whole = tolerance * scale;
    // Every ray along an axis meets a bend's normal or a seam's: the sum is
    // split there.
    const auto quarter = [&](int q) {
      return EasedSum([&](double phi) { return Ray(phi, 0.01 * whole); }, q * kPi / 2, (q + 1) * kPi / 2,
                      0.25 * whole);
    };
    // A law the ellipse's mirror in an axis carries onto itself makes D
    // alike in the quarters the mirror swaps (the feet and the columns over
    // them go over with it): those are summed once. In x = 0 the angle t
    // goes to pi - t and the quarters 0 and 1 (2 and 3) swap; in y = 0 it
    // goes to -t and 0 and 3 (1 and 2) swap; in both it goes to t + pi.
    const bool inMinor = Mirrored([](double t) { return kPi - t; });
    const bool inMajor = Mirrored([](double t) { return -t; });
    if (inMinor && inMajor) return 4 * quarter(0);
    if (inMinor) return 2 * (quarter(0) + quarter(3));
    if (inMajor || Mirrored([](double t) { return t + kPi; })) return 2 * (quarter(0) + quarter(1));
    double sum = 0;
    for (int q = 0; q < 4; ++q) sum += quarter(q);
    return sum;
  }

 private:
  // The integral of D over the ray at phi, in the ellipse's own polar
  // coordinates (the point s (a cos phi, b sin phi), of area a b s ds dphi).
  double Ray(double phi, double tolerance) const {
    const double x = a_ * std::cos(phi), y = b_ * std::sin(phi);
    const auto at = [&](double s) { return At(s * x, s * y); };
    // No triangle reaches inside the ellipse scaled by 1 - most / b.
    const double from = std::max(0.0, 1 - most_ / b_);
    constexpr int kSamples = 48;
    std::vector<double> cuts{from};
    double before = from;
    Column last = at(from);
    for (int k = 1; k <= kSamples; ++k) {
      const double s = from + (1 - from) * k / kSamples;
      const Column next = at(s);
      Cut(before, last, s, next, at, cuts);
      before = s, last = next;
    }
    // Feet die where the ray crosses the curve of centres, once (it is
    // star-shaped about the centre), and a piece of the law ends on each
    // normal of a point of the law: cut there too, however the samples fell.
    const double C = a_ * a_ - b_ * b_, k = std::cbrt(-(b_ * b_) / (a_ * a_) * std::tan(phi));
    for (const double t : {std::atan(k), std::atan(k) + kPi}) {
      const double ex = C / a_ * std::pow(std::cos(t), 3), ey = -C / b_ * std::pow(std::sin(t), 3);
      const double s = (ex * x + ey * y) / (x * x + y * y);
      if (s > from && s < 1) cuts.push_back(s);
    }
    for (const auto& point : law_) {
      const double cos = std::cos(point.first), sin = std::sin(point.first), w = std::hypot(b_ * cos, a_ * sin);
      const double nx = -b_ * cos / w, ny = -a_ * sin / w, cx = a_ * cos, cy = b_ * sin;
      // s (x, y) = c + u n
      const double det = x * -ny + nx * y;
      if (std::fabs(det) < 1e-14) continue;
      const double s = (cx * -ny + nx * cy) / det, u = (x * cy - y * cx) / det;
      if (s > from && s < 1 && u >= 0) cuts.push_back(s);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(1);
    double sum = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
      if (cuts[i + 1] > cuts[i])
        sum += EasedSum([&](double s) { return at(s).depth * a_ * b_ * s; }, cuts[i], cuts[i + 1],
                        tolerance / static_cast<double>(cuts.size()));
    return sum;
  }

  // Whether the law gives every angle's image the angle's own distance: it
  // runs straight between its points, and so between their images, so it
  // does where each point's image takes the point's distance (within the
  // rounding of the points' angles). Only a law round a whole turn, ending
  // as it starts.
  template <class Image>
  bool Mirrored(const Image& image) const {
    constexpr double kSame = 1e-12;
    const auto& [from, first] = law_.front();
    const auto& [to, last] = law_.back();
    if (std::fabs(to - from - 2 * kPi) > kSame || std::fabs(last - first) > kSame) return false;
    int piece = 0;
    for (const auto& [t, d] : law_)
      if (std::fabs(Distance(image(t), piece) - d) > kSame * most_) return false;
    return true;
  }

  // Whether D's formula differs between two columns: a triangle reaches one
  // and none the other, or their law's pieces differ, or their feet lie
  // apart (one foot moving on smoothly comes closer on halving).
  static bool Differ(const Column& l, const Column& r) {
    if ((l.piece < 0) != (r.piece < 0)) return true;
    return l.piece >= 0 && (l.piece != r.piece || Apart(l.foot, r.foot) > 0.05);
  }

  // Where D's formula changes between lo and hi, rising, added to cuts.
  template <class At>
  static void Cut(double lo, const Column& l, double hi, const Column& r, const At& at, std::vector<double>& cuts) {
    if (!Differ(l, r)) return;
    const double mid = 0.5 * (lo + hi);
    if (hi - lo < 1e-13) {
      cuts.push_back(mid);
      return;
    }
    const Column m = at(mid);
    Cut(lo, l, mid, m, at, cuts);
    Cut(mid, m, hi, r, at, cuts);
  }

  Column At(double qx, double qy) const {
    // The feet t of the normals through q: (q - c(t)) . c'(t) = 0, in
    // x = tan(t / 2) for |t| < pi / 2 and in x = tan((t - pi) / 2) beyond,
    // the quartic -B x^4 - 2 (A + C) x^3 + 2 (C - A) x + B = 0 (A = qx a,
    // B = qy b, C = a^2 - b^2; beyond, A and B change sign).
    const double A = qx * a_, B = qy * b_, C = a_ * a_ - b_ * b_;
    const double nearer[5] = {B, 2 * (C - A), 0, -2 * (A + C), -B};
    const double farther[5] = {-B, 2 * (C + A), 0, -2 * (C - A), B};
    double feet[8];
    int count = Roots(nearer, 4, -1, 1, feet);
    for (int i = 0; i < count; ++i) feet[i] = 2 * std::atan(feet[i]);
    const int more = Roots(farther, 4, -1, 1, feet + count);
    for (int i = count; i < count + more; ++i) feet[i] = kPi + 2 * std::atan(feet[i]);
    count += more;
    Column best;
    for (int i = 0; i < count; ++i) {
      const double t = feet[i], cos = std::cos(t), sin = std::sin(t);
      const double w = std::hypot(b_ * cos, a_ * sin);
      const double u = -((qx - a_ * cos) * b_ * cos + (qy - b_ * sin) * a_ * sin) / w;
      if (u < 0) continue;
      int piece = 0;
      const double depth = Distance(t, piece) - u;
      if (depth > best.depth) best = {depth, t, piece};
    }
    return best;
  }

  double Distance(double t, int& piece) const {
    const double from = law_.front().first, turn = 2 * kPi;
    t = from + std::fmod(std::fmod(t - from, turn) + turn, turn);
    for (std::size_t i = 1; i < law_.size(); ++i)
      if (t <= law_[i].first) {
        piece = static_cast<int>(i - 1);
        return law_[i - 1].second +
               (law_[i].second - law_[i - 1].second) * (t - law_[i - 1].first) / (law_[i].first - law_[i - 1].first);
      }
    piece = static_cast<int>(law_.size()) - 2;
    return law_.back().second;
  }

  double a_, b_;
  const std::vector<std::pair<double, double>>& law_;
  double most_ = 0;
};

}  // namespace

double LawBevelColumns::Taken(double tolerance) const { return Columns(a_, b_, law_).Taken(tolerance); }

}  // namespace kerntest
