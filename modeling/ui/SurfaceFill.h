#pragma once
// Plain boxes drawn straight into a window's surface, clipped to it; the
// screen shows them at the next flush. Colours are 0xAARRGGBB.
#include <cstdint>

#include "plat/types.h"

// rect's right and bottom are exclusive.
void FillSurfaceRect(plat::Wnd window, const plat::Rect& rect, std::uint32_t argb);
// A one-pixel frame along the inside of rect.
void FrameSurfaceRect(plat::Wnd window, const plat::Rect& rect, std::uint32_t argb);
