#include "windows/FrameWindow.h"

#include "plat/window.h"

plat::Wnd GetFrameWindow() { return plat::FindWindow(kFrameWindowClass); }
