/*
 * Loads the filing group from explicit user and factory paths, first with neither file present and
 * then with both, and checks which source each value comes from and that a count is limited.
 */
#include "preferences/FilePrefs.h"

#include <gtest/gtest.h>

#include "testing/test_env.h"

namespace {

TEST(FilePrefs, SavingSettingsComeFromTheUsersFileOverTheFactoryFile) {
  const std::string dir = zoltest::MakeTempFolder("fileprefs");
  zolFilePrefsGroup group;
  group.LoadSettings(dir + "none.ini", dir + "none-factory.ini");
  EXPECT_EQ(group.ClearUndoOnSave, 0);
  EXPECT_EQ(group.MaxTmpFiles, 5u);

  ASSERT_TRUE(zoltest::WriteFile(dir + "factory.ini", "[Filing]\nClearUndoOnSave=TRUE\nMaxTmpFiles=3\n"));
  ASSERT_TRUE(zoltest::WriteFile(dir + "user.ini", "[Filing]\nMaxTmpFiles=25\n"));
  // The same group is loaded a second time, so the 0 and 5 of the first load have to be replaced.
  group.LoadSettings(dir + "user.ini", dir + "factory.ini");
  EXPECT_EQ(group.ClearUndoOnSave, 1) << "the factory value stands where the user's file has none";
  EXPECT_EQ(group.MaxTmpFiles, 10u) << "kept at ten names or fewer";
}

}  // namespace
