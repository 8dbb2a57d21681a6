#include "rurarivadev/zolRenderPropsUndo.h"

#include <cstring>
#include <new>

#include "base/Memory.h"
#include "cad_entities/core/UndoRecorder.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr int kSnapshotSize = static_cast<int>(sizeof(zolRenderProps*));

zolRenderProps* SnapshotOf(EntData* entity) {
  if (auto* model = dynamic_cast<zolModelRenderProps*>(entity)) {
    auto* copy = new (std::nothrow) zolModelRenderProps;
    if (copy) copy->CopyAllFrom(*model);
    return copy;
  }
  auto* record = dynamic_cast<zolRenderProps*>(entity);
  return record ? new (std::nothrow) zolRenderProps(*record) : nullptr;
}

zolRenderProps* Held(void* data, int length) {
  if (!data || length != kSnapshotSize) return nullptr;
  zolRenderProps* snapshot = nullptr;
  std::memcpy(&snapshot, data, sizeof snapshot);
  return snapshot;
}

void RenderPropsUndoRelease(void* data) {
  delete Held(data, kSnapshotSize);
  MemFree(data);
}

bool Capture(EntData* entity, void** data, int* length) {
  zolRenderProps* snapshot = SnapshotOf(entity);
  if (!snapshot) return false;
  void* block = MemAlloc(kSnapshotSize, kMemTagGeneral);
  if (!block) {
    delete snapshot;
    return false;
  }
  std::memcpy(block, &snapshot, sizeof snapshot);
  *data = block;
  *length = kSnapshotSize;
  return true;
}

void Restore(EntData* entity, void* data, int length) { RestoreRenderPropsSnapshot(entity, data, length); }

void RestoreModel(EntData* entity, void* data, int length) { RestoreModelRenderPropsSnapshot(entity, data, length); }

}  // namespace

short RestoreRenderPropsSnapshot(EntData* entity, void* data, int length) {
  zolRenderProps* snapshot = Held(data, length);
  if (!entity || !snapshot || entity->Header.Kind != EntKind::kRenderProps) return 0;
  auto* record = dynamic_cast<zolRenderProps*>(entity);
  if (!record) return 0;
  record->CopyFrom(*snapshot);
  return 1;
}

short RestoreModelRenderPropsSnapshot(EntData* entity, void* data, int length) {
  auto* snapshot = dynamic_cast<zolModelRenderProps*>(Held(data, length));
  if (!entity || !snapshot || entity->Header.Kind != EntKind::kModelRenderProps) return 0;
  auto* record = dynamic_cast<zolModelRenderProps*>(entity);
  if (!record) return 0;
  record->CopyAllFrom(*snapshot);
  return 1;
}

void RecordRenderPropsSnapshot(zolRenderProps* record, bool modelRecord) {
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || !record) return;
  zolRenderProps* snapshot = SnapshotOf(record);
  if (!snapshot) return;
  // The recorder copies the pointer; its release frees the snapshot the
  // action still holds, restored or not.
  if (!undo->RecordCustom(record, &snapshot, kSnapshotSize, modelRecord ? RestoreModel : Restore,
                          RenderPropsUndoRelease, Capture))
    delete snapshot;
}
