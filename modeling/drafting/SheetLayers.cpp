/*
 * Tells whether a layer belongs to a sheet by climbing from it through its parents until one of
 * them passes the name test.
 */
#include "drafting/SheetLayers.h"

#include <cctype>
#include <cstring>
#include <string>

#include "cad_entities/core/LayerClass.h"

bool IsSheetLayer(const LayerClass& layers, LayerId layer) {
  for (LayerId id = layer; id != kNoLayer && id != kRootLayer && layers.LayerExists(id); id = layers.GetParentLayer(id)) {
    char name[256] = {};
    if (!layers.GetLayerName(id, name, sizeof name)) continue;
    const char* end = name + std::strlen(name);
    const char* number = end;
    while (number > name && std::isdigit(static_cast<unsigned char>(number[-1]))) --number;
    if (number == end || number == name || number[-1] != ' ') continue;
    // For a layer named "Plan 12" number points at "12", so the layer looked for is "Title Block
    // 12".
    const std::string titleBlock = std::string(kTitleBlockLayerName) + " " + number;
    if (layers.FindLayerByName(titleBlock.c_str(), true, id) != kNoLayer) return true;
  }
  return false;
}

bool CurrentLayerIsOnSheet() { return gLayers && IsSheetLayer(*gLayers, gLayers->CurrentLayerId()); }
