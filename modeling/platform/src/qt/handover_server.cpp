// The running instance's side of the hand-over: a local stream socket in
// the user's runtime folder, served from the toolkit's event loop.
#include <QByteArray>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "../posix/handover_record.h"
#include "../posix/wire.h"
#include "app.h"
#include "plat/ipc.h"
#include "plat/log.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace plat {
namespace {

// A peer's connection, by its socket.
struct HandoverConnection {
  QSocketNotifier* notifier = nullptr;
  // Bytes received but not yet served; it may end in part of a frame, which waits here for the
  // next Read.
  QByteArray buffer;
};

// A descriptor of -1 means no server runs, which is what HandOverServerRunning and
// StopHandOverServer test. The path is kept so that stopping can remove the socket file.
struct Server {
  int fd = -1;
  std::string path;
  std::unique_ptr<QSocketNotifier> notifier;
  std::map<int, HandoverConnection> connections;
  Wnd target = 0;
};
Server gServer;

// Ends a connection; its notifier goes once its own signal has returned.
void Close(int fd) {
  const auto at = gServer.connections.find(fd);
  if (at == gServer.connections.end()) return;
  at->second.notifier->setEnabled(false);
  at->second.notifier->deleteLater();
  ::close(fd);
  gServer.connections.erase(at);
}

// MSG_NOSIGNAL keeps a peer that has already gone from raising SIGPIPE, which would end the
// program by default. Only an interrupted send is retried; after another failure the answer is
// dropped.
void Answer(int fd, std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  while (::send(fd, &c, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// The payload must hold exactly kOpenFileRecordSize bytes, which ServeFrames has checked, since
// the copy takes that many without looking.
bool DeliverRecord(const QByteArray& payload) {
  if (!IsWindow(gServer.target)) return false;
  char* block = static_cast<char*>(std::malloc(kOpenFileRecordSize));
  if (!block) return false;
  std::memcpy(block, payload.constData(), kOpenFileRecordSize);
  // Both message parameters point into the one block, the second kRecordFolderSize bytes in. Once
  // posted the block must stay allocated, so it is freed here only when either step fails.
  if (!detail::CanonicalizeOpenFileRecord(block) ||
      !PostMessage(gServer.target, WM_OPENFILERECORD, reinterpret_cast<std::uintptr_t>(block),
                   reinterpret_cast<std::intptr_t>(block + kRecordFolderSize))) {
    plat::LogNote(plat::kLogWarning, "Hand-over record refused.");
    std::free(block);
    return false;
  }
  return true;
}

void ShowFrame() {
  if (!IsWindow(gServer.target)) return;
  if (IsIconic(gServer.target))
    ShowWindow(gServer.target, SW_RESTORE);
  else
    SetForegroundWindow(gServer.target);
}

// Serves every complete frame in the buffer; false on a malformed frame.
bool ServeFrames(int fd, QByteArray& buffer) {
  // A frame starts with two big-endian 32-bit numbers, kind and length, hence the 8 bytes. With 20
  // bytes holding two show-frame requests and 4 bytes of a third, the buffer shrinks to 12, then
  // to 4, and the loop ends with those 4 kept.
  while (buffer.size() >= 8) {
    const std::uint32_t kind = detail::ReadBigEndian32(buffer.constData());
    const std::uint32_t length = detail::ReadBigEndian32(buffer.constData() + 4);
    const bool valid = (kind == kHandOverShowFrame && length == 0) ||
                       (kind == kHandOverOpenFile && length == kOpenFileRecordSize);
    // Checked before waiting for the payload, so a peer cannot announce an arbitrary length and
    // have the buffer grow towards it.
    if (!valid) return false;
    if (static_cast<std::uint32_t>(buffer.size()) < 8 + length) return true;
    const QByteArray payload = buffer.mid(8, static_cast<qsizetype>(length));
    buffer.remove(0, static_cast<qsizetype>(8 + length));
    if (kind == kHandOverShowFrame) {
      ShowFrame();
      Answer(fd, DDE_FACK);
    } else {
      Answer(fd, DeliverRecord(payload) ? DDE_FACK : 0);
    }
  }
  return true;
}

// Reads what the peer sent and serves its complete frames.
void Read(int fd) {
  // Looked up by socket, since Close erases the entry.
  const auto at = gServer.connections.find(fd);
  if (at == gServer.connections.end()) return;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got > 0) {
      at->second.buffer.append(chunk, static_cast<qsizetype>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer finished sending; EAGAIN only means that the non-blocking socket is
    // drained. Frames that arrived complete before the end are still served below, before the
    // connection closes.
    const bool ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    if (!ServeFrames(fd, at->second.buffer)) {
      plat::LogNote(plat::kLogWarning, "Malformed hand-over frame; connection closed.");
      Close(fd);
    } else if (ended) {
      Close(fd);
    }
    return;
  }
}

// Takes all waiting connections in one go; the listening socket is non-blocking, so accept4 fails
// once none is left and the loop returns.
void Accept() {
  for (;;) {
    const int fd = ::accept4(gServer.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (PeerUid(fd) != static_cast<long>(getuid())) {
      plat::LogNote(plat::kLogWarning, "Hand-over connection of another user refused.");
      ::close(fd);
      continue;
    }
    HandoverConnection& c = gServer.connections[fd];
    c.notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read);
    // Captures the number rather than the map entry, so the handler holds no reference that Close
    // could leave dangling.
    QObject::connect(c.notifier, &QSocketNotifier::activated, [fd] { Read(fd); });
  }
}

// A listening socket at the path, reachable by its user only; -1 with the
// reason when none could be made.
int Listen(const std::string& path, bool mayReplaceStale, std::string& reason) {
  sockaddr_un address{};
  // The terminating zero must fit too: with a sun_path of 108 bytes, the longest path accepted has
  // 107.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    reason = "the socket path is too long";
    return -1;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // bind fails when a file already exists at the path, even one left by a program that no longer
  // runs. Without this permission an existing file makes Listen fail.
  if (mayReplaceStale) ::unlink(path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  // The mode is narrowed before listen, as no peer can connect until the socket is listening.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
    // Read before close, which may overwrite errno.
    reason = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Replaces a server that is already running, closing its connections; if Listen then fails, none
// runs.
bool StartHandOverServer(const std::string& service, Wnd target, bool mayReplaceStale) {
  if (!detail::EnsureApplicationForWindows()) return false;
  StopHandOverServer();
  const std::string path = RuntimePath(service, nullptr);
  std::string reason;
  const int fd = Listen(path, mayReplaceStale, reason);
  if (fd < 0) {
    plat::LogNote(plat::kLogWarning, "Hand-over service unavailable: " + reason);
    return false;
  }
  gServer.fd = fd;
  gServer.path = path;
  gServer.notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(fd), QSocketNotifier::Read);
  QObject::connect(gServer.notifier.get(), &QSocketNotifier::activated, [] { Accept(); });
  gServer.target = target;
  return true;
}

// May be called with no server running. Connections go first, each Close erasing the entry the
// loop looks at.
void StopHandOverServer() {
  while (!gServer.connections.empty()) Close(gServer.connections.begin()->first);
  // The notifier must go before its descriptor is closed, or it would watch a number the system
  // can hand out again.
  gServer.notifier.reset();
  if (gServer.fd >= 0) {
    ::close(gServer.fd);
    ::unlink(gServer.path.c_str());
  }
  gServer.fd = -1;
  gServer.path.clear();
  gServer.target = 0;
}

bool HandOverServerRunning() { return gServer.fd >= 0; }

}  // namespace plat
