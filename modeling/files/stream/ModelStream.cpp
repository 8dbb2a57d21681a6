/*
 * Routes each typed value to the text or the binary codec according to the kind passed with every
 * call. Scalars go through the Write and Read templates, and strings are built from a 16-bit
 * length plus codec calls for the characters. No state is kept here, so the caller must pass the
 * same kind throughout a stream and read values in the order they were written. Scalar readers
 * answer only the value; ModelReadPastEnd is the separate question whether the stream ran out.
 */
#include "files/stream/ModelStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "files/stream/ModelBinCodec.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// T is deduced from the value and from both codec functions, so a codec function of another width
// fails to compile instead of converting silently.
template <typename T>
short Write(ModelStream* stream, short kind, T value, short (*text)(ModelStream*, T),
            short (*binary)(ModelStream*, T)) {
  if (!stream) return 0;
  if (ModelStreamIsText(kind)) return text(stream, value);
  if (ModelStreamIsBinary(kind)) return binary(stream, value);
  return 0;
}

// The zero answered for a null stream or another kind looks just like a stored zero.
template <typename T>
T Read(ModelStream* stream, short kind, T (*text)(ModelStream*), T (*binary)(ModelStream*)) {
  if (!stream) return T{};
  if (ModelStreamIsText(kind)) return text(stream);
  if (ModelStreamIsBinary(kind)) return binary(stream);
  return T{};
}

// Booleans are stored as these characters through the char functions, so they have no codec form
// of their own.
constexpr std::int8_t kTrue = 'T';
constexpr std::int8_t kFalse = 'F';

}  // namespace

bool ModelStreamIsText(short kind) { return kind == kModelStreamText || kind == kPlainTextStream; }

bool ModelStreamIsBinary(short kind) { return kind == kModelStreamBinary || kind == kPlainBinaryStream; }

short ModelWriteChar(ModelStream* stream, short kind, std::int8_t value) {
  return Write(stream, kind, value, ModelTextWriteChar, ModelBinWriteChar);
}
short ModelWriteShort(ModelStream* stream, short kind, std::int16_t value) {
  return Write(stream, kind, value, ModelTextWriteShort, ModelBinWriteShort);
}
short ModelWriteInt(ModelStream* stream, short kind, std::int32_t value) {
  return Write(stream, kind, value, ModelTextWriteInt, ModelBinWriteInt);
}
short ModelWriteULong(ModelStream* stream, short kind, std::uint32_t value) {
  return Write(stream, kind, value, ModelTextWriteULong, ModelBinWriteULong);
}
short ModelWriteLong(ModelStream* stream, short kind, std::int32_t value) {
  return Write(stream, kind, value, ModelTextWriteLong, ModelBinWriteLong);
}
short ModelWriteFloat(ModelStream* stream, short kind, float value) {
  return Write(stream, kind, value, ModelTextWriteFloat, ModelBinWriteFloat);
}
short ModelWriteDouble(ModelStream* stream, short kind, double value) {
  return Write(stream, kind, value, ModelTextWriteDouble, ModelBinWriteDouble);
}
short ModelWriteBool(ModelStream* stream, short kind, bool value) {
  return ModelWriteChar(stream, kind, value ? kTrue : kFalse);
}

std::int8_t ModelReadChar(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadChar, ModelBinReadChar);
}
std::int16_t ModelReadShort(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadShort, ModelBinReadShort);
}
std::int32_t ModelReadInt(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadInt, ModelBinReadInt);
}
std::uint32_t ModelReadULong(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadULong, ModelBinReadULong);
}
std::int32_t ModelReadLong(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadLong, ModelBinReadLong);
}
float ModelReadFloat(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadFloat, ModelBinReadFloat);
}
double ModelReadDouble(ModelStream* stream, short kind) {
  return Read(stream, kind, ModelTextReadDouble, ModelBinReadDouble);
}
// A null stream or an unknown kind yields 0 from ModelReadChar and therefore false.
bool ModelReadBool(ModelStream* stream, short kind) { return ModelReadChar(stream, kind) == kTrue; }

short ModelWriteString(ModelStream* stream, short kind, const char* text) {
  if (!stream || !(ModelStreamIsText(kind) || ModelStreamIsBinary(kind))) return 0;
  const size_t full = text ? std::strlen(text) : 0;
  // The length must fit its signed 16-bit field, so a text of 40000 characters is stored as its
  // first 32767, and the result does not report the cut.
  const auto length = static_cast<std::int16_t>(std::min<size_t>(full, std::numeric_limits<std::int16_t>::max()));
  short ok = ModelWriteShort(stream, kind, length);
  // An empty text is its length alone, with no NUL after it; the readers likewise stop at a length
  // of 0.
  if (length == 0) return ok;
  if (ModelStreamIsText(kind)) return ok && ModelTextWriteChars(stream, text, length);
  ok = ok && ModelBinWriteBytes(stream, text, length) == length;
  // The NUL is written on its own because a text that was cut has an ordinary character at that
  // place.
  return ok && ModelBinWriteChar(stream, 0);
}

