// The folder preferences: the six keys over the factory file, the one-of-two
// choice, a long custom folder cut, every key written by each save, and the
// folder search following a changed choice at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DataFolders.h"
#include "base/FolderList.h"
#include "base/FoundationPrefs.h"
#include "preferences/PathesPrefs.h"
#include "preferences/PrefsMgr.h"
#include "base/IniFileCache.h"
#include "testing/test_env.h"

namespace {

// The file as another program leaves it: the parsed copy kept in the
// process is forgotten.
bool PutPathes(const std::string& path, const std::string& text) {
  IniFileCache::Forget(path);
  return zoltest::WriteFile(path, text);
}

// Supplies the two test paths through the same call the group uses to find its files, and picks
// one by FileId.
class PathesGroup : public zolPathesPrefsGroup {
 public:
  PathesGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class PrefsPathesGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("pathes");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
  }
  std::string dir, user, factory;
};

TEST_F(PrefsPathesGroupTest, KeysReadOverTheFactoryFileWithOneChoiceKept) {
  struct Case {
    const char* name;
    const char* factory;
    const char* user;
    bool network, custom, replace;
    int first, second;
    const char* customText;
  };
  // Exactly one of the two choices is on after a load. Both off and both on end as the network
  // choice, and in the second case the folder /x/ is kept although it is not in use. Custom is
  // read from the user's file alone, so a factory folder gives an empty text. The indexes are not
  // clamped: 7 and -1 come through as stored, and code using them has to check the range.
  const Case cases[] = {
      {"nothing stored", "", "", true, false, true, 0, 0, ""},
      {"custom chosen", "", "[Pathes]\nNetworkIsChecked=FALSE\nCustomIsChecked=TRUE\nCustom=/srv/cad/\n", false,
       true, true, 0, 0, "/srv/cad/"},
      {"both off", "", "[Pathes]\nNetworkIsChecked=FALSE\nCustomIsChecked=FALSE\n", true, false, true, 0, 0, ""},
      {"both on", "", "[Pathes]\nNetworkIsChecked=TRUE\nCustomIsChecked=TRUE\nCustom=/x/\n", true, false, true, 0,
       0, "/x/"},
      {"factory values", "[Pathes]\nReplaceIsChecked=FALSE\nCurItemIndexFirstCB=1\nCurItemIndexSecondCB=1\n", "",
       true, false, false, 1, 1, ""},
      {"user over factory", "[Pathes]\nCurItemIndexFirstCB=1\n", "[Pathes]\nCurItemIndexFirstCB=0\n", true, false,
       true, 0, 0, ""},
      {"no factory custom", "[Pathes]\nCustom=/factory/\n", "", true, false, true, 0, 0, ""},
      {"index out of range kept", "", "[Pathes]\nCurItemIndexFirstCB=7\nCurItemIndexSecondCB=-1\n", true, false, true,
       7, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same two paths, so PutPathes drops the parsed copies first.
    ASSERT_TRUE(PutPathes(factory, c.factory));
    ASSERT_TRUE(PutPathes(user, c.user));
    PathesGroup group(user, factory);
    group.Load();
    EXPECT_EQ(group.NetworkIsChecked, c.network);
    EXPECT_EQ(group.CustomIsChecked, c.custom);
    EXPECT_EQ(group.ReplaceIsChecked, c.replace);
    EXPECT_EQ(group.CurItemIndexFirstCB, c.first);
    EXPECT_EQ(group.CurItemIndexSecondCB, c.second);
    EXPECT_EQ(group.Custom, c.customText);
  }
}

TEST_F(PrefsPathesGroupTest, LongCustomFolderIsCutAndEverySaveWritesAllKeys) {
  // 602 characters with the two slashes. Cut to 511, the text keeps the leading slash and loses
  // the closing one.
  const std::string longFolder = "/" + std::string(600, 'a') + "/";
  ASSERT_TRUE(PutPathes(user, "[Pathes]\nCustom=" + longFolder + "\n"));
  PathesGroup group(user, factory);
  group.Load();
  EXPECT_EQ(group.Custom.size(), 511u);
  IniFileCache::Forget(user);
  // With the file gone, every key found afterwards must come from this one Save and not from the
  // text written above.
  std::filesystem::remove(user);
  group.Save();  // nothing changed: still every key
  const std::string written = zoltest::ReadFile(user);
  // The version is looked for by its key alone, so a new version number does not break the test.
  for (const char* line : {"Custom=/aaa", "NetworkIsChecked=TRUE", "CustomIsChecked=FALSE", "ReplaceIsChecked=TRUE",
                           "CurItemIndexFirstCB=0", "CurItemIndexSecondCB=0", "PrefsGroupVersion="})
    EXPECT_NE(written.find(line), std::string::npos) << line;
  EXPECT_NE(written.find("[Pathes]"), std::string::npos);
  PathesGroup again(user, factory);
  // Reading the cut folder back must give the same 511 characters, so saving and loading again
  // does not shorten it further.
  again.Load();
  EXPECT_EQ(again.Custom, group.Custom);
}

TEST_F(PrefsPathesGroupTest, FolderSearchFollowsTheSavedChoiceAtOnce) {
  const std::string custom = dir + "custom/";
  // The search adds the maker's subfolder to the custom folder by itself. The tree on disk must
  // therefore contain it, while the preference holds only the folder above.
  std::filesystem::create_directories(custom + FILE_GetMakerSubFolder() + "RurarIvadev/Materials");
  ASSERT_TRUE(PutPathes(custom + FILE_GetMakerSubFolder() + "RurarIvadev/Materials/Gold.twm", "x"));
  PrefsMgr prefs;
  // As in a run: folder lists are kept between lookups.
  FILE_ForgetFolderLists();
  // Keeping the lists is what makes the test meaningful: without it each lookup would read the
  // disk afresh and notice the change anyway. The setting found here is put back at the end.
  const bool caching = FILE_SetFolderCaching(true);
  zolPathesPrefsGroup& pathes = prefs.pathesPrefs;
  EXPECT_EQ(FILE_GetCustomDataFolder(), "");
  std::string found;
  // This lookup runs while no custom folder is in use and lets the lists be filled without it. The
  // one after the save succeeds only if those lists no longer decide the answer.
  const bool before = zolFolder(11, "", "", 1, kSearchCustomData).GetFullName("Gold.twm", found);
  EXPECT_FALSE(before);
  // The two flags are plain fields, so the test itself has to switch one on and the other off.
  pathes.CustomIsChecked = true;
  pathes.NetworkIsChecked = false;
  pathes.Custom = custom;
  pathes.SaveToFile(user);
  EXPECT_EQ(FILE_GetCustomDataFolder(), custom + FILE_GetMakerSubFolder());
  EXPECT_TRUE(zolFolder(11, "", "", 1, kSearchCustomData).GetFullName("Gold.twm", found));
  EXPECT_EQ(found, custom + FILE_GetMakerSubFolder() + "RurarIvadev/Materials/Gold.twm");
  // The folder text stays in Custom. Taking the choice away is enough to empty the custom data
  // folder and to make the search miss the file again.
  pathes.CustomIsChecked = false;
  pathes.NetworkIsChecked = true;
  pathes.SaveToFile(user);
  EXPECT_EQ(FILE_GetCustomDataFolder(), "");
  EXPECT_FALSE(zolFolder(11, "", "", 1, kSearchCustomData).GetFullName("Gold.twm", found));
  FILE_SetFolderCaching(caching);
  // The lists now describe a folder of this test, so they are dropped before other tests search.
  FILE_ForgetFolderLists();
}

}  // namespace
