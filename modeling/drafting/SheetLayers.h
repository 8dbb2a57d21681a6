#pragma once
// The layers Model To Sheet makes for a sheet are named by these words and
// the sheet's number ("Title Block 1"); the title block's layer holds the
// sheet's frame.
#include "cad_entities/core/LayerItem.h"

class LayerClass;

inline constexpr const char* kTitleBlockLayerName = "Title Block";

// Whether the layer is a sheet's layer group or lies in one: a group whose
// name ends in a number n and that holds a layer "Title Block n".
bool IsSheetLayer(const LayerClass& layers, LayerId layer);
// Whether the current layer of the current document is a sheet's.
bool CurrentLayerIsOnSheet();
