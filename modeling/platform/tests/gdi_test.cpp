// Pixels of the drawing primitives on a memory device: end points, XOR and
// inversion undo themselves, monochrome pictures take the device colours.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "plat/gdi.h"
#include "plat/test.h"
#include "plat/win32_values.h"

using namespace plat;

namespace {

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = Rgb(255, 0, 0);

class GdiTest : public ::testing::Test {
 protected:
  // A bitmap that could not be made shows up in the check of dc_ as well, since CreateMemoryDc(0)
  // gives 0. TearDown also runs after a failed assertion here, so both of its calls can get 0.
  void SetUp() override {
    ASSERT_TRUE(test::EnsureApplication());
    bitmap_ = CreateBitmap(40, 30);
    dc_ = CreateMemoryDc(bitmap_);
    ASSERT_NE(dc_, 0);
  }
  void TearDown() override {
    DeleteDc(dc_);
    DeleteBitmap(bitmap_);
  }
  // Compares whole colour values, so a blended pixel counts for neither colour. The 40 by 30
  // limits repeat the size given to CreateBitmap in SetUp and must change with it.
  int Count(std::uint32_t color) const {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += GetPixel(dc_, x, y) == color;
    return n;
  }
  // Copies the picture out row by row, so a later drawing call leaves an earlier snapshot as it
  // was and two of them can be compared with ==.
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) px.push_back(GetPixel(dc_, x, y));
    return px;
  }
  Bitmap bitmap_ = 0;
  Dc dc_ = 0;
};

struct PixelCase {
  const char* name;
  std::function<void(Dc)> draw;
  std::vector<Point> black;  // pixels that must be black
  std::vector<Point> white;  // pixels that must stay white
  // A total catches stray pixels that the sampled points would miss.
  int blackCount;            // -1: not checked
};

