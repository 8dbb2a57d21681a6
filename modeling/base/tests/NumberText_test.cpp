#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "preferences/PrefsMgr.h"

namespace {

const std::string kDeg = "\xC2\xB0";

TEST(FormatNumber, PlacesTrimmingAndForms) {
  struct Case {
    double value;
    int16_t size;
    bool trim;
    int16_t places;
    const char* text;
  } cases[] = {
      {1.25, 32, true, 4, "1.250"},
      {2, 32, true, 4, "2.0"},
      {2, 32, true, 1, "2.0"},
      {1.5, 32, false, 4, "1.5000"},
      {1.23456, 32, false, 0, "1.235"},    // the display places
      {1.23456, 32, false, -2, "1.235"},   // at least the display places
      {1.23456, 32, false, -5, "1.23456"},
      {12345678, 32, false, 203, "1.235e+07"},
      {123.456, 32, false, 203, "123.456"},
      {123456, 10, false, 3, "100000.00"},  // bounded at 10^(10-3-2), cut to the buffer
      {-1e12, 10, false, 3, "-100000.0"},   // and below
      {99999, 10, false, 3, "99999.000"},
      {1e7, 8, true, 2, "10000.0"},
  };
  for (const auto& c : cases) {
    char buffer[40];
    EXPECT_STREQ(FormatNumber(c.value, buffer, c.size, c.trim, c.places), c.text) << c.value << " " << c.places;
  }
  EXPECT_STREQ(FormatNumber(0.5, nullptr, 0, false, 2), "0.50");  // the shared buffer
}

TEST(FormatNumber, DecimalCommaPreference) {
  PrefsMgr prefs;
  prefs.localPrefs.CommaAsDecimal = 1;
  prefs.unitPrefs.DisplayDecimalDigits = 2;
  char buffer[32];
  EXPECT_STREQ(FormatNumber(1.5, buffer, 32, false, 0), "1,50");
  EXPECT_EQ(FormatDecimalTrimmed(2.5, 8, 4, buffer, 32), 1);
  EXPECT_STREQ(buffer, "  2,5");
}

TEST(FormatDecimalTrimmed, KeepsOneDigitAfterThePoint) {
  char buffer[32];
  EXPECT_EQ(FormatDecimalTrimmed(2, 4, 4, buffer, 32), 1);
  EXPECT_STREQ(buffer, "2.0");
  EXPECT_EQ(FormatDecimalTrimmed(1.125, 4, 4, buffer, 32), 1);
  EXPECT_STREQ(buffer, "1.125");
  EXPECT_EQ(FormatDecimalTrimmed(1, 2, 4, buffer, 32), 0);
  EXPECT_EQ(FormatDecimalTrimmed(1e30, 2, 2, buffer, 8), 1);  // cut to the buffer
  EXPECT_STREQ(buffer, "1000000");  // no point left: nothing to trim
}

TEST(Angles, SplitRoundsToTheNearestSecond) {
  struct Case {
    double angle;
    double d, m, s;
  } cases[] = {
      {10 + 20.0 / 60 + 10.25 / 3600, 10, 20, 10},
      {10 + 20.0 / 60 + 10.6 / 3600, 10, 20, 11},
      {10 + 59.0 / 60 + 59.6 / 3600, 11, 0, 0},
      {-30.5, 30, 30, 0},
      {1e-9, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double d = -1, m = -1, s = -1;
    EXPECT_EQ(SplitDegrees(c.angle, &d, &m, &s), c.d);
    EXPECT_EQ((std::vector<double>{d, m, s}), (std::vector<double>{c.d, c.m, c.s})) << c.angle;
  }
}

TEST(Angles, FormatDMS) {
  struct Case {
    double angle;
    uint16_t flags;
    std::string text;
  } cases[] = {
      {10.5, kAngleMinutes, "10" + kDeg + " 30'"},
      {10 + 59.0 / 60 + 45.0 / 3600, kAngleMinutes, "11" + kDeg + " 0'"},
      {30, kAngleDropZeros | kAngleSeconds, "30" + kDeg},
      {30.5, kAngleDropZeros | kAngleSeconds, "30" + kDeg + " 30'"},
      {10 + 30.0 / 60 + 15.0 / 3600, kAngleSeconds, "10" + kDeg + " 30' 15\""},
      {-10.75, 0, "-11" + kDeg},
      {std::numbers::pi / 2, kAngleRadians, "90" + kDeg},
  };
  for (const auto& c : cases) {
    char buffer[32];
    EXPECT_EQ(FormatAngleDMS(c.angle, c.flags, buffer, 32), c.text) << c.angle;
  }
}

TEST(Angles, ParseDMS) {
  struct Case {
    std::string text;
    int16_t ok;
    double angle;
  } cases[] = {
      {"10d 30m", 1, 10.5},
      {"10" + kDeg + "30'15\"", 1, 10 + 30.0 / 60 + 15.0 / 3600},
      {"5 + 2", 1, 7},
      {"5 - 2", 1, 3},
      {"30m 10d", 0, 0},
      {"-10d 30m", 1, -10.5},
      {"12,5", 1, 12.5},
      {"0", 1, 0},
      {"45o", 1, 45},
      {"", 0, 0},
      {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    double angle = -1, d = -1, m = -1, s = -1;
    EXPECT_EQ(ParseAngleDMS(c.text.c_str(), &angle, &d, &m, &s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(angle, c.angle, 1e-5) << c.text;
    }
  }
  double d = 0, m = 0, s = 0, angle = 0;
  ASSERT_EQ(ParseAngleDMS("10d 30m 15s", &angle, &d, &m, &s), 1);
  EXPECT_EQ((std::vector<double>{d, m, s}), (std::vector<double>{10, 30, 15}));
}

TEST(Angles, ListsRoundTrip) {
  const double angles[] = {30, 10.5, 45.25};
  char text[128];
  ASSERT_EQ(FormatAngleList(angles, 3, text, sizeof text), 1);
  EXPECT_EQ(std::string(text), "30" + kDeg + ";10" + kDeg + " 30';45" + kDeg + " 15'");
  double back[20];
  int16_t count = 0;
  ASSERT_EQ(ParseAngleList(text, back, 20, &count), 1);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], angles[i], 1e-6);
  EXPECT_EQ(ParseAngleList("10;x", back, 20, &count), 0);
  EXPECT_EQ(count, 2);
}

TEST(Fractions, FormatAndParse) {
  struct Case {
    double value;
    int16_t index;
    const char* numerator;
    const char* denominator;
    const char* text;
  } cases[] = {
      {2.375, 3, "3", "8", "3^__ ^8"},
      {2.999, 3, "", "", "3"},
      {2.375, 0, "", "", ""},
      {0.5, 2, "1", "2", "1^_ ^2"},
      {0.0625, 7, " 1", "16", " 1^___ ^16"},
      {3.0, 4, "", "", ""},
  };
  for (const auto& c : cases) {
    std::string numerator = "x", denominator = "x", text = "x";
    FormatFraction(c.value, c.index, numerator, denominator, text);
    EXPECT_EQ(numerator, c.numerator) << c.value << " " << c.index;
    EXPECT_EQ(denominator, c.denominator);
    EXPECT_EQ(text, c.text);
  }
  int n = 12, d = 16;
  ReduceFraction(n, d);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 4);
  double value = 0;
  EXPECT_EQ(ParseFraction("3/4", &value), 1);
  EXPECT_EQ(value, 0.75);
  EXPECT_EQ(ParseFraction("3", &value), 0);
  EXPECT_EQ(ParseFraction("3/0", &value), 0);
}

}  // namespace
