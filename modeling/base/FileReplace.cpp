#include "base/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxLinks = 40;
constexpr int kNameTries = 100;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets from open(): 0666 less the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Copies the whole content of one open file over the start of another and
// cuts the other to that length, then flushes it to disk.
bool CopyContent(int from, int to) {
  std::vector<char> buffer(std::size_t{1} << 20);
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
  return ::ftruncate(to, at) == 0 && ::fsync(to) == 0;
}

// Closes the descriptor when it goes.
struct FileDescriptor {
  explicit FileDescriptor(int value) : fd(value) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return current;
    const std::string link(buffer.data(), static_cast<std::size_t>(n));
    current = !link.empty() && link[0] == '/' ? link : FolderOf(current) + "/" + link;
  }
  return current;
}

bool InLinkLoop(const std::string& path) {
  struct stat st {};
  return ::lstat(FollowLinks(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileReplacement::FileReplacement(const std::string& target) {
  if (target.empty()) {
    error_ = "no file name";
    return;
  }
  target_ = FollowLinks(target);
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    linkLoop_ = true;
    error_ = std::string(std::strerror(ELOOP)) + ": " + target;
    return;
  }
  folder_ = FolderOf(target_);
  fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) {
    unnamed_ = true;
    writePath_ = "/proc/self/fd/" + std::to_string(fd_);
    // Without /proc the unnamed file cannot be opened by path.
    if (::access(writePath_.c_str(), W_OK) == 0) return;
    ::close(fd_);
    fd_ = -1;
    unnamed_ = false;
  }
  std::string name = folder_ + "/." + NameOf(target_) + ".XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  tempName_ = name;
  writePath_ = name;
}

FileReplacement::~FileReplacement() { Discard(); }

void FileReplacement::Discard() {
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writePath_.clear();
}

bool FileReplacement::Fail(const std::string& step) {
  error_ = step + ": " + std::strerror(errno);
  Discard();
  return false;
}

// The old file's owner, group and mode; a new file's mode as open() gives it.
bool FileReplacement::TakeOwnersAndMode() {
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0) return ::fchmod(fd_, NewFileMode()) == 0;
  // Giving a file away takes privileges; the group alone may still be ours to set.
  if (::fchown(fd_, st.st_uid, st.st_gid) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
  return ::fchmod(fd_, st.st_mode & 07777) == 0;
}

// A name in the folder for an unnamed file; the name is set on success.
bool FileReplacement::GiveName(std::string& name) {
  for (int i = 0; i < kNameTries; ++i) {
    name = folder_ + "/." + NameOf(target_) + "." + UniqueSuffix();
    if (::linkat(AT_FDCWD, writePath_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "nothing was written";
    return false;
  }
  if (::fsync(fd_) != 0) return Fail("cannot flush " + target_ + " to disk");
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) return CommitInPlace();
  if (!TakeOwnersAndMode()) return Fail("cannot set the mode of " + target_);
  if (unnamed_ && !GiveName(tempName_)) {
    tempName_.clear();
    return Fail("cannot name the new " + target_);
  }
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) return Fail("cannot replace " + target_);
  tempName_.clear();
  Discard();
  // The new file is in place; a folder that cannot be flushed only leaves
  // the rename to the system's own time.
  if (!SyncFolder(folder_)) error_ = "cannot flush the folder " + folder_ + ": " + std::strerror(errno);
  return true;
}

// The old content first goes whole to a file of its own beside the target,
// which is flushed with its folder; only then is the target overwritten. A
// failed overwrite puts the old content back; the copy goes once the target
// holds a whole version again.
bool FileReplacement::CommitInPlace() {
  const FileDescriptor target(::open(target_.c_str(), O_RDWR | O_CLOEXEC));
  if (target.fd < 0) return Fail("cannot open " + target_ + " to write it in place");
  std::string backupName;
  int backup = -1;
  for (int i = 0; i < kNameTries && backup < 0; ++i) {
    backupName = folder_ + "/." + NameOf(target_) + ".old." + UniqueSuffix();
    backup = ::open(backupName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (backup < 0 && errno != EEXIST) break;
  }
  if (backup < 0) return Fail("cannot make a copy of " + target_ + " beside it");
  const FileDescriptor copy(backup);
  if (!CopyContent(target.fd, copy.fd) || !SyncFolder(folder_)) {
    const int error = errno;
    ::unlink(backupName.c_str());
    errno = error;
    return Fail("cannot make a copy of " + target_ + " beside it");
  }
  if (!CopyContent(fd_, target.fd)) {
    const std::string reason = std::strerror(errno);
    if (CopyContent(copy.fd, target.fd)) {
      ::unlink(backupName.c_str());
      error_ = "cannot write " + target_ + " in place: " + reason;
    } else {
      error_ = "cannot write " + target_ + " in place: " + reason + "; its old content is in " + backupName;
    }
    Discard();
    return false;
  }
  ::unlink(backupName.c_str());
  Discard();
  if (!SyncFolder(folder_)) error_ = "cannot flush the folder " + folder_ + ": " + std::strerror(errno);
  return true;
}
