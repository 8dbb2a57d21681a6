// The 2D layer's pen state, primitives and caches on an offscreen device.
#include "display/Win2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/DisplaySettings.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "plat/win32_values.h"

namespace {

constexpr std::uint32_t kWin2DWhite = plat::Rgb(255, 255, 255);

// Gives each test a bitmap of 60 by 40 pixels as the current device, with a black pen. Several
// tests count non-white pixels without clearing first, so they rely on a new bitmap being white.
class Win2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
    gDisplaySettings = &settings_;
    bitmap_ = plat::CreateBitmap(60, 40);
    dc_ = plat::CreateMemoryDc(bitmap_);
    previous_ = SetCurrentDC(dc_);
    SetPenStyle(0, 0, 1);
    SetPenColor(RGBColor{0, 0, 0});
  }
  void TearDown() override {
    // The layer must stop using the device before it is deleted, and the device goes before the
    // bitmap it draws on.
    SetCurrentDC(previous_);
    plat::DeleteDc(dc_);
    plat::DeleteBitmap(bitmap_);
    gDisplaySettings = nullptr;
    globals = nullptr;
    // Both sources are held outside the fixture, so one left set would answer in the next test
    // too.
    SetPaletteColorSource(nullptr);
    SetBitmapResourceSource(nullptr);
  }
  // Pixels are stored row by row, so pixel (x, y) is at y * 60 + x. Comparing two snapshots shows
  // a change anywhere on the device.
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) px.push_back(plat::GetPixel(dc_, x, y));
    return px;
  }
  int CountNot(std::uint32_t color) const {
    int n = 0;
    for (std::uint32_t p : Snapshot()) n += p != color;
    return n;
  }
  std::unique_ptr<AppContext> context_;
  DisplaySettings settings_;
  plat::Bitmap bitmap_ = 0;
  plat::Dc dc_ = 0, previous_ = 0;
};

// GDI's own LineTo leaves out the last pixel, so a line of no length would draw nothing there.
// This layer must set the pixel, both in one call and through a move followed by a line.
TEST_F(Win2DTest, EqualEndPointsSetOnePixel) {
  DrawLine(5, 5, 5, 5);
  EXPECT_EQ(CountNot(kWin2DWhite), 1);
  MoveTo2D(9, 9);
  LineTo2D(9, 9);
  EXPECT_EQ(CountNot(kWin2DWhite), 2);
  EXPECT_EQ(plat::GetPixel(dc_, 9, 9), 0u);
  // A line draws both of its end points.
  DrawLine(20, 3, 30, 3);
  EXPECT_EQ(plat::GetPixel(dc_, 20, 3), 0u);
  EXPECT_EQ(plat::GetPixel(dc_, 30, 3), 0u);
}

