#pragma once
// Where the input filter sends a mouse message while a window holds the capture.
#include "plat/types.h"

namespace plat::detail {

// The capture holder (client moved into its coordinates), or receiver itself.
Wnd CaptureTarget(Wnd receiver, Point* client);

}  // namespace plat::detail
