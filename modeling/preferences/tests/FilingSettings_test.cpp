// The filing settings in section "Filing": factory file first, only changed
// keys written, clamping and the page's factory values.
#include <gtest/gtest.h>

#include <string>

#include "preferences/FilePrefs.h"
#include "testing/test_env.h"

namespace {

// The group on two files of the test's own.
class FilingGroup : public zolFilePrefsGroup {
 public:
  FilingGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  // The path follows FileId at the time of the call, so the group's Load and Save without
  // arguments work on the two test files.
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class FilingSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("filing");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  // Reads the raw text instead of going through the INI code, so that the checks see which keys
  // were really written and in what form.
  std::string UserFile() const { return zoltest::ReadFile(user); }
  std::string dir, user, factory;
};

TEST_F(FilingSettings, EveryKeyComesFromTheUsersFileOverTheFactoryFileOverItsDefault) {
  {
    // Neither of these paths exists, so the values checked in this block are the built-in
    // defaults.
    FilingGroup group(dir + "none.ini", dir + "none-factory.ini");
    group.Load();
    EXPECT_EQ(group.NativeOnly, 0);
    EXPECT_EQ(group.CompactFile, 1) << "the one flag that is on by default";
    EXPECT_EQ(group.MenuMaxFiles, 5u);
    EXPECT_EQ(group.MaxTmpFiles, 5u);
    EXPECT_EQ(group.AutoSaveMinutes, 0u);
  }
  // The factory file sets some keys that the user's file lacks and one, NetFileSharing, that the
  // user's file contradicts.
  ASSERT_TRUE(zoltest::WriteFile(factory,
                                 "[Filing]\nNativeOnly=TRUE\nCompactFile=FALSE\nNetFileSharing=TRUE\nMenuMaxFiles=8\n"
                                 "AutoSave=TRUE\nAutoSaveCommands=4\nFilePreviewStyle=2\n"));
  // This file ends its lines with CR and LF, the factory file with LF alone. A carriage return
  // left on a value would spoil TRUE or 12.
  ASSERT_TRUE(zoltest::WriteFile(user,
                                 "[Filing]\r\nNetFileSharing=FALSE\r\nShowPath=TRUE\r\nSaveWithSATFile=TRUE\r\n"
                                 "AcisCheckOnOpen=TRUE\r\nAutoSaveMinutes=12\r\nFilePreview=TRUE\r\nLastRenderedImg=TRUE\r\n"
                                 "ClearUndoOnSave=TRUE\r\n"));
  FilingGroup group(user, factory);
  group.Load();
  EXPECT_EQ(group.NativeOnly, 1);
  EXPECT_EQ(group.ClearUndoOnSave, 1);
  // The default is 1, so this 0 shows that a factory FALSE also turns off a flag that is on by
  // default.
  EXPECT_EQ(group.CompactFile, 0);
  EXPECT_EQ(group.SaveWithSATFile, 1);
  EXPECT_EQ(group.NetFileSharing, 0) << "the user's value stands over the factory's";
  EXPECT_EQ(group.MenuMaxFiles, 8u);
  EXPECT_EQ(group.ShowPath, 1);
  EXPECT_EQ(group.AutoSave, 1);
  EXPECT_EQ(group.AcisCheckOnOpen, 1);
  EXPECT_EQ(group.AutoSaveCommands, 4u);
  EXPECT_EQ(group.AutoSaveMinutes, 12u);
  EXPECT_EQ(group.FilePreview, 1);
  EXPECT_EQ(group.LastRenderedImg, 1);
  EXPECT_EQ(group.FilePreviewStyle, 2u);
}

TEST_F(FilingSettings, SaveWritesOnlyTheKeysThatChangedAndTheyReadBack) {
  // The stamp is already in the file. Without it the first Save would add it, and the comparison
  // with the text before would fail although no setting changed.
  ASSERT_TRUE(zoltest::WriteFile(user, "[Filing]\nPrefsGroupVersion=1.0.0\nSaveWithSATFile=TRUE\nShowPath=TRUE\n"));
  const std::string before = UserFile();
  FilingGroup group(user, factory);
  group.Load();
  group.Save();
  EXPECT_EQ(UserFile(), before) << "nothing changed, the version stamp is current";

  group.NativeOnly = 1;
  group.AutoSaveMinutes = 7;
  // This flag was loaded as 1 from the file. Clearing it is a real change, so the TRUE still found
  // after the save shows that Save leaves this key alone.
  group.SaveWithSATFile = 0;
  group.Save();
  const std::string after = UserFile();
  EXPECT_NE(after.find("NativeOnly=TRUE"), std::string::npos) << after;
  EXPECT_NE(after.find("AutoSaveMinutes=7"), std::string::npos) << after;
  EXPECT_NE(after.find("SaveWithSATFile=TRUE"), std::string::npos) << "never written";
  EXPECT_EQ(after.find("CompactFile"), std::string::npos) << "unchanged keys stay out of the file";
  EXPECT_EQ(after.find("MaxTmpFiles"), std::string::npos);

  // A second group stands for the next start of the program: it sees the saved edits, and ShowPath
  // as it stood in the file before.
  FilingGroup reread(user, factory);
  reread.Load();
  EXPECT_EQ(reread.NativeOnly, 1);
  EXPECT_EQ(reread.AutoSaveMinutes, 7u);
  EXPECT_EQ(reread.ShowPath, 1);

  // Saved values are the stored ones: a second Save writes nothing.
  const std::string settled = UserFile();
  // The first Save must have taken the edited values as its new stored ones. The whole text is
  // compared, so a key written twice or moved would show as well.
  group.Save();
  EXPECT_EQ(UserFile(), settled);
}

TEST_F(FilingSettings, ForceWriteWritesEveryKeyButTheKernelTextSwitchAndAMissingStampIsAdded) {
  // Starts without any file, so everything found in the text afterwards comes from the one forced
  // save, the defaults as well as the version stamp.
  FilingGroup group(user, factory);
  group.Load();
  group.ForceWrite = 1;
  group.Save();
  const std::string text = UserFile();
  // The text of the file is attached to each message, because a missing key is easier to
  // understand next to what was written instead.
  for (const char* key : {"NativeOnly=FALSE", "ClearUndoOnSave=FALSE", "CompactFile=TRUE", "NetFileSharing=FALSE",
                          "MenuMaxFiles=5", "ShowPath=FALSE", "AutoSave=FALSE", "AcisCheckOnOpen=FALSE",
                          "AutoSaveCommands=0", "AutoSaveMinutes=0", "MaxTmpFiles=5", "FilePreview=FALSE",
                          "LastRenderedImg=FALSE", "FilePreviewStyle=0", "PrefsGroupVersion=1.0.0"})
    EXPECT_NE(text.find(key), std::string::npos) << key << " missing from\n" << text;
  EXPECT_EQ(text.find("SaveWithSATFile"), std::string::npos);
}

TEST_F(FilingSettings, OutOfRangeCountsAreBroughtDownAndTheNextSaveWritesThem) {
  // Both counts lie above their limits of 10 and 20. The stamp is given so that the save has no
  // reason to write apart from these two.
  ASSERT_TRUE(zoltest::WriteFile(user, "[Filing]\nPrefsGroupVersion=1.0.0\nMaxTmpFiles=25\nMenuMaxFiles=30\n"));
  FilingGroup group(user, factory);
  group.Load();
  EXPECT_EQ(group.MaxTmpFiles, 10u);
  EXPECT_EQ(group.MenuMaxFiles, 20u);
  // The corrected counts were never edited, yet they differ from the 25 and 30 in the file, so
  // Save has to count the correction as a change.
  group.Save();
  EXPECT_NE(UserFile().find("MaxTmpFiles=10"), std::string::npos) << UserFile();
  EXPECT_NE(UserFile().find("MenuMaxFiles=20"), std::string::npos) << UserFile();

  // Code can set the member past the limit after loading. Save applies the limit again and puts
  // the 10 back into the member, so the running program and the file agree.
  group.MaxTmpFiles = 40;
  group.Save();
  EXPECT_EQ(group.MaxTmpFiles, 10u);
  EXPECT_NE(UserFile().find("MaxTmpFiles=10"), std::string::npos);
}

// Every count is taken within its meaningful range, whatever the file holds.
TEST_F(FilingSettings, EveryCountIsTakenWithinItsRange) {
  // Each row names the key, its text and the member it is read into, given as a pointer to member
  // so that one loop can check different fields.
  const struct {
    const char* key;
    const char* text;
    std::uint32_t zolFilePrefsGroup::* count;
    std::uint32_t expected;
  } cases[] = {
      {"AutoSaveMinutes", "-1", &zolFilePrefsGroup::AutoSaveMinutes, 0},
      {"AutoSaveMinutes", "596524", &zolFilePrefsGroup::AutoSaveMinutes, 24 * 60},
      {"AutoSaveMinutes", "4294967295", &zolFilePrefsGroup::AutoSaveMinutes, 0},
      {"AutoSaveMinutes", "90", &zolFilePrefsGroup::AutoSaveMinutes, 90},
      {"AutoSaveCommands", "-5", &zolFilePrefsGroup::AutoSaveCommands, 0},
      {"AutoSaveCommands", "2000000000", &zolFilePrefsGroup::AutoSaveCommands, 10000},
      {"AutoSaveCommands", "25", &zolFilePrefsGroup::AutoSaveCommands, 25},
      {"MaxTmpFiles", "-1", &zolFilePrefsGroup::MaxTmpFiles, 0},
      {"MenuMaxFiles", "-3", &zolFilePrefsGroup::MenuMaxFiles, 0},
      {"FilePreviewStyle", "7", &zolFilePrefsGroup::FilePreviewStyle, 2},
      {"FilePreviewStyle", "1", &zolFilePrefsGroup::FilePreviewStyle, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A file of its own for each case: settings files stay cached once read.
    const std::string file = dir + "case" + std::to_string(++n) + ".ini";
    // The factory path names a file that was not written in this test, so a result can come from
    // the case's own line or from the default alone.
    ASSERT_TRUE(zoltest::WriteFile(file, std::string("[Filing]\n") + c.key + "=" + c.text + "\n"));
    FilingGroup group(file, factory);
    group.Load();
    // The member access c.count is evaluated first and the result is then applied to group, so no
    // brackets are needed.
    EXPECT_EQ(group.*c.count, c.expected) << c.key << "=" << c.text;
  }
}

}  // namespace
