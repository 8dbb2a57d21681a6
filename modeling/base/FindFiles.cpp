#include "base/FindFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool Search(const fs::path& folder, const std::string& prefix, const std::string& ending,
            std::vector<std::string>& found, bool subFolders) {
  std::error_code ec;
  std::vector<std::string> dirs, files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeEc;
    if (it->is_directory(typeEc))
      dirs.push_back(name);
    else if (it->is_regular_file(typeEc) && EndsWith(name, ending))
      files.push_back(name);
  }
  if (ec) return false;
  std::sort(dirs.begin(), dirs.end());
  std::sort(files.begin(), files.end());
  if (subFolders)
    for (const std::string& d : dirs) Search(folder / d, prefix + d + "/", ending, found, true);
  for (const std::string& f : files) found.push_back(prefix + f);
  return !files.empty();
}

}  // namespace

bool FindFiles(const std::string& folder, const std::string& ending, std::vector<std::string>& found,
               bool subFolders) {
  if (folder.empty()) return false;
  return Search(fs::path(folder), "", ending, found, subFolders);
}
