#include "files/stream/ModelTextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/stream/ModelNumberText.h"
#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelStreamBytes.h"
#include "files/stream/ModelTextScan.h"

namespace {

constexpr int kLineMax = 127;
constexpr int kBlockBytesPerLine = 40;

signed char gSectionLevel = 0;
// Set when a read found the end of the stream before its value.
bool gPastEnd = false;
char gLine[kLineMax + 1];

char Separator() { return gSectionLevel > 0 ? ' ' : '\n'; }

short Written(ModelStream* stream, bool put) { return put && !ferror_unlocked(stream) ? 1 : 0; }

void Put(ModelStream* stream, const char* text) { ModelPutBytes(stream, text, std::strlen(text)); }

void PutChar(ModelStream* stream, char c) { ModelPutBytes(stream, &c, 1); }

void WriteIndent(ModelStream* stream) {
  for (int i = 0; i < gSectionLevel; ++i) Put(stream, "  ");
}

// A value's text and its separator.
template <typename T>
short WriteValue(ModelStream* stream, int (*format)(char*, T), T value) {
  if (!stream) return 0;
  char text[kModelNumberTextMax + 1];
  int length = format(text, value);
  text[length++] = Separator();
  return Written(stream, ModelPutBytes(stream, text, static_cast<std::size_t>(length)));
}

// Outside sections a value occupies a whole line; inside one it is scanned
// straight from the stream.
template <typename T>
T ReadValue(ModelStream* stream, TextScan (*fromStream)(ModelStream*, T*), TextScan (*fromText)(const char*, T*)) {
  T value{};
  if (!stream) return value;
  if (gSectionLevel > 0) {
    const TextScan scanned = fromStream(stream, &value);
    if (scanned == TextScan::kEnd) gPastEnd = true;
    if (scanned != TextScan::kValue) return T{};
    return value;
  }
  if (!ModelTextReadLine(stream, gLine, kLineMax)) return T{};
  if (fromText(gLine, &value) != TextScan::kValue) return T{};
  return value;
}

// A line ends at CR, LF, CR LF or LF CR; c is the first end character read.
void ConsumeLineEnd(ModelStream* stream, int c) { ModelSkipByte(stream, c == '\r' ? '\n' : '\r'); }

// Reads one whole line of any length; false at the end of the stream.
bool ReadWholeLine(ModelStream* stream, std::string& out) {
  out.clear();
  int c = ModelTakeByte(stream);
  if (c == EOF) return false;
  for (; c != EOF; c = ModelTakeByte(stream)) {
    if (c == '\r' || c == '\n') {
      ConsumeLineEnd(stream, c);
      break;
    }
    out += static_cast<char>(c);
  }
  return true;
}

// Passes over the rest of a line; at the end of the stream it counts as a
// read past the end, as a line read there does.
void SkipLine(ModelStream* stream) {
  int c = getc_unlocked(stream);
  if (c == EOF) {
    gPastEnd = true;
    return;
  }
  while (c != EOF && c != '\r' && c != '\n') c = getc_unlocked(stream);
  if (c != EOF) ConsumeLineEnd(stream, c);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

ModelStream* ModelTextOpen(const char* path, int mode) {
  gSectionLevel = 0;
  gPastEnd = false;
  if (!path) return nullptr;
  return mode == 4 ? ModelStreamOpenText(path) : ModelStreamOpen(path, "w+");
}

void ModelTextClose(ModelStream* stream) {
  gSectionLevel = 0;
  gPastEnd = false;
  if (stream) ModelStreamClose(stream);
}

short ModelTextReadLine(ModelStream* stream, char* buffer, int max) {
  if (!stream || !buffer || max < 0) return 0;
  // Mostly the line and its end are in the buffer already.
  const ModelBufferedBytes ahead = ModelBuffered(stream);
  const std::size_t look = std::min(ahead.size, static_cast<std::size_t>(max) + 1);
  for (std::size_t i = 0; i < look; ++i) {
    const char c = ahead.data[i];
    if (c != '\r' && c != '\n') continue;
    std::memcpy(buffer, ahead.data, i);
    buffer[i] = '\0';
    ModelTakeBuffered(stream, i + 1);
    ConsumeLineEnd(stream, c);
    return 1;
  }
  if (look == static_cast<std::size_t>(max) + 1) {
    std::memcpy(buffer, ahead.data, static_cast<std::size_t>(max));
    buffer[max] = '\0';
    ModelTakeBuffered(stream, static_cast<std::size_t>(max));
    return 1;
  }
  int count = 0;
  int c = ModelPeekByte(stream);
  if (c == EOF) {
    buffer[0] = '\0';
    gPastEnd = true;
    return 0;
  }
  // A character past max stays for the next line.
  for (; c != EOF; c = ModelPeekByte(stream)) {
    if (c == '\r' || c == '\n') {
      ModelTakeByte(stream);
      ConsumeLineEnd(stream, c);
      break;
    }
    if (count == max) break;
    buffer[count++] = static_cast<char>(ModelTakeByte(stream));
  }
  buffer[count] = '\0';
  return 1;
}

short ModelTextWriteChar(ModelStream* stream, std::int8_t value) {
  return WriteValue<long>(stream, ModelDecimalText, value);
}

short ModelTextWriteShort(ModelStream* stream, std::int16_t value) {
  return WriteValue<long>(stream, ModelDecimalText, value);
}

short ModelTextWriteInt(ModelStream* stream, std::int32_t value) {
  return WriteValue<long>(stream, ModelDecimalText, value);
}

short ModelTextWriteULong(ModelStream* stream, std::uint32_t value) {
  return WriteValue(stream, ModelHexText, value);
}

short ModelTextWriteLong(ModelStream* stream, std::int32_t value) {
  return WriteValue<long>(stream, ModelDecimalText, value);
}

short ModelTextWriteFloat(ModelStream* stream, float value) { return WriteValue(stream, ModelFloatText, value); }

short ModelTextWriteDouble(ModelStream* stream, double value) { return WriteValue(stream, ModelDoubleText, value); }

// A short or an int takes the low bits of the long scanned, as "%hd" and
// "%d" do.
std::int8_t ModelTextReadChar(ModelStream* stream) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(ModelTextReadShort(stream) & 0xFF));
}

