// Undo of a solid: the entity actions of every entity, and snapshots of the
// construction data. The undo action's block holds the address of a
// snapshot owned by the action.
#include <cstring>

#include "acis/AcisBinding.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "kernel/Body.h"

namespace {

constexpr std::uint8_t kLinkedCopy = kSolidSubtypeLinkedCopy;

// A copy of the solid's data without derived data; a body solid's body is
// copied with it.
SolidData* Snapshot(const SolidClass& solid) {
  auto* snap = new (std::nothrow) SolidData;
  if (!snap) return nullptr;
  snap->AssignInputs(solid.data, solid.Header.SubType == kSolidSubtypeBodySolid);
  return snap;
}

SolidData* SnapshotOf(void* block) {
  SolidData* snap = nullptr;
  if (block) std::memcpy(&snap, block, sizeof snap);
  return snap;
}

void SolidUndoRestore(EntData* entity, void* block, int /*length*/) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  SolidData* snap = SnapshotOf(block);
  if (!solid || !snap) return;
  solid->FreeData();
  // Only a body solid takes its body back: the others are rebuilt from the
  // restored inputs.
  if (snap->body && solid->Header.SubType == kSolidSubtypeBodySolid) {
    kern::BodyPtr copy;
    if (kern::Copy(*snap->body, copy).ok()) ReplaceAcisEntity(solid, copy.release(), 0);
  }
  solid->data.AssignInputs(*snap, false);
  LINK_MarkOutOfDate(1, solid);
}

void Release(void* block) {
  delete SnapshotOf(block);
  MemFree(block);
}

bool SolidUndoCapture(EntData* entity, void** block, int* length) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  SolidData* snap = solid ? Snapshot(*solid) : nullptr;
  if (!snap) return false;
  void* held = MemAlloc(sizeof snap, kMemTagGeneral);
  if (!held) {
    delete snap;
    return false;
  }
  std::memcpy(held, &snap, sizeof snap);
  *block = held;
  *length = static_cast<int>(sizeof snap);
  return true;
}

}  // namespace

void SolidClass::UndoAction(int command, long arg) {
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/cad_entities/solids/solid",
                 __LINE__);
    return;
  }
  if (RecordCommonUndo(this, command, arg)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 6: {
      SolidData* snap = Snapshot(*this);
      if (!snap) return;
      // The recorder copies the block: the address passes to the action.
      if (!undo->RecordCustom(this, &snap, static_cast<int>(sizeof snap), SolidUndoRestore, Release, SolidUndoCapture)) delete snap;
      if (Header.SubType == kLinkedCopy) undo->RecordPoints(this);
      undo->RecordPoints(this);
      break;
    }
    default:
      break;
  }
}

void SolidClass::SetColor(RGBColor color) {
  EntData::SetColor(color);
  for (OwnedCurveList* list : {&data.edgeCurves, &data.silhouetteCurves, &data.isoCurves})
    for (auto& curve : *list)
      if (curve) curve->SetColor(color);
}

bool SolidClass::GetFaceColor(std::int32_t faceId, RGBColor* color) const {
  const auto found = data.faceColors.find(faceId);
  if (found == data.faceColors.end()) return false;
  if (color) *color = found->second;
  return true;
}
