// The stroke font file: glyphs, pen flags, and where reading stops.
#include "cad_entities/misc/PlotterFont.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>

namespace {

int ReadText(PlotterGlyphTable& table, const char* text) {
  std::istringstream in(text);
  return table.Read(in);
}

TEST(PlotterFont, AGlyphHasItsStrokesInTheGlyphFrame) {
  PlotterGlyphTable table;
  ASSERT_EQ(ReadText(table, "# a comment\n65 0.7\n1\n2 1\n0 0\n1 1\n"), 1);
  const PlotterGlyph* a = table.Glyph(65);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->strokes.size(), 1u);
  const PlotterStroke& s = a->strokes[0];
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_FLOAT_EQ(s.points[1].x, 120);
  EXPECT_FLOAT_EQ(s.points[1].y, 120);
  for (const PlotterPoint& p : s.points) EXPECT_FLOAT_EQ(p.z, 0.7f);
  EXPECT_EQ(s.penFlags, (std::vector<std::uint8_t>{1, 1}));
  EXPECT_EQ(table.Glyph(66), nullptr);
  EXPECT_EQ(table.Glyph(255), nullptr);
  EXPECT_EQ(table.Glyph(-1), nullptr);
}

TEST(PlotterFont, FlagModesSetThePenFlags) {
  const struct Case {
    const char* file;
    std::vector<std::uint8_t> flags;
  } cases[] = {
      {"65 1\n1\n5 2\n0 0 1 0 2 0 3 0 4 0\n", {1, 0, 1, 0, 1}},
      {"65 1\n1\n3 7\n0 0 1 0 2 0\n", {0, 0, 0}},
      {"65 1\n1\n3 1\n0 0\n1 0 2\n0 this rest is skipped\n", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PlotterGlyphTable table;
    ASSERT_EQ(ReadText(table, c.file), 1);
    ASSERT_NE(table.Glyph(65), nullptr);
    EXPECT_EQ(table.Glyph(65)->strokes.at(0).penFlags, c.flags);
  }
}

TEST(PlotterFont, ReadingStopsAtAValueOutOfRangeOrALineThatDoesNotRead) {
  const char* const good = "66 0.5\n0\n";
  const struct Case {
    const char* what;
    const char* glyph;  // between two good glyphs of codes 66 and 67
  } cases[] = {
      {"eleven strokes", "65 0.7\n11\n"},
      {"a negative stroke count", "65 0.7\n-1\n"},
      {"code 255", "255 0.7\n0\n"},
      {"code 256", "256 0.7\n0\n"},
      {"a negative code", "-3 0.7\n0\n"},
      {"21 points", "65 0.7\n1\n21 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"},
      {"a negative point count", "65 0.7\n1\n-2 1\n0 0 0 0\n"},
      {"a word for a number", "65 0.7\n1\n2 1\n0 0 x 1\n"},
      {"a header without a width", "65\n0\n"},
      {"a comment among a stroke's numbers", "65 0.7\n1\n3 1\n0 0 1 1\n# 2 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlotterGlyphTable table;
    const std::string file = std::string(good) + c.glyph + "\n67 0.5\n0\n";
    EXPECT_EQ(ReadText(table, file.c_str()), 1);
    EXPECT_NE(table.Glyph(66), nullptr) << "the glyphs read before stay";
    EXPECT_EQ(table.Glyph(65), nullptr);
    EXPECT_EQ(table.Glyph(67), nullptr) << "nothing after is read";
  }
}

TEST(PlotterFont, ALaterGlyphOfACodeReplacesTheEarlierAndNumbersReadInEveryLocale) {
  const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  PlotterGlyphTable table;
  EXPECT_EQ(ReadText(table, "65 0.5\n0\n65 0.25\n1\n1 1\n0.5 0.5\n"), 2);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_NE(table.Glyph(65), nullptr);
  EXPECT_FLOAT_EQ(table.Glyph(65)->width, 0.25f);
  ASSERT_EQ(table.Glyph(65)->strokes.size(), 1u);
  EXPECT_FLOAT_EQ(table.Glyph(65)->strokes[0].points[0].x, 60);
}

TEST(PlotterFont, AFileEndingInsideAStrokeKeepsTheGlyphsBefore) {
  PlotterGlyphTable table;
  EXPECT_EQ(ReadText(table, "66 0.5\n0\n65 0.7\n1\n3 1\n0 0 1 1"), 1);
  EXPECT_NE(table.Glyph(66), nullptr);
  EXPECT_EQ(table.Glyph(65), nullptr);
}

TEST(PlotterFont, WithoutItsFileTheFontHasOnlyAnEmptyBlank) {
  FreePlotterFont();
  // The test program's environment folder holds no stroke font.
  if (LoadPlotterFont()) GTEST_SKIP() << "a stroke font file is installed beside the tests";
  const PlotterGlyphTable& font = PlotterGlyphs();
  ASSERT_NE(font.Glyph(32), nullptr);
  EXPECT_TRUE(font.Glyph(32)->strokes.empty());
  EXPECT_EQ(font.Glyph(65), nullptr);
  FreePlotterFont();
}

}  // namespace
