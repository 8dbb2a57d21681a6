// Folders over one directory and over a search path: listing, the first
// directory winning, finding a file by name, sorting, filters and refresh.
#include "base/Folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "testing/test_env.h"

namespace {

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = zoltest::MakeTempFolder("folder");
    a = root + "a/";
    b = root + "b/";
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
  }
  static std::vector<std::string> Names(const _zolIFolder& folder) {
    std::vector<std::string> names;
    std::string name;
    for (int i = 0; folder.GetName(i, name); ++i) names.push_back(name);
    return names;
  }
  std::string root, a, b;
};

TEST_F(FolderTest, ASearchPathListsANameOnceFromTheFirstDirectoryHoldingIt) {
  zoltest::WriteFile(a + "Wood.twm", "first");
  zoltest::WriteFile(b + "WOOD.TWM", "second");
  zoltest::WriteFile(b + "Oak.twm", "");
  zoltest::WriteFile(b + "notes.txt", "");
  _zolMultiFolder folder({a, b}, ".twm");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"Wood.twm", "Oak.twm"}));
  std::string path;
  EXPECT_EQ(folder.GetEntry(0, path), 1);
  EXPECT_EQ(path, a + "Wood.twm");
  EXPECT_EQ(folder.GetEntry(1, path), 1);
  EXPECT_EQ(path, b + "Oak.twm");
  std::vector<std::string> roots;
  folder.GetRoots(roots);
  EXPECT_EQ(roots, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(folder.GetPath(path));
  EXPECT_EQ(path, a);

  // A missing directory in the path adds nothing and hides nothing.
  _zolMultiFolder gap({root + "missing/", b}, ".twm");
  EXPECT_EQ(gap.Count(), 2);
  EXPECT_EQ(gap.Refresh(true), 0) << "one directory could not be listed";
}

TEST_F(FolderTest, FindsAFileByItsNameWithOrWithoutItsLastExtension) {
  zoltest::WriteFile(a + "Pine.twm", "");
  zoltest::WriteFile(a + "Wood.twm", "");
  zoltest::WriteFile(a + "Readme", "");
  struct Case {
    const char* wanted;
    const char* found;  // null: nothing
  };
  const Case cases[] = {
      {"wood", "Wood.twm"},         {"WOOD.TWM", "Wood.twm"}, {"Wood.twm", "Wood.twm"},
      {"Wood.twm.bak", "Wood.twm"},  // the wanted name cut before its last '.'
      {"Wood.tw", nullptr},         {"Woo", nullptr},         {"readme.txt", "Readme"},
      {"", nullptr},
  };
  for (const bool sorted : {false, true}) {
    zolFolder folder(a, ".twm", true, false);
    zolFolder all(a, "", true, false);
    if (sorted) {
      folder.Sort(false);
      all.Sort(true);
    }
    for (const Case& c : cases) {
      std::string path = "unchanged";
      const bool found = all.GetFullName(c.wanted, path) || folder.GetFullName(c.wanted, path);
      EXPECT_EQ(found, c.found != nullptr) << c.wanted << " sorted " << sorted;
      EXPECT_EQ(path, c.found ? a + c.found : std::string("unchanged")) << c.wanted;
    }
  }
}

TEST_F(FolderTest, SortedFoldersFindTheExactNameAmongNamesEqualWithoutCase) {
  zoltest::WriteFile(a + "b.pn", "");
  zoltest::WriteFile(a + "B.PN", "");
  zoltest::WriteFile(a + "a_.pn", "");
  zoltest::WriteFile(a + "AB.pn", "");
  for (const bool ascending : {true, false}) {
    zolFolder folder(a, "", true, false);
    folder.Sort(ascending);
    for (const char* name : {"b.pn", "B.PN", "a_.pn", "AB.pn"}) {
      std::string path;
      EXPECT_TRUE(folder.GetFullName(name, path)) << name;
      EXPECT_EQ(path, a + name);
    }
  }
}

TEST_F(FolderTest, SortingOrdersWithoutCaseAndSetsItsFlags) {
  for (const char* name : {"b.pn", "C.pn", "a.pn", "_x.pn"}) zoltest::WriteFile(a + name, "");
  _zolMultiFolder folder({a}, ".pn");
  EXPECT_EQ(folder.IsSortedAscending(), 0);
  EXPECT_EQ(folder.IsSortedDescending(), 0);
  folder.Sort(false);
  EXPECT_EQ(folder.IsSortedAscending(), 0);
  EXPECT_EQ(folder.IsSortedDescending(), 1);
  // '_' lies between the upper and lower case letters, so it sorts after the
  // letters once they are all upper case.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"_x.pn", "C.pn", "b.pn", "a.pn"}));
  folder.Sort(true);
  EXPECT_EQ(folder.IsSortedAscending(), 1);
  EXPECT_EQ(folder.IsSortedDescending(), 0);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.pn", "b.pn", "C.pn", "_x.pn"}));
  folder.Refresh(true);
  EXPECT_EQ(folder.IsSortedAscending(), 0) << "a new listing is no longer sorted";
}

