/*
 * Projects a curve onto a plane by way of its wire body: each edge is projected by itself, the
 * pieces are joined into one edge, and that edge becomes a new curve entity. Failures stop the
 * chain at the step where they occur, and the bodies in between are freed on return.
 */
#include "cad_entities/curves/CurvePlaneProjection.h"

#include <cmath>
#include <vector>

#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/CurveJoin.h"
#include "kernel/PlaneProjection.h"
#include "kernel/Topology.h"

namespace {

// The projected pieces of one curve meet exactly.
constexpr double kCurvePlaneProjectionJoinGap = 1e-6;
constexpr double kJoinKnots = 1e-9;

kern::Pt CurvePlaneProjectionToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// The projection of the wire's edges, joined into one edge.
kern::Outcome ProjectWire(kern::Body& wire, const Pt3D& point, const Pt3D& normal, kern::BodyPtr& out) {
  // Pieces are appended in the order kern::Edges lists them, so neighbours in that order have to
  // meet within the join gap. With three edges, the first is kept, the second joined to it, and
  // the third joined to that result.
  for (const kern::Ref& edge : kern::Edges(wire)) {
    kern::BodyPtr piece;
    if (kern::Outcome done = kern::ProjectEdgeOnPlane(edge, CurvePlaneProjectionToKern(point), CurvePlaneProjectionToKern(normal), piece); !done.ok())
      return done;
    if (!out) {
      out = std::move(piece);
      continue;
    }
    kern::BodyPtr joined;
    if (kern::Outcome done =
            kern::JoinEdgeCurves(kern::FirstEdge(*out), kern::FirstEdge(*piece), kCurvePlaneProjectionJoinGap, kJoinKnots, joined);
        !done.ok())
      return done;
    out = std::move(joined);
  }
  if (!out) return kern::Fail(kern::err::BadArgument, "The curve has no edge.");
  return {};
}

}  // namespace

short ProjectCurveToPlane(EntData* curve, Pt3D planePoint, Pt3D planeNormal, short report, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  const double size = planeNormal.Length();
  // Written as !(size > 0) so that a NaN length fails as well. The division below then has a
  // usable length: the normal (0, 0, 5) is passed on as (0, 0, 1).
  if (!curve || !(size > 0) || !std::isfinite(size)) return 0;
  const kern::BodyPtr wire = MakeEntityWireBody(curve);
  if (!wire) return 0;
  kern::BodyPtr projected;
  if (const kern::Outcome done = ProjectWire(*wire, planePoint, (1 / size) * planeNormal, projected); !done.ok()) {
    // A curve that collapses onto the plane has simply no projection.
    if (report && done.error != kern::err::NotDone) AcisReportOutcome(done, nullptr, nullptr);
    return 0;
  }
  if (!EdgeToCurveEntity(kern::FirstEdge(*projected), nullptr, EdgeCurveMode::kBSplineOrKernelCurve,
                         curve->Header.DisplayLevel, out))
    return 0;
  (*out)->Header.DisplayLevel = curve->Header.DisplayLevel;
  return 1;
}
