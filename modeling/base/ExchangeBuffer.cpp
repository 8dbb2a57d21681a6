#include "base/ExchangeBuffer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/FileSpec.h"
#include "base/Log.h"
#include "base/ShellFolders.h"

namespace {

bool IsPrivateFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

std::string ExchangeBufferFolder() {
  const std::string folder = GetTempFolder() + "duzevuru-exchange-" + std::to_string(::getuid());
  // Made exclusively: an existing name is used only when it is already
  // this user's private folder, never "fixed" by changing its mode.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Warning("The exchange buffer folder " + folder + " cannot be made.");
    return {};
  }
  if (!IsPrivateFolder(folder)) {
    Log::Warning("The exchange buffer folder " + folder + " is not a private folder of this user: not used.");
    return {};
  }
  return folder + "/";
}

bool GetExchangeBufferSpec(FileSpec& spec) {
  spec.Clear();
  const std::string folder = ExchangeBufferFolder();
  if (folder.empty()) return false;
  spec.SetFromPath((folder + kExchangeBufferName).c_str());
  return true;
}
