/*
 * Checks how numeric folder and file codes turn into paths, using the fixture's installed, user
 * and custom folders. Fixed tables supply the names and per-code properties, and the choice
 * between the folders is made on top of them. A path looked up by a pair of codes is remembered,
 * so the order of lookups and folder switches matters in the last test.
 */
#include "base/FileTables.h"

#include <gtest/gtest.h>

#include <set>

#include "folder_fixture.h"
#include "testing/log_capture.h"

using FileTablesTest = FolderFixture;

// Codes -1 and 5 both give the program folder itself and -2 gives an empty path. The "../" stays
// in the text unresolved, so these are exact string comparisons.
TEST_F(FileTablesTest, InstalledFoldersLieBesideTheProgramFolder) {
  const std::string program = root_ + "install/bin/";
  const struct {
    FolderID folder;
    std::string path;
  } cases[] = {
      {-1, program},
      {-2, ""},
      {5, program},
      {28, program + "../"},
      {2, program + "../Environ/"},
      {11, program + "../RurarIvadev/Materials/"},
      {41, program + "../RurarIvadev/Photorealistic/Help/"},
  };
  for (const auto& c : cases) EXPECT_EQ(_QueryAppFolderPath(c.folder), c.path) << c.folder;
  EXPECT_EQ(_QueryFolderSubPath(-1), "");
  EXPECT_STREQ(FILE_GetJournalDemosFolder(), (program + "../JournalDemos/").c_str());
}

TEST_F(FileTablesTest, InvalidCodesAreReportedOnceAndGiveNeutralResults) {
  zoltest::LogCapture log;
  EXPECT_STREQ(FILE_GetIniFileName(35), "MessageBox.ini");
  EXPECT_EQ(FILE_GetIniFileName(36), nullptr);
  EXPECT_EQ(FILE_GetIniFileName(-1), nullptr);
  EXPECT_EQ(_QueryAppFolderPath(42), "");
  EXPECT_EQ(_QueryFolderSubPath(-3), "");
  EXPECT_EQ(FILE_GetFilePath(2, 36), "");
  // Code 35 is valid and logs nothing; the five calls after it log one line each.
  ASSERT_EQ(log.Lines().size(), 5u);
  EXPECT_TRUE(log.Contains("filemgr\\line "));
  EXPECT_TRUE(log.Contains("FILE_GetIniFileName, !IS_VALID_FILEID (FileID)"));
  EXPECT_TRUE(log.Contains("_QueryAppFolderPath() - invalid FolderId"));
}

TEST_F(FileTablesTest, PerCodePropertiesMatchTheTables) {
  const std::set<int> language = {1, 2, 4, 19, 26, 32};
  const std::set<int> data = {1, 2, 9, 10, 11, 12, 13, 14, 15, 16, 26, 27, 29, 30, 32, 34, 37, 39, 40};
  // The loop runs one code past each end of the valid range, so -3 and 42 must answer false to
  // both questions.
  for (int code = -3; code <= 42; ++code) {
    EXPECT_EQ(FILE_IsLanguageFolder(static_cast<FolderID>(code)), language.count(code) == 1) << code;
    EXPECT_EQ(FILE_IsDataFolder(static_cast<FolderID>(code)), data.count(code) == 1) << code;
  }
  const std::set<int> perUser = {0, 1, 3, 5, 7, 10, 12, 14, 15, 16, 19, 21, 22, 23, 25, 28, 32, 35};
  for (int code = -1; code <= 36; ++code) EXPECT_EQ(FILE_IsUserFile(static_cast<FileID>(code)), perUser.count(code) == 1) << code;
  EXPECT_TRUE(FILE_IsUserFileName("glPrefs.ini"));
  EXPECT_FALSE(FILE_IsUserFileName("GLPrefs.ini"));
  EXPECT_FALSE(FILE_IsUserFileName("Keys.def"));
  // Code 17 lies within the valid range but has no file name, hence null and an empty path.
  EXPECT_EQ(FILE_GetIniFileName(17), nullptr);
  EXPECT_EQ(FILE_GetFilePath(2, 17), "");
}

TEST_F(FileTablesTest, FilePathsAreCachedPerPair) {
  const std::string prefs = FILE_GetFilePath(2, 35);
  EXPECT_EQ(prefs, User() + "Environ/MessageBox.ini");
  // File 0 is per-user just as 35 is, yet it resolves to the installed folder here: folder 2 is a
  // data folder and folder 3 is not.
  EXPECT_EQ(FILE_GetFilePath(3, 0), Installed() + "Texture/glPrefs.ini");

  zoltest::WriteFile(Custom() + "Environ/Keys.def", "custom");
  const std::string keys = FILE_GetFilePath(2, 4);
  EXPECT_EQ(keys, Installed() + "Environ/Keys.def");
  // The first lookup came before the switch, so the pair (2, 4) keeps its installed path even
  // though a custom file exists. The lookup by name sees the switch and finds the custom file.
  UseCustomFolder();
  EXPECT_EQ(FILE_GetFilePath(2, 4), keys);
  EXPECT_EQ(FILE_GetFolderPath(2, "Keys.def"), Custom() + "Environ/Keys.def");
}
