#pragma once
// The program's main frame window, found by its class.
#include "plat/types.h"

inline constexpr const char* kFrameWindowClass = "ZOL-CADD Frame";

// The frame window, 0 while there is none.
plat::Wnd GetFrameWindow();
