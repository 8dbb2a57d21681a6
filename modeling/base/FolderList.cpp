#include "base/FolderList.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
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
  auto list = std::make_shared<_zolMultiFolder>(folders, pattern);
  if (state.caching) {
    list->SortByName(1);
    state.cache[key] = list;
  }
  return list;
}

bool FILE_SetFolderCaching(bool on) { return std::exchange(State().caching, on); }

void FILE_DropFolderList(FolderID folder, const std::string& sub, const std::string& pattern) {
  State().cache.erase(Key{folder, sub, pattern});
}

void FILE_ForgetFolderLists() {
  State().cache.clear();
  State().dataFolders.reset();
}

zolFolder::zolFolder(FolderID folder, const std::string& sub, const std::string& pattern, short option,
                     unsigned flags)
    : impl_(FILE_GetFolderImpl(folder, sub, pattern, option, flags)) {}

zolFolder::zolFolder(const std::string& path, const std::string& pattern, bool refreshNow, bool subFolders)
    : impl_(std::make_shared<_zolSingleFolder>(path, pattern, refreshNow, subFolders)) {}

bool zolFolder::GetFullName(const std::string& name, std::string& path) const {
  const int count = Count();
  std::string entry;
  if (IsSortedAscending() || IsSortedDescending()) {
    // The names run in their no-case order: find the run of names equal to
    // the wanted one without case, then the exact one inside it.
    const bool ascending = IsSortedAscending() != 0;
    int low = 0, high = count;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      GetName(middle, entry);
      const int c = StrCompareNoCase(entry.c_str(), name.c_str());
      if (ascending ? c < 0 : c > 0)
        low = middle + 1;
      else
        high = middle;
    }
    for (int i = low; i < count && GetName(i, entry) && StrCompareNoCase(entry.c_str(), name.c_str()) == 0; ++i)
      if (entry == name) return GetEntry(i, path) != 0;
  }
  auto stem = [](const std::string& text) {
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
  };
  auto same = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && StrCompareNoCase(a.c_str(), b.c_str()) == 0;
  };
  const std::string wantedStem = stem(name);
  for (int i = 0; GetName(i, entry); ++i)
    if (same(entry, name) || same(entry, wantedStem) || same(stem(entry), name)) return GetEntry(i, path) != 0;
  return false;
}

const char* zolFolder::GetNameText(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (const auto* multi = dynamic_cast<const _zolMultiFolder*>(impl_.get())) return multi->Entries()[i].name.c_str();
  if (const auto* single = dynamic_cast<const _zolSingleFolder*>(impl_.get())) return single->Names()[i].c_str();
  return nullptr;
}

bool zolFolder::Find(const std::string& name, std::string& path) const {
  std::string entry;
  for (int i = 0; GetName(i, entry); ++i)
    if (entry.size() == name.size() && StrCompareNoCase(entry.c_str(), name.c_str()) == 0) return GetEntry(i, path) != 0;
  return false;
}

void zolFolder::GetFirstFolder(std::string& folder) const {
  std::vector<std::string> roots;
  GetRoots(roots);
  folder = roots.empty() ? std::string() : roots.front();
}

bool FolderPathCopy(const zolFolder& folder, const std::string& name, std::string& out) {
  std::string path;
  const bool found = folder.GetPath(path);
  out = path + name;
  return found;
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
