/*
 * Opens and closes model streams by kind and writes or reads their header of six fields. One
 * HeaderState serves the whole process: it holds the settings for the next header written and the
 * values kept from the last one read. Name, tag, version number and clock must therefore be set
 * before ModelFileOpen, which writes the header at once. ModelPatchHeaderCount can fill in the
 * count later, at the position remembered from the last header written.
 */
#include "files/stream/ModelFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelBinCodec.h"
#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelTextCodec.h"
#include "files/stream/ModelTrailer.h"

namespace {

// One less than the field's width leaves room for the NUL.
constexpr std::size_t kHeaderNameMax = kHeaderNameWidth - 1;
constexpr char kDefaultEdition[] = "Solids";
constexpr char kPlatform[] = "Win32";
// As wide as the "%11ld" that later replaces it, so the patch moves nothing after it.
constexpr char kBlankCount[] = "           ";

struct HeaderState {
  double versionNumber = kProgramVersionNumber;
  std::string name;
  std::string edition = kDefaultEdition;
  // Stays -1 until a header is written, which makes ModelPatchHeaderCount answer 0. Reading a
  // header leaves it alone.
  long countFieldPosition = -1;
  long countRead = 0;
  char platformRead[kHeaderPlatformWidth + 1] = {};
  bool fileIsV805 = false;
  ModelClock clock = nullptr;
};

HeaderState& State() {
  static HeaderState state;
  return state;
}

bool OpensAsText(short kind) {
  return (kind >= 6 && kind <= 10) || kind == 12 || kind == 13 || kind == 15;
}

// Binary fields fill their width with the text, its NUL and zero bytes;
// text fields are the text and a line break.
void WriteField(ModelStream* stream, short kind, const char* text, int width) {
  if (kind == kModelStreamBinary) {
    // The date is the widest field, so this array holds any header field. At most width - 1
    // characters are copied, and the zero fill supplies the NUL and the padding.
    char field[kHeaderDateWidth] = {};
    std::memcpy(field, text, std::min(std::strlen(text), static_cast<std::size_t>(width - 1)));
    ModelWriteBytes(stream, kind, field, width);
  } else {
    // An empty field still takes its line, or every field after it would
    // be read from the line of the next.
    std::fputs(text, stream);
    std::fputc('\n', stream);
  }
}

// field must have room for width + 1 characters, as the NUL goes at field[width].
void ReadField(ModelStream* stream, short kind, char* field, int width) {
  std::memset(field, ' ', static_cast<std::size_t>(width));
  field[width] = '\0';
  const int got = ModelReadBytes(stream, kind, field, width);
  // A short read ends the text after the bytes received; a negative answer leaves the field blank.
  if (got >= 0 && got <= width) field[got] = '\0';
}

std::string DateText() {
  const std::time_t now = State().clock ? State().clock() : std::time(nullptr);
  char text[64] = {};
  ::ctime_r(&now, text);
  const std::size_t length = std::strlen(text);
  // ctime_r ends its text with a line break, which in the text form would add an empty line and
  // shift every field after the date.
  if (length > 0 && text[length - 1] == '\n') text[length - 1] = '\0';
  return text;
}

}  // namespace

ModelStream* ModelFileOpen(short kind, short mode, const char* path, double* version, short withHeader) {
  if (!path || (mode != kModelFileRead && mode != kModelFileWrite)) return nullptr;
  const bool reading = mode == kModelFileRead;
  if (kind == kModelStreamText) {
    ModelStream* stream = ModelTextOpen(path, reading ? 4 : 1);
    if (stream && withHeader) ModelFileHeader(stream, kind, mode, version);
    return stream;
  }
  if (kind == kModelStreamBinary) {
    ModelStream* stream = ModelBinOpen(path, reading ? 0 : 1);
    // Here withHeader has no say: a binary model gets its header in both modes.
    if (stream) ModelFileHeader(stream, kind, mode, version);
    return stream;
  }
  if (kind == kModelStreamRaw || kind == kPlainBinaryStream) return ModelStreamOpen(path, reading ? "rb" : "wb");
  if (OpensAsText(kind)) return ModelStreamOpen(path, reading ? "r" : "w");
  return nullptr;
}

