// Texts' outlines placed in the model: the stroke font's glyphs at the pen
// position, turned into the text's frame, broken into lines and set along a
// curve, against points worked out by hand; outlines from the font hook
// and their fall-back; the contour walk.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/PlotterFont.h"
#include "drafting/TextClass.h"
#include "test_paths.h"

namespace {

// 'A' a slanted stroke 0.5 wide, 'B' a vertical one at x 0.1 with advance
// 0.6; the blank has no strokes.
constexpr const char* kFont =
    "32 0.7\n0\n"
    "65 0.5\n1\n2 1\n0 0 0.5 1\n"
    "66 0.6\n1\n2 1\n0.1 0 0.1 1\n";

// Each test starts with the plotter font holding just the three glyphs of kFont and ends with no
// font loaded. Font and hooks are shared by the whole program, so a test may replace either and
// TearDown puts things right for the next one.
class TextPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    FreePlotterFont();
    std::istringstream in(kFont);
    LoadPlotterFontFrom(in);
  }
  void TearDown() override {
    FreePlotterFont();
    TextClass::SetHooks(saved_);
  }
  static void ExpectNear(const Pt3D& got, const Pt3D& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
  }
  // Read when the fixture is constructed, which is before SetUp and the test body run, so it holds
  // the hooks as they were before a test set its own.
  TextClass::Hooks saved_ = TextClass::GetHooks();
};

// The installed stroke font has a glyph for every character a dimension's
// text is made of; a missing one would be drawn as a blank.
TEST_F(TextPlacement, TheInstalledStrokeFontDrawsTheCharactersOfDimensionTexts) {
  // Drops the three-glyph font that SetUp loaded, so that the glyphs checked below can come only
  // from the installed file.
  FreePlotterFont();
  std::ifstream font(std::string(ZOL_STAGE_DIR) + "/Environ/plotter.txt");
  ASSERT_TRUE(font.good());
  LoadPlotterFontFrom(font);
  // The last three strings are one two-byte UTF-8 character each. They are kept apart from the
  // ASCII strings so that the trace names the one that fails.
  const char* const texts[] = {"0123456789", ".-+/'\"", "\xC2\xB0", "\xC2\xB1", "\xC3\x98"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::vector<TextGlyph> glyphs = StrokeFontOutlines(text);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      EXPECT_FALSE(glyphs[i].Contours.empty()) << "character " << i;
  }
}

// Height is 1, so glyph units are model units. In "AB" the B starts at 10 + 0.5 (A's advance) +
// 0.1 (its own x) = 10.6. Turned by 90 degrees the same 0.6 goes up y to 20.6 and the stroke's
// height goes towards -x, to 9. An x axis of length 2 doubles the 0.6 to 1.2, giving y 21.2. After
// a line break the B's own 0.1 drops out: its stroke stands on the margin at 10, and behind a
// blank at 10.7.
TEST_F(TextPlacement, StrokeFontOutlinesLieWhereTheFrameLineBreaksAndMarginPutThem) {
  const struct Case {
    const char* what;
    const char* text;
    Pt3D xAxis, yAxis;
    float angle;
    // Counts break characters too. In "A\r\nB" and in "A\\PB", where the break is a backslash and
    // a P, the B is number 3; with a blank before it, it is number 4.
    std::size_t glyph;  // whose stroke ends are checked
    Pt3D start, end;
  } cases[] = {
      {"the second character starts one advance on", "AB", {1, 0, 0}, {0, 1, 0}, 0, 1, {10.6, 20, 0}, {10.6, 21, 0}},
      {"the first at the insertion point", "AB", {1, 0, 0}, {0, 1, 0}, 0, 0, {10, 20, 0}, {10.5, 21, 0}},
      {"a quarter turn about the normal", "AB", {1, 0, 0}, {0, 1, 0}, 90, 1, {10, 20.6, 0}, {9, 20.6, 0}},
      {"width factor 2 stretches along a baseline up the model y", "AB", {0, 2, 0}, {-1, 0, 0}, 0, 1,
       {10, 21.2, 0}, {9, 21.2, 0}},
      {"the second line one height lower at the margin", "A\r\nB", {1, 0, 0}, {0, 1, 0}, 0, 3, {10, 19, 0},
       {10, 20, 0}},
      {"\\P breaks the same way", "A\\PB", {1, 0, 0}, {0, 1, 0}, 0, 3, {10, 19, 0}, {10, 20, 0}},
      {"a leading blank indents by 0.7 heights", "A\r\n B", {1, 0, 0}, {0, 1, 0}, 0, 4, {10.7, 19, 0},
       {10.7, 20, 0}},
      {"a third line two heights lower", "A\r\nB\r\nB", {1, 0, 0}, {0, 1, 0}, 0, 6, {10, 18, 0}, {10, 19, 0}},
  };
  for (const Case& c : cases) {
    TextClass text({10, 20, 0});
    text.SetFontId(TextClass::kStrokeFontId);
    text.Header.SubType = TextClass::kFixed;
    text.Own.XAxis = c.xAxis;
    text.Own.YAxis = c.yAxis;
    // The axes need not have unit length, since the x axis carries the width factor. For (0, 2, 0)
    // and (-1, 0, 0) the cross product is (0, 0, 2), so it is brought to length 1.
    text.Own.Normal = Pt3DCross(c.xAxis, c.yAxis).Normalized();
    text.SetSize(1, true);
    text.Own.Style.SetAngle(c.angle);
    text.SetText(c.text);
    // Fills Glyphs from the text, frame, size and angle, so it comes after all the setters.
    text.BuildDisplayPoints(0, 0, 0);
    // These have to be ASSERTs: the lines after them index into the vectors whose sizes are
    // checked here.
    ASSERT_GT(text.Glyphs.size(), c.glyph) << c.what;
    ASSERT_EQ(text.Glyphs[c.glyph].Contours.size(), 1u) << c.what;
    const std::vector<Pt3D>& points = text.Glyphs[c.glyph].Contours[0].Points;
    ASSERT_EQ(points.size(), 2u) << c.what;
    ExpectNear(points[0], c.start, c.what);
    ExpectNear(points[1], c.end, c.what);
  }
}

