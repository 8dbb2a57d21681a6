#pragma once
// Searches of a stretch of a parameter.

namespace kern::detail {

// Where f is largest between lo and hi, f rising to it and falling past it:
// golden sections, each keeping the part about the larger of its two
// points, until the stretch can shrink no more (or 80 steps).
template <class Measure>
double LargestBetween(double lo, double hi, const Measure& f) {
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
