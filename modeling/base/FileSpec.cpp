#include "base/FileSpec.h"

#include <cstdio>
#include <cstring>

#include "base/FileTypes.h"
#include "base/IString.h"
#include "base/TextCopy.h"
#include "base/winfutls.h"

namespace {

constexpr std::size_t kMaxText = FileSpec::kTextSize - 1;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Language text 605 names an untitled document; empty while no language
// table is loaded.
std::string UntitledText() {
  const LocalString text(605);
  return text.c_str() ? text.c_str() : "";
}

}  // namespace

FileSpec::FileSpec(const char* path) { SetFromPath(path); }

FileSpec::FileSpec(const char* folder, const char* name) {
  Clear();
  if (!folder || !name) return;
  if (std::strchr(name, '/') || std::strchr(name, '\\')) return;
  name_ = CutText(name, kMaxText);
  folder_ = CutText(folder, kMaxText);
  if (!folder_.empty() && !IsSeparator(folder_.back())) {
    folder_ = CutText(folder_, kMaxText - 1);
    folder_ += '/';
  }
  Refresh();
}

void FileSpec::Clear() {
  name_.clear();
  folder_.clear();
  third.clear();
  volumeCode = -255;
  folderCode = -255;
  reserved = 0;
  stream = nullptr;
  OpenedReadOnly = 0;
  Untitled = 1;
}

short FileSpec::SetFromPath(const char* path) {
  Clear();
  if (!path) return 0;
  const std::string text = CutText(path, kMaxText);
  const std::size_t last = text.find_last_of("/\\");
  if (last == std::string::npos) {
    name_ = text;
  } else {
    folder_ = text.substr(0, last + 1);
    name_ = text.substr(last + 1);
  }
  Refresh();
  return 1;
}

short FileSpec::Refresh() {
  short volume = 0;
  long folder = 0;
  const bool resolved = ResolveFileFolder(folder_.c_str(), &volume, &folder);
  volumeCode = volume;
  folderCode = static_cast<std::int32_t>(folder);
  return resolved ? 1 : 0;
}

const char* FileSpec::GetFullPath(char* buffer, int size) const {
  static char shared[kTextSize];
  if (!buffer || size < 2) {
    buffer = shared;
    size = static_cast<int>(kTextSize);
  }
  buffer[0] = '\0';
  if (folder_.size() + name_.size() >= static_cast<std::size_t>(size)) return nullptr;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s%s", folder_.c_str(), name_.c_str());
  return buffer;
}

const char* FileSpec::GetFolder(char* buffer, int size) const { return CopyTextOrOwn(folder_.c_str(), buffer, size); }

const char* FileSpec::GetName(char* buffer, int size) const {
  if (!name_.empty()) return CopyTextOrOwn(name_.c_str(), buffer, size);
  const char* extension = FILE_GetFileTypeExtension(1);
  untitledName_ = UntitledText() + "." + (extension ? extension : "");
  return CopyTextOrOwn(untitledName_.c_str(), buffer, size);
}

bool FileSpec::Exists(bool* readOnly) const {
  const char* path = GetFullPath(nullptr, 0);
  return path && IsRegularFile(path, readOnly);
}

bool FileSpec::SetReadOnly(bool readOnly) const {
  const char* path = GetFullPath(nullptr, 0);
  return path && SetFileReadOnly(path, readOnly ? 1 : 0) == 1;
}
