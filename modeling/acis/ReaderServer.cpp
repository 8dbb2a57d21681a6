/*
 * Runs orders through a helper process that stays alive between calls. The helper has one end of a
 * socket pair as its standard input; an order goes out as arguments, and two lines come back, the
 * process id of the child and later its wait status. Between the two, the caller's poll and the
 * deadline can have the child killed. When the connection is lost the helper is dropped, and the
 * next order starts another. The one connection carries one order at a time, so calls must not
 * overlap.
 */
#include "acis/ReaderServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "kernel/ExchangeReaderOrder.h"

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);
// The longest line the server answers: a process id or a wait status.
constexpr std::size_t kLongestAnswer = 64;

// The whole text must be the number: "12" passes, "12x" and an empty text do not.
bool ParseNumber(const std::string& text, long long& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty();
}

class ReaderServer {
 public:
  ReaderServer() = default;
  ~ReaderServer() { Stop(); }
  ReaderServer(const ReaderServer&) = delete;
  ReaderServer& operator=(const ReaderServer&) = delete;

  ChildResult Run(const std::string& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds timeout, const std::function<bool()>& poll) {
    ChildResult result;
    if (program != program_) Stop();
    // An order the server did not take (it went away since the last one)
    // goes to a new server, once.
    std::string line;
    long long child = -1;
    bool taken = false;
    for (int attempt = 0; attempt < 2 && !taken; ++attempt) {
      taken = Send(program, arguments, result.error) && ReadLine(line, -1) && ParseNumber(line, child);
      if (!taken) Stop();
    }
    if (!taken) return result;
    // No process has such an id, and kill() would take 0 or a negative number for a whole group of
    // processes.
    if (child <= 0) return result;
    // The time runs from here, so starting the helper is not counted against the child.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    ChildOutcome stopped = ChildOutcome::Exited;
    for (;;) {
      // Asked only until the first reason to stop, so that reason stands and one kill is sent. The
      // loop still waits for the status line: left unread, it would be taken for the next order's
      // process id.
      if (stopped == ChildOutcome::Exited) {
        if (poll && poll()) {
          stopped = ChildOutcome::Cancelled;
        } else if (std::chrono::steady_clock::now() >= deadline) {
          stopped = ChildOutcome::TimedOut;
        }
        if (stopped != ChildOutcome::Exited) ::kill(static_cast<pid_t>(child), SIGKILL);
      }
      if (ReadLine(line, static_cast<int>(kPollStep.count()))) break;
      // ReadLine is false after a mere wait too; only the closed descriptor shows that the helper
      // is gone.
      if (fd_ < 0) return Lost(result);
    }
    long long status = 0;
    if (!ParseNumber(line, status)) return Lost(result);
    if (stopped != ChildOutcome::Exited) {
      result.outcome = stopped;
      return result;
    }
    return ChildResultOfStatus(static_cast<int>(status));
  }

 private:
  bool Start(const std::string& program, std::string& error) {
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      error = std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 stays open across exec, while both original ends close there.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    std::string name = program, serve = kern::ExchangeReaderServeWord;
    char* argv[] = {name.data(), serve.data(), nullptr};
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (started != 0) {
      ::close(ends[0]);
      // posix_spawn returns its error number and does not promise to set errno.
      error = std::strerror(started);
      return false;
    }
    pid_ = pid;
    fd_ = ends[0];
    program_ = program;
    return true;
  }

  void Stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
    program_.clear();
    // Half an answer of the old helper must not be read as the start of the new one's.
    buffer_.clear();
  }

  bool Send(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
    if (fd_ < 0 && !Start(program, error)) return false;
    std::string order;
    // Each argument ends with a zero byte: "a" and "bc" go out as five bytes.
    for (const std::string& a : arguments) order += a + '\0';
    for (std::size_t sent = 0; sent < order.size();) {
      // The socket may take only a part, hence the loop. MSG_NOSIGNAL makes a closed connection an
      // error here instead of a SIGPIPE that could end this process.
      const ssize_t n = ::send(fd_, order.data() + sent, order.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = std::strerror(errno);
        return false;
      }
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  // A line of the server's answer, waiting at most that long (-1: as long as
  // it takes); false without one, and the connection closed when it ended.
  bool ReadLine(std::string& line, int milliseconds) {
    for (;;) {
      // One chunk can bring both lines; what follows the first line end stays in the buffer for
      // the next call.
      const std::size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, milliseconds);
      if (polled < 0 && errno == EINTR) continue;
      if (polled == 0) return false;
      char chunk[256];
      const ssize_t got = polled > 0 ? ::recv(fd_, chunk, sizeof chunk, 0) : -1;
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        Stop();
        return false;
      }
      buffer_.append(chunk, static_cast<std::size_t>(got));
      // Its answers are numbers: a longer line is no answer of the server's.
      if (buffer_.size() > kLongestAnswer) {
        Stop();
        return false;
      }
    }
  }

  ChildResult& Lost(ChildResult& result) {
    Stop();
    result.outcome = ChildOutcome::Failed;
    return result;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string program_;
  std::string buffer_;
};

}  // namespace

ChildResult RunReaderOrder(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout, const std::function<bool()>& poll) {
  // Made on the first order; its destructor stops the helper when the program exits normally.
  static ReaderServer server;
  return server.Run(program, arguments, timeout, poll);
}
