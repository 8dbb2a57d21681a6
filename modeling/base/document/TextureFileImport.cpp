#include "base/document/TextureFileImport.h"

#include <filesystem>
#include <system_error>

#include "base/FileSpec.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "base/winfutls.h"

namespace {

constexpr std::uint32_t kCopiedText = 5265, kNotCopiedText = 5266, kFromText = 5267, kToText = 5268,
                        kNotPictureText = 5593;
// "Import Texture...", the command's name, titles the box that says the
// copy was made.
constexpr std::uint32_t kImportTitleText = 5331;
// "A file of that name is already in the textures folder. Replace it?"
constexpr std::uint32_t kReplaceText = 6774;
constexpr int kInformStyle = 1;
constexpr int kYesNoStyle = 4;

constexpr const char* kAlways[] = {".bmp", ".jpg", ".lwi", ".tif", ".tga", ".jpeg"};
constexpr const char* kRasterOnly[] = {".png", ".pbm", ".pgm", ".ppm", ".xbm", ".xpm", ".gif", ".hdr",
                                       ".ico", ".wbmp", ".cut", ".g3", ".iff", ".lbm", ".jng", ".koa",
                                       ".mng", ".pcd", ".pcx", ".psd", ".ras", ".sgi"};

template <std::size_t N>
bool HoldsAny(const std::string& name, const char* const (&extensions)[N]) {
  for (const char* extension : extensions)
    if (name.find(extension) != std::string::npos) return true;
  return false;
}

std::string CopyReport(std::uint32_t headline, const std::string& source, const std::string& target) {
  return LanguageText(headline) + "\n\n" + LanguageText(kFromText) + "\n" + source + "\n\n" + LanguageText(kToText) +
         "\n" + target;
}

// A file of the name in the folder already: the user says whether the copy
// replaces it. Runs without a user keep the file and say so in the log.
bool MayReplace(const std::string& target) {
  if (SilentMessages()) {
    Log::Warning("A picture of the same name is kept in its folder: " + target);
    return false;
  }
  return RunMessageBoxDlg((LanguageText(kReplaceText) + "\n\n" + target).c_str(), "", kYesNoStyle) != 0;
}

// The command's name without the dots of a menu item that opens a dialog.
std::string ImportTitle() {
  std::string title = LanguageText(kImportTitleText);
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  return title;
}

}  // namespace

bool IsImportablePictureName(const std::string& name, short fileType) {
  return HoldsAny(name, kAlways) || (fileType == kRasterImportType && HoldsAny(name, kRasterOnly));
}

bool ImportTextureFile(std::string& name, FolderID folder, short fileType) {
  const zolFolder target(folder, "", "");
  FileSpec chosen;
  if (!FileDialog::Open(chosen, fileType)) return false;
  const std::string fileName = chosen.Name();
  const std::string source = chosen.Folder() + fileName;
  std::string targetFolder;
  target.GetFirstFolder(targetFolder);
  if (targetFolder.empty()) {
    Log::Warning("The picture cannot be brought into its folder: the folder has no place on disk.");
    return false;
  }
  const std::string targetPath = targetFolder + fileName;
  if (!IsImportablePictureName(fileName, fileType)) {
    RunMessageBoxDlg(LanguageText(kNotPictureText).c_str(), "Warning!", kInformStyle);
    return false;
  }
  std::error_code error;
  // A picture chosen in the folder itself is already imported.
  if (std::filesystem::equivalent(source, targetPath, error)) {
    name = fileName;
    return true;
  }
  if (std::filesystem::exists(targetPath, error) && !MayReplace(targetPath)) return false;
  if (!CopyFileVerified(source, targetPath, true)) {
    RunMessageBoxDlg(CopyReport(kNotCopiedText, source, targetPath).c_str(), "Error", kInformStyle);
    return false;
  }
  RunMessageBoxDlg(CopyReport(kCopiedText, source, targetPath).c_str(), ImportTitle().c_str(), kInformStyle);
  name = fileName;
  return true;
}
