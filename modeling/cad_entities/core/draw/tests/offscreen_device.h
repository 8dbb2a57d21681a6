#pragma once
// A white offscreen bitmap that is the current device while it lives, and
// a view that maps model units onto its pixels, for pictures drawn in tests.
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "display/DisplaySettings.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "plat/gdi.h"

class OffscreenDevice {
 public:
  // The view shows windowMin to windowMax (model x and y) over the bitmap.
  OffscreenDevice(int width, int height, const Pt3D& windowMin, const Pt3D& windowMax)
      : width_(width), height_(height) {
    globals = &context_;
    gDisplaySettings = &settings_;
    bitmap_ = plat::CreateBitmap(width, height);
    dc_ = plat::CreateMemoryDc(bitmap_);
    previous_ = SetCurrentDC(dc_);
    Clear();
    view_.screenRight = static_cast<short>(width);
    view_.screenBottom = static_cast<short>(height);
    view_.windowMin = windowMin;
    view_.windowMax = windowMax;
    gCurView = &view_;
  }
  ~OffscreenDevice() {
    SetCurrentDC(previous_);
    plat::DeleteDc(dc_);
    plat::DeleteBitmap(bitmap_);
    gDisplaySettings = nullptr;
    globals = nullptr;
    gCurView = nullptr;
  }
  OffscreenDevice(const OffscreenDevice&) = delete;
  OffscreenDevice& operator=(const OffscreenDevice&) = delete;

  void Clear() { FillRectStyle(7, 0, 0, width_, height_, 0); }
  std::uint32_t At(int x, int y) const { return plat::GetPixel(dc_, x, y); }
  bool Inked(int x, int y) const { return At(x, y) != kWhite; }
  // Hands what was drawn on to the bitmap.
  void Flush() { plat::FlushDc(dc_); }

  static constexpr std::uint32_t kWhite = plat::Rgb(255, 255, 255);
  AppContext context_;
  DisplaySettings settings_;
  ViewClass view_;

 private:
  int width_, height_;
  plat::Bitmap bitmap_ = 0;
  plat::Dc dc_ = 0, previous_ = 0;
};
