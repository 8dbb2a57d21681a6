/*
 * Checks how a measured value becomes the text of a dimension, starting with the functions that
 * format a number, drop its zeros and split it into a fraction. The later tests go through a
 * dimension object: SetText divides the user's text into slots, BuildValueText fills in the
 * formatted value where the text holds #, and ItemText and GetText read the result back. The value
 * comes from a subclass that overrides the measurement, so the tests set up no geometry.
 */
#include "dimensions/DimNumberFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "dimensions/DimenClass.h"

namespace {

// A dimension whose measured value is given.
class MeasuredDimension : public DimenClass {
 public:
  // Starts as subtype 77; the test that splits texts overwrites it to reach the other subtypes.
  explicit MeasuredDimension(double value) : value_(value) { Header.SetSubType(77); }
  double GetMeasuredValue() const override { return value_; }

 private:
  double value_;
};

TEST(DimNumberFormat, NumbersAndZeroSuppression) {
  struct Case {
    LengthUnit unit;
    double value;
    int kind, precision;
    bool leading, trailing;
    const char* text;
  };
  // `leading` and `trailing` say whether those zeros are kept. With three places 0.5 is 0.500,
  // then 0.5 without trailing zeros and .5 without leading ones. A whole number loses its decimal
  // point too, so 3.000 becomes 3. Zero itself depends on the unit: .0 in inches, 0 in
  // millimetres.
  const Case cases[] = {
      {kUnitInch, 0.5, DimNumberKind::kLength, 3, false, false, ".5"},
      {kUnitInch, 0.5, DimNumberKind::kLength, 3, true, false, "0.5"},
      {kUnitInch, 0.5, DimNumberKind::kLength, 3, true, true, "0.500"},
      {kUnitInch, -0.5, DimNumberKind::kLength, 2, false, false, "-.5"},
      {kUnitInch, 12.5, DimNumberKind::kLength, 3, true, false, "12.5"},
      {kUnitInch, 3, DimNumberKind::kLength, 3, true, false, "3"},
      {kUnitInch, 0, DimNumberKind::kLength, 3, false, false, ".0"},
      {kUnitMillimetre, 0, DimNumberKind::kLength, 3, false, false, "0"},
      {kUnitInch, 2.0, DimNumberKind::kLength, 9, true, true, "2"},  // a precision out of range is 0
      {kUnitInch, 45.5, DimNumberKind::kAngle, 4, true, false, "45.5\xC2\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " p" + std::to_string(c.precision));
    EXPECT_EQ(FormatDimNumber(c.unit, false, c.value, c.kind, c.precision, c.leading, c.trailing), c.text);
  }
}

TEST(DimNumberFormat, DegreeSignStaysLastWhenZerosGo) {
  // The degree sign is two bytes in UTF-8, so the zeros to drop are not at the end of the string
  // but before those bytes.
  EXPECT_EQ(SuppressZeros("45.500\xC2\xB0", true, false, kUnitInch), "45.5\xC2\xB0");
  EXPECT_EQ(SuppressZeros("45.000\xC2\xB0", true, false, kUnitInch), "45\xC2\xB0");
  // A lone zero is kept even though both kinds of zeros are to be dropped; otherwise the text
  // would be empty.
  EXPECT_EQ(SuppressZeros("0", false, false, kUnitInch), "0");
}

TEST(DimNumberFormat, Fractions) {
  struct Case {
    double value;
    LengthUnit unit;
    int code;
    const char *whole, *numerator, *denominator;
  };
  // These rows fit a finest denominator of 2 to the power of `code`. With code 4, 3.0625 is 3 1/16
  // and 2.5 is 8/16, reduced to 1/2. Rounding carries upwards: with code 2, 2.99 becomes 3, and
  // 11.99 inches become 12, written as 1'. In " 1" over "16" the numerator is padded to the width
  // of the denominator.
  const Case cases[] = {
      {2.5, kUnitInch, 4, "2", "1", "2"},
      {3.0625, kUnitInch, 4, "3", " 1", "16"},
      {27.5, kUnitFeetInches, 1, "2' 3", "1", "2"},
      {11.99, kUnitFeetInches, 2, "1'", "", ""},
      {2.99, kUnitInch, 2, "3", "", ""},
      {0.25, kUnitInch, 2, "", "1", "4"},
      {4.4, kUnitInch, 0, "4", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " code " + std::to_string(c.code));
    const DimFraction f = FormatDimFraction(c.value, c.unit, c.code);
    EXPECT_EQ(f.Whole, c.whole);
    EXPECT_EQ(f.Numerator, c.numerator);
    EXPECT_EQ(f.Denominator, c.denominator);
  }
}

TEST(DimValueText, TolerancesFractionsAndTypedTexts) {
  struct Case {
    const char* name;
    double value;
    void (*style)(DimStyle&);
    const char *slot0, *slot1, *slot2, *slot3, *slot4;
  };
  // Slot 0 holds the main text, slots 1 and 2 the deviations, slots 3 and 4 a stacked numerator
  // and denominator. Stacked limits use slots 0 and 1 instead: 10 + 0.1 = 10.1 and 10 - 0.1 = 9.9.
  const Case cases[] = {
      {"plain", 10.25, [](DimStyle&) {}, "10.25", "", "", "", ""},
      {"symmetric", 10, [](DimStyle& s) { s.ToleranceType = 2, s.UpperTolerance = 0.005, s.TolLeadingZeros = 0; },
       "10 \xC2\xB1.005", "", "", "", ""},
      {"deviations", 10, [](DimStyle& s) { s.ToleranceType = 3, s.UpperTolerance = 0.01, s.LowerTolerance = -0.02; },
       "10", "+0.01", "-0.02", "", ""},
      {"stacked limits", 10,
       [](DimStyle& s) { s.ToleranceType = 5, s.UpperTolerance = 0.1, s.LowerTolerance = -0.1; }, "10.1", "9.9", "",
       "", ""},
      {"one-line limits", 10,
       [](DimStyle& s) {
         s.ToleranceType = 6, s.UpperTolerance = 0.1, s.LowerTolerance = -0.1, s.ToleranceDecimalPlaces = 1;
         s.TolTrailingZeros = 1;
       },
       "10.1 - 9.9", "", "", "", ""},
      {"fraction", 2.5, [](DimStyle& s) { s.StandardCode = 9, s.DecimalPlaces = 4; }, "2 1/2 ", "", "", "", ""},
      {"stacked fraction", 3.0625, [](DimStyle& s) { s.StandardCode = 8, s.DecimalPlaces = 4; }, "3", "", "", " 1",
       "16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeasuredDimension d(c.value);
    d.Style.Unit = kUnitInch;
    // The style is complete before the text is built, because BuildValueText reads the tolerance,
    // decimals and standard from it.
    c.style(d.Style);
    d.SetText("#");
    d.BuildValueText();
    EXPECT_EQ(d.ItemText(0), c.slot0);
    EXPECT_EQ(d.ItemText(1), c.slot1);
    EXPECT_EQ(d.ItemText(2), c.slot2);
    EXPECT_EQ(d.ItemText(3), c.slot3);
    EXPECT_EQ(d.ItemText(4), c.slot4);
  }
}

TEST(DimValueText, SplitsAndJoinsTheUsersText) {
  struct Case {
    int subType;
    const char* text;
    const char *slot0, *slot1, *slot5, *slot6;
    bool measured;
  };
  // Slot 6 takes what precedes the value and slot 5 what follows it. Of two # signs the last one
  // is the value, so "# x #" leaves "# x " in front. Subtype 90 splits at the bar, while subtype
  // 100 repeats its text in both slots.
  const Case cases[] = {
      {92, "R #", "#", "", "", "R ", true},
      {77, "12.7 MAX", "12.7 MAX", "", "", "", false},
      {77, "# x #", "#", "", "", "# x ", true},
      {77, "2X # THRU", "#", "", " THRU", "2X ", true},
      {90, "A|B", "A", "B", "", "", false},
      {100, "A", "A", "A", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MeasuredDimension d(1);
    d.Header.SetSubType(static_cast<std::uint8_t>(c.subType));
    // Cleared first, so a 1 found later was set by SetText.
    d.Style.ValueIsMeasured = 0;
    d.SetText(c.text);
    EXPECT_EQ(d.ItemText(0), c.slot0);
    EXPECT_EQ(d.ItemText(1), c.slot1);
    EXPECT_EQ(d.ItemText(5), c.slot5);
    EXPECT_EQ(d.ItemText(6), c.slot6);
    if (c.subType == 77 || c.subType == 92) {
      EXPECT_EQ(d.Style.ValueIsMeasured == 1, c.measured);
    }
    // Joining the slots must give back exactly what was typed, including the bar and without the
    // repeated text of subtype 100.
    EXPECT_EQ(d.GetText(), c.text);
  }
}

TEST(DimValueText, TypedTextIsKeptAndABufferTooSmallIsRefused) {
  MeasuredDimension d(3);
  d.SetText("12.7 MAX");
  // The text holds no #, so building must not replace it with the measured 3.
  d.BuildValueText();
  EXPECT_EQ(d.ItemText(0), "12.7 MAX");
  // Five bytes hold four characters and the terminator. The call returns false but still leaves
  // the shortened, terminated text "12.7"; the x filling would expose a missing terminator.
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_FALSE(d.GetText(small, sizeof small));
  EXPECT_STREQ(small, "12.7");
  char room[16];
  EXPECT_TRUE(d.GetText(room, sizeof room));
  EXPECT_STREQ(room, "12.7 MAX");
}

}  // namespace
