// The switches of the general preferences that palettes and shortcut keys
// read: taken from the user's file over the factory file, written back only
// when changed, and kept from one run to the next.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"

namespace {

// The fixture only names the two files and creates neither, so a test that writes no file loads
// from paths that nothing was written to.
class GeneralSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("general");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  // Opens the user's file again on every call, so the answer is what the last Save left there and
  // not what the group holds in memory. A key that is not in the file gives an empty string, which
  // the tests below read as "not written".
  std::string Stored(const char* key) const {
    const IniFile file(user, false);
    return file.GetString("General", key);
  }
  std::string dir, user, factory;
};

TEST_F(GeneralSwitches, UserFileOverFactoryFileOverOn) {
  // The three switches checked below cover the three sources: ToolTips stands only in the factory
  // file, ShortCutKeys in both with opposite values, and ToolCursors in neither.
  ASSERT_TRUE(zoltest::WriteFile(factory, "[General]\nToolTips=FALSE\nShortCutKeys=FALSE\n"));
  ASSERT_TRUE(zoltest::WriteFile(user, "[General]\nShortCutKeys=TRUE\n"));
  zolGeneralPrefsGroup group;
  group.Load(user, factory);
  EXPECT_EQ(group.ToolTips, 0) << "from the factory file";
  EXPECT_EQ(group.ShortCutKeys, 1) << "the user's file wins";
  EXPECT_EQ(group.ToolCursors, 1) << "in neither file: on";
}

TEST_F(GeneralSwitches, TheAxesAndTheTriadStartAsTheFilesSay) {
  struct Case {
    const char* factory;
    const char* user;
    std::int16_t axes, triad;
  };
  // The third row shows that the fallback goes key by key and not file by file: the user's
  // AxisOnStartup=FALSE beats the factory's TRUE and gives 0, while the triad, which the user's
  // file does not name, still takes FALSE from the factory file.
  const Case cases[] = {
      {"", "", 1, 1},
      {"[General]\nAxisOnStartup=TRUE\nTriadOnStartup=FALSE\n", "", 1, 0},
      {"[General]\nAxisOnStartup=TRUE\nTriadOnStartup=FALSE\n", "[General]\nAxisOnStartup=FALSE\n", 0, 0},
      {"", "[General]\nTriadOnStartup=FALSE\nAxisOnStartup=TRUE\n", 1, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Files of their own: a file rewritten within the same second may be
    // taken for the one read before.
    const std::string userFile = dir + "user" + std::to_string(n) + ".ini";
    // The counter moves on only in the second name, so both files of a case carry the same number.
    const std::string factoryFile = dir + "factory" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(factoryFile, c.factory));
    ASSERT_TRUE(zoltest::WriteFile(userFile, c.user));
    zolGeneralPrefsGroup group;
    // 5 is a value that no row expects. If Load left the field alone when neither file has the
    // key, the first row would see 5 instead of 1.
    group.AxisShown = 5;
    group.Load(userFile, factoryFile);
    EXPECT_EQ(group.AxisShown, c.axes) << c.factory << " | " << c.user;
    EXPECT_EQ(group.TriadShown, c.triad) << c.factory << " | " << c.user;
  }
}

TEST_F(GeneralSwitches, OnlyChangedSwitchesAreWrittenAndTheyLast) {
  zolGeneralPrefsGroup group;
  group.Load(user, factory);
  // Save compares with the values as they were loaded, so a group that took its built-in values
  // writes none of them.
  group.Save(user, false);
  EXPECT_EQ(Stored("ToolTips"), "") << "nothing changed, nothing written";
  // One switch now differs from its loaded value. Only that key may reach the file, which is why
  // ShortCutKeys is still expected to be absent after this save.
  group.ToolTips = 0;
  group.Save(user, false);
  EXPECT_EQ(Stored("ToolTips"), "FALSE");
  EXPECT_EQ(Stored("ShortCutKeys"), "");

  zolGeneralPrefsGroup next;
  next.Load(user, factory);
  EXPECT_EQ(next.ToolTips, 0) << "switched off stays off at the next start";
  // The second group has changed nothing since its load. ShortCutKeys holds its built-in 1 and
  // reaches the file as TRUE only because the save is forced.
  next.Save(user, true);
  EXPECT_EQ(Stored("ShortCutKeys"), "TRUE") << "a forced save writes them all";
}

