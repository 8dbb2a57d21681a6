#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "plat/ipc.h"
#include "plat/log.h"

namespace plat {
namespace {

// A folder that only this user can enter: our own, not a link, and closed
// to the group and to others.
bool IsPrivateFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Without a runtime folder: a folder of the user's own in the temporary
// folder, made with mode 0700. A name that another user took first, or that
// is a link, is not used: then there is none.
std::string PrivateTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = WithSlash(tmp && *tmp ? tmp : "/tmp") + "duzevuru-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077))
    ::chmod(folder.c_str(), 0700);
  if (IsPrivateFolder(folder)) return WithSlash(folder);
  LogNote(kLogWarning, "The folder " + folder + " is not the user's own: no single-instance lock or hand-over.");
  return {};
}

}  // namespace

std::string RuntimeFolder() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  if (run && *run && IsPrivateFolder(run)) return WithSlash(run);
  return PrivateTemporaryFolder();
}

std::string RuntimePath(const std::string& name, const char* suffix) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return {};
  return folder + name + (suffix ? suffix : "");
}

}  // namespace plat
