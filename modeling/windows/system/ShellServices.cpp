/*
 * Passes requests to open files, folders and addresses to the desktop, or starts a program with a
 * ready list of arguments. Empty targets are turned away before the desktop is asked. The names
 * for stored views come from a counter that lives as long as the process.
 */
#include "windows/system/ShellServices.h"

#include <ctime>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemDescription.h"
#include "plat/shell.h"
#include "plat/window.h"
#include "windows/system/LocalText.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr FolderID kWebFolder = 23;
constexpr FileID kWebFile = 26;
constexpr const char* kWebSection = "settings";
constexpr std::uint32_t kTextCannotOpenFolder = 6063;
constexpr std::uint32_t kTextFolderCaption = 4178;
int gUserViewCounter = 1;

}  // namespace

bool OpenWithBrowser(const char* target) {
  if (!target || !*target) return false;
  IniFile ini(FILE_GetFilePath(kWebFolder, kWebFile), false);
  char browser[257] = {};
  ini.GetString(kWebSection, "browser", "", browser, sizeof browser);
  // The desktop knows one verb: open. "ShellCmd" names the verb the
  // desktop of other systems would use; it is read for nothing else.
  if (*browser) return plat::StartProgram(browser, {target});
  return plat::OpenWithDesktop(target);
}

bool OpenFolderWindow(const char* path) {
  // A null or empty path skips the desktop and is reported like a refusal.
  if (path && *path && plat::OpenWithDesktop(path)) return true;
  const std::string text = LocalText(kTextCannotOpenFolder) + " " + (path ? path : "");
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LocalText(kTextFolderCaption).c_str());
  Log::Error(std::string("Cannot open folder ") + (path ? path : "") + " (" + __FILE__ + ":" + std::to_string(__LINE__) + ")");
  return false;
}

bool DesktopOpen(const std::string& target) { return plat::OpenWithDesktop(target); }
bool DesktopCanOpen(const std::string& target) { return plat::DesktopCanOpen(target); }

std::vector<std::string> SplitArguments(const std::string& params) {
  std::vector<std::string> args;
  std::string cur;
  // The flag any records that an argument has begun, even an empty one: -a "b c" "" gives -a, b c
  // and an empty text. Quotes are dropped, and an unclosed one runs to the end.
  bool quoted = false, any = false;
  for (char c : params) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  return args;
}

bool ShellOpenWithParams(const char* file, const char* params) {
  if (!file || !*file) return false;
  if (!params || !*params) return plat::OpenWithDesktop(file);
  return plat::StartProgram(file, SplitArguments(params));
}

bool RestartProgram() {
  const std::string& program = GetProgramPath();
  // A program path that reads "Unknown" is not started.
  return program != "Unknown" && plat::StartProgram(program, {});
}

std::string BrowseForFolder(plat::Wnd owner) {
  std::string folder = plat::BrowseForFolder(owner);
  // A path too long for the program's folder texts is no answer.
  if (folder.size() > 1023) folder.clear();
  return folder;
}

void SetFrameTitle(const char* text) {
  if (text && FrameWindow()) plat::SetWindowText(FrameWindow(), text);
}

void GetCurrentDate(short* day, short* month, short* year) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (day) *day = static_cast<short>(local.tm_mday);
  // tm_mon counts from 0, hence the 1 added; tm_year is passed on as it is, so 2024 gives 124.
  if (month) *month = static_cast<short>(local.tm_mon + 1);
  if (year) *year = static_cast<short>(local.tm_year);
}

// With UserView1 taken and UserView2 free, the answer is UserView2 and the counter moves to 3. The
// loop ends only when a name is refused by taken, or at once when taken is empty.
std::string NextUserViewName(const NameTakenFn& taken) {
  for (;; ++gUserViewCounter) {
    std::string name = "UserView" + std::to_string(gUserViewCounter);
    if (!taken || !taken(name)) {
      ++gUserViewCounter;
      return name;
    }
  }
}

// Names still in use are skipped again by the next search, so starting over at 1 gives no
// duplicates as long as taken is passed.
void ResetUserViewCounter() { gUserViewCounter = 1; }
