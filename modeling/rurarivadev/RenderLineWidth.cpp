/*
 * Turns a line width in inches into a whole number of pixels from 1 to 400, through the installed
 * conversion or at 96 pixels per inch.
 */
#include "rurarivadev/RenderLineWidth.h"

#include <cmath>

namespace {
RenderWidthToPixelsFn gWidthToPixels = nullptr;
constexpr double kHeadlessPixelsPerInch = 96.0;
constexpr double kMostPixels = 400.0;
}  // namespace

void RND2_SetWidthToPixels(RenderWidthToPixelsFn fn) { gWidthToPixels = fn; }

std::int32_t RND2_WidthToPixels(double inches) {
  if (!std::isfinite(inches) || inches <= 0) return 1;
  const double pixels = gWidthToPixels ? gWidthToPixels(inches) : std::floor(inches * kHeadlessPixelsPerInch);
  // Headless, 0.05 inches gives floor(4.8) = 4.
  return pixels < 1 ? 1 : static_cast<std::int32_t>(std::fmin(pixels, kMostPixels));
}
