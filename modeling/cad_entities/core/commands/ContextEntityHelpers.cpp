/*
 * Answers two questions about a picked entity: whether a group contains a solid-like body, and
 * which visible body an edge curve belongs to. The first is a recursive walk over group links, in
 * which Visit and HoldsSolid call each other and share one set of groups already seen. The second
 * compares edge ids and then mid-curve positions, using functions installed through
 * SetEdgeOwnerHooks; until they are installed, no owner is found.
 */
#include "cad_entities/core/commands/ContextEntityHelpers.h"

#include <unordered_set>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

EdgeOwnerHooks gContextEntityHelpersHooks;

// Meshes count here but not in FindEdgeOwner, which looks at solids and kernel surfaces alone.
bool IsSolidLike(const EntData* e) {
  const int kind = e->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kMesh || kind == EntKind::kKernelSurface;
}

struct Walk {
  bool holds = false;
  // Groups already walked: a group reached again adds nothing.
  std::unordered_set<const EntData*>* seen = nullptr;
};

bool HoldsSolid(EntData* group, std::unordered_set<const EntData*>* seen);

// Link callback: 1 continues the walk and 0 stops it. A null member is skipped, and the first
// solid-like find ends the walk, so a later member can't overwrite a true `holds`.
short Visit(EntData* member, void* data) {
  auto* walk = static_cast<Walk*>(data);
  if (!member) return 1;
  if (member->Header.Kind == EntKind::kGroup)
    walk->holds = HoldsSolid(member, walk->seen);
  else if (IsSolidLike(member))
    walk->holds = true;
  return walk->holds ? 0 : 1;
}

bool HoldsSolid(EntData* group, std::unordered_set<const EntData*>* seen) {
  // insert().second is false for a group met before, which also ends the recursion when groups
  // contain each other. Answering false loses nothing, since a solid found earlier would already
  // have stopped the walk.
  if (!group || group->Header.Kind != EntKind::kGroup || !seen->insert(group).second) return false;
  Walk walk{false, seen};
  LINK_ForEachPLink(group, LINK_GROUP, Visit, &walk);
  return walk.holds;
}

std::int32_t EdgeId(const EntData* e) { return gContextEntityHelpersHooks.edgeId && e ? gContextEntityHelpersHooks.edgeId(e) : 0; }

}  // namespace

void SetEdgeOwnerHooks(const EdgeOwnerHooks& hooks) { gContextEntityHelpersHooks = hooks; }

bool GroupHoldsSolid(EntData* entity) {
  std::unordered_set<const EntData*> seen;
  return HoldsSolid(entity, &seen);
}

bool GroupMemberHoldsSolid(EntData* member, bool* holds) {
  // The set lives for one call, so groups seen for one member are walked again for the next.
  std::unordered_set<const EntData*> seen;
  Walk walk{false, &seen};
  const bool goOn = Visit(member, &walk) != 0;
  if (holds) *holds = walk.holds;
  return goOn;
}

bool EdgeCurveMatches(EntData* curve, const std::vector<EntData*>& attached) {
  const std::int32_t id = EdgeId(curve);
  // 0 means "no edge id". Without this test, two curves that both lack an id would count as the
  // same edge.
  if (id == 0) return false;
  Pt3D at, tangent;
  if (!CurveClass::Evaluate(curve, 0.5, 1, &at, &tangent)) return false;
  // An equal id is not enough: the points at parameter 0.5 must also be closer than 0.001. A gap
  // of 0.0005 matches, 0.001 does not. The loop goes on after a miss, as a later element may carry
  // the same id.
  for (EntData* element : attached) {
    if (!element || EdgeId(element) != id) continue;
    Pt3D other;
    if (CurveClass::Evaluate(element, 0.5, 1, &other, &tangent) && Pt3DDistance(at, other) < kEdgeMatchTolerance)
      return true;
  }
  return false;
}

EntData* FindEdgeOwner(EntData* curve) {
  // These tests also guard the loop, which calls the `attached` hook without checking it again.
  if (!curve || !CurveClass::IsCurve(curve) || EdgeId(curve) == 0 || !gEntList || !gContextEntityHelpersHooks.attached) return nullptr;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* body = el->GetEnt();
    if (!body || !body->IsVisible()) continue;
    if (body->Header.Kind != EntKind::kSolid && body->Header.Kind != EntKind::kKernelSurface) continue;
    // The first match in list order wins, so the result depends on the list's order if several
    // bodies fit.
    if (EdgeCurveMatches(curve, gContextEntityHelpersHooks.attached(body))) return body;
  }
  return nullptr;
}
