#pragma once
// Points and first derivatives of a B-spline curve (rational when it has
// weights) from its control points and knots, without the kernel.
#include <span>
#include <vector>

#include "math/pt3d.h"

class BSplinePoint {
 public:
  // The most degree evaluated.
  static constexpr int kMostDegree = 25;

  // weights empty for a polynomial curve, else one above 0 per control
  // point. Sound() tells whether the description fits together.
  BSplinePoint(int degree, std::span<const double> knots, std::span<const Pt3D> controlPoints,
               std::span<const double> weights);

  // Degree 1 to kMostDegree, knots rising, one more than control points
  // plus the degree, the first and last spans of the range not empty,
  // weights above 0 when given.
  bool Sound() const { return sound_; }
  // The curve's range: knots[degree] .. knots[control points].
  double First() const;
  double Last() const;
  // The distinct knots from First to Last, rising: where the curve may stop
  // being smooth.
  std::vector<double> Breaks() const;

  // The point and derivative at t (clamped to the range); at a knot, the
  // derivative of the span that ends there when below is set, else of the
  // one that starts there. False when the curve is not sound or a weight
  // sum vanishes.
  bool At(double t, Pt3D& point, Pt3D& derivative, bool below = false) const;

 private:
  int degree_;
  std::span<const double> knots_;
  std::span<const Pt3D> points_;
  std::span<const double> weights_;
  bool sound_ = false;
};
