#include "base/FileReplace.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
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

std::string LinkText(const std::string& path) {
  char buffer[4096];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// A name in a loop of links has no file to replace: it is refused before
// anything is written, and every link stays as it was.
TEST(FileReplacement, ANameInALinkLoopIsRefusedAndTheLinksStay) {
  const std::string dir = zoltest::MakeTempFolder("loops");
  const struct {
    const char* name;
    const char* to;
  } links[] = {{"self", "self"}, {"ping", "pong"}, {"pong", "ping"}, {"into", "ping"}};
  for (const auto& l : links) ASSERT_EQ(symlink(l.to, (dir + l.name).c_str()), 0);
  const std::set<std::string> before = Names(dir);
  for (const auto& l : links) {
    FileReplacement replacement(dir + l.name);
    EXPECT_FALSE(replacement.Ready()) << l.name;
    EXPECT_TRUE(replacement.InLinkLoop()) << l.name;
    EXPECT_NE(replacement.Error().find(std::strerror(ELOOP)), std::string::npos) << replacement.Error();
    EXPECT_FALSE(replacement.Commit()) << l.name;
  }
  EXPECT_EQ(Names(dir), before);
  for (const auto& l : links) EXPECT_EQ(LinkText(dir + l.name), l.to) << l.name;

  symlink("real", (dir + "plain").c_str());
  EXPECT_FALSE(FileReplacement(dir + "plain").InLinkLoop()) << "a dangling link is no loop";
}

// A file with other names is written in place: every name holds the new
// content, the file keeps its mode, and nothing stays beside it. An
// overwrite that fails half-way puts the old content back.
TEST(FileReplacement, AFileWithOtherNamesIsWrittenInPlace) {
  const std::string dir = zoltest::MakeTempFolder("hardlinks");
  mkdir((dir + "elsewhere").c_str(), 0755);
  ASSERT_TRUE(Write(dir + "doc", "old content"));
  chmod((dir + "doc").c_str(), 0640);
  ASSERT_EQ(link((dir + "doc").c_str(), (dir + "elsewhere/other").c_str()), 0);
  ASSERT_EQ(symlink("doc", (dir + "sym").c_str()), 0);
  struct stat before {};
  stat((dir + "doc").c_str(), &before);

  for (const std::string name : {"doc", "elsewhere/other", "sym"}) {
    FileReplacement replacement(dir + name);
    ASSERT_TRUE(replacement.Ready()) << name;
    const std::string content = "new content through " + name;
    ASSERT_TRUE(Write(replacement.WritePath(), content));
    EXPECT_TRUE(replacement.Commit()) << replacement.Error();
    struct stat after {};
    stat((dir + "doc").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
    EXPECT_EQ(after.st_nlink, 2u) << name;
    EXPECT_EQ(after.st_mode & 07777, 0640u) << name;
    EXPECT_EQ(zoltest::ReadFile(dir + "doc"), content);
    EXPECT_EQ(zoltest::ReadFile(dir + "elsewhere/other"), content);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"doc", "elsewhere", "sym"}));
    EXPECT_EQ(Names(dir + "elsewhere"), std::set<std::string>{"other"});
  }

  // Once the new content is written, the process may write no more than 100
  // bytes to any file: the new content does not fit, the old one comes back.
  const std::string old = zoltest::ReadFile(dir + "doc");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileReplacement replacement(dir + "doc");
    if (!Write(replacement.WritePath(), std::string(4000, 'n'))) _exit(2);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(replacement.Commit() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the commit must fail";
  EXPECT_EQ(zoltest::ReadFile(dir + "doc"), old);
  EXPECT_EQ(zoltest::ReadFile(dir + "elsewhere/other"), old);
  EXPECT_EQ(Names(dir), (std::set<std::string>{"doc", "elsewhere", "sym"}));

  // The same limit, but the process dies where it passes it, half-way
  // through the overwrite: the old content stays whole in its copy beside.
  const pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    FileReplacement replacement(dir + "doc");
    if (!Write(replacement.WritePath(), std::string(4000, 'n'))) _exit(2);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    replacement.Commit();
    _exit(3);
  }
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(zoltest::ReadFile(dir + "doc"), std::string(100, 'n'));
  std::set<std::string> copies = Names(dir);
  for (const char* name : {"doc", "elsewhere", "sym"}) copies.erase(name);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies.begin()->rfind(".doc.old.", 0), 0u) << *copies.begin();
  EXPECT_EQ(zoltest::ReadFile(dir + *copies.begin()), old);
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
