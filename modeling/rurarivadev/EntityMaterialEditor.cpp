/*
 * Finds the render material record that covers an entity as a whole and runs the installed dialog
 * on it. Both the lookup and the edit try the entity itself first, then move to its carrier and
 * climb the history links. The dialog and the follow-up actions are hooks in one shared static
 * object, so they must be installed before an edit can do anything.
 */
#include "rurarivadev/EntityMaterialEditor.h"

#include <unordered_set>
#include <utility>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidHistory.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

EntityMaterialEditHooks& EntityMaterialEditorHooks() {
  static EntityMaterialEditHooks hooks;
  return hooks;
}

// The cast gives null for a null entity as well as for another type, so callers may pass either.
// Deleted records and materials that do not cover the whole entity are refused too.
zolRenderProps* WholeRecord(EntData* entity) {
  auto* record = dynamic_cast<zolRenderProps*>(entity);
  if (!record || record->Header.Kind != EntKind::kRenderProps || record->Header.Deleted) return nullptr;
  const zolRenderMaterial* material = record->GetMaterial();
  return material && material->IsWholeEntity() ? record : nullptr;
}

// A solid's records hang on the holder of its history.
EntData* Carrier(EntData* entity, bool fromTop) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return entity;
  EntData* solid = entity;
  if (fromTop)
    if (EntData* top = FindTopSolid(entity, 0, 0)) solid = top;
  EntData* history = GetFeatureHistorySolid(solid, 0);
  return history ? history : solid;
}

// Climbs from carrier to carrier until a record turns up. The set of visited carriers ends the
// walk when the links form a loop.
zolRenderProps* FindFrom(EntData* carrier) {
  std::unordered_set<const EntData*> seen;
  while (carrier && seen.insert(carrier).second) {
    zolRenderProps* record = nullptr;
    if (RENU_FindEntityMaterial(carrier, &record, nullptr, nullptr) && record) return record;
    EntData* above = nullptr;
    carrier = LINK_GetFlaggedPLink(carrier, 1, &above) ? above : nullptr;
  }
  return nullptr;
}

}  // namespace

void SetEntityMaterialEditHooks(EntityMaterialEditHooks hooks) { EntityMaterialEditorHooks() = std::move(hooks); }

const EntityMaterialEditHooks& GetEntityMaterialEditHooks() { return EntityMaterialEditorHooks(); }

zolRenderProps* FindWholeMaterialRecord(EntData* entity) {
  if (zolRenderProps* own = WholeRecord(entity)) return own;
  return FindFrom(Carrier(entity, false));
}

std::int16_t EditEntityMaterialRecord(EntData* entity) {
  const EntityMaterialEditHooks& hooks = EntityMaterialEditorHooks();
  if (!hooks.editMaterial) {
    MSGLOG_Info("Editing an entity's material is not available: this system has no render material dialog.",
                __FILE__, __LINE__);
    return 0;
  }
  zolRenderProps* record = WholeRecord(entity);
  // Unlike FindWholeMaterialRecord, the edit starts from the top solid, so the two may reach
  // different records for the same solid.
  if (!record) record = FindFrom(Carrier(entity, true));
  zolRenderMaterial* material = record ? record->GetMaterial() : nullptr;
  // Leaves before the Edit Object dialog is disabled, so nothing has to be enabled again.
  if (!material) return 0;
  if (hooks.holdEditObject) hooks.holdEditObject(true);
  EntData* owner = entity && entity->Header.Kind == EntKind::kSolid ? FindTopSolid(entity, 0, 0) : entity;
  // The dialog gets the top solid when there is one, else the entity itself.
  EntData* object = material->IsWholeEntity() ? (owner ? owner : entity) : nullptr;
  const std::int16_t confirmed = hooks.editMaterial(material, object);
  // Comes before the test of the answer, so that a cancelled dialog also enables Edit Object
  // again.
  if (hooks.holdEditObject) hooks.holdEditObject(false);
  if (!confirmed) return 0;
  record->_Edited = 1;
  if (hooks.reloadEditObject) hooks.reloadEditObject();
  if (hooks.markDrawingModified) hooks.markDrawingModified();
  return 1;
}
