// Texts: the angle and its subtype rule, transforms, and the measures and
// hit test in the stroke font (the same on every machine).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/misc/PlotterFont.h"
#include "drafting/TextClass.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

// A range of 0 to 360 with both ends allowed: full positive turns end at 360 (720 gives 360), full
// negative ones at 0. An angle of 0 makes the text kScreen unless it uses the stroke font, any
// other angle makes it kFixed, and kAlongCurve is left as it is. NaN and infinity count as 0.
TEST(TextAngle, IsKeptInRangeAndDecidesTheSubtype) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct Case {
    float in;
    std::uint8_t subType;
    short font;
    float angle;
    std::uint8_t subTypeAfter;
  } cases[] = {
      {-30, TextClass::kScreen, 2, 330, TextClass::kFixed},
      {360, TextClass::kFixed, 2, 360, TextClass::kFixed},
      {725, TextClass::kFixed, 2, 5, TextClass::kFixed},
      {720, TextClass::kScreen, 2, 360, TextClass::kFixed},
      {-360, TextClass::kFixed, 2, 0, TextClass::kScreen},
      {0, TextClass::kFixed, 2, 0, TextClass::kScreen},
      {0, TextClass::kScreen, TextClass::kStrokeFontId, 0, TextClass::kFixed},
      {0, TextClass::kFixed, TextClass::kStrokeFontId, 0, TextClass::kFixed},
      {45, TextClass::kAlongCurve, TextClass::kStrokeFontId, 45, TextClass::kAlongCurve},
      {3.0e38f, TextClass::kFixed, 2, std::fmod(3.0e38f, 360.0f), TextClass::kFixed},
      {-3.0e38f, TextClass::kFixed, 2, 360.0f + std::fmod(-3.0e38f, 360.0f), TextClass::kFixed},
      {nan, TextClass::kFixed, 2, 0, TextClass::kScreen},
      {inf, TextClass::kFixed, 2, 0, TextClass::kScreen},
  };
  for (const Case& c : cases) {
    // A std::uint8_t would be streamed as a character, hence the conversion to int.
    SCOPED_TRACE(testing::Message() << c.in << " subtype " << int(c.subType) << " font " << c.font);
    TextClass text;
    text.Header.SubType = c.subType;
    text.SetFontId(c.font);
    // Subtype and font are set before the angle, because SetAngle looks at both to decide the
    // subtype.
    text.SetAngle(c.in);
    EXPECT_FLOAT_EQ(text.GetAngle(), c.angle);
    EXPECT_EQ(text.Header.SubType, c.subTypeAfter);
  }
}

TEST(TextTransform, RotationFixesTheTextScalingSizesItAndAxesKeepTheirLengths) {
  Xform3D turn;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &turn);
  turn.SetType(XformType::kRotation);
  Xform3D shift;
  // Row 3 of the matrix holds the translation. Writing elements leaves the type as it was, so it
  // is set separately afterwards, as for the scaling below.
  shift.m[3][0] = 5;
  shift.SetType(XformType::kTranslation);
  Xform3D twice;
  for (int i = 0; i < 3; ++i) twice.m[i][i] = 2;
  twice.SetType(XformType::kScale);
  const struct Case {
    const char* what;
    const Xform3D* xform;
    std::uint8_t subType;
    double height;
    Pt3D xAxis;
    Pt3D at;
  } cases[] = {
      {"a rotation", &turn, TextClass::kFixed, 0.25, {0, 2, 0}, {-1, 1, 0}},
      {"a translation", &shift, TextClass::kScreen, 0.25, {2, 0, 0}, {6, 1, 0}},
      {"a scaling", &twice, TextClass::kScreen, 0.5, {2, 0, 0}, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextClass text({1, 1, 0}, "AB");
    text.SetSize(0.25, true);
    text.Own.XAxis = {2, 0, 0};  // twice the natural width
    const std::uint32_t pen = text.Header.Pen.Pattern;
    std::unique_ptr<EntData> copy(text.Copy(*c.xform));
    auto* moved = dynamic_cast<TextClass*>(copy.get());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Header.SubType, c.subType);
    EXPECT_DOUBLE_EQ(moved->GetSize(true), c.height);
    EXPECT_NEAR((moved->Own.XAxis - c.xAxis).Length(), 0, 1e-12);
    EXPECT_NEAR((moved->Pts[0] - c.at).Length(), 0, 1e-12);
    EXPECT_NEAR((moved->Own.Normal - Pt3D{0, 0, 1}).Length(), 0, 1e-12);
    EXPECT_EQ(moved->Header.Pen.Pattern, pen);
    EXPECT_EQ(moved->GetText(), "AB");
  }
}

