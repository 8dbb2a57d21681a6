/*
 * Loads a shared library after checking who owns and who may write its folder, the folders above
 * that and the file itself. LoadTrustedModule works from the folder down to the file, and the
 * first failed check ends it with a null module and a reason. The file stays open from its check
 * until dlopen has loaded it through that same descriptor.
 */
#include "plat/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace plat {

namespace {

// The owner must be this user or root, with no write bit for group or others: mode 0755 passes,
// 0775 does not.
bool SafeOwner(const struct stat& info) {
  return (info.st_uid == getuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Lets a check set the reason and return null in one statement; why may be null.
Module Refuse(std::string* why, const char* text) {
  if (why) *why = text;
  return nullptr;
}

}  // namespace

Module LoadTrustedModule(const std::string& folder, const std::string& fileName, std::string* why) {
  if (folder.empty() || folder.front() != '/') return Refuse(why, "the folder is not an absolute path");
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..")
    return Refuse(why, "the module is not named by a plain file name");
  const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (dir.Get() < 0 || fstat(dir.Get(), &info) != 0) return Refuse(why, "the folder cannot be opened");
  if (!SafeOwner(info)) return Refuse(why, "the folder may be changed by others");
  // Every folder above it must be safe as well, else the folder itself could
  // be swapped.
  for (std::string above = folder; above.size() > 1;) {
    while (above.size() > 1 && above.back() == '/') above.pop_back();
    const std::size_t cut = above.rfind('/');
    // "/opt/app" leads to "/opt" and then to "/", which is checked too before its length of 1 ends
    // the loop.
    above = cut == 0 ? "/" : above.substr(0, cut);
    struct stat parent {};
    if (stat(above.c_str(), &parent) != 0) return Refuse(why, "a folder above it cannot be read");
    // A root-owned sticky folder such as /tmp may be writable by others, since they cannot rename
    // or remove entries there that they do not own.
    const bool sticky = (parent.st_mode & S_ISVTX) != 0 && parent.st_uid == 0;
    if (!SafeOwner(parent) && !sticky) return Refuse(why, "a folder above it may be changed by others");
  }
  // Opened relative to the checked descriptor, so renaming the folder meanwhile changes nothing;
  // O_NOFOLLOW refuses a symbolic link as the module.
  const Descriptor file(openat(dir.Get(), fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0 || fstat(file.Get(), &info) != 0) return Refuse(why, "the module cannot be opened");
  if (!S_ISREG(info.st_mode)) return Refuse(why, "the module is not a regular file");
  if (!SafeOwner(info)) return Refuse(why, "the module may be changed by others");
  // The checked file itself is loaded, whatever happens to its name since.
  const std::string checked = "/proc/self/fd/" + std::to_string(file.Get());
  Module module = dlopen(checked.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = dlerror();
    return Refuse(why, error ? error : "the module cannot be loaded");
  }
  return module;
}

void* ModuleSymbol(Module module, const char* name) { return module && name ? dlsym(module, name) : nullptr; }

void FreeModule(Module module) {
  if (module) dlclose(module);
}

std::string CommonFilesFolder() {
  const char* folder = std::getenv("ZOL_COMMON_FILES_DIR");
  if (!folder || folder[0] != '/') return "";
  std::string text = folder;
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace plat
