#include "ui/commands/ToolFeedback.h"

#include <algorithm>
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

plat::Wnd Target() { return globals ? GetViewWindowHandle(globals->CurDrawWindow) : 0; }

// Inverts the colour of the pixels of [left, right) x [top, bottom); the
// layer keeps the inversion over a rendered picture.
void InvertSpan(plat::Wnd wnd, int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  plat::InvertSurfaceRect(wnd, plat::Rect{left, top, right, bottom});
}

void InvertBlock(int left, int top, int right, int bottom) {
  if (const plat::Wnd wnd = Target()) InvertSpan(wnd, left, top, right, bottom);
}

}  // namespace

void InvertDot(short x, short y) { InvertBlock(x - 1, y - 1, x + 2, y + 2); }

void InvertTick(short x, short y) { InvertBlock(x - 3, y - 1, x + 3, y + 1); }

void InvertFrame(short x0, short y0, short x1, short y1) {
  const plat::Wnd wnd = Target();
  if (!wnd) return;
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  // Each pixel of the outline is inverted exactly once.
  InvertSpan(wnd, left, top, right + 1, top + 1);
  if (bottom > top) InvertSpan(wnd, left, bottom, right + 1, bottom + 1);
  InvertSpan(wnd, left, top + 1, left + 1, bottom);
  if (right > left) InvertSpan(wnd, right, top + 1, right + 1, bottom);
}
