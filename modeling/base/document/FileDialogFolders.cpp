#include "base/document/FileDialogFolders.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/FileTables.h"
#include "base/FileTypes.h"
#include "base/IniFile.h"
#include "base/ShellFolders.h"

namespace {

constexpr FolderID kEnvironFolder = 2;
constexpr FileID kFilePathsFile = 25;
constexpr std::size_t kMaxSectionName = 31;
constexpr std::size_t kMaxFolderText = 1023;

// The type's section name; empty for a type without a display name.
std::string SectionOf(short type) {
  const char* name = FILE_GetFileTypeName(type);
  if (!name || !*name) return {};
  return std::string(name).substr(0, kMaxSectionName);
}

const char* PathKey(bool isOpen) { return isOpen ? "ReadPath" : "WritePath"; }
const char* IndexKey(bool isOpen) { return isOpen ? "ReadFilterNdx" : "WriteFilterNdx"; }

}  // namespace

const std::vector<short>& FileDialog::PictureTypes() {
  // The image and movie types of the render output, then every raster type
  // a picture is saved in.
  static const std::vector<short> types = {12, 19, 20, 21, 22, 23, 28, 29, 87, 81, 82, 83, 88, 89, 90,
                                           68, 91, 92, 75, 93, 94, 76, 69, 70, 95, 96, 97, 84, 71, 72};
  return types;
}

bool FileDialog::IsPictureType(short type) {
  const std::vector<short>& types = PictureTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

void FileDialog::StorePictureFolder(bool isOpen, const std::string& folder) {
  if (folder.size() > kMaxFolderText) return;
  IniFile ini(FILE_GetFilePath(kEnvironFolder, kFilePathsFile));
  for (short type : PictureTypes()) {
    const std::string section = SectionOf(type);
    if (!section.empty()) ini.SetString(section.c_str(), PathKey(isOpen), folder.c_str());
  }
}

unsigned FileDialog::LoadLastFolder(bool isOpen, short type, std::string& folder) {
  const std::string section = SectionOf(type);
  if (!section.empty()) {
    IniFile ini(FILE_GetFilePath(kEnvironFolder, kFilePathsFile));
    bool missing = true;
    std::string remembered = ini.GetString(section.c_str(), PathKey(isOpen), std::string(), &missing);
    if (!missing && !remembered.empty() && remembered.size() <= kMaxFolderText) {
      if (remembered.back() != '/') remembered += '/';
      folder = remembered;
      const std::uint32_t index = ini.GetUINT32(section.c_str(), IndexKey(isOpen), 1u);
      return index == 0 ? 1u : index;
    }
  }
  folder = GetUserDocumentsFolder();
  return 1;
}

void FileDialog::StoreLastFolder(bool isOpen, short type, const std::string& folder, unsigned filterIndex) {
  const std::string section = SectionOf(type);
  if (section.empty() || folder.size() > kMaxFolderText) return;
  IniFile ini(FILE_GetFilePath(kEnvironFolder, kFilePathsFile));
  ini.SetString(section.c_str(), PathKey(isOpen), folder.c_str());
  ini.SetUINT32(section.c_str(), IndexKey(isOpen), static_cast<std::uint32_t>(filterIndex));
}
