/*
 * Swaps the 2D layer's current device for another and back, and draws a framed box by way of a
 * memory picture. The target is read before the swap, and the inner block ends the swap before the
 * memory device is deleted, so the current device is never a deleted one.
 */
#include "display/ScopedDC.h"

#include <algorithm>

#include "display/Win2D.h"
#include "plat/win32_values.h"

ScopedDC& ScopedDC::Select(plat::Dc dc) {
  if (!dc) return *this;
  const plat::Dc before = SetCurrentDC(dc);
  if (!holding_) {
    previous_ = before;
    // A separate flag, since the device before may itself be 0 and is still put back.
    holding_ = true;
  }
  return *this;
}

void ScopedDC::Restore() {
  if (!holding_) return;
  SetCurrentDC(previous_);
  holding_ = false;
  previous_ = 0;
}

namespace {

constexpr int kMaskSide = 150;

// The framed boxes of the palette buttons: 0 a plain frame, 1 raised,
// 2 sunk; each a dark outline on a white ground.
void DrawFramedBox(plat::Dc dc, int width, int height, short style) {
  const plat::Rect box{0, 0, width, height};
  plat::FillRect(dc, box, {plat::FillKind::Solid, plat::Rgb(255, 255, 255), 0});
  plat::SetDcPen(dc, plat::PS_SOLID, 1, plat::Rgb(0, 0, 0));
  plat::SetDcFill(dc, {});
  plat::Rectangle(dc, box);
  // The inner lines run at 1 and width - 2; at width 3 both would fall on column 1.
  if (style == 0 || width < 4 || height < 4) return;
  const std::uint32_t light = plat::Rgb(255, 255, 255), dark = plat::Rgb(128, 128, 128);
  const std::uint32_t topLeft = style == 1 ? light : dark, bottomRight = style == 1 ? dark : light;
  plat::SetDcPen(dc, plat::PS_SOLID, 1, topLeft);
  plat::MoveToEx(dc, 1, height - 2);
  plat::LineTo(dc, 1, 1);
  plat::LineTo(dc, width - 2, 1);
  plat::SetDcPen(dc, plat::PS_SOLID, 1, bottomRight);
  // Goes on from (width - 2, 1), where the last line ended.
  plat::LineTo(dc, width - 2, height - 2);
  plat::LineTo(dc, 1, height - 2);
}

}  // namespace

void DrawFramedBoxMasked(int left, int top, int right, int bottom, short frameStyle) {
  const plat::Dc target = CurrentDC();
  // The box shrinks rather than losing its far edges: 200 wide becomes 150, with the frame closed
  // there.
  const int width = std::min(kMaskSide, right - left), height = std::min(kMaskSide, bottom - top);
  if (!target || width <= 0 || height <= 0) return;
  const plat::Bitmap picture = plat::CreateBitmap(kMaskSide, kMaskSide);
  if (!picture) return;
  if (const plat::Dc memory = plat::CreateMemoryDc(picture)) {
    {
      ScopedDC scope(memory);
      DrawFramedBox(memory, width, height, frameStyle);
    }
    plat::DeleteDc(memory);
    const std::uint32_t background = plat::SetDcBkColor(target, plat::Rgb(255, 255, 255));
    const int mode = plat::SetDcBkMode(target, plat::OPAQUE);
    // Under AND white keeps the target's pixel and black turns it black.
    plat::StretchBitmap(target, {left, top, left + width, top + height}, picture, {0, 0, width, height}, plat::SRCAND);
    plat::SetDcBkMode(target, mode);
    plat::SetDcBkColor(target, background);
  }
  plat::DeleteBitmap(picture);
}
