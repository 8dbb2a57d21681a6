#include "cad_entities/core/LayerClass.h"

// Entities are not reachable from the layer table yet: there is no current
// entity list to look at.
void LayerClass::MoveEntitiesOffDeletedLayer(LayerId) {}

int LayerClass::CountLayerEntities(LayerId, int* outDirect, bool) const {
  if (outDirect) *outDirect = 0;
  return 0;
}

bool LayerClass::IsLayerUsed(LayerId id, bool* outDirectlyUsed) const {
  int direct = 0;
  const int total = CountLayerEntities(id, outDirectlyUsed ? &direct : nullptr, true);
  if (outDirectlyUsed) *outDirectlyUsed = direct > 0;
  return total > 0;
}

void LayerClass::UnselectOnHiddenLayers() {}

void LayerClass::SlotEntityLayers(OldLayerTable&) {}

void LayerClass::RestoreEntityLayers(const OldLayerTable&) {}

void LayerClass::SettleLoadedEntities(EntData*, LayerId parent, const IdMapper& mapper, int fileCurrent,
                                      int fileDimension, bool) {
  if (parent == kRootLayer) SettleCurrentLayer(mapper, fileCurrent, fileDimension);
}
