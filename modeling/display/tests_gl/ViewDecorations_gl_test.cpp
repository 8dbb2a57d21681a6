// The view decorations drawn in an OpenGL pass, checked on the pixels of an
// offscreen drawing window: where each lands, its colours, and erasing.
#include <GL/gl.h>

#include <cstdint>

#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/Win2D.h"
#include "math/gl/tests_gl/gl_fixture.h"
#include "windows/system/PrinterPage.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

// Packed as 0xRRGGBB, the form in which Pixel answers, so the tests compare them directly. kRed
// and kGreen are what AxisPalette gives for 2 and 3.
constexpr std::uint32_t kViewDecorationsWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kGrey = 0x646464, kTile = 0xC8C8C8;

RGBColor AxisPalette(short index) {
  switch (index) {
    case 2: return {255, 0, 0};
    case 3: return {0, 255, 0};
    case 4: return {0, 0, 255};
    case 6: return {255, 255, 0};
    default: return {0, 0, 0};
  }
}

// The view maps model (x, y) to pixel (x + 32, 24 - y).
class DecorationsTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    SetPaletteColorSource(AxisPalette);
  }
  void TearDown() override {
    SetPaletteColorSource(nullptr);
    // TearDown also runs after a skipped SetUp, so globals is tested first. The page setups are
    // locals of the tests and are gone by now, so the pointer must not reach the next test.
    if (globals) globals->CurPageSetup = nullptr;
    SetPrinterPage({});
    GLPassTest::TearDown();
  }
  // Runs draw inside one complete pass; the tests read the pixels after it has ended. A failed
  // ASSERT leaves only this function, so the test itself goes on with nothing drawn.
  template <class Draw>
  void InPass(Draw draw) {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    draw();
    globals->DrawingInGL = 0;
    GL_Control(2, &view, 1);
  }
  // Whether the colour shows within a pixel of (x, y).
  bool Near(int x, int y, std::uint32_t color) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(x + dx, y + dy) == color) return true;
    return false;
  }
  int Inked() const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += Pixel(x, y) != kViewDecorationsWhite;
    return n;
  }
};

TEST_F(DecorationsTest, TriadStandsWhereItIsPlacedInItsAxisColours) {
  Pt3D p[4];
  // Pixel (20, 30) is model (20 - 32, 24 - 30) = (-12, -6), and the length is 20 - 5 = 15. The
  // negative place falls back to x = 45, hence 45 - 5 = 40.
  EXPECT_DOUBLE_EQ(view.GetAxisTriadPoints(20, 30, p), 15) << "from the window's left edge to 5 pixels short of x";
  EXPECT_DOUBLE_EQ(p[0].x, -12);
  EXPECT_DOUBLE_EQ(p[0].y, -6);
  EXPECT_DOUBLE_EQ(view.GetAxisTriadPoints(-1, -1, p), 40) << "the default place is (45, 70)";

  InPass([&] { view.DrawAxisTriad(1, 20, 30); });
  // Axes 15 long run from (20, 30) to column 35 and up to row 15, so both probes lie on them,
  // short of the tips.
  EXPECT_TRUE(Near(33, 30, kRed)) << "x axis to the right";
  EXPECT_TRUE(Near(20, 18, kGreen)) << "y axis upwards";
  EXPECT_EQ(Pixel(50, 10), kViewDecorationsWhite);
}

TEST_F(DecorationsTest, TriadDrawnAgainInModeZeroLeavesTheWindowAsItWas) {
  // Both draws share one pass because a new pass starts on a clear window: in a pass of its own
  // the mode 0 draw would prove nothing.
  InPass([&] {
    view.DrawAxisTriad(1, 20, 30);
    view.DrawAxisTriad(0, 20, 30);
  });
  EXPECT_EQ(Inked(), 0);
}

TEST_F(DecorationsTest, WorldAxesAreAFifthOfTheSmallerSide) {
  gCurView = &view;
  // The smaller side is 48, and 48 / 5 = 9.6. From the origin at pixel (32, 24) the x axis ends
  // near column 41.6 and the y axis near row 14.4.
  EXPECT_DOUBLE_EQ(GetWorldAxisLength(), 9.6);
  InPass([&] { view.DrawWorldAxes(1); });
  EXPECT_TRUE(Near(38, 24, kRed));
  EXPECT_TRUE(Near(32, 19, kGreen));
  // 32 + 9.6 + 6 = 47.6, while Near looks at columns 50 to 52.
  EXPECT_FALSE(Near(51, 24, kRed)) << "axis and letter end within 9.6 + 6 pixels";
}

