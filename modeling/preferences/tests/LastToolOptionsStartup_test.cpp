// "Save Last Tool's Option" decides whether the tools start from the options
// kept in "glDialogs.ini" and whether exit writes them back.
#include <gtest/gtest.h>

#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LastToolOptions.h"
#include "base/tests/folder_fixture.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

class LastToolOptionsStartup : public FolderFixture {
 protected:
  void TearDown() override {
    SavePreferences();
    // The options are global variables, so they go back to their defaults for the next test, which
    // counts on values such as LastConeSelect being 2.
    ResetLastToolOptions();
    FolderFixture::TearDown();
  }
  std::string Dialogs() const { return FILE_GetFilePath(2, 1); }
  std::string Stored(const char* key) const {
    return IniFile(Dialogs(), false).GetString("Last Tools Options", key);
  }
};

TEST_F(LastToolOptionsStartup, TheSwitchChoosesBetweenTheFileAndTheDefaults) {
  struct Case {
    const char* general;
    int blockAtStart;
    const char* storedAtExit;
  };
  // With the switch on or missing, the start takes 5 from the file and exit writes 7 with eight
  // decimals. With it off, the start gives the default 2, and the stored 5 stays exactly as it was
  // written.
  const Case cases[] = {
      {"", 5, "7.00000000"},
      {"[General]\nSave Last Tool's Option=TRUE\n", 5, "7.00000000"},
      {"[General]\nSave Last Tool's Option=FALSE\n", 2, "5"},
  };
  for (const Case& c : cases) {
    // The test framework calls SetUp once per test, not once per case, so the loop repeats it to
    // give each case a folder tree of its own.
    SetUp();
    ASSERT_TRUE(zoltest::WriteFile(FILE_GetFilePath(2, 0), c.general));
    ASSERT_TRUE(zoltest::WriteFile(Dialogs(), "[Last Tools Options]\nLastBlockSelect=5\n"));
    // Neither the file's 5 nor the default 2, so both ways of starting must really assign the
    // option to pass.
    LastBlockSelect = 9;
    ASSERT_TRUE(LoadPreferences());
    EXPECT_EQ(LastBlockSelect, c.blockAtStart) << c.general;
    LastBlockSelect = 7;
    SavePreferences();
    EXPECT_EQ(Stored("LastBlockSelect"), c.storedAtExit) << c.general;
    FolderFixture::TearDown();
  }
}

TEST_F(LastToolOptionsStartup, TheFirstExitWritesEveryKey) {
  ASSERT_TRUE(LoadPreferences());
  EXPECT_EQ(LastConeSelect, 2);
  SavePreferences();
  std::vector<std::string> keys;
  IniFile(Dialogs(), false).GetSectionEntries("Last Tools Options", keys);
  // Pins the number of keys, so an option added to or removed from the file changes this count as
  // well.
  EXPECT_EQ(keys.size(), 70u);
  EXPECT_EQ(Stored("LastConeSelect"), "2.00000000");
}

}  // namespace
