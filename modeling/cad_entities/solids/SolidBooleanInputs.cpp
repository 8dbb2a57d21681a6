/*
 * Gathers the solids behind a group and carries render decals along when one solid replaces
 * another. Decals hang on the container that SolidFeatureRebuild returns for a solid, not on the
 * solid itself, so both decal functions look that container up first. Changes are recorded before
 * they are made, and only while an undo recorder is set.
 */
#include "cad_entities/solids/SolidBooleanInputs.h"

#include <unordered_set>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidFamily.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"

namespace {

constexpr std::uint8_t kDecalLinkFlag = 3;
constexpr std::uint8_t kDeletedMark = 1;

void CollectInto(EntData* group, std::vector<EntData*>& list, std::unordered_set<const EntData*>& walked) {
  // A damaged file may hold a group among its own members.
  if (!walked.insert(group).second) return;
  for (int n = 1;; ++n) {
    EntData* member = nullptr;
    if (!LINK_GetPLink(group->Links, LINK_GROUP, n, &member) || !member) break;
    if (member->Header.IsType(EntKind::kGroup))
      CollectInto(member, list, walked);
    else if (member->Header.IsType(EntKind::kSolid) || member->Header.IsType(EntKind::kKernelSurface))
      list.push_back(member);
  }
}

// The decals are gathered into a list first, because moving them unlinks records from the very
// chain walked here.
std::vector<EntData*> DecalsOf(EntData* container) {
  std::vector<EntData*> decals;
  for (const LinkRecord* r = container->Links; r; r = r->next)
    if (r->direction == LinkDirection::kToChild && r->kind == LINK_RENDER_DECAL && r->other)
      decals.push_back(r->other);
  return decals;
}

}  // namespace

short AreSolidsFeatureRelated(EntData* a, EntData* b) { return LINK_SolidsRelated(a, b) ? 1 : 0; }

// Only groups are remembered as walked: a solid that belongs to two member groups is listed twice.
// The list is appended to, not cleared.
void CollectGroupSolids(EntData* group, std::vector<EntData*>& list) {
  if (!group) return;
  std::unordered_set<const EntData*> walked;
  CollectInto(group, list, walked);
}

void MoveRenderDecals(EntData* source, EntData* target) {
  if (!source) {
    AssertFailed("pSolidFrom", __FILE__, __LINE__);
    return;
  }
  if (!target) {
    AssertFailed("pSolidTo", __FILE__, __LINE__);
    return;
  }
  EntData* from = SolidFeatureRebuild(source, 0);
  EntData* to = SolidFeatureRebuild(target, 0);
  // Only a missing target container is asserted; a source without one simply has no decals to
  // move.
  if (!to) AssertFailed("pContTo", __FILE__, __LINE__);
  if (!from || !to || from == to) return;
  const std::vector<EntData*> decals = DecalsOf(from);
  if (decals.empty()) return;
  // Both containers are recorded once, ahead of the first change; each decal is recorded just
  // before its own links change.
  if (gUndoRecorder) {
    gUndoRecorder->RecordLinks(from);
    gUndoRecorder->RecordLinks(to);
  }
  for (EntData* decal : decals) {
    if (gUndoRecorder) gUndoRecorder->RecordLinks(decal);
    LINK_Unlink(from, decal);
    LINK_AddLink(to, decal, LINK_RENDER_DECAL, 0, kDecalLinkFlag);
  }
}

void DeleteRenderDecals(EntData* solid) {
  if (!solid) {
    AssertFailed("pSolidFrom", __FILE__, __LINE__);
    return;
  }
  EntData* container = SolidFeatureRebuild(solid, 0);
  if (!container) return;
  for (EntData* decal : DecalsOf(container)) {
    if (gUndoRecorder) gUndoRecorder->RecordChange(decal);
    decal->Header.SetDeleted(kDeletedMark);
  }
}
