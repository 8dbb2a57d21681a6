// Sheets against the printer page: tile sizes and counts of a 600 dpi page,
// a box fitted and centred on a sheet, sheets following a new printer, and
// fitting the current sheet to one page.
#include <gtest/gtest.h>

#include "display/view/PageSetup.h"
#include "plat/print.h"
#include "plat/test.h"
#include "windows/system/Printer.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/tests/MeasuredPageFixture.h"

namespace {

// 600 dots per inch; printable 8 x 10.6 inches with a quarter inch around.
constexpr PrinterPageInfo k600Dpi{600, 600, 4800, 6360, -150, -150, 5100, 6660};

class SheetPlacementTest : public MeasuredPageFixture {
 protected:
  SheetPlacementTest() : MeasuredPageFixture(k600Dpi) {}
};

TEST_F(SheetPlacementTest, TilesOfA600DpiPage) {
  struct Case {
    const char* what;
    double width, overlap;
    double tileHeight, tileWidth;
    short across;
    bool ok;
  };
  const Case cases[] = {
      {"no overlap", 8, 0, 10.6, 8, 1, true},
      {"overlap shrinks the tile", 7.5, 0.5, 10.1, 7.5, 1, true},
      {"16 inches need three", 16, 0.5, 10.1, 7.5, 3, true},
      {"15.5 inches fit two exactly", 15.5, 0.5, 10.1, 7.5, 2, true},
      {"narrower than the overlap", 0.4, 0.5, 10.1, 7.5, 1, false},
  };
  for (const Case& c : cases) {
    double h = 0, w = 0;
    ASSERT_TRUE(DrawSizeDlg_FitScale(&h, &w, c.overlap, 1)) << c.what;
    EXPECT_NEAR(h, c.tileHeight, 1e-12) << c.what;
    EXPECT_NEAR(w, c.tileWidth, 1e-12) << c.what;
    short down = 0, across = 0;
    EXPECT_EQ(DrawSizeDlg_ScaleFromView(&down, &across, nullptr, nullptr, c.width, 10, c.overlap, 1), c.ok) << c.what;
    EXPECT_EQ(across, c.across) << c.what;
  }
  SetPrinterPage({});
  double h = 0, w = 0;
  EXPECT_FALSE(DrawSizeDlg_FitScale(&h, &w, 0, 1)) << "before any printer was measured";
}

TEST_F(SheetPlacementTest, BoxesAreFittedAndCentredOnTheSheet) {
  // A box of 10 x 2 grows to 10.4 x 2.08 and fills the width of 8 x 10.5.
  double scale = 0;
  Pt3D origin{7, 7, 7};
  ASSERT_TRUE(DrawSizeDlg_FitBoxToSheet(&scale, &origin, 8, 10.5, {0, 0, 0}, {10, 2, 0}));
  EXPECT_DOUBLE_EQ(scale, 8 / 10.4);
  EXPECT_NEAR(origin.x, -0.2, 1e-12);
  EXPECT_NEAR(origin.y, -0.04 - (10.5 / scale - 2.08) / 2, 1e-12);
  EXPECT_EQ(origin.z, 7) << "only x and y are written";

  // A tall box fills the height and is centred across.
  ASSERT_TRUE(DrawSizeDlg_FitBoxToSheet(&scale, &origin, 8, 10.5, {0, 0, 0}, {1, 10, 0}));
  EXPECT_DOUBLE_EQ(scale, 10.5 / 10.4);
  EXPECT_NEAR(origin.x, -0.02 - (8 / scale - 1.04) / 2, 1e-12);
  EXPECT_NEAR(origin.y, -0.2, 1e-12);

  ASSERT_TRUE(DrawSizeDlg_CentreBoxOnSheet(&origin, 0.5, 8, 10.5, {0, 0, 0}, {10, 2, 0}));
  EXPECT_NEAR(origin.x, -0.2 - (16 - 10.4) / 2, 1e-12);
  EXPECT_NEAR(origin.y, -0.04 - (21 - 2.08) / 2, 1e-12);

  // Sizes not given are the current sheet's.
  page_.SetWidth(-8);
  page_.SetHeight(-10.5);
  ASSERT_TRUE(DrawSizeDlg_FitBoxToSheet(&scale, &origin, 0, 0, {0, 0, 0}, {10, 2, 0}));
  EXPECT_DOUBLE_EQ(scale, 8 / 10.4);

  struct Bad {
    const char* what;
    Pt3D lo, hi;
  };
  const Bad bad[] = {{"no height", {0, 1, 0}, {10, 1, 0}},
                     {"no width", {3, 0, 0}, {3, 5, 0}},
                     {"the empty box", {1e12, 1e12, 1e12}, {-1e12, -1e12, -1e12}}};
  for (const Bad& b : bad) {
    scale = 3;
    origin = {1, 2, 3};
    EXPECT_FALSE(DrawSizeDlg_FitBoxToSheet(&scale, &origin, 8, 10.5, b.lo, b.hi)) << b.what;
    EXPECT_FALSE(DrawSizeDlg_CentreBoxOnSheet(&origin, 1, 8, 10.5, b.lo, b.hi)) << b.what;
    EXPECT_EQ(scale, 3) << b.what;
    EXPECT_EQ(origin.x, 1) << b.what;
    EXPECT_EQ(origin.y, 2) << b.what;
  }
  EXPECT_FALSE(DrawSizeDlg_CentreBoxOnSheet(&origin, 0, 8, 10.5, {0, 0, 0}, {1, 1, 0})) << "no scale";
}

// The new printer is the one this machine measures (the PDF target when none
// is installed); the sheets must follow whatever page it has.
TEST_F(SheetPlacementTest, SheetsFollowANewPrinter) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  page_.spare = 2;  // tiled
  page_.margin = 0.5;
  page_.SetWidth(-15.5);  // two tiles across of the old printer, derived
  page_.SetHeight(20);    // the sheet's own
  DrawSizeDlg_UpdateAutoSheet(&page_);
  ASSERT_NE(CurrentPrinterPage().dpiX, 0) << "no page could be measured";
  if (!plat::PrinterAvailable()) {
    EXPECT_EQ(CurrentPrinterPage().dpiX, 600) << "the PDF target";
    EXPECT_GT(CurrentPrinterPage().printableWidth, 7 * 600) << "a Letter page for an inch document";
    EXPECT_LE(CurrentPrinterPage().printableWidth, 8.5 * 600);
  }
  double h = 0, w = 0;
  ASSERT_TRUE(DrawSizeDlg_FitScale(&h, &w, 0.5, 1));
  EXPECT_NEAR(page_.GetWidth(false), -2 * w, 1e-9) << "the tile count is kept";
  EXPECT_EQ(page_.GetHeight(false), 20);

