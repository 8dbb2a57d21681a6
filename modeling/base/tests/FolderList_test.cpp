// Folder lists over the data and installed folders, their cache, views that
// outlive the cache's hold on a list, and copies between views.
#include "base/FolderList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "folder_fixture.h"

namespace {

std::string Lng(const std::string& text) {
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  return be(1) + be(1) + be(1) + be(static_cast<uint32_t>(text.size())) + text;
}

constexpr FolderID kLayouts = 1;  // language folders, searched in the data folders
constexpr FolderID kAirfoil = 0;  // installed folder only
constexpr FolderID kMaterials = 11;  // searched in the data folders, no language folders

class FolderListTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    FILE_ForgetFolderLists();
    FILE_SetFolderCaching(false);
    boxes = 0;
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    FILE_SetFolderCaching(false);
    FILE_ForgetFolderLists();
    FreeStringTable();
    FolderFixture::TearDown();
  }
  // Makes German the current language.
  void UseGerman() {
    zoltest::WriteFile(Installed() + "Strings/Strings.ini", "[IString]\r\nLanguage_new=German\r\n");
    zoltest::WriteFile(Installed() + "Strings/win/Strings_German.lng", Lng("Hallo"));
    ASSERT_EQ(LoadStringTable(), 1);
    ASSERT_EQ(GetCurrentLanguage(), "German");
  }
  static std::vector<std::string> Paths(const zolFolder& view) {
    std::vector<std::string> paths;
    std::string path;
    for (int i = 0; view.GetEntry(i, path); ++i) paths.push_back(path);
    return paths;
  }
  int boxes = 0;
};

TEST_F(FolderListTest, FoldersComeInSearchOrderWithTheirLanguageFolders) {
  UseGerman();
  UseCustomFolder();
  struct Case {
    FolderID code;
    std::string sub;
    unsigned flags;
    std::vector<std::string> folders;
  };
  const std::string u = User(), c = Common(), x = Custom(), i = Installed();
  const Case cases[] = {
      {kLayouts, "", kSearchAll,
       {u + "Layouts/German/", u + "Layouts/", c + "Layouts/German/", c + "Layouts/", x + "Layouts/German/",
        x + "Layouts/", i + "Layouts/German/", i + "Layouts/"}},
      // The language comes before the sub-folder in a data folder, after it
      // in the installed folder.
      {kLayouts, "A4\\", kSearchUserData | kSearchInstalled,
       {u + "Layouts/German/A4/", u + "Layouts/A4/", i + "Layouts/A4/German/", i + "Layouts/A4/"}},
      {kLayouts, "", kSearchCommonData | kSearchCustomData, {c + "Layouts/German/", c + "Layouts/", x + "Layouts/German/", x + "Layouts/"}},
      {27, "", kSearchAll, {u + "Environ/Skins/", c + "Environ/Skins/", x + "Environ/Skins/", i + "Environ/Skins/"}},
      {kAirfoil, "", kSearchAll, {i + "Airfoil/"}},
      {kAirfoil, "", kSearchUserData | kSearchCommonData, {}},
      {kLayouts, "../../", kSearchAll, {}},
      {99, "", kSearchAll, {}},
  };
  for (const Case& k : cases) {
    const FolderListPtr list = FILE_BuildFolderList(k.code, k.sub, "", k.flags);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Folders(), k.folders) << k.code << " " << k.sub << " " << k.flags;
    for (const std::string& folder : k.folders) EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  }
}

TEST_F(FolderListTest, TheFirstFolderWinsAndViewsFindNamesWithoutRegardToCase) {
  zoltest::WriteFile(User() + "RurarIvadev/Materials/b.pn", "user");
  zoltest::WriteFile(Common() + "RurarIvadev/Materials/B.PN", "common");
  zoltest::WriteFile(Common() + "RurarIvadev/Materials/c.pn", "common");
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/a.pn", "installed");
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/notes.txt", "");
  std::filesystem::create_directories(Installed() + "RurarIvadev/Materials/folder.pn");

  zolFolder view(kMaterials, "", ".PN");
  EXPECT_EQ(Paths(view), (std::vector<std::string>{User() + "RurarIvadev/Materials/b.pn", Common() + "RurarIvadev/Materials/c.pn",
                                                   Installed() + "RurarIvadev/Materials/a.pn"}));
  std::string path, name;
  EXPECT_TRUE(view.Find("B.pn", path));
  EXPECT_EQ(path, User() + "RurarIvadev/Materials/b.pn");
  EXPECT_FALSE(view.Find("notes.txt", path));
  view.SortByName(1);
  EXPECT_TRUE(view.GetName(0, name));
  EXPECT_EQ(name, "a.pn");
  EXPECT_TRUE(view.Find("C.PN", path)) << "binary search over the sorted names";
  EXPECT_EQ(path, Common() + "RurarIvadev/Materials/c.pn");
  EXPECT_FALSE(view.Find("bb.pn", path));
  view.SortByName(0);
  EXPECT_TRUE(view.GetName(0, name));
  EXPECT_EQ(name, "c.pn");
  EXPECT_TRUE(view.Find("A.PN", path));
  EXPECT_FALSE(view.GetName(3, name));
  EXPECT_FALSE(view.GetEntry(-1, path));
  view.GetFirstFolder(path);
  EXPECT_EQ(path, User() + "RurarIvadev/Materials/");

  EXPECT_EQ(zolFolder(kMaterials, "", "*.txt").Count(), 1);
  EXPECT_EQ(zolFolder(kMaterials, "", "").Count(), 4);

  // A folder that cannot be listed adds nothing.
  zoltest::WriteFile(Installed() + "Airfoil", "a file where the folder should be");
  zolFolder broken(kAirfoil, "", "");
  EXPECT_EQ(broken.Count(), 0);
  zolFolder none(kAirfoil, "", "", 1, kSearchUserData);
  none.GetFirstFolder(path);
  EXPECT_EQ(path, "");
}

