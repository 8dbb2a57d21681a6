#include <cstring>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"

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
  gZeroPoint = Pt3D{};
  return &gZeroPoint;
}

Pt3D* EntData::AccessPts(int index) {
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
    return;
  }
  Log::Error("SetPts: Index Out of Range");
}

void EntData::AssignPoints(const Pt3D* source, int count) {
  if (count <= 0) {
    MemFree(Pts);
    Pts = nullptr;
    NumDefPts = 0;
    return;
  }
  // An array keeps its capacity only as far as the count says; a larger
  // request reallocates.
  if (!Pts || NumDefPts < count) {
    MemFree(Pts);
    Pts = static_cast<Pt3D*>(MemAlloc(count * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
    if (!MemCheckPtr(Pts, "Ent Assign Points Malloc")) {
      Pts = nullptr;
      NumDefPts = 0;
      return;
    }
  }
  NumDefPts = count;
  if (source) std::memmove(Pts, source, static_cast<std::size_t>(count) * sizeof(Pt3D));
}

void EntData::SetPointArray(Pt3D* array, int count) {
  if (array != Pts) MemFree(Pts);
  Pts = array;
  NumDefPts = array ? count : 0;
}

void EntData::AssignDisplayPoints(const Pt3D* source, std::int16_t kind, int count) {
  if (count <= 0) {
    MemFree(DispPts);
    DispPts = nullptr;
    NumDispPts = 0;
    return;
  }
  if (!DispPts || NumDispPts < count) {
    MemFree(DispPts);
    DispPts = static_cast<DPt3D*>(MemAlloc(count * static_cast<int>(sizeof(DPt3D)), kMemTagGeneral));
    if (!MemCheckPtr(DispPts, "ENT_ASSIGN DPOINTS")) {
      DispPts = nullptr;
      NumDispPts = 0;
      return;
    }
  }
  NumDispPts = count;
  DispPtsKind = kind;
  if (source)
    for (int i = 0; i < count; ++i) DispPts[i].FromDouble(source[i]);
}
