// The files named after a render specification (its preview bitmaps in the
// "twk" sub-folder of the kind's library folder) and the reading and
// removing of its preview. A stored preview older than the item's file or
// than a picture the file names is not shown: it shows what they held
// before.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

constexpr FolderID kRenderSpecPreviewTexturesFolder = 12;

using FileTime = std::filesystem::file_time_type;

bool ChangedAfter(const std::string& path, FileTime time) {
  std::error_code error;
  const FileTime changed = std::filesystem::last_write_time(path, error);
  return !error && changed > time;
}

bool AsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A value that may name a file of the textures folder: a plain name with an
// extension ("Brick.tga", never a number such as "0.85").
bool PlainFileName(const std::string& value) {
  const std::size_t dot = value.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < value.size() && AsciiLetter(value[dot + 1]) &&
         value.find_first_of("/\\") == std::string::npos;
}

// Whether the item's file, or a picture of the textures folder one of its
// values names, changed after the preview was written.
bool PreviewOutdated(const std::string& preview, const char* specFile) {
  std::error_code error;
  const FileTime made = std::filesystem::last_write_time(preview, error);
  if (error || !specFile || !*specFile) return false;
  if (ChangedAfter(specFile, made)) return true;
  const FreshIniRead fresh(specFile);
  const IniFile ini(specFile, false);
  const zolFolder textures(kRenderSpecPreviewTexturesFolder, "", "", 1, kSearchAll);
  std::vector<std::string> sections;
  ini.GetSectionNames(sections);
  bool outdated = false;
  for (const std::string& section : sections) {
    ini.ForEachEntry(section.c_str(), [&](const std::string&, const std::string& value) {
      std::string picture;
      if (!outdated && PlainFileName(value) && textures.GetFullName(value, picture))
        outdated = ChangedAfter(picture, made);
    });
    if (outdated) return true;
  }
  return false;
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

void zolRenderSpec::ReadDefaultPreview() {
  const char* named = MakeImageFileName("bmp", kSpecPreviewFolder);
  // "<None>.bmp" has no folder: it names no file of the library.
  if (!named || !std::strchr(named, '/')) return;
  const std::string path = named;
  if (PreviewOutdated(path, FileName)) {
    PreviewImage = BmpImage();
    return;
  }
  ReadSpecPreviewFile(PreviewImage, path);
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
  // Read again each time: the pictures it shows may have changed since.
  ReadDefaultPreview();
  return PreviewImage;
}

int zolRenderSpec::DeletePreviewImage() {
  char path[256];
  if (!MakeImageFileName("bmp", kSpecPreviewFolder, nullptr, path, sizeof path)) return -1;
  // "<None>.bmp" has no folder: it is no file of the library.
  if (!std::strchr(path, '/')) return -1;
  return std::remove(path);
}
