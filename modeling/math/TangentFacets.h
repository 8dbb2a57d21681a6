#pragma once
// Display points of a smooth parametric curve from its own evaluation: no
// chord strays from the curve by more than a chord height, and the tangent
// turns by no more than an angle from one point to the next. The curve is
// cut at its breaks (where it may stop being smooth: the knots of a spline,
// the axis ends of an ellipse); along each piece the points step on by as
// much as the last step's chord height and turn allow, each step checked
// at its quarters and taken shorter until it passes. The first and last
// points are the curve's ends.
#include <functional>
#include <span>
#include <vector>

#include "math/pt3d.h"

// The point and the first derivative at a parameter (at a break, the
// derivative of the piece that ends there when below is set, else of the
// one that starts there); false where the curve has no answer.
using CurvePointAndDerivative = std::function<bool(double t, bool below, Pt3D& point, Pt3D& derivative)>;

struct TangentFacetLimits {
  // The chord height; above 0.
  double chord = 0.001;
  // The largest turn of the tangent between two points, in radians.
  double turn = 0.35;
  // The most points written; the facets fail beyond it.
  int room = 4000;
};

// The points from the first break to the last (at least two breaks, rising)
// into out (emptied first). False, with out empty, when the curve has no
// answer somewhere, the limits are not sound, or more than room points
// would be needed.
bool FacetByTangents(const CurvePointAndDerivative& curve, std::span<const double> breaks,
                     const TangentFacetLimits& limits, std::vector<Pt3D>& out);
