/*
 * Gives the render kit two hooks, one describing a window's pixel memory and one flushing a
 * painted rectangle.
 */
#include "windows/system/RenderWindowSurface.h"

#include "plat/window.h"
#include "renderkit/LiKit.h"

namespace {

bool Surface(std::intptr_t window, LiWindowSurface* out) {
  const auto wnd = static_cast<plat::Wnd>(window);
  // The handle arrives as a wider integer, so values outside 1 to 0x7FFFFFFF are refused before it
  // is used as a window.
  if (!out || window <= 0 || window > 0x7FFFFFFF || !plat::IsWindow(wnd)) return false;
  const plat::ImageView view = plat::GetSurface(wnd);
  if (!view.bits) return false;
  out->bits = view.bits;
  out->width = view.width;
  out->height = view.height;
  out->stride = view.stride;
  return true;
}

void Show(std::intptr_t window, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const plat::Rect rect{left, top, right, bottom};
  plat::FlushSurface(static_cast<plat::Wnd>(window), &rect);
}

}  // namespace

void InstallRenderWindowSurfaces() { LiSetWindowSurfaceHooks(Surface, Show); }
