#include <unistd.h>

#include <cstdlib>
#include <string>

#include "plat/ipc.h"

namespace plat {

std::string RuntimeFolder() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = run && *run ? run : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string RuntimePath(const std::string& name, const char* suffix) {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::string path = RuntimeFolder() + name;
  // The shared temporary folder needs the user in the name.
  if (!(run && *run)) path += "-" + std::to_string(getuid());
  return path + (suffix ? suffix : "");
}

}  // namespace plat
