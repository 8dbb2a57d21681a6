// Kernel edges of circles and arcs, conics and ellipses.
#include <array>
#include <cmath>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/curves/EllipseClass.h"
#include "kernel/CurveEval.h"
#include "kernel/CurveJoin.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Isolines.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

constexpr double kFullTurn = 6.283185307179586;
constexpr double kSmallestRadius = 1e-6;
constexpr double kShortestSide = 0.001;
constexpr double kShortestTangent = 0.0001;
// The shape value of the conic quarters of an ellipse.
constexpr double kQuarterRho = 0.414;
// The arc-length form of the joined quarters keeps within this.
constexpr double kArcLengthTolerance = 0.001;
constexpr double kJoinGap = 1e-6;

kern::Pt ConicEdgeBuildersToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
Pt3D Mid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

kern::Ref FirstEdge(const kern::BodyPtr& body) {
  if (!body) return {};
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  return edges.empty() ? kern::Ref{} : edges.front();
}

// A conic quarter from start to end whose tangents meet at the apex; null
// (reported) when the kernel refuses it.
kern::BodyPtr ConicQuarter(const Pt3D& start, const Pt3D& end, const Pt3D& apex) {
  kern::BodyPtr edge, unused, made;
  const kern::Outcome outcome =
      kern::ConicEdge(ConicEdgeBuildersToKern(start), ConicEdgeBuildersToKern(apex - start), ConicEdgeBuildersToKern(end), ConicEdgeBuildersToKern(apex - end), kQuarterRho, made);
  FinishCurveEdge(outcome, std::move(made), 0, edge, unused);
  return edge;
}

// The corners A, B, C, D of the parallelogram the ellipse is inscribed in;
// false for the subtypes that are not given by one.
bool Parallelogram(const EntData* ellipse, std::array<Pt3D, 4>& corner) {
  if (!ellipse->HasPoints() || ellipse->NumDefPts < 3) return false;
  const Pt3D* p = ellipse->Pts;
  if (ellipse->Header.SubType == EllipseSubType::kThreeCorners) {
    corner = {p[0], p[1], p[2], p[0] + p[2] - p[1]};
    return true;
  }
  if (ellipse->Header.SubType == EllipseSubType::kCentreSideCorner) {
    const Pt3D q = p[1] - p[0], r = p[2] - p[1];
    corner = {p[0] - r - q, p[0] - r + q, p[2], p[0] + r - q};
    return true;
  }
  return false;
}

// The arc-length form of the joined quarters, cut where the ellipse's own
// ends lie on it (a whole ellipse keeps it whole).
kern::BodyPtr TrimEllipse(EllipseClass* ellipse, const kern::Ref& joined) {
  kern::BodyPtr along;
  if (!kern::ArcLengthEdge(joined, kArcLengthTolerance, along).ok() || !along) return nullptr;
  if (ellipse->IsWhole()) return along;
  const kern::Ref edge = FirstEdge(along);
  double f[2] = {0, 1};
  for (int end = 0; end < 2; ++end) {
    Pt3D p;
    kern::Pt foot, tangent;
    if (!ellipse->Evaluate(0, end, &p, nullptr) || !kern::EdgeClosestPoint(edge, ConicEdgeBuildersToKern(p), foot, tangent, f[end]).ok())
      return nullptr;
    f[end] = std::fmin(1.0, std::fmax(0.0, f[end]));
  }
  kern::BodyPtr piece;
  return kern::EdgePieceByFractions(edge, f[0], f[1], piece).ok() ? std::move(piece) : nullptr;
}

}  // namespace

short MakeAcisCircleEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  CircleShape shape;
  if (!entity || !GetCircleShape(entity, &shape) || shape.Radius < kSmallestRadius) return 0;
  const Pt3D n = shape.Normal.Normalized();
  Pt3D major = shape.XAxis.Length() < 1e-14 ? shape.XAxis : shape.Radius * shape.XAxis.Normalized();
  const Pt3D k = Pt3DCross(major, n);
  major = Pt3DCross(n, k);
  major = major.Length() < 1e-14 ? Pt3D{0, 0, 1} : shape.Radius * major.Normalized();
  if (n.Length() < 0.5) return 0;
  kern::BodyPtr made;
  kern::Outcome outcome;
  const auto* circle = dynamic_cast<const CircleClass*>(entity);
  const bool full = circle ? circle->GetCircleData().Angle == 360.0 : shape.Sweep >= 360.0;
  if (full) {
    outcome = kern::EllipseEdge(ConicEdgeBuildersToKern(shape.Center), ConicEdgeBuildersToKern(n), ConicEdgeBuildersToKern(major), 1.0, 0.0, kFullTurn, made);
  } else {
    if (entity->Header.SubType == CircleSubType::kThreePointArcB && entity->HasPoints() && entity->NumDefPts >= 3 &&
        kern::ArcThroughPoints(ConicEdgeBuildersToKern(entity->Pts[0]), ConicEdgeBuildersToKern(entity->Pts[1]), ConicEdgeBuildersToKern(entity->Pts[2]), made).ok())
      return FinishCurveEdge({}, std::move(made), makeWire, edge, wire);
    outcome = kern::EllipseEdge(ConicEdgeBuildersToKern(shape.Center), ConicEdgeBuildersToKern(n), ConicEdgeBuildersToKern(major), 1.0, 0.0, shape.Sweep * kDegToRad, made);
  }
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}

short MakeAcisConicEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* conic = dynamic_cast<ConicClass*>(entity);
  if (!conic || !conic->HasPoints() || conic->NumDefPts < 2) return 0;
  const Pt3D& p0 = conic->Pts[0];
  const Pt3D& p1 = conic->Pts[1];
  Pt3D s;
  conic->GetSlopeControl(&s);
  Pt3D t0 = s - p0, t1 = s - p1;
  t0.Normalize();
  t1.Normalize();
  if (t0.Length() < kShortestTangent || t1.Length() < kShortestTangent) return 0;
  double rho = 2 * (conic->GetRho() - 0.5);
  if (rho <= 0) rho = 0.001;
  else if (rho >= 0.99999999) rho = 0.999;
  kern::BodyPtr made;
  const kern::Outcome outcome = kern::ConicEdge(ConicEdgeBuildersToKern(p0), ConicEdgeBuildersToKern(t0), ConicEdgeBuildersToKern(p1), ConicEdgeBuildersToKern(t1), rho, made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}

short MakeAcisConicEllipse(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  std::array<Pt3D, 4> c;
  if (!ellipse || !Parallelogram(ellipse, c)) return 0;
  if (Pt3DDistance(c[0], c[1]) < kShortestSide || Pt3DDistance(c[1], c[2]) < kShortestSide) return 0;
  // Side midpoint to side midpoint, each about the corner between: BC to CD
  // about C, then about D, A and B.
  kern::BodyPtr quarters[4];
  for (int i = 0; i < 4; ++i) {
    const Pt3D& before = c[(i + 1) % 4];
    const Pt3D& apex = c[(i + 2) % 4];
    const Pt3D& after = c[(i + 3) % 4];
    quarters[i] = ConicQuarter(Mid(before, apex), Mid(apex, after), apex);
    if (!quarters[i]) return 0;
  }
  kern::BodyPtr joined = std::move(quarters[0]);
  for (int i = 1; i < 4; ++i) {
    kern::BodyPtr next;
    if (!kern::JoinEdgeCurves(FirstEdge(joined), FirstEdge(quarters[i]), kJoinGap, 0, next).ok() || !next) return 0;
    joined = std::move(next);
  }
  kern::BodyPtr trimmed = TrimEllipse(ellipse, FirstEdge(joined));
  if (!trimmed) return 0;
  if (makeWire && !OneEdgeWire(*trimmed, wire, false)) return 0;
  edge = std::move(trimmed);
  return 1;
}

short MakeAcisEllipseEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  if (!ellipse) return 0;
  {
    kern::BodyPtr quarterEdge, quarterWire;
    if (MakeAcisConicEllipse(entity, makeWire, quarterEdge, quarterWire)) {
      edge = std::move(quarterEdge);
      wire = std::move(quarterWire);
      return 1;
    }
  }
  Pt3D centre, normal, axis;
  double major = 0, minor = 0;
  ellipse->GetGeometry(&centre, &normal, &axis, &major, &minor);
  major = std::fabs(major), minor = std::fabs(minor);
  if (minor < kSmallestRadius || major < kSmallestRadius) return 0;
  double a0 = ellipse->GetStartAngle(), a1 = ellipse->GetEndAngle();
  if (minor / major > 1.0) {
    std::swap(major, minor);
    ellipse->GetYAxis(&axis);
    a0 -= 90, a1 -= 90;
  }
  axis = major * axis.Normalized();
  if (std::fabs(a1 - a0) > kEllipseWholeSweep) {
    a0 = 0, a1 = kFullTurn;
  } else {
    a0 *= kDegToRad, a1 *= kDegToRad;
  }
  kern::BodyPtr made;
  const kern::Outcome outcome =
      kern::EllipseEdge(ConicEdgeBuildersToKern(centre), ConicEdgeBuildersToKern(normal), ConicEdgeBuildersToKern(axis), minor / major, a0, a1, made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}
