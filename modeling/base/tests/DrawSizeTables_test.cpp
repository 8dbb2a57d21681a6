// Sheet sizes and scales of the print layout: lists in file order, one
// place for a repeated key, refused values, the lookups' tolerances, a metric
// document finding its own sheets, and the shipped file being usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DrawSizeTables.h"
#include "testing/test_env.h"
#include "test_paths.h"

namespace {

const char kSizesText[] =
    "[_EnglishDrawingSizes]\n"
    "Near A=5\nFar A=6\nB=7\nnear a=99\nCustom sheet=8\nOrphan=9\nWild=40000\n"
    "[_MetricDrawingSizes]\n"
    "A4 Landscape=20\nBroken=21\n"
    "[_DrawingScales]\n"
    "Half=0.5\nAlso half=1/2\nQuarter=0.25\nNone=abc\nInfinite=1e308*10\nHuge=1e9\nhalf=3\nNegative=-2\n"
    "Assigns=$x=2\nTrailing=2 apples\n"
    "[Near A]\nWidth=11.0005\nHeight=8.4995\n"
    "[Far A]\nWidth=11.002\nHeight=8.5\n"
    "[B]\nWidth=17\nHeight=11\n"
    "[Custom sheet]\nWidth=1\nHeight=2\n"
    "[A4 Landscape]\nWidth=297\nHeight=210\n"
    "[Broken]\nWidth=nan\nHeight=1e300*1e300\n";

class DrawSizeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = zoltest::MakeTempFolder("drawsize-" + name) + "DrawSize.ini";
    ASSERT_TRUE(zoltest::WriteFile(path_, kSizesText));
  }
  std::string path_;
};

TEST_F(DrawSizeTablesTest, ListsKeepFileOrderAndTheFirstOfRepeatedKeys) {
  const DrawSizeTable table(path_);
  EXPECT_EQ(table.SizeNames(false),
            (std::vector<std::string>{"Near A", "Far A", "B", "Custom sheet", "Orphan", "Wild"}));
  EXPECT_EQ(table.SizeNames(true), (std::vector<std::string>{"A4 Landscape", "Broken"}));
  EXPECT_EQ(table.ScaleNames(),
            (std::vector<std::string>{"Half", "Also half", "Quarter", "None", "Infinite", "Huge", "Negative",
                                      "Assigns", "Trailing"}));
  EXPECT_EQ(table.SizeCode("B", false), 7);
  EXPECT_EQ(table.SizeCode("Near A", false), 99) << "a repeated key keeps its place and takes the last value";
  EXPECT_EQ(table.SizeCode("Missing", false), 1);
  EXPECT_EQ(table.SizeCode("B", true), 1) << "not in the metric list";
}

TEST_F(DrawSizeTablesTest, ValuesReadAsTheFileHoldsThemOrAsMissing) {
  const DrawSizeTable table(path_);
  const DrawSizeEntry a4 = table.ReadSize("A4 Landscape", true);
  EXPECT_DOUBLE_EQ(a4.shownWidth, 297);
  EXPECT_DOUBLE_EQ(a4.shownHeight, 210);
  EXPECT_NEAR(a4.width, 297 / 25.4, 1e-12);
  EXPECT_NEAR(a4.height, 210 / 25.4, 1e-12);
  struct Case {
    const char* name;
    bool metric;
    double width, height;
  };
  const Case sizes[] = {{"B", false, 17, 11}, {"Orphan", false, 0, 0}, {"Broken", true, 0, 0}};
  for (const Case& c : sizes) {
    const DrawSizeEntry e = table.ReadSize(c.name, c.metric);
    EXPECT_DOUBLE_EQ(e.width, c.width) << c.name;
    EXPECT_DOUBLE_EQ(e.height, c.height) << c.name;
  }
  const std::pair<const char*, double> scales[] = {{"Half", 3},       {"Also half", 0.5}, {"None", 1.0},
                                                   {"Infinite", 1.0}, {"Huge", 1.0},      {"Negative", -2},
                                                   {"Assigns", 1.0},  {"Trailing", 1.0}, {"Missing", 1.0}};
  for (const auto& [name, value] : scales) EXPECT_DOUBLE_EQ(table.ReadScale(name), value) << name;
}

TEST_F(DrawSizeTablesTest, LookupsFindTheFirstEntryWithinTheirTolerance) {
  const DrawSizeTable table(path_);
  struct SizeCase {
    double width, height;
    bool metric;
    const char* found;  // null: none
  };
  const SizeCase sizes[] = {
      {11, 8.5, false, "Near A"},
      {11.0025, 8.5, false, "Far A"},
      {17, 11.0011, false, nullptr},
      {297 / 25.4, 210 / 25.4, true, "A4 Landscape"},  // the document's own list
      {297 / 25.4, 210 / 25.4, false, nullptr},
      {17, 11, true, "B"},  // then the inch list
      {0, 0, false, "Orphan"},
  };
  for (const SizeCase& c : sizes) {
    std::string name;
    EXPECT_EQ(table.FindSizeName(c.width, c.height, c.metric, &name), c.found != nullptr) << c.width;
    if (c.found) {
      EXPECT_EQ(name, c.found) << c.width;
    }
  }
  const std::pair<double, int> scales[] = {{0.50005, 2}, {0.5002, 0}, {0.25, 3}, {1.0, 4}, {-2, 7}, {3, 1}, {7, 0}};
  for (const auto& [scale, index] : scales) EXPECT_EQ(table.FindScaleIndex(scale), index) << scale;

  const std::vector<std::string> items{"Custom", "near a", "Far A", "B"};
  EXPECT_EQ(table.SizeItemFor(items, 11, 8.5, false), 1) << "item texts compare without case";
  EXPECT_EQ(table.SizeItemFor(items, 1, 2, false), 0) << "a found name the list lacks";
  EXPECT_EQ(table.SizeItemFor(items, 3, 3, false), 0);
}

TEST(DrawSizeTablesFile, AMissingFileOffersNothing) {
  const DrawSizeTable table(zoltest::MakeTempFolder("drawsize-none") + "DrawSize.ini");
  EXPECT_TRUE(table.SizeNames(false).empty());
  EXPECT_TRUE(table.ScaleNames().empty());
  EXPECT_FALSE(table.FindSizeName(8.5, 11, false, nullptr));
  EXPECT_EQ(table.FindScaleIndex(1), 0);
}

TEST(DrawSizeTablesFile, TheShippedFileOffersUsableSheetsAndScales) {
  const DrawSizeTable table(ZOL_DATA_SOURCE_DIR "/Environ/DrawSize.ini");
  for (bool metric : {false, true}) {
    const std::vector<std::string> names = table.SizeNames(metric);
    EXPECT_GE(names.size(), 5u);
    for (const std::string& name : names) {
      const DrawSizeEntry e = table.ReadSize(name, metric);
      EXPECT_GT(e.width, 1) << name;
      EXPECT_GT(e.height, 1) << name;
      std::string found;
      ASSERT_TRUE(table.FindSizeName(e.width, e.height, metric, &found)) << name;
      EXPECT_EQ(found, name) << "two entries of one size";
    }
  }
  const std::vector<std::string> scales = table.ScaleNames();
  EXPECT_GE(scales.size(), 8u);
  for (std::size_t i = 0; i < scales.size(); ++i) {
    EXPECT_GT(table.ReadScale(scales[i]), 0) << scales[i];
    EXPECT_EQ(table.FindScaleIndex(table.ReadScale(scales[i])), static_cast<int>(i) + 1) << scales[i];
  }
}

}  // namespace
