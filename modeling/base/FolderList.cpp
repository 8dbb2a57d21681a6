#include "base/FolderList.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "base/DataFolders.h"
#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "base/winfutls.h"

namespace {

constexpr std::uint32_t kTextCopyFailed = 5577;
constexpr std::uint32_t kTextCopyFailedHint = 5576;
constexpr int kErrorStyle = 1;

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool Matches(const std::string& name, const std::string& pattern) {
  if (pattern.empty()) return true;
  if (pattern.find_first_of("*?[") != std::string::npos)
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
  return name.size() >= pattern.size() && Upper(name.substr(name.size() - pattern.size())) == Upper(pattern);
}

// The matching regular files of one folder, by name.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return names;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    const std::string name = it->path().filename().string();
    if (Matches(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  return names;
}

using Key = std::tuple<FolderID, std::string, std::string>;

struct FolderListState {
  std::map<Key, FolderListPtr> cache;
  bool caching = false;
  std::optional<std::pair<std::string, std::string>> dataFolders;  // per-user, common
};

FolderListState& State() {
  static FolderListState state;
  return state;
}

std::string WithSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::vector<std::string> FolderSearchList(FolderID folder, const std::string& sub, unsigned flags) {
  std::vector<std::string> list;
  FolderListState& state = State();
  if (!state.dataFolders) state.dataFolders = std::make_pair(FILE_GetUserDataFolder(), FILE_GetCommonDataFolder());
  const std::string installed = _QueryAppFolderPath(folder);
  if (installed.empty()) return list;
  std::string language = GetCurrentLanguage();
  const bool useLanguage = !language.empty() && FILE_IsLanguageFolder(folder);
  language += "/";

  if (FILE_IsDataFolder(folder)) {
    const std::pair<std::string, unsigned> places[] = {{state.dataFolders->first, kSearchUserData},
                                                       {state.dataFolders->second, kSearchCommonData},
                                                       {FILE_GetCustomDataFolder(), kSearchCustomData}};
    for (const auto& [base, flag] : places) {
      if (base.empty() || !(flags & flag)) continue;
      const std::string data = FILE_DataSubFolder(base, folder);
      if (useLanguage) list.push_back(data + language + sub);
      list.push_back(data + sub);
    }
  }
  if (flags & kSearchInstalled) {
    if (useLanguage) list.push_back(installed + sub + language);
    list.push_back(installed + sub);
  }
  return list;
}

}  // namespace

_zolMultiFolder::_zolMultiFolder(std::vector<std::string> folders, const std::string& pattern)
    : folders_(std::move(folders)) {
  std::set<std::string> seen;
  for (const std::string& folder : folders_)
    for (std::string& name : ListFolder(folder, pattern))
      if (seen.insert(Upper(name)).second) entries_.push_back({folder, std::move(name)});
}

void _zolMultiFolder::SortByName(int order) {
  order_ = order;
  std::stable_sort(entries_.begin(), entries_.end(), [order](const Entry& a, const Entry& b) {
    return order > 0 ? Upper(a.name) < Upper(b.name) : Upper(b.name) < Upper(a.name);
  });
}

FolderListPtr FILE_BuildFolderList(FolderID folder, const std::string& givenSub, const std::string& pattern,
                                   unsigned flags) {
  FolderListState& state = State();
  const Key key{folder, givenSub, pattern};
  if (auto cached = state.cache.find(key); cached != state.cache.end()) {
    if (state.caching && cached->second) return cached->second;
    // Views that still hold the old list keep it; the cache lets it go.
    cached->second.reset();
  }
  std::string sub = WithSlashes(givenSub);
  if (!sub.empty() && sub.back() != '/') sub += '/';
  std::vector<std::string> folders;
  if (!FILE_IsValidFolderID(folder)) {
    AssertFailed("IS_VALID_FOLDERID (FolderID)", __FILE__, __LINE__);
  } else if (!FILE_IsContainedName(sub)) {
    Log::Warning("A folder list's sub-folder leaves its folder: " + givenSub);
  } else {
    folders = FolderSearchList(folder, sub, flags);
  }
  FILE_EnsureFolders(folders);
  auto list = std::make_shared<_zolMultiFolder>(std::move(folders), pattern);
  if (state.caching) {
    list->SortByName(1);
    state.cache[key] = list;
  }
  return list;
}

bool FILE_SetFolderCaching(bool on) { return std::exchange(State().caching, on); }

void FILE_ForgetFolderLists() {
  State().cache.clear();
  State().dataFolders.reset();
}

zolFolder::zolFolder(FolderID folder, const std::string& sub, const std::string& pattern, short, unsigned flags)
    : list_(FILE_BuildFolderList(folder, sub, pattern, flags)) {}

int zolFolder::Count() const { return static_cast<int>(list_->Entries().size()); }

bool zolFolder::GetEntry(int index, std::string& path) const {
  if (index < 0 || index >= Count()) return false;
  const auto& entry = list_->Entries()[static_cast<std::size_t>(index)];
  path = entry.folder + entry.name;
  return true;
}

bool zolFolder::GetName(int index, std::string& name) const {
  if (index < 0 || index >= Count()) return false;
  name = list_->Entries()[static_cast<std::size_t>(index)].name;
  return true;
}

bool zolFolder::Find(const std::string& name, std::string& path) const {
  const auto& entries = list_->Entries();
  const std::string wanted = Upper(name);
  auto found = entries.end();
  if (list_->SortOrder() > 0) {
    found = std::lower_bound(entries.begin(), entries.end(), wanted,
                             [](const _zolMultiFolder::Entry& e, const std::string& w) { return Upper(e.name) < w; });
    if (found != entries.end() && Upper(found->name) != wanted) found = entries.end();
  } else {
    found = std::find_if(entries.begin(), entries.end(),
                         [&wanted](const _zolMultiFolder::Entry& e) { return Upper(e.name) == wanted; });
  }
  if (found == entries.end()) return false;
  path = found->folder + found->name;
  return true;
}

void zolFolder::SortByName(int order) { list_->SortByName(order); }

void zolFolder::GetFirstFolder(std::string& folder) const {
  folder = list_->Folders().empty() ? std::string() : list_->Folders().front();
}

short FILE_CopyFolderFiles(const zolFolder& source, const zolFolder& destination, bool overwrite, int& counter) {
  std::string target;
  destination.GetFirstFolder(target);
  for (int i = 0; i < source.Count(); ++i) {
    std::string path, name, existing;
    source.GetEntry(i, path);
    source.GetName(i, name);
    if (!overwrite && destination.Find(name, existing)) continue;
    // A file is never copied onto itself: the copy would empty it.
    std::error_code error;
    if (std::filesystem::equivalent(path, target + name, error)) continue;
    if (target.empty() || !CopyFileVerified(path, target + name, true)) {
      Log::Warning("The file could not be copied: " + path + " to " + target + name);
      const std::string text = LanguageText(kTextCopyFailed) + "\n" + LanguageText(kTextCopyFailedHint);
      RunMessageBoxDlg(text.c_str(), "Error", kErrorStyle);
      return 1;
    }
    ++counter;
  }
  return 0;
}
