/*
 * Turns one kernel edge into a new curve entity: the kind of the edge's curve picks a line, conic
 * or spline builder, and each builder answers 1 with the entity in its out pointer, or 0. The line
 * and conic builders read the edge's end points in kernel form and pass them through the optional
 * transform before they fill the entity. A conic that its entity cannot match in length falls back
 * on a fitted B-spline, while for splines the mode chooses between B-spline, kernel curve and fit.
 * EdgeToCurveEntity holds the result in a local pointer and hands it to the caller on success
 * alone.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "kernel/CurveEval.h"
#include "kernel/EdgeConics.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "math/Pt3DGeometry.h"

namespace {

// Results of kern::EdgeCurveKind that have a builder; with any other kind EdgeToCurveEntity
// answers 0.
constexpr int kStraight = 1;
constexpr int kConic = 2;
constexpr int kSpline = 11;
// Above this minor to major ratio a conic becomes a circle entity. At a major radius of 100 the
// minor one may then be shorter by less than 0.000001.
constexpr double kCircleRatio = 0.99999999;
// End points closer than these close the curve.
constexpr double kClosedCircle = 1e-6;
constexpr double kClosedEllipse = 1e-5;
// Largest absolute difference between the arc entity's length and the edge's length before a
// fitted curve takes the arc's place.
constexpr double kLengthAgreement = 0.001;
constexpr std::uint8_t kNoLevel = 255;
constexpr std::uint8_t kDefaultLevel = 2;

Pt3D EdgeCurveEntitiesToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// Multiplies the rows of m by the column vector p, then adds the translation unless vector is set,
// so axes and normals turn without being moved. With an identity m and t = (5, 0, 0), the point
// (1, 0, 0) goes to (6, 0, 0) but the vector (1, 0, 0) stays. A null transform leaves the values
// as they are.
Pt3D Placed(const kern::Xform* x, const kern::Pt& p, bool vector) {
  if (!x) return EdgeCurveEntitiesToPt3D(p);
  const double v[3] = {p.x, p.y, p.z};
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = x->m[i][0] * v[0] + x->m[i][1] * v[1] + x->m[i][2] * v[2];
  if (!vector) {
    r[0] += x->t.x;
    r[1] += x->t.y;
    r[2] += x->t.z;
  }
  return Pt3D{r[0], r[1], r[2]};
}

// The eccentric angle in degrees of a point of the ellipse.
double EccentricDegrees(const Pt3D& p, const Pt3D& centre, const Pt3D& major, const Pt3D& normal, double ratio) {
  const double a = major.Length();
  const Pt3D x = major.Normalized(), y = Pt3DCross(normal, x).Normalized();
  const Pt3D d = p - centre;
  // Each component is divided by its own radius before atan2, which gives the ellipse's parameter
  // and not the polar angle. With a = 2 and ratio 0.5, the point (1.414, 0.707) gives 45 degrees,
  // though its polar angle is about 26.6. Results run from -180 to 180.
  return std::atan2(Pt3DDot(d, y) / (a * ratio), Pt3DDot(d, x) / a) * 180 / std::numbers::pi;
}

std::uint8_t LevelOf(std::uint8_t level) { return level == kNoLevel ? kDefaultLevel : level; }

// The edge's points at its start and its end.
bool EdgeCurveEntitiesEnds(const kern::Ref& edge, const kern::Xform* x, Pt3D& start, Pt3D& end) {
  kern::Pt p0, p1, d1, d2;
  // Parameters 0 and 1 are the edge's start and end. The derivatives are fetched because the call
  // returns them, and go unused. On failure start and end keep their former values.
  if (!kern::EdgeWorkingDerivatives(edge, 0, p0, d1, d2).ok() || !kern::EdgeWorkingDerivatives(edge, 1, p1, d1, d2).ok())
    return false;
  start = Placed(x, p0, false);
  end = Placed(x, p1, false);
  return true;
}

short LineOfEdge(const kern::Ref& edge, const kern::Xform* x, EntData** out) {
  Pt3D points[2];
  if (!EdgeCurveEntitiesEnds(edge, x, points[0], points[1])) return 0;
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  if (!line) return 0;
  line->AssignPoints(points, 2);
  line->Regenerate();
  *out = line.release();
  return 1;
}

// A B-spline fitted to the edge (through a kernel curve holding a copy of
// it for the fit's evaluations).
short FittedCurveOfEdge(const kern::Ref& edge, EntData** out) {
  // The fit reads the edge through source, and params holds just its address, so source has to
  // live until FitFunction has returned.
  kern::BodyPtr copy;
  if (!kern::PieceBody(edge, copy).ok()) return 0;
  ACurveClass source;
  ReplaceAcisEntity(&source, copy.release(), 0);
  CurveFitParams params;
  params.entityA = &source;
  BSplClass* fitted = nullptr;
  if (!CurveFit::FitFunction(params, CurveFit::CurvePointFn, &fitted) || !fitted) return 0;
  *out = fitted;
  return 1;
}

short ConicOfEdge(const kern::Ref& edge, const kern::Xform* x, std::uint8_t level, EntData** out) {
  kern::EllipseForm form;
  Pt3D start, end;
  bool reversed = false;
  if (!kern::EdgeEllipse(edge, form).ok() || !EdgeCurveEntitiesEnds(edge, x, start, end) ||
      !kern::EdgeRunsAgainstCurve(edge, reversed).ok())
    return 0;
  const Pt3D centre = Placed(x, form.centre, false);
  const Pt3D major = Placed(x, form.majorAxis, true);
  // The entity turns about its normal from its start to its end; an edge
  // running against its curve turns the other way.
  Pt3D normal = Placed(x, form.normal, true);
  // Example: a quarter run from (0, 1) to (1, 0) measures 270 degrees about +z but 90 about -z, so
  // without the flip a reversed edge would give the rest of the circle.
  if (reversed) normal = Pt3D{-normal.x, -normal.y, -normal.z};
  const char shown = static_cast<char>(LevelOf(level));
  const double gap = Pt3DDistance(start, end);
  if (form.ratio > kCircleRatio) {
    // With coinciding ends the measured angle cannot tell a full turn from none, so 360 is put in
    // directly.
    const bool full = gap < kClosedCircle;
    const Pt3D points[2] = {centre, full ? end : start};
    const double sweep = full ? 360 : Pt3DAngleDegrees(start, centre, end, normal);
    CircleClass* circle = CreateCircleEntity(points, &normal, &major, sweep, shown);
    *out = circle;
    return circle ? 1 : 0;
  }
  if (gap == kClosedEllipse) return FittedCurveOfEdge(edge, out);
  if (gap < kClosedEllipse) {
    *out = new EllipseClass(centre, major, normal, form.ratio, 0, 360, shown);
    return 1;
  }
  // The entity's angles are those of its parameter (the eccentric angle),
  // turning from the start to the end about the normal.
  const double from = EccentricDegrees(start, centre, major, normal, form.ratio);
  double sweep = EccentricDegrees(end, centre, major, normal, form.ratio) - from;
  // The two angles come from atan2 and may lie on either side of the jump at 180 degrees. From 170
  // to -170 the difference is -340, and adding 360 gives the true sweep of 20.
  if (sweep <= 0) sweep += 360;
  auto arc = std::make_unique<EllipseClass>(centre, major, normal, form.ratio, from, from + sweep, shown);
  double kernelLength = 0;
  // The lengths are compared as a check on the arc as a whole, its radii, angles and direction
  // together. When they disagree the arc is freed by its unique_ptr and the edge is fitted
  // instead.
  if (!kern::EdgeLengthBetween(edge, 0, 1, kernelLength).ok() ||
      std::fabs(CurveClass::GetLength(arc.get()) - kernelLength) > kLengthAgreement)
    return FittedCurveOfEdge(edge, out);
  *out = arc.release();
  return 1;
}

// A B-spline entity of the edge's polynomial spline; 0 for a rational one.
short BSplineOfEdge(const kern::Ref& edge, std::uint8_t level, EntData** out) {
  kern::NurbsCurve form;
  // Answering 0 for a rational spline lets EdgeCurveEntitiesSplineOfEdge go on to the kernel
  // curve.
  if (!kern::NurbsOfEdge(edge, form).ok() || form.rational) return 0;
  std::vector<Pt3D> poles;
  poles.reserve(form.poles.size());
  for (const kern::Pt& p : form.poles) poles.push_back(EdgeCurveEntitiesToPt3D(p));
  std::unique_ptr<BSplClass> spline(
      BSplClass::ConstructFromControlData(static_cast<short>(form.degree), poles, nullptr, form.knots));
  if (!spline) return 0;
  spline->Header.DisplayLevel = LevelOf(level);
  spline->Regenerate();
  *out = spline.release();
  return 1;
}

// Wraps a copy of the edge's piece in a kernel curve entity, so the shape is kept without
// approximation and the entity does not depend on the caller's body. An entity that fails to
// regenerate is dropped.
short KernelCurveOfEdge(const kern::Ref& edge, std::uint8_t level, EntData** out) {
  kern::BodyPtr copy;
  if (!kern::PieceBody(edge, copy).ok()) return 0;
  auto curve = std::make_unique<ACurveClass>();
  ReplaceAcisEntity(curve.get(), copy.release(), 0);
  curve->Header.DisplayLevel = LevelOf(level);
  if (!curve->Regenerate()) return 0;
  *out = curve.release();
  return 1;
}

short EdgeCurveEntitiesSplineOfEdge(const kern::Ref& edge, short mode, std::uint8_t level, EntData** out) {
  switch (mode) {
    case EdgeCurveMode::kBSplineOrKernelCurve:
      // BSplineOfEdge writes out only when it succeeds, so the second attempt starts from an
      // untouched pointer.
      if (BSplineOfEdge(edge, level, out)) return 1;
      return KernelCurveOfEdge(edge, level, out);
    case EdgeCurveMode::kKernelCurve:
    case EdgeCurveMode::kKernelCurveKept: return KernelCurveOfEdge(edge, level, out);
    default: return FittedCurveOfEdge(edge, out);
  }
}

}  // namespace

short EdgeToCurveEntity(const kern::Ref& edge, const kern::Xform* transform, short mode, std::uint8_t displayLevel,
                        EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  EntData* made = nullptr;
  short done = 0;
  switch (kern::EdgeCurveKind(edge)) {
    case kStraight: done = LineOfEdge(edge, transform, &made); break;
    case kConic: done = ConicOfEdge(edge, transform, displayLevel, &made); break;
    case kSpline: done = EdgeCurveEntitiesSplineOfEdge(edge, mode, displayLevel, &made); break;
    default: break;
  }
  // Both the flag and the pointer are tested, and out stays null on failure. Deleting a null
  // pointer is harmless, which covers the kinds without a builder.
  if (!done || !made) {
    delete made;
    return 0;
  }
  *out = made;
  return 1;
}
