// The document's colour table: its fixed colours, lookups by colour within
// a tolerance and by name without regard to case, and the bounds.
#include <gtest/gtest.h>

#include "display/view/ColorPalette.h"

namespace {

class ColorTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorPalette::Create();
    // Names as the language file gives them; a run without it leaves them empty.
    const char* names[] = {"Black", "White", "Red", "Blue", "Green", "Cyan", "Grey", "Magenta", "Yellow"};
    for (int i = 0; i < ColorPalette::kFixedEntries; ++i) ColorPalette::Set(i, ColorPalette::Get(i)->color, names[i]);
  }
  void TearDown() override { ColorPalette::Destroy(); }
};

TEST_F(ColorTable, FixedColoursComeFirst) {
  const RGBColor want[] = {{0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 0, 255},  {0, 255, 0},
                           {0, 255, 255}, {128, 128, 128}, {255, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < ColorPalette::kFixedEntries; ++i) EXPECT_EQ(ColorPalette::Get(i)->color, want[i]) << i;
  EXPECT_NE(ColorPalette::Get(511), nullptr);
  EXPECT_EQ(ColorPalette::Get(512), nullptr);
  EXPECT_EQ(ColorPalette::Get(-1), nullptr);
  EXPECT_FALSE(ColorPalette::Set(512, {1, 1, 1}, "x"));
}

TEST_F(ColorTable, Lookups) {
  ColorPalette::Set(20, {10, 20, 30}, "Slate");
  struct Case {
    RGBColor color;
    int tolerance;
    int want;
  };
  const Case cases[] = {{{255, 0, 0}, 0, 2},   {{250, 4, 3}, 5, 2},  {{250, 4, 3}, 4, -1},
                        {{12, 18, 30}, 2, 20}, {{0, 0, 0}, 0, 0},    {{1, 1, 1}, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(ColorPalette::FindColor(c.color, -1, c.tolerance), c.want);
  EXPECT_EQ(ColorPalette::FindColor({5, 5, 5}, 7, 0), 7) << "unnamed black entries are not found";
  EXPECT_EQ(ColorPalette::FindName("sLaTe", -1), 20);
  EXPECT_EQ(ColorPalette::FindName("Slat", -1), -1);
  EXPECT_EQ(ColorPalette::FindName("", -1), -1) << "an empty name matches no unnamed entry";
  ColorPalette::Set(21, {1, 2, 3}, std::string(200, 'n').c_str());
  EXPECT_EQ(ColorPalette::Get(21)->name.size(), ColorPalette::kNameSize - 1);
}

TEST(ColorTableAbsent, AnswersNotFound) {
  ColorPalette::Destroy();
  EXPECT_EQ(ColorPalette::FindColor({0, 0, 0}, -3, 255), -3);
  EXPECT_EQ(ColorPalette::FindName("Black", -4), -4);
  EXPECT_FALSE(ColorPalette::Set(0, {0, 0, 0}, "Black"));
}

}  // namespace