  PageSetup single;
  single.SetWidth(30);
  single.SetHeight(-1);
  DrawSizeDlg_UpdateAutoSheet(&single);
  ASSERT_TRUE(DrawSizeDlg_FitScale(&h, &w, 0, 1));
  EXPECT_NEAR(single.GetWidth(false), -w, 1e-9) << "one printer page";
  EXPECT_NEAR(single.GetHeight(false), -h, 1e-9);
  EXPECT_EQ(globals->CurPageSetup, &page_) << "the current page setup is given back";
}

TEST_F(SheetPlacementTest, FittingToAPageMakesTheSheetOnePrinterPage) {
  page_.SetWidth(40);
  page_.SetHeight(30);
  page_.switchB = true;
  page_.pageShown = false;
  page_.SetScale(0.25);
  ASSERT_TRUE(FitCurrentSheetToPage());
  EXPECT_DOUBLE_EQ(page_.GetWidth(false), -8);
  EXPECT_DOUBLE_EQ(page_.GetHeight(false), -10.6);
  EXPECT_FALSE(page_.switchB);
  EXPECT_TRUE(page_.pageShown);
  EXPECT_EQ(page_.GetScale(), 1.0) << "nothing to fit";
  context_.CurPageSetup = nullptr;
  EXPECT_FALSE(FitCurrentSheetToPage());
}

// Start-up sizes sheets from the PDF target's page without asking the system
// for printers; the one later measure takes the printer's defaults and tells
// whether the page changed, so the sheets are resized only then.
TEST_F(SheetPlacementTest, ThePrinterIsMeasuredOnceAfterTheDefaultPage) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  ASSERT_TRUE(UseDefaultPrinterPage());
  const PrinterPageInfo fallback = CurrentPrinterPage();
  EXPECT_EQ(fallback.dpiX, 600) << "the PDF target";
  EXPECT_FALSE(SamePrinterPage(fallback, k600Dpi));

  SetPrinterPage(k600Dpi);
  const bool changed = RefreshPrinterPage();
  EXPECT_EQ(HavePrinterDefaults(), plat::PrinterAvailable());
  EXPECT_EQ(changed, !SamePrinterPage(k600Dpi, CurrentPrinterPage()));
  if (!plat::PrinterAvailable()) {
    EXPECT_TRUE(changed) << "the odd page gives way to the PDF target's";
    EXPECT_TRUE(SamePrinterPage(CurrentPrinterPage(), fallback));
  }
  EXPECT_FALSE(RefreshPrinterPage()) << "a second measure of the same printer changes nothing";
  PrinterDefaults(false);
}

}  // namespace
