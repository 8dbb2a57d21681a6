// Bitmap resources drawn by number and whole windows repainted at once.
#include "display/Win2D.h"
#include "plat/window.h"

void DrawBitmapResource(short kind, int left, int top, int right, int bottom, std::int32_t resource,
                        std::uint32_t) {
  if (resource == 0) return;
  DrawBitmapInRect(kind, left, top, right, bottom, resource, false);
}

void InvalidateWindowNow(plat::Wnd window, bool erase) {
  if (window) plat::InvalidateRectNow(window, nullptr, erase);
}
