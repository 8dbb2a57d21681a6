#include "base/FileReplace.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(dir);
  }
  return names;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

TEST(FollowLinks, EndsAtTheFileTheLinksName) {
  const std::string dir = zoltest::MakeTempFolder("links");
  mkdir((dir + "sub").c_str(), 0755);
  symlink("sub/file", (dir + "relative").c_str());
  symlink((dir + "relative").c_str(), (dir + "chain").c_str());
  symlink("loop", (dir + "loop").c_str());
  const struct {
    std::string path, target;
  } cases[] = {
      {dir + "plain", dir + "plain"},
      {dir + "relative", dir + "sub/file"},
      {dir + "chain", dir + "sub/file"},
      {dir + "loop", dir + "loop"},
  };
  for (const auto& c : cases) EXPECT_EQ(FollowLinks(c.path), c.target) << c.path;
}

TEST(FileReplacement, OnlyACommitTouchesTheTargetAndNothingStaysBeside) {
  const std::string dir = zoltest::MakeTempFolder("replace");
  ASSERT_TRUE(Write(dir + "doc", "old"));
  {
    FileReplacement dropped(dir + "doc");
    ASSERT_TRUE(dropped.Ready());
    ASSERT_TRUE(Write(dropped.WritePath(), "new"));
  }
  EXPECT_EQ(zoltest::ReadFile(dir + "doc"), "old");
  EXPECT_EQ(Names(dir), std::set<std::string>{"doc"});

  FileReplacement kept(dir + "doc");
  ASSERT_TRUE(Write(kept.WritePath(), "new"));
  EXPECT_EQ(zoltest::ReadFile(dir + "doc"), "old") << "nothing changes before the commit";
  EXPECT_TRUE(kept.Commit()) << kept.Error();
  EXPECT_EQ(zoltest::ReadFile(dir + "doc"), "new");
  EXPECT_EQ(Names(dir), std::set<std::string>{"doc"});
  EXPECT_FALSE(kept.Commit()) << "a replacement commits once";

  // A folder in the way cannot be replaced: the commit fails and leaves it.
  mkdir((dir + "folder").c_str(), 0755);
  FileReplacement blocked(dir + "folder");
  ASSERT_TRUE(Write(blocked.WritePath(), "new"));
  EXPECT_FALSE(blocked.Commit());
  EXPECT_FALSE(blocked.Error().empty());
  EXPECT_EQ(Names(dir), (std::set<std::string>{"doc", "folder"}));

  FileReplacement nowhere(dir + "missing/doc");
  EXPECT_FALSE(nowhere.Ready());
  EXPECT_FALSE(nowhere.Commit());
}

// A disk that fills up while a settings file is written: the process may
// write no more than a few bytes to any file. The old file stays whole.
TEST(FileReplacement, SettingsKeepTheirOldFileWhenTheDiskIsFull) {
  const std::string dir = zoltest::MakeTempFolder("full");
  const std::string path = dir + "glPrefs.ini";
  const std::string old = "[Filing]\r\nAutoSave=TRUE\r\n";
  ASSERT_TRUE(Write(path, old));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    {
      IniFile file(path);
      file.SetString("Filing", "Note", std::string(4000, 'x').c_str());
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(zoltest::ReadFile(path), old);
  EXPECT_EQ(Names(dir), std::set<std::string>{"glPrefs.ini"});
}

}  // namespace
