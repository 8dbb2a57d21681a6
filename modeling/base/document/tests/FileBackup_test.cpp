/*
 * Checks how backup names are built: the document's stem, a rotating digit and the .pn ending. The
 * digit outlives a single call and is shared by all documents, so the fixture resets it around
 * each test and the cases depend on the order of their calls.
 */
#include "base/document/FileBackup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/tests/folder_fixture.h"

namespace {

class FileBackupTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    FILE_ResetBackupDigit();
  }
  void TearDown() override {
    FILE_ResetBackupDigit();
    FolderFixture::TearDown();
  }
  // Every call moves the digit on, even when only the name is wanted.
  static std::string Next(const char* name) {
    FileSpec spec;
    FILE_MakeBackupSpec(name, spec);
    return spec.Name();
  }
};

TEST_F(FileBackupTest, DigitRotatesThroughMaxTmpFilesNames) {
  PrefsMgr prefs;
  prefs.filePrefs.MaxTmpFiles = 3;
  FileSpec spec;
  FILE_MakeBackupSpec("Housing.pn", spec);
  EXPECT_EQ(spec.Name(), "Housing.bk0.pn");
  EXPECT_EQ(spec.Folder(), User() + "Backup/");
  EXPECT_TRUE(FILE_FolderExists(spec.Folder()));
  EXPECT_EQ(spec.Untitled, 0);
  EXPECT_EQ(Next("Housing.pn"), "Housing.bk1.pn");
  EXPECT_EQ(Next("Other.pn"), "Other.bk2.pn") << "one digit is shared by all documents";
  EXPECT_EQ(Next("Housing.pn"), "Housing.bk0.pn");

  // A limit of 0 still leaves one name, so the digit stays at 0.
  prefs.filePrefs.MaxTmpFiles = 0;
  EXPECT_EQ(Next("Housing.pn"), "Housing.bk0.pn");
  EXPECT_EQ(Next("Housing.pn"), "Housing.bk0.pn");

  // A value beyond the limit rotates through ten names.
  prefs.filePrefs.MaxTmpFiles = 40;
  FILE_ResetBackupDigit();
  std::vector<std::string> names;
  // Eleven calls use digits 0 to 9 and then come round to 0.
  for (int i = 0; i < 11; ++i) names.push_back(Next("a"));
  EXPECT_EQ(names[9], "a.bk9.pn");
  EXPECT_EQ(names[10], "a.bk0.pn");
}

TEST_F(FileBackupTest, NameIsCutToFitThirtyOneCharacters) {
  struct Case {
    std::string name, backup;
  };
  // The ending .bk0.pn takes 7 of the 31 characters, leaving 24 for the stem.
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  // The stem ends at the first dot, so Housing.v2.pn gives Housing. In the last case 23 letters
  // precede the two-byte character, which is dropped whole.
  const std::vector<Case> cases = {
      {thirty, "abcdefghijklmnopqrstuvwx.bk0.pn"},
      {"Housing.v2.pn", "Housing.bk0.pn"},
      {"abcdefghijklmnopqrstuvwx.pn", "abcdefghijklmnopqrstuvwx.bk0.pn"},
      // 24 bytes would end inside the "ä".
      {"abcdefghijklmnopqrstuvwäxyz", "abcdefghijklmnopqrstuvw.bk0.pn"},
  };
  for (const Case& c : cases) {
    // Without this the second case would expect bk0 and get the next digit.
    FILE_ResetBackupDigit();
    const std::string backup = Next(c.name.c_str());
    EXPECT_EQ(backup, c.backup) << c.name;
    EXPECT_LE(backup.size(), 31u) << c.name;
  }
}

}  // namespace
