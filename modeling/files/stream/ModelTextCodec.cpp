#include "files/stream/ModelTextCodec.h"

#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelTextScan.h"

namespace {

constexpr int kLineMax = 127;
constexpr int kBlockBytesPerLine = 40;

signed char gSectionLevel = 0;
// Set when a read found the end of the stream before its value.
bool gPastEnd = false;
char gLine[kLineMax + 1];

char Separator() { return gSectionLevel > 0 ? ' ' : '\n'; }

short Written(ModelStream* stream, int printed) { return (printed < 0 || std::ferror(stream)) ? 0 : 1; }

void WriteIndent(ModelStream* stream) {
  for (int i = 0; i < gSectionLevel; ++i) std::fputs("  ", stream);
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
void ConsumeLineEnd(ModelStream* stream, int c) {
  const int pair = (c == '\r') ? '\n' : '\r';
  const int next = getc_unlocked(stream);
  if (next != pair && next != EOF) std::ungetc(next, stream);
}

// Reads one whole line of any length; false at the end of the stream.
bool ReadWholeLine(ModelStream* stream, std::string& out) {
  out.clear();
  int c = getc_unlocked(stream);
  if (c == EOF) return false;
  for (; c != EOF; c = getc_unlocked(stream)) {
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

// The fixed form older files used, when it reads back to the same bits;
// otherwise the shortest exponent form that does. Both parse with "%lf" in
// the "C" locale, whatever the user's locale.
template <typename Parse>
void FormatExact(char* text, size_t size, double value, const char* fixed, const char* exact, Parse parse) {
  constexpr double kFixedLimit = 1e15;
  if (std::isfinite(value) && std::fabs(value) < kFixedLimit) {
    CFormat(text, size, fixed, value);
    const double back = parse(text);
    if (std::memcmp(&back, &value, sizeof value) == 0) return;
  }
  CFormat(text, size, exact, value);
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
  if (stream) ModelStreamClose(stream);
}

short ModelTextReadLine(ModelStream* stream, char* buffer, int max) {
  if (!stream || !buffer || max < 0) return 0;
  int count = 0;
  int c = getc_unlocked(stream);
  if (c == EOF) {
    buffer[0] = '\0';
    gPastEnd = true;
    return 0;
  }
  for (; c != EOF; c = getc_unlocked(stream)) {
    if (c == '\r' || c == '\n') {
      ConsumeLineEnd(stream, c);
      break;
    }
    if (count == max) {
      // The dropped character would have been the first of the next line.
      std::ungetc(c, stream);
      break;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  return 1;
}

short ModelTextWriteChar(ModelStream* stream, std::int8_t value) {
  if (!stream) return 0;
  return Written(stream, std::fprintf(stream, "%hd%c", static_cast<short>(value), Separator()));
}

short ModelTextWriteShort(ModelStream* stream, std::int16_t value) {
  if (!stream) return 0;
  return Written(stream, std::fprintf(stream, "%hd%c", value, Separator()));
}

short ModelTextWriteInt(ModelStream* stream, std::int32_t value) {
  if (!stream) return 0;
  return Written(stream, std::fprintf(stream, "%d%c", static_cast<int>(value), Separator()));
}

short ModelTextWriteULong(ModelStream* stream, std::uint32_t value) {
  if (!stream) return 0;
  return Written(stream, std::fprintf(stream, "%08X%c", static_cast<unsigned>(value), Separator()));
}

short ModelTextWriteLong(ModelStream* stream, std::int32_t value) {
  if (!stream) return 0;
  return Written(stream, std::fprintf(stream, "%ld%c", static_cast<long>(value), Separator()));
}

short ModelTextWriteFloat(ModelStream* stream, float value) {
  if (!stream) return 0;
  char text[64];
  FormatExact(text, sizeof text, static_cast<double>(value), "%18.8f", "%18.9g",
              [](const char* t) { return static_cast<double>(CStrToF(t, nullptr)); });
  return Written(stream, std::fprintf(stream, "%s%c", text, Separator()));
}

short ModelTextWriteDouble(ModelStream* stream, double value) {
  if (!stream) return 0;
  char text[64];
  FormatExact(text, sizeof text, value, "%26.16f", "%26.17g", [](const char* t) { return CStrToD(t, nullptr); });
  return Written(stream, std::fprintf(stream, "%s%c", text, Separator()));
}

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
  std::fwrite(data, 1, static_cast<size_t>(length), stream);
  std::fputc('\n', stream);
  return Written(stream, 0);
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
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int i = 0; i < length; ++i) {
    std::fprintf(stream, "%02X", bytes[i]);
    if ((i + 1) % kBlockBytesPerLine == 0) std::fputc('\n', stream);
  }
  std::fputc('\n', stream);
  return Written(stream, 0);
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
  std::fwrite(text, 1, static_cast<size_t>(length), stream);
  std::fputc('\n', stream);
  return Written(stream, 0);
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
    const int blank = getc_unlocked(stream);
    if (blank != ' ' && blank != EOF) std::ungetc(blank, stream);
  }
  // Exactly the stored characters, so that a line break inside the text
  // does not end it early.
  text.resize(static_cast<size_t>(length));
  const size_t got = std::fread(text.data(), 1, text.size(), stream);
  text.resize(got);
  if (got < static_cast<size_t>(length)) gPastEnd = true;
  const int c = getc_unlocked(stream);
  if (c == '\r' || c == '\n')
    ConsumeLineEnd(stream, c);
  else if (c != EOF)
    std::ungetc(c, stream);
  return got == static_cast<size_t>(length) ? 1 : 0;
}

void ModelTextResetLevel() {
  gSectionLevel = 0;
  gPastEnd = false;
}

bool ModelTextReadPastEnd() { return gPastEnd; }

short ModelTextSectionBegin(ModelStream* stream, const char* name) {
  if (stream) {
    std::fputc('\n', stream);
    WriteIndent(stream);
    std::fprintf(stream, "# %s\n", name ? name : "");
    WriteIndent(stream);
  }
  ++gSectionLevel;
  return 0;
}

short ModelTextSectionEnd(ModelStream* stream) {
  --gSectionLevel;
  if (stream) {
    std::fputc('\n', stream);
    WriteIndent(stream);
    std::fputs("#\n", stream);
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
