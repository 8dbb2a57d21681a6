// The value rules of the 2D part reader: the colour index table, the text
// control codes, block names made unique, unit indices and the text of the
// box of what a read did not convert.
#include <gtest/gtest.h>

#include <string>

#include "base/LanguageText.h"
#include "files/Part2dColors.h"
#include "files/Part2dConvert.h"
#include "files/Part2dTexts.h"

namespace {

// The units digit shifts shade within one hue: 10 is full red, 11 its lighter form (255, 128,
// 128), 12 and 16 darker reds of 166 and 76. The next tens turn the hue, so 20 is (255, 64, 0) and
// 50 yellow. Codes index the table directly here, so they must stay within 0 to 255.
TEST(Part2dColorTest, TableFollowsTheIndexLayout) {
  struct Case {
    int code;
    RGBColor rgb;
  };
  const Case cases[] = {{0, {0, 0, 0}},         {7, {255, 255, 255}}, {9, {192, 192, 192}},  {10, {255, 0, 0}},
                        {11, {255, 128, 128}},  {12, {166, 0, 0}},    {16, {76, 0, 0}},      {20, {255, 64, 0}},
                        {21, {255, 159, 128}},  {45, {128, 112, 64}}, {50, {255, 255, 0}},   {100, {0, 255, 64}},
                        {140, {0, 191, 255}},   {171, {128, 128, 255}}, {200, {191, 0, 255}}, {249, {38, 19, 24}},
                        {250, {84, 84, 84}},    {254, {221, 221, 221}}, {255, {255, 255, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const RGBColor got = Part2d::AciColorTable()[static_cast<std::size_t>(c.code)];
    EXPECT_EQ(got.r, c.rgb.r);
    EXPECT_EQ(got.g, c.rgb.g);
    EXPECT_EQ(got.b, c.rgb.b);
  }
}

// A negative code counts by its magnitude, so -3 gives the green of 3. 300 lies past the last
// index and yields white instead of reading beyond the table.
TEST(Part2dColorTest, CodesOutOfRangeAndTheBackgroundColour) {
  EXPECT_EQ(Part2d::AciToRgb(-3), (RGBColor{0, 255, 0}));
  EXPECT_EQ(Part2d::AciToRgb(300), (RGBColor{255, 255, 255}));
  const RGBColor white{255, 255, 255}, black{0, 0, 0};
  // The second argument is the background and the third the colour to use when code 7 would vanish
  // against it.
  EXPECT_EQ(Part2d::AciToRgb(7, &white, &black), black) << "white on a white background";
  EXPECT_EQ(Part2d::AciToRgb(7, &black, &white), white);
  // The first eight codes name fixed palette entries.
  EXPECT_EQ(Part2d::AciToPaletteIndex(1), 2);
  // The sign is dropped here too: -5 is looked up as 5.
  EXPECT_EQ(Part2d::AciToPaletteIndex(-5), 3);
  EXPECT_EQ(Part2d::AciToPaletteIndex(7), 1);
}

// The text is rewritten in place and the style is returned, 4 standing for underlined. Three
// digits after %% are a character code taken modulo 256: 065 is A, and 300 - 256 = 44 is a comma.
// Code 000, a code of two digits and a \H without its semicolon stay as written.
TEST(Part2dTextTest, ControlCodesReduceToWhatTheProgramShows) {
  struct Case {
    std::string in, out;
    int style;
  };
  const std::string degree = "\xC2\xB0", plusMinus = "\xC2\xB1", diameter = "\xC3\x98";
  const Case cases[] = {
      {"25%%D", "25" + degree, 0},
      {"%%p0.1", plusMinus + "0.1", 0},
      {"%%c10", diameter + "10", 0},
      {"%%065BC", "ABC", 0},
      {"%%233t%%300", "\xC3\xA9t,", 0},
      {"%%000", "%%000", 0},
      {"%%uTitle", "Title", 4},
      {"%%u%%d", degree, 4},
      {"100%%%", "100%", 0},
      {"{\\fArial|b0;Part}", "Part", 0},
      {"\\C1;Red", "Red", 0},
      {"\\LPlain", "Plain", 0},
      {"\\UUnder", "Under", 4},
      {"\\Hno end", "\\Hno end", 0},
      {"cut %%06", "cut %%06", 0},
      {"%%", "%%", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    EXPECT_EQ(Part2d::FilterTextCodes(text), c.style);
    EXPECT_EQ(text, c.out);
  }
}

// \A1; goes up to and including its semicolon, \P as two characters. Without the semicolon, or
// with a lone backslash, the text is unchanged.
TEST(Part2dTextTest, OneLeadingMTextCodeGoes) {
  const std::pair<std::string, std::string> cases[] = {
      {"\\A1;Top", "Top"}, {"\\PNext", "Next"}, {"\\A1 no end", "\\A1 no end"}, {"Plain", "Plain"}, {"\\", "\\"}};
  for (const auto& [in, out] : cases) {
    std::string text = in;
    Part2d::StripLeadingMTextCode(text);
    EXPECT_EQ(text, out) << in;
  }
}

// One counter serves all names of the state and never restarts: the second A takes 1, the clashing
// A1 takes 2 and becomes A12, and the next A takes 3. The lambda has to record each result, since
// later clashes are found through definedNames.
TEST(Part2dNamesTest, BlockNamesTakeTheCounterWhileTheyClash) {
  Part2d::Part2dReadState state;
  auto define = [&](const std::string& name) {
    const std::string made = Part2d::UniqueBlockName(state, name);
    state.definedNames.insert(made);
    return made;
  };
  EXPECT_EQ(define("A"), "A");
  EXPECT_EQ(define("A"), "A1");
  EXPECT_EQ(define("A1"), "A12");
  EXPECT_EQ(define("A"), "A3");
  // Names the program cannot hold in full are cut, and digits replace their
  // end instead of being cut off again.
  const std::string longName(200, 'x');
  const std::string first = define(longName);
  EXPECT_EQ(first.size(), 79u);
  const std::string second = define(longName);
  EXPECT_EQ(second.size(), 79u);
  EXPECT_NE(first, second);
  for (int i = 0; i < 10000; ++i) ASSERT_LE(define("B").size(), 79u);
}

TEST(Part2dNamesTest, UnitIndicesAndTheStatisticsText) {
  const std::int16_t codes[] = {1, 2, 4, 5, 6, 1, 1};
  // Indices outside the known units, here 5 and -1, fall back to code 1, the same as index 0.
  const std::int16_t indices[] = {0, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Part2d::UnitCodeOfIndex(indices[i]), codes[i]) << indices[i];

  Part2d::ImportStatistics none;
  EXPECT_EQ(Part2d::ImportStatisticsText(none), "");
  Part2d::ImportStatistics some;
  some.counts[Part2d::kHatches] = 3;
  some.counts[Part2d::kImages] = 1;
  // The newline comes before the hatch line even when it is the first one. Counts are padded to
  // four places, and 12345 below simply runs wider.
  EXPECT_EQ(Part2d::ImportStatisticsText(some),
            "\n" + LanguageText(741) + ":\t\t   3\n" + LanguageText(742) + ":\t\t   1");
  Part2d::ImportStatistics shapes;
  shapes.counts[Part2d::kShapes] = 2;
  shapes.counts[Part2d::kDimensions] = 12345;
  EXPECT_EQ(Part2d::ImportStatisticsText(shapes), LanguageText(733) + ":\t\t   2\n" + LanguageText(734) + ":\t12345");
}

}  // namespace
