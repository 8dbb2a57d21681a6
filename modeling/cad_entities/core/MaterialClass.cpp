/*
 * Stores one block of material values for an entity and carries it through saving, loading and
 * undo. SaveData and LoadData must agree field for field, since the record holds plain values in a
 * fixed order behind a length and a version number. Loading fills a separate block and assigns it
 * to Own only after the last check. For undo, the recorder is handed Own together with three
 * callbacks that restore, free and capture copies of it.
 */
#include "cad_entities/core/MaterialClass.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"

namespace {

// The data is untyped, so its length is the only check that it is a Block; on a null pointer or
// another length the entity keeps its values.
void MaterialClassRestoreBlock(EntData* entity, void* data, int length) {
  if (!data || length != static_cast<int>(sizeof(MaterialClass::Block))) return;
  MaterialClass::Block block;
  std::memcpy(&block, data, sizeof block);
  RestoreMaterialBlock(entity, block);
}

void ReleaseBlock(void* data) { MemFree(data); }

bool CaptureBlock(EntData* entity, void** data, int* length) {
  auto* material = dynamic_cast<MaterialClass*>(entity);
  if (!material || !data || !length) return false;
  // Taken from MemAlloc because ReleaseBlock gives it back through MemFree. The outputs are set
  // only once the copy exists.
  void* block = MemAlloc(sizeof material->Own, kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, &material->Own, sizeof material->Own);
  *data = block;
  *length = static_cast<int>(sizeof material->Own);
  return true;
}

}  // namespace

MaterialClass::MaterialClass() { Header.SetKind(EntKind::kMaterial); }

int RestoreMaterialBlock(EntData* entity, const MaterialClass::Block& block) {
  auto* material = dynamic_cast<MaterialClass*>(entity);
  if (!material || material->Header.Kind != EntKind::kMaterial) return 0;
  material->Own = block;
  return 1;
}

short MaterialClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  Own.Color1.Write(stream, mode);
  Own.Color2.Write(stream, mode);
  ModelWriteFloat(stream, mode, Own.Value);
  Own.Point1.Write(stream, mode);
  Own.Point2.Write(stream, mode);
  Own.Point3.Write(stream, mode);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Flag1));
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Flag2));
  ModelWriteBlock(stream, mode, Own.Data.data(), kDataBytes);
  ModelWriteULong(stream, mode, Own.Tag);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short MaterialClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  // Position and remaining bytes are taken before the length is read, so the length counts from
  // its own field: a record at 1000 with length 120 ends at 1120.
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  // A record this class cannot take is skipped by its length, so that the
  // reader keeps it as it is.
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A material of the model file is kept unread: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  if (start < 0 || length > available) return skip("the record is cut short");
  if (ModelReadShort(stream, mode) != kRecordVersion) return skip("unknown record version");
  Block read;
  read.Color1.Read(stream, mode);
  read.Color2.Read(stream, mode);
  read.Value = ModelReadFloat(stream, mode);
  read.Point1.Read(stream, mode);
  read.Point2.Read(stream, mode);
  read.Point3.Read(stream, mode);
  read.Flag1 = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.Flag2 = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (ModelReadBlock(stream, mode, read.Data.data(), kDataBytes) != kDataBytes) return skip("the record is cut short");
  read.Tag = ModelReadULong(stream, mode);
  // Of the value reads above only the data block is checked on its own; this test covers the
  // others before Own changes.
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  Own = read;
  return kEntKeep;
}

void MaterialClass::UndoAction(int command, long data) {
  if (RecordCommonUndo(this, command, data)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || command != 6) return;
  // The recorder copies the block; the entity's own stays as it is.
  undo->RecordCustom(this, &Own, static_cast<int>(sizeof Own), MaterialClassRestoreBlock, ReleaseBlock, CaptureBlock);
  undo->RecordPoints(this);
}

bool MaterialClass::Regenerate() {
  LINK_MarkOutOfDate(0, this);
  // Cleared after the link call, so the flag ends at 0 whatever that call did to it.
  Header.SetOutOfDate(0);
  return true;
}
