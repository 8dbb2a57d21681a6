// What the number-entry dialog takes from its field: numbers and
// expressions in any locale, nothing from empty, broken or endless texts.
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/NumberEntryDlg.h"

namespace {

TEST(NumberEntry, FieldTexts) {
  struct Case {
    const char* text;
    bool read;
    double value;
  };
  const Case cases[] = {
      {"12.5", true, 12.5},  {"2*3+1", true, 7.0}, {"0,75", true, 0.75}, {"-4", true, -4.0},
      {"", false, 0},        {"abc", false, 0},    {"1/0", false, 0},    {"3 +", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -99;
    EXPECT_EQ(ReadNumberEntry(c.text, &value), c.read);
    EXPECT_EQ(value, c.read ? c.value : -99) << "a refused text leaves the value";
  }
  EXPECT_FALSE(ReadNumberEntry(nullptr, nullptr));
}

TEST(NumberEntry, WithoutAWindowNothingChanges) {
  double value = 3;
  EXPECT_EQ(RunNumberEntryDlg("prompt", &value), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(RunNumberEntryDlg("prompt", nullptr), 0);
}

}  // namespace