// A stroke font of two glyphs: "A" 0.5 wide, "B" 0.9 wide, and a blank
// stored 0.1 wide.
const char* const kTwoGlyphs =
    "65 0.5\n1\n2 1\n0 0 1 1\n"
    "66 0.9\n1\n2 1\n0 0 0 1\n"
    "32 0.1\n1\n2 1\n0 0 0 0\n";

// Puts a small known font in place of the global plotter font, so widths can be worked out by
// hand. It is loaded after the display is set up and freed before that is taken down.
class StrokeTextTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    std::istringstream font(kTwoGlyphs);
    LoadPlotterFontFrom(font);
  }
  void TearDown() override {
    FreePlotterFont();
    DisplayTest::TearDown();
  }
  // A height of 1 and an unscaled axis make glyph units equal to model units, so the widths in the
  // font can be read straight as expected lengths.
  static std::unique_ptr<TextClass> Text(const char* s, Pt3D at = {0, 0, 0}) {
    auto text = std::make_unique<TextClass>(at);
    text->SetFontId(TextClass::kStrokeFontId);
    text->Header.SubType = TextClass::kFixed;
    text->SetText(s);
    text->SetSize(1.0, true);
    return text;
  }
};

TEST_F(StrokeTextTest, WidthsAreTheGlyphAdvancesTimesTheHeight) {
  const struct Case {
    const char* text;
    double xLength;
    double width;
  } cases[] = {
      {"", 1, 0},
      {"AB", 1, 1.4},
      {"A B", 1, 2.1},           // the blank is always 0.7
      {"A?", 1, 1.2},            // a character without a glyph too
      {"AB", 2, 2.8},            // the width factor
      {"B\\PAAA", 1, 1.5},       // the longest line
      {"B\r\nAAA", 1, 1.5},
      {"\xC2\xB0", 1, 0.7},      // one character, not two bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = Text(c.text);
    text->Own.XAxis = {c.xLength, 0, 0};
    EXPECT_NEAR(text->MeasureWidth(), c.width, 1e-6);
  }
}

