#include "dialogs/DemoFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "ui/zolDialog.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEditionWords[kDemoEditions] = {"Tavik", "Ulvar", "Pelmor"};
constexpr const char* kCommon = "Common";
constexpr std::uint32_t kTextNoMoviePlayer = 8422, kTextPlayMovieCaption = 4425;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsRegular(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && !error;
}

void AppendFolder(const std::string& folder, std::vector<std::string>& names) {
  std::error_code error;
  std::vector<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !IsRegular(it->path())) continue;
    if (DemoFileKind(name) != DemoKind::None) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  names.insert(names.end(), found.begin(), found.end());
}

}  // namespace

const char* DemoEditionWord(int edition) {
  return edition >= 1 && edition <= kDemoEditions ? kEditionWords[edition - 1] : "";
}

DemoKind DemoFileKind(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/') != std::string::npos) return DemoKind::None;
  const std::string extension = AsciiLowered(name.substr(dot));
  if (extension == ".mj" || extension == ".wj") return DemoKind::Journal;
  if (extension == ".mov") return DemoKind::Movie;
  return DemoKind::None;
}

std::vector<std::string> ListDemoFiles(const std::string& demoFolder, int edition) {
  std::vector<std::string> names;
  const std::string folder = WithSlash(demoFolder);
  if (folder.empty()) return names;
  AppendFolder(folder + kCommon, names);
  if (*DemoEditionWord(edition)) AppendFolder(folder + DemoEditionWord(edition), names);
  return names;
}

std::string DemoResolveFolder(int edition, const std::string& name, const std::string& demoFolder) {
  const std::string common = WithSlash(demoFolder) + kCommon + "/";
  if (IsRegular(common + name)) return common;
  return WithSlash(demoFolder) + DemoEditionWord(edition) + "/";
}

bool PlayMovieFile(const std::string& name, const std::string& folder) {
  const std::string path = WithSlash(folder) + name;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const bool executable = (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                                   fs::perms::others_exec)) != fs::perms::none;
  if (DemoFileKind(name) != DemoKind::Movie || error || !fs::is_regular_file(status) || executable) {
    Log::Warning("Not handed to the movie viewer: " + path);
    return false;
  }
  ShowFloatingDialogs(0);
  const bool opened = ShellOpen(path);
  ShowFloatingDialogs(1);
  // The desktop names no player for it: the user is told, as for help.
  if (!opened) {
    const std::string text = LanguageText(kTextNoMoviePlayer) + " " + path;
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kTextPlayMovieCaption).c_str());
  }
  return opened;
}
