/*
 * Turns kernel edges and plain conic data into curve entities. The edge routes ask the kernel for
 * an edge body (isolines, edges of failing coedges, a bent copy) and hand it to EdgeToCurveEntity,
 * which binds it to a new ACurveClass. The conic routes check their numbers, convert radians to
 * degrees and build ellipse or circle entities without a kernel edge. A full circle is made as an
 * arc of one whole turn, and arcs take their zero direction from ArbitraryAxes.
 */
#include "cad_entities/curves/CurvesFromEdges.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/CurveEdges.h"
#include "base/zolList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/EllipseClass.h"
#include "kernel/EdgePieces.h"
#include "kernel/Isolines.h"
#include "kernel/ItemCheck.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "math/Pt3DGeometry.h"

namespace {

// For curves made without a source entity whose display level they could take.
constexpr std::uint8_t kCurveDisplayLevel = 2;
constexpr double kArbitraryAxisLimit = 1.0 / 64;

// A zero vector comes back unchanged instead of being divided by zero, so callers can get a result
// that is not of unit length.
Pt3D CurvesFromEdgesUnit(const Pt3D& v) {
  const double length = v.Length();
  return length > 0 ? Pt3D(v.x / length, v.y / length, v.z / length) : v;
}

}  // namespace

EntData* EdgeToCurveEntity(kern::BodyPtr edge, std::uint8_t displayLevel) {
  if (!edge) return nullptr;
  auto* curve = new ACurveClass;
  curve->Header.DisplayLevel = displayLevel;
  ReplaceAcisEntity(curve, edge.release(), 0);
  return curve;
}

// A face whose isolines fail is skipped and the answer is still 1, so 1 does not promise that a
// curve was added. Without a list the curves are made and deleted again.
short EntityIsolinesToCurves(EntData* entity, int uCount, int vCount, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || (uCount <= 0 && vCount <= 0)) return 0;
  const int u = uCount > 0 ? uCount : 0, v = vCount > 0 ? vCount : 0;
  for (const kern::Ref& face : kern::Faces(*body)) {
    std::vector<kern::BodyPtr> edges;
    if (!kern::IsolineEdges(face, u, v, edges).ok()) continue;
    for (kern::BodyPtr& edge : edges) {
      EntData* curve = EdgeToCurveEntity(std::move(edge), entity->Header.DisplayLevel);
      if (!curve) continue;
      CopyEntityData(entity, curve);
      // Set again after the copy, so the entity's level holds whatever CopyEntityData did to the
      // header.
      curve->Header.DisplayLevel = entity->Header.DisplayLevel;
      if (out)
        out->Add(curve);
      else
        delete curve;
    }
  }
  return 1;
}

int ProblemCoedgesToCurves(EntData* entity, zolList* out) {
  kern::Body* body = GetAcisEntity(entity);
  std::vector<kern::Ref> edges;
  if (!body || !out || !kern::ProblemCoedges(*body, edges).ok()) return 0;
  int made = 0;
  for (const kern::Ref& edge : edges) {
    double first = 0, last = 0;
    kern::BodyPtr copy;
    // Both the range and the copied edge must succeed; a failing edge is passed over and not
    // counted.
    if (!kern::EdgeParamRange(edge, first, last).ok() || !kern::EdgeOnCurve(edge, first, last, copy).ok()) continue;
    if (EntData* curve = EdgeToCurveEntity(std::move(copy), kCurveDisplayLevel)) {
      out->Add(curve);
      ++made;
    }
  }
  return made;
}

void ArbitraryAxes(const double normal[3], Pt3D* xAxis, Pt3D* yAxis) {
  const Pt3D n = CurvesFromEdgesUnit(Pt3D(normal[0], normal[1], normal[2]));
  // Near the Z axis (-n.y, n.x, 0) shrinks towards zero and loses its direction, so the other
  // cross product is used there. Normal (0, 0, 1) gives x (1, 0, 0) and y (0, 1, 0); normal (1, 0,
  // 0) gives x (0, 1, 0) and y (0, 0, 1).
  const Pt3D x = std::abs(n.x) >= kArbitraryAxisLimit || std::abs(n.y) >= kArbitraryAxisLimit
                     ? CurvesFromEdgesUnit(Pt3D(-n.y, n.x, 0))
                     : CurvesFromEdgesUnit(Pt3D(n.z, 0, -n.x));
  if (xAxis) *xAxis = x;
  if (yAxis) *yAxis = CurvesFromEdgesUnit(Pt3DCross(n, x));
}

