#include "cad_entities/core/LayerCommands.h"

#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerTexts.h"

namespace {

constexpr short kViewRedraw = 1;
constexpr short kViewRenderLayer = 25;

bool LayerSwitchLocked() { return globals && globals->LayerSwitchLocked; }

// Mode 2 only previews the target; modes 1 and 3 make it current, and mode 1
// also hides every other user layer.
LayerId StepToLayer(LayerClass& table, LayerId target, short mode) {
  LayerHost& host = GetLayerHost();
  if (mode == kLayerCmdShowAlone || mode == kLayerCmdStep) {
    if (target == kNoLayer)
      Beep(7);
    else
      table.SetCurrentLayer(target);
  }
  if (mode == kLayerCmdShowAlone) {
    host.DeselectAll();
    // Sends the one notification of this step.
    table.ShowAllLayers(false, kUserLayers, true, kNoLayer);
  }
  host.RunViewCommand(kViewRedraw);
  RefreshVisibleEntities();
  host.RefreshScreenExtents();
  if (mode != kLayerCmdShowAlone) {
    NotifyLayerChange(kLayerShownChanged, false);
    host.LeaveDrawingViewEditing();
  }
  host.DesignExplorerNotify(0);
  return target;
}

}  // namespace

bool SetCurrentLayerCmd(LayerId id, short mode) {
  if (LayerSwitchLocked() || !gLayers) return false;
  LayerHost& host = GetLayerHost();
  if (mode == kLayerCmdAsk) {
    LayerId chosen = gLayers->CurrentLayerId();
    if (!host.ChooseLayer(LayerText(kTextChooseLayer), &chosen)) return false;
    id = chosen;
  }
  gLayers->SetCurrentLayer(id);
  gLayers->ShowAllLayers(false, kAllLayerKinds, true, kNoLayer);
  RefreshVisibleEntities();
  if (mode != kLayerCmdQuiet) {
    host.DeselectAll();
    if (mode == kLayerCmdAsk || mode == kLayerCmdStep) host.RunViewCommand(kViewRedraw);
    if (mode == kLayerCmdShowAlone) host.RunViewCommand(kViewRenderLayer);
    host.RefreshScreenExtents();
  }
  host.DesignExplorerNotify(0);
  return true;
}

LayerId LayerClass::SelectNextLayer(short mode) {
  if (LayerSwitchLocked()) return kNoLayer;
  return StepToLayer(*this, NextLayer(currentLayer, kUserLayers, true, kNoLayer), mode);
}

LayerId LayerClass::SelectPrevLayer(short mode) {
  if (LayerSwitchLocked()) return kNoLayer;
  zolList userLayers(sizeof(LayerId), 50);
  CollectLayers(userLayers, kUserLayers, true, kNoLayer);
  LayerId target = currentLayer;
  for (int i = 0; i < userLayers.Count(); ++i) {
    if (*static_cast<LayerId*>(userLayers.Get(i)) != currentLayer) continue;
    target = i > 0 ? *static_cast<LayerId*>(userLayers.Get(i - 1)) : kNoLayer;
    break;
  }
  return StepToLayer(*this, target, mode);
}
