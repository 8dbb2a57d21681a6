#include "drafting/views/AuxViewSource.h"

#include "acis/EdgeReferencePoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidHistory.h"
#include "drafting/AuxViewSourceCurve.h"
#include "drafting/views/AuxViewClass.h"

namespace {

constexpr std::uint8_t kAuxViewSourceFeatureSolidSubtype = 53;
constexpr short kEdgeIds = 2;

EntData* FirstParent(const EntData* entity, std::uint8_t kind) {
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, kind, 1, &parent) ? parent : nullptr;
}

}  // namespace

EntData* AuxViewSourceSolid(EntData* entity) {
  if (!entity || entity->Header.Owner == 0 || entity->HasCurveBlock() != 1) return entity;
  const auto* curve = dynamic_cast<const CurveClass*>(entity);
  const int edge = curve ? curve->edgeId : 0;
  auto* view = dynamic_cast<AuxViewClass*>(FirstParent(entity, LINK_AUXVIEW_CHILD));
  if (!view) return entity;
  EntData* holder = view;
  if (view->Header.SubType == AuxSubType::kDetail) {
    holder = FirstParent(view, LINK_AUXVIEW_PARENT);
    if (!holder) return entity;
  }
  zolList sources;
  if (auto* holderView = dynamic_cast<AuxViewClass*>(holder))
    holderView->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  EntData* fallback = nullptr;
  for (int i = 0; i < sources.Count(); ++i) {
    auto* solid = static_cast<EntData*>(sources.Get(i));
    if (solid->Header.Kind != EntKind::kSolid) continue;
    if (solid->Header.SubType == kAuxViewSourceFeatureSolidSubtype)
      if (EntData* history = FirstParent(solid, LINK_SOLID_HISTORY))
        if (EntData* top = FindTopSolid(history, 0, 0)) solid = top;
    EntData* feature = nullptr;
    if (FindFeatureSolid(solid, edge, &feature, kEdgeIds) && feature) return feature;
    if (EntityHasTopologyId(solid, edge, false, kEdgeIds)) return solid;
    fallback = solid;
  }
  return fallback ? fallback : entity;
}

int QueryAuxViewSourceEdge(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep) {
  if (!line || line->Header.Kind != EntKind::kLine) return 0;
  const auto* curve = dynamic_cast<const CurveClass*>(line);
  if (!curve || curve->edgeId == 0) return 0;
  EntData* solid = AuxViewSourceSolid(const_cast<EntData*>(line));
  if (!solid || solid == line) return 0;
  kern::Body* body = GetAcisEntity(solid);
  if (!body) return 0;
  const kern::Ref edge = FindEdgeById(body, curve->edgeId, false);
  if (edge.IsNull()) return 0;
  return GetEllipseEdgeParameters(edge, nullptr, centre, radius, sweep, normal) ? kAuxViewCircularEdge : 0;
}
