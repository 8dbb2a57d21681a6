#include "base/EvalValueText.h"

#include <gtest/gtest.h>

#include <string>

#include "preferences/PrefsMgr.h"

namespace {

struct EvalValueTextCase {
  const char* text;
  int16_t ok;
  double value;
};

void ExpectCases(const std::vector<EvalValueTextCase>& cases) {
  for (const EvalValueTextCase& c : cases) {
    double value = -999;
    const char* end = nullptr;
    EXPECT_EQ(EvalValueText(c.text, &end, &value, 0), c.ok) << c.text;
    if (c.ok) EXPECT_NEAR(value, c.value, 1e-9) << c.text;
    else EXPECT_EQ(value, -999) << c.text;
  }
}

TEST(EvalValueText, ArithmeticAndDecimalComma) {
  ExpectCases({
      {"12", 1, 12},
      {"  2*3", 1, 6},
      {"1,5", 1, 1.5},
      {"1+2*3", 1, 7},
      {"(1+2)*3", 1, 9},
      {"-4/2", 1, -2},
      {"2^3^2", 0, 0},
      {"3/4", 1, 0.75},
      {"1e3", 1, 1000},
      {"2)", 1, 2},
      {"", 0, 0},
      {"abc", 0, 0},
      {"1/0", 0, 0},
      {"(1+2", 0, 0},
      {"1 2", 0, 0},
      {"$w", 0, 0},
  });
}

TEST(EvalValueText, UnitWordsConvertIntoTheCurrentUnit) {
  ExpectCases({
      {"10mm", 1, 10 / 25.4},
      {"10MM", 1, 10 / 25.4},
      {"10 mm", 0, 0},
      {"1m", 1, 1 / 0.0254},
      {"2ft", 1, 24},
      {"1yd", 1, 36},
      {"72pt", 1, 1},
      {"3in", 1, 3},
      {"3\"", 1, 3},
      {"1ft+6in", 1, 18},
      {"2furlong", 0, 0},
  });
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = 4;
  ExpectCases({{"1in", 1, 25.4}, {"5", 1, 5}, {"1cm", 1, 10}});
}

TEST(EvalValueText, NullArgumentsFail) {
  double value = 0;
  const char* end = nullptr;
  EXPECT_EQ(EvalValueText(nullptr, &end, &value, 0), 0);
  EXPECT_EQ(EvalValueText("1", nullptr, &value, 0), 0);
  EXPECT_EQ(EvalValueText("1", &end, nullptr, 0), 0);
}

}  // namespace

namespace {

// Values nest as deep as anyone types them; a text nested deeper, as a
// damaged settings file may hold, fails instead of exhausting the stack.
TEST(EvalValueText, NestingIsBounded) {
  const auto nested = [](const std::string& open, const std::string& core, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += core;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const struct {
    std::string text;
    int16_t ok;
    double value;
  } cases[] = {
      {nested("(", "2", ")", 150), 1, 2},
      {nested("-", "2", "", 150), 1, 2},
      {nested("(1^", "1", ")", 150), 1, 1},
      {nested("(", "2", ")", 1000000), 0, 0},
      {nested("(", "", "", 1000000), 0, 0},
      {nested("-", "2", "", 1000000), 0, 0},
      {nested("+(", "2", ")", 500000), 0, 0},
      {nested("(2^", "2", ")", 1000000), 0, 0},
  };
  for (const auto& c : cases) {
    double value = -999;
    const char* end = nullptr;
    EXPECT_EQ(EvalValueText(c.text.c_str(), &end, &value, 0), c.ok) << c.text.substr(0, 20);
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text.substr(0, 20);
    }
  }
}

}  // namespace
