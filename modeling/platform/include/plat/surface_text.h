#pragma once
// Text drawn straight into a window's surface (see plat::GetSurface), in the
// system's sans-serif face, on a transparent background.
#include <cstdint>

#include "plat/types.h"

namespace plat {

// Width and height in pixels of the text in a face of that character height.
Point SurfaceTextExtent(const char* text, int pixelHeight, bool bold);
// Draws the text with its top-left corner at origin (client coordinates),
// clipped to clip; rgb is 0xRRGGBB. False without a surface.
bool DrawSurfaceText(Wnd, Point origin, Rect clip, const char* text, int pixelHeight, bool bold, std::uint32_t rgb);

}  // namespace plat
