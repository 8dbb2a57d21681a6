#include "base/document/FileBackup.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/DataFolders.h"
#include "base/FileTypes.h"
#include "base/Log.h"
#include "base/TextCopy.h"
#include "base/document/NativeFileKinds.h"
#include "base/winfutls.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::size_t kNameBudget = 26;

char gBackupDigit = '0';

std::uint32_t MaxTmpFiles() {
  const PrefsMgr* prefs = PrefsMgr::Get();
  return prefs ? std::min(prefs->filePrefs.MaxTmpFiles, zolFilePrefsGroup::kMaxTmpFilesLimit)
               : zolFilePrefsGroup::kDefaultMaxTmpFiles;
}

}  // namespace

void FILE_ResetBackupDigit() { gBackupDigit = '0'; }

FileSpec& FILE_MakeBackupSpec(const char* name, FileSpec& out) {
  if (gBackupDigit >= static_cast<char>('0' + MaxTmpFiles())) gBackupDigit = '0';
  const char* ext = FILE_GetFileTypeExtension(kNativeBinary);
  const std::string extension = ext ? ext : "";
  std::string stem = CutText(name ? name : "",
                             kNameBudget > extension.size() ? kNameBudget - extension.size() : 0);
  stem = stem.substr(0, stem.find('.'));
  const std::string backupName = stem + ".bk" + gBackupDigit + "." + extension;
  ++gBackupDigit;

  // Without a per-user data folder there is nowhere to put the copy: the
  // record stays without a folder, and the save refuses it.
  const std::string folder = FILE_GetUserDataFolder().empty() ? std::string() : FILE_GetBackupFilePath("");
  out = FileSpec(folder.c_str(), backupName.c_str());
  out.Untitled = 0;
  if (folder.empty()) {
    Log::Warning("There is no per-user data folder for backup copies.");
    return out;
  }
  long folderCode = 0;
  ResolveFileFolder(folder, &out.volumeCode, &folderCode);
  out.folderCode = static_cast<std::int32_t>(folderCode);
  return out;
}