// A break character keeps an entry in Glyphs, though an empty one, so that a glyph's index stays
// the index of its character: four characters, four glyphs, with 1 and 2 empty.
TEST_F(TextPlacement, LineBreaksLoseTheirOutlines) {
  TextClass text({0, 0, 0});
  text.SetFontId(TextClass::kStrokeFontId);
  text.SetText("A\r\nB");
  text.BuildDisplayPoints(0, 0, 0);
  ASSERT_EQ(text.Glyphs.size(), 4u);
  EXPECT_TRUE(text.Glyphs[1].Contours.empty());
  EXPECT_TRUE(text.Glyphs[2].Contours.empty());
}

TEST_F(TextPlacement, AlongACurveCharactersStandOnTheChosenSideAndBlanksAdvanceOneHeight) {
  // "B B" with height 1: B's outline box is 0 wide and 1 high, so it
  // advances 1.075 x 1 (the box diagonal) + 0.1 (its left edge); the blank
  // 1; the third character stands at 2.175 along the curve.
  const struct Case {
    const char* what;
    Pt3D lineEnd, side;
    // The ends of the two B strokes. Each lies 0.1 past its character's place on the curve: the
    // first at 0 + 0.1, the third at 2.175 + 0.1 = 2.275. The second case has the same distances,
    // measured along y.
    Pt3D firstStart, firstEnd, thirdStart, thirdEnd;
  } cases[] = {
      {"a curve along x, characters above it", {10, 0, 0}, {0, 1, 0}, {0.1, 0, 0}, {0.1, 1, 0}, {2.275, 0, 0},
       {2.275, 1, 0}},
      {"a curve along y, characters on its -x side", {0, 10, 0}, {-1, 0, 0}, {0, 0.1, 0}, {-1, 0.1, 0},
       {0, 2.275, 0}, {-1, 2.275, 0}},
  };
  for (const Case& c : cases) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {{0, 0, 0}, c.lineEnd};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    TextClass text;
    // Only the third point differs between the cases. The curve starts at the origin, so this
    // point lies on the side where the characters have to stand.
    const Pt3D points[3] = {{0, 0, 0}, {0, 0, 0}, c.side};
    text.AssignPoints(points, 3);
    text.SetFontId(TextClass::kStrokeFontId);
    text.Header.SubType = TextClass::kAlongCurve;
    text.SetSize(1, true);
    text.SetText("B B");
    // The text finds its curve through this link, so it has to exist before the display points are
    // built.
    LINK_AddLink(line, &text, 9, 1, 0);
    text.BuildDisplayPoints(0, 0, 0);
    ASSERT_EQ(text.Glyphs.size(), 3u) << c.what;
    ASSERT_EQ(text.Glyphs[0].Contours.size(), 1u) << c.what;
    ASSERT_EQ(text.Glyphs[2].Contours.size(), 1u) << c.what;
    ExpectNear(text.Glyphs[0].Contours[0].Points[0], c.firstStart, c.what);
    ExpectNear(text.Glyphs[0].Contours[0].Points[1], c.firstEnd, c.what);
    ExpectNear(text.Glyphs[2].Contours[0].Points[0], c.thirdStart, c.what);
    ExpectNear(text.Glyphs[2].Contours[0].Points[1], c.thirdEnd, c.what);
    // Both ends are unlinked before the line is deleted and the text goes out of scope, so no link
    // outlives the entities it joins.
    LINK_RemoveLinks(&text, false, false);
    LINK_RemoveLinks(line, false, false);
    delete line;
  }
}

