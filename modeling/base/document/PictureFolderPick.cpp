/*
 * Lets the user pick a picture and copies it into a program folder's first directory. The caller's
 * name is set last, so a cancel, a folder without a directory or a failed copy leaves it
 * unchanged.
 */
#include "base/document/PictureFolderPick.h"

#include <filesystem>
#include <system_error>

#include "base/FileSpec.h"
#include "base/FolderList.h"
#include "base/Log.h"
#include "base/document/FileDialog.h"
#include "base/winfutls.h"

namespace {

constexpr short kAnyPictureType = 12;
constexpr short kBitmapType = 19;

}  // namespace

bool PickPictureIntoFolder(std::string& name, FolderID folder, char kind) {
  FileSpec chosen;
  if (!FileDialog::Open(chosen, kind == 'B' ? kBitmapType : kAnyPictureType)) return false;
  std::string target;
  zolFolder(folder, "", "").GetFirstFolder(target);
  if (target.empty()) {
    Log::Warning("The picture cannot be brought into its folder: the folder has no place on disk.");
    return false;
  }
  const std::string source = chosen.Folder() + chosen.Name();
  std::error_code error;
  // Compares the files themselves, not their path spellings, so a picture already there is not
  // copied onto itself.
  if (!std::filesystem::equivalent(source, target + chosen.Name(), error) &&
      !CopyFileVerified(source, target + chosen.Name(), true)) {
    Log::Warning("The picture could not be copied into its folder: " + source + " to " + target);
    return false;
  }
  name = chosen.Name();
  return true;
}
