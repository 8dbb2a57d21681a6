// The slices of law_bevel_bands.h, compiled with optimisation (see the
// kernel's CMakeLists.txt): the references of the bevels by points past a
// bend spend more time here than in the kernel.
#include "law_bevel_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kerntest {

namespace {

class Band {
 public:
  // The ellipse of semi-axes a > b, the distance straight between the law's
  // points in its angle (rising over one turn, ending as it starts).
  Band(double a, double b, const std::vector<std::pair<double, double>>& law) : a_(a), b_(b), law_(law) {
    const double t0 = law_.front().first, step = 2 * std::numbers::pi / kSamples;
    for (int k = 0; k < kSamples; ++k) {
      bends_.push_back(Bend(t0 + step * k));
      distances_.push_back(Distance(t0 + step * k));
    }
  }

  double Taken() const {
    std::vector<double> depths{0};
    double most = 0;
    for (const auto& point : law_) depths.push_back(point.second), most = std::max(most, point.second);
    // Where the curve of the ends first loops back.
    double loops = -1;
    for (int k = 0; k < 4096; ++k) {
      const double t = law_.front().first + 2 * std::numbers::pi * k / 4096;
      loops = std::max(loops, Distance(t) - 1 / Bend(t));
    }
    if (loops > 0) depths.push_back(loops);
    std::sort(depths.begin(), depths.end());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < depths.size(); ++i)
      if (depths[i + 1] - depths[i] > 1e-12)
        sum += Gauss([&](double z) { return std::numbers::pi * a_ * b_ - Inside(z); }, depths[i], depths[i + 1], 6);
    return sum;
  }

 private:
  struct P2 {
    double x, y;
  };

  double Distance(double t) const {
    t = Wrap(t);
    for (std::size_t i = 1; i < law_.size(); ++i)
      if (t <= law_[i].first)
        return law_[i - 1].second + (law_[i].second - law_[i - 1].second) * (t - law_[i - 1].first) /
                                        (law_[i].first - law_[i - 1].first);
    return law_.back().second;
  }
  double Wrap(double t) const {
    const double from = law_.front().first, turn = 2 * std::numbers::pi;
    return from + std::fmod(std::fmod(t - from, turn) + turn, turn);
  }
  double Bend(double t) const {
    const double w = std::hypot(b_ * std::cos(t), a_ * std::sin(t));
    return a_ * b_ / (w * w * w);
  }
  // The end of the segment at t, z down, and its derivative along t.
  P2 End(double t, double z) const {
    const double c = std::cos(t), s = std::sin(t), w = std::hypot(b_ * c, a_ * s);
    const double l = std::max(0.0, Distance(t) - z);
    return {a_ * c - l * b_ * c / w, b_ * s - l * a_ * s / w};
  }
  P2 Along(double t, double z) const {
    const double h = 1e-6;
    const P2 p = End(t + h, z), m = End(t - h, z);
    return {(p.x - m.x) / (2 * h), (p.y - m.y) / (2 * h)};
  }

  template <typename F>
  static double Gauss(F f, double low, double high, int pieces) {
    static constexpr std::array<double, 8> x{0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                             0.9602898564975363, -0.1834346424956498, -0.5255324099163290,
                                             -0.7966664774136267, -0.9602898564975363};
    static constexpr std::array<double, 8> w{0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                             0.1012285362903763, 0.3626837833783620, 0.3137066458778873,
                                             0.2223810344533745, 0.1012285362903763};
    double sum = 0;
    const double step = (high - low) / pieces;
    for (int p = 0; p < pieces; ++p) {
      const double mid = low + step * (p + 0.5);
      for (std::size_t i = 0; i < x.size(); ++i) sum += w[i] * f(mid + step / 2 * x[i]);
    }
    return sum * step / 2;
  }

