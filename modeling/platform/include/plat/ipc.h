#pragma once
// Single instance lock and the hand-over of files to the running instance.
//
// The lock is an flock on "<name>.lock" in the per-user runtime folder
// (XDG_RUNTIME_DIR when it is private to the user, else a folder of the
// user's own, mode 0700, in the temporary folder); the kernel releases it
// when the holder dies. The hand-over channel is a local socket beside it;
// each end talks only to a process of the same user.
//
// Wire format, both ends ours: big-endian u32 kind, u32 length, payload.
// Kind 1 carries one 518-byte OpenFileRecord, kind 0 (no payload) asks the
// running instance to show its frame. Each frame is answered by one byte:
// DDE_FACK when taken, 0 when the record was refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plat/types.h"

namespace plat {

inline constexpr std::size_t kRecordFolderSize = 261;
inline constexpr std::size_t kRecordNameSize = 257;
inline constexpr std::size_t kOpenFileRecordSize = kRecordFolderSize + kRecordNameSize;
inline constexpr std::uint32_t kHandOverShowFrame = 0;
inline constexpr std::uint32_t kHandOverOpenFile = 1;
inline constexpr int kHandOverTimeoutMs = 10000;

// Folder where the lock and the socket live, ending with '/': empty when the
// user has no private folder for them.
std::string RuntimeFolder();
// Full path of the lock file or socket for a name ("x" -> "<folder>/x");
// empty without a runtime folder.
std::string RuntimePath(const std::string& name, const char* suffix);

class InstanceLock {
 public:
  enum class State { Acquired, HeldElsewhere, Unavailable };
  InstanceLock() = default;
  explicit InstanceLock(const std::string& name);
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  State state() const { return state_; }
  // The lock file stays open either way and is closed here or on destruction.
  void Release();

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

// Starts the hand-over server of the running instance. Accepted records are
// copied into a fresh block (free it with std::free), both parts terminated,
// the path made canonical, and posted to target as WM_OPENFILERECORD
// (wParam = block, lParam = block + 261); a record whose window has gone
// when it is dispatched is freed there. mayReplaceStale: this process holds
// the instance lock, so a socket left by a dead instance may be removed.
bool StartHandOverServer(const std::string& service, Wnd target, bool mayReplaceStale);
void StopHandOverServer();
bool HandOverServerRunning();

// Refused: the listening process belongs to another user; nothing was sent.
enum class HandOverResult { Delivered, NoServer, Failed, Refused };
// Second instance: sends the records, the last one first, each waited for up
// to kHandOverTimeoutMs. Plain sockets, no toolkit application needed.
HandOverResult HandOverFiles(const std::string& service, const std::vector<std::vector<char>>& records);
HandOverResult RequestShowFrame(const std::string& service);

// User id of the process at the other end of a connected local socket, -1 when unknown.
long PeerUid(int fd);

}  // namespace plat
