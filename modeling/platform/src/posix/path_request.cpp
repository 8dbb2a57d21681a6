/*
 * Runs a separate file dialog program and gets one path from it over a Unix socket, calling idle
 * while it waits. RequestPath listens before it starts the program with the socket's path as
 * argument, sends the encoded request once that child has connected, reads one answer message and
 * returns only after the child has ended. EncodePathRequest and DecodePathRequest describe the
 * same byte layout and must change together.
 */
#include "plat/path_request.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <random>

#include "plat/ipc.h"
#include "plat/log.h"

extern char** environ;

namespace plat {
namespace {

// The longest wait between two calls of idle while RequestPath polls.
constexpr int kStepMs = 10;
constexpr long kLingerSeconds = 5;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Removes the socket's name when the request ends, however it ends.
struct SocketName {
  std::string path;
  ~SocketName() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// The process id keeps the names of running processes apart, and the counter those of calls within
// one process, also from several threads.
std::string UniqueSocketName() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  return "pathrequest-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
         std::to_string(random());
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments) {
  if (::access(program.c_str(), X_OK) != 0) return -1;
  // The pointers borrow the strings of program and arguments, which outlive the call; the null
  // ends the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

void AppendText(std::vector<char>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back('\0');
}

// True once the child has ended (and was reaped).
bool Ended(pid_t pid, bool& reaped) {
  if (reaped) return true;
  int status = 0;
  const pid_t r = ::waitpid(pid, &status, WNOHANG);
  // ECHILD means there is no such child left to wait for. Without counting it as ended, the
  // closing loop of RequestPath would never finish.
  if (r == pid || (r < 0 && errno == ECHILD)) reaped = true;
  return reaped;
}

// The started program, as this user: any other peer is turned away.
bool IsOurChild(int fd, pid_t child) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
  return cred.uid == ::getuid() && cred.pid == child;
}

}  // namespace

// The layout is the mode byte, then texts each ended by a NUL, with the owner as decimal digits
// and the proposed name for 'S' alone. Mode 'O' with three empty texts and owner 7 takes 6 bytes:
// 'O', three NULs, '7' and a NUL.
std::vector<char> EncodePathRequest(const PathRequestTexts& request) {
  std::vector<char> out;
  out.push_back(request.mode);
  AppendText(out, request.filters);
  AppendText(out, request.extra);
  AppendText(out, request.initialFolder);
  AppendText(out, std::to_string(request.owner));
  if (request.mode == 'S') AppendText(out, request.proposedName);
  return out;
}

bool DecodePathRequest(const char* bytes, std::size_t size, PathRequestTexts& request) {
  if (!bytes || size < 1 || (bytes[0] != 'O' && bytes[0] != 'S')) return false;
  // Filled apart from the caller's request, which stays untouched when decoding fails.
  PathRequestTexts r;
  r.mode = bytes[0];
  std::vector<std::string> texts;
  std::size_t start = 1;
  for (std::size_t i = 1; i < size; ++i)
    if (bytes[i] == '\0') {
      texts.emplace_back(bytes + start, i - start);
      start = i + 1;
    }
  // For 'O', three NULs and '7' without its NUL, start stays at 4 while size is 5.
  if (start != size) return false;  // a text without its terminator
  const std::size_t expected = r.mode == 'S' ? 5 : 4;
  if (texts.size() != expected) return false;
  r.filters = texts[0];
  r.extra = texts[1];
  r.initialFolder = texts[2];
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  r.owner = std::strtol(texts[3].c_str(), &end, 10);
  // The empty text needs its own test: strtol stops at its NUL, so *end alone would accept it.
  if (texts[3].empty() || *end || errno) return false;
  if (r.mode == 'S') r.proposedName = texts[4];
  request = r;
  return true;
}

PathRequestResult RequestPath(const std::string& program, const PathRequestTexts& request, std::string& answer,
                              const std::function<void()>& idle, int connectMs) {
  answer.clear();
  const std::vector<char> message = EncodePathRequest(request);
  if (message.size() > kPathRequestBytes) {
    LogNote(kLogWarning, "The file dialog's request is longer than its message holds: cancelled.");
    return PathRequestResult::Cancelled;
  }
  SocketName name;
  name.path = RuntimePath(UniqueSocketName(), nullptr);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.path.empty() || name.path.size() >= sizeof address.sun_path) {
    LogNote(kLogWarning, "No private folder for the file dialog's socket: no file dialog.");
    // An empty path keeps the destructor of SocketName from unlinking anything.
    name.path.clear();
    return PathRequestResult::NoSocket;
  }
  std::memcpy(address.sun_path, name.path.c_str(), name.path.size() + 1);

