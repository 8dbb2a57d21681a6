#include "dialogs/ObjectCounts.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/SystemMemory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"

namespace {

constexpr int kObjectCountsCurveClass = 1;

bool PassesMode(EntData* e, int mode) {
  const bool shown = e->Header.Shown != 0;
  switch (mode) {
    case 0: return true;
    case 1: return shown && e->Header.LayerId == EntCurrentLayerId();
    case 2: return shown && EntLayerShown(e->Header.LayerId);
    case 3: return shown && e->Header.Selected != 0;
    case 4: return !shown;
    default: return false;
  }
}

using CurveList = std::vector<std::unique_ptr<EntData>>;

// The display points of the curves a solid or kernel surface draws itself
// with: its edges, silhouettes and isolines.
void AddCurveListPoints(EntData* e, std::array<std::int64_t, 30>& c) {
  const CurveList* lists[3] = {};
  if (auto* solid = dynamic_cast<SolidClass*>(e)) {
    lists[0] = &solid->data.edgeCurves, lists[1] = &solid->data.silhouetteCurves, lists[2] = &solid->data.isoCurves;
  } else if (auto* surface = dynamic_cast<ASurfClass*>(e)) {
    lists[0] = &surface->EdgeCurves, lists[1] = &surface->SilhouetteCurves, lists[2] = &surface->IsoCurves;
  }
  for (const CurveList* list : lists) {
    if (!list) continue;
    for (const auto& curve : *list) {
      if (!curve || curve->NumDispPts <= 0) continue;
      c[ObjectCountBlock::kPointBytes] += std::int64_t{12} * curve->NumDispPts;
      c[ObjectCountBlock::kPoints] += curve->NumDispPts;
    }
  }
}

}  // namespace

int ObjectCountRow(int kind) {
  switch (kind) {
    case EntKind::kCircle: return 0;
    case EntKind::kAuxView: return 1;
    case EntKind::kConic: return 2;
    case EntKind::kHatch: return 3;
    case EntKind::kRenderDecal: return 4;
    case EntKind::kDimension: case 6: return 5;
    case EntKind::kEllipse: return 6;
    case EntKind::kGroup: return 7;
    case EntKind::kLight: return 8;
    case EntKind::kLine: return 9;
    case EntKind::kMesh: return 10;
    case EntKind::kPicture: return 11;
    case EntKind::kPoint: return 12;
    case EntKind::kPolygon: return 13;
    case EntKind::kSpline: case EntKind::kKernelCurve: case EntKind::kBSpline: return 14;
    case EntKind::kSolid: return 15;
    case EntKind::kSurface: case EntKind::kKernelSurface: return 16;
    case EntKind::kSymbol: return 17;
    case EntKind::kText: return 18;
    default: return -1;
  }
}

ObjectCountBlock CountObjects(int mode) {
  ObjectCountBlock block;
  block.counters.fill(0);
  auto& c = block.counters;
  for (EntListElement* el = gEntList ? gEntList->Head() : nullptr; el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Deleted || !PassesMode(e, mode)) continue;
    const int kind = e->Header.Kind;
    if (const int row = ObjectCountRow(kind); row >= 0) ++c[static_cast<std::size_t>(row)];
    if (e->HasCurveBlock() == kObjectCountsCurveClass && e->NumDispPts > 0) {
      c[ObjectCountBlock::kPointBytes] += std::int64_t{12} * e->NumDispPts;
      c[ObjectCountBlock::kPoints] += e->NumDispPts;
    }
    if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface || kind == EntKind::kMesh) {
      std::int32_t vertices = 0, facets = 0;
      if (GetFaceListCounts(e, &vertices, &facets)) {
        c[ObjectCountBlock::kFacetBytes] += std::int64_t{24} * vertices + std::int64_t{40} * facets;
        c[ObjectCountBlock::kFacets] += facets;
      }
    }
    if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) AddCurveListPoints(e, c);
  }
  c[ObjectCountBlock::kAvailableMemory] = static_cast<std::int64_t>(GetAvailableMemory());
  return block;
}

std::string FormatMemorySize(std::int64_t bytes, std::int64_t count) {
  const double b = static_cast<double>(bytes);
  double value = b;
  const char* unit = "Bytes";
  if (bytes >= 2 * 1048576) {
    value = b / 1048576;
    unit = "M";
  } else if (bytes >= 1024) {
    value = b / 1024;
    unit = "K";
  }
  // Whole tenths by integer arithmetic: the text never follows the locale.
  const long long tenths = static_cast<long long>(value * 10 + (value < 0 ? -0.5 : 0.5));
  char text[96] = {};
  std::snprintf(text, sizeof text, "%3lld.%lld %s", tenths / 10, (tenths < 0 ? -tenths : tenths) % 10, unit);
  std::string out = text;
  if (count > 0) out += "(" + std::to_string(count) + ")";
  return out;
}

void ObjectCountModel::Choose(int mode) {
  if (mode < 0 || mode >= kObjectCountModes || mode == mode_) return;
  mode_ = mode;
  ObjectCountBlock& block = blocks_[static_cast<std::size_t>(mode)];
  if (!block.Counted()) block = CountObjects(mode);
}
