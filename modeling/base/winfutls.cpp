#include "base/winfutls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

bool IsRegularFile(const std::string& path, bool* readOnly) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (readOnly) *readOnly = (info.st_mode & S_IWUSR) == 0;
  return true;
}

bool IsFileReadOnly(const std::string& folder, const std::string& name) {
  bool readOnly = false;
  return IsRegularFile(folder + name, &readOnly) && readOnly;
}

bool RenameFileNoReplace(const std::string& oldPath, const std::string& newPath) {
  if (oldPath.empty() || newPath.empty()) return false;
  if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the switch: a second link refuses an existing
  // name as well, and the old one goes only once the new one stands.
  if (link(oldPath.c_str(), newPath.c_str()) != 0) return false;
  if (unlink(oldPath.c_str()) != 0) {
    unlink(newPath.c_str());
    return false;
  }
  return true;
}

bool CopyFileVerified(const std::string& source, const std::string& target, bool clearReadOnly) {
  std::error_code ec;
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) return false;
  if (!IsRegularFile(target)) return false;
  if (clearReadOnly) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
  return true;
}

bool CreateFolder(const std::string& path, bool force) {
  if (!force && SetCurrentFolderChecked(path)) return true;
  if (path.empty()) return false;
  return mkdir(path.c_str(), 0777) == 0;
}

bool CreateOwnerOnlyFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) return false;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
  return !ec;
}

bool DeleteFolderTree(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

bool SetCurrentFolderChecked(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

namespace {

// The write bits that making a file read-only took away, by path, so that
// making it writable again gives back exactly those bits.
struct TakenWriteBits {
  dev_t device;
  ino_t inode;
  mode_t bits;
};

std::map<std::string, TakenWriteBits>& TakenBits() {
  static std::map<std::string, TakenWriteBits> taken;
  return taken;
}

}  // namespace

short SetFileReadOnly(const std::string& path, short flag) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
  // Another user's file is never changed, not even by a privileged process.
  if (info.st_uid != geteuid()) return 0;
  const bool isReadOnly = (info.st_mode & S_IWUSR) == 0;
  if (isReadOnly == (flag != 0)) return 0;
  const mode_t allWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  auto& taken = TakenBits();
  if (flag) {
    if (chmod(path.c_str(), info.st_mode & ~allWrite & 07777) != 0) return 0;
    taken[path] = {info.st_dev, info.st_ino, static_cast<mode_t>(info.st_mode & allWrite)};
    return 1;
  }
  mode_t restore = S_IWUSR;
  if (auto it = taken.find(path); it != taken.end()) {
    // The bits belong to the file that was marked, not to a file put in its place.
    if (it->second.device == info.st_dev && it->second.inode == info.st_ino) restore = it->second.bits | S_IWUSR;
    taken.erase(it);
  }
  return chmod(path.c_str(), (info.st_mode | restore) & 07777) == 0 ? 1 : 0;
}

bool ResolveFileFolder(const std::string&, short* volumeCode, long* folderCode) {
  if (volumeCode) *volumeCode = 0;
  if (folderCode) *folderCode = 0;
  return true;
}

std::string FileStampOf(long long seconds) {
  // localtime_r applies the offset in effect at that moment, not today's.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return buf;
}

bool GetFileTimeStamp(const std::string& path, std::string& text) {
  if (path.empty() || path.size() > 260) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat st {};
  const bool ok = ::fstat(fileno(f), &st) == 0;
  std::fclose(f);
  if (!ok) return false;
  text += FileStampOf(static_cast<long long>(st.st_mtime));
  return true;
}
