// Undo of drawing views. A modification keeps a snapshot of the data block:
// each recorded action owns its block and picture, and frees both when it
// is released.
#include <cstring>
#include <new>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"

namespace {

AuxViewData* SnapshotOf(void* block) {
  AuxViewData* snap = nullptr;
  if (block) std::memcpy(&snap, block, sizeof snap);
  return snap;
}

// The view's block with a picture of its own and no camera.
AuxViewData* Snapshot(const AuxViewClass& view) {
  auto* snap = new (std::nothrow) AuxViewData;
  if (!snap) return nullptr;
  CopyAuxViewBlock(view.data, snap);
  snap->Camera = nullptr;
  return snap;
}

void FreeSnapshot(AuxViewData* snap) {
  if (!snap) return;
  delete snap->Image;
  delete snap;
}

// The saved block replaces the view's, which keeps its own camera and comes
// back inactive.
void Replay(EntData* entity, void* block, int) {
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  const AuxViewData* snap = SnapshotOf(block);
  if (!view || !snap) return;
  ViewClass* camera = view->data.Camera;
  const bool wasActive = view->data.Active != 0;
  delete view->data.Image;
  view->data.Image = nullptr;
  CopyAuxViewBlock(*snap, &view->data);
  view->data.Camera = camera;
  // Leaving the view also ends it being the active one.
  view->data.Active = wasActive ? 1 : 0;
  if (wasActive) view->SetActive(0);
}

void Release(void* block) {
  FreeSnapshot(SnapshotOf(block));
  MemFree(block);
}

bool Capture(EntData* entity, void** block, int* length) {
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  AuxViewData* snap = view ? Snapshot(*view) : nullptr;
  if (!snap) return false;
  void* held = MemAlloc(sizeof snap, kMemTagGeneral);
  if (!held) {
    FreeSnapshot(snap);
    return false;
  }
  std::memcpy(held, &snap, sizeof snap);
  *block = held;
  *length = static_cast<int>(sizeof snap);
  return true;
}

}  // namespace

void AuxViewClass::UndoAction(int command, long arg) {
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "auxview", __LINE__);
    return;
  }
  if (RecordCommonUndo(this, command, arg)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || command != 6) return;
  AuxViewData* snap = Snapshot(*this);
  if (!snap) return;
  // The recorder copies the block, which holds the snapshot's address.
  if (!undo->RecordCustom(this, &snap, static_cast<int>(sizeof snap), Replay, Release, Capture)) FreeSnapshot(snap);
  undo->RecordPoints(this);
}
