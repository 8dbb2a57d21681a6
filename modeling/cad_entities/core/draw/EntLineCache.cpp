#include "cad_entities/core/draw/EntLineCache.h"

#include <cstring>
#include <vector>

#include "cad_entities/core/draw/EntityStrips.h"
#include "display/DrawOutput.h"
#include "math/gl/GLStoredLines.h"

namespace {

struct Record {
  const EntData* owner = nullptr;
  std::uint64_t key = 0;
  GLLinesId lines = 0;
  int segments = 0;
  bool drawn = false;
};

struct Cache {
  std::vector<Record> records;
  std::vector<std::uint32_t> freeSlots;
  bool keeping = true;
  // Scratch of the strips being kept.
  std::vector<DPt3D> points;
  std::vector<int> counts;
};

Cache& TheCache() {
  // Entities and their lines may go after the statics do: never destroyed.
  static Cache* cache = new Cache;
  return *cache;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  h = (h ^ v) * 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 29);
}

std::uint64_t MixBytes(std::uint64_t h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    h = Mix(h, word);
  }
  if (i < size) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    h = Mix(h, word);
  }
  return Mix(h, size);
}

// Everything the strips of the entity are made of.
std::uint64_t KeyOf(EntData& e) {
  std::uint64_t h = Mix(e.Header.Kind, e.Header.SubType);
  h = Mix(h, static_cast<std::uint64_t>(entity_strips::BufferCapacity()));
  if (entity_strips::DrawsDisplayPoints(e)) {
    h = Mix(h, static_cast<std::uint64_t>(e.DispPtsKind) << 32 | static_cast<std::uint32_t>(e.NumDispPts));
    return MixBytes(h, e.DispPts, sizeof(DPt3D) * static_cast<std::size_t>(e.NumDispPts));
  }
  if (!e.Pts || e.NumDefPts <= 0) return Mix(h, 1);
  h = Mix(h, static_cast<std::uint64_t>(e.GetNumDefPoints()) << 32 | static_cast<std::uint32_t>(e.NumDefPts));
  return MixBytes(h, e.Pts, sizeof(Pt3D) * static_cast<std::size_t>(e.NumDefPts));
}

bool Keeps(const EntData& e) {
  using namespace DrawUtil::Output;
  if (!TheCache().keeping || !InGL() || Printing() || PostScript() || !gCurView) return false;
  if (entity_strips::IsConstructionLine(e)) return false;
  const Pen& pen = e.Header.Pen;
  return pen.GetPattern() == 0 && !pen.IsStartArrowShown() && !pen.IsEndArrowShown();
}

Record* RecordOf(const EntData& e) {
  Cache& c = TheCache();
  if (e.DrawCacheSlot == 0 || e.DrawCacheSlot > c.records.size()) return nullptr;
  Record& r = c.records[e.DrawCacheSlot - 1];
  return r.owner == &e ? &r : nullptr;
}

Record& NewRecord(EntData& e) {
  Cache& c = TheCache();
  if (c.freeSlots.empty()) {
    c.records.emplace_back();
    e.DrawCacheSlot = static_cast<std::uint32_t>(c.records.size());
  } else {
    e.DrawCacheSlot = c.freeSlots.back();
    c.freeSlots.pop_back();
  }
  Record& r = c.records[e.DrawCacheSlot - 1];
  r = Record{};
  r.owner = &e;
  return r;
}

void Keep(EntData& e, Record& r) {
  Cache& c = TheCache();
  c.points.clear();
  c.counts.clear();
  r.segments = 0;
  r.drawn = false;
  entity_strips::ForEachStrip(e, [&](int n, Pt3D* points, const Pen*) {
    if (n < 1) return;
    r.segments += n - 1;
    r.drawn = true;
    c.counts.push_back(n);
    for (int i = 0; i < n; ++i) c.points.emplace_back().FromDouble(points[i]);
  });
  r.lines = GL_StoreLines(r.lines, c.points.data(), c.counts.data(), static_cast<int>(c.counts.size()));
}

}  // namespace

bool DrawKeptEntityLines(EntData& e) {
  if (!Keeps(e)) return false;
  const std::uint64_t key = KeyOf(e);
  Record* r = RecordOf(e);
  if (!r) r = &NewRecord(e);
  if (r->lines == 0 || r->key != key) {
    Keep(e, *r);
    r->key = key;
  }
  if (globals) globals->SegmentCount += r->segments;
  if (r->drawn) DrawUtil::Output::MarkDrawn();
  GL_DrawStoredLines(r->lines);
  return true;
}

void ForgetEntityLines(EntData* e, short) {
  if (!e) return;
  if (Record* r = RecordOf(*e)) {
    GL_ReleaseLines(r->lines);
    *r = Record{};
    TheCache().freeSlots.push_back(e->DrawCacheSlot);
  }
  e->DrawCacheSlot = 0;
}

bool SetEntityLineKeeping(bool on) {
  const bool was = TheCache().keeping;
  TheCache().keeping = on;
  return was;
}