// Inverting a pixel twice restores it, so a band whose sides overlapped at the corners would leave
// holes there. The expected count is the 30 by 20 outline less its 26 by 16 inside, 184 pixels, a
// band 2 pixels thick.
TEST_F(Win2DTest, InvertedBandCoversEachPixelOnce) {
  FillRectStyle(2, 0, 0, 30, 20, 0);  // some black to invert too
  const auto before = Snapshot();
  FillRectStyle(9, 10, 10, 40, 30, 0);
  const auto after = Snapshot();
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 30 * 20 - 26 * 16);
  EXPECT_NE(plat::GetPixel(dc_, 39, 29), kWin2DWhite);  // bottom-right corner
  // The right and bottom edges are exclusive: the last pixel touched is (39, 29).
  EXPECT_EQ(plat::GetPixel(dc_, 40, 30), kWin2DWhite);
  // Drawing the same band again must undo it exactly, over black as well as white.
  FillRectStyle(9, 10, 10, 40, 30, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(Win2DTest, WriteModeIsKeptAsItsAbsoluteValue) {
  SetPenStyle(-2, 1, 1);
  EXPECT_EQ(globals->GdiPenStyle, 2);
  EXPECT_EQ(plat::GetDcWriteMode(dc_), plat::R2_NOTXORPEN);
  // In this mode a second pass over the same line cancels the first, so two equal lines leave the
  // bitmap white.
  for (int i = 0; i < 2; ++i) {
    MoveTo2D(0, 0);
    LineTo2D(20, 7);
  }
  EXPECT_EQ(CountNot(kWin2DWhite), 0);
  SetPenStyle(10, 1, 26);
  EXPECT_EQ(CurrentPenState().gdiStyle, plat::PS_DOT);
  EXPECT_EQ(plat::GetDcWriteMode(dc_), plat::R2_MERGEPEN);
}

TEST_F(Win2DTest, BlackAndWhiteOutputPicksPaletteEntries) {
  // Static, so that the lambda below can read it without a capture while the loop changes it.
  static RGBColor entry;
  SetPaletteColorSource([](short index) { return index == 7 ? entry : index == 1 ? RGBColor{255, 255, 255} : RGBColor{}; });
  // At depth 1 a colour is reduced to one of two palette entries. The two samples differ in green
  // alone, yet (200, 200, 200) becomes white and (200, 100, 200) black, whether set by index or
  // directly. At depth 32 the colour passes unchanged.
  settings_.ColorDepth = 1;
  const struct {
    RGBColor colour;
    std::uint32_t drawn;
  } cases[] = {{{200, 200, 200}, kPaletteRelative | kWin2DWhite}, {{200, 100, 200}, kPaletteRelative}};
  for (const auto& c : cases) {
    entry = c.colour;
    SetDrawColorIndex(7);
    EXPECT_EQ(CurrentPenState().colorValue, c.drawn);
    SetPenColor(c.colour);
    EXPECT_EQ(CurrentPenState().colorValue, c.drawn);
  }
  settings_.ColorDepth = 32;
  SetPenColor(RGBColor{200, 100, 200});
  EXPECT_EQ(CurrentPenState().colorValue, kPaletteRelative | plat::Rgb(200, 100, 200));
}

TEST_F(Win2DTest, NestedPushesPopInReverseOrder) {
  RGBColor red{255, 0, 0}, blue{0, 0, 255};
  SetPenColor(RGBColor{1, 2, 3});
  PushPenColor(&red);
  PushPenColor(&blue);
  EXPECT_EQ(CurrentPenState().rgb, blue);
  PopPenColor();
  EXPECT_EQ(CurrentPenState().rgb, red);
  PopPenColor();
  EXPECT_EQ(CurrentPenState().rgb, (RGBColor{1, 2, 3}));
  // One pop more than there were pushes must neither fail nor take the count below zero.
  PopPenColor();  // empty: nothing
  EXPECT_EQ(CurrentPenState().saved, 0);
}

TEST_F(Win2DTest, BitmapsArePlacedByKindAndCentring) {
  // A resource n becomes a black square of 2n by 2n pixels, so the black area shows where it was
  // placed and how far it was stretched.
  SetBitmapResourceSource([](int resource) {
    const plat::Bitmap b = plat::CreateBitmap(resource * 2, resource * 2);
    const plat::Dc dc = plat::CreateMemoryDc(b);
    plat::FillRect(dc, {0, 0, resource * 2, resource * 2}, {plat::FillKind::Solid, 0, 0});
    plat::DeleteDc(dc);
    return b;
  });
  struct Case {
    short kind;
    std::intptr_t bitmap;
    bool centre;
    plat::Rect expected;  // the black area
  };
  const std::vector<Case> cases = {
      {1, -5, false, {15, 10, 25, 20}},  // resource 5, 10 x 10, centred in 0..40 x 0..30
      {1, 5, false, {0, 0, 40, 30}},     // stretched
      {3, 20, true, {0, 0, 40, 30}},     // 40 x 40 does not fit: stretched though centring was asked
      {4, 5, false, {0, -10, 10, 0}},    // own size above (left, top): nothing inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The device is shared by the cases, so the black of the previous one is wiped first.
    plat::FillRect(dc_, {0, 0, 60, 40}, {plat::FillKind::Solid, kWin2DWhite, 0});
    DrawBitmapInRect(c.kind, 0, 0, 40, 30, c.bitmap, c.centre);
    int black = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top && y < c.expected.bottom;
        black += plat::GetPixel(dc_, x, y) == 0;
        if (inside) {
          EXPECT_EQ(plat::GetPixel(dc_, x, y), 0u) << x << "," << y;
        }
      }
    // The expected area is clipped to the 40 rows of the bitmap. For kind 4 that is rows -10 to 0,
    // none at all, so no black may show. Together with the check on the inside, the count proves
    // that nothing was drawn elsewhere.
    const int rows = std::max(0, std::min(40, c.expected.bottom) - std::max(0, c.expected.top));
    EXPECT_EQ(black, rows * c.expected.Width());
  }
}

