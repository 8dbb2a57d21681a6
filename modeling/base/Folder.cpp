#include "base/Folder.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "base/AsciiCase.h"
#include "base/msglog.h"

namespace fs = std::filesystem;

namespace {

// Whether a name matches "*" followed by the pattern, letter case aside. A
// plain ending is compared directly: wildcard matching is many times slower
// and a folder may hold thousands of names.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern.empty()) return true;
  if (pattern.find_first_of("*?[\\") == std::string::npos)
    return AsciiEndsWithNoCase(name, pattern);
  // fnmatch's own case folding follows the locale.
  return fnmatch(("*" + AsciiLowered(pattern)).c_str(), AsciiLowered(name).c_str(), 0) == 0;
}

// Appends the matching files below directory, named prefix + name; false when
// the directory cannot be opened.
bool ListInto(const fs::path& directory, const std::string& prefix, const std::string& pattern, bool subFolders,
              std::vector<std::string>& names) {
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) return false;
  std::vector<std::pair<std::string, fs::path>> below;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;  // hidden
    // The entry's own kind comes with the listing; only links cost a look.
    std::error_code kindError;
    const bool link = it->is_symlink(kindError);
    if (kindError) continue;
    if (!link && it->is_directory(kindError)) {
      // Links to directories are not followed, so a link loop lists nothing twice.
      if (subFolders) below.emplace_back(prefix + name + "/", it->path());
      continue;
    }
    if (!it->is_regular_file(kindError) || kindError) continue;
    if (MatchesPattern(name, pattern)) names.push_back(prefix + name);
  }
  for (const auto& [subPrefix, path] : below) ListInto(path, subPrefix, pattern, true, names);
  return true;
}

}  // namespace

int StrCompareNoCase(const char* a, const char* b) { return AsciiCompareNoCase(a ? a : "", b ? b : "", AsciiUpper); }

void StrToUpperAscii(char* text) {
  for (; text && *text; ++text) *text = AsciiUpper(*text);
}

bool StdStringLessNoCase(const std::string& a, const std::string& b) { return AsciiCompareNoCase(a, b, AsciiUpper) < 0; }
bool StdStringGreaterNoCase(const std::string& a, const std::string& b) { return AsciiCompareNoCase(a, b, AsciiUpper) > 0; }

bool ListFolderFiles(const std::string& directory, const std::string& pattern, bool subFolders,
                     std::vector<std::string>& names) {
  names.clear();
  if (directory.empty()) return false;
  if (!ListInto(fs::path(directory), "", pattern, subFolders, names)) return false;
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = AsciiCompareNoCase(a, b, AsciiUpper);
    return c != 0 ? c < 0 : a < b;
  });
  return true;
}

// ---- one directory

_zolSingleFolder::_zolSingleFolder(const std::string& path, const std::string& pattern, bool refreshNow,
                                   bool subFolders)
    : subFolders_(subFolders) {
  SetPath(path, false);
  pattern_ = pattern;
  stale_ = 1;
  if (refreshNow) Refresh(false);
  ascending_ = descending_ = 0;
}

void _zolSingleFolder::SetPath(const std::string& path, bool refreshNow) {
  if (path.empty()) AssertFailed("Path.length()>0", __FILE__, __LINE__);
  path_ = path;
  stale_ = 1;
  if (refreshNow) Refresh(false);
}

void _zolSingleFolder::GetRoots(std::vector<std::string>& roots) const {
  if (!path_.empty()) roots.push_back(path_);
}

std::int16_t _zolSingleFolder::SetFilter(const std::string& pattern, bool refreshNow) {
  if (!AsciiEqualNoCase(pattern, pattern_)) {
    pattern_ = pattern;
    stale_ = 1;
  }
  return refreshNow ? Refresh(false) : 1;
}

