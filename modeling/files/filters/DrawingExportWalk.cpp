#include "files/filters/DrawingExportWalk.h"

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

ColourOverride::ColourOverride(EntData* entity, RGBColor colour) : entity_(entity), saved_(entity->GetColor()) {
  entity_->SetColor(colour);
}

ColourOverride::~ColourOverride() { entity_->SetColor(saved_); }