  // The parameters, rising from t0 over one turn, where the curve of the
  // ends z down turns back (a loop past a bend) crosses itself: each
  // loop's pair, found on a polyline and refined on the curve.
  std::vector<std::pair<double, double>> Crossings(double z) const {
    const double t0 = law_.front().first, step = 2 * std::numbers::pi / kSamples;
    std::vector<int> back(kSamples);
    for (int k = 0; k < kSamples; ++k) back[k] = bends_[k] * std::max(0.0, distances_[k] - z) > 1;
    std::vector<std::pair<double, double>> crossings;
    for (int k = 0; k < kSamples; ++k) {
      if (!back[k] || back[(k + kSamples - 1) % kSamples]) continue;
      int e = k;
      while (back[(e + 1) % kSamples] && e - k < kSamples) ++e;
      // The crossing lies beyond the stretch turned back, by up to its
      // length and a margin either side.
      const int margin = (e - k) + kSamples / 12;
      std::vector<P2> line;
      for (int i = k - margin; i <= e + margin; ++i) line.push_back(End(t0 + step * i, z));
      const int mid = static_cast<int>(line.size()) / 2;
      int bi = -1, bj = -1;
      for (int i = 0; i < mid; ++i)
        for (int j = static_cast<int>(line.size()) - 2; j >= mid; --j)
          if (Cross(line[i], line[i + 1], line[j], line[j + 1]) && (bi < 0 || j - i > bj - bi)) bi = i, bj = j;
      if (bi < 0) continue;
      double u = t0 + step * (k - margin + bi + 0.5), v = t0 + step * (k - margin + bj + 0.5);
      for (int n = 0; n < 30; ++n) {
        const P2 p = End(u, z), q = End(v, z), dp = Along(u, z), dq = Along(v, z);
        const double fx = p.x - q.x, fy = p.y - q.y, det = dp.x * -dq.y - -dq.x * dp.y;
        if (std::fabs(det) < 1e-300) break;
        u -= (fx * -dq.y - -dq.x * fy) / det;
        v -= (dp.x * fy - dp.y * fx) / det;
      }
      crossings.emplace_back(u, v);
      k = e;
    }
    return crossings;
  }

  static bool Cross(P2 a, P2 b, P2 c, P2 d) {
    const auto side = [](P2 o, P2 p, P2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  }

  // The area inside the curve of the ends z down, its loops cut off.
  double Inside(double z) const {
    const double t0 = law_.front().first, turn = 2 * std::numbers::pi;
    std::vector<std::pair<double, double>> kept{{t0, t0 + turn}};
    for (auto [u, v] : Crossings(z)) {
      while (u < t0) u += turn, v += turn;
      // The loop, and where it runs on past the turn's end, its part before.
      for (const double shift : {0.0, -turn}) {
        std::vector<std::pair<double, double>> cut;
        for (const auto& [f, t] : kept) {
          if (v + shift <= f || u + shift >= t) {
            cut.emplace_back(f, t);
            continue;
          }
          if (u + shift > f) cut.emplace_back(f, u + shift);
          if (v + shift < t) cut.emplace_back(v + shift, t);
        }
        kept = cut;
      }
    }
    // Smooth pieces: split where the law bends or a segment vanishes.
    std::vector<double> knots;
    for (const auto& point : law_) knots.push_back(point.first);
    for (std::size_t i = 0; i + 1 < law_.size(); ++i) {
      const auto [ta, da] = law_[i];
      const auto [tb, db] = law_[i + 1];
      if ((da - z) * (db - z) < 0) knots.push_back(ta + (tb - ta) * (z - da) / (db - da));
    }
    double area = 0;
    for (const auto& [from, to] : kept) {
      std::vector<double> cuts{from, to};
      for (const double k : knots)
        for (const double shift : {-turn, 0.0, turn})
          if (k + shift > from && k + shift < to) cuts.push_back(k + shift);
      std::sort(cuts.begin(), cuts.end());
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int pieces = 1 + static_cast<int>((cuts[i + 1] - cuts[i]) / 0.05);
        area += Gauss(
            [&](double t) {
              const P2 p = End(t, z), d = Along(t, z);
              return (p.x * d.y - p.y * d.x) / 2;
            },
            cuts[i], cuts[i + 1], pieces);
      }
    }
    return area;
  }

  double a_, b_;
  std::vector<std::pair<double, double>> law_;
  // The bend and the distance at the samples the crossings are sought
  // between, the same at every depth.
  static constexpr int kSamples = 2880;
  std::vector<double> bends_, distances_;
};

}  // namespace

double LawBevelBand::Taken() const { return Band(a_, b_, law_).Taken(); }

}  // namespace kerntest
