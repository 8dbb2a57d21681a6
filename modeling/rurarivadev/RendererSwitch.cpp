#include "base/MenuState.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {
constexpr short kRendererSwitchRenderMenu = 139;
constexpr short kShowLastImageItem = 11, kSaveLastImageItem = 12, kShowProgressItem = 27;
}  // namespace

std::int16_t RND2_SetRendererOn(std::int16_t on) {
  if (!on) {
    delete REN2_pRenderWorld;  // its destructor clears the pointer
    REN2_pRenderWorld = nullptr;
    return 0;
  }
  if (RND2_RenderSystemVersion() == kRenderSystemVersionWithProgressSwitch) {
    gRenderShowProgress = RND2_ReadShowProgress();
    MenuCheckItem(kRendererSwitchRenderMenu, kShowProgressItem, gRenderShowProgress != 0);
  } else {
    gRenderShowProgress = 1;
  }
  RND2_FillRenderModeNames();
  if (!REN2_pRenderWorld) REN2_pRenderWorld = new zolRenderWorld;
  // Enabled once there is an image to show or save.
  MenuEnableItem(kRendererSwitchRenderMenu, kShowLastImageItem, false);
  MenuEnableItem(kRendererSwitchRenderMenu, kSaveLastImageItem, false);
  return REN2_pRenderWorld ? 1 : 0;
}
