#include "base/FileTables.h"

#include <array>
#include <optional>

#include "base/filemgr_report.h"
#include "base/FolderResolver.h"
#include "base/ShellFolders.h"

namespace {

struct FileEntry {
  const char* name;
  bool perUser;
};

constexpr std::array<FileEntry, kLastFileID + 1> kFiles = {{
    {"glPrefs.ini", true},       {"glDialogs.ini", true},      {"glFactoryPrefs.ini", false},
    {"RGB.txt", true},           {"Keys.def", false},          {"Materials.ini", true},
    {"DrawSize.ini", false},     {"Render.ini", true},         {"RenderFix.ini", false},
    {"gdt.ini", false},          {"StdDim.ini", true},         {"XHatch.ini", false},
    {"Shortcuts.ini", true},     {"templates.ini", false},     {"PenStyles.ini", true},
    {"SprutCAM.ini", true},      {"Skin.ini", true},           {nullptr, false},
    {"StartUP.dat", false},      {"Strings.ini", true},        {"adinit.dat", false},
    {"StdDimen.ini", true},      {"SysDimen.ini", true},       {"UserMacros.ini", true},
    {"help.ini", false},         {"FilePaths.ini", true},      {"Web.ini", false},
    {"AeroTools.ini", false},    {"cadd.lin", true},           {"cities.ini", false},
    {"StrSysIds.ini", false},    {"PageSizes.ini", false},     {"RenderPresets.ini", true},
    {"TicketSupport.ini", false}, {"Tutorials.ini", false},    {"MessageBox.ini", true},
}};

struct FolderEntry {
  const char* subPath;
  bool languageFolders;
  bool dataFolder;
};

constexpr std::array<FolderEntry, kLastFolderID + 1> kFolders = {{
    {"Airfoil/", false, false},
    {"Layouts/", true, true},
    {"Environ/", true, true},
    {"Texture/", false, false},
    {"Help/", true, false},
    {"", false, false},
    {"Backup/", false, false},
    {"Example/", false, false},
    {"DXF/", false, false},
    {"Strings/", false, true},
    {"RurarIvadev/", false, true},
    {"RurarIvadev/Materials/", false, true},
    {"RurarIvadev/Textures/", false, true},
    {"RurarIvadev/Backgrounds/", false, true},
    {"RurarIvadev/Foregrounds/", false, true},
    {"RurarIvadev/Decals/", false, true},
    {"RurarIvadev/Posts/", false, true},
    {"IGES/", false, false},
    {"Step/", false, false},
    {"Dialogs/", true, false},
    {"JournalDemos/", false, false},
    {"Brisel/", false, false},
    {"Granite/", false, false},
    {"Web/", false, false},
    {"Web/Viewpoint/", false, false},
    {"Web/Macromedia/", false, false},
    {"BOM/", true, true},
    {"Environ/Skins/", false, true},
    {"", false, false},
    {"RurarIvadev/Textures/EnvMap/", false, true},
    {"RurarIvadev/EnvMaps/", false, true},
    {"Environ/Skins/Default/", false, false},
    {"Environ+/", true, true},
    {"Tutorials/", false, false},
    {"RurarIvadev/Textures/RT_BG/", false, true},
    {"RurarIvadev/Textures/FilePreview_Pn/", false, false},
    {"Samples/", false, false},
    {"RurarIvadev/Sketch/", false, true},
    {"RurarIvadev/Sketch/Help/", false, false},
    {"Environ/Strokes/", false, true},
    {"RurarIvadev/Photorealistic/", false, true},
    {"RurarIvadev/Photorealistic/Help/", false, false},
}};

constexpr int kFolderCodes = kLastFolderID + 3;  // -2 .. 41
constexpr int kFileCodes = kLastFileID + 1;

bool IsValidFileID(FileID file) { return file >= 0 && file <= kLastFileID; }
bool IsIndexedFolder(FolderID folder) { return folder >= 0 && folder <= kLastFolderID; }

std::array<std::string, kFolderCodes * kFileCodes>& PathCache() {
  static std::array<std::string, kFolderCodes * kFileCodes> cache;
  return cache;
}

}  // namespace

const char* FILE_GetIniFileName(FileID file) {
  if (!IsValidFileID(file)) {
    FILEMGR_Failed("FILE_GetIniFileName, !IS_VALID_FILEID (FileID)", __LINE__);
    return nullptr;
  }
  return kFiles[file].name;
}

std::string _QueryFolderSubPath(FolderID folder) {
  if (!FILE_IsValidFolderID(folder)) {
    FILEMGR_Failed("_QueryFolderSubPath() - invalid FolderId", __LINE__);
    return "";
  }
  return IsIndexedFolder(folder) ? kFolders[folder].subPath : "";
}

std::string _QueryAppFolderPath(FolderID folder) {
  if (folder == kProgramFolderID) return GetExeFolder();
  if (folder == kWindowsFolderID) return GetWindowsFolder();
  if (!IsIndexedFolder(folder)) {
    FILEMGR_Failed("_QueryAppFolderPath() - invalid FolderId", __LINE__);
    return "";
  }
  std::string path = GetExeFolder();
  if (path.empty()) return "";
  if (folder != 5) path += "../";
  return path + kFolders[folder].subPath;
}

const char* FILE_GetJournalDemosFolder() {
  static const std::string folder = _QueryAppFolderPath(20);
  return folder.c_str();
}

bool FILE_IsLanguageFolder(FolderID folder) { return IsIndexedFolder(folder) && kFolders[folder].languageFolders; }

bool FILE_IsDataFolder(FolderID folder) { return IsIndexedFolder(folder) && kFolders[folder].dataFolder; }

bool FILE_IsUserFile(FileID file) { return IsValidFileID(file) && kFiles[file].perUser; }

bool FILE_IsUserFileName(const std::string& name) {
  for (FileID file = 0; file <= kLastFileID; ++file)
    if (kFiles[file].name && name == kFiles[file].name) return kFiles[file].perUser;
  return false;
}

std::string FILE_DataSubFolder(const std::string& base, FolderID folder) { return base + _QueryFolderSubPath(folder); }

namespace {
short gFolderLookupMode = 0;
}  // namespace

short FILE_SetFolderLookupMode(short mode) {
  const short previous = gFolderLookupMode;
  gFolderLookupMode = mode;
  return previous;
}

short FILE_GetFolderLookupMode() { return gFolderLookupMode; }

std::string FILE_GetFilePath(FolderID folder, FileID file) {
  if (!IsValidFileID(file)) {
    FILEMGR_Failed("IS_VALID_FILEID (FileID)", __LINE__);
    return "";
  }
  const char* name = kFiles[file].name;
  if (!name) return "";
  if (!FILE_IsValidFolderID(folder)) return FILE_ResolvePath(folder, name, false, false);
  std::string& slot = PathCache()[(folder + 2) * kFileCodes + file];
  if (slot.empty()) slot = FILE_ResolvePath(folder, name, FILE_IsUserFile(file), true);
  return slot;
}

std::string FILE_GetFolderPath(FolderID folder, const std::string& name) {
  return FILE_ResolvePath(folder, name, false, false);
}

void FILE_ForgetCachedPaths() { PathCache().fill(std::string()); }
