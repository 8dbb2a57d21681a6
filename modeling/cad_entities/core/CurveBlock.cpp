#include "cad_entities/core/CurveBlock.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "cad_entities/core/EntHeader.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

constexpr long kBinaryField = 4;
constexpr long kTextField = 12;
constexpr int kTextDigits = 11;
// A block is small: version, sections and one id.
constexpr long kLargestBlock = 4096;
// Versions a later program may write; a short outside them is no block.
constexpr short kHighestVersion = 100;

long FieldSize(short mode) { return mode == kModelStreamText ? kTextField : kBinaryField; }

// The value of a text length field written as "%11ld"; -1 for any other line.
long TextFieldValue(const char* line) {
  if (std::strlen(line) != static_cast<std::size_t>(kTextDigits)) return -1;
  int i = 0;
  while (i < kTextDigits && line[i] == ' ') ++i;
  if (i == kTextDigits) return -1;
  for (int j = i; j < kTextDigits; ++j)
    if (!std::isdigit(static_cast<unsigned char>(line[j]))) return -1;
  return std::strtol(line + i, nullptr, 10);
}

// Reads the length field and the version when a block follows: *end is
// where the block says it ends, *fits whether the file still holds it.
// Otherwise the stream is put back and false answered.
bool OpenBlock(ModelStream* stream, short mode, long* end, bool* fits, short* version) {
  if (!stream || !(ModelStreamIsText(mode) || ModelStreamIsBinary(mode))) return false;
  const long start = std::ftell(stream);
  if (start < 0) return false;
  const long left = ModelBytesLeft(stream);
  long length = -1;
  if (mode == kModelStreamText) {
    char line[kTextDigits + 2] = {};
    if (ModelTextReadLine(stream, line, kTextDigits + 1)) length = TextFieldValue(line);
  } else if (left >= kBinaryField) {
    length = ModelReadLength(stream, mode);
  }
  bool block = length >= FieldSize(mode) + 1 && length <= kLargestBlock;
  if (block) {
    *version = ModelReadShort(stream, mode);
    block = *version >= 1 && *version <= kHighestVersion;
  }
  if (!block) {
    std::fseek(stream, start, SEEK_SET);
    return false;
  }
  *end = start + length;
  *fits = length <= left;
  return true;
}

}  // namespace

bool KindHasCurveBlock(int kind) {
  switch (kind) {
    case EntKind::kLine:
    case EntKind::kCircle:
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kEllipse:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline:
      return true;
    default:
      return false;
  }
}

namespace {

void WriteFields(ModelStream* stream, short mode, std::int32_t edgeId) {
  ModelWriteShort(stream, mode, CurveBlock::kVersion);
  ModelWriteSectionBegin(stream, mode, "CURVE");
  ModelWriteSectionBegin(stream, mode, "Edge Id");
  ModelWriteLong(stream, mode, edgeId);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionEnd(stream, mode);
}

// The length field written at once: the same bytes as reserving it and
// filling it in afterwards, without the two seeks (which flush the stream)
// that every curve of a model would cost.
void WriteLengthField(ModelStream* stream, short mode, long length) {
  if (mode == kModelStreamText) {
    char field[32];
    std::snprintf(field, sizeof field, "%11ld", length);
    ModelWriteBytes(stream, mode, field, kTextDigits);
  } else if (mode == kModelStreamBinary) {
    ModelWriteLong(stream, mode, static_cast<std::int32_t>(length));
  }
}

}  // namespace

short WriteCurveBlockFields(ModelStream* stream, short mode, std::int32_t edgeId) {
  if (!stream) return CurveBlock::kRead;
  if (!(ModelStreamIsText(mode) || ModelStreamIsBinary(mode))) {
    WriteFields(stream, mode, edgeId);
    return CurveBlock::kRead;
  }
  if (mode == kModelStreamBinary) {
    // Binary sections write nothing: a short and a long follow the field.
    WriteLengthField(stream, mode, kBinaryField + 2 + 4);
    WriteFields(stream, mode, edgeId);
    return CurveBlock::kRead;
  }
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (!memory) {
    const long field = ModelWriteLengthBegin(stream, mode);
    WriteFields(stream, mode, edgeId);
    ModelWriteLengthEnd(stream, mode, field);
    return CurveBlock::kRead;
  }
  WriteFields(memory, mode, edgeId);
  std::fclose(memory);
  WriteLengthField(stream, mode, FieldSize(mode) + static_cast<long>(size));
  if (size > 0) std::fwrite(buffer, 1, size, stream);
  std::free(buffer);
  return CurveBlock::kRead;
}

short ReadCurveBlockFields(ModelStream* stream, short mode, std::int32_t* edgeId) {
  long end = 0;
  bool fits = false;
  short version = 0;
  if (!OpenBlock(stream, mode, &end, &fits, &version)) return CurveBlock::kNotRead;
  if (version != CurveBlock::kVersion) {
    // Another version: skipped by its length when the file holds it.
    if (fits) std::fseek(stream, end, SEEK_SET);
    return CurveBlock::kNotRead;
  }
  // A version-1 block has a fixed form: its fields are read whatever its
  // length field says.
  ModelReadSectionBegin(stream, mode);
  ModelReadSectionBegin(stream, mode);
  const std::int32_t id = ModelReadLong(stream, mode);
  ModelReadSectionEnd(stream, mode);
  ModelReadSectionEnd(stream, mode);
  if (edgeId) *edgeId = id;
  return CurveBlock::kRead;
}

bool ReadCurveBlockBytes(ModelStream* stream, short mode, std::string* bytes) {
  const long start = stream ? std::ftell(stream) : -1;
  long end = 0;
  bool fits = false;
  short version = 0;
  if (!OpenBlock(stream, mode, &end, &fits, &version)) return false;
  if (!fits || version == CurveBlock::kVersion) {
    std::fseek(stream, start, SEEK_SET);
    return false;
  }
  // The bytes after the length field, the version included.
  std::fseek(stream, start + FieldSize(mode), SEEK_SET);
  const long at = std::ftell(stream);
  std::string data(static_cast<std::size_t>(end > at ? end - at : 0), '\0');
  if (!data.empty() && std::fread(data.data(), 1, data.size(), stream) != data.size()) {
    std::fseek(stream, start, SEEK_SET);
    return false;
  }
  if (bytes) *bytes = std::move(data);
  return true;
}

short WriteCurveBlockBytes(ModelStream* stream, short mode, const std::string& bytes) {
  if (!stream) return CurveBlock::kRead;
  const long field = ModelWriteLengthBegin(stream, mode);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream);
  ModelWriteLengthEnd(stream, mode, field);
  return CurveBlock::kRead;
}