// A font that gives 15 contours of 30 points per character, but only
// without style bits.
bool ManyContoursPlainOnly(short, std::uint8_t bits, const std::string& text, std::vector<TextGlyph>* glyphs) {
  // Refusing any style bits makes the text ask again without them. With bits 3 set below, outlines
  // arrive only if that second request is made.
  if (bits != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    TextGlyph& glyph = glyphs->emplace_back();
    glyph.Contours.resize(15);
    for (GlyphContour& contour : glyph.Contours) {
      // The y coordinate is the character's index, which keeps the points of different characters
      // apart.
      for (int k = 0; k < 30; ++k) contour.Points.push_back({static_cast<double>(k), static_cast<double>(i), 0});
      // One flag per point, all on the curve, so the contour has no control points.
      contour.OnCurve.assign(30, 1);
    }
  }
  return true;
}

// Returns false and leaves the glyph list untouched, which sends the text to the stroke font.
bool NoOutlines(short, std::uint8_t, const std::string&, std::vector<TextGlyph>*) { return false; }

// Builds the same text twice under different hooks. The second build has to replace the glyphs of
// the first: B goes from 15 contours to the single stroke of kFont.
TEST_F(TextPlacement, AFontsOutlinesAreHeldWholeAndAFontWithoutThemDrawsInTheStrokeFont) {
  TextClass::Hooks hooks;
  hooks.fetchOutlines = ManyContoursPlainOnly;
  TextClass::SetHooks(hooks);
  TextClass text({0, 0, 0});
  text.Header.SubType = TextClass::kFixed;
  text.SetFontId(5);
  text.SetStyleBits(3);
  text.SetText("AB");
  text.BuildDisplayPoints(0, 0, 0);
  ASSERT_EQ(text.Glyphs.size(), 2u);
  ASSERT_EQ(text.Glyphs[1].Contours.size(), 15u) << "no limit of 12 contours";
  EXPECT_EQ(text.Glyphs[1].Contours[14].Points.size(), 30u) << "no limit of 20 points";
  EXPECT_EQ(text.GetStyleBits(), 3) << "bold and italic are left out of the fetch only";

  hooks.fetchOutlines = NoOutlines;
  TextClass::SetHooks(hooks);
  text.BuildDisplayPoints(0, 0, 0);
  ASSERT_EQ(text.Glyphs.size(), 2u);
  ASSERT_EQ(text.Glyphs[1].Contours.size(), 1u) << "the stroke font's B";
  // No size was set, and the expected value takes the height as 0.25: A's advance 0.5 x 0.25 plus
  // B's own 0.1 x 0.25 gives 0.15.
  EXPECT_NEAR(text.Glyphs[1].Contours[0].Points[0].x, 0.5 * 0.25 + 0.1 * 0.25, 1e-9);
  EXPECT_EQ(text.GetFontIndex(), 5) << "the text keeps its font";
}

// Three samples put a quadratic's points at parameters 0, 0.5 and 1. With control point (2, 2)
// between (0, 0) and (4, 0) the middle one is a quarter of each end plus half the control point,
// (2, 1). Two control points (0, 4) and (4, 4) imply the on-curve point (2, 4), and the first half
// then passes (0.5, 3). A point shared by two pieces appears once, and a closed contour repeats
// its start at the end.
TEST(ContourWalk, ImpliedPointsQuadraticsAndOpenEnds) {
  const struct Case {
    const char* what;
    std::vector<Pt3D> points;
    // Runs parallel to points: 1 for a point on the curve, 0 for a control point.
    std::vector<std::uint8_t> onCurve;
    bool open;
    std::vector<Pt3D> flattened;  // with 3 samples per quadratic
  } cases[] = {
      {"a closed triangle of on-curve points", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {1, 1, 1}, false,
       {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}}},
      {"an open stroke stays open", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {1, 1, 1}, true,
       {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}},
      {"one control point between two on-curve", {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, {1, 0, 1}, false,
       {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {0, 0, 0}}},
      {"two control points imply the point midway", {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}}, {1, 0, 0, 1},
       false, {{0, 0, 0}, {0.5, 3, 0}, {2, 4, 0}, {3.5, 3, 0}, {4, 0, 0}, {0, 0, 0}}},
      {"fewer than two points give nothing", {{1, 1, 0}}, {1}, false, {}},
  };
  for (const Case& c : cases) {
    GlyphContour contour;
    contour.Points = c.points;
    contour.OnCurve = c.onCurve;
    const std::vector<Pt3D> line = FlattenContour(contour, 3, c.open);
    // Stops before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(line.size(), c.flattened.size()) << c.what;
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_NEAR(line[i].x, c.flattened[i].x, 1e-12) << c.what << " point " << i;
      EXPECT_NEAR(line[i].y, c.flattened[i].y, 1e-12) << c.what << " point " << i;
    }
  }
}

}  // namespace
