/*
 * Turns a folder code and a name into a full path by building a list of candidate folders and
 * looking for the file in them. The name is normalised and checked before it is joined to a
 * folder. The list ends with the installed folder, and the code relies on that order: the front is
 * where a user file lives, the back is the installed copy. The per-user and common folders are
 * looked up once and kept until FILE_ForgetFolderState.
 */
#include "base/FolderResolver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/DataFolders.h"
#include "base/filemgr_report.h"
#include "base/IString.h"
#include "base/UserCopyMerge.h"
#include "base/winfutls.h"

namespace {

struct DataFolderState {
  std::string user;
  std::string common;
};

std::optional<DataFolderState>& ResolvedFolderState() {
  static std::optional<DataFolderState> state;
  return state;
}

// The reference points into the kept state, so it must not be used after FILE_ForgetFolderState.
const DataFolderState& DataFolders() {
  auto& state = ResolvedFolderState();
  if (!state) state = DataFolderState{FILE_GetUserDataFolder(), FILE_GetCommonDataFolder()};
  return *state;
}

std::vector<std::string> SearchList(FolderID folder, const std::string& installed, const std::string& language) {
  std::vector<std::string> list;
  if (FILE_IsDataFolder(folder)) {
    const DataFolderState& data = DataFolders();
    for (const std::string& base : {data.user, data.common, FILE_GetCustomDataFolder()})
      if (!base.empty()) list.push_back(FILE_DataSubFolder(base, folder) + language);
  }
  list.push_back(installed + language);
  return list;
}

}  // namespace

bool FILE_IsContainedName(const std::string& name) {
  if (name.empty()) return true;
  if (name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    // Whole components are compared: "a/../b" is refused, while "a..b" passes.
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string FILE_ResolvePath(FolderID folder, const std::string& givenName, bool userFile, bool mergeDefaults) {
  if (!FILE_IsValidFolderID(folder)) {
    FILEMGR_Failed("IS_VALID_FOLDERID (FolderID)", __LINE__);
    return "";
  }
  std::string name = givenName;
  std::replace(name.begin(), name.end(), '\\', '/');
  // One leading separator is dropped, so "\sub\a.ini" becomes "sub/a.ini"; a second one would
  // remain and be refused below.
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (!FILE_IsContainedName(name)) {
    FILEMGR_Failed("file name leaves its folder", __LINE__);
    return "";
  }

  const std::string installed = _QueryAppFolderPath(folder);
  if (installed.empty()) {
    FILEMGR_Failed("no such folder on this system", __LINE__);
    return "";
  }
  (void)DataFolders();

  std::string language = GetCurrentLanguage();
  // The language folder counts only when the installed tree holds this very file in it.
  const bool useLanguage = !language.empty() && FILE_IsLanguageFolder(folder) &&
                           IsRegularFile(installed + language + "/" + name);
  language = useLanguage ? language + "/" : "";

  const std::vector<std::string> list = SearchList(folder, installed, language);
  // The folders of the search list are made when missing, but for the one
  // shared by all users, which is installed, never made by the program.
  const std::string& common = DataFolders().common;
  for (const std::string& candidate : list)
    if (common.empty() || candidate.compare(0, common.size(), common) != 0) FILE_EnsureFolder(candidate);

  const std::string installedCopy = list.back() + name;
  std::string target = (userFile ? list.front() : list.back()) + name;
  if (IsRegularFile(target)) {
    // With a single candidate the target is the installed copy itself, so there is nothing to
    // merge.
    if (userFile && mergeDefaults && list.size() > 1 && IsRegularFile(installedCopy))
      FILE_MergeInstalledCopy(target, installedCopy);
    return target;
  }
  // Reached when the preferred copy is absent. A user file is seeded from the first folder that
  // has it, and its path is returned even when none does.
  for (const std::string& candidate : list) {
    const std::string path = candidate + name;
    if (!IsRegularFile(path)) continue;
    if (userFile)
      CopyFileVerified(path, target, true);
    else
      target = path;
    break;
  }
  return target;
}

void FILE_ForgetFolderState() {
  ResolvedFolderState().reset();
  FILE_ForgetCachedPaths();
}
