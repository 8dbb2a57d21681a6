/*
 * Checks how lengths kept in inches are converted to the unit codes, labelled, turned into text
 * and recognised from unit names. The codes 1 to 10 run through all the tables, and codes outside
 * that range check the fallback. kDocumentUnit stands for the unit in the preferences, so tests
 * that use it first create a PrefsMgr and set its UnitType. Unit names come from the global string
 * table, which a fixture points at the staged English file. The last test covers the notice sent
 * when units change.
 */
#include "base/LengthUnits.h"
#include "math/LengthUnitPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IString.h"
#include "base/LengthText.h"
#include "base/UnitChange.h"
#include "base/UnitLabels.h"
#include "preferences/PrefsMgr.h"
#include "test_paths.h"

namespace {

TEST(LengthUnitsTest, ConvertsEachUnitBothWays) {
  struct Case {
    LengthUnit unit;
    double perInch;
    bool metric;
  };
  // perInch tells how many units make one inch: 25.4 for millimeters, 1/36 for yards, 72 for
  // points. Feet with inches (3) convert like plain feet, and degrees (7) and the unknown codes 0
  // and 11 leave the value as it is.
  const Case cases[] = {{1, 1, false},       {2, 1.0 / 12, false}, {3, 1.0 / 12, false}, {4, 25.4, true},
                        {5, 2.54, true},     {6, 0.0254, true},    {7, 1, false},        {8, 1.0 / 36, false},
                        {9, 0.254, true},    {10, 72, false},      {0, 1, false},        {11, 1, false}};
  for (const Case& c : cases) {
    EXPECT_NEAR(InchesToUnit(1, c.unit), c.perInch, 1e-12) << c.unit;
    EXPECT_NEAR(UnitToInches(InchesToUnit(-7.5, c.unit), c.unit), -7.5, 1e-12) << c.unit;
    EXPECT_EQ(IsMetricUnit(c.unit), c.metric) << c.unit;
  }
  EXPECT_DOUBLE_EQ(UnitToInches(12, 2), 144) << "feet multiply back";

  EXPECT_EQ(GetDocumentUnit(), 1) << "inches without preferences";
  PrefsMgr prefs;
  // From here on kDocumentUnit means millimeters, so y = -2 inches becomes -50.8. The functions
  // for points write through the first argument, and InchesToUnitPt also returns it.
  prefs.unitPrefs.UnitType = 4;
  Pt3D mm;
  EXPECT_EQ(InchesToUnitPt(&mm, {1, -2, 0.5}, kDocumentUnit), &mm);
  EXPECT_NEAR(mm.y, -50.8, 1e-12);
  Pt3D back;
  UnitToInchesPt(&back, mm, kDocumentUnit);
  EXPECT_NEAR(back.z, 0.5, 1e-12);
}

TEST(LengthUnitsTest, AreasVolumesInertiaAndDensity) {
  struct Case {
    LengthUnit unit;
    double area, volume, inertia, density;  // of one square inch, cubic inch, lb in^2, lb/in^3
  };
  const double m = 0.0254;
  // Area and volume use the square and cube of the length factor, but inertia and density also
  // change pounds to kilograms for metric units. Yards are mixed: 36 * 36 = 1296 and 36 * 36 * 36
  // = 46656 for area and volume, but feet, 144 and 1728, for inertia and density. Points keep a
  // factor of 1 here, although their lengths are scaled by 72.
  const Case cases[] = {
      {1, 1, 1, 1, 1},
      {2, 1.0 / 144, 1.0 / 1728, 1.0 / 144, 1728},
      {3, 1.0 / 144, 1.0 / 1728, 1.0 / 144, 1728},
      {4, 25.4 * 25.4, 25.4 * 25.4 * 25.4, 0.45359237 * 25.4 * 25.4, 0.45359237 / (25.4 * 25.4 * 25.4)},
      {5, 2.54 * 2.54, 2.54 * 2.54 * 2.54, 0.45359237 * 2.54 * 2.54, 0.45359237 / (2.54 * 2.54 * 2.54)},
      {6, m * m, m * m * m, 0.45359237 * m * m, 0.45359237 / (m * m * m)},
      {7, 1, 1, 1, 1},
      {8, 1.0 / 1296, 1.0 / 46656, 1.0 / 144, 1728},
      {9, 0.254 * 0.254, 0.254 * 0.254 * 0.254, 0.45359237 * 0.254 * 0.254, 0.45359237 / (0.254 * 0.254 * 0.254)},
      {10, 1, 1, 1, 1},
      {0, 1, 1, 1, 1},
      {-2, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Dividing by the expected value makes the tolerance relative. The factors range from about
    // 0.000016 for cubic meters to about 27680 for density in meters, so one absolute tolerance
    // would not suit them all.
    EXPECT_NEAR(SquareInchesToUnit(1, c.unit) / c.area, 1, 1e-12) << c.unit;
    EXPECT_NEAR(CubicInchesToUnit(1, c.unit) / c.volume, 1, 1e-12) << c.unit;
    EXPECT_NEAR(InertiaToUnit(1, c.unit) / c.inertia, 1, 1e-12) << c.unit;
    EXPECT_NEAR(DensityToUnit(1, c.unit) / c.density, 1, 1e-12) << c.unit;
    EXPECT_NEAR(SquareUnitToInches(SquareInchesToUnit(-3e6, c.unit), c.unit), -3e6, 1e-6) << c.unit;
    EXPECT_NEAR(CubicUnitToInches(CubicInchesToUnit(5e-7, c.unit), c.unit), 5e-7, 1e-18) << c.unit;
    EXPECT_NEAR(DensityFromUnit(DensityToUnit(0.28, c.unit), c.unit), 0.28, 1e-12) << c.unit;
  }
  EXPECT_DOUBLE_EQ(SquareInchesToUnit(144, 2), 1);
  EXPECT_NEAR(DensityToUnit(1, 6), 27679.9047, 1e-4) << "a pound per cubic inch in kg/m3";
  EXPECT_DOUBLE_EQ(SquareInchesToUnit(0, 4), 0);
}

// The staged English language file as the program's table.
class UnitTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    // table_ belongs to the fixture and goes away with it, so the earlier pointer is kept and put
    // back in TearDown.
    previous_ = gStringTable;
    gStringTable = &table_;
  }
  void TearDown() override { gStringTable = previous_; }
  IString table_;
  IString* previous_ = nullptr;
};

