#pragma once
// Searches of a stretch of a parameter.

#include <algorithm>
#include <cmath>

namespace kern::detail {

// For tests only (off otherwise): LargestBetween weighs two new points each
// step, as it once did. Its answers differ from the one-point search's only
// within the flat of the measure about its largest, so a decision that
// stands on more than rounding comes out the same under either.
inline bool& TwoPointSections() {
  static bool on = false;
  return on;
}

// Where f is largest between lo and hi, f rising to it and falling past it:
// golden sections, each keeping the part about the larger of its two
// points and weighing one new point, until the stretch can shrink no more
// (or 80 steps). Where f is flat to its rounding about its largest the
// answer is only good to about the root of the rounding (of the stretch):
// a place asked of f's slope is refined by FallingRootFrom.
template <class Measure>
double LargestBetween(double lo, double hi, const Measure& f) {
  if (TwoPointSections()) {
    for (int k = 0; k < 80; ++k) {
      const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
      if (a == lo && b == hi) break;
      if (f(a) > f(b))
        hi = b;
      else
        lo = a;
    }
    return (lo + hi) / 2;
  }
  constexpr double kCut = 0.38196601125010515;  // 2 less the golden ratio
  double a = lo + (hi - lo) * kCut, b = hi - (hi - lo) * kCut;
  double fa = f(a), fb = f(b);
  for (int k = 0; k < 80 && !(a == lo && b == hi); ++k) {
    if (fa > fb) {
      hi = b, b = a, fb = fa;
      a = lo + (hi - lo) * kCut, fa = f(a);
    } else {
      lo = a, a = b, fa = fb;
      b = hi - (hi - lo) * kCut, fb = f(b);
    }
  }
  return (lo + hi) / 2;
}

// From s, where g falls through nought within lo..hi: Newton's steps on g
// and its slope (step(s, g, slope) gives both), at most 8, stopping once a
// step no longer moves s, or where the slope does not fall.
template <class Step>
double FallingRootFrom(double s, double lo, double hi, const Step& step) {
  for (int k = 0; k < 8; ++k) {
    double g = 0, slope = 0;
    step(s, g, slope);
    if (!(slope < 0) || !std::isfinite(g)) break;
    const double next = std::clamp(s - g / slope, lo, hi);
    if (next == s) break;
    s = next;
  }
  return s;
}

// Where between in (the test true) and out (false) the test changes: halves
// until no double lies between them (or 60 steps).
template <class Test>
double Halve(double in, double out, const Test& test) {
  for (int i = 0; i < 60; ++i) {
    const double half = (in + out) / 2;
    if (half == in || half == out) break;
    (test(half) ? in : out) = half;
  }
  return (in + out) / 2;
}

}  // namespace kern::detail