short ModelFileFormOf(const char* path) {
  if (!path) return 0;
  if (ModelStream* stream = ModelBinOpen(path, 0)) {
    ModelBinClose(stream);
    return kModelStreamBinary;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  // Nine bytes are read and the tenth stays NUL: enough for a version of the full field width and
  // its line break.
  char line[kHeaderVersionWidth + 2] = {};
  const std::size_t got = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  // A version such as "8.63" alone on the first line.
  std::size_t at = 0;
  // Moves at past a run of digits and tells whether there was at least one.
  const auto digits = [&]() {
    const std::size_t from = at;
    while (at < got && line[at] >= '0' && line[at] <= '9') ++at;
    return at > from;
  };
  // For "8.63" and a line break, the first call stops at the dot, at++ steps over it, and the
  // second call stops at index 4, the line break. "863" fails for want of a dot, and "8." for want
  // of digits after it.
  if (!digits() || at >= got || line[at++] != '.' || !digits()) return 0;
  return at < got && (line[at] == '\n' || line[at] == '\r') ? kModelStreamText : 0;
}

int ModelFileClose(ModelStream* stream, short kind) {
  if (!stream) return 0;
  if (kind == kModelStreamText) {
    ModelTextResetLevel();
    return ModelStreamClose(stream);
  }
  if (kind == kModelStreamBinary || kind == kModelStreamRaw || kind == kPlainBinaryStream || OpensAsText(kind))
    return ModelStreamClose(stream);
  return 0;
}

// Writing and reading must keep the same fields, order and widths, since nothing in the header
// names a field. The widths 8, 10, 24, 32, 10 and 12 add up to kHeaderSize.
short ModelFileHeader(ModelStream* stream, short kind, short mode, double* version) {
  if (!stream) return 0;
  HeaderState& state = State();
  if (mode == kModelFileWrite) {
    char versionText[32];
    // The state holds ten times the version shown: 86.3 is written as "8.63".
    CFormat(versionText, sizeof versionText, "%4.2lf", state.versionNumber / 10.0);
    WriteField(stream, kind, versionText, kHeaderVersionWidth);
    WriteField(stream, kind, state.edition.c_str(), kHeaderEditionWidth);
    WriteField(stream, kind, state.name.c_str(), kHeaderNameWidth);
    WriteField(stream, kind, DateText().c_str(), kHeaderDateWidth);
    WriteField(stream, kind, kPlatform, kHeaderPlatformWidth);
    // Taken before the blank count goes out, so that the patch lands on the field itself.
    state.countFieldPosition = std::ftell(stream);
    WriteField(stream, kind, kBlankCount, kHeaderCountWidth);
    return std::ferror(stream) ? 0 : 1;
  }
  char versionField[kHeaderVersionWidth + 1], edition[kHeaderEditionWidth + 1], name[kHeaderNameWidth + 1];
  char date[kHeaderDateWidth + 1], count[kHeaderCountWidth + 1];
  ReadField(stream, kind, versionField, kHeaderVersionWidth);
  ReadField(stream, kind, edition, kHeaderEditionWidth);
  ReadField(stream, kind, name, kHeaderNameWidth);
  ReadField(stream, kind, date, kHeaderDateWidth);
  ReadField(stream, kind, state.platformRead, kHeaderPlatformWidth);
  ReadField(stream, kind, count, kHeaderCountWidth);
  // Cleared first, so that a count left blank does not keep the value of a file read earlier.
  state.countRead = 0;
  CScan(count, "%ld", &state.countRead);
  if (version && versionField[1] != 'n') CScan(versionField, "%lf", version);
  return 1;
}

void ModelSetHeaderVersion(double versionNumber) { State().versionNumber = versionNumber; }
double ModelGetHeaderVersion() { return State().versionNumber; }

void ModelSetHeaderName(const char* name) {
  State().name = name ? std::string(name).substr(0, kHeaderNameMax) : std::string();
}
// The pointer is into the shared state and holds only until the name is set again.
const char* ModelGetHeaderName() { return State().name.c_str(); }

// Nine characters are kept, one less than the field's width; null brings back the default.
void ModelSetHeaderTag(const char* tag) {
  State().edition = tag ? std::string(tag).substr(0, kHeaderEditionWidth - 1) : std::string(kDefaultEdition);
}

long ModelGetHeaderCount() { return State().countRead; }
const char* ModelGetHeaderPlatform() { return State().platformRead; }

// The stream must be the one that the last header was written to, because the position comes from
// the shared state and not from the stream.
short ModelPatchHeaderCount(ModelStream* stream, short kind, long value) {
  if (!stream || State().countFieldPosition < 0) return 0;
  // The zero fill provides the NUL that the binary form writes as its twelfth byte. A value of 42
  // becomes nine blanks and "42".
  char field[kHeaderCountWidth + 8] = {};
  std::snprintf(field, sizeof field, "%11ld", value);
  const long at = std::ftell(stream);
  if (std::fseek(stream, State().countFieldPosition, SEEK_SET) != 0) return 0;
  // Text: eleven characters and the line break; binary: the eleven and a NUL.
  ModelWriteBytes(stream, kind, field, kind == kModelStreamBinary ? kHeaderCountWidth : kHeaderCountWidth - 1);
  return std::fseek(stream, at, SEEK_SET) == 0 ? 1 : 0;
}

void ModelSetHeaderClock(ModelClock clock) { State().clock = clock; }

// The results are on the tenfold scale of ModelSetHeaderVersion: code 9 gives 84.0, which the
// header shows as "8.40". Codes below 3 or above 9 get the program's own version.
double HeaderVersionForSaveVersion(short saveVersion) {
  switch (saveVersion) {
    case 3: return 30.7;
    case 4: return 33.1;
    case 5: return 37.7;
    case 6:
    case 7: return 43.6;
    case 8: return 61.5;
    case 9: return 84.0;
    default: return kProgramVersionNumber;
  }
}

short MasterVersionForSaveVersion(short saveVersion) {
  if (saveVersion <= 1) return 0;
  if (saveVersion <= 5) return 1;
  if (saveVersion <= 8) return 2;
  return 5;
}

// Reading a header does not touch this flag; it keeps its value until the next call, so it has to
// be set for each file.
void ModelSetFileIsV805(bool on) { State().fileIsV805 = on; }
bool ModelFileIsV805() { return State().fileIsV805; }
