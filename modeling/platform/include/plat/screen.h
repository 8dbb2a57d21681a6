#pragma once
// Screen geometry.
#include "plat/types.h"

namespace plat {

// The primary screen's area without panels and docks; false when there is no screen.
bool WorkArea(Rect* rect);
// The whole primary screen; false when there is no screen.
bool ScreenRect(Rect* rect);
// Horizontal pixels per inch of the screen a window is on; 0 for no window.
int WindowDpiX(Wnd wnd);

}  // namespace plat