TEST_F(Win2DTest, KeyedBitmapsLeaveTheKeyColourTransparent) {
  const plat::Bitmap b = plat::CreateBitmap(10, 10);
  const plat::Dc dc = plat::CreateMemoryDc(b);
  plat::FillRect(dc, {0, 0, 10, 10}, {plat::FillKind::Solid, plat::Rgb(0, 255, 0), 0});  // key: top-left pixel
  plat::FillRect(dc, {4, 4, 6, 6}, {plat::FillKind::Solid, plat::Rgb(200, 0, 0), 0});
  plat::DeleteDc(dc);
  plat::FillRect(dc_, {0, 0, 60, 40}, {plat::FillKind::Solid, plat::Rgb(1, 2, 3), 0});
  // Here the bitmap is passed as a handle and not as a resource number, and it stays the test's to
  // delete. The green around the small square must let the background (1, 2, 3) through.
  DrawBitmapInRect(216, 0, 0, 10, 10, b, false);
  EXPECT_EQ(plat::GetPixel(dc_, 0, 0), plat::Rgb(1, 2, 3));
  EXPECT_EQ(plat::GetPixel(dc_, 4, 4), plat::Rgb(200, 0, 0));
  plat::DeleteBitmap(b);
}

TEST_F(Win2DTest, LabelsAreCachedPerTextAndInvertTwiceToNothing) {
  FontTable::Build({{"DejaVu Sans", true}});
  // The cache outlives a single test, so it is emptied before entries are counted.
  FreeLabelCache();
  const auto before = Snapshot();
  DrawCachedLabel(5, 20, "abcd", false);
  EXPECT_NE(Snapshot(), before);
  // Labels are drawn by inversion, so the same label in the same place erases itself. It must also
  // come from the cache, which still holds one entry.
  DrawCachedLabel(5, 20, "abcd", false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(CachedLabelCount(), 1);
  DrawCachedLabel(5, 20, "abc", false);  // a prefix is a label of its own
  // The last argument belongs to the key: the same text with true is a third entry beside "abcd"
  // and "abc" with false.
  DrawCachedLabel(5, 20, "abcd", true);
  EXPECT_EQ(CachedLabelCount(), 3);
  FreeLabelCache();
  EXPECT_EQ(CachedLabelCount(), 0);
  FontTable::Clear();
}

TEST_F(Win2DTest, FontSelectionIsCachedAndScaledForPrinting) {
  FontTable::Build({{"DejaVu Sans", true}});
  // The counter runs for the whole process, so the test compares with its value at the start.
  const int made = plat::FontsMade();
  SelectFont(2, 12, 0);
  SelectFont(2, 12, 0);
  EXPECT_EQ(plat::FontsMade(), made + 1);
  // With kFontFresh the cache is passed over, so both calls make a font: 1 from before plus 2 is
  // 3.
  SelectFont(2, 12, kFontFresh);
  SelectFont(2, 12, kFontFresh);
  EXPECT_EQ(plat::FontsMade(), made + 3);
  SelectFont(5, 12, 0);  // beyond the table: ignored
  EXPECT_EQ(plat::FontsMade(), made + 3);
  globals->Printing = 1;
  globals->PrintScale = 1.5f;
  SelectFont(2, 9, 0);
  // 9 times the print scale 1.5 is 13.5, and the fraction is dropped.
  EXPECT_EQ(plat::GetDcFont(dc_).pixelHeight, 13);
  globals->Printing = 0;
  FontTable::Clear();
}

TEST_F(Win2DTest, ColourDialogStartsFromPaletteOrRecord) {
  std::uint32_t seen = 0;
  plat::SetColorDialogAnswerer([&](std::uint32_t* c, std::uint32_t*) {
    seen = *c;
    *c = plat::Rgb(9, 8, 7);
    return true;
  });
  SetPaletteColorSource([](short) { return RGBColor{50, 60, 70}; });
  RGBColor record{1, 2, 3};
  // Index 256 opens the dialog with the caller's record; a palette index such as 4 opens it with
  // that palette entry.
  EXPECT_TRUE(ChooseColorDialog(256, &record, 0));
  EXPECT_EQ(seen, plat::Rgb(1, 2, 3));
  EXPECT_EQ(record, (RGBColor{9, 8, 7}));
  EXPECT_TRUE(ChooseColorDialog(4, &record, 0));
  EXPECT_EQ(seen, plat::Rgb(50, 60, 70));
  // Refusing stands for a cancelled dialog, after which the record must hold its old colour. It
  // also replaces the answerer that refers to the local seen.
  plat::SetColorDialogAnswerer([](std::uint32_t*, std::uint32_t*) { return false; });
  EXPECT_FALSE(ChooseColorDialog(4, &record, 0));
  EXPECT_EQ(record, (RGBColor{9, 8, 7}));
  plat::SetColorDialogAnswerer(nullptr);
}

TEST_F(Win2DTest, WithoutADeviceNothingIsDrawn) {
  SetCurrentDC(0);
  DrawLine(1, 1, 5, 5);
  FillRectStyle(2, 0, 0, 10, 10, 0);
  DrawCachedLabel(1, 10, "x", false);
  // The drawing calls return quietly; the text call reports 0.
  EXPECT_EQ(DrawTextAt(1, 10, "x"), 0);
  SetCurrentDC(dc_);
  EXPECT_EQ(CountNot(kWin2DWhite), 0);
}

}  // namespace

