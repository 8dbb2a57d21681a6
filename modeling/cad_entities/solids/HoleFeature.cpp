#include "cad_entities/solids/HoleFeature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/HolePieces.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Booleans.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kCounterbored = 213;
constexpr std::uint8_t kCountersunk = 214;
constexpr double kSameFoot = 1e-7;

struct Placement {
  Pt3D foot;
  double u = 0, v = 0;
  int faceId = -1;
};

// Face ids of the feature's present body that its parent's body lacks, in
// the feature body's face order: the faces a former build created.
std::vector<int> CollectNewFaceIds(kern::Body* parentBody, kern::Body* featureBody) {
  std::vector<int> parentIds, featureIds, out;
  if (!parentBody || !featureBody) return out;
  CollectTopologyIds(parentBody, kIdFaces, parentIds);
  CollectTopologyIds(featureBody, kIdFaces, featureIds);
  for (int id : featureIds)
    if (id >= 0 && std::find(parentIds.begin(), parentIds.end(), id) == parentIds.end()) out.push_back(id);
  return out;
}

// Faces without an id take the next remembered ids in face order.
void RestoreFaceIds(kern::Body& body, const std::vector<int>& ids, std::size_t& next) {
  for (const kern::Ref& face : kern::Faces(body)) {
    if (next >= ids.size()) return;
    if (GetTopologyId(face) == -1) SetTopologyId(face, ids[next++]);
  }
}

// The tool of one hole at the placement: the outer piece united with the
// inner one, and the counter piece for the counter forms. Null on failure.
kern::BodyPtr BuildHoleTool(kern::Body& parent, const SolidClass* hole, const HolePlacement& at) {
  kern::BodyPtr inner = BuildHolePiece(parent, hole, at, HolePass::kInner);
  if (!inner) return nullptr;
  if (kern::BodyPtr outer = BuildHolePiece(parent, hole, at, HolePass::kOuter)) {
    // A union that fails leaves the inner piece alone as the tool.
    kern::BodyPtr united = CopyBody(*inner);
    if (united && kern::Unite(*outer, *united).ok()) inner = std::move(united);
  }
  const std::uint8_t form = hole->Header.SubType;
  if (form == kCounterbored || form == kCountersunk) {
    kern::BodyPtr counter;
    const kern::Outcome made = BuildCounterPiece(hole, at, counter);
    if (!made.ok()) {
      if (made.error != kern::err::BadArgument) AcisReportOutcome(made, nullptr, nullptr);
      return nullptr;
    }
    if (const kern::Outcome united = kern::Unite(*counter, *inner); !united.ok()) {
      AcisReportOutcome(united, nullptr, nullptr);
      return nullptr;
    }
  }
  return inner;
}

// The nearest point of the parent's faces is the nearest of the result too
// while it is still on the result's face of the same id (every hole lies
// inside the parent); only when an earlier hole took it away are the
// result's faces searched, which grow with every hole.
bool ProjectOntoCurrent(kern::Body& parent, kern::Body& current, const kern::Pt& p, kern::Ref& face, kern::Pt& foot,
                        double& u, double& v) {
  kern::Ref onParent;
  kern::Pt near;
  double pu = 0, pv = 0;
  if (ProjectOntoFaces(parent, p, onParent, near, pu, pv)) {
    const int id = GetTopologyId(onParent);
    const kern::Ref same = id >= 0 ? FindFaceById(&current, id, false) : kern::Ref{};
    kern::Pt again;
    if (!same.IsNull() && kern::ClosestPointOnFace(same, near, again, u, v).ok() &&
        std::hypot(again.x - near.x, again.y - near.y, again.z - near.z) < kSameFoot) {
      face = same;
      foot = again;
      return true;
    }
  }
  return ProjectOntoFaces(current, p, face, foot, u, v);
}

}  // namespace

short CutHoleFeature(EntData* parent, SolidClass* hole, const std::vector<EntData*>& placements) {
  kern::Body* parentBody = parent ? GetAcisEntity(parent) : nullptr;
  if (!parentBody || !hole) return 0;
  kern::BodyPtr current = CopyBody(*parentBody);
  if (!current) return 0;
  const std::vector<int> formerIds = CollectNewFaceIds(parentBody, GetAcisEntity(hole));
  std::size_t nextFormerId = 0;
  std::vector<Pt3D> points;
  Placement last;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Pt3D p = PlacementLocation(placements[i]);
    Placement found;
    kern::Ref face;
    kern::Pt foot;
    if (!ProjectOntoCurrent(*parentBody, *current, {p.x, p.y, p.z}, face, foot, found.u, found.v)) return 0;
    found.foot = Pt3D(foot.x, foot.y, foot.z);
    found.faceId = GetTopologyId(face);
    HolePlacement at;
    if (!HoleFrame(hole, face, found.u, found.v, foot, {p.x, p.y, p.z}, at)) return 0;
    at.diagonal = BodyDiagonal(*parentBody);
    kern::BodyPtr tool = BuildHoleTool(*current, hole, at);
    if (!tool) return 0;
    if (const kern::Outcome cut = kern::Subtract(*tool, *current); !cut.ok()) {
      AcisReportOutcome(cut, nullptr, nullptr);
      return 0;
    }
    RestoreFaceIds(*current, formerIds, nextFormerId);
    points.push_back(found.foot);
    last = found;
  }
  if (!points.empty()) {
    hole->AssignPoints(points.data(), static_cast<int>(points.size()));
    hole->data.auxIndex = last.faceId;
    hole->data.params[5] = last.u;
    hole->data.params[6] = last.v;
  }
  ReplaceAcisEntity(hole, current.release(), 0);
  return 1;
}

short RebuildHoleFeature(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = nullptr;
  if (!LINK_GetPLink(solid->Links, LINK_SOLID_HOLE, 1, &base) || !base) return 0;
  if (HoleRefersToItself(solid)) return 0;
  return CutHoleFeature(base, solid, FeaturePlacements(solid, LINK_SOLID_HOLE));
}
