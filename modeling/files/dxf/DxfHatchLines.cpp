#include "files/dxf/DxfHatchLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

HatchVec2 Add(HatchVec2 a, HatchVec2 b) { return {a.x + b.x, a.y + b.y}; }
HatchVec2 Sub(HatchVec2 a, HatchVec2 b) { return {a.x - b.x, a.y - b.y}; }
HatchVec2 Scale(HatchVec2 a, double s) { return {a.x * s, a.y * s}; }
double Dot(HatchVec2 a, HatchVec2 b) { return a.x * b.x + a.y * b.y; }
double Cross(HatchVec2 a, HatchVec2 b) { return a.x * b.y - a.y * b.x; }

HatchVec2 ConicPoint(const HatchBoundary::Conic& c, double t) {
  return Add(c.c, Add(Scale(c.u, std::cos(t)), Scale(c.v, std::sin(t))));
}

// Chords of a conic: at most this angle each.
constexpr double kChordAngle = std::numbers::pi / 64;
// Lines times boundary chords that one hatch may cost.
constexpr double kMaxWork = 2e8;

// The floor quotient and the remainder in [0, length), as the pattern's
// phase is taken.
void PatternPhase(double distance, double length, double& index, double& offset) {
  double mod = std::fmod(distance, length);
  double div = (distance - mod) / length;
  if (mod != 0.0) {
    if (mod < 0.0) {
      mod += length;
      div -= 1.0;
    }
  } else {
    mod = 0.0;
  }
  double floorDiv = std::floor(div);
  if (div - floorDiv > 0.5) floorDiv += 1.0;
  index = floorDiv;
  offset = mod;
}

// Breaks the part of one pattern line between two of its points into the
// family's dashes; origin is where the line's first pattern starts.
class DashRenderer {
 public:
  DashRenderer(HatchVec2 origin, HatchVec2 direction, const std::vector<double>& dashes, std::vector<HatchDash>& out)
      : origin_(origin), direction_(direction), dashes_(dashes), out_(out) {
    for (double d : dashes) length_ += std::abs(d);
  }

  void render(HatchVec2 start, HatchVec2 end) {
    if (std::hypot(end.x - start.x, end.y - start.y) <= 1e-12) return;
    if (length_ < 1e-9) {
      out_.push_back({start, end});
      return;
    }
    if (Dot(direction_, Sub(end, start)) < 0.0) std::swap(start, end);
    double sIndex = 0, sOffset = 0, eIndex = 0, eOffset = 0;
    PatternPhase(Dot(direction_, Sub(start, origin_)), length_, sIndex, sOffset);
    PatternPhase(Dot(direction_, Sub(end, origin_)), length_, eIndex, eOffset);
    if (sIndex == eIndex) {
      partial(sIndex, sOffset, eOffset);
      return;
    }
    if (sOffset > 0.0) {
      partial(sIndex, sOffset, length_);
      sIndex += 1;
    }
    for (; sIndex < eIndex; sIndex += 1) full(sIndex);
    if (eOffset > 0.0) partial(sIndex, 0.0, eOffset);
  }

 private:
  HatchVec2 at(double index) const { return Add(origin_, Scale(direction_, length_ * index)); }

  void full(double index) {
    HatchVec2 p = at(index);
    for (double dash : dashes_) {
      if (dash == 0.0) {
        out_.push_back({p, p});
        continue;
      }
      const HatchVec2 q = Add(p, Scale(direction_, std::abs(dash)));
      if (dash > 0.0) out_.push_back({p, q});
      p = q;
    }
  }

  void partial(double index, double sOffset, double eOffset) {
    const HatchVec2 o = at(index);
    HatchVec2 p = Add(o, Scale(direction_, sOffset));
    double distance = 0.0;
    for (double dash : dashes_) {
      distance += std::abs(dash);
      if (distance < sOffset) continue;
      if (dash == 0.0) {
        out_.push_back({p, p});
        continue;
      }
      const HatchVec2 q = Add(o, Scale(direction_, std::min(distance, eOffset)));
      if (dash > 0.0) out_.push_back({p, q});
      if (distance >= eOffset) return;
      p = q;
    }
  }

  HatchVec2 origin_, direction_;
  const std::vector<double>& dashes_;
  std::vector<HatchDash>& out_;
  double length_ = 0.0;
};

