// The unit preferences: the unit key by language, low bytes and clamps on
// load, only changed keys written, and the dependants told only then.
#include <gtest/gtest.h>

#include <string>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "preferences/PrefsMgr.h"
#include "preferences/UnitPrefs.h"
#include "testing/test_env.h"

namespace {

// Sends the group's loads and saves to files of the test. The group asks for both paths through
// the same method, and FileId tells which one is meant, so the override has to look at it at every
// call. The buffer arguments are ignored; the returned string carries the path.
class UnitGroup : public zolUnitPrefsGroupC {
 public:
  UnitGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

int gChanges = 0;
void CountChange() { ++gChanges; }

class UnitPrefsGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("units");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
    gChanges = 0;
    SetUnitPrefsChangedHook(CountChange);
  }
  // Clears the hook so that saves in later tests do not count here.
  void TearDown() override { SetUnitPrefsChangedHook(nullptr); }
  std::string dir, user, factory;
};

TEST_F(UnitPrefsGroupTest, TheUnitKeyFollowsTheKindOfLanguage) {
  // The language must match exactly, including case: "english usa" and "English Canada" both get
  // UnitTypeG, while an empty language counts as English.
  struct Case {
    const char* language;
    const char* key;
  } cases[] = {{"English", "UnitType"},     {"English USA", "UnitType"}, {"English UK", "UnitType"},
               {"", "UnitType"},            {"German", "UnitTypeG"},     {"English Canada", "UnitTypeG"},
               {"english usa", "UnitTypeG"}};
  for (const Case& c : cases) EXPECT_STREQ(zolUnitPrefsGroupC::UnitTypeKeyName(c.language), c.key) << c.language;
}

TEST_F(UnitPrefsGroupTest, LoadTakesLowBytesClampsDecimalsAndKeepsAnyUnit) {
  struct Case {
    const char* userText;
    const char* factoryText;
    // The low byte is taken before the clamp to 0 to 8: 259 is 256 + 3 and gives 3, where clamping
    // first would give 8. A value of -2 stays negative and gives 0. Unit 260 becomes 4 in the same
    // way, and the unit is not clamped.
    std::int16_t unit, digits, angles;
  } cases[] = {
      {"", "", 1, 3, 0},
      {"DisplayDecimalDigits=259\n", "", 1, 3, 0},
      {"DisplayDecimalDigits=12\n", "", 1, 8, 0},
      {"DisplayDecimalDigits=-2\n", "", 1, 0, 0},
      {"DisplayDecimalDigits=8\nUnitType=8\n", "", 8, 8, 0},
      {"UnitType=260\nDisplayDecimalAngles=TRUE\n", "", 4, 3, 1},
      {"", "DisplayDecimalDigits=5\nUnitType=4\nDisplayDecimalAngles=TRUE\n", 4, 5, 1},
      {"DisplayDecimalDigits=2\nDisplayDecimalAngles=FALSE\n", "DisplayDecimalDigits=5\nDisplayDecimalAngles=TRUE\n", 1,
       2, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Files of their own: a file rewritten within the same moment may be read from the cache.
    const std::string caseUser = dir + "user" + std::to_string(n) + ".ini";
    // The counter moves on only after the second name, so the two files of a row share a number.
    const std::string caseFactory = dir + "factory" + std::to_string(n++) + ".ini";
    ASSERT_TRUE(zoltest::WriteFile(caseUser, std::string("[Units]\n") + c.userText));
    ASSERT_TRUE(zoltest::WriteFile(caseFactory, std::string("[Units]\n") + c.factoryText));
    UnitGroup group(caseUser, caseFactory);
    group.Load();
    EXPECT_EQ(group.UnitType, c.unit) << c.userText << c.factoryText;
    EXPECT_EQ(group.DisplayDecimalDigits, c.digits) << c.userText << c.factoryText;
    EXPECT_EQ(group.DisplayDecimalAngles, c.angles) << c.userText << c.factoryText;
    // After a load the stored copies equal the editable fields. A save right after it therefore
    // finds nothing changed.
    EXPECT_EQ(group.StoredUnitType(), c.unit);
    EXPECT_EQ(group.StoredDecimalDigits(), c.digits);
  }
}

TEST_F(UnitPrefsGroupTest, SaveWritesChangedKeysTellsTheDependantsAndClearsForceWrite) {
  // No factory file is written in this test, so the digits start at the built-in 3 and only the
  // unit comes from a file.
  ASSERT_TRUE(zoltest::WriteFile(user, "[Units]\nUnitType=8\n"));
  UnitGroup group(user, factory);
  group.Load();
  group.Save();
  EXPECT_EQ(gChanges, 0) << "nothing changed: nothing written, nobody told";
  EXPECT_EQ(IniFile(user, false).GetString("Units", "DisplayDecimalDigits"), "");

  group.DisplayDecimalAngles = 1;
  group.Save();
  EXPECT_EQ(gChanges, 1);
  // This object is read to the end before the forced save; the check after that save opens the
  // file anew.
  const IniFile once(user, false);
  EXPECT_EQ(once.GetString("Units", "DisplayDecimalAngles"), "TRUE");
  EXPECT_EQ(once.GetString("Units", "DisplayDecimalDigits"), "") << "an unchanged key stays unwritten";
  // The 8 is the one already in the file, left in place by a save that wrote another key.
  EXPECT_EQ(once.GetString("Units", "UnitType"), "8");

  // No value differs from the stored ones now, yet the forced save writes the keys and calls the
  // hook again, which brings the count to 2.
  group.ForceWrite = 1;
  group.Save();
  EXPECT_EQ(group.ForceWrite, 0) << "a forced save is forced once";
  EXPECT_EQ(gChanges, 2);
  EXPECT_EQ(IniFile(user, false).GetString("Units", "DisplayDecimalDigits"), "3");

  UnitGroup again(user, factory);
  again.Load();
  EXPECT_EQ(again.UnitType, 8);
  EXPECT_EQ(again.DisplayDecimalAngles, 1);
  EXPECT_EQ(again.GetDecimalAngles(), 1);
  // Any other number than 1 is not simply taken as on: -1 reads as 0.
  again.DisplayDecimalAngles = -1;
  EXPECT_EQ(again.GetDecimalAngles(), 0);
}

TEST_F(UnitPrefsGroupTest, MetricUnitsAndTheManagersPublishedUnits) {
  UnitGroup group(user, factory);
  struct Case {
    std::int16_t unit;
    bool metric;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true}, {8, false}, {9, true}};
  for (const Case& c : cases) {
    // IsMetric works from the editable field, so no load or save is needed between the rows.
    group.UnitType = c.unit;
    EXPECT_EQ(group.IsMetric(), c.metric) << c.unit;
  }
  PrefsMgr prefs;
  // The slot points at the manager's own member, not at a copy, so an edit through either is seen
  // through both.
  EXPECT_EQ(prefs.GroupSlot(PrefsMgr::kUnitSlot), &prefs.unitPrefs);
  EXPECT_EQ(prefs.unitPrefs.GroupId(), zolUnitPrefsGroupC::kGroupId);
  prefs.unitPrefs.UnitType = 4;
  prefs.unitPrefs.DisplayDecimalDigits = 6;
  // No save has taken place: the edits count for the program as soon as the fields are set.
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 4) << "the edited values are the program's";
  EXPECT_EQ(CurrentUnitPrefs().DisplayDecimalDigits, 6);
}

}  // namespace
