// The triad's origin mark on a window's 2D device: it follows the triad
// wherever the triad is placed, and drawing in mode 0 takes it away again.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/AppContext.h"
#include "display/DisplaySettings.h"
#include "display/view/View.h"
#include "display/Win2D.h"
#include "plat/test.h"

namespace {

constexpr std::uint32_t kViewDecorationsWhite = plat::Rgb(255, 255, 255);
constexpr int kSize = 100;

class TriadMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    context_ = std::make_unique<AppContext>();
    // The code under test reads its context, settings and current view through globals, so the
    // fixture's own objects are hooked in here and unhooked in TearDown before they are destroyed.
    globals = context_.get();
    gDisplaySettings = &settings_;
    bitmap_ = plat::CreateBitmap(kSize, kSize);
    dc_ = plat::CreateMemoryDc(bitmap_);
    previous_ = SetCurrentDC(dc_);
    SetPenStyle(1, 1, 1);
    // InkedIn counts whatever is not white, so the bitmap has to be plain white before a mark is
    // drawn.
    FillRectStyle(7, 0, 0, kSize, kSize, 0);
    view_.screenRight = kSize;
    view_.screenBottom = kSize;
    view_.windowMin = {-50, -50, 0};
    view_.windowMax = {50, 50, 0};
    gCurView = &view_;
  }
  void TearDown() override {
    gCurView = nullptr;
    SetCurrentDC(previous_);
    plat::DeleteDc(dc_);
    plat::DeleteBitmap(bitmap_);
    gDisplaySettings = nullptr;
    globals = nullptr;
  }
  // Both corners are included, so the whole bitmap is 0 to kSize - 1.
  int InkedIn(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += plat::GetPixel(dc_, x, y) != kViewDecorationsWhite;
    return n;
  }
  std::unique_ptr<AppContext> context_;
  DisplaySettings settings_;
  plat::Bitmap bitmap_ = 0;
  plat::Dc dc_ = 0, previous_ = 0;
  ViewClass view_;
};

TEST_F(TriadMarkTest, MarkIsCentredOnThePlacedTriad) {
  view_.DrawAxisTriad(1, 30, 20);
  // The placed point is pixel (30, 20); the square runs 4 pixels to each side of it, 26 to 34 and
  // 16 to 24.
  EXPECT_GT(InkedIn(26, 16, 34, 24), 0) << "around the triad's origin";
  EXPECT_EQ(InkedIn(40, 62, 50, 78), 0) << "nothing at the default place";
  view_.DrawAxisTriad(0, 30, 20);
  // Counting the whole bitmap also catches marks left outside the two small squares.
  EXPECT_EQ(InkedIn(0, 0, kSize - 1, kSize - 1), 0) << "mode 0 erases what mode 1 drew";
}

}  // namespace