TEST_F(DecorationsTest, LetterAtATipOffTheWindowIsLeftOut) {
  // The origin at pixel (32, 8.6): the y axis ends at y = -1, above the window.
  view.windowMin.y = -39.4;
  // The height stays 8.6 + 39.4 = 48, which keeps the axis 9.6 long.
  view.windowMax.y = 8.6;
  gCurView = &view;
  InPass([&] { view.DrawWorldAxes(1); });
  EXPECT_TRUE(Near(32, 4, kGreen)) << "the axis is drawn";
  // Columns 33 to 35 leave out the axis at column 32, so green here could come only from the
  // letter.
  EXPECT_FALSE(Near(34, 1, kGreen)) << "its letter is not";
}

TEST_F(DecorationsTest, PageOutlineNeedsAPageAndAWindowView) {
  PageSetup page;
  // The origin is the lower left corner: in pixels the page spans columns 12 to 22 and rows 26 to
  // 34.
  page.origin = {-20, -10, 0};
  page.pageWidth = 10;
  page.pageHeight = 8;
  InPass([&] { view.DrawPageOutline(1); });
  EXPECT_EQ(Inked(), 0) << "no page setup";

  globals->CurPageSetup = &page;
  view.auxiliary = 1;
  InPass([&] { view.DrawPageOutline(1); });
  EXPECT_EQ(Inked(), 0) << "a drawing view's own view";

  view.auxiliary = 0;
  InPass([&] { view.DrawPageOutline(1); });
  EXPECT_TRUE(Near(17, 26, kGrey)) << "top edge, the page over its tile";
  EXPECT_TRUE(Near(22, 30, kGrey)) << "right edge";
  EXPECT_EQ(Pixel(40, 10), kViewDecorationsWhite);

  globals->Printing = 1;
  InPass([&] { view.DrawPageOutline(1); });
  globals->Printing = 0;
  EXPECT_EQ(Inked(), 0) << "never on paper";
}

TEST_F(DecorationsTest, PageOutlineTakesThePageAtItsScale) {
  PageSetup page;
  page.origin = {-20, -10, 0};
  globals->CurPageSetup = &page;
  struct Case {
    double width, height, scale;
    int right;  // pixel column of the page's right edge
  };
  // A size taken from the printer is stored negative: its magnitude counts.
  for (const Case c : {Case{10, 8, 2, 17}, Case{-10, -8, 1, 22}}) {
    // Width 10 at scale 2 is 5 units, so the right edge is at x = -15, column 17; at scale 1 it is
    // at x = -10, column 22. Row 32 meets that edge at both heights, 4 and 8.
    page.pageWidth = c.width;
    page.pageHeight = c.height;
    page.scale = c.scale;
    InPass([&] { view.DrawPageOutline(1); });
    EXPECT_TRUE(Near(c.right, 32, kGrey)) << "scale " << c.scale;
    EXPECT_EQ(Pixel(c.right + 3, 32), kViewDecorationsWhite) << "scale " << c.scale;
  }
}

TEST_F(DecorationsTest, PageOutlineShowsThePrinterTilesAndTheSheet) {
  // Printable 4 x 3 inches; the sheet reaches 1 inch left, 5 right, 4 above
  // and 1 below it.
  SetPrinterPage({10, 10, 40, 30, -10, -40, 100, 80});
  PageSetup page;
  page.origin = {-20, -10, 0};
  page.pageWidth = 10;
  page.pageHeight = 5;
  page.margin = 0;
  globals->CurPageSetup = &page;
  short down = 0, across = 0;
  double stepY = 0, stepX = 0;
  ASSERT_TRUE(DrawSizeDlg_ScaleFromView(&down, &across, &stepY, &stepX, 0, 0, -1.0, 0));
  // 10 / 4 = 2.5 takes 3 tiles across, and 5 / 3 takes 2 down.
  EXPECT_EQ(across, 3);
  EXPECT_EQ(down, 2);

  InPass([&] { view.DrawPageOutline(1); });
  // Three tiles of 4 end at -20 + 12 = -8, column 24, beyond the page's own edge at column 22. The
  // edge after two tiles is at x = -12, column 20.
  EXPECT_TRUE(Near(24, 32, kTile)) << "the tiles' right edge at x = -8";
  EXPECT_TRUE(Near(20, 32, kTile)) << "a tile edge inside the page";
  // The sheet's reach counts from the page's edges: -10 + 5 = -5 is column 27, and -5 + 4 = -1 is
  // row 25.
  EXPECT_TRUE(Near(27, 30, kGrey)) << "the sheet's right edge at x = -5";
  EXPECT_TRUE(Near(17, 25, kGrey)) << "the sheet's top edge at y = -1";
  EXPECT_EQ(Pixel(40, 10), kViewDecorationsWhite);

  InPass([&] { view.DrawPageOutline(-2); });
  EXPECT_FALSE(Near(24, 32, kTile)) << "dragged, the page goes alone";
  EXPECT_EQ(Pixel(27, 30), kViewDecorationsWhite);
}

}  // namespace
