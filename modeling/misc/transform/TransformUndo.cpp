/*
 * Records changes in the open undo group before or while they are made; without one, the flag
 * helpers still change the entity and the others do nothing. Callers use the recording helpers
 * ahead of the change, because undo needs the earlier state.
 */
#include "misc/transform/TransformUndo.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "undo/UndoManager.h"

namespace {

bool GroupOpen() { return gUndo && !gUndo->IsUndoEmpty(); }

bool MovesAsBody(const EntData* e) {
  const int kind = e->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kSurface ||
         kind == EntKind::kGroup || kind == EntKind::kDimension;
}

}  // namespace

void UndoUnselect(EntData* entity) {
  if (!entity) return;
  if (GroupOpen()) gUndo->RecordFlag(entity, UndoFlag::kUnselect);
  entity->Header.Selected = 0;
}

void UndoHide(EntData* entity) {
  if (!entity) return;
  if (GroupOpen()) gUndo->RecordFlag(entity, UndoFlag::kHide);
  entity->Header.Shown = 0;
}

// Without a group the entity is marked directly, and its point references are dropped so that a
// later pass does not pick it up.
void UndoDelete(EntData* entity) {
  if (!entity) return;
  if (GroupOpen()) {
    gUndo->RecordFlag(entity, UndoFlag::kDelete);
    return;
  }
  entity->SetPointRefs(0, nullptr, 0);
  entity->Header.Selected = 0;
  entity->Header.Deleted = 2;
}

void UndoCreated(EntData* entity, int mode) {
  if (entity && GroupOpen()) gUndo->RecordCreate(entity, mode);
}

void UndoPoints(EntData* entity) {
  if (entity && GroupOpen()) gUndo->RecordPoints(entity);
}

void UndoLinks(EntData* entity) {
  if (entity && GroupOpen()) gUndo->RecordLinks(entity);
}

void UndoBeforeMove(EntData* entity) {
  if (!entity || !GroupOpen()) return;
  if (MovesAsBody(entity)) {
    EntData* source = nullptr;
    // Moving a linked copy rewrites the transform in its copy link, so the chains at both ends are
    // recorded too.
    if (LINK_GetPLink(entity->Links, LINK_COPY, 1, &source) && source) {
      gUndo->RecordLinks(entity);
      gUndo->RecordLinks(source);
    }
    gUndo->RecordXform(entity);
    return;
  }
  // A class that keeps data of its own records it with its points; one
  // that records nothing has only its points to lose.
  const UndoActionRecord* before = gUndo->TopUndoCmd()->lastAction;
  // Whether the class recorded anything shows in lastAction: if it is still the same record, the
  // points are recorded here instead.
  entity->UndoAction(UNDO_MISC_DATA, 0);
  if (gUndo->TopUndoCmd()->lastAction == before) gUndo->RecordPoints(entity);
}
