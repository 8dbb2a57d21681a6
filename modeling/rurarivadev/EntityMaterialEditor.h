#pragma once
// Editing an entity's whole-entity render material in the render material
// dialog. The dialog and the Edit Object dialog sit above this library: the
// shell installs them as hooks. Without an editor the edit is not available
// and nothing changes.
#include <cstdint>
#include <functional>

class EntData;
class zolRenderMaterial;
class zolRenderProps;

struct EntityMaterialEditHooks {
  // The render material dialog on the material, with the object when the
  // material applies to it as a whole (else null); 1 when the user
  // confirmed.
  std::function<std::int16_t(zolRenderMaterial* material, EntData* object)> editMaterial;
  // The Edit Object dialog is disabled around the modal dialog (true), then
  // enabled again (false).
  std::function<void(bool disable)> holdEditObject;
  // After a confirmed edit: the Edit Object dialog shows the new values and
  // the drawing window counts as modified.
  std::function<void()> reloadEditObject;
  std::function<void()> markDrawingModified;
};

void SetEntityMaterialEditHooks(EntityMaterialEditHooks hooks);
const EntityMaterialEditHooks& GetEntityMaterialEditHooks();

// The entity's whole-entity record: the entity itself when it is one;
// otherwise the first record with a whole-entity material linked from the
// carrier (a solid's history solid, else the entity), or from the entities
// above it through their history links. Null without one.
zolRenderProps* FindWholeMaterialRecord(EntData* entity);

// What RENU_EditEntityMaterial does: the record of the entity (a solid's
// through its top and history solids) is edited in the render material
// dialog; a confirmed edit marks the record edited, reloads the Edit Object
// dialog and marks the drawing modified. 1 when the material changed.
std::int16_t EditEntityMaterialRecord(EntData* entity);
