#include "ui/commands/ToolFeedback.h"

#include <algorithm>
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kInvertMask = 0x00FFFFFF;

plat::Wnd Target() { return globals ? GetViewWindowHandle(globals->CurDrawWindow) : 0; }

// Inverts the colour of the pixels of [left, right) x [top, bottom).
void InvertSpan(plat::Wnd wnd, const plat::ImageView& surface, int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, surface.width);
  bottom = std::min(bottom, surface.height);
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::intptr_t>(y) * surface.stride);
    for (int x = left; x < right; ++x) row[x] ^= kInvertMask;
  }
  const plat::Rect changed{left, top, right, bottom};
  plat::FlushSurface(wnd, &changed);
}

void InvertBlock(int left, int top, int right, int bottom) {
  const plat::Wnd wnd = Target();
  if (!wnd) return;
  const plat::ImageView surface = plat::GetSurface(wnd);
  if (!surface.bits) return;
  InvertSpan(wnd, surface, left, top, right, bottom);
}

}  // namespace

void InvertDot(short x, short y) { InvertBlock(x - 1, y - 1, x + 2, y + 2); }

void InvertTick(short x, short y) { InvertBlock(x - 3, y - 1, x + 3, y + 1); }

void InvertFrame(short x0, short y0, short x1, short y1) {
  const plat::Wnd wnd = Target();
  if (!wnd) return;
  const plat::ImageView surface = plat::GetSurface(wnd);
  if (!surface.bits) return;
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  // Each pixel of the outline is inverted exactly once.
  InvertSpan(wnd, surface, left, top, right + 1, top + 1);
  if (bottom > top) InvertSpan(wnd, surface, left, bottom, right + 1, bottom + 1);
  InvertSpan(wnd, surface, left, top + 1, left + 1, bottom);
  if (right > left) InvertSpan(wnd, surface, right, top + 1, right + 1, bottom);
}