// Where the line {q : cross(d, q - o) = level} crosses a chord whose ends lie
// at the signed distances da and db; on the conic itself when the chord
// follows one.
HatchVec2 Crossing(const HatchBoundary& boundary, const HatchBoundary::Chord& chord, double da, double db,
                   HatchVec2 d, HatchVec2 o, double level) {
  const double f = std::abs(da / (da - db));
  const HatchVec2 linear = Add(chord.a, Scale(Sub(chord.b, chord.a), f));
  if (chord.conic < 0) return linear;
  const HatchBoundary::Conic& c = boundary.conics()[static_cast<std::size_t>(chord.conic)];
  // cross(d, c + u cos t + v sin t - o) = level: A cos t + B sin t = C.
  const double A = Cross(d, c.u), B = Cross(d, c.v), C = level - Cross(d, Sub(c.c, o));
  const double R = std::hypot(A, B);
  if (!(R > 0)) return linear;
  const double phi = std::atan2(B, A), spread = std::acos(std::clamp(C / R, -1.0, 1.0));
  const double tm = chord.ta + f * (chord.tb - chord.ta);
  double best = tm, bestGap = std::abs(chord.tb - chord.ta) * 1.5;
  for (double t : {phi + spread, phi - spread}) {
    const double near = t + 2 * std::numbers::pi * std::round((tm - t) / (2 * std::numbers::pi));
    if (std::abs(near - tm) < bestGap) {
      bestGap = std::abs(near - tm);
      best = near;
    }
  }
  return best == tm ? linear : ConicPoint(c, best);
}

}  // namespace

void HatchBoundary::append(const HatchBoundary& other) {
  const int shift = static_cast<int>(conics_.size());
  conics_.insert(conics_.end(), other.conics_.begin(), other.conics_.end());
  for (Chord chord : other.chords_) {
    if (chord.conic >= 0) chord.conic += shift;
    chords_.push_back(chord);
  }
}

std::vector<HatchVec2> HatchSplinePoints(int degree, const std::vector<double>& knots,
                                         const std::vector<HatchVec2>& controlPoints,
                                         const std::vector<double>& weights) {
  const std::size_t n = controlPoints.size();
  const bool rational = weights.size() == n;
  const bool fits = degree >= 1 && degree <= 25 && n > static_cast<std::size_t>(degree) &&
                    knots.size() == n + static_cast<std::size_t>(degree) + 1 &&
                    std::is_sorted(knots.begin(), knots.end()) &&
                    (!rational || std::all_of(weights.begin(), weights.end(), [](double w) { return w > 0; }));
  if (!fits) return controlPoints;
  const auto p = static_cast<std::size_t>(degree);
  // De Boor in homogeneous coordinates.
  auto evaluate = [&](std::size_t span, double t) {
    struct H {
      double x, y, w;
    };
    std::vector<H> v(p + 1);
    for (std::size_t j = 0; j <= p; ++j) {
      const std::size_t i = span - p + j;
      const double w = rational ? weights[i] : 1.0;
      v[j] = {controlPoints[i].x * w, controlPoints[i].y * w, w};
    }
    for (std::size_t r = 1; r <= p; ++r)
      for (std::size_t j = p; j >= r; --j) {
        const std::size_t i = span - p + j;
        const double den = knots[i + p - r + 1] - knots[i];
        const double alpha = den > 0 ? (t - knots[i]) / den : 0.0;
        v[j] = {(1 - alpha) * v[j - 1].x + alpha * v[j].x, (1 - alpha) * v[j - 1].y + alpha * v[j].y,
                (1 - alpha) * v[j - 1].w + alpha * v[j].w};
      }
    return HatchVec2{v[p].x / v[p].w, v[p].y / v[p].w};
  };
  constexpr int kStepsPerSpan = 16;
  std::vector<HatchVec2> points;
  for (std::size_t span = p; span < n; ++span) {
    const double a = knots[span], b = knots[span + 1];
    if (!(b > a)) continue;
    for (int k = points.empty() ? 0 : 1; k <= kStepsPerSpan; ++k) points.push_back(evaluate(span, a + (b - a) * k / kStepsPerSpan));
  }
  return points.size() >= 2 ? points : controlPoints;
}

void HatchBoundary::addLine(HatchVec2 a, HatchVec2 b) { chords_.push_back({a, b, -1, 0.0, 0.0}); }

void HatchBoundary::addConic(HatchVec2 c, HatchVec2 u, HatchVec2 v, double t0, double t1) {
  if (!std::isfinite(t0) || !std::isfinite(t1)) return;
  const int index = static_cast<int>(conics_.size());
  conics_.push_back({c, u, v});
  const double sweep = std::min(std::abs(t1 - t0), 2 * std::numbers::pi);
  t1 = t0 + std::copysign(sweep, t1 - t0);
  const int n = std::max(2, static_cast<int>(std::ceil(sweep / kChordAngle)));
  HatchVec2 previous = ConicPoint(conics_.back(), t0);
  for (int i = 1; i <= n; ++i) {
    const double ta = t0 + (t1 - t0) * (i - 1) / n, tb = t0 + (t1 - t0) * i / n;
    const HatchVec2 next = ConicPoint(conics_.back(), tb);
    chords_.push_back({previous, next, index, ta, tb});
    previous = next;
  }
}

