#include "display/FullScreenDrawing.h"

#include "cad_entities/core/AppContext.h"
#include "windows/system/Window.h"

namespace {

constexpr short kSideWindowSlot = 16;
constexpr short kSecondWindowSlot = 12;
constexpr short kHidePort = 4;

FullScreenDrawingHooks gHooks;
bool gFullScreen = false;

void HideSlotWindow(short slot) {
  const short id = globals ? globals->GetWindowSlot(slot) : -1;
  if (id > 0) Window::SetDrawPort(id, kHidePort);
}

}  // namespace

void SetFullScreenDrawingHooks(const FullScreenDrawingHooks& hooks) { gHooks = hooks; }

bool IsFullScreenDrawing() { return gFullScreen; }

void SetFullScreenDrawing(short on, short both) {
  if (on) {
    gFullScreen = true;
    if (gHooks.hidePalettes) gHooks.hidePalettes();
    HideSlotWindow(kSideWindowSlot);
    if (both) HideSlotWindow(kSecondWindowSlot);
    if (gHooks.showFloatingDialogs) gHooks.showFloatingDialogs(0);
    return;
  }
  if (!gFullScreen) return;
  Window::RedrawAll(0);
  if (gHooks.showFloatingDialogs) gHooks.showFloatingDialogs(1);
  gFullScreen = false;
}
