// Texts on an offscreen device, one road each: the device font for a text
// facing the viewer (nothing below 3 pixels), filled outlines with holes
// for a turned TrueType text, open polylines for the stroke font (bold
// heavier), and box texts wrapped into their box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "cad_entities/core/draw/TextDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/PlotterFont.h"
#include "display/TextOutlines.h"
#include "display/Win2D.h"
#include "drafting/TextClass.h"
#include "plat/test.h"

namespace {

constexpr short kDejaVu = 2;  // the first sorted entry of the table built below

struct Ink {
  int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // One model unit is one pixel; model (0, 0) is the pixel (100, 50).
    device_ = std::make_unique<OffscreenDevice>(kWidth, kHeight, Pt3D{-100, -50, 0}, Pt3D{100, 50, 0});
    FontTable::Build({{"DejaVu Sans", true}});
    LoadPatterns();
    TextClass::Hooks hooks;
    hooks.fetchOutlines = FetchTextGlyphs;
    // Texts measure in the font they are drawn in, as in the program.
    hooks.measureText = [](short font, short pixels, std::uint8_t style, const std::string& text) {
      return MeasureText(FontChoice{pixels, font, style}, text.c_str());
    };
    hooks.fontAscentDescent = [](short font, short pixels, std::uint8_t style, int* ascent, int* descent) {
      SelectFont(font, pixels, style);
      GetFontAscentDescent(ascent, descent);
      return *ascent + *descent > 0;
    };
    TextClass::SetHooks(hooks);
  }
  void TearDown() override {
    TextClass::SetHooks(saved_);
    FreePlotterFont();
    FontTable::Clear();
    device_.reset();
  }
  bool Inked(int x, int y) const { return device_->Inked(x, y); }
  void Clear() { device_->Clear(); }
  Ink InkIn(int left, int top, int right, int bottom) const {
    Ink ink;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (Inked(x, y)) {
          ++ink.count;
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
  }
  Ink AllInk() const { return InkIn(0, 0, kWidth, kHeight); }
  static void Prepare(TextClass& text, short font, double height, const char* string) {
    text.SetFontId(font);
    text.SetSize(height, true);
    text.SetText(string);
  }

  static constexpr int kWidth = 200, kHeight = 100;
  std::unique_ptr<OffscreenDevice> device_;
  TextClass::Hooks saved_ = TextClass::GetHooks();
};

TEST_F(TextDrawing, AFacingTextIsDrawnInTheDeviceFontAboveItsBaselineAndNotBelowThreePixels) {
  TextClass text({0, 0, 0});
  Prepare(text, kDejaVu, 30, "HH");
  DrawTextGeometry(&text, 1);
  const Ink ink = AllInk();
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.left, 106);
  EXPECT_LE(ink.bottom, 50) << "capitals stand on the baseline";
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.top, 30);
  EXPECT_TRUE(text.Glyphs.empty()) << "no outlines are built for the device font";

  Clear();
  text.SetSize(2.5, true);
  DrawTextGeometry(&text, 1);
  EXPECT_EQ(AllInk().count, 0) << "2 pixels high";
}

