#include "cad_entities/solids/SolidChainEdit.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

void RecordLinks(EntData* e) {
  if (e && gUndoRecorder) gUndoRecorder->RecordLinks(e);
}

void SetFlag(EntData* e, int flag) {
  if (!e) return;
  if (gUndoRecorder && gUndoRecorder->RecordFlag(e, flag)) return;
  // Without an undo manager the change is made all the same.
  if (flag == UndoFlag::kReleaseMember) e->Header.Member = 0;
  if (flag == UndoFlag::kMakeMember) e->Header.Member = 1;
  if (flag == UndoFlag::kDelete) e->Header.SetDeleted(2);
}

}  // namespace

EntData* ChainPredecessor(EntData* state) {
  EntData* previous = nullptr;
  return LINK_GetFlaggedPLink(state, 1, &previous) ? previous : nullptr;
}

EntData* ChainSuccessor(EntData* state) {
  EntData* next = nullptr;
  return GetSplitPiece(state, 1, &next, false) ? next : nullptr;
}

bool ChainBypassState(EntData* state) {
  EntData* previous = ChainPredecessor(state);
  if (!previous) return false;
  EntData* next = ChainSuccessor(state);
  RecordLinks(previous);
  RecordLinks(state);
  RecordLinks(next);
  if (next) LINK_ReplaceSource(state, previous, next);
  LINK_Unlink(previous, state);
  SetFlag(state, UndoFlag::kDelete);
  if (!next) SetFlag(previous, UndoFlag::kReleaseMember);
  return true;
}

bool ChainMoveState(EntData* state, EntData* target) {
  if (!state || !target || state == target) return false;
  EntData* previous = ChainPredecessor(state);
  if (!previous || previous == target) return false;
  EntData* next = ChainSuccessor(state);
  EntData* after = ChainSuccessor(target);
  EntData* oldTop = FindTopSolid(state, 0, 0);
  for (EntData* e : {previous, state, next, target, after}) RecordLinks(e);
  // Out of its place: its successor follows its predecessor.
  if (next) LINK_ReplaceSource(state, previous, next);
  // Into the new one: after the target, before what followed the target.
  LINK_ReplaceSource(previous, target, state);
  if (after && after != state) LINK_ReplaceSource(target, state, after);
  EntData* newTop = FindTopSolid(state, 0, 0);
  if (oldTop != newTop) {
    SetFlag(oldTop, UndoFlag::kMakeMember);
    SetFlag(newTop, UndoFlag::kReleaseMember);
  }
  return true;
}
