#include "rurarivadev/EnsureTextureFile.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "base/AsciiCase.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MissingTextures.h"
#include "base/winfutls.h"
#include "rurarivadev/RenderRecordChecks.h"

namespace {

constexpr std::size_t kShortestName = 5;
constexpr std::uint32_t kTextFile = 5262, kTextMissing = 5263, kTextLocate = 5264, kTextCopied = 5265,
                        kTextNotCopied = 5266, kTextFrom = 5267, kTextTo = 5268;

MissingTextureHooks& Hooks() {
  static MissingTextureHooks hooks;
  return hooks;
}

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The located file into the folder under the bare name looked for; a name
// that gives no file of the folder is refused, an existing file is replaced
// only when the user agrees.
void CopyLocated(const zolFolder& folder, const std::string& name) {
  const MissingTextureHooks& hooks = Hooks();
  const std::string bare = RenderRecordBareName(name.c_str());
  const std::string extension = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
  std::string source;
  if (!hooks.locate || !hooks.locate(extension.c_str(), source) || source.empty()) return;
  std::string target;
  if (bare.empty() || !FolderPathCopy(folder, bare, target)) {
    Log::Warning("The texture " + name + " names no file of its folder; nothing is copied.");
    return;
  }
  if (Exists(target) && !(hooks.confirmOverwrite && hooks.confirmOverwrite(target.c_str()))) return;
  const bool copied = CopyFileVerified(source, target, true);
  const std::string text = Text(copied ? kTextCopied : kTextNotCopied) + "\n\n" + Text(kTextFrom) + "\n" + source +
                           "\n\n" + Text(kTextTo) + "\n" + target;
  if (hooks.report)
    hooks.report(copied ? "" : "Error", text.c_str());
  else
    Log::Info(text);
}

// The names of a folder's listing, kept while the listing is the same one
// with the same number of entries: a load checks thousands of names against
// one folder.
struct ListedNames {
  std::shared_ptr<_zolIFolder> listing;  // held, so that no other listing takes its place
  int count = -1;
  std::unordered_set<std::string> names;
};

const std::unordered_set<std::string>& NamesOf(const zolFolder& folder, std::int16_t folderId) {
  static std::map<std::int16_t, ListedNames> cache;
  ListedNames& listed = cache[folderId];
  const int count = folder.Count();
  if (listed.listing != folder.List() || listed.count != count) {
    listed.listing = folder.List();
    listed.count = count;
    listed.names.clear();
    for (int i = 0; const char* entry = folder.GetNameText(i); ++i) listed.names.insert(entry);
  }
  return listed.names;
}

}  // namespace

void SetMissingTextureHooks(const MissingTextureHooks& hooks) { Hooks() = hooks; }

const MissingTextureHooks& GetMissingTextureHooks() { return Hooks(); }

bool FolderHasFile(const zolFolder& folder, const std::string& name) {
  // The names as the listing holds them: a load asks once per texture.
  for (int i = 0; const char* entry = folder.GetNameText(i); ++i)
    if (name == entry) return true;
  return false;
}

bool IsNewMissingTexture(const std::string& name, std::int16_t folderId) {
  const MissingTextureState& state = MissingTextures();
  for (std::size_t i = 0; i < state.names.size() && i < state.folders.size(); ++i)
    if (state.folders[i] == folderId && AsciiEqualNoCase(state.names[i], name)) return false;
  return true;
}

std::int16_t EnsureTextureFile(const std::string& name, std::int16_t folderId) {
  if (name.size() < kShortestName) return 0;
  zolFolder folder(static_cast<FolderID>(folderId), "", "", 1, kSearchAll);
  if (!folder.IsSortedAscending()) folder.SortByName(1);
  if (NamesOf(folder, folderId).count(name)) return 1;
  MissingTextureState& state = MissingTextures();
  if (state.skipAll) return 0;
  const std::string message = " " + Text(kTextFile) + " " + name + " " + Text(kTextMissing) + " " + Text(kTextLocate);
  if (state.reset) {
    state.names.clear();
    state.folders.clear();
    state.reset = false;
  }
  if (!IsNewMissingTexture(name, folderId)) return 0;
  state.names.push_back(name);
  state.folders.push_back(folderId);
  const MissingTextureHooks& hooks = Hooks();
  if (!hooks.ask) {
    Log::Warning("The texture " + name + " is missing from its folder (" + std::to_string(folderId) + ").");
    return 0;
  }
  switch (hooks.ask(message.c_str())) {
    case kMissingTextureLocate: CopyLocated(folder, name); break;
    case kMissingTextureSkipAll: state.skipAll = true; break;
    default: break;
  }
  return 0;
}