// Starts at a value other than the 0 the test expects, so the check cannot pass unless the hook
// was called.
std::int16_t gConvention = -1;
int gRebuilds = 0;
// The hook receives nothing but the new convention, so the call is recorded in variables of the
// file, where the test can read both the value and the number of calls.
void RecordConvention(std::int16_t aerospace) {
  gConvention = aerospace;
  ++gRebuilds;
}

TEST_F(GeneralSwitches, EveryKeyComesFromTheUserOverTheFactoryOverOn) {
  struct Case {
    const char* factory;
    const char* user;
    std::int16_t autoRegen, saveDlgPos, savePalletPos, aerospace;
    double nudge;
  };
  // Expressions are evaluated, so the user's 1/8 is read as 0.125 and beats the factory's 0.5. A
  // value without a finite result drops back one source at a time: the user's 1/0 gives way to the
  // factory's 0.5, and a factory 0/0 gives way to the built-in 0.0.
  const Case cases[] = {
      {"", "", 1, 1, 1, 1, 0.0},
      {"[General]\nAutoRegen=FALSE\nSavePalletPos=FALSE\nNudgeDistance=0.5\n", "", 0, 1, 0, 1, 0.5},
      {"[General]\nAutoRegen=FALSE\nNudgeDistance=0.5\n",
       "[General]\nAutoRegen=TRUE\nSaveDlgPos=FALSE\nAerospaceViewDefs=FALSE\nNudgeDistance=1/8\n", 1, 0, 1, 0,
       0.125},
      // A distance that gives no finite number keeps the value it falls back on.
      {"[General]\nNudgeDistance=0.5\n", "[General]\nNudgeDistance=1/0\n", 1, 1, 1, 1, 0.5},
      {"[General]\nNudgeDistance=0/0\n", "", 1, 1, 1, 1, 0.0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string userFile = dir + "keys" + std::to_string(n) + ".ini";
    const std::string factoryFile = dir + "keysfactory" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(factoryFile, c.factory));
    ASSERT_TRUE(zoltest::WriteFile(userFile, c.user));
    zolGeneralPrefsGroup group;
    group.Load(userFile, factoryFile);
    const std::string where = std::string(c.factory) + " | " + c.user;
    EXPECT_EQ(group.AutoRegen, c.autoRegen) << where;
    EXPECT_EQ(group.SaveDlgPos, c.saveDlgPos) << where;
    EXPECT_EQ(group.SavePalletPos, c.savePalletPos) << where;
    EXPECT_EQ(group.AerospaceViewDefs, c.aerospace) << where;
    EXPECT_DOUBLE_EQ(group.NudgeDistance, c.nudge) << where;
    // No row names ToolTips, so it has to stay on whatever the other keys say.
    EXPECT_EQ(group.ToolTips, 1) << where;
  }
}

TEST_F(GeneralSwitches, AWrittenViewConventionRebuildsTheStandardViews) {
  // Installed before the first save, so that a rebuild caused by an unchanged group would be
  // counted too.
  SetStandardViewConventionHook(RecordConvention);
  gRebuilds = 0;
  ASSERT_TRUE(zoltest::WriteFile(factory, "[General]\nToolTips=FALSE\n"));
  zolGeneralPrefsGroup group;
  group.Load(user, factory);
  group.Save(user, false);
  EXPECT_EQ(gRebuilds, 0);
  EXPECT_EQ(Stored("ToolTips"), "") << "the factory value is not written";
  group.AerospaceViewDefs = 0;
  // Changed together with the convention to show that the hook belongs to the convention alone:
  // the save writes two values, yet the count goes up by one.
  group.NudgeDistance = 0.25;
  group.Save(user, false);
  EXPECT_EQ(gRebuilds, 1);
  EXPECT_EQ(gConvention, 0);
  EXPECT_EQ(Stored("AerospaceViewDefs"), "FALSE");
  EXPECT_EQ(Stored("ToolTips"), "");

  zolGeneralPrefsGroup next;
  next.Load(user, factory);
  EXPECT_DOUBLE_EQ(next.NudgeDistance, 0.25);
  // This group loaded the convention as 0 and did not change it. The forced save writes the key
  // all the same, and writing it is what calls the hook, so the count goes from 1 to 2.
  next.Save(user, true);
  EXPECT_EQ(Stored("ToolTips"), "FALSE") << "a forced save writes them all";
  EXPECT_EQ(gRebuilds, 2);
  SetStandardViewConventionHook(nullptr);
}

}  // namespace