TEST_F(FolderListTest, CachingSharesListsThatViewsKeepAfterTheCacheLetsThemGo) {
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/b.pn", "");
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/a.pn", "");
  EXPECT_NE(FILE_BuildFolderList(kMaterials, "", ".pn", kSearchAll), FILE_BuildFolderList(kMaterials, "", ".pn", kSearchAll))
      << "without caching every request lists anew";

  EXPECT_FALSE(FILE_SetFolderCaching(true));
  auto view = std::make_unique<zolFolder>(kMaterials, "", ".pn");
  const zolFolder same(kMaterials, "", ".pn");
  const zolFolder other(kMaterials, "", ".txt");
  EXPECT_EQ(view->List(), same.List());
  EXPECT_NE(view->List(), other.List());
  std::string name;
  ASSERT_TRUE(view->GetName(0, name));
  EXPECT_EQ(name, "a.pn") << "cached lists are sorted";
  EXPECT_TRUE(FILE_SetFolderCaching(false));

  // The same key while caching is off: the cache lets its list go and gives
  // a new one, while the views made earlier go on using theirs.
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/c.pn", "");
  const zolFolder fresh(kMaterials, "", ".pn");
  EXPECT_NE(fresh.List(), view->List());
  EXPECT_EQ(fresh.Count(), 3);
  EXPECT_EQ(view->Count(), 2);
  FILE_ForgetFolderLists();
  std::string path;
  EXPECT_TRUE(view->Find("b.pn", path));
  EXPECT_EQ(path, Installed() + "RurarIvadev/Materials/b.pn");
  FILE_SetFolderCaching(true);
  const zolFolder again(kMaterials, "", ".pn");
  EXPECT_EQ(again.Count(), 3);
  view.reset();
  EXPECT_EQ(same.Count(), 2) << "a list lives while a view holds it";
}

TEST_F(FolderListTest, HandlesOfOneDescriptorSeeEachOthersRefreshAndFilter) {
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/Wood.twm", "");
  zoltest::WriteFile(User() + "RurarIvadev/Materials/wood.TWM", "");
  FILE_SetFolderCaching(true);
  zolFolder first(kMaterials, "", ".twm");
  const zolFolder second(kMaterials, "", ".twm");
  ASSERT_EQ(first.List(), second.List());
  std::string path;
  EXPECT_TRUE(second.GetFullName("Wood", path));
  EXPECT_EQ(path, User() + "RurarIvadev/Materials/wood.TWM") << "the first directory of the search path wins";

  zoltest::WriteFile(Common() + "RurarIvadev/Materials/Oak.twm", "");
  zoltest::WriteFile(Common() + "RurarIvadev/Materials/Oak.txt", "");
  EXPECT_EQ(second.Count(), 1) << "served from memory until refreshed";
  EXPECT_EQ(first.Refresh(true), 1);
  EXPECT_EQ(second.Count(), 2);
  EXPECT_EQ(first.SetFilter(".txt", true), 1);
  ASSERT_EQ(second.Count(), 1);
  EXPECT_STREQ(second.GetNameText(0), "Oak.txt");
}

TEST_F(FolderListTest, CopiesOverwriteOnlyWhenAskedAndCountOnlyWhatTheyCopied) {
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/a.pn", "new a");
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/b.pn", "new b");
  zoltest::WriteFile(User() + "RurarIvadev/Materials/a.pn", "old a");
  const zolFolder source(kMaterials, "", ".pn", 1, kSearchInstalled);
  int counter = 5;
  {
    const zolFolder destination(kMaterials, "", ".pn", 1, kSearchUserData);
    EXPECT_EQ(FILE_CopyFolderFiles(source, destination, false, counter), 0);
  }
  EXPECT_EQ(counter, 6);
  EXPECT_EQ(zoltest::ReadFile(User() + "RurarIvadev/Materials/a.pn"), "old a");
  EXPECT_EQ(zoltest::ReadFile(User() + "RurarIvadev/Materials/b.pn"), "new b");
  {
    const zolFolder destination(kMaterials, "", ".pn", 1, kSearchUserData);
    EXPECT_EQ(FILE_CopyFolderFiles(source, destination, true, counter), 0);
  }
  EXPECT_EQ(counter, 8);
  EXPECT_EQ(zoltest::ReadFile(User() + "RurarIvadev/Materials/a.pn"), "new a");

  // A view copied onto itself leaves its files as they are.
  const zolFolder user(kMaterials, "", ".pn", 1, kSearchUserData);
  EXPECT_EQ(FILE_CopyFolderFiles(user, user, true, counter), 0);
  EXPECT_EQ(counter, 8);
  EXPECT_EQ(zoltest::ReadFile(User() + "RurarIvadev/Materials/b.pn"), "new b");
  EXPECT_EQ(boxes, 0);

  // The first failed copy is reported and ends the copying.
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/c.pn", "new c");
  zoltest::WriteFile(Installed() + "RurarIvadev/Materials/d.pn", "new d");
  std::filesystem::create_directories(User() + "RurarIvadev/Materials/c.pn");
  const zolFolder more(kMaterials, "", ".pn", 1, kSearchInstalled);
  const zolFolder destination(kMaterials, "", "*.none", 1, kSearchUserData);
  counter = 0;
  EXPECT_EQ(FILE_CopyFolderFiles(more, destination, true, counter), 1);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(counter, 2) << "a.pn and b.pn, then c.pn failed";
  EXPECT_FALSE(std::filesystem::exists(User() + "RurarIvadev/Materials/d.pn"));
}

}  // namespace
