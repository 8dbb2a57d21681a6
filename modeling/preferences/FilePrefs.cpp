#include "preferences/FilePrefs.h"

#include <algorithm>
#include <cstdio>

#include "base/IniFile.h"
#include "base/PathNames.h"

namespace {

constexpr const char* kSection = "RecentFiles";
constexpr const char* kSettingsSection = "Filing";

std::string Key(const char* stem, int position) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%02d", stem, position);
  return key;
}

}  // namespace

void zolFilePrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  IniFile ini(iniPath, false);
  IniFile factory(factoryPath, false);
  const bool clearUndo = factory.GetBool(kSettingsSection, "ClearUndoOnSave", false);
  ClearUndoOnSave = ini.GetBool(kSettingsSection, "ClearUndoOnSave", clearUndo) ? 1 : 0;
  const std::uint32_t maxTmp = factory.GetUINT32(kSettingsSection, "MaxTmpFiles", kDefaultMaxTmpFiles);
  MaxTmpFiles = ini.GetUINT32(kSettingsSection, "MaxTmpFiles", maxTmp);
  ClampMaxTmpFiles();
}

void zolFilePrefsGroup::ClampMaxTmpFiles() { MaxTmpFiles = std::min(MaxTmpFiles, kMaxTmpFilesLimit); }

bool zolFilePrefsGroup::LoadRecentFiles(const std::string& iniPath) {
  recent_ = {};
  IniFile ini(iniPath, false);
  int filled = 0;
  for (int k = 1; k <= kMaxRecentFiles; ++k) {
    std::string folder = ini.GetString(kSection, Key("FilePath", k).c_str());
    const std::string name = ini.GetString(kSection, Key("FileName", k).c_str());
    if (folder.empty() || name.empty()) break;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.back() != '/') folder += '/';
    recent_[static_cast<std::size_t>(filled++)] = {folder, name};
  }
  return true;
}

bool zolFilePrefsGroup::SaveRecentFiles(const std::string& iniPath) const {
  IniFile ini(iniPath);
  ini.DeleteSection(kSection);
  for (int k = 1; k <= CountRecentFiles(); ++k) {
    const Entry& e = recent_[static_cast<std::size_t>(k - 1)];
    ini.SetString(kSection, Key("FilePath", k).c_str(), e.folder.c_str());
    ini.SetString(kSection, Key("FileName", k).c_str(), e.name.c_str());
  }
  return true;
}

bool zolFilePrefsGroup::GetRecentFile(int index, FileSpec& spec) const {
  if (index < 0 || index >= kMaxRecentFiles) return false;
  const Entry& e = recent_[static_cast<std::size_t>(index)];
  if (e.name.empty()) return false;
  spec = FileSpec(e.folder.c_str(), e.name.c_str());
  return true;
}

bool zolFilePrefsGroup::RemoveRecentFile(int index) {
  if (index < 0 || index >= kMaxRecentFiles || recent_[static_cast<std::size_t>(index)].name.empty()) return false;
  std::move(recent_.begin() + index + 1, recent_.end(), recent_.begin() + index);
  recent_.back() = {};
  return true;
}

void zolFilePrefsGroup::AddRecentFile(const FileSpec& spec) {
  const Entry added{spec.Folder(), spec.Name()};
  if (added.name.empty()) return;
  auto same = std::find_if(recent_.begin(), recent_.end(), [&](const Entry& e) {
    return !e.name.empty() && PathsEqual(e.folder + e.name, added.folder + added.name);
  });
  if (same == recent_.end()) same = recent_.end() - 1;
  std::move_backward(recent_.begin(), same, same + 1);
  recent_.front() = added;
}

int zolFilePrefsGroup::CountRecentFiles() const {
  int n = 0;
  while (n < kMaxRecentFiles && !recent_[static_cast<std::size_t>(n)].name.empty()) ++n;
  return n;
}
