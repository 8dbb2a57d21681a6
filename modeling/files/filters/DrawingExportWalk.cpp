#include "files/filters/DrawingExportWalk.h"

#include <cstdio>
#include <ctime>

#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dimensions/DimenClass.h"
#include "files/PointListExport.h"
#include "drafting/views/AuxViewClass.h"

namespace {

constexpr short kFlattenResolution = 0;

template <typename List>
void AddCurves(const List& list, std::vector<EntData*>& out) {
  for (const auto& curve : list)
    if (curve) out.push_back(curve.get());
}

}  // namespace

bool IsDrawingExportEntity(EntData* entity, std::int16_t scope, bool withMeshes) {
  // The point lists take the same entities.
  return IsPointListCandidate(entity, scope) && (withMeshes || entity->Header.Kind != EntKind::kMesh);
}

std::vector<EntData*> GroupMembers(EntData* group) {
  std::vector<EntData*> members;
  zolList list;
  if (!GroupClass::ForEachMember(group, &list)) return members;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* member = static_cast<EntData*>(list.Get(i))) members.push_back(member);
  return members;
}

std::vector<std::unique_ptr<EntData>> DrawnItems(EntData* entity) {
  std::vector<std::unique_ptr<EntData>> items;
  if (entity->Header.Kind == EntKind::kDimension) {
    std::vector<EntData*> copies;
    static_cast<DimenClass*>(entity)->CopyItems(copies);
    for (EntData* copy : copies) items.emplace_back(copy);
  } else if (entity->Header.Kind == EntKind::kAuxView) {
    zolList flat;
    static_cast<AuxViewClass*>(entity)->FlattenToSheet(&flat, kFlattenResolution);
    for (int i = 0; i < flat.Count(); ++i)
      if (auto* copy = static_cast<EntData*>(flat.Get(i))) items.emplace_back(copy);
  }
  return items;
}

std::vector<EntData*> BoundaryCurves(EntData* entity) {
  std::vector<EntData*> curves;
  if (entity->Header.Kind == EntKind::kSolid) {
    SolidData& data = static_cast<SolidClass*>(entity)->data;
    // Made with the display data when they are missing.
    if (data.edgeCurves.empty()) entity->BuildDisplayPoints(1, 0, 0);
    AddCurves(data.edgeCurves, curves);
    AddCurves(data.silhouetteCurves, curves);
    AddCurves(data.isoCurves, curves);
  } else if (entity->Header.Kind == EntKind::kKernelSurface) {
    auto* surface = static_cast<ASurfClass*>(entity);
    if (surface->EdgeCurves.empty()) entity->BuildDisplayPoints(1, 0, 0);
    AddCurves(surface->EdgeCurves, curves);
    AddCurves(surface->SilhouetteCurves, curves);
    AddCurves(surface->IsoCurves, curves);
  }
  return curves;
}

std::string ExportDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40] = {};
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d", days[local.tm_wday % 7], months[local.tm_mon % 12],
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
  return text;
}

ColourOverride::ColourOverride(EntData* entity, RGBColor colour) : entity_(entity), saved_(entity->GetColor()) {
  entity_->SetColor(colour);
}

ColourOverride::~ColourOverride() { entity_->SetColor(saved_); }
