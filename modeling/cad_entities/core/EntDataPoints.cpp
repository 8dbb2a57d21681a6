/*
 * Keeps an entity's defining points either in the small array inside the entity or in a heap
 * block, with Pts pointing at the one in use and NumDefPts as both the count and the known room.
 * Indexed access goes through one range check, which logs a failure and leaves the fallback to its
 * caller. Replacing points, setting one or replacing the display points also drops the snap cache,
 * so that it can't outlive the geometry it was kept for.
 */
#include <cstring>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SnapCache.h"

namespace {

Pt3D gZeroPoint;

}  // namespace

bool EntData::CheckPtIndex(int index) const {
  if (NumDefPts > 0 && Pts && index >= 0 && index < NumDefPts) return true;
  if (index < 0)
    AssertFailed(" index >= 0 ", __FILE__, __LINE__);
  else if (index >= NumDefPts && NumDefPts > 0)
    AssertFailed(" index < NumDefPts ", __FILE__, __LINE__);
  else if (NumDefPts <= 0)
    AssertFailed(" NumDefPts > 0 ", __FILE__, __LINE__);
  else
    AssertFailed(" Pts ", __FILE__, __LINE__);
  Log::Warning("Dangerous Memory Access.  Please notify Development");
  return false;
}

Pt3D* EntData::RefPts(int index) {
  if (CheckPtIndex(index)) return &Pts[index];
  Log::Error("RefPts: Index Out of Range");
  // Cleared on every failure, because an earlier caller may have written through the shared
  // pointer.
  gZeroPoint = Pt3D{};
  return &gZeroPoint;
}

Pt3D* EntData::AccessPts(int index) {
  // Without points this gives null and logs nothing, unlike the checked path below.
  if (index == 0 || index == -99) return Pts;
  if (CheckPtIndex(index)) return &Pts[index];
  Log::Error("AccessPts: Index Out of Range");
  return nullptr;
}

void EntData::GetPts(Pt3D* out, int index) const {
  if (!out) return;
  if (CheckPtIndex(index)) {
    *out = Pts[index];
    return;
  }
  Log::Error("GetPts: Index Out of Range");
  *out = Pt3D{};
}

void EntData::SetPts(int index, const Pt3D& point) {
  if (CheckPtIndex(index)) {
    Pts[index] = point;
    DropSnapCache(this);
    return;
  }
  Log::Error("SetPts: Index Out of Range");
}

namespace {

// Keeps an array that already holds count items, else allocates a new one;
// false (and an empty array) when that fails or count is not positive.
template <typename T>
bool ReserveArray(T*& array, std::int32_t& held, int count, const char* label) {
  if (count <= 0) {
    MemFree(array);
    array = nullptr;
    held = 0;
    return false;
  }
  // On success held is left for the caller to set. It records the last count, not the block's
  // size: after 10 items and then 4, asking for 8 allocates again.
  if (array && held >= count) return true;
  MemFree(array);
  array = static_cast<T*>(MemAlloc(count * static_cast<int>(sizeof(T)), kMemTagGeneral));
  if (MemCheckPtr(array, label)) return true;
  array = nullptr;
  held = 0;
  return false;
}

}  // namespace

void FreeSnapCache(SnapCacheRecord* cache) {
  if (!cache) return;
  MemFree(cache->points);
  delete cache;
}

// The cache is a run of groups, each led by a head point with the group's size in x and its kind
// in y. A head at 0 with x = 2 owns points 1 and 2, and the next head is at 3.
const Pt3D* FindSnapGroup(const SnapCacheRecord* cache, short kind, int* n) {
  if (n) *n = 0;
  if (!cache || !cache->points) return nullptr;
  for (int i = 0; i < cache->count;) {
    const double count = cache->points[i].x;
    // The negated test also rejects NaN; the second stops a group that would run past the end of
    // the array.
    if (!(count >= 0) || count > cache->count - i - 1) return nullptr;
    const int points = static_cast<int>(count);
    if (static_cast<short>(cache->points[i].y) == kind) {
      if (n) *n = points;
      return cache->points + i + 1;
    }
    i += points + 1;
  }
  return nullptr;
}

void DropSnapCache(EntData* entity) {
  if (!entity) return;
  FreeSnapCache(entity->SnapCache);
  entity->SnapCache = nullptr;
}

void EntData::FreePoints() {
  // The inline array is part of the entity and must never reach MemFree.
  if (!PointsInline()) MemFree(Pts);
  Pts = nullptr;
  NumDefPts = 0;
}

void EntData::AssignPoints(const Pt3D* source, int count) {
  DropSnapCache(this);
  if (count <= 0) {
    FreePoints();
    return;
  }
  // A heap array holds as many points as it was last given.
  const bool fits = PointsInline() ? count <= kInlinePoints : Pts && NumDefPts >= count;
  Pt3D* room = Pts;
  if (!fits) {
    room = count <= kInlinePoints
               ? InlinePts
               : static_cast<Pt3D*>(MemAlloc(count * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
    if (!MemCheckPtr(room, "Ent Assign Points Malloc")) {
      FreePoints();
      return;
    }
  }
  // Copied before the old array goes: source may lie in it.
  if (source) std::memmove(room, source, static_cast<std::size_t>(count) * sizeof(Pt3D));
  if (room != Pts) {
    // FreePoints clears Pts and the count, so both are set after it.
    FreePoints();
    Pts = room;
  }
  NumDefPts = count;
}

void EntData::SetPointArray(Pt3D* array, int count) {
  DropSnapCache(this);
  // Handing back the current array must not free it.
  if (array != Pts) FreePoints();
  Pts = array;
  NumDefPts = array ? count : 0;
}

void EntData::AssignDisplayPoints(const Pt3D* source, std::int16_t kind, int count) {
  DropSnapCache(this);
  if (!ReserveArray(DispPts, NumDispPts, count, "ENT_ASSIGN DPOINTS")) return;
  NumDispPts = count;
  DispPtsKind = kind;
  if (source)
    for (int i = 0; i < count; ++i) DispPts[i].FromDouble(source[i]);
}
