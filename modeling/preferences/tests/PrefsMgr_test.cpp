#include "preferences/PrefsMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefsMgr, DefaultsApplyWhileNoManagerExists) {
  ASSERT_EQ(PrefsMgr::Get(), nullptr);
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 1);
  EXPECT_EQ(CurrentUnitPrefs().DisplayDecimalDigits, 3);
  EXPECT_EQ(CurrentLocalPrefs().CommaAsDecimal, 0);
  {
    PrefsMgr prefs;
    prefs.unitPrefs.UnitType = 4;
    prefs.localPrefs.CommaAsDecimal = 1;
    EXPECT_EQ(PrefsMgr::Get(), &prefs);
    EXPECT_EQ(CurrentUnitPrefs().UnitType, 4);
    EXPECT_EQ(CurrentLocalPrefs().CommaAsDecimal, 1);
  }
  EXPECT_EQ(PrefsMgr::Get(), nullptr);
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 1);
}

}  // namespace
