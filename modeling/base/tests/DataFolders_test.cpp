#include "base/DataFolders.h"

#include <gtest/gtest.h>

#include "base/winfutls.h"
#include "folder_fixture.h"

using DataFoldersTest = FolderFixture;

TEST_F(DataFoldersTest, DataFoldersLieUnderTheMakerSubFolderAndOnlyTheUsersAreCreated) {
  EXPECT_EQ(FILE_GetMakerSubFolder(), "Norwen-Tarvex/Duzevuru V8/");
  EXPECT_EQ(FILE_GetUserDataFolder(), User());
  EXPECT_EQ(FILE_GetCommonDataFolder(), Common());
  EXPECT_TRUE(FILE_FolderExists(User()));
  EXPECT_FALSE(FILE_FolderExists(Common())) << "the common folder is installed, never made";
  EXPECT_FALSE(FILE_CanWriteCommonDataFolder());
  EXPECT_FALSE(FILE_FolderExists(Common()));
  EXPECT_EQ(FILE_GetInstallInitPath(), Common() + "installinit.ini");
  EXPECT_EQ(FILE_GetTempFilePath("x.log"), User() + "temp/x.log");
  EXPECT_TRUE(FILE_FolderExists(User() + "temp/"));
  EXPECT_EQ(FILE_GetBackupFilePath("b.zol"), User() + "Backup/b.zol");
  EXPECT_TRUE(FILE_FolderExists(User() + "Backup/"));
}

TEST_F(DataFoldersTest, CustomFolderNeedsThePreferencesSwitch) {
  EXPECT_EQ(FILE_GetCustomDataFolder(), "");
  UseCustomFolder();
  EXPECT_EQ(FILE_GetCustomDataFolder(), Custom());
  PrefsMgr::Get()->pathesPrefs.CustomIsChecked = false;
  EXPECT_EQ(FILE_GetCustomDataFolder(), "");
}

TEST_F(DataFoldersTest, CreateFolderPathMakesEveryMissingLevel) {
  const std::string deep = root_ + "a/b/c/";
  EXPECT_TRUE(FILE_CreateFolderPath(deep));
  EXPECT_TRUE(FILE_FolderExists(deep));
  EXPECT_TRUE(FILE_CreateFolderPath(deep));
  zoltest::WriteFile(root_ + "file", "x");
  EXPECT_FALSE(FILE_CreateFolderPath(root_ + "file/sub/"));
}

TEST_F(DataFoldersTest, WriteProbeLeavesNothingBehind) {
  std::string message;
  EXPECT_TRUE(FILE_CheckUserDataFolder(message));
  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(IsRegularFile(User() + "unrealfilename.unrealext"));
  ASSERT_TRUE(FILE_CreateFolderPath(Common()));
  EXPECT_TRUE(FILE_CanWriteCommonDataFolder());
  EXPECT_FALSE(IsRegularFile(Common() + "unrealfilename.unrealext"));
}

TEST_F(DataFoldersTest, WriteProbeFailsWhereNoFolderCanBeMade) {
  zoltest::WriteFile(root_ + "blocked", "a file where the data folder should be");
  Set("XDG_DATA_HOME", root_ + "blocked/");
  std::string message;
  EXPECT_FALSE(FILE_CheckUserDataFolder(message));
  EXPECT_EQ(message, "Invalid permissions: \n" + root_ + "blocked/Norwen-Tarvex/Duzevuru V8/unrealfilename.unrealext");
}
