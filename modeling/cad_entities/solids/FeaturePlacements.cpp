/*
 * Collects the entities that place a feature, turns each into a point, drops that point onto the
 * nearest face of a body and picks the feature's axis there. CutHoleFeature projects each
 * location, on the parent body first and on the partly cut one if needed. Circle centres come
 * through one hook shared by the whole program; until it is set, a circle is located by its first
 * defining point.
 */
#include "cad_entities/solids/FeaturePlacements.h"

#include <cmath>

#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr double kAxisRuleStamp = 83.189999;
constexpr std::int16_t kDirectionAwayMode = 4;
constexpr std::uint8_t kBossSubtype = 215;

CircleCentreFn gCircleCentre = nullptr;

bool IsPlacementKind(const EntData* e) {
  return e->Header.IsType(EntKind::kPoint) || e->Header.IsType(EntKind::kCircle);
}

}  // namespace

void SetCircleCentreHook(CircleCentreFn fn) { gCircleCentre = fn; }

Pt3D PlacementLocation(EntData* placement) {
  Pt3D p{0, 0, 0};
  if (!placement) return p;
  if (placement->Header.IsType(EntKind::kCircle) && gCircleCentre && gCircleCentre(placement, &p)) return p;
  if (placement->HasPoints() && placement->GetNumDefPoints() > 0) placement->GetPts(&p, 0);
  return p;
}

std::vector<EntData*> FeaturePlacements(SolidClass* feature, std::uint8_t parentKind) {
  std::vector<EntData*> out;
  if (!feature) return out;
  zolList linked;
  LINK_CollectLinked(&linked, feature, LinkDirection::kToParent, LINK_SOLID_FEATURE_INSTANCE);
  for (int i = 0; i < linked.Count(); ++i)
    if (auto* e = static_cast<EntData*>(linked.Get(i)); e && !e->Header.Deleted) out.push_back(e);
  // Parent links are numbered without gaps here: the first number that yields no source ends the
  // search, so later sources are not seen. A source of another kind is passed over and does not
  // end it.
  for (int n = 2;; ++n) {
    EntData* source = nullptr;
    if (!LINK_GetPLink(feature->Links, parentKind, n, &source) || !source) break;
    if (IsPlacementKind(source)) out.push_back(source);
  }
  return out;
}

kern::Pt FeatureAxis(const SolidClass* feature, const kern::Pt& normal) {
  if (feature->data.S1 == 0) return normal;
  kern::Pt axis{feature->data.yDir.x, feature->data.yDir.y, feature->data.yDir.z};
  const double dot = axis.x * normal.x + axis.y * normal.y + axis.z * normal.z;
  // With a stored direction (0,0,1) and a normal (0,0,-1) the dot product is -1 and the axis
  // becomes (0,0,-1). A direction at right angles to the normal gives 0 and stays as stored.
  bool reverse = dot < 0;
  if (feature->VersionStamp >= kAxisRuleStamp && feature->data.S1 == kDirectionAwayMode &&
      feature->Header.SubType != kBossSubtype)
    reverse = true;
  if (reverse) axis = {-axis.x, -axis.y, -axis.z};
  return axis;
}

bool ProjectOntoFaces(kern::Body& body, const kern::Pt& p, kern::Ref& face, kern::Pt& foot, double& u, double& v) {
  double best = -1;
  for (const kern::Ref& f : kern::Faces(body)) {
    kern::Pt near;
    double fu = 0, fv = 0;
    if (!kern::ClosestPointOnFace(f, p, near, fu, fv).ok()) continue;
    const double d = std::hypot(near.x - p.x, near.y - p.y, near.z - p.z);
    // The negative start value means no face has answered yet, so the first projected face is
    // taken at any distance. On equal distances the earlier face stays.
    if (best < 0 || d < best) {
      best = d;
      face = f;
      foot = near;
      u = fu;
      v = fv;
    }
  }
  return best >= 0;
}
