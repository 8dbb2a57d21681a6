#include "acis/ProfileBodies.h"

#include <unordered_set>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "base/Log.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "kernel/FacetBodies.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "math/CurvePlane.h"

namespace {

kern::Pt K(const Pt3D& p) { return {p.x, p.y, p.z}; }

kern::Body* BoundBody(EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  if (auto* curve = dynamic_cast<CurveClass*>(entity); curve && !body) body = curve->kernelEntity;
  return body;
}

kern::BodyPtr Joined(const std::vector<kern::BodyPtr>& pieces) {
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& piece : pieces) parts.push_back(piece.get());
  kern::BodyPtr out;
  return kern::JoinWires(parts, out).ok() ? std::move(out) : nullptr;
}

kern::BodyPtr ProfileBody(EntData* entity, std::unordered_set<EntData*>& seen);

ProfileCurveWire gCurveWire = nullptr;

// The wires of the entities linked to the container with the kind, in order.
kern::BodyPtr Members(EntData* container, std::uint8_t kind, std::unordered_set<EntData*>& seen) {
  std::vector<kern::BodyPtr> pieces;
  for (int n = 1;; ++n) {
    EntData* member = nullptr;
    if (!LINK_GetPLink(container->Links, kind, n, &member) || !member) break;
    kern::BodyPtr piece = ProfileBody(member, seen);
    if (!piece) return nullptr;
    pieces.push_back(std::move(piece));
  }
  return pieces.empty() ? nullptr : Joined(pieces);
}

kern::BodyPtr ProfileBody(EntData* entity, std::unordered_set<EntData*>& seen) {
  if (!entity || !seen.insert(entity).second) return nullptr;
  if (kern::Body* body = BoundBody(entity)) {
    kern::BodyPtr copy;
    return kern::Copy(*body, copy).ok() ? std::move(copy) : nullptr;
  }
  const EntHeader& h = entity->Header;
  if (h.IsType(EntKind::kPolygon) && h.SubType == kCompositePolygonSubtype)
    return Members(entity, LINK_POLYGON, seen);
  if (h.IsType(EntKind::kGroup)) return Members(entity, LINK_GROUP, seen);
  if (h.IsType(EntKind::kLine) && entity->GetNumDefPoints() >= 2) {
    Pt3D p[2];
    entity->GetPts(&p[0], 0);
    entity->GetPts(&p[1], 1);
    return MakePolylineWire({p[0], p[1]}, false);
  }
  if (gCurveWire)
    if (kern::BodyPtr wire = gCurveWire(entity)) return wire;
  Log::Trace("MakeProfileBody: kernel edges of this curve kind are not available yet");
  return nullptr;
}

}  // namespace

kern::BodyPtr MakeProfileBody(EntData* entity) {
  std::unordered_set<EntData*> seen;
  return ProfileBody(entity, seen);
}

void SetProfileCurveWire(ProfileCurveWire maker) { gCurveWire = maker; }

kern::BodyPtr MakePolylineWire(const std::vector<Pt3D>& points, bool closed) {
  std::vector<kern::Pt> corners;
  corners.reserve(points.size() + 1);
  for (const Pt3D& p : points) corners.push_back(K(p));
  if (closed && !corners.empty()) corners.push_back(corners.front());
  kern::BodyPtr out;
  return kern::PolylineWire(corners, out).ok() ? std::move(out) : nullptr;
}

kern::BodyPtr CoverProfileWire(const kern::Body* wire, const Pt3D& normal) {
  kern::BodyPtr out;
  return wire && kern::CoverWireFacing(*wire, K(normal), out).ok() ? std::move(out) : nullptr;
}

bool PathStartFrame(const kern::Body* path, Pt3D* point, Pt3D* tangent) {
  kern::Pt p, t;
  if (!path || !kern::PathStart(*path, p, t).ok()) return false;
  if (point) *point = {p.x, p.y, p.z};
  if (tangent) *tangent = {t.x, t.y, t.z};
  return true;
}

bool ProfilePlaneNormal(EntData* profile, Pt3D* normal) {
  kern::BodyPtr wire = MakeProfileBody(profile);
  if (!wire) return false;
  std::vector<Pt3D> corners;
  for (const kern::Ref& vertex : kern::Vertices(*wire)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok()) corners.push_back({p.x, p.y, p.z});
  }
  return CurvePlaneNormal(corners.data(), static_cast<int>(corners.size()), normal);
}

short CoverCurvesToSheet(const std::vector<EntData*>& curves, EntData* target) {
  if (!target) return 0;
  std::vector<kern::BodyPtr> pieces;
  for (EntData* curve : curves)
    if (kern::BodyPtr piece = MakeProfileBody(curve)) pieces.push_back(std::move(piece));
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& piece : pieces) parts.push_back(piece.get());
  kern::BodyPtr outline, sheet;
  kern::Outcome covered = kern::JoinWires(parts, outline);
  if (covered.ok()) covered = kern::CoverWireFacing(*outline, {}, sheet);
  if (!covered.ok()) {
    AcisReportOutcome(AcisAsFailure(covered), nullptr, nullptr);
    return 0;
  }
  const auto edges = static_cast<short>(kern::Edges(*sheet).size());
  ReplaceAcisEntity(target, sheet.release(), 1);
  return edges;
}
