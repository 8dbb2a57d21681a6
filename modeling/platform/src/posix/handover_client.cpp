// The second instance's side of the hand-over: plain sockets, so it needs no
// toolkit application.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plat/ipc.h"
#include "plat/log.h"
#include "plat/win32_values.h"
#include "wire.h"

namespace plat {
namespace {

// Owns one stream socket from construction to destruction. A failure while connecting leaves fd_
// at -1, and refused_ then tells a peer of another user from no server at all.
class Connection {
 public:
  explicit Connection(const std::string& path) {
    sockaddr_un addr{};
    // The path needs room for its terminating NUL as well; a longer one ends here and reads as not
    // connected.
    if (path.size() >= sizeof addr.sun_path) return;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
    // The paths of the user's files go to no process of another user.
    if (fd_ >= 0 && PeerUid(fd_) != static_cast<long>(getuid())) {
      LogNote(kLogWarning, "The hand-over channel " + path + " is held by another user: nothing was handed over.");
      ::close(fd_);
      fd_ = -1;
      refused_ = true;
    }
  }
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Connected, but to a process of another user.
  bool refused() const { return refused_; }

  bool SendAll(const char* data, std::size_t size) {
    while (size > 0) {
      // MSG_NOSIGNAL turns a closed peer into an error return, where a SIGPIPE would end this
      // process by default. A stream socket may take only part of the data, hence the loop.
      const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  // One acknowledgement byte, waited for up to the hand-over time-out.
  bool Acknowledged() {
    pollfd p{fd_, POLLIN, 0};
    int r;
    // A wait broken by a signal starts again with the full time-out.
    do r = poll(&p, 1, kHandOverTimeoutMs);
    while (r < 0 && errno == EINTR);
    unsigned char ack = 0;
    // A time-out (r is 0), a closed peer (recv gives 0) and a different byte all count as not
    // acknowledged.
    return r == 1 && ::recv(fd_, &ack, 1, 0) == 1 && ack == DDE_FACK;
  }

  // One frame is the header, then the payload if there is one; the next frame is not sent before
  // this one was acknowledged or failed.
  bool Send(std::uint32_t kind, const char* payload, std::size_t size) {
    const auto header = detail::FrameHeader(kind, static_cast<std::uint32_t>(size));
    return SendAll(header.data(), header.size()) && (size == 0 || SendAll(payload, size)) && Acknowledged();
  }

 private:
  int fd_ = -1;
  bool refused_ = false;
};

}  // namespace

HandOverResult HandOverFiles(const std::string& service, const std::vector<std::vector<char>>& records) {
  Connection c(RuntimePath(service, nullptr));
  if (c.refused()) return HandOverResult::Refused;
  if (!c.connected()) return HandOverResult::NoServer;
  bool all = true;
  // The records go out from last to first.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->size() != kOpenFileRecordSize) {
      all = false;
      continue;
    }
    // Send stands before && so that the remaining records are still sent after one has failed.
    all = c.Send(kHandOverOpenFile, it->data(), it->size()) && all;
  }
  return all ? HandOverResult::Delivered : HandOverResult::Failed;
}

HandOverResult RequestShowFrame(const std::string& service) {
  Connection c(RuntimePath(service, nullptr));
  if (c.refused()) return HandOverResult::Refused;
  if (!c.connected()) return HandOverResult::NoServer;
  return c.Send(kHandOverShowFrame, nullptr, 0) ? HandOverResult::Delivered : HandOverResult::Failed;
}

}  // namespace plat
