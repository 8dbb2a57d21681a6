// The drafting-assistant preferences: keys over the factory file, values
// brought into range, the angle lists and their end mark, what is written
// back, and what the assistant (here the stand-in) is handed.
#include "preferences/DraftAsstPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

constexpr const char* kSection = zolDraftAsstPrefsGroup::kSection;

// The assistant's group on the test's own two files. It closes itself in its own destructor,
// because closing can save and saving asks for the file name: once the derived part is gone, the
// override and both paths are gone with it.
class DraftAsstGroup : public zolDraftAsstPrefsGroup {
 public:
  DraftAsstGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  // While the files above are still this group's.
  ~DraftAsstGroup() override { Close(); }
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class DraftAsstPrefsTest : public ::testing::Test {
 protected:
  // Clears the hooks and makes new paths. It is also called by hand for each row of a table, so it
  // must not rely on being run once per test.
  void SetUp() override {
    SetDraftAsstHooks({});
    dir = zoltest::MakeTempFolder("draftasst");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  // Lines "key=value" of the section, written through the INI engine.
  static void Write(const std::string& path, const std::vector<std::pair<const char*, const char*>>& keys) {
    IniFile ini(path);
    for (const auto& [key, value] : keys) ini.SetString(kSection, key, value);
  }
  std::string Key(const char* key) const { return IniFile(user, false).GetString(kSection, key, "<none>"); }
  // The default -1 marks a missing key. Numbers are compared as values here, so the test does not
  // depend on how many decimals are written.
  double Number(const char* key) const { return IniFile(user, false).GetDFLOAT(kSection, key, -1.0); }
  std::string dir, user, factory;
};

// Takes the first count entries of the fixed array, since the entries behind the count are not
// part of the list.
std::vector<double> List(const std::array<double, 10>& angles, std::int16_t count) {
  return std::vector<double>(angles.begin(), angles.begin() + count);
}

TEST_F(DraftAsstPrefsTest, LoadedValuesInRangeAndHandedToTheAssistant) {
  using Keys = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* what;
    Keys factoryKeys, userKeys;
    std::uint8_t radius;
    double fraction;
    std::vector<double> align, creation;
  };
  const std::vector<double> align{0, 90}, creation{45, -45};
  // The radius is kept between 1 and 255: 300 becomes 255, where a plain cast to a byte would have
  // given 44. PercentPoint is divided by 100 and kept between 0 and 1, so 50 gives 0.5, -5 gives 0
  // and 150 gives 1. A list stops at 999, so the 75 behind it is not read.
  const Case cases[] = {
      {"first start", {}, {}, 12, 0, align, creation},
      {"factory under user", {{"HitRadius", "8"}, {"PercentPoint", "20"}}, {{"PercentPoint", "50"}}, 8, 0.5, align,
       creation},
      {"radius 300 kept to a byte", {}, {{"HitRadius", "300"}}, 255, 0, align, creation},
      {"radius 0", {}, {{"HitRadius", "0"}}, 1, 0, align, creation},
      {"percent -5", {}, {{"PercentPoint", "-5"}}, 12, 0, align, creation},
      {"percent 150", {}, {{"PercentPoint", "150"}}, 12, 1, align, creation},
      {"999 ends a list",
       {},
       {{"AlignAngle00", "30"}, {"AlignAngle01", "60"}, {"AlignAngle02", "999"}, {"AlignAngle03", "75"}},
       12,
       0,
       {30, 60},
       creation},
      {"a first 999 or empty value gives the defaults",
       {},
       {{"AlignAngle00", "999"}, {"AlignAngle01", "5"}, {"CreationAngle00", ""}, {"CreationAngle01", "7"}},
       12,
       0,
       align,
       creation},
      {"the angle lists come from the user file only", {{"AlignAngle00", "15"}}, {}, 12, 0, align, creation},
      {"at most ten",
       {},
       {{"CreationAngle00", "1"}, {"CreationAngle01", "2"}, {"CreationAngle02", "3"}, {"CreationAngle03", "4"},
        {"CreationAngle04", "5"}, {"CreationAngle05", "6"}, {"CreationAngle06", "7"}, {"CreationAngle07", "8"},
        {"CreationAngle08", "9"}, {"CreationAngle09", "10"}, {"CreationAngle10", "11"}},
       12,
       0,
       align,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    // Each row starts with a new folder and cleared hooks. The group of the row before has already
    // gone at the end of its loop pass, so its closing save went to its own folder.
    SetUp();
    Write(factory, c.factoryKeys);
    Write(user, c.userKeys);
    DraftAsstGroup group(user, factory);
    group.Load();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(group.StoredHitRadius(), c.radius);
    EXPECT_DOUBLE_EQ(group.PointFraction, c.fraction);
    EXPECT_EQ(List(group.Settings.AlignAngles, group.Settings.AlignAngleCount), c.align);
    EXPECT_EQ(List(group.Settings.CreationAngles, group.Settings.CreationAngleCount), c.creation);
    // Asks the assistant and not the group, which shows that Load passed the corrected values on
    // instead of the raw ones from the file.
    const DraftAsstState handed = DraftAsstCurrent();
    EXPECT_EQ(handed.HitRadius, c.radius);
    EXPECT_DOUBLE_EQ(handed.PointFraction, c.fraction);
    EXPECT_EQ(handed.Angles, group.Settings);
    // The stored copy must equal the editable one right after loading, as Save compares the two to
    // find changes.
    EXPECT_EQ(group.StoredSettings(), group.Settings);
  }
}

TEST_F(DraftAsstPrefsTest, SwitchesAndPoliciesReadOverTheFactoryFile) {
  Write(factory, {{"LastActiveSettings", "FALSE"}, {"EndPoint", "FALSE"}, {"ToGrid", "TRUE"}});
  Write(user, {{"EndPoint", "TRUE"}, {"PlaneOnly", "TRUE"}, {"Enable", "FALSE"}});
  DraftAsstGroup group(user, factory);
  group.Load();
  // The factory's FALSE turns the one policy off, and the other reads 1 without a key of its own
  // in either file.
  EXPECT_EQ(group.LastActiveSettings, 0);
  EXPECT_EQ(group.TheseSettings, 1);
  // Starts from the defaults and changes the three switches that end up different. EndPoint is not
  // among them, because the user's TRUE overrides the factory's FALSE and brings it back to its
  // default.
  DraftAsstSwitches expected = kDraftAsstDefaultSwitches;
  expected[DraftAsstSwitch::kEnable] = 0;
  expected[DraftAsstSwitch::kToGrid] = 1;
  expected[DraftAsstSwitch::kPlaneOnly] = 1;
  EXPECT_EQ(group.Switches, expected);
  EXPECT_EQ(DraftAsstCurrent().Switches, expected) << "handed over whatever the policy";
}

TEST_F(DraftAsstPrefsTest, SaveWritesChangesOnlyWhereTheyCountAndClearsForceWrite) {
  DraftAsstGroup group(user, factory);
  group.Load();
  // With this policy off, the edits made to the group's own Settings below are what the saves work
  // from, not the angles the assistant holds.
  group.LastActiveSettings = 0;
  group.Save();
  EXPECT_EQ(Key("HitRadius"), "<none>") << "the radius did not change";
  EXPECT_EQ(Key("AlignAngle00"), "<none>");
  EXPECT_EQ(Number("PercentPoint"), 0.0) << "always written";
  EXPECT_EQ(Key("LastActiveSettings"), "FALSE");
  EXPECT_EQ(Key("PlaneOnly"), "FALSE");

  // A difference of 0.00001 degrees counts as no change, so rounding on the way through a page
  // does not cause a list to be written.
  group.Settings.AlignAngles[1] = 90 + 1e-5;  // within the tolerance
  group.Save();
  EXPECT_EQ(Key("AlignAngle00"), "<none>");

  // The radius is changed at the assistant and not in the group, so Save must ask the assistant
  // for the live value to notice the 30.
  DraftAsstSetHitRadius(30);
  // The count and the array belong together: the assignment fills the seven entries behind the
  // three given with 0, and the count of 3 keeps them out of the list.
  group.Settings.AlignAngleCount = 3;
  group.Settings.AlignAngles = {10, 20, 30};
  group.Save();
  EXPECT_EQ(Key("HitRadius"), "30");
  EXPECT_EQ(Number("AlignAngle02"), 30.0);
  // The two lists are compared separately, so the changed align list does not bring the creation
  // list into the file.
  EXPECT_EQ(Key("CreationAngle00"), "<none>");

  group.ForceWrite = 1;
  group.Save();
  EXPECT_EQ(group.ForceWrite, 0);
  EXPECT_EQ(Number("CreationAngle01"), -45.0) << "forced: every list written";
  // Removing a key that did not change makes a second forced write visible, since nothing else
  // would put it back.
  IniFile(user).DeleteEntry(kSection, "CreationAngle01");
  group.Save();
  EXPECT_EQ(Key("CreationAngle01"), "<none>") << "the next save is no forced one";
}

TEST_F(DraftAsstPrefsTest, AnEmptiedListLeavesNoAnglesBehindAndReadsAsTheDefaults) {
  // LastActiveSettings is off so that the shortened count in the group decides what is saved.
  Write(user, {{"AlignAngle00", "10"}, {"AlignAngle01", "20"}, {"AlignAngle02", "30"}, {"LastActiveSettings", "FALSE"}});
  {
    DraftAsstGroup group(user, factory);
    group.Load();
    ASSERT_EQ(group.Settings.AlignAngleCount, 3);
    group.Settings.AlignAngleCount = 1;
    group.Save();
    EXPECT_EQ(Number("AlignAngle00"), 10.0);
    EXPECT_EQ(Key("AlignAngle01"), "");
    EXPECT_EQ(Key("AlignAngle02"), "");
    group.Settings.AlignAngleCount = 0;
    group.Save();
    EXPECT_EQ(Key("AlignAngle00"), "");
  }
  // The first group has closed and saved by now, so this one reads the final state of the file.
  DraftAsstGroup again(user, factory);
  again.Load();
  // An empty first value reads like a missing list, so a list without angles does not survive a
  // reload: 0 and 90 come back.
  EXPECT_EQ(List(again.Settings.AlignAngles, again.Settings.AlignAngleCount), (std::vector<double>{0, 90}));
}

TEST_F(DraftAsstPrefsTest, ALoadedGroupSavesWhenItGoesAnUnloadedOneDoesNot) {
  { DraftAsstGroup unloaded(user, factory); }
  // A group that was never loaded holds no user values, and a save on closing would put its
  // initial state over the user's keys.
  EXPECT_FALSE(IniFile(user, false).HasSection(kSection));
  {
    DraftAsstGroup group(user, factory);
    group.Load();
    // Called after Load, because Load hands the file's values to the assistant and would replace
    // the 0.4. No Save follows: the group's end has to fetch the fraction and write it as 40
    // percent.
    DraftAsstTakeSettings(0.4, DraftAsstAngles{}, kDraftAsstDefaultSwitches);
  }
  EXPECT_DOUBLE_EQ(Number("PercentPoint"), 40.0) << "last active settings: the assistant's state at the end";
}

}  // namespace
