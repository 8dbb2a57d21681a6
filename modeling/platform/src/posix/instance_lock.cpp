/*
 * Holds an exclusive, non-blocking flock on a file named after the instance for as long as the
 * object lives, and keeps in its state whether that worked. The lock goes with the open
 * descriptor, so closing it gives the lock up; the file itself stays in place.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "plat/ipc.h"
#include "plat/log.h"

namespace plat {

InstanceLock::InstanceLock(const std::string& name) {
  const std::string path = RuntimePath(name, ".lock");
  // No symbolic links, and only a file of our own: the folder may be shared.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    plat::LogNote(plat::kLogWarning, "Instance lock unavailable: " + path);
    Release();
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
    state_ = State::Acquired;
  else
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
}

// The source is left with -1 and Unavailable, so its destructor does not close the descriptor that
// moved.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Unavailable)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
  }
  return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Unavailable;
}

}  // namespace plat