// Also a screen text (outline bit clear) once an angle is typed into it:
// the device font cannot turn it.
TEST_F(TextDrawing, ATurnedTrueTypeTextIsFilledFromItsOutlinesWithItsHoles) {
  for (const std::int16_t boxFlag : {0, 1}) {
    SCOPED_TRACE(boxFlag);
    Clear();
    TextClass text({0, 0, 0});
    Prepare(text, kDejaVu, 60, "o");
    text.SetBoxFlag(boxFlag);
    text.SetAngle(90);
    DrawTextGeometry(&text, 1);
    const Ink ink = AllInk();
    ASSERT_GT(ink.count, 0);
    // Turned a quarter: the letter stands left of the insertion point and
    // rises above it.
    EXPECT_LE(ink.right, 101);
    EXPECT_LT(ink.left, 75);
    EXPECT_LE(ink.bottom, 51);
    EXPECT_LT(ink.top, 25);
    EXPECT_FALSE(Inked((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2)) << "the hole stays background";
    EXPECT_TRUE(Inked((ink.left + ink.right) / 2, ink.top + 2)) << "the ring is filled";
  }
}

TEST_F(TextDrawing, TheStrokeFontIsDrawnAsOpenPolylinesBoldOnesHeavier) {
  std::istringstream font("66 0.6\n1\n2 1\n0.1 0 0.1 1\n");
  LoadPlotterFontFrom(font);
  const struct Case {
    std::uint8_t style;
    int width;  // pixels across the stroke
  } cases[] = {{0, 1}, {1, 2}};
  for (const Case& c : cases) {
    Clear();
    TextClass text({0, 0, 0});
    Prepare(text, TextClass::kStrokeFontId, 40, "B");
    text.SetStyleBits(c.style);
    DrawTextGeometry(&text, 1);
    const Ink row = InkIn(0, 30, kWidth, 31);
    EXPECT_EQ(row.count, c.width) << "style " << int(c.style);
    EXPECT_GE(row.left, 103);
    EXPECT_LE(row.right, 105);
    EXPECT_EQ(InkIn(0, 0, kWidth, 9).count, 0) << "the stroke ends at its height";
  }
}

TEST_F(TextDrawing, ABoxTextWrapsIntoItsBoxWithItsJustification) {
  const struct Case {
    std::uint8_t justification;
    bool nearLeft, nearRight;
  } cases[] = {{0, true, false}, {2, false, true}};
  for (const Case& c : cases) {
    Clear();
    TextClass text;
    const Pt3D corners[2] = {{-90, 40, 0}, {10, -40, 0}};  // pixels 10, 10 to 110, 90
    text.AssignPoints(corners, 2);
    text.Header.SubType = TextClass::kBox;
    Prepare(text, kDejaVu, 14, "mmmm mmmm mmmm");
    text.SetJustification(c.justification);
    DrawTextGeometry(&text, 1);
    const Ink ink = AllInk();
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 110);
    EXPECT_GE(ink.top, 10);
    EXPECT_GT(ink.bottom, 10 + 2 * 14) << "the words wrap onto a third line";
    EXPECT_EQ(ink.left <= 13, c.nearLeft);
    EXPECT_EQ(ink.right >= 106, c.nearRight);
  }
}

// A box text draws the lines it wraps into, which its files write: words
// onto the next line at its width, paragraphs at "\P".
TEST_F(TextDrawing, ABoxTextDrawsTheLinesItWrapsInto) {
  const struct Case {
    const char* string;
    std::size_t lines;
  } cases[] = {{"mmmm mmmm mmmm", 3}, {"m\\Pm", 2}, {"mm mm", 1}, {"mm\\Pmmmm mmmm", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.string);
    Clear();
    TextClass text;
    const Pt3D corners[2] = {{-90, 40, 0}, {10, -40, 0}};  // pixels 10, 10 to 110, 90
    text.AssignPoints(corners, 2);
    text.Header.SubType = TextClass::kBox;
    Prepare(text, kDejaVu, 14, c.string);
    const std::vector<std::string> wrapped = text.WrappedLines(text.BoxWidth());
    EXPECT_EQ(wrapped.size(), c.lines);
    DrawTextGeometry(&text, 1);
    // Bands of inked rows, one a line.
    std::size_t bands = 0;
    bool inBand = false;
    for (int y = 0; y < kHeight; ++y) {
      const bool inked = InkIn(0, y, kWidth, y + 1).count > 0;
      if (inked && !inBand) ++bands;
      inBand = inked;
    }
    EXPECT_EQ(bands, wrapped.size());
    EXPECT_LE(AllInk().right, 110);
  }
}

TEST_F(TextDrawing, ABoxTextWithAPositiveSizeInItsYAxisEndsWhereTheSizeSays) {
  TextClass text;
  const Pt3D corners[2] = {{-90, 40, 0}, {10, -40, 0}};  // pixels 10, 10 to 110, 90
  text.AssignPoints(corners, 2);
  text.Header.SubType = TextClass::kBox;
  Prepare(text, kDejaVu, 14, "mm mm mm mm");
  text.SetJustification(2);
  text.Own.YAxis = {60, 70, 0};  // the far corner at pixels 70, 80
  DrawTextGeometry(&text, 1);
  const Ink ink = AllInk();
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 70);
  EXPECT_GE(ink.right, 64) << "right-aligned to the far corner";
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 80);
}

}  // namespace