  Fd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  // bind creates the socket file under the umask, so others have no access even before the chmod
  // below. The umask belongs to the whole process and is put back right after.
  const mode_t oldMask = ::umask(077);
  const bool bound =
      listener.get() >= 0 && ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(oldMask);
  if (!bound) {
    // Never unlink a name this request did not make.
    name.path.clear();
    LogNote(kLogWarning, "The file dialog's socket could not be made: no file dialog.");
    return PathRequestResult::NoSocket;
  }
  if (::chmod(name.path.c_str(), 0600) != 0 || ::listen(listener.get(), 2) != 0) return PathRequestResult::NoSocket;

  const pid_t child = Spawn(program, {name.path});
  if (child < 0) {
    LogNote(kLogWarning, "The file dialog program " + program + " could not be started.");
    return PathRequestResult::NoProgram;
  }

  bool reaped = false;
  Fd connection;
  // One byte more than the longest path with its NUL, so an answer that is too long shows by its
  // length or by MSG_TRUNC.
  std::vector<char> reply(kMaxPathAnswer + 2);
  PathRequestResult result = PathRequestResult::NoProgram;
  bool answered = false;
  const auto spawned = std::chrono::steady_clock::now();
  bool stopped = false;
  while (!answered) {
    // The limit covers connecting alone; once connected, the user may take any time to choose.
    if (connection.get() < 0 && std::chrono::steady_clock::now() - spawned > std::chrono::milliseconds(connectMs)) {
      LogNote(kLogWarning, "The file dialog program did not connect in time: stopped, a cancel.");
      ::kill(child, SIGKILL);
      stopped = true;
      result = PathRequestResult::Cancelled;
      break;
    }
    // A program that has ended may still have left its answer (or its
    // connection) waiting: that is read before giving up.
    const bool ended = Ended(child, reaped);
    // Waits on the listener until the child has connected, then on the connection.
    pollfd p{connection.get() >= 0 ? connection.get() : listener.get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, ended ? 0 : kStepMs);
    if (idle) idle();
    if (ready <= 0) {
      if (ended) break;
      continue;
    }
    if (connection.get() < 0) {
      Fd peer(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (peer.get() < 0) continue;
      if (!IsOurChild(peer.get(), child)) {
        LogNote(kLogWarning, "A process other than the file dialog program connected to its socket: turned away.");
        // The peer is closed on leaving this pass, and the listener goes on waiting for the child.
        continue;
      }
      if (::send(peer.get(), message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()))
        break;
      // peer closes its descriptor at the end of this block, so the connection keeps a duplicate.
      connection.reset(::dup(peer.get()));
      continue;
    }
    msghdr header{};
    iovec part{reply.data(), reply.size()};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    const ssize_t got = ::recvmsg(connection.get(), &header, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    answered = true;
    if (got <= 0) break;  // the program closed without answering
    // The path and its terminating NUL; an empty path is a cancel.
    const std::size_t length = static_cast<std::size_t>(got) - 1;
    // "/a" with its NUL arrives as 3 bytes and gives length 2. A lone NUL gives length 0 and
    // counts as Answered with an empty answer. A NUL inside the path is refused.
    if ((header.msg_flags & MSG_TRUNC) || length > kMaxPathAnswer || reply[length] != '\0' ||
        std::memchr(reply.data(), '\0', length) != nullptr) {
      LogNote(kLogWarning, "The file dialog program's answer does not fit the request record: refused.");
      result = PathRequestResult::Refused;
    } else {
      answer.assign(reply.data(), length);
      result = PathRequestResult::Answered;
    }
  }
  // Closed before the wait, so the program sees the end of the connection.
  connection.reset(-1);
  // The program ends by itself after answering; keep painting until it has,
  // and stop it when it lingers.
  const std::time_t started = ::time(nullptr);
  while (!Ended(child, reaped)) {
    // The kill may repeat on each pass until Ended has reaped the child; an unreaped child keeps
    // its process id.
    if ((answered || stopped) && ::time(nullptr) - started > kLingerSeconds) ::kill(child, SIGKILL);
    ::usleep(kStepMs * 1000);
    if (idle) idle();
  }
  return result;
}

}  // namespace plat
