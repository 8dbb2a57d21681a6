#include "base/winfutls.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "base/ShellFolders.h"
#include "base/SystemLanguage.h"
#include "testing/test_env.h"

TEST(WinFileUtils, RegularFilesAndFolders) {
  const std::string dir = zoltest::MakeTempFolder("winfutls");
  zoltest::WriteFile(dir + "a.txt", "a");
  EXPECT_TRUE(IsRegularFile(dir + "a.txt"));
  EXPECT_FALSE(IsRegularFile(dir));
  EXPECT_FALSE(IsRegularFile(dir + "missing"));
  EXPECT_FALSE(IsRegularFile(""));
  EXPECT_TRUE(SetCurrentFolderChecked(dir));
  EXPECT_FALSE(SetCurrentFolderChecked(dir + "a.txt"));

  EXPECT_TRUE(CreateFolder(dir + "sub/", false));
  EXPECT_FALSE(CreateFolder(dir + "sub/", true));
  EXPECT_TRUE(CreateFolder(dir + "sub/", false));
  EXPECT_FALSE(CreateFolder(dir + "no/such/", false));
  zoltest::WriteFile(dir + "sub/inner/x", "x");
  EXPECT_TRUE(DeleteFolderTree(dir + "sub/"));
  EXPECT_FALSE(SetCurrentFolderChecked(dir + "sub/"));
  EXPECT_FALSE(DeleteFolderTree(""));
  EXPECT_FALSE(DeleteFolderTree("/"));
}

TEST(WinFileUtils, CopyOverwritesAndClearsReadOnly) {
  const std::string dir = zoltest::MakeTempFolder("copy");
  zoltest::WriteFile(dir + "from", "new");
  zoltest::WriteFile(dir + "to", "old");
  chmod((dir + "from").c_str(), 0444);
  EXPECT_TRUE(CopyFileVerified(dir + "from", dir + "to", true));
  EXPECT_EQ(zoltest::ReadFile(dir + "to"), "new");
  struct stat info {};
  ASSERT_EQ(stat((dir + "to").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IWUSR);
  EXPECT_FALSE(CopyFileVerified(dir + "missing", dir + "to2", true));
  EXPECT_FALSE(IsRegularFile(dir + "to2"));
}

// A rename never replaces what the new name holds.
TEST(WinFileUtils, RenameKeepsAnExistingTarget) {
  const std::string dir = zoltest::MakeTempFolder("rename");
  zoltest::WriteFile(dir + "a", "first");
  zoltest::WriteFile(dir + "taken", "kept");
  EXPECT_FALSE(RenameFileNoReplace(dir + "a", dir + "taken"));
  EXPECT_EQ(zoltest::ReadFile(dir + "taken"), "kept");
  EXPECT_EQ(zoltest::ReadFile(dir + "a"), "first");
  EXPECT_TRUE(RenameFileNoReplace(dir + "a", dir + "b"));
  EXPECT_FALSE(IsRegularFile(dir + "a"));
  EXPECT_EQ(zoltest::ReadFile(dir + "b"), "first");
  EXPECT_FALSE(RenameFileNoReplace(dir + "a", dir + "c")) << "nothing to rename";
  EXPECT_FALSE(RenameFileNoReplace("", dir + "d"));
  EXPECT_FALSE(RenameFileNoReplace(dir + "b", ""));
}

TEST(ShellFolders, FoldersEndWithSlashAndWindowsFolderIsAbsent) {
  EXPECT_EQ(GetUserAppDataFolder(), std::string(std::getenv("XDG_DATA_HOME")) + "/");
  EXPECT_EQ(GetExeFolder().back(), '/');
  char buffer[8] = "x";
  EXPECT_EQ(GetWindowsFolder(buffer, sizeof buffer), "");
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetTempFolder().back(), '/');
}

TEST(SystemLanguage, CodeFromTheLocale) {
  const char* saved = std::getenv("LANG");
  const std::string keep = saved ? saved : "";
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  const struct {
    const char* lang;
    const char* code;
  } cases[] = {{"de_DE.UTF-8", "de"}, {"sk_SK.UTF-8", "sl"}, {"C", ""}, {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""}};
  for (const auto& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(GetUserLanguageCode(), c.code) << c.lang;
  }
  setenv("LANG", keep.c_str(), 1);
}

TEST(WinFileUtils, FileStampsUseEachDatesOwnDaylightOffset) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  // 12:00 UTC in winter (one hour ahead) and in summer (two hours ahead).
  EXPECT_EQ(FileStampOf(1768478400), "20260115130000");
  EXPECT_EQ(FileStampOf(1784116800), "20260715140000");
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  std::string text = "x";
  EXPECT_FALSE(GetFileTimeStamp("/no/such/file", text));
  EXPECT_EQ(text, "x");
  EXPECT_FALSE(GetFileTimeStamp(std::string(300, 'a'), text));
}