short ModelReadString(ModelStream* stream, short kind, char* buffer, int bufferSize) {
  if (!stream || !buffer || bufferSize <= 0 || !(ModelStreamIsText(kind) || ModelStreamIsBinary(kind))) return 0;
  // Terminated before anything is read, so that an empty string leaves a valid buffer. The
  // refusals above leave the buffer untouched.
  buffer[0] = '\0';
  const int length = ModelReadShort(stream, kind);
  if (length <= 0) return 1;
  if (ModelStreamIsText(kind)) return ModelTextReadChars(stream, buffer, length, bufferSize);
  // The whole string and its NUL are read whatever bufferSize is, so that the stream stands at the
  // next value. With length 10 and bufferSize 4, 11 bytes are taken and 3 characters kept.
  std::vector<char> bytes(static_cast<size_t>(length) + 1, '\0');
  const int read = ModelBinReadBytes(stream, bytes.data(), length + 1);
  // Replaces whatever was stored in the NUL's place, so that the copy below ends within bytes.
  bytes[static_cast<size_t>(length)] = '\0';
  std::strncpy(buffer, bytes.data(), static_cast<size_t>(bufferSize - 1));
  buffer[bufferSize - 1] = '\0';
  // Only a short read counts as failure; truncation to the buffer does not.
  return read == length + 1 ? 1 : 0;
}

short ModelWriteStdString(ModelStream* stream, short kind, const std::string& text) {
  // Passing c_str ends the stored text at the first NUL inside the string.
  return ModelWriteString(stream, kind, text.c_str());
}

short ModelReadStdString(ModelStream* stream, short kind, std::string& text) {
  text.clear();
  if (!stream || !(ModelStreamIsText(kind) || ModelStreamIsBinary(kind))) return 0;
  const int length = ModelReadShort(stream, kind);
  if (length <= 0) return 1;
  if (ModelStreamIsText(kind)) return ModelTextReadString(stream, length, text);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  const int read = ModelBinReadBytes(stream, bytes.data(), length + 1);
  // Assigning from c_str drops the stored NUL, and the text also ends at any earlier one.
  text = bytes.c_str();
  return read == length + 1 ? 1 : 0;
}

short ModelWriteBytes(ModelStream* stream, short kind, const void* data, int length) {
  if (ModelStreamIsText(kind)) return ModelTextWriteBytes(stream, data, length);
  // Any positive count is success here, whereas ModelWriteBlock asks for the full length.
  if (ModelStreamIsBinary(kind)) return ModelBinWriteBytes(stream, data, length) > 0 ? 1 : 0;
  return 0;
}

int ModelReadBytes(ModelStream* stream, short kind, void* buffer, int length) {
  if (ModelStreamIsText(kind)) return ModelTextReadBytes(stream, buffer, length);
  if (ModelStreamIsBinary(kind)) return ModelBinReadBytes(stream, buffer, length);
  return 0;
}

short ModelWriteBlock(ModelStream* stream, short kind, const void* data, int length) {
  if (ModelStreamIsText(kind)) return ModelTextWriteBlock(stream, data, length);
  // The raw kind is accepted only by the two block functions. A length of 0 answers 0 even though
  // nothing was left unwritten.
  if (ModelStreamIsBinary(kind) || kind == kModelStreamRaw) return ModelBinWriteBytes(stream, data, length) == length && length > 0 ? 1 : 0;
  return 0;
}

int ModelReadBlock(ModelStream* stream, short kind, void* buffer, int length) {
  if (ModelStreamIsText(kind)) return ModelTextReadBlock(stream, buffer, length);
  // A negative count, which ModelReadBytes passes on, becomes 0 here, so a binary or raw caller
  // can add up the results.
  if (ModelStreamIsBinary(kind) || kind == kModelStreamRaw) return std::max(0, ModelBinReadBytes(stream, buffer, length));
  return 0;
}

// The four section functions answer 0 in every case, even after a section was handled, so their
// results must not be combined into an ok flag.
short ModelWriteSectionBegin(ModelStream* stream, short kind, const char* name) {
  if (stream && ModelStreamIsText(kind)) ModelTextSectionBegin(stream, name);
  return 0;
}

short ModelWriteSectionEnd(ModelStream* stream, short kind) {
  if (stream && ModelStreamIsText(kind)) ModelTextSectionEnd(stream);
  return 0;
}

short ModelReadSectionBegin(ModelStream* stream, short kind) {
  if (stream && ModelStreamIsText(kind)) ModelTextReadSectionBegin(stream);
  return 0;
}

short ModelReadSectionEnd(ModelStream* stream, short kind) {
  if (stream && ModelStreamIsText(kind)) ModelTextReadSectionEnd(stream);
  return 0;
}

bool ModelReadPastEnd(ModelStream* stream, short kind) {
  if (!stream) return true;
  // The codec's check takes no stream, so its answer does not depend on the one passed here; only
  // the error flag does.
  if (ModelStreamIsText(kind)) return ModelTextReadPastEnd() || std::ferror(stream);
  // The end flag is set by a read that asks for more than there is: taking exactly the last byte
  // leaves this false, and the next read makes it true.
  return std::feof(stream) || std::ferror(stream);
}