TEST_F(UnitTextTest, LabelsOfEveryCodeAndForm) {
  struct Case {
    LengthUnit unit;
    const char *name, *abbreviation, *mark, *inertia, *density, *volume;
  };
  const Case cases[] = {
      {1, "Inches", " in", "\"", "lb in²", "lb/in³", "in³"},
      {2, "Feet", " ft", "'", "lb ft²", "lb/ft³", "ft³"},
      {3, "Feet and Inches", " ft-in", " ' ", "lb ft²", "lb/ft³", "ft³"},
      {4, "Millimeters", " mm", " mm", "kg mm²", "kg/mm³", "mm³"},
      {5, "Centimeters", " cm", " cm", "kg cm²", "kg/cm³", "cm³"},
      {6, "Meters", " m", " m", "kg m²", "kg/m³", "m³"},
      {7, "°", "°", "°", "???", "???", "???"},
      // Yards have labels of their own; their mass properties are in feet.
      {8, "Yards", " yd", " yd", "lb ft²", "lb/ft³", "yd³"},
      {9, "Decimeters", " dm", " dm", "kg dm²", "kg/dm³", "dm³"},
      {10, "Points", " pt", " pt", "???", "???", "???"},
      {0, " in", " in", " in", "???", "???", "???"},
      {11, " in", " in", " in", "???", "???", "???"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitLabel(c.unit, kUnitName, false), c.name) << c.unit;
    EXPECT_EQ(UnitLabel(c.unit, kUnitAbbreviation, false), c.abbreviation) << c.unit;
    EXPECT_EQ(UnitLabel(c.unit, kUnitMark, false), c.mark) << c.unit;
    EXPECT_STREQ(InertiaUnitLabel(c.unit), c.inertia) << c.unit;
    EXPECT_STREQ(DensityUnitLabel(c.unit), c.density) << c.unit;
    EXPECT_STREQ(VolumeUnitLabel(c.unit), c.volume) << c.unit;
  }
  // The forms 0 and 4 lie outside the three known ones and give an empty text.
  EXPECT_EQ(UnitLabel(4, 0, false), "") << "no fourth form";
  EXPECT_EQ(UnitLabel(8, 4, false), "");
  // With true as the last argument the leading space of the label is dropped.
  EXPECT_EQ(UnitLabel(4, kUnitAbbreviation, true), "mm");

  char buffer[8] = "xxxxxxx";
  // A size of 3 leaves room for two characters and the terminator, so " mm" is cut to " m".
  FormatUnitValue(4, kUnitAbbreviation, buffer, 3, false);
  EXPECT_STREQ(buffer, " m") << "cut to size - 1";
  FormatUnitValue(4, kUnitName, buffer, 0, false);
  EXPECT_STREQ(buffer, " m") << "no size, nothing written";
  EXPECT_EQ(VolumeUnitLabel(6, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "m³");

  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = 5;
  EXPECT_EQ(UnitLabel(kDocumentUnit, kUnitName, false), "Centimeters");
  EXPECT_STREQ(VolumeUnitLabel(kDocumentUnit), "cm³");
}

TEST_F(UnitTextTest, UnitNamesAreRecognisedExactlyOrNotAtAll) {
  const std::vector<std::pair<const char*, LengthUnit>> known = {
      {"Feet and Inches", 3}, {"Feet", 2},   {"Inches", 1}, {"Meters", 6}, {"Decimeters", 9},
      {"Centimeters", 5},     {"Millimeters", 4}, {"Points", 10}, {"Yards", 8}, {"°", 7}};
  for (const auto& [text, code] : known) {
    // No unit has the code -5, so it shows whether the function wrote to the variable.
    LengthUnit unit = -5;
    EXPECT_TRUE(ParseUnitName(text, &unit)) << text;
    EXPECT_EQ(unit, code) << text;
  }
  // Case, plural and blanks all count, and the start of a longer name such as "Feet and" is not
  // enough.
  for (const char* text : {"millimeters", "MILLIMETERS", "Millimeter", " Millimeters", "mm", "", "Feet and"}) {
    LengthUnit unit = -5;
    EXPECT_FALSE(ParseUnitName(text, &unit)) << text;
    EXPECT_EQ(unit, -5) << "left untouched: " << text;
  }
  LengthUnit unit = -5;
  EXPECT_FALSE(ParseUnitName(nullptr, &unit));
  EXPECT_FALSE(ParseUnitName("Inches", nullptr));

  gStringTable = nullptr;
  EXPECT_FALSE(ParseUnitName("Inches", &unit)) << "no table, no names";
  EXPECT_EQ(UnitLabel(4, kUnitName, false), "");
  EXPECT_EQ(UnitLabel(1, kUnitMark, false), "\"") << "the marks are the program's own";
}

TEST_F(UnitTextTest, LengthsAsText) {
  struct Case {
    double inches;
    LengthUnit unit;
    short form, width, places;
    const char* text;
  };
  // The width pads the number alone: 25.40 fills 8 places and " mm" follows. Zero and very large
  // or very small values switch to exponent form, so 2e10 gives 2.00E+10. Negative places give an
  // empty text, as do the unknown codes 0 and 11, which UnitLabel would still label as inches.
  const Case cases[] = {
      {1, 1, kUnitAbbreviation, 0, 3, "1.000 in"},
      {-1.5, 1, kUnitMark, 0, 2, "-1.50\""},
      {1, 4, kUnitAbbreviation, 8, 2, "   25.40 mm"},
      {1000, 6, kUnitAbbreviation, 0, 3, "25.400 m"},
      {1, 5, kUnitMark, 0, 1, "2.5 cm"},
      {10, 9, kUnitAbbreviation, 0, 2, "2.54 dm"},
      {1, 10, kUnitAbbreviation, 0, 0, "72 pt"},
      {24, 2, kUnitMark, 0, 1, "2.0'"},
      {36, 8, kUnitAbbreviation, 0, 2, "1.00 yd"},
      {-90, 8, kUnitMark, 0, 1, "-2.5 yd"},
      {45, 7, kUnitName, 0, 1, "45.0°"},
      {45, 7, kUnitName, 0, -1, ""},
      {0, 1, kUnitMark, 0, 2, "0.00E+00\""},
      {2e10, 1, kUnitMark, 0, 2, "2.00E+10\""},
      {-2e10, 4, kUnitAbbreviation, 0, 1, "-5.1E+11 mm"},
      {1e-11, 1, kUnitMark, 0, 1, "1.0E-11\""},
      {1, 1, kUnitMark, 0, -1, ""},
      {1, 0, kUnitMark, 0, 2, ""},
      {1, 11, kUnitMark, 0, 2, ""},
      // Feet and inches: the inches are rounded to the places first, then
      // carried into a foot when they reach twelve.
      {30, 3, kUnitMark, 0, 2, "2'-6.00\""},
      {30, 3, kUnitAbbreviation, 9, 2, "2 ft-6.00 in"},
      {23.5, 3, kUnitMark, 0, 2, "1'-11.50\""},
      {23.6, 3, kUnitMark, 0, 2, "1'-11.60\""},
      {23.6, 3, kUnitMark, 0, 0, "2'"},
      {23.996, 3, kUnitMark, 0, 2, "2'"},
      {23.994, 3, kUnitMark, 0, 2, "1'-11.99\""},
      {11.9999, 3, kUnitMark, 0, 3, "1'"},
      {-6, 3, kUnitMark, 0, 0, "-6\""},
      {-30, 3, kUnitMark, 0, 1, "-2'-6.0\""},
      {144, 3, kUnitMark, 0, 2, "12'"},
      {30, 3, kUnitMark, 0, -1, "2'"},
      {0, 3, kUnitMark, 0, 2, "0E+00'"},
      {0.001, 3, kUnitMark, 0, 2, "0E+00'"},
      {1.2e12, 3, kUnitMark, 0, 1, "1E+11'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LengthText(c.inches, c.unit, c.form, c.width, c.places), c.text)
        << c.inches << " in unit " << c.unit << " places " << c.places;
    // The filled buffer shows that an empty result is really written. Such a result still returns
    // 1.
    char buffer[64] = "untouched";
    EXPECT_EQ(FormatLength(c.inches, c.unit, c.form, c.width, c.places, buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, c.text);
  }
  // Five bytes hold "1000" and the terminator. The cut text still counts as success, and only the
  // missing buffer returns 0.
  char small[5] = {};
  EXPECT_EQ(FormatLength(1000, 1, kUnitMark, 0, 2, small, sizeof small), 1);
  EXPECT_STREQ(small, "1000");
  EXPECT_EQ(FormatLength(1, 1, kUnitMark, 0, 2, nullptr, 10), 0);

  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = 3;
  EXPECT_EQ(LengthText(30, kDocumentUnit, kUnitMark, 0, 1), "2'-6.0\"");
}

TEST_F(UnitTextTest, DisplayedLengthsTakeTheDecimalComma) {
  PrefsMgr prefs;
  struct Case {
    double inches;
    LengthUnit unit;
    short places;
    bool comma;
    const char* text;
    short result;
  };
  // Numbers are padded to 7 characters, except for feet with inches. Zero is a case of its own: it
  // shows as 0.0 without a unit, whatever the places, and the result is 0 instead of 1.
  const Case cases[] = {
      {0, 4, 3, false, "    0.0", 0},     {0, 4, 3, true, "    0,0", 0},
      {1.5, 1, 2, false, "   1.50\"", 1}, {1.5, 1, 2, true, "   1,50\"", 1},
      {1, 5, 2, true, "   2,54 cm", 1},   {30, 3, 2, true, "2'-6,00\"", 1},
      {2e10, 1, 2, true, "2,00E+10\"", 1},
  };
  for (const Case& c : cases) {
    prefs.localPrefs.CommaAsDecimal = c.comma;
    char buffer[32] = {};
    EXPECT_EQ(FormatLengthForDisplay(c.inches, c.unit, kUnitMark, c.places, buffer, sizeof buffer), c.result);
    EXPECT_STREQ(buffer, c.text) << c.inches << " in unit " << c.unit;
  }
}

// The list lives outside the test so that the lambdas below can add to it without a capture.
std::vector<std::string> gCalls;

TEST(UnitChangeTest, NoticeRunsTheInstalledOperationsInOrder) {
  NotifyUnitsChanged();  // nothing installed: nothing happens
  UnitChangeHooks hooks;
  hooks.reloadPenPopups = [] { gCalls.push_back("pens"); };
  hooks.updateDimensionPresets = [] { gCalls.push_back("dimensions"); };
  hooks.refreshEditDialog = [] { gCalls.push_back("edit"); };
  hooks.showCoordinates = [] { gCalls.push_back("coordinates"); };
  // Setting the hooks returns the earlier ones, which are put back before the check so that no
  // later notice reaches these lambdas.
  const UnitChangeHooks previous = SetUnitChangeHooks(hooks);
  NotifyUnitsChanged();
  SetUnitChangeHooks(previous);
  // The order is fixed by the notice and each hook runs once. The call made before the hooks were
  // installed has added nothing.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"pens", "dimensions", "edit", "coordinates"}));
}

}  // namespace
