/*
 * Checks the instance lock, the private runtime folder and the channel that hands file records
 * from one process to the window of another. Lock files and sockets get their place from
 * RuntimePath, so the folder tests steer it through XDG_RUNTIME_DIR and TMPDIR and restore both
 * afterwards. Where another process or user matters, a test forks a child and waits on a pipe or a
 * connection until the child is ready. In the hand-over tests the server answers while the test
 * thread pumps events, so clients run on a second thread. Accepted records arrive as posted
 * messages in Log, and their heap blocks are then the test's to free.
 */
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "../src/posix/wire.h"
#include "plat/ipc.h"
#include "testing/test_env.h"
#include "window_fixture.h"

using namespace plat;
using plattest::Log;

namespace {

// The folder starts at offset 0 and the name at kRecordFolderSize. The zero fill supplies the
// terminators, so a part that takes up its whole space has none.
std::vector<char> Record(const std::string& folder, const std::string& name) {
  std::vector<char> r(kOpenFileRecordSize, 0);
  std::memcpy(r.data(), folder.data(), std::min(folder.size(), kRecordFolderSize));
  std::memcpy(r.data() + kRecordFolderSize, name.data(), std::min(name.size(), kRecordNameSize));
  return r;
}

TEST(InstanceLock, HeldUntilReleasedAndFreedWhenTheHolderDies) {
  {
    InstanceLock first("lock-test");
    ASSERT_EQ(first.state(), InstanceLock::State::Acquired);
    // The second lock is tried in the same process, so the lock must also exclude its own process.
    // Each unnamed InstanceLock ends with its statement, and so leaves the name free for the next
    // step.
    EXPECT_EQ(InstanceLock("lock-test").state(), InstanceLock::State::HeldElsewhere);
    first.Release();
    EXPECT_EQ(InstanceLock("lock-test").state(), InstanceLock::State::Acquired);
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held("lock-test");
    const char c = held.state() == InstanceLock::State::Acquired ? 'y' : 'n';
    // The byte tells the parent that the child has tried the lock, so the parent's own attempt
    // cannot come first. _exit keeps the child from running the test program's exit handlers.
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(InstanceLock("lock-test").state(), InstanceLock::State::HeldElsewhere);
  // SIGKILL lets no destructor run, so the lock has to come free without any help from its holder.
  // Waiting for the child makes sure it has ended before the next attempt.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(InstanceLock("lock-test").state(), InstanceLock::State::Acquired);
  close(ready[0]);
  close(ready[1]);
}

TEST(InstanceLock, RefusesALockFileThatIsALink) {
  const std::string target = zoltest::MakeTempFolder("lock-target") + "other";
  ASSERT_TRUE(zoltest::WriteFile(target, ""));
  // The link stands exactly where the lock file would be and leads to an ordinary file the user
  // may write, so being a link is the ground for refusal. Unavailable differs from HeldElsewhere:
  // no other holder is reported.
  std::filesystem::create_symlink(target, RuntimePath("linked", ".lock"));
  EXPECT_EQ(InstanceLock("linked").state(), InstanceLock::State::Unavailable);
}

// Sets an environment variable for the scope and restores it after.
class EnvSetting {
 public:
  // A null value removes the variable, while "" sets it to empty; the folder tests need both. The
  // old value is copied, because the pointer from getenv may not survive setenv.
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvSetting() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one that was set but empty, so each is put back as it
  // was.
  bool had_ = false;
};

// Uses lstat, so a link is reported as a link and not as its target. The zeroed result keeps a
// missing path from looking like a folder.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

TEST(RuntimeFolder, IsPrivateToTheUser) {
  const std::string tmp = zoltest::MakeTempFolder("tmpdir");
  const EnvSetting tmpdir("TMPDIR", tmp.c_str());
  // MakeTempFolder's result ends in a slash, so the name is appended directly. The test never
  // makes this folder itself; RuntimeFolder has to.
  const std::string own = tmp + "duzevuru-" + std::to_string(getuid());

  // A runtime folder that others may enter is not used.
  const std::string open = zoltest::MakeTempFolder("open-run");
  chmod(open.c_str(), 0755);
  const struct {
    const char* why;
    const char* runtime;
  } fallbacks[] = {{"no runtime folder", nullptr}, {"an empty one", ""}, {"one open to others", open.c_str()}};
  // The first round finds no folder and must make it; the later rounds must accept the one already
  // there.
  for (const auto& c : fallbacks) {
    const EnvSetting run("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(RuntimeFolder(), own + "/") << c.why;
    const struct stat st = StatOf(own);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.why;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << c.why;
    EXPECT_EQ(RuntimePath("x", ".lock"), own + "/x.lock") << c.why;
  }
  // A folder of the user's own that became readable to others is closed again.
  chmod(own.c_str(), 0755);
  {
    // The inner scope ends this setting before the next one for the same variable begins, so
    // restores happen in reverse order.
    const EnvSetting run("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(RuntimeFolder(), own + "/");
    EXPECT_EQ(StatOf(own).st_mode & 0777, 0700u);
  }
  const std::string privateRun = zoltest::MakeTempFolder("private-run");
  chmod(privateRun.c_str(), 0700);
  const EnvSetting run("XDG_RUNTIME_DIR", privateRun.c_str());
  // The variable's value already ends in a slash, so no second one may be added.
  EXPECT_EQ(RuntimeFolder(), privateRun);
}

TEST(RuntimeFolder, ANameTakenByAnotherOrALinkIsNotUsed) {
  const std::string tmp = zoltest::MakeTempFolder("tmpdir");
  const EnvSetting tmpdir("TMPDIR", tmp.c_str());
  const EnvSetting run("XDG_RUNTIME_DIR", nullptr);
  const std::string own = tmp + "duzevuru-" + std::to_string(getuid());
  const std::string elsewhere = zoltest::MakeTempFolder("elsewhere");
  // The target is private and belongs to the user, so nothing but the link itself can be the
  // reason for refusing it.
  chmod(elsewhere.c_str(), 0700);
  ASSERT_EQ(symlink(elsewhere.c_str(), own.c_str()), 0);
  // An empty string stands for having no usable folder. It carries through: RuntimePath gives "",
  // the lock is Unavailable and the client reports NoServer.
  EXPECT_EQ(RuntimeFolder(), "");
  EXPECT_EQ(RuntimePath("x", nullptr), "");
  EXPECT_EQ(InstanceLock("x").state(), InstanceLock::State::Unavailable);
  EXPECT_EQ(HandOverFiles("x", {}), HandOverResult::NoServer);
  // Removes the link and not its target, which frees the name for the second half.
  ASSERT_EQ(unlink(own.c_str()), 0);

  // The skip stands here and not at the top, so the link half runs for every user; only chown to
  // another user needs root.
  if (getuid() != 0) GTEST_SKIP() << "needs root to make a folder of another user";
  ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
  // Mode 0700 is as required, which leaves the owner as the one thing wrong with the folder.
  ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
  EXPECT_EQ(RuntimeFolder(), "");
  EXPECT_EQ(StatOf(own).st_uid, 65534u) << "the other user's folder is left alone";
}

// A process of another user that listens on the hand-over channel's name:
// the client must send it nothing.
TEST(HandOverClient, RefusesAListenerOfAnotherUser) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  const std::string path = RuntimePath("handover-foreign", nullptr);
  ASSERT_FALSE(path.empty());
  // bind fails on a path that exists, so a socket left by an earlier run has to go first.
  unlink(path.c_str());
  int ready[2], got[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(got), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Bound in our folder, listening as the other user: the listener's
    // credentials are those it has when it starts to listen.
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    if (bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(2);
    // The group changes first, because after setuid has given up root the process may no longer
    // change its group. Both come after bind, which needs access to the private folder.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    if (listen(server, 4) != 0) _exit(4);
    if (write(ready[1], "r", 1) != 1) _exit(5);
    // A running total over all connections, reported once after each one closes.
    long received = 0;
    for (;;) {
      const int conn = accept(server, nullptr, nullptr);
      if (conn < 0) break;
      char buffer[1024];
      ssize_t n;
      while ((n = read(conn, buffer, sizeof buffer)) > 0) received += n;
      close(conn);
      if (write(got[1], &received, sizeof received) != sizeof received) _exit(6);
    }
    _exit(0);
  }
  char c = 0;
  // Waits until listen has succeeded; a client that came earlier would find no listener and so
  // could not show a refusal.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(HandOverFiles("handover-foreign", {Record("/tmp/", "secret.pn")}), HandOverResult::Refused);
  EXPECT_EQ(RequestShowFrame("handover-foreign"), HandOverResult::Refused);
  long received = -1;
  // Takes the first report, the one written when the first connection ends.
  ASSERT_EQ(read(got[0], &received, sizeof received), static_cast<ssize_t>(sizeof received));
  EXPECT_EQ(received, 0) << "the client sent bytes to the other user's listener";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  unlink(path.c_str());
  for (int fd : {ready[0], ready[1], got[0], got[1]}) close(fd);
}

class HandOverTest : public plattest::WindowTest {
 protected:
  // The base class goes first, because the server is given its window, wnd.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(StartHandOverServer("handover-test", wnd, true));
    folder = zoltest::MakeTempFolder("handover");
  }
  // The server stops before the blocks are freed. A logged record owns its block, and freeing
  // wParam is enough because lParam points into the same block.
  void TearDown() override {
    StopHandOverServer();
    for (const auto& l : Log())
      if (l.message == WM_OPENFILERECORD) std::free(reinterpret_cast<void*>(l.wParam));
    WindowTest::TearDown();
  }

  // Runs the client on its own thread while this thread pumps.
  template <typename F>
  auto RunClient(F client) {
    // Written by the client thread and read after join, which orders the two accesses. The done
    // flag serves to end the pumping.
    decltype(client()) result{};
    std::atomic<bool> done{false};
    std::thread t([&] {
      result = client();
      done = true;
    });
    EXPECT_TRUE(test::RunUntil([&] { return done.load(); }, 5000));
    t.join();
    // The client can finish before its records have been dispatched, so what is still queued is
    // handled before a test looks at Log.
    test::ProcessToolkitEvents();
    plattest::Drain();
    return result;
  }

  std::vector<std::string> ReceivedPaths() const {
    std::vector<std::string> out;
    for (const auto& l : Log())
      if (l.message == WM_OPENFILERECORD) {
        const char* block = reinterpret_cast<const char*>(l.wParam);
        // Both parameters must lie in one allocation, the name at its fixed offset, or freeing
        // wParam alone would not release the record.
        EXPECT_EQ(reinterpret_cast<const char*>(l.lParam), block + kRecordFolderSize);
        out.push_back(std::string(block) + "|" + std::string(block + kRecordFolderSize));
      }
    return out;
  }

  std::string folder;
};

TEST_F(HandOverTest, FilesArriveLastFirstWithCanonicalPaths) {
  ASSERT_TRUE(zoltest::WriteFile(folder + "one.pn", "1"));
  ASSERT_TRUE(zoltest::WriteFile(folder + "two file.pn", "2"));
  std::string backslashed = folder + "sub/..";
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  const auto records = std::vector<std::vector<char>>{Record(folder, "one.pn"), Record(backslashed, "two file.pn")};
  // Failed does not mean that nothing arrived: the first record is sound and is still delivered,
  // hence the one path expected below.
  EXPECT_EQ(RunClient([&] { return HandOverFiles("handover-test", records); }), HandOverResult::Failed)
      << "sub/.. does not exist, so the second record must be refused";
  EXPECT_EQ(ReceivedPaths().size(), 1u);
  // Clearing the log drops the last pointers to these blocks, so they are freed first.
  for (const auto& l : Log())
    if (l.message == WM_OPENFILERECORD) std::free(reinterpret_cast<void*>(l.wParam));

  std::filesystem::create_directory(folder + "sub");
  Log().clear();
  EXPECT_EQ(RunClient([&] { return HandOverFiles("handover-test", records); }), HandOverResult::Delivered);
  // The expected folder is resolved too, since the temporary folder may itself be reached through
  // links. Backslashes and sub/.. must both be gone from the received path.
  const std::string canonical = std::filesystem::canonical(folder).string() + "/";
  EXPECT_EQ(ReceivedPaths(), (std::vector<std::string>{canonical + "|two file.pn", canonical + "|one.pn"}));
}

TEST_F(HandOverTest, RefusedRecordsPostNothing) {
  ASSERT_TRUE(zoltest::WriteFile(folder + "real.pn", "x"));
  std::filesystem::create_directory(folder + "inner.pn");
  // No byte is zero, so neither part ends inside its space, and a reader that trusted the
  // terminators would run past the record.
  std::vector<char> unterminated(kOpenFileRecordSize, 'a');
  // real.pn exists, so the name with a slash would, joined to "/", lead to a real file; its form
  // alone must get it refused.
  const struct {
    const char* why;
    std::vector<char> record;
  } cases[] = {
      {"missing file", Record(folder, "missing.pn")},
      {"a folder", Record(folder.substr(0, folder.size() - 1), "")},
      {"a folder named as the file", Record(folder, "inner.pn")},
      {"relative folder", Record("tmp/", "real.pn")},
      {"name with a slash", Record("/", folder.substr(1) + "real.pn")},
      {"parts without terminators", unterminated},
  };
  for (const auto& c : cases) {
    Log().clear();
    EXPECT_EQ(RunClient([&] { return HandOverFiles("handover-test", {c.record}); }), HandOverResult::Failed) << c.why;
    EXPECT_TRUE(ReceivedPaths().empty()) << c.why;
  }
}

// Records posted to a window that is gone by the time they are dispatched
// are freed by the dispatch: nobody else owns them then.
using HandOverRecords = plattest::WindowTest;

TEST_F(HandOverRecords, ARecordForAWindowThatHasGoneIsFreed) {
  constexpr int kRecords = 200;
  const auto postAndLose = [] {
    const Wnd gone = CreateWindow(kClass, "gone", WS_POPUP, 0, {0, 0, 50, 50}, 0, 0);
    for (int i = 0; i < kRecords; ++i) {
      // The block comes from calloc because the dispatch releases it with free.
      char* block = static_cast<char*>(std::calloc(kOpenFileRecordSize, 1));
      PostMessage(gone, WM_OPENFILERECORD, reinterpret_cast<std::uintptr_t>(block),
                  reinterpret_cast<std::intptr_t>(block + kRecordFolderSize));
    }
    // The window goes while all 200 messages are still queued, so each is dispatched to a window
    // that no longer exists.
    DestroyWindow(gone);
    plattest::Drain();
  };
  postAndLose();  // the queue and the window table reach their size
  const std::size_t before = mallinfo2().uordblks;
  postAndLose();
  const std::size_t after = mallinfo2().uordblks;
  // If no block were freed, use would grow by about 200 records. The limit of half that leaves
  // room for unrelated allocations.
  EXPECT_LT(after, before + kRecords * kOpenFileRecordSize / 2) << "the records' blocks were not freed";
}

// Sends raw bytes and returns the answer byte, or -1 when the server closed.
int RawExchange(const std::string& bytes) {
  const std::string path = RuntimePath("handover-test", nullptr);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -2;
  if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) return -3;
  // Unsigned, so that an answer of 128 or more does not turn into one of the negative codes.
  unsigned char c = 0;
  const ssize_t n = recv(fd, &c, 1, 0);
  close(fd);
  return n == 1 ? c : -1;
}

TEST_F(HandOverTest, MalformedFramesCloseTheConnectionAndServingGoesOn) {
  // The length is passed apart from the payload so that the two can disagree. The huge length
  // comes with no payload, and the server must close on the header alone instead of waiting for
  // the rest.
  auto frame = [](std::uint32_t kind, std::uint32_t length, std::string payload) {
    const auto h = detail::FrameHeader(kind, length);
    return std::string(h.data(), h.size()) + payload;
  };
  const struct {
    const char* why;
    std::string bytes;
  } cases[] = {
      {"unknown kind", frame(7, 0, "")},
      {"short record", frame(kHandOverOpenFile, 10, std::string(10, 'x'))},
      {"show request with payload", frame(kHandOverShowFrame, 4, "abcd")},
      {"huge length", frame(kHandOverOpenFile, 0xFFFFFFF0u, "")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunClient([&] { return RawExchange(c.bytes); }), -1) << c.why;
  EXPECT_EQ(RunClient([&] { return RawExchange(frame(kHandOverShowFrame, 0, "")); }), DDE_FACK);
  EXPECT_EQ(RunClient([&] { return RequestShowFrame("handover-test"); }), HandOverResult::Delivered);
  const std::string socketPath = RuntimePath("handover-test", nullptr);
  struct stat st {};
  ASSERT_EQ(stat(socketPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its user reaches the socket";
  // TearDown stops the server again, so stopping must also work when none is running. The client
  // below needs no second thread, since no server has to be pumped for an answer.
  StopHandOverServer();
  EXPECT_EQ(RequestShowFrame("handover-test"), HandOverResult::NoServer);
  EXPECT_NE(stat(socketPath.c_str(), &st), 0) << "the socket goes with the server";
}

TEST(PeerUid, ReportsTheConnectingUser) {
  if (getuid() != 0) GTEST_SKIP() << "needs to run as root to connect as another user";
  // A name in the abstract namespace: the other user needs no way through
  // the test's folders, which are the test's own.
  const std::string name = "zol-peer-test-" + std::to_string(getpid());
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copied from the second byte on; the zero left in the first byte is what makes the name
  // abstract.
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  // Every byte within the length belongs to an abstract name, so it must end with the name and not
  // cover the zeros that follow. Both processes use the same value.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), length), 0);
  ASSERT_EQ(listen(server, 1), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setuid(65534) != 0) _exit(2);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) _exit(3);
    char c;
    // Keeps the connection open while the parent asks for the user; the read returns 0 once the
    // parent closes its end.
    if (read(fd, &c, 1) < 0) _exit(4);
    _exit(0);
  }
  // A child that could not connect must not leave the test waiting.
  pollfd waiting{server, POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 5000), 1) << "the other user's process did not connect";
  const int conn = accept(server, nullptr, nullptr);
  ASSERT_GE(conn, 0);
  EXPECT_EQ(PeerUid(conn), 65534);
  close(conn);
  int status = 0;
  waitpid(child, &status, 0);
  close(server);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  // Both ends of a socket pair belong to this process, so this part of the check has a known
  // answer without a second user.
  EXPECT_EQ(PeerUid(pair[0]), static_cast<long>(getuid()));
  close(pair[0]);
  close(pair[1]);
  EXPECT_EQ(PeerUid(-1), -1);
}

}  // namespace
