#include "base/WholeFileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/FileReplace.h"

namespace {

struct WriteFault {
  std::uint64_t afterBytes;
  int error;
};
std::optional<WriteFault> gFault;

// The file under a stream of the road: it keeps the first error the system
// gave a write, which the stream itself forgets.
struct StreamFile {
  int fd = -1;
  int error = 0;
  off64_t at = 0;
};

ssize_t WriteCookie(void* cookie, const char* data, std::size_t size) {
  StreamFile& file = *static_cast<StreamFile*>(cookie);
  std::size_t allowed = size;
  int refusal = 0;
  if (gFault) {
    const std::uint64_t end = static_cast<std::uint64_t>(file.at) + size;
    if (end > gFault->afterBytes) {
      allowed = static_cast<std::uint64_t>(file.at) >= gFault->afterBytes
                    ? 0
                    : static_cast<std::size_t>(gFault->afterBytes - static_cast<std::uint64_t>(file.at));
      refusal = gFault->error;
    }
  }
  std::size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::pwrite(file.fd, data + done, allowed - done, file.at + static_cast<off64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!file.error) file.error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  file.at += static_cast<off64_t>(done);
  if (done == size) return static_cast<ssize_t>(size);
  if (refusal && !file.error) file.error = refusal;
  errno = file.error;
  // glibc takes a short count for an error of the stream.
  return done > 0 ? static_cast<ssize_t>(done) : -1;
}

int SeekCookie(void* cookie, off64_t* offset, int whence) {
  StreamFile& file = *static_cast<StreamFile*>(cookie);
  off64_t to = *offset;
  if (whence == SEEK_CUR) to += file.at;
  if (whence == SEEK_END) {
    const off64_t end = ::lseek64(file.fd, 0, SEEK_END);
    if (end < 0) return -1;
    to += end;
  }
  if (to < 0) {
    errno = EINVAL;
    return -1;
  }
  file.at = to;
  *offset = to;
  return 0;
}

ssize_t ReadCookie(void* cookie, char* data, std::size_t size) {
  StreamFile& file = *static_cast<StreamFile*>(cookie);
  const ssize_t n = ::pread(file.fd, data, size, file.at);
  if (n > 0) file.at += n;
  return n;
}

int CloseCookie(void* cookie) {
  StreamFile& file = *static_cast<StreamFile*>(cookie);
  const int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0 && !file.error) file.error = errno;
  return closed;
}

std::string Reason(int error) { return std::strerror(error ? error : EIO); }

// The replacement's commit, with the reason when it fails.
WholeFileFailure Commit(FileReplacement& replacement) {
  if (replacement.Commit()) return {};
  return replacement.Error().empty() ? "the new file could not take the old one's place" : replacement.Error();
}

WholeFileFailure NotReady(const FileReplacement& replacement) {
  return replacement.Error().empty() ? "no new file can be made beside it" : replacement.Error();
}

}  // namespace

WholeFileFailure WriteWholeFile(const std::string& target, const std::function<bool(std::FILE*)>& write) {
  FileReplacement replacement(target);
  if (!replacement.Ready()) return NotReady(replacement);
  StreamFile file;
  file.fd = ::open(replacement.WritePath().c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
  if (file.fd < 0) return Reason(errno);
  const cookie_io_functions_t functions{ReadCookie, WriteCookie, SeekCookie, CloseCookie};
  std::FILE* stream = ::fopencookie(&file, "w+", functions);
  if (!stream) {
    const int error = errno;
    ::close(file.fd);
    return Reason(error);
  }
  bool ok = write(stream);
  ok = std::fflush(stream) == 0 && ok;
  ok = std::fclose(stream) == 0 && ok;
  if (file.error) return Reason(file.error);
  if (!ok) return "the writer stopped before the end";
  return Commit(replacement);
}

WholeFileFailure WriteWholeFileAt(const std::string& target,
                                  const std::function<std::string(const std::string& path)>& write) {
  FileReplacement replacement(target);
  if (!replacement.Ready()) return NotReady(replacement);
  errno = 0;
  std::string failure = write(replacement.WritePath());
  const int error = errno;
  if (!failure.empty()) {
    if (error) failure += " (" + Reason(error) + ")";
    return failure;
  }
  return Commit(replacement);
}

void SetWholeFileWriteFault(std::uint64_t afterBytes, int error) { gFault = WriteFault{afterBytes, error}; }
void ClearWholeFileWriteFault() { gFault.reset(); }