std::int16_t ModelTextReadShort(ModelStream* stream) {
  return static_cast<std::int16_t>(ReadValue<long>(stream, ModelScanLong, ModelScanLong));
}

std::int32_t ModelTextReadInt(ModelStream* stream) {
  return static_cast<std::int32_t>(ReadValue<long>(stream, ModelScanLong, ModelScanLong));
}

std::uint32_t ModelTextReadULong(ModelStream* stream) {
  return static_cast<std::uint32_t>(ReadValue<unsigned long>(stream, ModelScanHex, ModelScanHex));
}

std::int32_t ModelTextReadLong(ModelStream* stream) {
  return static_cast<std::int32_t>(ReadValue<long>(stream, ModelScanLong, ModelScanLong));
}

float ModelTextReadFloat(ModelStream* stream) { return ReadValue<float>(stream, ModelScanFloat, ModelScanFloat); }

double ModelTextReadDouble(ModelStream* stream) { return ReadValue<double>(stream, ModelScanDouble, ModelScanDouble); }

short ModelTextWriteBytes(ModelStream* stream, const void* data, int length) {
  if (!stream || !data || length <= 0) return 0;
  ModelPutBytes(stream, data, static_cast<size_t>(length));
  PutChar(stream, '\n');
  return Written(stream, true);
}

int ModelTextReadBytes(ModelStream* stream, void* buffer, int max) {
  if (!stream || !buffer || max < 0) return -1;
  std::string line(static_cast<size_t>(max) + 1, '\0');
  if (!ModelTextReadLine(stream, line.data(), max)) return -1;
  const int count = static_cast<int>(std::strlen(line.c_str()));
  std::memcpy(buffer, line.data(), static_cast<size_t>(count));
  return count;
}

