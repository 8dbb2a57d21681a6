#include "base/UserCopyMerge.h"

#include "base/AsciiCase.h"
#include "base/IniFile.h"

namespace {

// Per-user files that are not INI text ("RGB.txt", "cadd.lin") are left
// alone: read as INI they would be rewritten in a form of no use to them.
bool IsIniFileName(const std::string& path) {
  return path.size() > 4 && AsciiEndsWithNoCase(path, ".ini");
}

}  // namespace

bool FILE_MergeInstalledCopy(const std::string& userCopy, const std::string& installedCopy) {
  if (!IsIniFileName(userCopy)) return false;
  IniFile target(userCopy);
  IniFile defaults(installedCopy);
  target.Import(defaults);
  return true;
}
