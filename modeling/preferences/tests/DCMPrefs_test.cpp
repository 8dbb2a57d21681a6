// The constraint-colour preferences against the stand-in of the constraint
// code: colours and the layer switch loaded over the factory file and handed
// over, and written back only where the constraint code's value differs.
#include "preferences/DCMPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

// A group whose two files are picked by the test, so that loading and saving go through the real
// code but touch the test folder alone.
class DCMGroup : public zolDCMPrefsGroup {
 public:
  DCMGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  // Both arguments are ignored. The answer depends on FileId at the moment of the call, so the
  // same group yields the factory path while FileId is kFactoryFile and the user path otherwise.
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class DCMPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConstraintColorHooks({});
    dir = zoltest::MakeTempFolder("dcm");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  std::string Key(const char* key) const { return IniFile(user, false).GetString("DCM", key, "<none>"); }
  std::string dir, user, factory;
};

TEST_F(DCMPrefsTest, WithoutFilesTheConstraintCodeGetsTheBuiltInColoursAndNoLayer) {
  // The switch is set to 1 before the group exists. The constructor has to pick up that 1, and the
  // later 0 can then only come from Load handing over the built-in value.
  zolDCMPrefsGroup::SetShowConstrLayer(1);
  DCMGroup group(user, factory);
  EXPECT_EQ(group.StoredShowConstrLayer(), 1) << "starts as the constraint code's";
  group.Load();
  // States count from 1, so state 1 is compared with entry 0 and state 4 with entry 3.
  const RGBColor expected[] = {{200, 200, 0}, {0, 0, 255}, {0, 255, 0}, {125, 125, 125}};
  for (int state = 1; state <= 4; ++state) {
    EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(state), expected[state - 1]) << state;
    EXPECT_EQ(group.StoredColor(state), expected[state - 1]) << state;
  }
  EXPECT_EQ(zolDCMPrefsGroup::GetShowConstrLayer(), 0);
  // States just outside 1 to 4 answer a default-constructed colour.
  EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(0), RGBColor{});
  EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(5), RGBColor{});
}

TEST_F(DCMPrefsTest, EachValueFromTheUserFileOverTheFactoryFile) {
  IniFile(factory).SetString("DCM", "OverDefined", "11,12,13");
  IniFile(factory).SetString("DCM", "UnderDefined", "4,5,6");
  IniFile(factory).SetString("DCM", "ShowConstrLayer", "TRUE");
  IniFile(user).SetString("DCM", "UnderDefined", "7,8,9");
  IniFile(user).SetString("DCM", "FixedDefined", "not a colour");
  DCMGroup group(user, factory);
  group.Load();
  // State 1 has a factory value alone and takes it. State 2 stands in both files, and the user's
  // 7,8,9 wins over 4,5,6.
  EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(1), (RGBColor{11, 12, 13}));
  EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(2), (RGBColor{7, 8, 9}));
  EXPECT_EQ(zolDCMPrefsGroup::GetStateColor(4), (RGBColor{125, 125, 125})) << "unreadable: the built-in colour";
  EXPECT_EQ(zolDCMPrefsGroup::GetShowConstrLayer(), 1);
}

TEST_F(DCMPrefsTest, SaveWritesWhatTheConstraintCodeChangedAndForceWriteOnlyOnce) {
  DCMGroup group(user, factory);
  group.Load();
  group.Save();
  EXPECT_EQ(Key("OverDefined"), "<none>") << "nothing changed";
  EXPECT_EQ(Key("ShowConstrLayer"), "<none>");

  // Changed by other means than the page: compared with the live value.
  zolDCMPrefsGroup::SetStateColor(3, RGBColor{10, 20, 30});
  // The switch was handed over as 0 by Load, so 1 differs from the stored value and the next Save
  // has to write it.
  zolDCMPrefsGroup::SetShowConstrLayer(1);
  group.Save();
  EXPECT_EQ(Key("FullyDefined"), "10,20,30");
  EXPECT_EQ(Key("ShowConstrLayer"), "TRUE");
  EXPECT_EQ(Key("UnderDefined"), "<none>");
  // Save also takes the live colour into the stored copy; otherwise the same difference would be
  // found again by the following save.
  EXPECT_EQ(group.StoredColor(3), (RGBColor{10, 20, 30}));

  // UnderDefined still has its built-in value here, so its appearance in the file is owed to
  // ForceWrite and not to a change.
  group.ForceWrite = 1;
  group.Save();
  EXPECT_EQ(Key("UnderDefined"), "0,0,255");
  EXPECT_EQ(group.ForceWrite, 0) << "cleared by the save";
  // With the section gone, a key that is still being forced would show up again after the next
  // save.
  IniFile(user).DeleteSection("DCM");
  group.Save();
  EXPECT_EQ(Key("UnderDefined"), "<none>") << "later saves write only changes";
}

}  // namespace
