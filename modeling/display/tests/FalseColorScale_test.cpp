#include "display/FalseColorScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FalseColorTable, SegmentsAddUpToTheRowsAndRunBlueToRed) {
  // 189 rows: segments of 48, 47, 47 and 47 rows.
  const auto t = FalseColorScale::ColourTable(189, false);
  ASSERT_EQ(t.size(), 189U);
  EXPECT_EQ(t[0], (RGBColor{0, 0, 255}));
  EXPECT_EQ(t[47], (RGBColor{0, 47 * 255 / 48, 255})) << "the first segment's last row";
  EXPECT_EQ(t[48], (RGBColor{0, 255, 255})) << "the second segment starts cyan";
  EXPECT_EQ(t[95], (RGBColor{0, 255, 0})) << "the third starts green";
  EXPECT_EQ(t[142], (RGBColor{255, 255, 0})) << "the fourth starts yellow";
  EXPECT_EQ(t[188], (RGBColor{255, 255 - 46 * 255 / 47, 0}));
  // Four rows: one per segment, each at its start.
  const auto four = FalseColorScale::ColourTable(4, false);
  const RGBColor starts[4] = {{0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(four[static_cast<std::size_t>(i)], starts[i]) << i;
  // Reversed: the same colours from the other end.
  const auto reversed = FalseColorScale::ColourTable(189, true);
  for (std::size_t i = 0; i < t.size(); ++i) ASSERT_EQ(reversed[i], t[188 - i]) << i;
  // Fewer than four rows still gives one colour per row.
  EXPECT_EQ(FalseColorScale::ColourTable(1, false).size(), 1U);
  EXPECT_EQ(FalseColorScale::ColourTable(0, false).size(), 1U);
}

TEST(FalseColorValue, RowsColoursAndCounts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, low, high;
    int row;
  } const cases[] = {
      {0.0, 0.0, 10.0, 0},       // at the low end
      {-5.0, 0.0, 10.0, 0},      // below it
      {10.0, 0.0, 10.0, 100},    // at the high end: the last row
      {1e9, 0.0, 10.0, 100},     // beyond it
      {5.0, 0.0, 10.0, 50},      // the middle
      {9.99, 0.0, 10.0, 99},     // truncated, not rounded
      {3.0, 2.0, 2.0000001, 50}, // narrower than 1e-6: the middle row
      {nan, 0.0, 10.0, -1},      // no row at all
      {1.0, nan, 10.0, 50},      // an end that is no number: the middle
  };
  for (const Case& c : cases) {
    FalseColorScale scale(101, false);
    EXPECT_EQ(scale.RowOf(c.value, c.low, c.high), c.row) << c.value << " over " << c.low << ".." << c.high;
    RGBColor colour{1, 2, 3};
    const bool coloured = scale.ColourForValue(c.value, c.low, c.high, &colour);
    EXPECT_EQ(coloured, c.row >= 0);
    if (c.row < 0) {
      EXPECT_EQ(colour, (RGBColor{1, 2, 3})) << "a value that is no number keeps the colour it had";
      for (std::uint32_t n : scale.Counts()) EXPECT_EQ(n, 0U);
      continue;
    }
    EXPECT_EQ(colour, scale.Table()[static_cast<std::size_t>(c.row)]);
    EXPECT_EQ(scale.Counts()[static_cast<std::size_t>(c.row)], 1U);
    EXPECT_EQ(scale.Largest(), c.row == 0 || c.row == 100 ? 0U : 1U) << "the end rows do not scale the histogram";
  }
}

TEST(FalseColorValue, HighlightedRowIsBlackAndStillCounted) {
  FalseColorScale scale(11, false);
  scale.SetHighlighted(5);
  RGBColor c;
  ASSERT_TRUE(scale.ColourForValue(0.5, 0, 1, &c));
  EXPECT_EQ(c, (RGBColor{0, 0, 0}));
  ASSERT_TRUE(scale.ColourForValue(0.5, 0, 1, &c));
  EXPECT_EQ(scale.Counts()[5], 2U);
  EXPECT_EQ(scale.Largest(), 2U);
  scale.SetHighlighted(11);
  EXPECT_EQ(scale.Highlighted(), -1) << "a row off the scale highlights nothing";
  scale.ClearCounts();
  EXPECT_EQ(scale.Largest(), 0U);
  EXPECT_EQ(scale.Counts()[5], 0U);
}

}  // namespace
