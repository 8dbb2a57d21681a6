#pragma once
// Curves in their complete NURBS form: degree, control points with their
// weights and the knot vector, as plain values. Edges are made from them
// and read back into them; nothing is handed to the modelling library
// before the form has been checked.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct NurbsCurve {
  int degree = 0;
  bool rational = false;
  std::vector<Pt> poles;
  // One per pole; ignored (all 1) unless rational.
  std::vector<double> weights;
  // Non-decreasing. Either the full vector (poles + degree + 1 values) or
  // the short form without the outermost knot at each end (poles +
  // degree - 1 values), which the full one extends by repeating its ends.
  std::vector<double> knots;
};

// Why the form cannot make a curve (empty when it can): degree from 1 to
// the library's highest, at least degree + 1 poles, a knot count that fits
// the poles and degree, finite values, non-decreasing knots, no knot
// repeated more often than degree + 1 times (degree at an inner knot),
// positive weights.
std::string NurbsProblem(const NurbsCurve& curve);

// A free B-spline edge over the whole knot range; bad forms are refused
// with BadArgument and the reason.
Outcome EdgeFromNurbs(const NurbsCurve& curve, BodyPtr& out);

// The form NurbsOfEdge gives back of EdgeFromNurbs's edge, without making
// the edge: the full knot vector with knots the kernel takes as one merged,
// and a rational form whose weights are all equal made polynomial. Bad
// forms are refused as EdgeFromNurbs refuses them.
Outcome KeptNurbsForm(const NurbsCurve& curve, NurbsCurve& out);

// The curve of an edge as a B-spline (other curve kinds are converted),
// trimmed to the edge, running along the edge's own direction; knots in the
// full form.
Outcome NurbsOfEdge(const Ref& edge, NurbsCurve& out);

// A free cubic spline edge through the points in order; with a tangent
// given, the curve leaves its first point (arrives at its last) along it.
// At least two points, no two consecutive ones coinciding; zero tangents
// are refused.
Outcome InterpolatedEdge(const std::vector<Pt>& points, const Pt* startTangent, const Pt* endTangent, BodyPtr& out);

// The same curve of the higher degree (not below the curve's own, at most
// the library's highest): the shape and parameters stay.
Outcome ElevateNurbsDegree(const NurbsCurve& curve, int degree, NurbsCurve& out);

// The curve cut where the point's foot on it falls: the part from the start
// to the foot and the part from the foot to the end, each a curve of its own
// with the same shape. A foot at an end (within the library's resolution)
// cuts nothing and is refused with NotDone, as is a bad form.
Outcome SplitNurbsAtPoint(const NurbsCurve& curve, const Pt& at, NurbsCurve& first, NurbsCurve& second);

}  // namespace kern
