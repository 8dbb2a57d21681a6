// The symbol's model-file record and its undo snapshot.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "drafting/SymbolClass.h"
#include "files/stream/ModelLength.h"

namespace {

void SymbolRecordWritePoint(ModelStream* stream, short mode, const Pt3D& p) {
  ModelWriteDouble(stream, mode, p.x);
  ModelWriteDouble(stream, mode, p.y);
  ModelWriteDouble(stream, mode, p.z);
}

Pt3D SymbolRecordReadPoint(ModelStream* stream, short mode) {
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  return p;
}

void SymbolRecordReplaySnapshot(EntData* entity, void* data, int length) {
  // The bytes are read back as a SymbolData, so a block of another length, or none, is ignored and
  // the entity stays as it is.
  if (data && length == static_cast<int>(sizeof(SymbolData)))
    SymbolClass::RestoreSnapshot(entity, *static_cast<const SymbolData*>(data));
}

// Pairs with the MemAlloc in SymbolRecordCaptureSnapshot; a block from another allocator must not
// be handed over with this callback.
void SymbolRecordReleaseSnapshot(void* data) { MemFree(data); }

// Each record owns its own copy of the block.
bool SymbolRecordCaptureSnapshot(EntData* entity, void** data, int* length) {
  // On each failure the two outputs are left unwritten, so the caller may use them only after
  // true.
  auto* symbol = dynamic_cast<SymbolClass*>(entity);
  if (!symbol || !data || !length) return false;
  auto* block = static_cast<SymbolData*>(MemAlloc(sizeof(SymbolData), kMemTagGeneral));
  if (!block) return false;
  std::memcpy(static_cast<void*>(block), &symbol->Data, sizeof(SymbolData));
  *data = block;
  *length = static_cast<int>(sizeof(SymbolData));
  return true;
}

}  // namespace

short SymbolClass::SaveData(ModelStream* stream, short mode, short) {
  // The returned field goes back to ModelWriteLengthEnd, so everything that belongs to the record
  // has to be written between the two calls, in the order LoadData reads it.
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  SymbolRecordWritePoint(stream, mode, Data.ScaleVector);
  SymbolRecordWritePoint(stream, mode, Data.Rotation);
  SymbolRecordWritePoint(stream, mode, Data.XAxis);
  SymbolRecordWritePoint(stream, mode, Data.YAxis);
  Data.Xform.Write(stream, mode);
  Data.InverseXform.Write(stream, mode);
  // The zeroed buffer keeps leftover characters behind the terminator out of the file. At most 79
  // of the 80 bytes are copied, so the last one stays zero.
  char name[kNameSize] = {};
  std::memcpy(name, Data.SymbolName, strnlen(Data.SymbolName, kNameSize - 1));
  ModelWriteBytes(stream, mode, name, kNameSize);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Data.MirrorCode));
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short SymbolClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  // Both values are taken before the length is read, because the length counts from the length
  // field itself: a record starting at 1000 with length 500 ends at 1500.
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A symbol of the model file cannot be read: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  // With such a length the skip does not seek, since the end it names lies beyond the stream.
  if (length > available) return skip("the record is cut short");
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version != kRecordVersion) return skip("unknown record version");
  // Fields go into a local block first, so a record that fails midway leaves Data untouched.
  SymbolData read;
  read.ScaleVector = SymbolRecordReadPoint(stream, mode);
  read.Rotation = SymbolRecordReadPoint(stream, mode);
  read.XAxis = SymbolRecordReadPoint(stream, mode);
  read.YAxis = SymbolRecordReadPoint(stream, mode);
  read.Xform.Read(stream, mode);
  read.InverseXform.Read(stream, mode);
  char name[kNameSize] = {};
  ModelReadBytes(stream, mode, name, kNameSize);
  // A name that fills its block is cut to leave room for the terminator.
  name[kNameSize - 1] = '\0';
  std::memcpy(read.SymbolName, name, kNameSize);
  read.MirrorCode = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  // A record longer than the fields read here is stepped over to its stated end, so the next read
  // starts after it.
  if (start >= 0 && length > 0 && std::ftell(stream) < start + length) std::fseek(stream, start + length, SEEK_SET);
  Data = read;
  // The subtype must already be in Header here. A definition drops whatever transforms the record
  // held and is marked as a member again.
  if (IsDefinition()) {
    Data.Xform.Reset();
    Data.InverseXform.Reset();
    Header.Member = 1;
  }
  return kEntKeep;
}

int SymbolClass::RestoreSnapshot(EntData* entity, const SymbolData& data) {
  auto* symbol = dynamic_cast<SymbolClass*>(entity);
  if (!symbol || entity->Header.Kind != EntKind::kSymbol) return 0;
  symbol->Data = data;
  return 1;
}

void SymbolClass::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  if (command != 6) {
    RecordCommonUndo(this, command, data);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  undo->RecordCustom(this, &Data, static_cast<int>(sizeof Data), SymbolRecordReplaySnapshot, SymbolRecordReleaseSnapshot, SymbolRecordCaptureSnapshot);
  // The custom record covers only Data, so the common action 1 is recorded after it as well.
  RecordCommonUndo(this, 1, 0);
}
