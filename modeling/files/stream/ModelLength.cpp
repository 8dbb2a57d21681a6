/*
 * Maintains the length field that starts a record and measures how much of a stream is left. A
 * writer keeps the position from ModelWriteLengthBegin, writes the record and hands the position
 * to ModelWriteLengthEnd. Since the caller holds that position, records can nest. Readers take the
 * field with ModelReadLength or ModelReadRecordBounds and check it against ModelBytesLeft before
 * relying on it.
 */
#include "files/stream/ModelLength.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelStreamBytes.h"
#include "files/stream/ModelTextCodec.h"
#include "files/stream/ModelTextScan.h"

namespace {

constexpr int kTextFieldDigits = 11;
constexpr int kBinaryFieldBytes = 4;

}  // namespace

long ModelWriteLengthBegin(ModelStream* stream, short kind) {
  if (!stream) return 0;
  const long at = std::ftell(stream);
  // The placeholder must take as many bytes as ModelWriteLengthEnd fills in later, or the data
  // after it would be overwritten.
  if (kind == kModelStreamText)
    ModelWriteBytes(stream, kind, "           ", kTextFieldDigits);
  else if (kind == kModelStreamBinary)
    ModelWriteLong(stream, kind, 0);
  return at;
}

int ModelWriteLengthEnd(ModelStream* stream, short kind, long fieldPosition) {
  if (!stream) return 0;
  const long end = std::ftell(stream);
  if (kind != kModelStreamText && kind != kModelStreamBinary) return 0;
  // The length counts the field too: a field at 100 in a record ending at 150 gives 50.
  const long length = end - fieldPosition;
  char field[32];
  int size = kBinaryFieldBytes;
  if (kind == kModelStreamText) {
    std::snprintf(field, sizeof field, "%11ld", length);
    size = kTextFieldDigits;
  } else {
    // Most significant byte first, as ModelReadLong expects: 50 becomes 0, 0, 0, 50.
    for (int i = 0; i < kBinaryFieldBytes; ++i)
      field[i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * (kBinaryFieldBytes - 1 - i))) & 0xFF);
  }
  // A record is mostly still in the stream's buffer when it ends; the
  // field is filled in there, without a seek that would write the buffer.
  if (length >= 0 && ModelPatchBuffered(stream, static_cast<std::size_t>(length), field, static_cast<std::size_t>(size)))
    return 0;
  // Reached when the field could not be filled in within the buffer; it is then written at its
  // position in the file.
  if (std::fseek(stream, fieldPosition, SEEK_SET) != 0) return -1;
  ModelWriteBytes(stream, kind, field, size);
  return std::fseek(stream, end, SEEK_SET);
}

std::int32_t ModelReadLength(ModelStream* stream, short kind) {
  if (!stream) return 0;
  if (kind == kModelStreamBinary) return ModelReadLong(stream, kind);
  if (kind != kModelStreamText) return 0;
  char line[kTextFieldDigits + 2];
  if (!ModelTextReadLine(stream, line, kTextFieldDigits + 1)) return 0;
  long value = 0;
  if (ModelScanLong(line, &value) != TextScan::kValue) return 0;
  return static_cast<std::int32_t>(value);
}

bool ModelLengthFieldAhead(ModelStream* stream, short kind) {
  if (!stream || (kind != kModelStreamText && kind != kModelStreamBinary)) return false;
  const long at = std::ftell(stream);
  if (at < 0) return false;
  bool field = false;
  if (kind == kModelStreamBinary) {
    const std::int32_t length = ModelReadLong(stream, kind);
    // The past-end test is needed because missing bytes read as 0. A length below 4 could not even
    // cover its own field.
    field = !ModelReadPastEnd(stream, kind) && length >= kBinaryFieldBytes &&
            length - kBinaryFieldBytes <= ModelBytesLeft(stream);
  } else {
    char line[kTextFieldDigits + 2] = {};
    if (ModelTextReadLine(stream, line, kTextFieldDigits + 1)) {
      int i = 0;
      while (i < kTextFieldDigits && line[i] == ' ') ++i;
      const int digitsFrom = i;
      while (i < kTextFieldDigits && line[i] >= '0' && line[i] <= '9') ++i;
      // The digits must end exactly in the eleventh column: nine blanks and "50" pass, while a
      // bare "50", a minus sign or a blank line does not.
      field = i == kTextFieldDigits && i > digitsFrom && line[i] == '\0';
    }
  }
  // The probe may have run into the end of the stream; the caller must not find its end or error
  // flag set.
  std::clearerr(stream);
  if (std::fseek(stream, at, SEEK_SET) != 0) return false;
  return field;
}

int ModelSeek(ModelStream* stream, short, long offset) {
  if (!stream) return -1;
  return std::fseek(stream, offset, SEEK_SET);
}

int ModelFileFlush(ModelStream* stream) {
  if (!stream) return -1;
  // The order matters: fsync commits only what the system already has, so the stream's own buffer
  // must go out first.
  if (const int flushed = std::fflush(stream); flushed != 0) return flushed;
  return ::fsync(::fileno(stream));
}

long GetFileLength(const char* path) {
  if (!path || !*path) return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return -1;
  std::fseek(file, 0, SEEK_END);
  const long length = std::ftell(file);
  std::fclose(file);
  return length;
}

bool ModelReadRecordBounds(ModelStream* stream, short kind, long* start, long* end) {
  const long at = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  // Only the part after the field must still be ahead. For a binary length of 50, four bytes are
  // already read, so 46 must be left. On failure start and end stay untouched.
  if (at < 0 || length <= 0 || length - (std::ftell(stream) - at) > ModelBytesLeft(stream)) return false;
  *start = at;
  *end = at + length;
  return true;
}

long ModelBytesLeft(ModelStream* stream) {
  if (!stream) return 0;
  const long at = std::ftell(stream);
  if (at < 0) return 0;
  long end = ModelStreamKnownSize(stream);
  // The size from the file system keeps the stream's read buffer intact.
  struct stat info {};
  // A negative known size means that the file system has to be asked.
  if (end < 0) {
    if (::fstat(::fileno(stream), &info) != 0) return 0;
    end = static_cast<long>(info.st_size);
  }
  // A position beyond the end counts as nothing left, not as a negative number.
  return end > at ? end - at : 0;
}

bool ModelHasBytesLeft(ModelStream* stream, long long count) {
  if (!stream) return false;
  if (count <= static_cast<long long>(ModelBuffered(stream).size)) return true;
  return count <= ModelBytesLeft(stream);
}
