// The end of a process whose display went away, in child processes: the
// toolkit's warning of a broken connection runs the program's handler once
// and ends the process at once; a fault among the static destructors of an
// exit() called inside the crash guard ends it without the crash handler,
// which would walk what is being torn down.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "plat/crash.h"
#include "plat/display_lost.h"
#include "plat/test.h"

namespace {

// What the child told through its pipe, and how it ended.
struct ChildOutcome {
  std::string told;
  bool exited = false;
  int code = -1;
  int signal = 0;
};

int gToldFd = -1;

void Tell(char what) {
  if (gToldFd >= 0 && write(gToldFd, &what, 1) != 1) _exit(99);
}

ChildOutcome RunChild(const std::function<int()>& work) {
  int fds[2];
  ChildOutcome outcome;
  if (pipe(fds) != 0) return outcome;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    gToldFd = fds[1];
    _exit(work());
  }
  close(fds[1]);
  char c = 0;
  while (read(fds[0], &c, 1) == 1) outcome.told += c;
  close(fds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return outcome;
  outcome.exited = WIFEXITED(status);
  if (outcome.exited) outcome.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

TEST(DisplayLost, TheToolkitsWarningRunsTheHandlerOnceAndEndsTheProcess) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  const struct {
    const char* warning;
    bool lost;
  } cases[] = {
      {"The X11 connection broke (error 1). Did the X11 server die?", true},
      {"The X11 connection broke: I/O error (code 1)", true},
      {"The Wayland connection broke. Did the Wayland compositor die?", true},
      {"QXcbConnection: XCB error: 3 (BadWindow)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const ChildOutcome outcome = RunChild([&c] {
      plat::SetDisplayLostHandler([] { Tell(plat::DisplayLost() ? 'L' : 'h'); });
      plat::test::ToolkitWarning(c.warning);
      // A second warning of the same kind, had the process gone on.
      plat::test::ToolkitWarning(c.warning);
      return 7;
    });
    ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.code, c.lost ? 1 : 7);
    EXPECT_EQ(outcome.told, c.lost ? "L" : "");
  }
}

// Made before the guard, so destroyed after its exit hook ran; its
// destructor faults as one walking a torn-down table would.
struct FaultsWhenDestroyed {
  ~FaultsWhenDestroyed() { raise(SIGSEGV); }
};

TEST(DisplayLost, AFaultAmongTheDestructorsOfAnExitInsideTheGuardEndsWithoutTheHandler) {
  const ChildOutcome outcome = RunChild([] {
    static FaultsWhenDestroyed torn;
    (void)torn;
    return plat::RunGuarded([]() -> int { std::exit(3); },
                            [](const plat::CrashInfo&) { Tell(plat::ProcessEnding() ? 'E' : 'c'); });
  });
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.told, "");
}

}  // namespace
