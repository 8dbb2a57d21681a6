/*
 * Marks an entity as construction geometry by subtype and colour, then moves it to the
 * construction layer if a layer table exists.
 */
#include "cad_entities/core/ConstructionLayer.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"

namespace {

constexpr const char* kConstructionLayer = "Construction";
constexpr std::uint8_t kConstructionSubtype = 3;

}  // namespace

void SetConstructionLayer(EntData* entity) {
  if (!entity) return;
  entity->Header.SetSubType(kConstructionSubtype);
  entity->SetColor(255, 0, 255);
  if (!gLayers) return;
  LayerId layer = gLayers->FindLayerByName(kConstructionLayer, true, kRootLayer);
  if (layer == kNoLayer) layer = gLayers->CreateLayer(kConstructionLayer, kRootLayer, true);
  // While that layer is hidden the entity stays on the layer it has.
  if (layer != kNoLayer && gLayers->IsLayerShown(layer)) entity->SetLayer(static_cast<short>(layer), entity);
}
