/*
 * Writes and locates the preamble at the front of a binary model file. Opening in mode 1 writes it
 * at once; opening in another mode searches for it and leaves the stream just after the size
 * bytes, where the model data can be read. The search tries the current position, then the
 * position past a kernel text, first from the start of the file and then from a fixed offset. A
 * failed marker or kernel text match seeks back to where it began, so the next attempt sees the
 * same bytes.
 */
#include "files/stream/ModelTrailer.h"

#include <cstdlib>
#include <cstring>

#include "base/FileVersions.h"
#include "files/stream/ModelBinCodec.h"
#include "files/stream/ModelOpenStreams.h"

namespace {

constexpr std::uint8_t kSizes[kModelSizeBytes] = {1, 2, 4, 4, 8, 4, 4};
constexpr int kKernelLineMax = 254;
constexpr long kSecondMarkerOffset = 128;
constexpr int kNewMarkerVersion = 7;

std::uint8_t gFoundSizes[kModelSizeBytes];

// Characters past max are consumed but dropped, so a long line still counts as one. CR LF is taken
// as a single end, which leaves the stream exactly on a marker that follows the line.
bool ReadLine(ModelStream* stream, char* buffer, int max) {
  int n = 0;
  int c = std::fgetc(stream);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (n < max) buffer[n++] = static_cast<char>(c);
    c = std::fgetc(stream);
  }
  if (c == '\r') {
    const int d = std::fgetc(stream);
    if (d != '\n' && d != EOF) std::ungetc(d, stream);
  }
  buffer[n] = '\0';
  return true;
}

bool MatchMarker(ModelStream* stream, std::uint8_t* sizes) {
  const long at = std::ftell(stream);
  char marker[kModelMarkerSize];
  if (std::fread(marker, 1, kModelMarkerSize, stream) == kModelMarkerSize &&
      (std::memcmp(marker, kModelMarker, kModelMarkerSize) == 0 ||
       std::memcmp(marker, kOldModelMarker, kModelMarkerSize) == 0)) {
    std::memset(sizes, 0, kModelSizeBytes);
    // Size bytes cut off by the end of the file become 0, and the marker still counts as found.
    for (int i = 0; i < kModelSizeBytes; ++i) {
      const int c = std::fgetc(stream);
      sizes[i] = c == EOF ? 0 : static_cast<std::uint8_t>(c);
    }
    return true;
  }
  // Seeking back also clears the end-of-file state a short read leaves.
  std::fseek(stream, at, SEEK_SET);
  return false;
}

// A kernel text starts with a line of at least four blank-separated fields,
// the first three non-negative numbers.
bool IsKernelTextStart(const char* line) {
  // "700 0 1 0" passes; "700 0 1" fails for want of a fourth field, and "700 -1 1 0" for its
  // negative number.
  const char* p = line;
  for (int field = 0; field < 4; ++field) {
    while (*p == ' ') ++p;
    if (!*p) return false;
    char* end = nullptr;
    if (field < 3) {
      const long value = std::strtol(p, &end, 10);
      if (end == p || value < 0) return false;
      p = end;
    } else {
      while (*p && *p != ' ') ++p;
    }
  }
  return true;
}

bool SkipKernelText(ModelStream* stream) {
  const long at = std::ftell(stream);
  char line[kKernelLineMax + 1];
  if (!ReadLine(stream, line, kKernelLineMax) || !IsKernelTextStart(line)) {
    std::fseek(stream, at, SEEK_SET);
    return false;
  }
  while (ReadLine(stream, line, kKernelLineMax))
    if (std::strstr(line, kKernelTextEnd)) return true;
  std::fseek(stream, at, SEEK_SET);
  return false;
}

bool FindFromHere(ModelStream* stream, std::uint8_t* sizes) {
  if (MatchMarker(stream, sizes)) return true;
  return SkipKernelText(stream) && MatchMarker(stream, sizes);
}

}  // namespace

short ModelTrailerWrite(ModelStream* stream) {
  if (!stream) return 0;
  // Version 8 gets the new marker, version 7 the old; MatchMarker accepts both.
  const char* marker = FILE_GetSaveVersion() > kNewMarkerVersion ? kModelMarker : kOldModelMarker;
  std::fwrite(marker, 1, kModelMarkerSize, stream);
  std::fwrite(kSizes, 1, kModelSizeBytes, stream);
  return std::ferror(stream) ? 0 : 1;
}

short ModelTrailerFind(ModelStream* stream, std::uint8_t* sizes) {
  if (!stream) return 0;
  std::uint8_t scratch[kModelSizeBytes];
  if (!sizes) sizes = scratch;
  if (FindFromHere(stream, sizes)) return 1;
  // In a shorter file the seek can still succeed; the reads after it then find nothing.
  if (std::fseek(stream, kSecondMarkerOffset, SEEK_SET) != 0) return 0;
  return FindFromHere(stream, sizes) ? 1 : 0;
}

ModelStream* ModelBinOpen(const char* path, int mode) {
  if (!path) return nullptr;
  if (mode == 1) {
    ModelStream* stream = ModelStreamOpen(path, "wb+");
    if (stream) ModelTrailerWrite(stream);
    return stream;
  }
  ModelStream* stream = ModelStreamOpen(path, "rb");
  if (!stream) return nullptr;
  if (!ModelTrailerFind(stream, gFoundSizes)) {
    ModelBinClose(stream);
    return nullptr;
  }
  return stream;
}
