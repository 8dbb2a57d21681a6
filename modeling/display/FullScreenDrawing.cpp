/*
 * Keeps one flag for full-window drawing and hides or brings back what lies around the drawing
 * through optional hooks and the window slots. The hooks should be installed before the first
 * switch, since a missing one is skipped silently.
 */
#include "display/FullScreenDrawing.h"

#include "cad_entities/core/AppContext.h"
#include "windows/system/Window.h"

namespace {

constexpr short kSideWindowSlot = 16;
constexpr short kSecondWindowSlot = 12;
constexpr short kHidePort = 4;

FullScreenDrawingHooks gFullScreenHooks;
bool gFullScreen = false;

void HideSlotWindow(short slot) {
  // Without globals the id is -1, so nothing is hidden.
  const short id = globals ? globals->GetWindowSlot(slot) : -1;
  if (id > 0) Window::SetDrawPort(id, kHidePort);
}

}  // namespace

void SetFullScreenDrawingHooks(const FullScreenDrawingHooks& hooks) { gFullScreenHooks = hooks; }

bool IsFullScreenDrawing() { return gFullScreen; }

void SetFullScreenDrawing(short on, short both) {
  if (on) {
    gFullScreen = true;
    if (gFullScreenHooks.hidePalettes) gFullScreenHooks.hidePalettes();
    HideSlotWindow(kSideWindowSlot);
    if (both) HideSlotWindow(kSecondWindowSlot);
    if (gFullScreenHooks.showFloatingDialogs) gFullScreenHooks.showFloatingDialogs(0);
    return;
  }
  // A second off, or one without an on, must not redraw everything again.
  if (!gFullScreen) return;
  Window::RedrawAll(0);
  if (gFullScreenHooks.showFloatingDialogs) gFullScreenHooks.showFloatingDialogs(1);
  gFullScreen = false;
}