TEST_F(FolderTest, OutOfRangeIndexesGiveTheEmptyTextAndFalse) {
  zoltest::WriteFile(a + "one.ini", "");
  _zolSingleFolder single(a, ".ini", true, false);
  _zolMultiFolder multi({a}, ".ini");
  for (const _zolIFolder* folder : {static_cast<const _zolIFolder*>(&single), static_cast<const _zolIFolder*>(&multi)}) {
    for (const int index : {-1, 1}) {
      std::string text = "x";
      EXPECT_EQ(folder->GetName(index, text), 0);
      EXPECT_EQ(text, "");
      text = "x";
      EXPECT_EQ(folder->GetEntry(index, text), 0);
      EXPECT_EQ(text, "");
    }
  }
  const zolFolder handle(a, ".ini", true, false);
  EXPECT_STREQ(handle.GetNameText(0), "one.ini");
  EXPECT_EQ(handle.GetNameText(1), nullptr);
  EXPECT_EQ(handle.GetNameText(-1), nullptr);
  std::string out;
  EXPECT_TRUE(FolderPathCopy(handle, "two.ini", out));
  EXPECT_EQ(out, a + "two.ini");
}

TEST_F(FolderTest, FiltersMarkTheFolderStaleOnlyWhenThePatternChanges) {
  zoltest::WriteFile(a + "one.ini", "");
  zolFolder folder(a, ".ini", true, false);
  ASSERT_EQ(folder.Count(), 1);
  zoltest::WriteFile(a + "two.INI", "");
  zoltest::WriteFile(a + "three.txt", "");
  EXPECT_EQ(folder.SetFilter(".INI", true), 1);
  EXPECT_EQ(folder.Count(), 1) << "the same pattern in other letters is no change";
  EXPECT_EQ(folder.Refresh(false), 1);
  EXPECT_EQ(folder.Count(), 1);
  EXPECT_EQ(folder.Refresh(true), 1);
  EXPECT_EQ(folder.Count(), 2);
  EXPECT_EQ(folder.SetFilter(".txt", false), 1);
  EXPECT_EQ(folder.Count(), 2) << "not refreshed until asked";
  EXPECT_EQ(folder.Refresh(false), 1);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"three.txt"}));
  EXPECT_EQ(folder.SetFilter("", true), 1);
  EXPECT_EQ(folder.Count(), 3);

  _zolMultiFolder multi({a, b}, ".ini");
  zoltest::WriteFile(b + "four.txt", "");
  EXPECT_EQ(multi.SetFilter(".txt", true), 1);
  EXPECT_EQ(Names(multi), (std::vector<std::string>{"three.txt", "four.txt"}));
}

TEST_F(FolderTest, SubFoldersAreListedWithoutHiddenEntriesOrLinkLoops) {
  zoltest::WriteFile(a + "top.ini", "");
  zoltest::WriteFile(a + "x/inner.ini", "");
  zoltest::WriteFile(a + "x/y/deep.ini", "");
  zoltest::WriteFile(a + ".hidden.ini", "");
  zoltest::WriteFile(a + ".cache/skipped.ini", "");
  std::filesystem::create_directory_symlink(a, a + "x/loop");
  std::filesystem::create_symlink(a + "nowhere.ini", a + "dangling.ini");
  zolFolder flat(a, ".ini", true, false);
  EXPECT_EQ(Names(flat), (std::vector<std::string>{"top.ini"}));
  zolFolder deep(a, ".ini", true, true);
  EXPECT_EQ(Names(deep), (std::vector<std::string>{"top.ini", "x/inner.ini", "x/y/deep.ini"}));
  std::string path;
  EXPECT_TRUE(deep.GetFullName("x/inner", path));
  EXPECT_EQ(path, a + "x/inner.ini");
}

TEST_F(FolderTest, AFolderThatCannotBeListedStaysStaleAndIsReadAgainLater) {
  _zolSingleFolder folder(root + "later/", "", true, false);
  EXPECT_TRUE(folder.IsStale());
  EXPECT_EQ(folder.Count(), 0);
  EXPECT_EQ(folder.Refresh(false), 0);
  zoltest::WriteFile(root + "later/now.txt", "");
  EXPECT_EQ(folder.Refresh(false), 1) << "still stale, so read without force";
  EXPECT_FALSE(folder.IsStale());
  EXPECT_EQ(folder.Count(), 1);

  // An empty path is reported and kept: nothing to list.
  _zolSingleFolder empty("", "", true, false);
  std::string path = "x";
  EXPECT_FALSE(empty.GetPath(path));
  EXPECT_EQ(path, "");
  std::vector<std::string> roots;
  empty.GetRoots(roots);
  EXPECT_TRUE(roots.empty());
}

TEST(FolderCompare, AsciiLettersAloneAreFolded) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {{"abc", "ABC", 0}, {"a", "B", -1}, {"_", "a", 1}, {"ab", "a", 1}, {"\xE4", "\xC4", 1}, {"", "", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(StrCompareNoCase(c.a, c.b), c.sign) << c.a << " " << c.b;
    EXPECT_EQ(StdStringLessNoCase(c.a, c.b), c.sign < 0);
    EXPECT_EQ(StdStringGreaterNoCase(c.a, c.b), c.sign > 0);
  }
  char text[] = "mixed Case_1\xE4";
  StrToUpperAscii(text);
  EXPECT_STREQ(text, "MIXED CASE_1\xE4");
}

}  // namespace
