/*
 * Reads the help menu file and decides which of its keys become numbered items and which paths it
 * may name. Numbering is worked out afresh from the ini contents on each call, so a number maps
 * back to its section only while those contents stay the same. Paths pass two stages: a check of
 * their written form, then a comparison with the permitted root after links are resolved. A
 * refusal is logged and answered with an empty string.
 */
#include "base/HelpMenuFile.h"

#include <filesystem>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/FolderResolver.h"
#include "base/IniFile.h"
#include "base/Log.h"

namespace {

constexpr FolderID kHelpFolder = 4;
constexpr FileID kHelpFile = 24;
constexpr const char* kMenuSection = "MenuText";


// The folder, links resolved, with a closing '/'; empty when it has no path.
std::string CanonicalFolder(const std::string& folder) {
  if (folder.empty()) return "";
  std::error_code ec;
  std::string path = std::filesystem::weakly_canonical(folder, ec).string();
  if (ec || path.empty()) return "";
  if (path.back() != '/') path += '/';
  return path;
}

// Forms the file may not use for a path: absolute paths, drive letters and
// addresses ("name:").
bool IsForeignForm(const std::string& value) {
  if (!value.empty() && value.front() == '/') return true;
  const std::size_t colon = value.find(':');
  // A colon counts only ahead of the first separator: "c:x" is foreign, "a/b:c" is not. Without a
  // separator the search gives npos, which is above any colon position.
  return colon != std::string::npos && value.find_first_of("/\\") > colon;
}

void Refuse(const char* what, const std::string& value) {
  Log::Warning(std::string("help.ini: ") + what + " refused, it leaves the installed folders: " + value);
}

}  // namespace

std::string HelpMenuFilePath() { return FILE_GetFilePath(kHelpFolder, kHelpFile); }

std::string HelpItemKind(const IniFile& ini, const std::string& section) {
  bool missing = false;
  std::string kind = ini.GetString(section.c_str(), "winType", std::string(), &missing);
  if (missing) kind = ini.GetString(section.c_str(), "Type", std::string());
  return kind;
}

std::vector<HelpMenuEntry> ClassifyHelpMenuEntries(const IniFile& ini) {
  std::vector<std::string> keys;
  ini.GetSectionEntries(kMenuSection, keys);
  std::vector<HelpMenuEntry> entries;
  entries.reserve(keys.size());
  // Only Item entries use up a number. Keys "Home", "SEPARATOR1", "Tutorials", "News", with the
  // first and last being plain items, get 1, 0, 0 and 2.
  short next = 1;
  for (const std::string& key : keys) {
    HelpMenuEntry entry{key, HelpEntryKind::Item, 0};
    if (key.compare(0, 9, "SEPARATOR") == 0) {
      entry.kind = HelpEntryKind::Separator;
    } else if (AsciiEqualNoCase(key, "UseThese")) {
      entry.kind = HelpEntryKind::Switch;
    } else if (key == "Tutorials" || AsciiUppered(HelpItemKind(ini, key)).find("MENU") != std::string::npos) {
      entry.kind = HelpEntryKind::SubMenu;
    } else if (next > kLastHelpItem) {
      // Numbering stops at 127 because the next number, 128, is kHelpAboutItem. Separators and
      // sub-menus after that point are still kept.
      entry.kind = HelpEntryKind::Dropped;
      Log::Warning("help.ini: more than " + std::to_string(kLastHelpItem) + " entries, left out: " + key);
    } else {
      entry.item = next++;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string HelpSectionOfItem(const IniFile& ini, short item) {
  if (item < 1 || item > kLastHelpItem) return "";
  for (const HelpMenuEntry& entry : ClassifyHelpMenuEntries(ini))
    if (entry.kind == HelpEntryKind::Item && entry.item == item) return entry.key;
  return "";
}

bool IsInsideFolder(const std::string& path, const std::string& root) {
  if (path.empty() || root.empty() || root.back() != '/') return false;
  std::error_code ec;
  // The weak form also accepts a path whose last parts do not exist, so a true answer does not
  // mean that the file is there.
  const std::string canonical = std::filesystem::weakly_canonical(path, ec).string();
  if (ec || canonical.empty()) return false;
  // The root must already be canonical, as only the path is resolved here. Its closing '/' keeps
  // "/app/Helpers/a" from matching "/app/Help/".
  return canonical.size() >= root.size() && canonical.compare(0, root.size(), root) == 0;
}

std::string HelpInstallRoot() {
  const std::string help = _QueryAppFolderPath(kHelpFolder);
  return help.empty() ? "" : CanonicalFolder(help + "../");
}

std::string ResolveHelpDocument(const std::string& helpFile, const std::string& value) {
  if (value.empty()) return "";
  std::string relative = value;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // A leading backslash means the folder of the help file, not the root.
  if (value.front() == '\\') relative.erase(0, relative.find_first_not_of('/'));
  // Both forms are tested: in "\c:x" the backslash precedes the colon, so the value passes as
  // given, but the stripped "c:x" is refused.
  if (IsForeignForm(value) || IsForeignForm(relative)) {
    Refuse("document", value);
    return "";
  }
  const std::size_t slash = helpFile.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : helpFile.substr(0, slash + 1);
  if (folder.empty()) {
    Refuse("document", value);
    return "";
  }
  // With the help file "/app/Help/help.ini", "..\Docs\a.pdf" becomes "/app/Docs/a.pdf", which
  // passes under the root "/app/". A ".." is therefore allowed here as long as the result stays
  // inside.
  const std::string path = std::filesystem::path(folder + relative).lexically_normal().string();
  if (!IsInsideFolder(path, HelpInstallRoot())) {
    Refuse("document", value);
    return "";
  }
  return path;
}

std::string ResolveHelpFolderName(const std::string& value) {
  std::string name = value;
  std::replace(name.begin(), name.end(), '\\', '/');
  // A leading backslash names the Help folder itself, as in documents.
  if (!value.empty() && value.front() == '\\') name.erase(0, name.find_first_not_of('/'));
  // Stricter than for documents: a ".." component is refused even where the path would come back
  // into the folder.
  if (name.empty() || IsForeignForm(value) || IsForeignForm(name) || !FILE_IsContainedName(name)) {
    Refuse("name", value);
    return "";
  }
  const std::string path = FILE_GetFolderPath(kHelpFolder, name);
  if (path.empty() || !IsInsideFolder(path, CanonicalFolder(_QueryAppFolderPath(kHelpFolder)))) {
    Refuse("name", value);
    return "";
  }
  return std::filesystem::path(path).lexically_normal().string();
}
