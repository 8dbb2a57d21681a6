/*
 * Finds the render property record linked to a body and replaces another body's records with a
 * copy of it. Both functions go through StyleOwner and LiveRecords, so they agree on where a
 * record hangs and which ones count. CopyRenderStyle makes and stores the copy before it touches
 * the old records, which is why a failure leaves the target as it was.
 */
#include "cad_entities/core/commands/RenderStyleCopy.h"

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kInputFlag = 1;

bool IsBody(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// The records sit on the history container when the body has one.
EntData* StyleOwner(EntData* body) {
  EntData* owner = GetFeatureHistorySolid(body, 0);
  return owner ? owner : body;
}

// The result is a snapshot, so a caller can cut links while going through it without losing its
// place in the chain.
std::vector<EntData*> LiveRecords(EntData* owner) {
  std::vector<EntData*> records;
  for (const LinkRecord* r = owner->Links; r; r = r->next) {
    EntData* other = r->other;
    if (r->kind == LINK_RENDER_PROPS && r->direction == LinkDirection::kToChild && other && !other->Header.Deleted &&
        other->Header.Kind == EntKind::kRenderProps)
      records.push_back(other);
  }
  return records;
}

}  // namespace

EntData* AttachedRenderStyle(EntData* body) {
  if (!IsBody(body)) return nullptr;
  const std::vector<EntData*> records = LiveRecords(StyleOwner(body));
  return records.empty() ? nullptr : records.front();
}

short CopyRenderStyle(EntData* source, EntData* target) {
  if (!IsBody(source) || !IsBody(target) || !gEntList) return 0;
  EntData* style = AttachedRenderStyle(source);
  if (!style) return 0;
  EntData* owner = StyleOwner(target);
  // Bodies with the same owner already share their records, so there is nothing to copy.
  if (owner == StyleOwner(source)) return 0;
  EntData* copy = style->Copy(Xform3D().SetIdentity());
  if (!copy || !gEntList->Append(copy)) {
    delete copy;
    return 0;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (undo) {
    undo->RecordCreate(copy, 0);
    // The owner's links are recorded before the loop below cuts them.
    undo->RecordLinks(owner);
  }
  for (EntData* old : LiveRecords(owner)) {
    if (undo) undo->RecordLinks(old);
    LINK_RemoveLinkTo(old, owner);
    LINK_RemoveLinkTo(owner, old);
    // The record is marked deleted directly when there is no recorder or RecordFlag answers false.
    if (!undo || !undo->RecordFlag(old, UndoFlag::kDelete)) old->Header.SetDeleted(2);
  }
  LINK_AddLink(owner, copy, LINK_RENDER_PROPS, 0, kInputFlag);
  return 1;
}
