// The recent-files list: only the listed entries take part, a file moves to
// the top, the last listed one drops out, names and folders compare exactly,
// and the stored form survives gaps and damaged entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

// All kMaxRecentFiles positions are asked, not just the first MenuMaxFiles, so entries beyond the
// listed ones show up in the result too. Positions that GetRecentFile refuses are skipped, which
// means the result shows the order of the entries but not the positions they stand at.
std::vector<std::string> Listed(const zolFilePrefsGroup& files) {
  std::vector<std::string> out;
  for (int i = 0; i < zolFilePrefsGroup::kMaxRecentFiles; ++i) {
    FileSpec spec;
    if (files.GetRecentFile(i, spec)) out.push_back(spec.Folder() + spec.Name());
  }
  return out;
}

class RecentFiles : public ::testing::Test {
 protected:
  void Add(const char* name, const char* folder = "/m/") { files.AddRecentFile(FileSpec(folder, name)); }
  PrefsMgr prefs;
  zolFilePrefsGroup& files = prefs.filePrefs;
};

TEST_F(RecentFiles, OpeningsMoveToTheTopAndTheLastListedDropsOut) {
  struct Case {
    const char* what;
    std::uint32_t listed;
    std::vector<std::pair<const char*, const char*>> opened;  // name, folder
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a listed file moves to the top", 5, {{"a", "/m/"}, {"b", "/m/"}, {"c", "/m/"}, {"d", "/m/"}, {"b", "/m/"}},
       {"/m/b", "/m/d", "/m/c", "/m/a"}},
      {"a sixth file drops the fifth", 5,
       {{"a", "/m/"}, {"b", "/m/"}, {"c", "/m/"}, {"d", "/m/"}, {"e", "/m/"}, {"f", "/m/"}},
       {"/m/f", "/m/e", "/m/d", "/m/c", "/m/b"}},
      {"the same name in two folders", 5, {{"a", "/m/"}, {"a", "/n/"}}, {"/n/a", "/m/a"}},
      {"names differing by case", 5, {{"a", "/m/"}, {"A", "/m/"}}, {"/m/A", "/m/a"}},
      {"nothing listed, nothing added", 0, {{"a", "/m/"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.MenuMaxFiles = 20;
    // The fixture's group is shared by all rows, so it is emptied between them. Each removal at 0
    // lets the next entry move up. The limit has to be raised to 20 first, because RemoveRecentAt
    // refuses positions beyond the listed ones.
    for (int i = 0; i < zolFilePrefsGroup::kMaxRecentFiles; ++i) files.RemoveRecentAt(0);
    files.MenuMaxFiles = c.listed;
    for (const auto& [name, folder] : c.opened) Add(name, folder);
    EXPECT_EQ(Listed(files), c.expected);
  }
}

TEST_F(RecentFiles, EntriesBeyondTheListedOnesKeepWhatTheyHold) {
  files.MenuMaxFiles = 5;
  for (const char* name : {"a", "b", "c", "d", "e"}) Add(name);
  // Before this the list reads e, d, c, b, a. With two listed, f takes the top, e moves to second
  // place and d drops out, while c, b and a stay in positions 2 to 4.
  files.MenuMaxFiles = 2;
  Add("f");
  EXPECT_EQ(Listed(files), (std::vector<std::string>{"/m/f", "/m/e", "/m/c", "/m/b", "/m/a"}))
      << "only the two listed entries moved";
  // Index 2 is the third entry, and only 0 and 1 are listed.
  EXPECT_FALSE(files.RemoveRecentAt(2)) << "beyond the listed ones";
  EXPECT_FALSE(files.SetMenuMaxFiles(21));
  // 0x103 is 259, or 256 + 3. It is accepted although it is larger than the 21 refused above, so
  // the range check sees only the low byte.
  EXPECT_TRUE(files.SetMenuMaxFiles(0x103)) << "the low 8 bits: 3";
  EXPECT_EQ(files.MenuMaxFiles, 3u);
}

TEST_F(RecentFiles, TheStoredFormSurvivesGapsAndDamage) {
  const std::string path = zoltest::MakeTempFolder("recent") + "glPrefs.ini";
  ASSERT_TRUE(zoltest::WriteFile(path, "[RecentFiles]\nFilePath01=/m/\nFileName01=one.pn\nFilePath03=/m/\n"
                                       "FilePath04=/m/\nFileName04=four.pn\nFilePath05=C:\\old\\\nFileName05=five.pn\n"
                                       "FilePath06=/" + std::string(300, 'x') + "/\nFileName06=long.pn\n"));
  // The limit comes before the load, which applies it; a smaller one would cut off the later
  // entries of this file.
  files.MenuMaxFiles = 20;
  files.LoadRecentFiles(path);
  EXPECT_EQ(Listed(files), (std::vector<std::string>{"/m/one.pn", "/m/four.pn", "C:/old/five.pn"}))
      << "position 3 has no name, 6 a folder too long";
  files.SaveRecentFiles(path);
  zolFilePrefsGroup again;
  again.MenuMaxFiles = 20;
  again.LoadRecentFiles(path);
  EXPECT_EQ(Listed(again), Listed(files));

  // Only the first MenuMaxFiles stored entries stay.
  zolFilePrefsGroup few;
  // five.pn, the third file of the saved list, is left out here.
  few.MenuMaxFiles = 2;
  few.LoadRecentFiles(path);
  EXPECT_EQ(Listed(few), (std::vector<std::string>{"/m/one.pn", "/m/four.pn"}));
}

}  // namespace
