/*
 * Picks a builder by entity kind and turns the entity into a kernel edge, a wire, or both.
 * MakeCurveEdge dispatches through CurveEdgeBuilderFor, and the group builder calls back into it
 * for its members, so groups can nest. Builders keep a new body in a local pointer and move it to
 * the out argument only once the kernel has succeeded, so a failed step leaves that argument as
 * the caller passed it. Lines of two points finish through FinishCurveEdge, while polylines and
 * segment sets fill the wire alone.
 */
#include "cad_entities/curves/CurveEdgeBuilders.h"

#include <cmath>
#include <vector>

#include "acis/AcisReport.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveChain.h"
#include "kernel/Booleans.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FacetBodies.h"
#include "kernel/Sweeps.h"

namespace {

kern::Pt CurveEdgeBuildersToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// Line ends closer than this on every axis make no edge.
constexpr double kSameEnd = 1e-6;
// Polyline points closer than this to the last one kept are dropped.
constexpr double kSamePolylinePoint = 1e-5;

// Fits the point check to the common builder form. Both outs stay untouched even when 1 is
// returned, so a caller has to test the bodies and not the status.
short PointBuilder(EntData* entity, short, kern::BodyPtr&, kern::BodyPtr&) {
  if (!entity || !entity->HasPoints() || entity->GetNumDefPoints() < 1) return 0;
  Pt3D p;
  entity->GetPts(&p, 0);
  return MakeAcisPointWire(p);
}

// Separate segments (points 0-1, 2-3, ...) as one body of one-edge wires.
short SegmentWires(const EntData* line, kern::BodyPtr& wire) {
  kern::BodyPtr all;
  // Steps by whole pairs, so an odd last point is ignored: five points give the segments 0-1 and
  // 2-3. A pair that makes no wire is skipped and the others are still combined.
  for (int i = 0; i + 1 < line->NumDefPts; i += 2) {
    kern::BodyPtr piece;
    if (!MakeAcisPolylineWire(&line->Pts[i], 2, 0, piece) || !piece) continue;
    if (!all)
      all = std::move(piece);
    else
      kern::Combine(*piece, *all);
  }
  if (!all) return 0;
  wire = std::move(all);
  return 1;
}

// The members of the group, in the order that chains their ends.
std::vector<EntData*> CurveEdgeBuildersChainedMembers(GroupClass* group) {
  const std::vector<EntData*> members = group->Members();
  zolList in, out;
  for (EntData* m : members) in.Add(m);
  std::vector<EntData*> chained;
  // The sorted list is used only when it holds as many entries as the group, so a partial chain
  // cannot drop members; otherwise they keep their stored order.
  if (members.size() > 1 && CurveChain::Sort(&in, &out, 1e-4, 1) && out.Count() == static_cast<int>(members.size())) {
    for (int i = 0; i < out.Count(); ++i) chained.push_back(static_cast<EntData*>(out.Get(i)));
    return chained;
  }
  return members;
}

}  // namespace

short FinishCurveEdge(const kern::Outcome& made, kern::BodyPtr madeEdge, short makeWire, kern::BodyPtr& edge,
                      kern::BodyPtr& wire, bool report) {
  if (!made.ok() || !madeEdge) {
    // An outcome can be ok and still come without a body; NotDone replaces it so that the report
    // carries an error.
    if (report) AcisReportOutcome(made.ok() ? kern::Fail(kern::err::NotDone) : made, nullptr, nullptr);
    return 0;
  }
  // The edge is handed out before the wire is tried, which is why it survives a failed wire.
  edge = std::move(madeEdge);
  return makeWire ? OneEdgeWire(*edge, wire) : 1;
}

short OneEdgeWire(const kern::Body& edge, kern::BodyPtr& wire, bool report) {
  kern::BodyPtr oneEdge;
  const kern::Outcome wired = kern::JoinWires({&edge}, oneEdge);
  if (!wired.ok() || !oneEdge) {
    if (report) AcisReportOutcome(wired.ok() ? kern::Fail(kern::err::NotDone) : wired, nullptr, nullptr);
    return 0;
  }
  wire = std::move(oneEdge);
  return 1;
}

CurveEdgeBuilder CurveEdgeBuilderFor(const EntData* entity) {
  if (!entity) return nullptr;
  switch (entity->Header.Kind) {
    case EntKind::kPoint:
      return PointBuilder;
    case EntKind::kLine:
      return MakeAcisLineEdge;
    case EntKind::kCircle:
      return MakeAcisCircleEdge;
    case EntKind::kConic:
      return MakeAcisConicEdge;
    case EntKind::kSpline:
      return MakeAcisSplineEdge;
    case EntKind::kEllipse:
      return MakeAcisEllipseEdge;
    case EntKind::kKernelCurve:
      return MakeAcisKernelCurveEdge;
    case EntKind::kBSpline:
      // B-splines need a second choice, because each construction subtype stores its defining
      // points differently.
      switch (entity->Header.SubType) {
        case BSplSubType::kControlPoints:
          return MakeAcisControlPointEdge;
        case BSplSubType::kBezierChain:
          return MakeAcisBezierEdge;
        case BSplSubType::kThrough:
          return MakeAcisCubicEdge;
        case BSplSubType::kThroughWithSlopes:
          return MakeAcisOwnSplineEdge;
        default:
          return nullptr;
      }
    case EntKind::kGroup:
      return MakeAcisGroupEdge;
    default:
      return nullptr;
  }
}

short MakeCurveEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  const CurveEdgeBuilder build = CurveEdgeBuilderFor(entity);
  return build ? build(entity, makeWire, edge, wire) : 0;
}

short MakeAcisPointWire(const Pt3D& point) {
  const kern::Outcome accepted = kern::PointVertexCheck(CurveEdgeBuildersToKern(point));
  if (accepted.ok()) return 1;
  AcisReportOutcome(accepted, nullptr, nullptr);
  return 0;
}

short MakeAcisLineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  if (!entity || !entity->HasPoints() || entity->NumDefPts < 2) return 0;
  const int n = entity->NumDefPts;
  if (n > 2) {
    // More than two points cannot be a single edge, so without the flag there is nothing to give.
    // Group members are built without it, and a polyline in a group therefore adds no edge.
    if (!makeWire) return 0;
    if (entity->Header.SubType == 2) return SegmentWires(entity, wire);
    return MakeAcisPolylineWire(entity->Pts, n, 0, wire);
  }
  const Pt3D& a = entity->Pts[0];
  const Pt3D& b = entity->Pts[1];
  // All three axes must be close for the line to be refused: ends 0.000002 apart in x alone still
  // make an edge.
  if (std::fabs(a.x - b.x) < kSameEnd && std::fabs(a.y - b.y) < kSameEnd && std::fabs(a.z - b.z) < kSameEnd) return 0;
  kern::BodyPtr made;
  const kern::Outcome outcome = kern::LineEdge(CurveEdgeBuildersToKern(a), CurveEdgeBuildersToKern(b), made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}

short MakeAcisPolylineWire(const Pt3D* points, int count, short close, kern::BodyPtr& wire) {
  if (!points || count < 1) return 0;
  std::vector<kern::Pt> kept{CurveEdgeBuildersToKern(points[0])};
  const auto apart = [](const kern::Pt& a, const Pt3D& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) > kSamePolylinePoint;
  };
  // Each point is compared with the last one kept, not with its neighbour, so small steps add up.
  // For x = 0, 0.000006 and 0.000012 the second point is dropped, but the third is 0.000012 from
  // the first and is kept.
  for (int i = 1; i < count; ++i)
    if (apart(kept.back(), points[i])) kept.push_back(CurveEdgeBuildersToKern(points[i]));
  // The start is added again only when the last kept point is away from it, which avoids a closing
  // edge of almost no length.
  if (close && kept.size() > 1 && apart(kept.back(), points[0])) kept.push_back(CurveEdgeBuildersToKern(points[0]));
  kern::BodyPtr made;
  const kern::Outcome outcome = kern::PolylineWire(kept, made);
  if (!outcome.ok() || !made) {
    AcisReportOutcome(outcome.ok() ? kern::Fail(kern::err::NotDone) : outcome, nullptr, nullptr);
    return 0;
  }
  wire = std::move(made);
  return 1;
}

short MakeAcisGroupEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* group = dynamic_cast<GroupClass*>(entity);
  if (!group) return 0;
  std::vector<kern::BodyPtr> edges;
  for (EntData* member : CurveEdgeBuildersChainedMembers(group)) {
    kern::BodyPtr memberEdge, unused;
    // A group listed as its own member is passed over, as it would recurse without end. A nested
    // group contributes just its first edge, since it is built without the wire flag. Members that
    // give no edge are left out without failing the group.
    if (member != entity && MakeCurveEdge(member, 0, memberEdge, unused) && memberEdge)
      edges.push_back(std::move(memberEdge));
  }
  if (edges.empty()) return 0;
  kern::BodyPtr joined;
  kern::Outcome wired;
  if (makeWire) {
    // The pointers are collected while the vector still owns every edge; moving the front edge out
    // first would leave an empty entry in parts.
    std::vector<const kern::Body*> parts;
    for (const kern::BodyPtr& e : edges) parts.push_back(e.get());
    wired = kern::JoinWires(parts, joined);
  }
  // The first edge is handed out before the join is judged, so the caller has it even when the
  // wire fails and 0 is returned.
  edge = std::move(edges.front());
  if (!makeWire) return 1;
  if (wired.ok() && joined) {
    wire = std::move(joined);
    return 1;
  }
  AcisReportOutcome(wired, nullptr, nullptr);
  return 0;
}
