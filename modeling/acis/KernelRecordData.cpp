#include "acis/KernelRecordData.h"

#include <cstdio>

#include "acis/AcisBinding.h"
#include "acis/KernelData.h"
#include "cad_entities/core/EntData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kBlockWordVersion = 100;
constexpr short kRecordBodyVersion = 101;

}  // namespace

bool WriteRecordBody(EntData* entity, ModelStream* stream, short kind, bool include) {
  const long flag = std::ftell(stream);
  ModelWriteShort(stream, kind, 1);
  const short written = include ? WriteEntityAcisBody(entity, stream) : kKernelDataNone;
  if (written == kKernelDataFailed) return false;
  if (written == kKernelDataWritten) return true;
  // Nothing followed the flag, so the stream ends right after it.
  if (flag < 0 || std::fseek(stream, flag, SEEK_SET) != 0) return false;
  ModelWriteShort(stream, kind, 0);
  return !std::ferror(stream);
}

short ReadRecordBody(EntData* entity, ModelStream* stream, short kind) {
  if (ModelReadShort(stream, kind) == 0) return kRecordBodyNone;
  if (ReadEntityAcisBody(entity, stream)) return kRecordBodyBound;
  if (kern::Body* body = GetAcisEntity(entity)) DeleteAcisEntity(body);
  SetAcisEntity(entity, nullptr);
  // The reader may have run into the end of the file; the caller goes on
  // after the record.
  std::clearerr(stream);
  return kRecordBodyLost;
}

void WriteKernelBlockWord(EntData* entity, ModelStream* stream, short kind) {
  ModelWriteULong(stream, kind, KernelBlockHoldsBody(entity, GetBodyWriteFilter()) ? 1 : 0);
}

void ReadKernelBlockWord(EntData* entity, ModelStream* stream, short kind) {
  SetAcisBodyPlaceholder(entity, ModelReadULong(stream, kind) != 0);
}

short WriteBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, short saveVersion, bool include) {
  if (!entity || !stream) return 0;
  const long field = ModelWriteLengthBegin(stream, kind);
  if (saveVersion < kBodyInRecordSaveVersion) {
    ModelWriteShort(stream, kind, kBlockWordVersion);
    WriteKernelBlockWord(entity, stream, kind);
  } else {
    ModelWriteShort(stream, kind, kRecordBodyVersion);
    if (!WriteRecordBody(entity, stream, kind, include)) return 0;
  }
  ModelWriteLengthEnd(stream, kind, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short ReadBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, bool* bodyLost) {
  if (bodyLost) *bodyLost = false;
  if (kind == kEntLoadNothingMode || !entity || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream))
    return kEntLoadFailed;
  const long end = start + length;
  switch (ModelReadShort(stream, kind)) {
    case kBlockWordVersion:
      ReadKernelBlockWord(entity, stream, kind);
      break;
    case kRecordBodyVersion:
      if (ReadRecordBody(entity, stream, kind) == kRecordBodyLost && bodyLost) *bodyLost = true;
      break;
    default:
      return kEntSkip;
  }
  if (ModelReadPastEnd(stream, kind)) return kEntLoadFailed;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