short ModelTextWriteBlock(ModelStream* stream, const void* data, int length) {
  if (!stream || !data || length <= 0) return 0;
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(data);
  char line[2 * kBlockBytesPerLine + 1];
  for (int from = 0; from < length; from += kBlockBytesPerLine) {
    const int count = std::min(kBlockBytesPerLine, length - from);
    for (int i = 0; i < count; ++i) {
      line[2 * i] = kDigits[bytes[from + i] >> 4];
      line[2 * i + 1] = kDigits[bytes[from + i] & 0xF];
    }
    int used = 2 * count;
    if (count == kBlockBytesPerLine) line[used++] = '\n';
    ModelPutBytes(stream, line, static_cast<size_t>(used));
  }
  PutChar(stream, '\n');
  return Written(stream, true);
}

int ModelTextReadBlock(ModelStream* stream, void* buffer, int length) {
  if (!stream || !buffer || length <= 0) return 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  int decoded = 0;
  std::string line;
  while (decoded < length && ReadWholeLine(stream, line)) {
    for (size_t i = 0; i < line.size() && decoded < length; i += 2) {
      const int high = HexDigit(line[i]);
      const int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
      if (high < 0) break;
      bytes[decoded++] = static_cast<unsigned char>(low < 0 ? high : high * 16 + low);
      if (low < 0) break;
    }
  }
  if (length % kBlockBytesPerLine == 0) ReadWholeLine(stream, line);
  return decoded;
}

short ModelTextWriteChars(ModelStream* stream, const char* text, int length) {
  if (!stream || !text || length <= 0) return 0;
  ModelPutBytes(stream, text, static_cast<size_t>(length));
  PutChar(stream, '\n');
  return Written(stream, true);
}

short ModelTextReadChars(ModelStream* stream, char* buffer, int length, int bufferSize) {
  if (!stream || !buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  std::string text;
  const short ok = ModelTextReadString(stream, length, text);
  std::strncpy(buffer, text.c_str(), static_cast<size_t>(bufferSize - 1));
  buffer[bufferSize - 1] = '\0';
  return ok;
}

short ModelTextReadString(ModelStream* stream, int length, std::string& text) {
  text.clear();
  if (!stream || length <= 0) return 0;
  // Inside a section the count was scanned and its separating blank is
  // still ahead of the characters.
  if (gSectionLevel > 0) {
    ModelSkipByte(stream, ' ');
  }
  // Exactly the stored characters, so that a line break inside the text
  // does not end it early.
  text.resize(static_cast<size_t>(length));
  const size_t got = ModelTakeBytes(stream, text.data(), text.size());
  text.resize(got);
  if (got < static_cast<size_t>(length)) gPastEnd = true;
  const int c = ModelPeekByte(stream);
  if (c == '\r' || c == '\n') {
    ModelTakeByte(stream);
    ConsumeLineEnd(stream, c);
  }
  return got == static_cast<size_t>(length) ? 1 : 0;
}

void ModelTextResetLevel() {
  gSectionLevel = 0;
  gPastEnd = false;
}

bool ModelTextReadPastEnd() { return gPastEnd; }

short ModelTextSectionBegin(ModelStream* stream, const char* name) {
  if (stream) {
    PutChar(stream, '\n');
    WriteIndent(stream);
    Put(stream, "# ");
    Put(stream, name ? name : "");
    PutChar(stream, '\n');
    WriteIndent(stream);
  }
  ++gSectionLevel;
  return 0;
}

short ModelTextSectionEnd(ModelStream* stream) {
  --gSectionLevel;
  if (stream) {
    PutChar(stream, '\n');
    WriteIndent(stream);
    Put(stream, "#\n");
  }
  return 0;
}

// The lines around a section are passed over whole, however long: the rest
// of a line of values a reader did not take (a damaged value stops it) must
// not be taken for the section's closing line.
short ModelTextReadSectionBegin(ModelStream* stream) {
  if (!stream) return 0;
  SkipLine(stream);
  SkipLine(stream);
  ++gSectionLevel;
  return 0;
}

short ModelTextReadSectionEnd(ModelStream* stream) {
  if (!stream) return 0;
  SkipLine(stream);
  --gSectionLevel;
  SkipLine(stream);
  return 0;
}

int ModelTextSectionLevel() { return gSectionLevel; }
