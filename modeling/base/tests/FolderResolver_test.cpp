#include "base/FolderResolver.h"

#include <gtest/gtest.h>

#include "base/DataFolders.h"
#include "base/winfutls.h"
#include "folder_fixture.h"
#include "testing/log_capture.h"

namespace {

enum Place { kUser = 1, kCommon = 2, kCustom = 4, kInstalled = 8 };

}  // namespace

class FolderResolverTest : public FolderFixture {
 protected:
  std::string Folder(Place place) const {
    switch (place) {
      case kUser: return User() + "Environ/";
      case kCommon: return Common() + "Environ/";
      case kCustom: return Custom() + "Environ/";
      case kInstalled: return Installed() + "Environ/";
    }
    return "";
  }
};

TEST_F(FolderResolverTest, SearchesUserCommonCustomAndInstalledFoldersInOrder) {
  const struct {
    int present;       // places holding the file
    bool userFile;
    Place result;      // where the returned path lies
    int seededFrom;    // the place whose copy became the user's copy (0: none)
  } cases[] = {
      {kCommon, false, kCommon, 0},
      {kCommon | kInstalled, false, kInstalled, 0},
      {kUser | kCustom, false, kUser, 0},
      {kCustom, false, kCustom, 0},
      {0, false, kInstalled, 0},
      {kCustom, true, kUser, kCustom},
      {kCommon | kCustom | kInstalled, true, kUser, kCommon},
      {kInstalled, true, kUser, kInstalled},
      {kUser | kCommon, true, kUser, 0},
      {0, true, kUser, 0},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(run);
    const std::string name = "case" + std::to_string(++run) + ".dat";
    UseCustomFolder();
    for (Place place : {kUser, kCommon, kCustom, kInstalled})
      if (c.present & place) zoltest::WriteFile(Folder(place) + name, std::to_string(place));

    EXPECT_EQ(FILE_ResolvePath(2, name, c.userFile, false), Folder(c.result) + name);
    if (c.seededFrom) {
      EXPECT_EQ(zoltest::ReadFile(Folder(kUser) + name), std::to_string(c.seededFrom));
    }
    if (!c.present && c.userFile) {
      EXPECT_FALSE(IsRegularFile(Folder(kUser) + name));
    }
    for (Place place : {kCommon, kCustom, kInstalled}) {
      if (c.present & place) {
        EXPECT_EQ(zoltest::ReadFile(Folder(place) + name), std::to_string(place));
      }
    }
  }
}

TEST_F(FolderResolverTest, InstalledOnlyFoldersHaveOneCandidate) {
  zoltest::WriteFile(Common() + "Airfoil/naca.dat", "common");
  EXPECT_EQ(FILE_ResolvePath(0, "naca.dat", false, false), Installed() + "Airfoil/naca.dat");
  EXPECT_EQ(FILE_ResolvePath(0, "naca.dat", true, true), Installed() + "Airfoil/naca.dat");
  EXPECT_TRUE(FILE_FolderExists(Installed() + "Airfoil/"));
}

TEST_F(FolderResolverTest, EmptyNameGivesTheInstalledFolderAndCreatesTheSearchListButTheCommonFolder) {
  UseCustomFolder();
  EXPECT_EQ(FILE_GetFolderPath(27, ""), Installed() + "Environ/Skins/");
  for (const std::string& base : {User(), Custom(), Installed()})
    EXPECT_TRUE(FILE_FolderExists(base + "Environ/Skins/")) << base;
  EXPECT_FALSE(FILE_FolderExists(root_ + "common/")) << "the common folder is installed, never made";
}

TEST_F(FolderResolverTest, LeadingSeparatorIsDropped) {
  zoltest::WriteFile(Common() + "Environ/a.ini", "x");
  EXPECT_EQ(FILE_GetFolderPath(2, "\\a.ini"), Common() + "Environ/a.ini");
  EXPECT_EQ(FILE_GetFolderPath(2, "/a.ini"), Common() + "Environ/a.ini");
  EXPECT_EQ(FILE_GetFolderPath(27, "Default\\a.bmp"), Installed() + "Environ/Skins/Default/a.bmp");
}

TEST_F(FolderResolverTest, RefusesWhatHasNoFolderOrLeavesIt) {
  zoltest::LogCapture log;
  const struct {
    FolderID folder;
    std::string name;
  } refused[] = {
      {-2, "win.ini"},
      {42, "a.ini"},
      {-3, "a.ini"},
      {27, "../../../etc/passwd"},
      {27, "Default/../../../x"},
      {9, "win\\..\\..\\..\\x.lng"},
      {2, "//etc/passwd"},
      {2, ".."},
  };
  for (const auto& r : refused) {
    log.Clear();
    EXPECT_EQ(FILE_GetFolderPath(r.folder, r.name), "") << r.name;
    EXPECT_EQ(log.Lines().size(), 1u) << r.name;
  }
  EXPECT_EQ(FILE_GetFilePath(-2, 0), "");
  EXPECT_EQ(FILE_GetFilePath(42, 0), "");
  EXPECT_TRUE(log.Contains("IS_VALID_FOLDERID (FolderID)"));
  EXPECT_EQ(FILE_GetFolderPath(2, "a..b/..c"), Installed() + "Environ/a..b/..c");
}
