// The pick switches of section "Select": read when present and sound,
// defaults kept otherwise.
#include <gtest/gtest.h>

#include <string>

#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"

namespace {

TEST(SelectPrefs, PickSwitchesAreReadFromTheSelectSection) {
  struct Case {
    const char* file;
    std::int16_t ambPopup, entireExtents, pickBox;
  };
  const Case cases[] = {{"", 1, 1, 8},
                        {"[Select]\nAmbPopup=FALSE\nEntireExtents=FALSE\nPickBoxSize=12\n", 0, 0, 12},
                        {"[Select]\nAmbPopup=1\nEntireExtents=0\nPickBoxSize=3\n", 1, 0, 3},
                        {"[Select]\nPickBoxSize=0\n", 1, 1, 8},
                        {"[Select]\nPickBoxSize=70000\n", 1, 1, 8},
                        {"[Select]\nPickBoxSize=big\nAmbPopup=maybe\n", 1, 1, 8},
                        {"[General]\nAmbPopup=FALSE\n", 1, 1, 8}};
  const std::string dir = zoltest::MakeTempFolder("selectprefs");
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir + "prefs" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(path, c.file));
    zolSelectPrefsGroup group;
    group.LoadPickSwitches(path);
    EXPECT_EQ(group.AmbPopup, c.ambPopup) << c.file;
    EXPECT_EQ(group.EntireExtents, c.entireExtents) << c.file;
    EXPECT_EQ(group.PickBoxSize, c.pickBox) << c.file;
  }
}

}  // namespace

namespace {

// "SelectMode" lives in section "Misc": on unless the file says FALSE.
TEST(SelectPrefs, SelectModeIsReadFromTheMiscSection) {
  struct Case {
    const char* file;
    std::int16_t selectMode;
  };
  const Case cases[] = {{"", 1},
                        {"[Misc]\nSelectMode=FALSE\n", 0},
                        {"[Misc]\nSelectMode=true\n", 1},
                        {"[Misc]\nSelectMode=sometimes\n", 1},
                        {"[Select]\nSelectMode=FALSE\n", 1}};
  const std::string dir = zoltest::MakeTempFolder("selectmode");
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir + "prefs" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(path, c.file));
    zolSelectPrefsGroup group;
    group.LoadPickSwitches(path);
    EXPECT_EQ(group.SelectByColor, c.selectMode) << c.file;
  }
}

}  // namespace
