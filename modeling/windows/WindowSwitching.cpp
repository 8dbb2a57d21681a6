#include "windows/WindowSwitching.h"

#include "base/MenuState.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DesignExplorer.h"
#include "display/ModelSun.h"
#include "misc/StatusArea.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "ui/ViewRotationTool.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ViewWindowMenus.h"
#include "windows/system/Window.h"

namespace {

constexpr short kSunLightItem = 14, kEnvironmentMapItem = 15, kWireframeGeometryItem = 16;
constexpr short kClearAllFeedback = 1;
constexpr short kRedrawCoordinates = 2;
constexpr short kRedrawMessage = 5;

void Leaving() {
  if (gSCData) gSCData->ClearFeedback(kClearAllFeedback);
}

void ShownActive(Window*) {
  // The feature tree follows the window's selection; the layer tree its layers.
  if (gSelect) RebuildFeatureTree(0);
  DesignExplorerNotify(0);
  ViewRotationTool::ViewChanged();
  // The render menu's switches show the document's own settings; a setting
  // the model does not hold shows unticked.
  const ModelSunLight* sun = RENU_GetModelSunLight();
  MenuCheckItem(kRenderMenuId, kSunLightItem, sun && sun->isOn);
  const RenderParams* environment = RENU_GetModelRenderParams(0);
  MenuCheckItem(kRenderMenuId, kEnvironmentMapItem, environment && environment->is_on);
  const WireframeGeometrySettings* wireframe = RENU_GetModelRenderFlags(0);
  MenuCheckItem(kRenderMenuId, kWireframeGeometryItem, wireframe && wireframe->_is_on);
}

void BecameCurrent(Window*) {
  StatusLine_Layout();
  if (StatusLine* line = GetStatusLine()) {
    line->Draw();
    line->ShowCoordinates(kRedrawCoordinates, 0, 0);
  }
  StatusArea_Draw();
  ShowStatusMessage(kRedrawMessage, 0, nullptr);
}

}  // namespace

void InstallWindowSwitchHooks() {
  WindowSwitchHooks hooks;
  hooks.leaving = Leaving;
  hooks.shownActive = ShownActive;
  hooks.becameCurrent = BecameCurrent;
  SetWindowSwitchHooks(hooks);
}
