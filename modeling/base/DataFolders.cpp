#include "base/DataFolders.h"

#include <cstdio>

#include "base/FileTables.h"
#include "base/FoundationPrefs.h"
#include "base/ShellFolders.h"
#include "base/winfutls.h"

namespace {

constexpr const char* kProbeName = "unrealfilename.unrealext";

std::string EnsuredDataFolder(const std::string& appData) {
  std::string folder = appData + FILE_GetMakerSubFolder();
  FILE_EnsureFolder(folder);
  return folder;
}

bool CanCreateFileIn(const std::string& folder, std::string* message) {
  const std::string probe = folder + kProbeName;
  if (std::FILE* file = std::fopen(probe.c_str(), "w")) {
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
  }
  if (message) *message = "Invalid permissions: \n" + probe;
  return false;
}

std::string EnsuredFilePath(const std::string& folder, const std::string& name) {
  FILE_EnsureFolder(folder);
  return folder + name;
}

}  // namespace

std::string FILE_GetMakerSubFolder() { return std::string("Norwen-Tarvex/") + "Duzevuru " + "V8" + "/"; }

std::string FILE_GetUserDataFolder() { return EnsuredDataFolder(GetUserAppDataFolder()); }

std::string FILE_GetCommonDataFolder() { return GetCommonAppDataFolder() + FILE_GetMakerSubFolder(); }

std::string FILE_GetCustomDataFolder() {
  const zolPathesPrefs pathes = CurrentPathesPrefs();
  if (!pathes.CustomIsChecked || pathes.Custom.empty()) return "";
  return pathes.Custom + FILE_GetMakerSubFolder();
}

std::string FILE_GetInstallInitPath() { return FILE_GetCommonDataFolder() + "installinit.ini"; }

bool FILE_CheckUserDataFolder(std::string& message) { return CanCreateFileIn(FILE_GetUserDataFolder(), &message); }

bool FILE_CanWriteCommonDataFolder() { return CanCreateFileIn(FILE_GetCommonDataFolder(), nullptr); }

bool FILE_FolderExists(const std::string& folder) { return SetCurrentFolderChecked(folder); }

bool FILE_CreateFolderPath(const std::string& folder) {
  std::string text = folder;
  if (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  std::vector<std::string> missing;
  while (!text.empty()) {
    if (FILE_FolderExists(text + '/')) break;
    missing.push_back(text + '/');
    const auto cut = text.find_last_of("/\\");
    if (cut == std::string::npos) break;
    text.erase(cut);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (!CreateFolder(*it, false)) return false;
  return true;
}

void FILE_EnsureFolder(const std::string& folder) {
  if (!FILE_FolderExists(folder)) FILE_CreateFolderPath(folder);
}

void FILE_EnsureFolders(const std::vector<std::string>& folders) {
  for (const auto& folder : folders) FILE_EnsureFolder(folder);
}

std::string FILE_GetUserTempFolder() {
  const std::string user = FILE_GetUserDataFolder();
  return user.empty() ? "" : user + "temp/";
}

std::string FILE_GetTempFilePath(const std::string& name) { return EnsuredFilePath(FILE_GetUserTempFolder(), name); }

std::string FILE_GetSystemTempFilePath(const std::string& name) { return GetTempFolder() + name; }

std::string FILE_GetBackupFilePath(const std::string& name) {
  return EnsuredFilePath(FILE_GetUserDataFolder() + _QueryFolderSubPath(6), name);
}