short MakeEllipseCurve(EntData** out, Pt3D centre, const double normal[3], Pt3D majorAxis, double ratio,
                       double start, double end) {
  if (!out || !normal) return 0;
  *out = nullptr;
  // Written as a negation so that a NaN ratio fails too.
  if (!(ratio > 0) || ratio > 1 || !std::isfinite(start) || !std::isfinite(end)) return 0;
  constexpr double kToDegrees = 180 / std::numbers::pi;
  // Equal ends make the whole ellipse.
  const double sweep = std::abs(end - start) < 1e-12 ? 360 : (end - start) * kToDegrees;
  // The entity takes degrees: start 0 and end pi/2 pass 0 and 90, while equal ends at 0 pass 0 and
  // 360.
  auto ellipse = std::make_unique<EllipseClass>(centre, majorAxis, Pt3D(normal[0], normal[1], normal[2]), ratio,
                                                start * kToDegrees, start * kToDegrees + sweep,
                                                static_cast<char>(kCurveDisplayLevel));
  if (!ellipse->HasShape()) return 0;
  *out = ellipse.release();
  return 1;
}

short MakeArcCurve(EntData** out, Pt3D centre, const double normal[3], double radius, double start, double end) {
  if (!out) return 0;
  *out = nullptr;
  if (!normal || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(end)) return 0;
  const Pt3D n(normal[0], normal[1], normal[2]);
  if (!(Pt3DDot(n, n) > 0) || !std::isfinite(Pt3DDot(n, n))) return 0;
  // More than a turn is cut to 360 degrees. An end at or before the start is refused, not wrapped
  // round: from 3 to 1 radians answers 0.
  const double sweep = std::min((end - start) * 180 / std::numbers::pi, 360.0);
  if (!(sweep > 0)) return 0;
  // A circle entity, not a kernel curve: exchange formats write it back as
  // the circle it is. Its angles count from the arbitrary x axis.
  Pt3D x, y;
  ArbitraryAxes(normal, &x, &y);
  // The second point is where the arc starts. With centre (0, 0, 0), normal (0, 0, 1), radius 2
  // and start pi/2 it is (0, 2, 0).
  const Pt3D points[2] = {centre, centre + radius * (std::cos(start) * x + std::sin(start) * y)};
  *out = CreateCircleEntity(points, &n, &x, sweep, static_cast<char>(kCurveDisplayLevel));
  return *out ? 1 : 0;
}

short MakeCircleCurve(EntData** out, Pt3D centre, const double normal[3], double radius) {
  return MakeArcCurve(out, centre, normal, radius, 0, 2 * std::numbers::pi);
}

short MakeTangentBlendCurve(EntData* a, EntData* b, EntData* c, EntData** out) {
  if (out) *out = nullptr;
  const kern::Ref ea = GetCurveEdge(a), eb = GetCurveEdge(b), ec = GetCurveEdge(c);
  if (ea.IsNull() || eb.IsNull() || ec.IsNull()) return 0;
  // The end tangents of A and B become the start and end tangents of C.
  kern::Pt point, ta, tb;
  // Both tangents are read at parameter 1, so the direction in which B runs decides how C arrives.
  // The first step that fails stops the later ones, and its outcome is the one reported.
  kern::Outcome outcome = kern::EdgePointAndTangent(ea, 1.0, point, ta);
  if (outcome.ok()) outcome = kern::EdgePointAndTangent(eb, 1.0, point, tb);
  kern::BodyPtr bent;
  if (outcome.ok()) outcome = kern::EdgeWithEndTangents(ec, ta, tb, bent);
  if (!outcome.ok()) {
    AcisReportOutcome(outcome, c, nullptr);
    return 0;
  }
  EntData* curve = EdgeToCurveEntity(std::move(bent), c->Header.DisplayLevel);
  if (out) *out = curve;
  return curve ? 1 : 0;
}
