#pragma once
// Making a layer current from menus, keys, hot buttons and the renderer.
#include "cad_entities/core/LayerItem.h"

// Modes of the layer commands.
constexpr short kLayerCmdAsk = 0;
constexpr short kLayerCmdShowAlone = 1;
constexpr short kLayerCmdPreview = 2;
constexpr short kLayerCmdStep = 3;
// Used by the default layers and the Layer Manager: no selection or view change.
constexpr short kLayerCmdQuiet = 20;

// Makes the layer current and shows it alone; false while layer switching
// is locked or when the user cancels the layer chooser (mode 0).
bool SetCurrentLayerCmd(LayerId id, short mode);
