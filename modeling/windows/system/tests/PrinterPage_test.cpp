// The printer page as the page layout reads it: tile sizes, tile counts and
// margins from a measured page, in both orientations and with the current
// page setup's defaults.
#include <gtest/gtest.h>

#include <limits>

#include "display/view/PageSetup.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/tests/MeasuredPageFixture.h"

namespace {

// 100 pixels per inch; printable 8 x 10 inches; the sheet reaches 0.25 inch
// left, 0.5 inch right, 0.2 inch above and 0.3 inch below it.
constexpr PrinterPageInfo kLetter{100, 100, 800, 1000, -25, -20, 875, 1050};

class PrinterPageTest : public MeasuredPageFixture {
 protected:
  PrinterPageTest() : MeasuredPageFixture(kLetter) {}
};

TEST_F(PrinterPageTest, TilesCoverTheSheet) {
  struct Case {
    const char* what;
    double width, height, overlap, scale;
    bool landscape;
    short down, across;
    double tileHeight, tileWidth;
    bool ok;
  };
  const Case cases[] = {
      {"one page", 8, 10, 0, 1, false, 1, 1, 10, 8, true},
      {"a thousandth over still one page", 8.0005, 10, 0, 1, false, 1, 1, 10, 8, true},
      {"just over", 8.01, 10.01, 0, 1, false, 2, 2, 10, 8, true},
      {"three across, the drawing at half size", 20, 10, 0, 0.5, false, 1, 3, 20, 16, true},
      {"overlap shrinks the tiles", 15, 10, 1, 1, false, 1, 2, 9, 7, true},
      {"landscape turns the printer's page", 10, 8, 0, 1, true, 1, 1, 8, 10, true},
  };
  for (const Case& c : cases) {
    page_.SetLandscape(c.landscape ? 1 : 0);
    short down = 0, across = 0;
    double h = 0, w = 0;
    EXPECT_EQ(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, c.width, c.height, c.overlap, c.scale), c.ok)
        << c.what;
    EXPECT_EQ(down, c.down) << c.what;
    EXPECT_EQ(across, c.across) << c.what;
    EXPECT_DOUBLE_EQ(h, c.tileHeight) << c.what;
    EXPECT_DOUBLE_EQ(w, c.tileWidth) << c.what;
  }
}

TEST_F(PrinterPageTest, TheCurrentPageSetupFillsWhatIsNotGiven) {
  page_.SetWidth(-16);  // taken from the printer: the magnitude counts
  page_.SetHeight(25);
  page_.SetScale(2);
  page_.margin = 0;
  short down = 0, across = 0;
  double h = 0, w = 0;
  ASSERT_TRUE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 0, 0, -1.0, 0));
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 3);
  EXPECT_DOUBLE_EQ(w, 4) << "a tile in model units at the page's scale";
  EXPECT_DOUBLE_EQ(h, 5);
}

TEST_F(PrinterPageTest, MarginsAreTheSheetBeyondThePrintableArea) {
  struct Case {
    bool landscape;
    double scale;
    double top, left, bottom, right;
  };
  for (const Case c : {Case{false, 1, 0.2, 0.25, 0.3, 0.5}, Case{false, 0.5, 0.4, 0.5, 0.6, 1.0},
                       Case{true, 1, 0.25, 0.2, 0.5, 0.3}}) {
    page_.SetLandscape(c.landscape ? 1 : 0);
    double top = 0, left = 0, bottom = 0, right = 0;
    ASSERT_TRUE(GetPrinterMargins(&top, &left, &bottom, &right, c.scale));
    EXPECT_DOUBLE_EQ(top, c.top);
    EXPECT_DOUBLE_EQ(left, c.left);
    EXPECT_DOUBLE_EQ(bottom, c.bottom);
    EXPECT_DOUBLE_EQ(right, c.right);
  }
}

TEST_F(PrinterPageTest, WithoutAPageOrAUsableSizeNothingIsLaidOut) {
  short down = 0, across = 0;
  double h = 0, w = 0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  page_.SetWidth(nan);
  EXPECT_FALSE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 0, 10, 0, 1)) << "a sheet of no width";
  EXPECT_EQ(across, 1);
  EXPECT_TRUE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 8000, 10, 0, 1));
  EXPECT_EQ(across, 1000) << "the most tiles a side";
  EXPECT_FALSE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 8000.01, 10, 0, 1)) << "one tile more";
  EXPECT_EQ(across, 1000);
  EXPECT_FALSE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 1e300, 10, 0, 1)) << "a huge sheet";
  EXPECT_EQ(across, 1000);
  EXPECT_FALSE(DrawSizeDlg_FitScale(&h, &w, 9, 1)) << "an overlap larger than the page";

  context_.CurPageSetup = nullptr;
  EXPECT_FALSE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 8, 10, 0, 1)) << "no page setup";
  context_.CurPageSetup = &page_;
  SetPrinterPage({});
  EXPECT_FALSE(DrawSizeDlg_ScaleFromView(&down, &across, &h, &w, 8, 10, 0, 1)) << "no printer measured";
  double top = 0;
  EXPECT_FALSE(GetPrinterMargins(&top, nullptr, nullptr, nullptr, 1));
}

}  // namespace
