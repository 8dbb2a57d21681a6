// The light's own undo actions: its settings block and an area light's
// faces, each kept as a snapshot that a replay puts back.
#include <cstring>
#include <new>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/UndoRecorder.h"

namespace {

// The undo data holds a pointer to the snapshot, not the snapshot itself, so its size is that of a
// pointer.
template <typename T>
constexpr int kSnapshotSize = static_cast<int>(sizeof(T*));

// Reads the pointer back out of the recorder's bytes, and gives null when the length is not a
// pointer's. Ownership stays with the undo data.
template <typename T>
T* Held(void* data, int length) {
  if (!data || length != kSnapshotSize<T>) return nullptr;
  T* snapshot = nullptr;
  std::memcpy(&snapshot, data, sizeof snapshot);
  return snapshot;
}

LightClass* AsLight(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kLight) return nullptr;
  return dynamic_cast<LightClass*>(entity);
}

LightBlock* SnapshotLightBlock(const LightClass& light) {
  auto* block = new (std::nothrow) LightBlock;
  if (block) light.CopyLightBlockTo(block);
  return block;
}

// A light without faces gives an empty list, so that null means nothing but a failed allocation.
FaceListClass* SnapshotLightFaces(const LightClass& light) {
  return light.Faces ? new (std::nothrow) FaceListClass(*light.Faces) : new (std::nothrow) FaceListClass;
}

// Frees the snapshot first, then the block holding its pointer, which must come from MemAlloc as
// in Capture.
template <typename T>
void Release(void* data) {
  delete Held<T>(data, kSnapshotSize<T>);
  MemFree(data);
}

// Packs the light's present state in the form Release and the restore functions expect. The
// outputs are set only on success, and the caller then owns both block and snapshot.
template <typename T, T* (*Snapshot)(const LightClass&)>
bool Capture(EntData* entity, void** data, int* length) {
  LightClass* light = AsLight(entity);
  if (!light || !data || !length) return false;
  T* snapshot = Snapshot(*light);
  if (!snapshot) return false;
  void* block = MemAlloc(kSnapshotSize<T>, kMemTagGeneral);
  if (!block) {
    delete snapshot;
    return false;
  }
  std::memcpy(block, &snapshot, sizeof snapshot);
  *data = block;
  *length = kSnapshotSize<T>;
  return true;
}

void RestoreBlock(EntData* entity, void* data, int length) { RestoreLightBlockCB(entity, data, length); }
void RestoreFaces(EntData* entity, void* data, int length) { RestoreLightFacesCB(entity, data, length); }

template <typename T, T* (*Snapshot)(const LightClass&)>
void RecordSnapshot(UndoRecorder* undo, LightClass* light, UndoRestoreFn restore) {
  // Until RecordCustom accepts it the snapshot belongs to this function, which deletes it on
  // refusal.
  T* snapshot = Snapshot(*light);
  if (!snapshot) return;
  // The recorder copies the pointer; its release frees the snapshot.
  if (!undo->RecordCustom(light, &snapshot, kSnapshotSize<T>, restore, Release<T>, Capture<T, Snapshot>))
    delete snapshot;
}

}  // namespace

// The snapshot is only read, so it can be replayed again. A wrong entity or length returns 0 and
// changes nothing.
short RestoreLightBlockCB(EntData* entity, void* data, int length) {
  LightClass* light = AsLight(entity);
  const LightBlock* saved = Held<LightBlock>(data, length);
  if (!light || !saved) return 0;
  light->SetLightBlock(*saved);
  return 1;
}

short RestoreLightFacesCB(EntData* entity, void* data, int length) {
  LightClass* light = AsLight(entity);
  const FaceListClass* saved = Held<FaceListClass>(data, length);
  if (!light || !saved) return 0;
  // The light gets its own copy, because the undo data still owns the saved list and will delete
  // it.
  light->Faces.reset(new (std::nothrow) FaceListClass(*saved));
  return 1;
}

// Must run before the change it is to undo, since the snapshots take the light's present state.
// Command 6 records the settings and then all that command 1 does: the points and, for an area
// light, the faces. Commands 2, 3 and 5 go to the common recorder, and the rest record nothing.
void LightClass::UndoAction(int command, long data) {
  if (!(0 < command && command < 16))
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/display/light", 229);
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 6:
      RecordSnapshot<LightBlock, SnapshotLightBlock>(undo, this, RestoreBlock);
      [[fallthrough]];
    case 1:
      undo->RecordPoints(this);
      if (Kind() == LightKind::kArea) RecordSnapshot<FaceListClass, SnapshotLightFaces>(undo, this, RestoreFaces);
      break;
    case 2:
    case 3:
    case 5:
      RecordCommonUndo(this, command, data);
      break;
    default:
      break;
  }
}
