// The hot button on an offscreen device: its box at a fixed pixel size
// around the centre, erased by mode 0, and never printed.
#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/draw/HotButtonDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "display/DisplaySettings.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "drafting/HotButtonClass.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

class HotButtonDrawing : public ::testing::Test {
 protected:
  // Model (0, 0) is the pixel (60, 30), whatever the zoom.
  void SetUp() override { ASSERT_TRUE(plat::test::EnsureApplication()); }
  std::uint32_t At(int x, int y) const { return device_.At(x, y); }
  // Stops at the first pixel that differs and reports its place and colour, so a failure names one
  // pixel instead of thousands.
  bool AllWhite() const {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (At(x, y) != white_) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << At(x, y);
          return false;
        }
    return true;
  }

  static constexpr int kWidth = 120, kHeight = 60;
  // Ten model units to a pixel. A box sized in model units would come out a tenth as large, which
  // the edge checks would catch.
  OffscreenDevice device_{kWidth, kHeight, {-600, -300, 0}, {600, 300, 0}};
  // Refers to the device's own context, so it has to be declared after device_.
  AppContext& context_ = device_.context_;
  std::uint32_t white_ = OffscreenDevice::kWhite;
};

TEST_F(HotButtonDrawing, TheBoxHasItsPixelSizeAndModeZeroErasesIt) {
  HotButtonClass button({0, 0, 0});
  button.Own.Width = 40;  // half width 30: pixels 30 to 90, 20 to 40
  DrawHotButtonGeometry(&button, 1);
  EXPECT_NE(At(30, 30), white_) << "the left edge";
  EXPECT_NE(At(60, 20), white_) << "the top edge";
  // This and the next three checks sample just outside the left, top, right and bottom edges,
  // which fixes the box's size exactly.
  EXPECT_EQ(At(29, 30), white_);
  EXPECT_EQ(At(60, 19), white_);
  EXPECT_EQ(At(91, 30), white_);
  EXPECT_EQ(At(60, 41), white_);
  DrawHotButtonGeometry(&button, 0);
  EXPECT_TRUE(AllWhite()) << "mode 0 fills the box in the background colour";
}

TEST_F(HotButtonDrawing, NothingIsDrawnWhilePrintingOrWithoutAView) {
  HotButtonClass button({0, 0, 0});
  context_.Printing = 1;
  DrawHotButtonGeometry(&button, 1);
  EXPECT_TRUE(AllWhite());
  // Printing is switched off again so that the missing view is the only reason left for drawing
  // nothing.
  context_.Printing = 0;
  gCurView = nullptr;
  DrawHotButtonGeometry(&button, 1);
  EXPECT_TRUE(AllWhite());
}

}  // namespace
