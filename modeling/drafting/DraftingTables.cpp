#include "drafting/DraftingTables.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/LoadNotices.h"
#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PenStyles.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kPenStyleTableVersion = 2;
constexpr std::uint32_t kTextPenStylesNotKept = 5985;
constexpr std::uint32_t kTextPenStyleTableFull = 9823;

}  // namespace

short WritePenStyles(ModelStream* stream, short kind, short) {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, kind);
  ModelWriteShort(stream, kind, kPenStyleTableVersion);
  ModelWriteLengthEnd(stream, kind, field);
  return std::ferror(stream) ? 0 : 1;
}

namespace {

constexpr std::int16_t kPenStyleBlockWithRecords = 1;
constexpr std::int16_t kPenStyleRecordVersion = 1;
constexpr int kStyleNameBytes = 64;
// A weight stored positive this small was meant as inches.
constexpr float kLargestInchWeight = 0.02f;

// One record of a version-1 block; false when the stream cannot hold it.
// A record of another version keeps its empty name and is passed over.
bool ReadStyleRecord(ModelStream* stream, short kind, PenStyle& style) {
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  if (length <= 0 || length > ModelBytesLeft(stream) + (std::ftell(stream) - start)) return false;
  if (ModelReadShort(stream, kind) == kPenStyleRecordVersion) {
    char name[kStyleNameBytes + 1] = {};
    // The text form keeps the name on one line, cut at its first NUL.
    if (ModelReadBytes(stream, kind, name, kStyleNameBytes) < 0) return false;
    style.SetName(name);
    if (!style.color.Read(stream, kind)) return false;
    style.weight = ModelReadFloat(stream, kind);
    style.pattern = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
    style.scale = ModelReadFloat(stream, kind);
    style.arrowStart = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
    style.arrowEnd = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
    style.arrowLength = ModelReadFloat(stream, kind);
    style.arrowWidth = ModelReadFloat(stream, kind);
    if (style.weight > 0 && style.weight <= kLargestInchWeight) style.weight = -style.weight;
  }
  return ModelSeek(stream, kind, start + length) == 0;
}

// The loaded entities name the file's user styles by their place in the
// file; give them their place in the program's table.
void RemapLoadedStyles(const std::vector<int>& remap, EntData* marker) {
  if (!gPenStyles || !gEntList) return;
  const int defined = gPenStyles->GetDefinedCount();
  EntListElement* e = marker ? gEntList->NextAfter(marker) : gEntList->Head();
  for (; e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    const int b = x->Header.Pen.GetStyleIndex();
    if (b <= defined) continue;
    const auto at = static_cast<std::size_t>(b - defined - 1);
    // A style the table could not take, or one the file never had: the pen
    // keeps its values and follows no style.
    if (at >= remap.size() || remap[at] < 0)
      x->Header.Pen.StyleIndex = 0;
    else
      x->Header.Pen.SetStyle(x, remap[at] + 1);
  }
}

// Whether what follows is no block at all: in text no length line, in
// binary no length a block could have. A length that runs past the end is
// a damaged block, not a missing one.
bool NoBlockAhead(ModelStream* stream, short kind) {
  if (!ModelStreamIsText(kind) && !ModelStreamIsBinary(kind)) return false;
  const long at = std::ftell(stream);
  if (at < 0) return false;
  bool none = false;
  if (ModelStreamIsBinary(kind)) {
    constexpr std::int32_t kFieldBytes = 4;
    const std::int32_t length = ModelReadLong(stream, kind);
    none = ModelReadPastEnd(stream, kind) || length < kFieldBytes;
  } else {
    none = !ModelLengthFieldAhead(stream, kind);
  }
  std::clearerr(stream);
  return std::fseek(stream, at, SEEK_SET) == 0 && none;
}

}  // namespace

short ReadPenStyles(ModelStream* stream, short kind, EntData* marker) {
  if (!stream) return 0;
  // Builds of mid-December wrote the block only when their process kept a
  // style table, with the same file version: a file of theirs may go on
  // with the next table where the block would start.
  if (NoBlockAhead(stream, kind)) {
    Log::Trace("The model file has no pen-style block: its styles are the program's own.");
    return 1;
  }
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, kind);
  if (!ModelStreamIsText(kind) && !ModelStreamIsBinary(kind)) return 1;
  if (length <= 0 || length > ModelBytesLeft(stream) + (std::ftell(stream) - start)) return 0;
  const std::int16_t version = ModelReadShort(stream, kind);
  if (version == kPenStyleBlockWithRecords && gPenStyles) {
    const std::int32_t count = ModelReadLong(stream, kind);
    if (count < 0 || count > PenStyles::kMaxStyles) return 0;
    std::vector<int> remap;
    bool full = false;
    for (std::int32_t i = 0; i < count; ++i) {
      PenStyle style;
      if (!ReadStyleRecord(stream, kind, style)) return 0;
      if (style.name.empty()) continue;
      remap.push_back(gPenStyles->FindOrAddUserStyle(style));
      full = full || remap.back() < 0;
    }
    if (full) NoteLoadDrop(kTextPenStyleTableFull);
    RemapLoadedStyles(remap, marker);
  } else if (version != kPenStyleTableVersion && version != kPenStyleBlockWithRecords) {
    Log::Warning("Pen styles of the file were not kept: their table version is unknown.");
    NoteLoadDrop(kTextPenStylesNotKept);
  }
  return ModelSeek(stream, kind, start + length) == 0 ? 1 : 0;
}
