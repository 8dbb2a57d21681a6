#include "drafting/DraftingTables.h"

#include <cstdio>
#include <string>

#include "base/LoadNotices.h"
#include "base/Log.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr int kPatternDoubles = 10;
constexpr int kPatternByteRun = 20;
constexpr long kMinPatternBytes = kPatternDoubles + 2 * kPatternByteRun + 1;
constexpr std::int16_t kPenStyleTableVersion = 2;
constexpr std::uint32_t kTextHatchesNotKept = 5984;
constexpr std::uint32_t kTextPenStylesNotKept = 5985;

}  // namespace

short WriteHatchPatterns(ModelStream* stream, short kind) {
  if (!stream) return 0;
  return ModelWriteShort(stream, kind, 0);
}

short ReadHatchPatterns(ModelStream* stream, short kind, EntData*) {
  if (!stream) return 0;
  const int count = ModelReadShort(stream, kind);
  if (count < 0 || count * kMinPatternBytes > ModelBytesLeft(stream)) return 0;
  for (int i = 0; i < count; ++i) {
    for (int d = 0; d < kPatternDoubles; ++d) ModelReadDouble(stream, kind);
    for (int b = 0; b < 2 * kPatternByteRun + 1; ++b) ModelReadChar(stream, kind);
  }
  if (count > 0) {
    Log::Warning("Hatch patterns of the file were not kept: hatching is not available yet.");
    NoteLoadDrop(kTextHatchesNotKept, std::to_string(count));
  }
  return 1;
}

short WritePenStyles(ModelStream* stream, short kind, short) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, kind);
  ModelWriteShort(stream, kind, kPenStyleTableVersion);
  ModelWriteLengthEnd(stream, kind, field);
  return std::ferror(stream) ? 0 : 1;
}

short ReadPenStyles(ModelStream* stream, short kind, EntData*) {
  if (!stream) return 0;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  if (!ModelStreamIsText(kind) && !ModelStreamIsBinary(kind)) return 1;
  if (length <= 0 || length > ModelBytesLeft(stream) + (std::ftell(stream) - start)) return 0;
  if (ModelReadShort(stream, kind) != kPenStyleTableVersion) {
    Log::Warning("Pen styles of the file were not kept: pen styles are not available yet.");
    NoteLoadDrop(kTextPenStylesNotKept);
  }
  return ModelSeek(stream, kind, start + length) == 0 ? 1 : 0;
}