std::int16_t _zolSingleFolder::Refresh(bool force) {
  if (!force && !stale_) return 1;
  entries_.clear();
  std::vector<std::string> names;
  const bool listed = ListFolderFiles(path_, pattern_, subFolders_, names);
  stale_ = listed ? 0 : 1;
  // A new listing is in listed order, whatever the old one was sorted by.
  ascending_ = descending_ = 0;
  if (listed) entries_ = std::move(names);
  return listed ? 1 : 0;
}

void _zolSingleFolder::Sort(bool ascending) {
  if (entries_.size() >= 2)
    std::stable_sort(entries_.begin(), entries_.end(), ascending ? StdStringLessNoCase : StdStringGreaterNoCase);
  ascending_ = ascending ? 1 : 0;
  descending_ = ascending ? 0 : 1;
}

std::int16_t _zolSingleFolder::GetEntry(int index, std::string& path) const {
  if (index < 0 || index >= Count()) {
    path.clear();
    return 0;
  }
  path = path_ + entries_[static_cast<std::size_t>(index)];
  return 1;
}

std::int16_t _zolSingleFolder::GetName(int index, std::string& name) const {
  if (index < 0 || index >= Count()) {
    name.clear();
    return 0;
  }
  name = entries_[static_cast<std::size_t>(index)];
  return 1;
}

bool _zolSingleFolder::GetPath(std::string& path) const {
  path = path_;
  return !path_.empty();
}

// ---- a search path

_zolMultiFolder::_zolMultiFolder(const std::vector<std::string>& directories, const std::string& pattern)
    : directories_(directories) {
  folders_.reserve(directories.size());
  for (const std::string& directory : directories) folders_.emplace_back(directory, pattern, true, false);
  Refresh(false);
  ascending_ = descending_ = 0;
}

void _zolMultiFolder::GetRoots(std::vector<std::string>& roots) const {
  for (const _zolSingleFolder& folder : folders_) folder.GetRoots(roots);
}

std::int16_t _zolMultiFolder::SetFilter(const std::string& pattern, bool refreshNow) {
  stale_ = 1;
  for (_zolSingleFolder& folder : folders_) folder.SetFilter(pattern, false);
  return refreshNow ? Refresh(false) : 1;
}

std::int16_t _zolMultiFolder::Refresh(bool force) {
  if (!force && !stale_) return 1;
  std::int16_t result = 1;
  for (_zolSingleFolder& folder : folders_)
    if (!folder.Refresh(force)) result = 0;
  entries_.clear();
  std::unordered_set<std::string> seen;
  for (const _zolSingleFolder& folder : folders_)
    for (const std::string& name : folder.Names())
      if (seen.insert(AsciiUppered(name)).second) entries_.push_back({folder.Path(), name});
  stale_ = 0;
  ascending_ = descending_ = 0;
  return result;
}

void _zolMultiFolder::Sort(bool ascending) {
  if (entries_.size() >= 2)
    std::stable_sort(entries_.begin(), entries_.end(), [ascending](const Entry& a, const Entry& b) {
      return ascending ? StdStringLessNoCase(a.name, b.name) : StdStringGreaterNoCase(a.name, b.name);
    });
  ascending_ = ascending ? 1 : 0;
  descending_ = ascending ? 0 : 1;
}

std::int16_t _zolMultiFolder::GetEntry(int index, std::string& path) const {
  path.clear();
  if (index < 0) AssertFailed("Ndx>=0", __FILE__, __LINE__);
  if (index < 0 || index >= Count()) return 0;
  const Entry& entry = entries_[static_cast<std::size_t>(index)];
  if (entry.folder.empty()) {
    AssertFailed("pFolder", __FILE__, __LINE__);
    return 0;
  }
  path = entry.folder + entry.name;
  return 1;
}

std::int16_t _zolMultiFolder::GetName(int index, std::string& name) const {
  if (index < 0 || index >= Count()) {
    name.clear();
    return 0;
  }
  name = entries_[static_cast<std::size_t>(index)].name;
  return 1;
}

bool _zolMultiFolder::GetPath(std::string& path) const {
  if (folders_.empty()) {
    path.clear();
    return false;
  }
  return folders_.front().GetPath(path);
}
