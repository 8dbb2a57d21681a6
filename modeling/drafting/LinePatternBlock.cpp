// The model-file block of the line patterns a document uses.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "drafting/LinePattern.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr int kRecordDoubles = LinePattern::kMaxDashes + 1;
constexpr int kRecordBytes = 20;
// The fewest bytes a record takes in either form: a text double is at least
// a digit and its line end.
constexpr long kMinRecordBytes = 2 * kRecordDoubles + 2 * kRecordBytes + 1;
constexpr std::int16_t kUnmapped = -1;

struct BlockRecord {
  double values[kRecordDoubles] = {};
  char name[kRecordBytes + 1] = {};
  char picture[kRecordBytes + 1] = {};
  std::uint8_t index = 0;
};

bool WriteRecord(std::FILE* stream, short kind, int index) {
  double row[kRecordDoubles] = {};
  LinePattern::GetDashes(index, 1.0, row);
  char name[kRecordBytes] = {}, picture[kRecordBytes] = {};
  char cut[LinePattern::kNameChars + 1] = {};
  LinePattern::CopyName(index, cut);
  std::memcpy(name, cut, std::strlen(cut));
  LinePattern::CopyPicture(index, cut);
  std::memcpy(picture, cut, std::strlen(cut));
  bool ok = true;
  for (double v : row) ok = ModelWriteDouble(stream, kind, v) && ok;
  ok = ModelWriteBytes(stream, kind, name, kRecordBytes) && ok;
  ok = ModelWriteBytes(stream, kind, picture, kRecordBytes) && ok;
  return ModelWriteChar(stream, kind, static_cast<std::int8_t>(index)) && ok;
}

// The file's text is not trusted to end: both texts are cut at 19 characters.
bool ReadRecord(std::FILE* stream, short kind, BlockRecord& r) {
  for (double& v : r.values) v = ModelReadDouble(stream, kind);
  if (ModelReadBytes(stream, kind, r.name, kRecordBytes) < 0) return false;
  if (ModelReadBytes(stream, kind, r.picture, kRecordBytes) < 0) return false;
  r.name[LinePattern::kNameChars] = r.picture[LinePattern::kNameChars] = '\0';
  r.index = static_cast<std::uint8_t>(ModelReadChar(stream, kind));
  return !ModelReadPastEnd(stream, kind);
}

int DashCount(double stored) {
  if (!std::isfinite(stored) || stored < 1) return 0;
  return stored > LinePattern::kMaxDashes ? LinePattern::kMaxDashes : static_cast<int>(stored);
}

EntListElement* FirstLoaded(EntData* marker) {
  if (!gEntList) return nullptr;
  return marker ? gEntList->NextAfter(marker) : gEntList->Head();
}

}  // namespace

namespace LinePattern {

short WriteUsed(std::FILE* stream, short kind) {
  if (!stream) return 0;
  std::array<bool, kMaxPatterns> used{};
  const int count = Count();
  int n = 0;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x) continue;
      const std::uint8_t b = x->Header.Pen.GetPattern();
      if (b == 0 || b >= kMaxPatterns || used[b]) continue;
      if (b >= count) {
        x->Header.Pen.SetPattern(0);
        continue;
      }
      used[b] = true;
      ++n;
    }
  if (!ModelWriteShort(stream, kind, static_cast<std::int16_t>(n))) return 0;
  for (int b = 1; b < kMaxPatterns; ++b)
    if (used[static_cast<std::size_t>(b)] && !WriteRecord(stream, kind, b)) return 0;
  return 1;
}

short ReadUsed(std::FILE* stream, short kind, EntData* marker) {
  if (kind == kModelStreamRaw) return 100;
  if (!stream) return 0;
  const int n = ModelReadShort(stream, kind);
  if (n == 0) return 1;
  if (n < 0 || n * kMinRecordBytes > ModelBytesLeft(stream)) {
    Log::Warning("The line patterns of the file cannot be read: the block names " + std::to_string(n) +
                 " patterns.");
    return 0;
  }
  std::vector<BlockRecord> records(static_cast<std::size_t>(n));
  for (BlockRecord& r : records)
    if (!ReadRecord(stream, kind, r)) {
      Log::Warning("The line patterns of the file cannot be read: the block is cut short.");
      return 0;
    }

  // The local index each file index stands for; kUnmapped where it stays.
  std::array<std::int16_t, 256> remap;
  remap.fill(kUnmapped);
  bool refused = false;
  for (const BlockRecord& r : records) {
    // A file's "Dash" is a pattern of its own beside a local "Dashed".
    const short found = FindExact(r.name);
    std::int16_t target = kUnmapped;
    if (found < 0) {
      if (Add(r.name, r.picture, DashCount(r.values[0]), r.values + 1)) {
        target = static_cast<std::int16_t>(Count() - 1);
      } else {
        refused = true;
        target = 0;
      }
    } else if (found != r.index) {
      target = found;
    }
    if (r.index < kMaxPatterns && target != kUnmapped) remap[r.index] = target;
  }
  if (refused)
    Log::Warning("Some line patterns of the file could not join the pattern table; their lines are drawn solid.");

  // Each entity's new index comes from its byte as the file left it, so
  // swapped indices stay apart.
  for (EntListElement* e = FirstLoaded(marker); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    x->Header.MarkedPoint = remap[x->Header.Pen.GetPattern()];
    // A renumbering, not a change of pen: the style index stays.
    if (x->Header.MarkedPoint != kUnmapped) x->Header.Pen.Pattern = static_cast<std::uint8_t>(x->Header.MarkedPoint);
  }
  return 1;
}

}  // namespace LinePattern
