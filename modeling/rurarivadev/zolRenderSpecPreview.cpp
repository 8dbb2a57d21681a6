// The files named after a render specification (its preview bitmaps in the
// "twk" sub-folder of the kind's library folder) and the reading and
// removing of its preview.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "rurarivadev/zolRenderSpec.h"

namespace {

std::string SubFolderPath(const char* subFolder) {
  if (!subFolder || !*subFolder) return std::string();
  return PlainSpecFileName(subFolder) + "/";
}

// The plain file name of base (or of the item) with the extension.
std::string SpecFileName(const zolRenderSpec& spec, const char* extension, const char* base) {
  const std::string stem = base && *base ? base : spec.FormatName(1, nullptr, 0, "");
  return PlainSpecFileName(stem.c_str()) + "." + PlainSpecFileName(extension);
}

const char* Deliver(const std::string& path, char* buffer, int size, char* own, int ownSize) {
  if (!buffer || size <= 0) {
    buffer = own;
    size = ownSize;
  }
  // A cut path would name another file.
  if (path.size() >= static_cast<std::size_t>(size)) return nullptr;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

// The folder part of a path, with its '/'; empty without one.
std::string FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? std::string(path, static_cast<std::size_t>(slash - path + 1)) : std::string();
}

// Whether the path, taken lexically, stays inside the folder.
bool Inside(const std::string& folder, const std::string& path) {
  if (folder.empty() || path.empty()) return false;
  const std::string root = std::filesystem::path(folder).lexically_normal().string();
  const std::string full = std::filesystem::path(path).lexically_normal().string();
  return full.size() > root.size() && full.compare(0, root.size(), root) == 0 &&
         (root.back() == '/' || full[root.size()] == '/');
}

}  // namespace

std::string PlainSpecFileName(const char* name) {
  std::string text = name ? name : "";
  std::replace(text.begin(), text.end(), '\\', '_');
  std::replace(text.begin(), text.end(), '/', '_');
  for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at)) text.replace(at, 2, "__");
  return text;
}

bool ReadSpecPreviewFile(BmpImage& image, const std::string& path) {
  image = BmpImage();
  if (path.empty()) return false;
  return image.Load(path);
}

const char* zolRenderSpec::_MakeFileName(const char* extension, const char* subFolder, const char* base, char* buffer,
                                         int size) const {
  static char own[kSpecPathSize];
  if (!extension) return nullptr;
  const zolFolder folder(static_cast<short>(FolderID), SubFolderPath(subFolder), "", 1, kSearchAll);
  std::string path;
  if (!FolderPathCopy(folder, SpecFileName(*this, extension, base), path)) {
    AssertFailed("zolRenderSpec::_MakeFileName, !folder.GetFullName(FName, fullname)", __FILE__, __LINE__);
    return nullptr;
  }
  return Deliver(path, buffer, size, own, sizeof own);
}

const char* zolRenderSpec::MakeImageFileName(const char* extension, const char* subFolder, const char* base,
                                             char* buffer, int size) const {
  static char own[kSpecPathSize];
  if (!extension) return nullptr;
  const std::string name = SpecFileName(*this, extension, base);
  if (name.find("<None>.bmp") != std::string::npos) return Deliver(name, buffer, size, own, sizeof own);
  const zolFolder folder(static_cast<short>(FolderID), SubFolderPath(subFolder), "", 1, kSearchAll);
  std::string path;
  if (!folder.GetFullName(name, path) && !FolderPathCopy(folder, name, path)) return nullptr;
  return Deliver(path, buffer, size, own, sizeof own);
}

const BmpImage& zolRenderSpec::ReadPreviewRenderImage(zolRenderSpec* spec, std::int16_t render) {
  zolRenderSpec* scene = spec ? spec : this;
  if (!scene->IsValid()) return PreviewImage;
  const FreshIniRead fresh(FileName);
  const IniFile ini(FileName, false);
  if (render || std::strcmp(ImgFile, kSpecNoImageFile) == 0) {
    std::string named = CutText(ini.GetString("Preview", "ImgFile"), kSpecPathSize - 1);
    std::strcpy(ImgFile, named.c_str());
    if (!named.empty()) {
      std::replace(named.begin(), named.end(), '\\', '/');
      // Only pictures of the item's own folder: a name from the file never
      // reaches outside it.
      const std::string folder = FolderOf(FileName);
      const std::string tries[] = {named.front() == '/' ? named : std::string(), folder + named,
                                   folder + kSpecPreviewFolder + "/" + named};
      bool outside = false;
      PreviewImage = BmpImage();
      for (const std::string& path : tries) {
        if (path.empty()) continue;
        if (!Inside(folder, path)) {
          outside = true;
          continue;
        }
        if (ReadSpecPreviewFile(PreviewImage, path)) break;
      }
      if (outside && !PreviewImage.IsValid())
        MSGLOG_Warning(
            (std::string("The preview image of ") + FileName + " lies outside its folder: " + ImgFile).c_str(),
            __FILE__, __LINE__);
      return PreviewImage;
    }
  }
  if (render && ImgAllowed) {
    PreviewImage = BmpImage();
    InitPreviewWorld(scene);
  }
  if (!PreviewImage.IsValid()) ReadDefaultPreview();
  return PreviewImage;
}

int zolRenderSpec::DeletePreviewImage() {
  char path[256];
  if (!MakeImageFileName("bmp", kSpecPreviewFolder, nullptr, path, sizeof path)) return -1;
  // "<None>.bmp" has no folder: it is no file of the library.
  if (!std::strchr(path, '/')) return -1;
  return std::remove(path);
}
