/*
 * Writes pixels directly into a window's surface and does nothing when the window has none. Frames
 * are four thin fills, so both functions share one clipping.
 */
#include "ui/SurfaceFill.h"

#include <algorithm>

#include "plat/window.h"

void FillSurfaceRect(plat::Wnd window, const plat::Rect& rect, std::uint32_t argb) {
  const plat::ImageView surface = plat::GetSurface(window);
  if (!surface.bits) return;
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, surface.width), bottom = std::min(rect.bottom, surface.height);
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::ptrdiff_t>(y) * surface.stride);
    // A rect from -20 to -5 clips to left 0 and right -5; the max turns that into an empty span
    // instead of an end before its start.
    std::fill(row + left, row + std::max(left, right), argb);
  }
}

void FrameSurfaceRect(plat::Wnd window, const plat::Rect& r, std::uint32_t argb) {
  if (r.IsEmpty()) return;
  FillSurfaceRect(window, {r.left, r.top, r.right, r.top + 1}, argb);
  FillSurfaceRect(window, {r.left, r.bottom - 1, r.right, r.bottom}, argb);
  FillSurfaceRect(window, {r.left, r.top, r.left + 1, r.bottom}, argb);
  FillSurfaceRect(window, {r.right - 1, r.top, r.right, r.bottom}, argb);
}
