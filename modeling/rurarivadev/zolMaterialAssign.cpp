// A material given to one entity as its whole-entity material.
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderProps.h"

std::int16_t zolMaterialSpec::AssignToEntity(EntData* entity) {
  if (!entity) return 0;
  if (entity->Header.Kind == EntKind::kSolid) {
    // A solid's render properties hang on the holder of its features.
    if (EntData* holder = SolidFeatureRebuild(entity, 1)) {
      holder->Header.SetSelected(entity->Header.IsSelected(255));
      entity = holder;
    }
  } else if (!entity->Header.IsSelected(255)) {
    return 0;
  }
  if (!IsApplicableTo(entity->Header.Kind, entity->Header.SubType)) return 0;
  zolRenderProps* before = nullptr;
  if (RENU_FindEntityMaterial(entity, &before, nullptr, nullptr)) {
    before->UndoAction(6, 0);
    before->UndoAction(2, 0);
  }
  zolRenderProps* made = nullptr;
  RENU_AssignSpecToEntity(entity, this, &made);
  if (!before && made) {
    made->UndoAction(3, 0);
    made->UndoAction(6, 0);
  }
  return 1;
}
