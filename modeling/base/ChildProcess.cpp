#include "base/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);

// A descriptor that becomes readable when the child exits, so that the wait
// between two looks ends at once; -1 where the system has none (the wait
// then runs its whole step).
class ExitNotice {
 public:
  explicit ExitNotice(pid_t pid) : fd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
  ~ExitNotice() {
    if (fd_ >= 0) ::close(fd_);
  }
  ExitNotice(const ExitNotice&) = delete;
  ExitNotice& operator=(const ExitNotice&) = delete;
  void Wait(std::chrono::milliseconds step) const {
    if (fd_ < 0) {
      std::this_thread::sleep_for(step);
      return;
    }
    pollfd exited{fd_, POLLIN, 0};
    ::poll(&exited, 1, static_cast<int>(step.count()));
  }

 private:
  int fd_;
};

void Stop(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Starts the program with its output where the bounds send it, the signal
// of the file bound at its default and the bound itself set before the
// program runs its first instruction, so that no byte it writes escapes it.
// Between fork and exec the child makes only calls that are safe there; a
// failure to start comes back through a pipe closed by the exec. Returns the
// child, or -1 with the reason.
pid_t StartChild(const char* program, char* const* argv, const ChildBounds& bounds, std::string& error) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  const char* output = bounds.outputPath.empty() ? nullptr : bounds.outputPath.c_str();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    int failed = 0;
    if (output) {
      const int fd = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
      if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) failed = errno;
      if (fd > 2) ::close(fd);
    }
    if (!failed) {
      struct sigaction standard {};
      standard.sa_handler = SIG_DFL;
      ::sigaction(SIGXFSZ, &standard, nullptr);
      if (bounds.fileBytes > 0) {
        const struct rlimit limit {bounds.fileBytes, bounds.fileBytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) failed = errno;
      }
    }
    if (!failed) {
      ::execve(program, argv, environ);
      failed = errno;
    }
    [[maybe_unused]] const ssize_t told = ::write(report[1], &failed, sizeof failed);
    ::_exit(127);
  }
  ::close(report[1]);
  if (pid < 0) {
    error = std::strerror(errno);
    ::close(report[0]);
    return -1;
  }
  int failed = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &failed, sizeof failed);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failed)) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    error = std::strerror(failed);
    return -1;
  }
  return pid;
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

std::uint64_t ResidentBytesOf(int pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/statm";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(file, "%llu %llu", &size, &resident);
  std::fclose(file);
  if (read != 2) return 0;
  return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::chrono::milliseconds CpuTimeOf(int pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return std::chrono::milliseconds(0);
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  // The program's name in parentheses may hold blanks: the fields are
  // counted after its closing one. User and system time are the 14th and
  // 15th fields, in clock ticks.
  const char* rest = read ? std::strrchr(line, ')') : nullptr;
  unsigned long long user = 0, system = 0;
  if (!rest || std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
    return std::chrono::milliseconds(0);
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(static_cast<long long>((user + system) * 1000 / static_cast<unsigned long long>(ticks)));
}

ChildResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                            std::chrono::milliseconds timeout, const std::function<bool()>& poll) {
  return RunChildProcess(program, args, timeout, poll, ChildBounds{});
}

ChildResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                            std::chrono::milliseconds timeout, const std::function<bool()>& poll,
                            const ChildBounds& bounds) {
  ChildResult result;
  std::vector<std::string> owned{program};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = StartChild(program.c_str(), argv.data(), bounds, result.error);
  if (pid < 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const ExitNotice exitNotice(pid);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return ChildResultOfStatus(status);
    if (done < 0 && errno != EINTR) {
      result.outcome = ChildOutcome::Failed;
      result.error = std::strerror(errno);
      return result;
    }
    if (bounds.residentBytes > 0 && ResidentBytesOf(pid) > bounds.residentBytes) {
      Stop(pid);
      result.outcome = ChildOutcome::Failed;
      result.memoryExceeded = true;
      return result;
    }
    if (bounds.cpuTime.count() > 0 && CpuTimeOf(pid) > bounds.cpuTime) {
      Stop(pid);
      result.outcome = ChildOutcome::Failed;
      result.cpuExceeded = true;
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
    exitNotice.Wait(kPollStep);
  }
}
