#pragma once
// Pixels of a line width in inches for the renderer's poly-lines: the
// display's conversion, which the shell lends; headless a screen of 96
// pixels per inch. At least 1.
#include <cstdint>

using RenderWidthToPixelsFn = std::int16_t (*)(double inches);
void RND2_SetWidthToPixels(RenderWidthToPixelsFn fn);
std::int32_t RND2_WidthToPixels(double inches);