TEST_F(StrokeTextTest, LayoutBoxesTheFirstLineOnTheInsertionPointAndTheOthersBelow) {
  const struct Case {
    const char* text;
    double bottom, top, right;
  } cases[] = {
      {"AB", 0, 1, 1.4},
      {"", 0, 1, 0.0001},
      {"A\\PB", -1, 1, 0.5},  // the first of the longest lines
      {"A\r\nB", -1, 1, 0.5},
      {"A\\PB\r\nA", -2, 1, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = Text(c.text, {1, 1, 0});
    Pt3D corners[5];
    text->Layout(0, text->Pts[0], corners);
    // The corners run bottom left, top left, top right, bottom right and back to the start, which
    // closes the outline.
    EXPECT_NEAR((corners[0] - Pt3D{1, 1 + c.bottom, 0}).Length(), 0, 1e-9);
    EXPECT_NEAR((corners[1] - Pt3D{1, 1 + c.top, 0}).Length(), 0, 1e-9);
    EXPECT_NEAR((corners[2] - Pt3D{1 + c.right, 1 + c.top, 0}).Length(), 0, 1e-9);
    EXPECT_NEAR((corners[3] - Pt3D{1 + c.right, 1 + c.bottom, 0}).Length(), 0, 1e-9);
    EXPECT_NEAR((corners[4] - corners[0]).Length(), 0, 1e-12);
  }
  auto turned = Text("AB", {1, 1, 0});
  turned->SetAngle(90);
  Pt3D corners[5];
  turned->Layout(0, turned->Pts[0], corners);
  // The top right corner lies (1.4, 1) from the insertion point. A quarter turn makes that (-1,
  // 1.4), and added to (1, 1) it gives (0, 2.4).
  EXPECT_NEAR((corners[2] - Pt3D{0, 2.4, 0}).Length(), 0, 1e-9) << "turned about the insertion point";
}

TEST_F(StrokeTextTest, APickInsideTheBoxHitsTheWholeText) {
  // 10 pixels a model unit: "AB" at (1, 1) covers x 1..2.4, y 1..2.
  auto text = Text("AB", {1, 1, 0});
  // Pixel (100, 100) is the model origin and pixel y runs downwards, so (115, 86) is (1.5, 1.4)
  // and (130, 86) is (3, 1.4), past the right edge at 2.4. The insertion point is a corner of the
  // box as well, and its kind 1 wins over the box's 3.
  const struct Case {
    short x, y;
    short hit;
    std::uint8_t kind;
  } cases[] = {
      {115, 86, 1, 3},   // inside the box
      {110, 90, 1, 1},   // on the insertion point
      {130, 86, 0, 0},   // right of it
      {115, 95, 0, 0},   // below the baseline
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SelectRequest request;
    PickRecord record;
    double rect[4];
    PickRectAt(gCurView, c.x, c.y, 2, rect);
    EXPECT_EQ(text->Pick(&request, rect, &record), c.hit);
    if (c.hit) {
      EXPECT_EQ(record.Kind, c.kind);
    }
  }
  Pt3D min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
  text->GetExtents(0, &min, &max);
  EXPECT_NEAR((min - Pt3D{1, 1, 0}).Length(), 0, 1e-9);
  EXPECT_NEAR((max - Pt3D{2.4, 2, 0}).Length(), 0, 1e-9);
}

TEST_F(StrokeTextTest, APickOnAnOutlinePointHitsTheTextAtItsInsertionPoint) {
  // "A\\PA" at (1, 1): the first A's stroke runs (1, 1)-(2, 2), the second
  // line's (1, 0)-(2, 1); the layout box spans x 1..1.5, y 0..2, so both
  // stroke ends at x 2 lie outside it.
  auto text = Text("A\\PA", {1, 1, 0});
  // The outline points exist only once the display points have been built. Without this step,
  // picking would have just the insertion point and the box to go by.
  text->BuildDisplayPoints(0, 0, 0);
  ASSERT_TRUE(text->HasOutlines());
  const struct Case {
    const char* what;
    short x, y, aperture;
    std::uint8_t allHits;
    short hit;
    std::uint8_t kind;
    std::int32_t hits;
  } cases[] = {
      {"the first line's stroke end", 120, 80, 2, 0, 1, 2, 1},
      {"the second line's stroke end", 120, 90, 2, 0, 1, 2, 1},
      {"both ends, every hit asked", 120, 85, 12, 1, 1, 2, 2},
      {"both ends, the first hit ends the test", 120, 85, 12, 0, 1, 2, 1},
      {"inside the box away from the strokes", 114, 99, 2, 0, 1, 3, 1},
      {"the insertion point", 110, 90, 2, 0, 1, 1, 1},
      {"between a stroke's points outside the box", 117, 83, 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectRequest request;
    request.AllHits = c.allHits;
    PickRecord record;
    double rect[4];
    PickRectAt(gCurView, c.x, c.y, c.aperture, rect);
    ASSERT_EQ(text->Pick(&request, rect, &record), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(record.Kind, c.kind);
    EXPECT_EQ(record.HitCount, c.hits);
    EXPECT_EQ(record.Entity, text.get());
    if (c.kind == 2) {
      // The reported point is where the text is placed, one unit or more from the stroke end under
      // the cursor, so it does not depend on which outline point was hit.
      EXPECT_NEAR((record.HitPoints[0] - Pt3D{1, 1, 0}).Length(), 0, 1e-9) << "at the insertion point";
    }
  }
}

TEST_F(StrokeTextTest, PixelSizesFollowTheView) {
  // 200 pixels showing 20 units.
  const struct Case {
    double height;
    short pixels;
  } cases[] = {{1.0, 10}, {0.25, 2}, {100, 500}, {1e30, 500}, {std::nan(""), 500}};
  for (const Case& c : cases) EXPECT_EQ(TextSizeToPixels(c.height), c.pixels) << c.height;
  EXPECT_NEAR(PixelsToModelHeight(30), 3.0, 1e-9);
  // With no current view there is no scale to convert by, and both functions answer with a fixed
  // size whatever they are given.
  gCurView = nullptr;
  EXPECT_EQ(TextSizeToPixels(5.0), 12);
  EXPECT_DOUBLE_EQ(PixelsToModelHeight(30), 0.1);
}

}  // namespace

namespace {

TEST(TextEntityInterface, NewTextGivesAnEmptyTextAtItsPoint) {
  EntData* made = nullptr;
  const Pt3D at{1, 2, 3};
  ASSERT_EQ(EntApi::NewText(&at, &made), EntApi::kDone);
  // The caller owns the new text. It is taken over at once, so a failed ASSERT further down cannot
  // leak it.
  std::unique_ptr<EntData> owned(made);
  auto* text = dynamic_cast<TextClass*>(made);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Header.Kind, EntKind::kText);
  EXPECT_EQ(text->NumDefPts, 1);
  EXPECT_EQ(text->GetText(), "");
  // made still holds the first text's address here, so finding it null shows that a refused call
  // clears the result. The first text is not lost, since owned keeps it.
  EXPECT_EQ(EntApi::NewText(nullptr, &made), EntApi::kRefused);
  EXPECT_EQ(made, nullptr);
}

}  // namespace