// The totals follow from half-open bounds. The line on row 5 sets x 2 to 9, which is 8 pixels; the
// fill {3, 3, 6, 5} sets 3 columns by 2 rows, which is 6; the outline of {2, 2, 7, 7} is a 5 by 5
// square less its 3 by 3 inside, 25 - 9 = 16.
TEST_F(GdiTest, PrimitivesSetExactlyTheirPixels) {
  const std::vector<PixelCase> cases = {
      {"a line leaves out its last pixel",
       [](Dc dc) { MoveToEx(dc, 2, 5); LineTo(dc, 10, 5); }, {{2, 5}, {9, 5}}, {{10, 5}, {1, 5}}, 8},
      {"a line to the current point draws nothing", [](Dc dc) { MoveToEx(dc, 4, 4); LineTo(dc, 4, 4); }, {}, {{4, 4}}, 0},
      {"a frame fill covers left..right-1", [](Dc dc) { FillRect(dc, {3, 3, 6, 5}, {FillKind::Solid, kBlack, 0}); },
       {{3, 3}, {5, 4}}, {{6, 3}, {3, 5}}, 6},
      {"a null pen draws nothing", [](Dc dc) { SetDcPen(dc, PS_NULL, 0, kBlack); MoveToEx(dc, 0, 0); LineTo(dc, 9, 0); },
       {}, {{0, 0}}, 0},
      {"an outline-only rectangle keeps its inside",
       [](Dc dc) { SetDcFill(dc, {}); Rectangle(dc, {2, 2, 7, 7}); }, {{2, 2}, {6, 6}, {6, 2}}, {{4, 4}, {7, 7}}, 16},
      {"a polygon region fills without outline",
       [](Dc dc) {
         const Point pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
         FillPolygonRegion(dc, pts, 4, {FillKind::Solid, kBlack, 0});
       },
       {{0, 0}, {9, 9}}, {{10, 10}}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Picture, pen, fill and write mode are set afresh for each case, because some cases leave a
    // null pen or an empty fill behind on the shared device.
    FillRect(dc_, {0, 0, 40, 30}, {FillKind::Solid, kWhite, 0});
    SetDcPen(dc_, PS_SOLID, 0, kBlack);
    SetDcFill(dc_, {FillKind::Solid, kWhite, 0});
    SetDcWriteMode(dc_, R2_COPYPEN);
    c.draw(dc_);
    for (Point p : c.black) EXPECT_EQ(GetPixel(dc_, p.x, p.y), kBlack) << p.x << "," << p.y;
    for (Point p : c.white) EXPECT_EQ(GetPixel(dc_, p.x, p.y), kWhite) << p.x << "," << p.y;
    if (c.blackCount >= 0) {
      EXPECT_EQ(Count(kBlack), c.blackCount);
    }
  }
}

TEST_F(GdiTest, XorAndInversionDrawnTwiceRestoreThePicture) {
  // White, red and green areas lie under the operations, so restoring is tried on more than one
  // colour.
  FillRect(dc_, {0, 0, 40, 30}, {FillKind::Solid, kWhite, 0});
  SetDcPen(dc_, PS_SOLID, 0, kRed);
  MoveToEx(dc_, 0, 0);
  LineTo(dc_, 39, 29);
  FillRect(dc_, {5, 20, 25, 28}, {FillKind::Solid, Rgb(10, 200, 30), 0});
  const auto before = Snapshot();
  const std::vector<std::function<void()>> ops = {
      [&] { InvertRect(dc_, {1, 1, 30, 25}); },
      [&] {
        // This mode stores NOT (pen XOR pixel). With a black pen, which is 0, that is plain
        // inversion, so a second pass brings the old pixel back.
        SetDcWriteMode(dc_, R2_NOTXORPEN);
        SetDcPen(dc_, PS_DASH, 0, kBlack);
        SetDcFill(dc_, {});
        Rectangle(dc_, {3, 3, 35, 27});
      },
      [&] {
        const Point tri[] = {{2, 2}, {30, 5}, {12, 28}};
        InvertPolygonRegion(dc_, tri, 3);
      },
      [&] {
        // R2_NOT inverts the pixel whatever the pen's colour is.
        SetDcWriteMode(dc_, R2_NOT);
        SetDcPen(dc_, PS_SOLID, 0, kBlack);
        MoveToEx(dc_, 0, 15);
        LineTo(dc_, 39, 15);
      },
  };
  for (std::size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE(i);
    ops[i]();
    // Without this check an operation that draws nothing would pass as one that undoes itself.
    EXPECT_NE(Snapshot(), before);
    ops[i]();
    EXPECT_EQ(Snapshot(), before);
    // Two of the operations leave their own write mode set, which must not reach the next one.
    SetDcWriteMode(dc_, R2_COPYPEN);
  }
}

TEST_F(GdiTest, MonochromeBitmapsTakeTheDeviceColours) {
  const Bitmap mono = CreateBitmap(4, 1, true);
  const Dc monoDc = CreateMemoryDc(mono);
  // The other three pixels are left as CreateBitmap made them, and the expectations below take
  // them as set bits.
  SetPixel(monoDc, 1, 0, kBlack);  // one clear bit
  DeleteDc(monoDc);
  FillRect(dc_, {0, 0, 40, 30}, {FillKind::Solid, kWhite, 0});
  // Clear bits take the text colour and set bits the background colour. At x = 1 white XOR white
  // gives black, and the second copy turns it white again; at x = 0 XOR with black changes
  // nothing.
  SetDcTextColor(dc_, kWhite);
  SetDcBkColor(dc_, kBlack);
  // Set bits become black (no change under XOR), the clear bit white (inverts).
  StretchBitmap(dc_, {0, 0, 4, 1}, mono, {0, 0, 4, 1}, SRCINVERT);
  EXPECT_EQ(GetPixel(dc_, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(dc_, 1, 0), kBlack);
  StretchBitmap(dc_, {0, 0, 4, 1}, mono, {0, 0, 4, 1}, SRCINVERT);
  EXPECT_EQ(GetPixel(dc_, 1, 0), kWhite);
  DeleteBitmap(mono);
}

TEST_F(GdiTest, TextIsPlacedByItsCellTop) {
  FillRect(dc_, {0, 0, 40, 30}, {FillKind::Solid, kWhite, 0});
  SetDcFont(dc_, FontSpec{"", 12, true, false, false, true});
  // In opaque mode the cell's background could be painted too and be taken for the letter's ink.
  SetDcBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 2, 10, "H");
  // Starts below the last row, so if no ink is found top stays 30 and the upper bound fails.
  int top = 30;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (GetPixel(dc_, x, y) != kWhite) top = std::min(top, y);
  // Ink must begin on rows 10 to 13. Were y taken as the baseline, the letter would stand above
  // row 10.
  EXPECT_GE(top, 10);
  EXPECT_LT(top, 14);
  TextMetrics m;
  ASSERT_TRUE(GetDcTextMetrics(dc_, &m));
  EXPECT_GT(m.ascent, 0);
}

TEST(GdiDevices, NoDeviceNoDrawing) {
  ASSERT_TRUE(test::EnsureApplication());
  EXPECT_FALSE(LineTo(0, 3, 3));
  // 12345 is a handle that no call here returned; drawing on it has to fail just as drawing on 0
  // does.
  EXPECT_FALSE(FillRect(12345, {0, 0, 2, 2}, {FillKind::Solid, 0, 0}));
  EXPECT_EQ(CreateBitmap(0, 5), 0);
  EXPECT_EQ(CreateMemoryDc(0), 0);
}

}  // namespace

namespace {

TEST_F(GdiTest, TextInARectangleIsDrawnInsideIt) {
  FillRect(dc_, {0, 0, 40, 30}, {FillKind::Solid, kWhite, 0});
  SetDcFont(dc_, FontSpec{"", 10, false, false, false, true});
  DrawTextInRect(dc_, {5, 5, 35, 25}, "ab cd ef", DT_CENTER | DT_WORDBREAK);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Right and bottom are exclusive, so inside means x 5 to 34 and y 5 to 24.
      const bool in = x >= 5 && x < 35 && y >= 5 && y < 25;
      (in ? inside : outside) += GetPixel(dc_, x, y) != kWhite;
    }
  // Needed beside the check for outside, which would also hold if no text were drawn at all.
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

}  // namespace
