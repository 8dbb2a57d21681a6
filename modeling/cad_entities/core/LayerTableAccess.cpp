/*
 * Passes the entities' layer questions and commands on to the table that gLayers points at,
 * reading the pointer afresh on each call and keeping no layer state of its own. Queries have a
 * fixed answer when there is no table: shown, current layer 0, no color. The calls that change
 * something go through ExistingLayer first and return false when the table or the layer is absent.
 */
#include "cad_entities/core/LayerTableAccess.h"

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"

namespace {

LayerId Id(short layerId) { return static_cast<LayerId>(layerId); }

// Null stands for both a missing table and an id the table does not hold, so the callers need a
// single test.
LayerClass* ExistingLayer(short layerId) { return gLayers && gLayers->LayerExists(Id(layerId)) ? gLayers : nullptr; }

}  // namespace

bool LayerTableAccess::IsLayerShown(short layerId) const { return !gLayers || gLayers->IsLayerShown(Id(layerId)); }

bool LayerTableAccess::IsLayerOwnShown(short layerId) const {
  return !gLayers || gLayers->TestLayerState(Id(layerId), LAYER_SHOWN);
}

short LayerTableAccess::CurrentLayerId() const {
  return gLayers ? static_cast<short>(gLayers->CurrentLayerId()) : 0;
}

bool LayerTableAccess::LayerColor(short layerId, RGBColor* color) const {
  if (!gLayers || !gLayers->IsLayerColorSet(Id(layerId))) return false;
  // Read into a local first, so a failed lookup leaves the caller's color untouched. A null color
  // just asks whether one is set.
  RGBColor effective;
  if (!gLayers->GetLayerColor(Id(layerId), &effective)) return false;
  if (color) *color = effective;
  return true;
}

bool LayerTableAccess::SetLayerShown(short layerId, bool shown) {
  LayerClass* table = ExistingLayer(layerId);
  if (!table) return false;
  table->SetLayerShown(Id(layerId), shown);
  return true;
}

bool LayerTableAccess::SetCurrentLayer(short layerId) {
  LayerClass* table = ExistingLayer(layerId);
  if (!table) return false;
  table->SetCurrentLayer(Id(layerId));
  NotifyLayerChange(kLayerShownChanged, false);
  return true;
}

bool LayerTableAccess::DeleteLayer(short layerId) {
  LayerClass* table = ExistingLayer(layerId);
  return table && table->DeleteLayer(Id(layerId), false, false);
}

void InstallLayerTableAccess() {
  // The static object lives until the program ends, so the stored pointer stays valid, and a
  // second call changes nothing.
  static LayerTableAccess access;
  if (!gEntLayers) gEntLayers = &access;
}
