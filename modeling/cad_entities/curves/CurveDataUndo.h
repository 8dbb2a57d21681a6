#pragma once
// Undo of a curve's own data block (centre, radii, angles, rho): recorded
// before its defining points, because some forms keep values there that the
// points alone cannot give back. The entity class gives RestoreData(entity,
// block) and the accessor of its current block.
#include <cstring>

#include "base/Memory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/UndoRecorder.h"

template <class Entity, class Block, const Block& (Entity::*Current)() const>
struct CurveDataUndo {
  static void Restore(EntData* entity, void* data, int length) {
    if (length == static_cast<int>(sizeof(Block))) Entity::RestoreData(entity, data);
  }

  static bool Capture(EntData* entity, void** data, int* length) {
    auto* curve = dynamic_cast<Entity*>(entity);
    if (!curve || !data || !length) return false;
    // The undo manager frees the block with MemFree.
    void* block = MemAlloc(static_cast<int>(sizeof(Block)), kMemTagGeneral);
    if (!block) return false;
    const Block current = (curve->*Current)();
    std::memcpy(block, &current, sizeof current);
    *data = block;
    *length = static_cast<int>(sizeof(Block));
    return true;
  }

  static void Record(Entity* curve) {
    UndoRecorder* undo = gUndoRecorder;
    if (!undo || !curve) return;
    const Block block = (curve->*Current)();
    undo->RecordCustom(curve, &block, static_cast<int>(sizeof block), Restore, nullptr, Capture);
  }
};
