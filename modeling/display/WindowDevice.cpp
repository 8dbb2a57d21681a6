/*
 * The outermost holder fetches and releases the window's device; nested ones only copy whether it
 * got one.
 */
#include "display/WindowDevice.h"

#include "cad_entities/core/AppContext.h"
#include "windows/system/ProgramWindows.h"

WindowDevice::WindowDevice() {
  if (depth_++ > 0) {
    held_ = outerHeld_;
    return;
  }
  outer_ = true;
  const short window = globals ? globals->CurDrawWindow : -1;
  wnd_ = window != -1 ? GetViewWindowHandle(window) : 0;
  dc_ = wnd_ ? plat::GetDC(wnd_) : 0;
  if (dc_) scoped_.Select(dc_);
  held_ = outerHeld_ = dc_ != 0;
}

WindowDevice::~WindowDevice() {
  --depth_;
  if (!outer_) return;
  // The selection is undone before the device it refers to is released.
  scoped_.Restore();
  if (dc_) plat::ReleaseDC(wnd_, dc_);
  outerHeld_ = false;
}
