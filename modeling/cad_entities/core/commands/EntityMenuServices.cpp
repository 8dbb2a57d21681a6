/*
 * Keeps the table of service hooks the entity menu works with and answers two lookups for it. The
 * material lookup walks the links of the entity's feature-history solid, or of the entity itself,
 * and lets a hook judge the records when one is set. The face lookup turns the first hit of the
 * current selection into one of the body's own edge curves.
 */
#include "cad_entities/core/commands/EntityMenuServices.h"

#include <memory>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "misc/SelectSet.h"

namespace {

EntityMenuServices gServices;

bool IsLive(const EntData* e) { return e && !e->Header.Deleted; }

EntData* EdgeCurveWithId(const std::vector<std::unique_ptr<EntData>>& curves, std::int32_t id) {
  for (const auto& c : curves) {
    const auto* curve = dynamic_cast<const CurveClass*>(c.get());
    if (curve && curve->edgeId == id) return c.get();
  }
  return nullptr;
}

}  // namespace

void SetEntityMenuServices(const EntityMenuServices& services) { gServices = services; }
const EntityMenuServices& GetEntityMenuServices() { return gServices; }

EntData* FindEntityMaterial(EntData* entity) {
  if (!entity) return nullptr;
  // An entity with a feature history is answered from the history's solid, so its own links are
  // not searched.
  EntData* owner = GetFeatureHistorySolid(entity, 0);
  if (!owner) owner = entity;
  for (const LinkRecord* r = owner->Links; r; r = r->next) {
    EntData* record = r->other;
    if (r->kind != LINK_RENDER_PROPS || !IsLive(record) || record->Header.Kind != EntKind::kRenderProps) continue;
    // The conditional takes in the whole && test: with the hook set, the hook alone decides and
    // the record's name is not looked at.
    if (gServices.holdsMaterial ? gServices.holdsMaterial(record) : record->Name && *record->Name) return record;
  }
  return nullptr;
}

EntData* FindPickedFaceProps(EntData* entity) {
  if (!entity || !gSelect || gSelect->Count() <= 0) return nullptr;
  // Just the front record of the selection counts; a face picked on the entity further down the
  // list gives null.
  const PickRecord& record = gSelect->SelList().front();
  if (record.Kind != kHitFaces || record.Entity != entity) return nullptr;
  const std::int32_t id = record.FirstHit();
  if (auto* solid = dynamic_cast<SolidClass*>(entity); solid && entity->Header.Kind == EntKind::kSolid)
    return EdgeCurveWithId(solid->data.edgeCurves, id);
  if (auto* surface = dynamic_cast<ASurfClass*>(entity); surface && entity->Header.Kind == EntKind::kKernelSurface)
    return EdgeCurveWithId(surface->EdgeCurves, id);
  return nullptr;
}
