#include "base/LengthUnits.h"
#include "math/LengthUnitPoints.h"

#include <gtest/gtest.h>

#include "preferences/PrefsMgr.h"

namespace {

TEST(LengthUnitsTest, ConvertsEachUnitBothWays) {
  struct Case {
    LengthUnit unit;
    double perInch;
    bool metric;
  };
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
  prefs.unitPrefs.UnitType = 4;
  Pt3D mm;
  EXPECT_EQ(InchesToUnitPt(&mm, {1, -2, 0.5}, kDocumentUnit), &mm);
  EXPECT_NEAR(mm.y, -50.8, 1e-12);
  Pt3D back;
  UnitToInchesPt(&back, mm, kDocumentUnit);
  EXPECT_NEAR(back.z, 0.5, 1e-12);
}

}  // namespace
