#pragma once
// Copies and undo of curves that keep a data block of their own (centre,
// radii, angles, rho) beside their defining points. Undo records the block
// before the points, because some forms keep values there that the points
// alone cannot give back; the entity class gives RestoreData(entity, block)
// and the accessor of its current block.
#include <cstring>
#include <new>

#include "base/Memory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/Xform3D.h"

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

// A copy of a curve with the same defining points and header, moved by the
// transform; copyData gives the copy the class's own data block. Null when
// the curve has no points or they cannot be copied.
template <class Curve, class CopyData>
EntData* CopyCurveEntity(const Curve& source, const Xform3D& xform, CopyData copyData) {
  if (!source.Pts || source.NumDefPts <= 0) return nullptr;
  auto* copy = new (std::nothrow) Curve;
  if (!copy) return nullptr;
  copy->AssignPoints(source.Pts, source.NumDefPts);
  if (copy->NumDefPts != source.NumDefPts) {
    delete copy;
    return nullptr;
  }
  copyData(*copy);
  EntHeader::InitForCopy(&source.Header, &copy->Header);
  copy->Header.MarkedPoint = 0;
  copy->Header.Deleted = 0;
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  copy->Transform(request);
  return copy;
}
