/*
 * Finds the paths of the error log and the preferences file, and makes a handle for the latter
 * only when its path is not empty.
 */
#include "base/AppContextPrefs.h"

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IniFile.h"

namespace {

constexpr FolderID kPreferencesFolder = 2;
constexpr FileID kPreferencesFile = 0;

}  // namespace

std::string ErrorLogPath() { return FILE_GetTempFilePath("CADDErr.log"); }

std::unique_ptr<IniFile> OpenPreferencesFile() {
  const std::string path = FILE_GetFilePath(kPreferencesFolder, kPreferencesFile);
  if (path.empty()) return nullptr;
  return std::make_unique<IniFile>(path);
}
