/*
 * Makes display points by evaluating a curve's own definition. ShapeOf turns the entity into a
 * Shape, a common form of evaluator, break parameters and size, and FacetCurveShape hands that to
 * the tangent faceter. The points are gathered in a local vector and copied to the caller only
 * once a complete set exists.
 */
#include "cad_entities/curves/CurveShapeFacets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "math/BSplinePoint.h"
#include "math/TangentFacets.h"

namespace {

// As the kernel's faceter: the most turn between two points, and the finest
// chord against the curve's size.
constexpr double kTurn = 0.35;
// Multiplied by the curve's size: a curve of size 1000 is given a chord of at least 1e-4, however
// small a chord is asked for.
constexpr double kFinestRelativeChord = 1e-7;

// For an ellipse the evaluator holds a plain pointer to the entity, so a Shape must not outlive
// the curve it was made from.
struct Shape {
  CurvePointAndDerivative curve;
  std::vector<double> breaks;
  double size = 0;
  bool closed = false;
};

bool EllipseShape(EllipseClass* ellipse, Shape& shape) {
  const double a = ellipse->GetMajorRadius(), b = ellipse->GetMinorRadius();
  const double sweep = ellipse->GetEndAngle() - ellipse->GetStartAngle();
  // A sweep of zero or NaN is refused here, while a negative one passes and is followed in its own
  // direction.
  if (!std::isfinite(a) || !std::isfinite(b) || !(std::abs(sweep) > 0) || !std::isfinite(sweep)) return false;
  shape.curve = [ellipse](double t, bool, Pt3D& point, Pt3D& derivative) {
    return ellipse->Evaluate(0, t, &point, &derivative) == 1;
  };
  // Smooth from end to end.
  shape.breaks = {0, 1};
  // The diagonal of the box around the full ellipse, even for an arc: radii 3 and 4 give 10.
  shape.size = 2 * std::hypot(a, b);
  shape.closed = ellipse->IsWhole();
  return shape.breaks.size() >= 2;
}

// A control-point curve's record in its full form only (the short one goes
// to the kernel).
bool ControlPointShape(const ACurveClass& curve, Shape& shape) {
  const NurbData* record = curve.nurbData.get();
  if (!record || record->controlPoints.empty()) return false;
  const std::span<const double> weights =
      record->rational != 0 ? std::span<const double>(record->weights) : std::span<const double>();
  // Shared with the evaluator below, which keeps the spline alive after this function has
  // returned.
  auto spline = std::make_shared<BSplinePoint>(record->degree, record->knots, record->controlPoints, weights);
  if (!spline->Sound()) return false;
  // The box of the control points stands in for the curve's extent; it only scales the chord
  // limit, so it need not be tight.
  Pt3D low = record->controlPoints.front(), high = low;
  for (const Pt3D& p : record->controlPoints) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  shape.size = Pt3DDistance(low, high);
  shape.breaks = spline->Breaks();
  shape.curve = [spline](double t, bool below, Pt3D& point, Pt3D& derivative) {
    return spline->At(t, point, derivative, below);
  };
  return true;
}

bool ShapeOf(EntData* curve, Shape& shape) {
  if (!curve) return false;
  if (curve->Header.Kind == EntKind::kEllipse)
    if (auto* ellipse = dynamic_cast<EllipseClass*>(curve)) return EllipseShape(ellipse, shape);
  if (curve->Header.Kind == EntKind::kKernelCurve && curve->Header.SubType == ACurveSubType::kControlPoints)
    if (const auto* kernelCurve = dynamic_cast<const ACurveClass*>(curve)) return ControlPointShape(*kernelCurve, shape);
  return false;
}

}  // namespace

bool FacetCurveShape(EntData* curve, double chord, int room, Pt3D* points, int* count) {
  Shape shape;
  if (!points || !count || !(chord > 0) || !ShapeOf(curve, shape) || !std::isfinite(shape.size)) return false;
  TangentFacetLimits limits;
  limits.chord = std::max(chord, shape.size * kFinestRelativeChord);
  limits.turn = kTurn;
  limits.room = room;
  std::vector<Pt3D> facets;
  // A second try doubles the chord only, 0.01 to 0.02 for example; the turn limit and the room
  // stay the same.
  if (!FacetByTangents(shape.curve, shape.breaks, limits, facets)) {
    limits.chord *= 2;
    if (!FacetByTangents(shape.curve, shape.breaks, limits, facets)) return false;
  }
  // Evaluating both ends can differ by rounding, so the last point is made equal to the first and
  // the outline closes exactly.
  if (shape.closed) facets.back() = facets.front();
  std::copy(facets.begin(), facets.end(), points);
  *count = static_cast<int>(facets.size());
  return true;
}
