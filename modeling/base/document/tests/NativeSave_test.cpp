// Saves of the document: the file's name holds a complete version at every
// moment, the file keeps its mode, owner and links, and nothing is left
// beside it.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>

#include "base/LanguageText.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/tests/native_fixture.h"
#include "testing/log_capture.h"
#include "testing/ModelSaveTypes.h"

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

struct stat LinkStat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

class NativeSave : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    AddEntity(EntKind::kUnclassed, "only");
  }
  short Save(const std::string& name, short type = kBinaryType) { return FILE_SaveFile(Spec(name), type, kWholeModel); }
  bool IsModel(const std::string& path) { return zoltest::ReadFile(path).substr(0, 8) == "Duzevuru"; }
  // A save of "doc" in a child process, killed after the given time (never,
  // below 0); answers how long the child ran.
  long SaveInChild(long killAfter) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(Save("doc") == 1 ? 0 : 1);
    if (killAfter >= 0) {
      usleep(static_cast<useconds_t>(killAfter));
      kill(child, SIGKILL);
    }
    waitpid(child, nullptr, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  }
};

TEST_F(NativeSave, TheFileKeepsItsModeAndLinksAndNothingIsLeftBeside) {
  mkdir((folder_ + "real").c_str(), 0755);
  struct Case {
    const char* why;
    std::string name;   // what the document is saved as
    std::string file;   // the file that must hold the model
    mode_t mode;        // of the file before the save; 0: no file yet
    std::string link;   // the name is a link to this, when not empty
  } cases[] = {
      {"a private file", "private.pn", "private.pn", 0600, ""},
      {"a file for the group", "group.pn", "group.pn", 0640, ""},
      {"a read-only file", "locked.pn", "locked.pn", 0444, ""},
      {"a link into another folder", "linked.pn", "real/target.pn", 0600, folder_ + "real/target.pn"},
      {"a relative link", "relative.pn", "real/rel.pn", 0660, "real/rel.pn"},
      {"a link to a file not there yet", "dangling.pn", "real/new.pn", 0, "real/new.pn"},
  };
  const mode_t mask = umask(022);
  for (const Case& c : cases) {
    if (c.mode) {
      ASSERT_TRUE(zoltest::WriteFile(Path(c.file), "old contents")) << c.why;
      chmod(Path(c.file).c_str(), c.mode);
    }
    if (!c.link.empty()) {
      ASSERT_EQ(symlink(c.link.c_str(), Path(c.name).c_str()), 0) << c.why;
    }
    const auto before = Names(folder_);
    const auto beforeReal = Names(folder_ + "real");
    ASSERT_EQ(Save(c.name), 1) << c.why;
    EXPECT_TRUE(IsModel(Path(c.file))) << c.why;
    EXPECT_EQ(LinkStat(Path(c.file)).st_mode & 07777, c.mode ? c.mode : 0644u) << c.why;
    if (!c.link.empty()) {
      EXPECT_TRUE(S_ISLNK(LinkStat(Path(c.name)).st_mode)) << c.why << ": still a link";
    }
    auto expected = before;
    if (c.link.empty()) expected.insert(c.name);
    EXPECT_EQ(Names(folder_), expected) << c.why;
    auto expectedReal = beforeReal;
    if (!c.link.empty()) expectedReal.insert(c.file.substr(5));
    EXPECT_EQ(Names(folder_ + "real"), expectedReal) << c.why;
  }
  umask(mask);
}

TEST_F(NativeSave, TheFileKeepsItsOwnerAndGroup) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  ASSERT_TRUE(zoltest::WriteFile(Path("theirs.pn"), "old contents"));
  ASSERT_EQ(chown(Path("theirs.pn").c_str(), 65534, 65534), 0);
  ASSERT_EQ(Save("theirs.pn"), 1);
  EXPECT_TRUE(IsModel(Path("theirs.pn")));
  EXPECT_EQ(LinkStat(Path("theirs.pn")).st_uid, 65534u);
  EXPECT_EQ(LinkStat(Path("theirs.pn")).st_gid, 65534u);
}

TEST_F(NativeSave, NamesOnceUsedForTheOldFileDoNotStopASave) {
  ASSERT_TRUE(zoltest::WriteFile(Path("doc"), "old contents"));
  for (char letter = 'A'; letter <= 'Z'; ++letter) ASSERT_TRUE(zoltest::WriteFile(Path(std::string("doc") + letter), "x"));
  ASSERT_EQ(Save("doc"), 1);
  EXPECT_TRUE(IsModel(Path("doc")));
  EXPECT_EQ(Names(folder_).size(), 27u);
  EXPECT_EQ(zoltest::ReadFile(Path("docZ")), "x");
}

