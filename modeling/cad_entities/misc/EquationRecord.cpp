#include "cad_entities/misc/EquationRecord.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// A text with its terminator, its length counting the terminator.
void WriteText(ModelStream* stream, short mode, const std::string& text, std::size_t size) {
  const std::size_t length = std::min(std::strlen(text.c_str()), size - 1);
  std::string bytes = text.substr(0, length);
  bytes.push_back('\0');
  ModelWriteShort(stream, mode, static_cast<std::int16_t>(bytes.size()));
  ModelWriteBytes(stream, mode, bytes.data(), static_cast<int>(bytes.size()));
}

// Nothing when the length does not fit the field or the rest of the record.
std::optional<std::string> ReadText(ModelStream* stream, short mode, std::size_t size, long end) {
  const std::int16_t length = ModelReadShort(stream, mode);
  if (length < 0 || static_cast<std::size_t>(length) > size) return std::nullopt;
  if (length == 0) return std::string();
  const long at = std::ftell(stream);
  if (at < 0 || length > end - at) return std::nullopt;
  // Exactly the stored bytes, so that a line break among them cannot end
  // the text early.
  std::string bytes;
  if (ModelStreamIsText(mode)) {
    if (!ModelTextReadString(stream, length, bytes)) return std::nullopt;
  } else {
    bytes.resize(static_cast<std::size_t>(length));
    if (ModelReadBytes(stream, mode, bytes.data(), length) != length) return std::nullopt;
  }
  // The last byte is the terminator, whatever the file holds there.
  bytes.resize(static_cast<std::size_t>(length) - 1);
  return std::string(bytes.c_str());
}

}  // namespace

short WriteEquationRecord(ModelStream* stream, short mode, const Equation& record) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kEquationRecordVersion);
  ModelWriteSectionBegin(stream, mode, "Equation");
  ModelWriteLong(stream, mode, record.dimensionId);
  ModelWriteShort(stream, mode, record.kind);
  ModelWriteShort(stream, mode, record.code);
  ModelWriteDouble(stream, mode, record.value);
  ModelWriteShort(stream, mode, record.aux);
  ModelWriteBool(stream, mode, record.unit != 0);
  ModelWriteBool(stream, mode, record.flag != 0);
  WriteText(stream, mode, record.name, Equation::kNameSize);
  WriteText(stream, mode, record.expression, Equation::kExpressionSize);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  return kEquationRecordDone;
}

short ReadEquationRecord(ModelStream* stream, short mode, Equation* record) {
  if (!stream || !record) return 0;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, mode);
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream)) return 0;
  const long end = start + length;
  const int level = ModelTextSectionLevel();
  const auto skip = [&] {
    // A section left open by a damaged field must not change how the
    // values after the record are read.
    while (ModelStreamIsText(mode) && ModelTextSectionLevel() > level) ModelTextSectionEnd(nullptr);
    std::fseek(stream, end, SEEK_SET);
    return kEquationRecordSkipped;
  };
  if (ModelReadShort(stream, mode) != kEquationRecordVersion) return skip();
  ModelReadSectionBegin(stream, mode);
  Equation read;
  read.dimensionId = ModelReadLong(stream, mode);
  read.kind = ModelReadShort(stream, mode);
  read.code = ModelReadShort(stream, mode);
  read.value = ModelReadDouble(stream, mode);
  read.aux = ModelReadShort(stream, mode);
  read.unit = ModelReadBool(stream, mode) ? 1 : 0;
  read.flag = ModelReadBool(stream, mode) ? 1 : 0;
  const std::optional<std::string> name = ReadText(stream, mode, Equation::kNameSize, end);
  const std::optional<std::string> expression =
      name ? ReadText(stream, mode, Equation::kExpressionSize, end) : std::nullopt;
  if (!expression) return skip();
  ModelReadSectionEnd(stream, mode);
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return 0;
  if (std::ftell(stream) > end) return skip();
  std::fseek(stream, end, SEEK_SET);
  record->dimensionId = read.dimensionId;
  record->kind = read.kind;
  record->code = read.code;
  record->value = read.value;
  record->aux = read.aux;
  record->unit = read.unit;
  record->flag = read.flag;
  record->name = *name;
  record->expression = *expression;
  return kEquationRecordDone;
}
