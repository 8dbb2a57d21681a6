#pragma once
// Mouse capture: while a window holds it, every mouse message of the
// program's windows (and the mouse outside them) goes to that window, in its
// client coordinates, so that a drag that leaves the window still ends in it.
#include "plat/types.h"

namespace plat {

// Returns the window that held the capture before (0 for none). A window
// that does not exist takes nothing.
Wnd SetCapture(Wnd);
bool ReleaseCapture();
// 0 while no window holds it; a destroyed window loses it.
Wnd GetCapture();

}  // namespace plat
