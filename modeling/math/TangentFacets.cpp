#include "math/TangentFacets.h"

#include <algorithm>
#include <cmath>

#include "math/FinitePoint.h"

namespace {

// Where each step is probed for its chord height and its turn: at its
// thirds, which find an S as well as a bend, and see 8/9 of a bend's height
// at the middle.
constexpr double kProbes[] = {1.0 / 3, 2.0 / 3};
constexpr double kMiddleOverThirds = 9.0 / 8;
// A step this short against its parameters is taken as it is.
constexpr double kShortestStep = 1e-12;
// How far one step may grow or shrink the next, and the margin it keeps
// below the limits.
constexpr double kMostGrowth = 16;
constexpr double kMostShrink = 0.1;
constexpr double kMargin = 0.9;
// The steps tried, against the room, before the curve is given up.
constexpr std::size_t kTriesPerPoint = 16;

struct Sample {
  double t = 0;
  Pt3D point, derivative;
};

double Norm(const Pt3D& v) { return std::sqrt(Pt3DDot(v, v)); }

// The angle between two tangents; 0 where either has no direction.
double Turn(const Pt3D& a, const Pt3D& b) {
  const double la = Pt3DDot(a, a), lb = Pt3DDot(b, b);
  if (!(la > 0) || !(lb > 0)) return 0;
  // The chord c between the unit tangents is 2 sin(angle / 2): below 0.5
  // the series c (1 + c^2 / 24) is within 1e-4 of the angle and above it.
  const double c = Norm((1 / std::sqrt(la)) * a - (1 / std::sqrt(lb)) * b);
  return c < 0.5 ? c * (1 + c * c / 24) : 2 * std::asin(std::min(1.0, c / 2));
}

// The distance of the point from the chord from a to b.
double OffChord(const Pt3D& p, const Pt3D& a, const Pt3D& b) {
  const Pt3D chord = b - a, along = p - a;
  const double span = Pt3DDot(chord, chord);
  if (!(span > 0)) return Norm(along);
  const double f = std::clamp(Pt3DDot(along, chord) / span, 0.0, 1.0);
  return Norm(along - f * chord);
}

}  // namespace

bool FacetByTangents(const CurvePointAndDerivative& curve, std::span<const double> breaks,
                     const TangentFacetLimits& limits, std::vector<Pt3D>& out) {
  out.clear();
  const auto room = static_cast<std::size_t>(std::max(limits.room, 0));
  if (!curve || breaks.size() < 2 || !(limits.chord > 0) || !std::isfinite(limits.chord) || !(limits.turn > 0) ||
      !std::isfinite(limits.turn) || room < 2)
    return false;
  auto at = [&](double t, bool below, Sample& s) {
    s.t = t;
    return std::isfinite(t) && curve(t, below, s.point, s.derivative) && IsFinitePoint(s.point) && IsFinitePoint(s.derivative);
  };
  auto fail = [&] {
    out.clear();
    return false;
  };
  std::size_t tries = 0;
  // The step goes on from piece to piece, as far as each allows.
  double step = INFINITY;
  for (std::size_t i = 1; i < breaks.size(); ++i) {
    const double first = breaks[i - 1], last = breaks[i];
    if (last < first) return fail();
    if (last == first) continue;
    Sample left;
    if (!at(first, false, left)) return fail();
    if (out.empty()) out.push_back(left.point);
    while (left.t < last) {
      if (++tries > kTriesPerPoint * room) return fail();
      // A step that would leave less than itself before the break shares
      // what is left with the next.
      const double remaining = last - left.t;
      const bool toBreak = step >= remaining;
      const double width = toBreak ? remaining : 2 * step > remaining ? remaining / 2 : step;
      Sample right;
      if (!at(toBreak ? last : left.t + width, true, right)) return fail();
      double height = 0, turn = 0;
      Pt3D tangent = left.derivative;
      for (double f : kProbes) {
        Sample probe;
        if (!at(left.t + width * f, false, probe)) return fail();
        height = std::max(height, kMiddleOverThirds * OffChord(probe.point, left.point, right.point));
        turn += Turn(tangent, probe.derivative);
        tangent = probe.derivative;
      }
      turn += Turn(tangent, right.derivative);
      // A chord's height grows with the square of the step, the turn with
      // the step.
      const double allowed = std::min(height > 0 ? std::sqrt(limits.chord / height) : kMostGrowth,
                                      turn > 0 ? limits.turn / turn : kMostGrowth);
      const bool shortest = width <= kShortestStep * std::max({1.0, std::abs(left.t), std::abs(right.t)});
      if (height <= limits.chord && turn <= limits.turn) {
        step = width * std::clamp(kMargin * allowed, 1.0, kMostGrowth);
      } else if (!shortest) {
        step = width * std::clamp(kMargin * allowed, kMostShrink, kMargin);
        continue;
      }
      if (out.size() == room) return fail();
      out.push_back(right.point);
      // Within a piece the curve is smooth: the tangent taken from below
      // serves the next step.
      left = right;
    }
  }
  return out.size() >= 2 ? true : fail();
}
