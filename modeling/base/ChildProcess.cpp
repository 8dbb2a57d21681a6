#include "base/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);

void Stop(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

ChildResult ChildResultOfStatus(int status) {
  ChildResult result;
  if (WIFEXITED(status)) {
    result.outcome = ChildOutcome::Exited;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.outcome = ChildOutcome::Failed;
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  return result;
}

ChildResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                            std::chrono::milliseconds timeout, const std::function<bool()>& poll) {
  ChildResult result;
  std::vector<std::string> owned{program};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    result.error = std::strerror(started);
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return ChildResultOfStatus(status);
    if (done < 0 && errno != EINTR) {
      result.outcome = ChildOutcome::Failed;
      result.error = std::strerror(errno);
      return result;
    }
    if (poll && poll()) {
      Stop(pid);
      result.outcome = ChildOutcome::Cancelled;
      return result;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Stop(pid);
      result.outcome = ChildOutcome::TimedOut;
      return result;
    }
    std::this_thread::sleep_for(kPollStep);
  }
}
