#include "cad_entities/core/LayerClass.h"

#include <utility>

void LayerClass::Swap(LayerClass& other) {
  if (&other == this) return;
  // The lists hold pointers: copies exchange the items without touching them.
  const zolList held(items);
  items = other.items;
  other.items = held;
  std::swap(currentLayer, other.currentLayer);
  std::swap(dimensionLayer, other.dimensionLayer);
  presets.swap(other.presets);
  currentPresetName.swap(other.currentPresetName);
}