void HatchBoundary::addBulgeSegment(HatchVec2 a, HatchVec2 b, double bulge) {
  if (bulge == 0.0 || !std::isfinite(bulge)) {
    addLine(a, b);
    return;
  }
  const double k = (1 / bulge - bulge) / 2;
  const HatchVec2 centre{((a.x + b.x) - k * (b.y - a.y)) / 2, ((a.y + b.y) + k * (b.x - a.x)) / 2};
  const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
  if (!(radius > 0)) {
    addLine(a, b);
    return;
  }
  const double start = std::atan2(a.y - centre.y, a.x - centre.x);
  addConic(centre, {radius, 0}, {0, radius}, start, start + 4 * std::atan(bulge));
}

bool HatchPatternDashes(const HatchBoundary& boundary, std::span<const HatchPatternFamily> families,
                        std::vector<HatchDash>& out, std::size_t limit) {
  const std::size_t first = out.size();
  const auto& chords = boundary.chords();
  std::vector<std::pair<double, HatchVec2>> hits;
  std::vector<std::pair<double, double>> ends;
  std::vector<std::size_t> starts, fill, members;
  double work = 0.0;
  for (const HatchPatternFamily& family : families) {
    const double a = family.angle * std::numbers::pi / 180;
    const HatchVec2 d{std::cos(a), std::sin(a)};
    const double spacing = Cross(d, family.offset);
    if (!std::isfinite(spacing) || std::abs(spacing) < kHatchMinLineDistance || chords.empty()) continue;
    // The signed distance of every chord end from the family's first line.
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& chord : chords)
      for (HatchVec2 p : {chord.a, chord.b}) {
        const double s = Cross(d, Sub(p, family.base));
        lo = std::min(lo, s);
        hi = std::max(hi, s);
      }
    if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
    const double k0 = std::ceil(std::min(lo / spacing, hi / spacing));
    const double k1 = std::floor(std::max(lo / spacing, hi / spacing));
    work += (k1 - k0 + 1) * static_cast<double>(chords.size());
    if (k1 - k0 + 1 > static_cast<double>(limit) || work > kMaxWork) {
      out.resize(first);
      return false;
    }
    // Each line looks only at the chords whose ends lie about it, in the
    // boundary's order: the chords by the lines they may cross.
    const auto lines = static_cast<std::size_t>(k1 - k0 + 1);
    ends.resize(chords.size());
    starts.assign(lines + 1, 0);
    const auto span = [&](std::size_t i, std::size_t& first, std::size_t& last) {
      const double ka = ends[i].first / spacing, kb = ends[i].second / spacing;
      const double from = std::max(std::floor(std::min(ka, kb)) - 1, k0) - k0;
      const double to = std::min(std::ceil(std::max(ka, kb)) + 1, k1) - k0;
      if (!(from <= to)) return false;
      first = static_cast<std::size_t>(from);
      last = static_cast<std::size_t>(to);
      return true;
    };
    for (std::size_t i = 0; i < chords.size(); ++i) {
      ends[i] = {Cross(d, Sub(chords[i].a, family.base)), Cross(d, Sub(chords[i].b, family.base))};
      std::size_t first = 0, last = 0;
      if (span(i, first, last))
        for (std::size_t j = first; j <= last; ++j) ++starts[j + 1];
    }
    for (std::size_t j = 0; j < lines; ++j) starts[j + 1] += starts[j];
    members.resize(starts[lines]);
    fill.assign(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < chords.size(); ++i) {
      std::size_t first = 0, last = 0;
      if (span(i, first, last))
        for (std::size_t j = first; j <= last; ++j) members[fill[j]++] = i;
    }
    for (double k = k0; k <= k1; k += 1) {
      const HatchVec2 origin = Add(family.base, Scale(family.offset, k));
      const double target = k * spacing;
      const auto line = static_cast<std::size_t>(k - k0);
      hits.clear();
      for (std::size_t m = starts[line]; m < starts[line + 1]; ++m) {
        const auto& chord = chords[members[m]];
        const double da = ends[members[m]].first - target;
        const double db = ends[members[m]].second - target;
        if ((da > 0) == (db > 0)) continue;
        const HatchVec2 q = Crossing(boundary, chord, da, db, d, family.base, target);
        hits.push_back({Dot(d, Sub(q, origin)), q});
      }
      std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      DashRenderer renderer(origin, d, family.dashes, out);
      for (std::size_t i = 0; i + 1 < hits.size(); i += 2) {
        renderer.render(hits[i].second, hits[i + 1].second);
        if (out.size() - first > limit) {
          out.resize(first);
          return false;
        }
      }
    }
  }
  return true;
}
