// Skin image lookups by kind with their fallbacks, and the skin cache.
#include "base/SkinFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DataFolders.h"
#include "folder_fixture.h"

namespace {

// Sets up new preferences for every test, so the skin is Blue again and an IconsName set by one
// test does not reach the next.
class SkinFilesTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->skinPrefs.SkinName = "Blue";
  }
  std::string Skins() const { return Installed() + "Environ/Skins/"; }
  // Two bytes are enough, since the tests compare paths and never load an image.
  void Put(const std::string& relative) { zoltest::WriteFile(Skins() + relative, "BM"); }
};

// The skin's folder for the kind comes first, then the one in Default. Default/DE is the last
// answer and is given without the file having to exist: none.bmp is nowhere, yet its path there is
// returned.
TEST_F(SkinFilesTest, EachKindFallsBackOnTheBaseIconSetAndItsDEFolder) {
  Put("Blue/Normal/1.bmp");
  Put("Default/Normal/2.bmp");
  Put("Default/DE/3.bmp");
  Put("Blue/Hilite/1.bmp");
  Put("cursors/5.cur");
  Put("Default/cursors/6.cur");
  Put("Blue/7.bmp");
  Put("Default/8.bmp");
  Put("Classic/Other/9.bmp");
  Put("Blue/bmp/10.bmp");  // kinds 5 and 6 never look into the skin's folder
  // Put writes below the installed folder only. This file shows that the user's own skins are
  // searched as well.
  zoltest::WriteFile(User() + "Environ/Skins/Blue/DE/11.bmp", "BM");
  struct Case {
    const char* name;
    short kind;
    std::string path;
  };
  // Kinds 0, 7 and -1 name no subfolder, so 7.bmp is found directly in Blue and 8.bmp directly in
  // Default.
  const Case cases[] = {
      {"1.bmp", kSkinNormal, Skins() + "Blue/Normal/1.bmp"},
      {"2.bmp", kSkinNormal, Skins() + "Default/Normal/2.bmp"},
      {"3.bmp", kSkinNormal, Skins() + "Default/DE/3.bmp"},
      {"1.bmp", kSkinHilite, Skins() + "Blue/Hilite/1.bmp"},
      {"1.bmp", kSkinOther, Skins() + "Default/DE/1.bmp"},
      {"5.cur", kSkinCursor, Skins() + "cursors/5.cur"},
      {"6.cur", kSkinCursor, Skins() + "Default/cursors/6.cur"},
      {"3.bmp", kSkinCursor, Skins() + "Default/DE/3.bmp"},
      {"10.bmp", kSkinBitmap, Skins() + "Default/DE/10.bmp"},
      {"7.bmp", 0, Skins() + "Blue/7.bmp"},
      {"7.bmp", 7, Skins() + "Blue/7.bmp"},
      {"8.bmp", -1, Skins() + "Default/8.bmp"},
      {"11.bmp", kSkinDE, User() + "Environ/Skins/Blue/DE/11.bmp"},
      {"none.bmp", kSkinNormal, Skins() + "Default/DE/none.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(FILE_GetSkinImagePath(c.name, c.kind), c.path) << c.name << " " << c.kind;

  // Classic now takes the place of Default as the base set. 2.bmp therefore resolves to
  // Classic/DE, where it does not exist, although Default/Normal has it.
  prefs_->skinPrefs.IconsName = "Classic";
  EXPECT_EQ(FILE_GetSkinImagePath("9.bmp", kSkinOther), Skins() + "Classic/Other/9.bmp");
  EXPECT_EQ(FILE_GetSkinImagePath("2.bmp", kSkinNormal), Skins() + "Classic/DE/2.bmp");
  // With a name like this one, Default is the base set again.
  prefs_->skinPrefs.IconsName = "Something";
  EXPECT_EQ(FILE_GetSkinImagePath("2.bmp", kSkinNormal), Skins() + "Default/Normal/2.bmp");
}

TEST_F(SkinFilesTest, ClearingTheCacheRemovesItsFolderOnly) {
  const std::string cache = FILE_GetSkinCacheFolder();
  EXPECT_EQ(cache, User() + "temp/Cache/Skins/");
  zoltest::WriteFile(cache + "Blue/1.bmp", "BM");
  // Lies next to the Skins folder, so it would vanish if the clearing took the whole Cache folder.
  zoltest::WriteFile(User() + "temp/Cache/other.txt", "kept");
  FILE_ClearSkinCache();
  EXPECT_FALSE(std::filesystem::exists(cache));
  EXPECT_TRUE(std::filesystem::exists(User() + "temp/Cache/other.txt"));
  FILE_ClearSkinCache();  // nothing left: nothing happens
}

}  // namespace