// A disk that fills up while the model is written: the process may write no
// more than a few bytes to any file. The old file stays whole and alone.
TEST_F(NativeSave, AFullDiskKeepsTheOldFileAndLeavesNothing) {
  for (short type : {kBinaryType, kTextType}) {
    ASSERT_TRUE(zoltest::WriteFile(Path("doc"), "old contents"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(Save("doc", type) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save must answer failure (type " << type << ")";
    EXPECT_EQ(zoltest::ReadFile(Path("doc")), "old contents") << type;
    EXPECT_EQ(Names(folder_), std::set<std::string>{"doc"}) << type;
  }
}

// The save is killed at random points while it writes a large model: the
// document's name always holds the old or the new model, whole.
TEST_F(NativeSave, ASaveKilledAnywhereLeavesAWholeFile) {
  ASSERT_EQ(Save("doc"), 1);
  const std::string old = zoltest::ReadFile(Path("doc"));
  for (int i = 0; i < 20000; ++i) AddEntity();
  ASSERT_EQ(Save("reference"), 1);
  const std::string fresh = zoltest::ReadFile(Path("reference"));
  ASSERT_NE(fresh, old);

  ASSERT_TRUE(zoltest::WriteFile(Path("doc"), old));
  const long whole = SaveInChild(-1);
  ASSERT_EQ(zoltest::ReadFile(Path("doc")), fresh);

  std::mt19937 random(4711);
  std::uniform_int_distribution<long> delay(0, whole * 5 / 4);
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < 30; ++round) {
    ASSERT_TRUE(zoltest::WriteFile(Path("doc"), old));
    SaveInChild(delay(random));
    const std::string now = zoltest::ReadFile(Path("doc"));
    const bool isOld = now == old, isNew = now == fresh;
    EXPECT_TRUE(isOld || isNew) << "round " << round << ": " << now.size() << " bytes under the document's name";
    oldSeen += isOld;
    newSeen += isNew;
    // Only a file killed between naming and renaming may stay, hidden.
    for (const std::string& name : Names(folder_))
      if (name != "doc" && name != "reference") {
        EXPECT_EQ(name.rfind(".doc.", 0), 0u) << name;
        unlink(Path(name).c_str());
      }
  }
  RecordProperty("SaveMicroseconds", static_cast<int>(whole));
  RecordProperty("OldVersions", oldSeen);
  RecordProperty("NewVersions", newSeen);
}

// The document's file has a second name, so the save writes it in place. A
// save killed anywhere leaves both names on one file, which holds the old or
// the new model whole, or else a whole copy of the old one stands beside it.
TEST_F(NativeSave, ASaveInPlaceKilledAnywhereKeepsTheLinksAndTheOldContent) {
  ASSERT_EQ(Save("doc"), 1);
  const std::string old = zoltest::ReadFile(Path("doc"));
  for (int i = 0; i < 20000; ++i) AddEntity();
  ASSERT_EQ(Save("reference"), 1);
  const std::string fresh = zoltest::ReadFile(Path("reference"));
  ASSERT_EQ(link(Path("doc").c_str(), Path("second").c_str()), 0);
  const long whole = SaveInChild(-1);
  ASSERT_EQ(zoltest::ReadFile(Path("second")), fresh);
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"doc", "reference", "second"}));

  std::mt19937 random(4712);
  std::uniform_int_distribution<long> delay(0, whole * 5 / 4);
  int partSeen = 0;
  for (int round = 0; round < 30; ++round) {
    ASSERT_TRUE(zoltest::WriteFile(Path("doc"), old));
    SaveInChild(delay(random));
    EXPECT_EQ(LinkStat(Path("doc")).st_ino, LinkStat(Path("second")).st_ino) << "round " << round;
    const std::string now = zoltest::ReadFile(Path("doc"));
    bool oldKept = now == old || now == fresh;
    for (const std::string& name : Names(folder_)) {
      if (name == "doc" || name == "reference" || name == "second") continue;
      EXPECT_EQ(name.rfind(".doc.", 0), 0u) << name;
      oldKept = oldKept || zoltest::ReadFile(Path(name)) == old;
      unlink(Path(name).c_str());
    }
    EXPECT_TRUE(oldKept) << "round " << round << ": " << now.size() << " bytes and no whole copy";
    partSeen += now != old && now != fresh;
  }
  RecordProperty("PartlyWrittenVersions", partSeen);
}

TEST_F(NativeSave, ANameInALinkLoopIsNotSavedAndStaysALink) {
  ASSERT_EQ(symlink("loop.pn", Path("loop.pn").c_str()), 0);
  zoltest::LogCapture log;
  EXPECT_EQ(Save("loop.pn"), 0);
  EXPECT_TRUE(S_ISLNK(LinkStat(Path("loop.pn")).st_mode));
  EXPECT_EQ(Names(folder_), std::set<std::string>{"loop.pn"});
  EXPECT_TRUE(log.Contains(LanguageText(5996))) << "the user is told why";
}

}  // namespace
