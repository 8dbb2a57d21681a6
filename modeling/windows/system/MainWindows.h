#pragma once
// Handles of the main frame window (owner of the system's error boxes) and of
// the MDI client that holds the drawing windows; 0 until they are created.
#include "plat/types.h"

extern plat::Wnd gFrameWindow;
extern plat::Wnd gMDIClientWindow;
