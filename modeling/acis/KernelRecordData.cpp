/*
 * Writes and reads the kernel body part of a model record. The two record functions frame it with
 * a length field and a version, and the version picks the path: 100 holds only the word about the
 * kernel block, 101 a body, 102 the entity's section and then a body. Writer and reader must pass
 * the same fields in the same order. A body that cannot be restored does not make the record
 * damaged: reading goes on at the record's end.
 */
#include "acis/KernelRecordData.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/KernelData.h"
#include "acis/UnrestoredBodies.h"
#include "cad_entities/core/EntData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kBlockWordVersion = 100;
constexpr short kRecordBodyVersion = 101;
constexpr short kSectionAndBodyVersion = 102;

}  // namespace

bool WriteRecordBody(EntData* entity, ModelStream* stream, short kind, bool include) {
  std::string data;
  const short made = include ? EntityAcisBodyData(entity, data) : kKernelDataNone;
  if (made == kKernelDataFailed) return false;
  // An entity left out by the caller and one without a body end alike: the flag 0 and nothing
  // after it.
  if (made != kKernelDataWritten || data.empty()) {
    ModelWriteShort(stream, kind, 0);
    return !std::ferror(stream);
  }
  ModelWriteShort(stream, kind, 1);
  if (ModelStreamIsText(kind)) {
    // The size counts the bytes of the data, not their hexadecimal digits, and must fit the 32-bit
    // field; longer data fails the save.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    const auto size = static_cast<std::int32_t>(data.size());
    ModelWriteLong(stream, kind, size);
    ModelWriteBlock(stream, kind, data.data(), size);
  } else {
    std::fwrite(data.data(), 1, data.size(), stream);
  }
  return !std::ferror(stream);
}

namespace {

// The stored body: hexadecimal lines after their size in text records of
// this version, the bytes up to the record's end otherwise.
bool ReadBodyData(ModelStream* stream, short kind, long end, std::string& data) {
  data.clear();
  if (ModelStreamIsText(kind)) {
    // One character tells the two text layouts apart: a 'K' starts data stored as it is, anything
    // else a size. It is put back, so both ways read from the same place.
    const int first = std::fgetc(stream);
    if (first != EOF) std::ungetc(first, stream);
    if (first != 'K') {
      // With 1000 bytes left a size of 501 is refused before the string grows, so a damaged number
      // cannot ask for a huge allocation.
      const std::int32_t size = ModelReadLong(stream, kind);
      // Two digits a byte.
      if (size <= 0 || size > ModelBytesLeft(stream) / 2) return false;
      data.resize(static_cast<std::size_t>(size));
      return ModelReadBlock(stream, kind, data.data(), size) == size;
    }
  }
  // Data without a size of its own runs from here to the record's end.
  const long at = std::ftell(stream);
  if (at < 0 || end <= at || end - at > ModelBytesLeft(stream)) return false;
  data.resize(static_cast<std::size_t>(end - at));
  return std::fread(data.data(), 1, data.size(), stream) == data.size();
}

}  // namespace

short ReadRecordBody(EntData* entity, ModelStream* stream, short kind, long end) {
  if (ModelReadShort(stream, kind) == 0) return kRecordBodyNone;
  std::string data;
  const bool whole = ReadBodyData(stream, kind, end, data);
  if (whole && RestoreEntityAcisBody(entity, data)) return kRecordBodyBound;
  if (kern::Body* body = GetAcisEntity(entity)) DeleteAcisEntity(body);
  SetAcisEntity(entity, nullptr);
  // Only data read whole is kept for writing back; a part of it would replace the stored body with
  // a cut one.
  if (whole) SetUnreadBody(entity, std::move(data));
  NoteUnrestoredBody(entity);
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

short WriteBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, short saveVersion, bool include,
                          const RecordSectionWriter& section) {
  if (!entity || !stream) return 0;
  const long field = ModelWriteLengthBegin(stream, kind);
  // Save version 5 gives a record of version 100, save version 6 one of 101, or 102 with a section
  // writer.
  if (saveVersion < kBodyInRecordSaveVersion) {
    ModelWriteShort(stream, kind, kBlockWordVersion);
    WriteKernelBlockWord(entity, stream, kind);
  } else {
    ModelWriteShort(stream, kind, section ? kSectionAndBodyVersion : kRecordBodyVersion);
    if (section) section(stream, kind);
    if (!WriteRecordBody(entity, stream, kind, include)) return 0;
  }
  ModelWriteLengthEnd(stream, kind, field);
  return std::ferror(stream) ? 0 : kEntKeep;
}

short ReadBodyOnlyRecord(EntData* entity, ModelStream* stream, short kind, bool* bodyLost,
                         const RecordSectionReader& section) {
  if (bodyLost) *bodyLost = false;
  if (kind == kEntLoadNothingMode || !entity || !stream) return kEntSkip;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, kind, &start, &end)) return kEntLoadFailed;
  const short version = ModelReadShort(stream, kind);
  // Every version this form knows carries something after the version: a
  // record that ends there is cut, and reading on would take the next
  // record's bytes.
  const bool known = version == kBlockWordVersion || version == kRecordBodyVersion || version == kSectionAndBodyVersion;
  if (known && std::ftell(stream) >= end) return kEntLoadFailed;
  switch (version) {
    case kBlockWordVersion:
      ReadKernelBlockWord(entity, stream, kind);
      break;
    case kSectionAndBodyVersion:
      // Only the section reader knows where the section stops, so without it the body cannot be
      // reached either.
      if (!section) return kEntSkip;
      if (!section(stream, kind, end)) return kEntLoadFailed;
      [[fallthrough]];
    case kRecordBodyVersion:
      if (ReadRecordBody(entity, stream, kind, end) == kRecordBodyLost && bodyLost) *bodyLost = true;
      break;
    default:
      return kEntSkip;
  }
  // Reading beyond the end is damage, while stopping short of it is accepted: the seek passes over
  // the rest.
  if (ModelReadPastEnd(stream, kind) || std::ftell(stream) > end) return kEntLoadFailed;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
