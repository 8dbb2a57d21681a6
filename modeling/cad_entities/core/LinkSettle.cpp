#include <string>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {

constexpr std::uint8_t kLinkSettlePlainSolid = 16;
constexpr std::uint8_t kLinkSettlePlainKernelSurface = 225;
constexpr std::uint8_t kTransformMarker = 248;

bool HasParent(const EntData* entity) {
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, LINK_ALL, 1, &parent);
}

void Reduce(EntData* entity, std::uint8_t subType, bool recordUndo) {
  if (recordUndo && gUndoRecorder && entity->Header.SubType != subType) gUndoRecorder->RecordFlag(entity, UndoFlag::kSubType);
  entity->Header.SubType = subType;
  entity->Header.OutOfDate = 0;
}

}  // namespace

void LINK_SettleHistory(EntData* start, bool recordUndo) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->NextAfter(start); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || x->Header.Deleted) continue;
    const EntHeader& h = x->Header;
    if (h.Kind == EntKind::kSolid) {
      // A solid of an older file still waits for its body from the kernel
      // block, which comes after the links, and one whose stored body could
      // not be restored keeps it for the next save: neither is bodiless.
      const std::string* unread = GetUnreadBody(x);
      if (h.SubType == kLinkSettlePlainSolid && !GetAcisEntity(x) && !HasAcisBodyPlaceholder(x) && (!unread || unread->empty())) {
        x->Header.Deleted = 2;
        LINK_VisitLinks(x, false, false);
      } else if (!SolidIsPrimitive(x) && h.SubType != kTransformMarker && !HasParent(x)) {
        Reduce(x, kLinkSettlePlainSolid, recordUndo);
      }
    } else if (h.Kind == EntKind::kKernelSurface && !HasParent(x)) {
      Reduce(x, kLinkSettlePlainKernelSurface, recordUndo);
    }
  }
}
