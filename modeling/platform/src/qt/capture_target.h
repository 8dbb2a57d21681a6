#pragma once
// Where the input filter sends a mouse message while a window holds the capture.
#include "plat/types.h"

namespace plat::detail {

// The capture holder (client moved into its coordinates), or receiver itself.
Wnd CaptureTarget(Wnd receiver, Point* client);

// A window about to be disabled hears no more of the mouse: a capture it or
// one of its child windows holds would keep every press of the program
// (also those on the dialog that disables it) for a release that never
// comes. The holder is told (WM_CANCELMODE) that its press ended, then the
// capture goes.
void CancelCaptureInside(Wnd window);

}  // namespace plat::detail