#include "display/TextOutlines.h"

namespace {

TEST_F(Win2DTest, OutlinesOfRoundAndDottedLetters) {
  FontTable::Build({{"DejaVu Sans", true}});
  OutlineTable table;
  // With -1 the table is filled from its first row, one row to a character. The "o" has an outer
  // contour followed by a hole; the "i" has a stem and a dot, two contours of which neither is a
  // hole.
  ASSERT_TRUE(BuildTextOutlines("oi", FontChoice{10, 2, 0}, table, -1));
  ASSERT_EQ(table.size(), 2u);
  ASSERT_EQ(table[0].size(), 2u);
  EXPECT_EQ(table[0][0].hole, 0);
  EXPECT_EQ(table[0][1].hole, 1);
  ASSERT_EQ(table[1].size(), 2u);
  EXPECT_EQ(table[1][0].hole, 0);
  EXPECT_EQ(table[1][1].hole, 0);
  // The second character stands after the first one's advance.
  EXPECT_GT(table[1][0].points[0], 40.0f);
  for (const auto& row : table)
    for (const auto& c : row) {
      // Each point takes three floats and one flag.
      EXPECT_EQ(c.points.size(), 3u * c.count);
      EXPECT_EQ(c.flags.size(), static_cast<std::size_t>(c.count));
    }
  // Rows given: the text starts there, earlier rows stay.
  ASSERT_TRUE(BuildTextOutlines("o", FontChoice{10, 2, 0}, table, 5));
  EXPECT_EQ(table.size(), 6u);
  FontTable::Clear();
}

}  // namespace

#include "display/ClipboardPictures.h"

namespace {

TEST_F(Win2DTest, AScreenAreaGoesToTheClipboardAsAPicture) {
  plat::FillRect(dc_, {10, 5, 20, 15}, {plat::FillKind::Solid, plat::Rgb(1, 2, 3), 0});
  // Text is put on the clipboard first, so the picture found later can only come from the copy.
  ASSERT_TRUE(plat::SetClipboardText("words"));
  EXPECT_FALSE(ClipboardHoldsPicture());
  ASSERT_TRUE(CopyScreenRectToClipboard(15, 10, 5, 0));  // corners in any order: from (15, 10), 10 x 10
  ASSERT_TRUE(ClipboardHoldsPicture());
  const plat::Bitmap got = plat::ClipboardBitmap();
  int w = 0, h = 0;
  plat::GetBitmapSize(got, &w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  // Pixels have red in the high byte, unlike plat::Rgb, so the colour (1, 2, 3) reads as 0x010203.
  // The mask drops the top byte, which is no part of the colour.
  EXPECT_EQ(plat::BitmapPixels(got).Pixel(0, 0) & 0xFFFFFF, 0x010203u);
  EXPECT_EQ(plat::BitmapPixels(got).Pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
  plat::DeleteBitmap(got);
  // Both x values are 3, so the area has no width and the copy is refused.
  EXPECT_FALSE(CopyScreenRectToClipboard(3, 3, 3, 9));
}

}  // namespace
