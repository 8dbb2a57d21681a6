// Dialog layout in the dialog settings file (place, size and roll-up modes)
// and the translator's texts: the dump of a dialog's texts and control
// rectangles into a file of its own, and their application from the edited
// file every time the dialog opens.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/AsciiCase.h"
#include "base/EvalValueText.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "base/TextCopy.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogLayoutFiles.h"
#include "plat/control.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"

namespace {

constexpr short kSettingsFolder = 2, kSettingsFile = 1, kDialogsFolder = 19;
constexpr std::uint32_t kNoLayoutRead = 0x4;
constexpr int kMaxTitle = 256;
constexpr int kMaxSize = 16000;
constexpr std::uint32_t kTextDumping = 5185, kTextReplaceDump = 5186, kTextDumpCaption = 5187;

std::string& SettingsPathOverride() {
  static std::string path;
  return path;
}

std::string& DialogsFolderOverride() {
  static std::string path;
  return path;
}

bool SavesDialogPositions() {
  IniFile prefs(PreferencesFilePath(), false);
  return prefs.GetBool("General", "SaveDlgPos", true);
}

const char* const kKindNames[] = {"DIALOG", "TEXT",  "EDIT",    "RADIOBTN", "CHECKBTN", "PUSHBTN",
                                  "GROUPBOX", "LIST", "BOX",    "BITMAP",   "TABSET",   "DROPLIST",
                                  "ANIMATE",  "PROGRESS", "SLIDER", "SPIN"};

bool HasDumpedText(std::int16_t kind) {
  return kind == kTypeDialog || kind == kTypeText || kind == kTypeRadioBtn || kind == kTypeCheckBtn ||
         kind == kTypePushBtn || kind == kTypeGroupBox;
}

std::string Trimmed(std::string s) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

// The expression variables of a localisation file: "$cliWd", "$cliHt", the
// file's parameters (evaluated) and macros (texts), substituted by name
// before the expression is evaluated.
class RectExpressions {
 public:
  void SetNumber(const std::string& name, double value) {
    char text[64];
    CFormat(text, sizeof text, "%.10g", value);
    names[name] = std::string("(") + text + ")";
  }
  void SetText(const std::string& name, const std::string& text) { names[name] = "(" + text + ")"; }

  bool Evaluate(const std::string& text, double* value) const {
    std::string s = text;
    // Nested names resolve in a few rounds; a name that never resolves fails below.
    for (int round = 0; round < 4; ++round) {
      bool changed = false;
      for (auto it = names.rbegin(); it != names.rend(); ++it) {
        for (std::size_t at = s.find(it->first); at != std::string::npos; at = s.find(it->first, at)) {
          s.replace(at, it->first.size(), it->second);
          at += it->second.size();
          changed = true;
        }
      }
      if (!changed) break;
    }
    s = Trimmed(s);
    if (s.empty()) return false;
    const char* end = nullptr;
    double v = 0;
    if (!EvalValueText(s.c_str(), &end, &v, 0) || !std::isfinite(v)) return false;
    *value = v;
    return true;
  }

  bool Rect(const std::string& text, zolRect* rect) const {
    double v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
      const std::size_t comma = text.find(',', start);
      if ((i < 3) != (comma != std::string::npos)) return false;
      const std::string part = text.substr(start, i < 3 ? comma - start : std::string::npos);
      if (!Evaluate(part, &v[i]) || std::fabs(v[i]) > kMaxSize) return false;
      start = comma + 1;
    }
    rect->Set(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
    return rect->IsValid();
  }

 private:
  // Longer names first when walked from the end (std::map orders "$a" before "$ab").
  std::map<std::string, std::string> names;
};

}  // namespace

bool IdStrMap::Add(std::int32_t id, const char* text) {
  if (!text) return false;
  for (const auto& e : entries)
    if (e.first == id || std::strcmp(e.second, text) == 0) return false;
  entries.emplace_back(id, text);
  return true;
}

bool IdStrMap::FindText(std::int32_t id, char* buffer, int length) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->first == id) {
      if (buffer) CopyTextOrOwn(it->second, buffer, length);
      return true;
    }
  return false;
}

const char* IdStrMap::TextOf(std::int32_t id) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->first == id) return it->second;
  return nullptr;
}

bool IdStrMap::FindId(const char* text, std::int32_t* id) const {
  if (!text) return false;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (std::strcmp(it->second, text) == 0) {
      if (id) *id = it->first;
      return true;
    }
  return false;
}

CCtrlIdMap::CCtrlIdMap() {
  Add(kIdDontCare, "DONTCARE");
  Add(kIdCancel, "CANCEL");
  Add(kIdOk, "OK");
  Add(kIdApply, "APPLY");
  Add(kIdAbort, "ABORT");
  Add(kIdRetry, "RETRY");
  Add(kIdIgnore, "IGNORE");
  Add(kIdYes, "YES");
  Add(kIdNo, "NO");
  Add(kIdClose, "CLOSE");
  Add(kIdHelp, "HELP");
}

CCtrlTypeMap::CCtrlTypeMap() {
  for (int i = 0; i < 16; ++i) Add(i + 1, kKindNames[i]);
}

void UseDialogSettingsFile(const std::string& path) { SettingsPathOverride() = path; }
void UseDialogTextFolder(const std::string& folder) { DialogsFolderOverride() = folder; }

std::string DialogSettingsFilePath() {
  if (!SettingsPathOverride().empty()) return SettingsPathOverride();
  // Resolved once per run by the file table.
  return FILE_GetFilePath(kSettingsFolder, kSettingsFile);
}

std::string DialogTextFilePath(zolDialog* dialog, const char* suffix) {
  if (!dialog) return {};
  const std::string name = std::string(dialog->GetIniSectionName()) + (suffix ? suffix : "") + ".ini";
  if (!DialogsFolderOverride().empty()) return (std::filesystem::path(DialogsFolderOverride()) / name).string();
  return FILE_GetFolderPath(kDialogsFolder, name);
}

char ReadCollapseMode(const IniFile& file, const char* letters, const char* section, const char* key) {
  const std::string value = file.GetString(section, key, "NONE");
  if (value.empty()) return 0;
  const char first = AsciiUpper(value[0]);
  if (!std::strchr(letters, first) || first == 'N') return 0;
  return first;
}

void WriteCollapseMode(IniFile& file, char mode, const char* section, const char* key) {
  const char* text = mode == 'L' ? "LEFT" : mode == 'R' ? "RIGHT" : mode == 'T' ? "TOP" : mode == 'B' ? "BOTTOM" : "NONE";
  file.SetString(section, key, text);
}

const char* zolDialog::GetIniSectionName(char* buffer, int length) {
  if (!name.empty()) {
    sectionName = name;
  } else {
    char title[65] = {};
    WindowGetText(sysObj, title, sizeof title);
    if (*title) {
      sectionName = title;
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "Dlg%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(id)));
      sectionName = text;
    }
  }
  return CopyTextOrOwn(sectionName.c_str(), buffer, length);
}

std::int16_t zolDialog::LoadLayout(std::uint32_t placement, plat::Wnd reference) {
  std::int16_t restored = 0;
  if (!(placement & kNoLayoutRead) && sysObj) {
    IniFile file(DialogSettingsFilePath(), false);
    const std::string section = GetIniSectionName();
    allowCollapse = file.GetBool(section.c_str(), "AllowCollapse", allowCollapse != 0) ? 1 : 0;
    lrCollapse = ReadCollapseMode(file, "LRN", section.c_str(), "LRCollapseMode");
    tbCollapse = ReadCollapseMode(file, "TBN", section.c_str(), "TBCollapseMode");
    std::int16_t x = 0, y = 0;
    zolRect current;
    // A place beyond any screen the rectangles can describe is damage: the default layout stays.
    if (file.GetPoint(section.c_str(), "UpperLeftPos", &x, &y) && std::abs(x) <= kMaxSize && std::abs(y) <= kMaxSize &&
        GetRect(current, 0)) {
      SetPosition({x, y}, 1);
      restored = 1;
      placedFromLayout = true;
      if (TestFlags(kDlgResizable)) {
        std::int16_t w = static_cast<std::int16_t>(current.Width()), h = static_cast<std::int16_t>(current.Height());
        std::int16_t readW = 0, readH = 0;
        // A damaged or absurd size keeps the current one.
        if (file.GetPoint(section.c_str(), "WidthHeight", &readW, &readH) && readW > 0 && readH > 0 &&
            readW <= kMaxSize && readH <= kMaxSize)
          w = readW, h = readH;
        SetSizeWithEvents({w, h});
      }
      // A stored place off every screen, or a size larger than it, is brought back.
      FitWindowInWorkArea(this);
    }
  }
  if (restored || placement == 0) return restored;
  if (TestFlags(kDlgResizable)) {
    zolRect current;
    if (GetRect(current, 0))
      SetSizeWithEvents({static_cast<std::int16_t>(current.Width()), static_cast<std::int16_t>(current.Height())});
  }
  return PlaceRelative(placement, reference);
}

void zolDialog::SaveLayout() {
  if (!sysObj || !SavesDialogPositions()) return;
  IniFile file(DialogSettingsFilePath());
  const std::string section = GetIniSectionName();
  file.SetBool(section.c_str(), "AllowCollapse", allowCollapse != 0);
  WriteCollapseMode(file, lrCollapse, section.c_str(), "LRCollapseMode");
  WriteCollapseMode(file, tbCollapse, section.c_str(), "TBCollapseMode");
  zolRect r;
  if (collapsed && savedRect.IsValid())
    r = savedRect;
  else if (!GetRect(r, 0))
    return;
  if (!r.IsValid()) return;
  // The corner kept is the client's: a place restored before the window is
  // shown puts the client there and the window manager's frame around it,
  // so a frame corner kept here would lift the dialog by its title bar at
  // every opening.
  const plat::Point frame = plat::GetWindowFrameMargin(sysObj);
  r.MoveTo(static_cast<std::int16_t>(r.left + frame.x), static_cast<std::int16_t>(r.top + frame.y));
  file.SetPoint(section.c_str(), "UpperLeftPos", r.left, r.top);
  if (TestFlags(kDlgResizable))
    file.SetPoint(section.c_str(), "WidthHeight", static_cast<std::int16_t>(r.Width()),
                  static_cast<std::int16_t>(r.Height()));
}

std::int16_t zolDialog::DumpTexts() {
  const std::string path = DialogTextFilePath(this, "_Dump");
  if (path.empty()) return 0;
  std::error_code error;
  if (std::filesystem::exists(path, error) && MessageBox(kDialogBoxQuestion, LanguageText(kTextReplaceDump).c_str(),
                                                         LanguageText(kTextDumpCaption).c_str()) != kIdYes)
    return 0;
  const CCtrlTypeMap kinds;
  const CCtrlIdMap roles;
  const int total = std::max(GetControlCount(), 1);
  const std::string message = LanguageText(kTextDumping);
  ReportProgress(kProgressDialog, message.c_str(), total, 1, 0);
  {
    IniFile file(path);
    file.Clear();
    zolRect client;
    WindowGetRect(sysObj, &client, false);
    file.SetString("Dialog", "UName", GetIniSectionName());
    file.SetBool("Dialog", "IgnoreThisDlg", true);
    file.SetPoint("Dialog", "ClientWdHt", static_cast<std::int16_t>(client.right - client.left),
                  static_cast<std::int16_t>(client.bottom - client.top));
    file.SetBool("Dialog", "ApplyText", false);
    char title[kMaxTitle + 1] = {};
    WindowGetText(sysObj, title, sizeof title);
    file.SetString("Dialog", "Text", title);
    int position = 0, done = 0;
    for (zolControl* c : controls) {
      ++position;
      zolRect r;
      if (!c->GetRect(r, 1)) continue;
      ReportProgress(kProgressDialog, message.c_str(), total, 1, ++done);
      const std::string key = NextControlKeyName(c, position);
      const char* section = key.c_str();
      char idText[32];
      if (const char* role = roles.TextOf(c->GetId()))
        std::snprintf(idText, sizeof idText, "%s", role);
      else
        std::snprintf(idText, sizeof idText, "%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(c->GetId())));
      file.SetString(section, "Id", idText);
      char kindText[32];
      if (const char* kind = kinds.TextOf(c->GetType()))
        std::snprintf(kindText, sizeof kindText, "%s", kind);
      else
        std::snprintf(kindText, sizeof kindText, "UNKNOWN_%d", c->GetType());
      file.SetString(section, "Type", kindText);
      if (HasDumpedText(c->GetType())) {
        char text[kMaxTitle + 1] = {};
        c->GetText(text, sizeof text);
        file.SetString(section, "Text", text);
      }
      file.SetRect(section, "Rect", r.left, r.top, r.right, r.bottom);
    }
  }
  EndProgress(kProgressDialog);
  return 1;
}

std::string zolDialog::NextControlKeyName(const zolControl*, int position) {
  char key[32];
  std::snprintf(key, sizeof key, "c%d", position);
  return key;
}

std::int16_t zolDialog::ApplyTexts() {
  const std::string path = DialogTextFilePath(this, nullptr);
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return 0;
  // The translator's file is read, never written.
  IniFile file(path, false);
  if (file.GetBool("Dialog", "IgnoreThisDlg", false)) return 0;
  RectExpressions expressions;
  std::vector<std::string> keys;
  file.GetSectionEntries("DlgParams", keys);
  for (const std::string& key : keys) {
    double value = 0;
    if (expressions.Evaluate(file.GetString("DlgParams", key.c_str()), &value))
      expressions.SetNumber(key, value);
    else
      Log::Warning("Dialog text file " + path + ": parameter " + key + " does not evaluate.");
  }
  keys.clear();
  file.GetSectionEntries("DlgMacros", keys);
  for (const std::string& key : keys) expressions.SetText(key, file.GetString("DlgMacros", key.c_str()));
  if (!file.HasSection("Dialog")) return 0;
  const CCtrlTypeMap kinds;
  const CCtrlIdMap roles;
  zolRect client;
  WindowGetRect(sysObj, &client, false);
  std::int16_t w = 0, h = 0;
  int clientWd = -1, clientHt = -1;
  if (file.GetPoint("Dialog", "ClientWdHt", &w, &h) && w > 0 && h > 0 && w <= kMaxSize && h <= kMaxSize) {
    zolRect sized = client;
    ClientRectFromWindowRect(sysObj, client, &sized);  // the dialog stays where it stands
    sized.right = static_cast<std::int16_t>(sized.left + w);
    sized.bottom = static_cast<std::int16_t>(sized.top + h);
    WindowSetRect(sysObj, sized, true);
    WindowGetRect(sysObj, &client, false);
    clientWd = client.right - client.left, clientHt = client.bottom - client.top;
  } else if (file.GetPoint("Dialog", "WdHt", &w, &h) && w > 0 && h > 0 && w <= kMaxSize && h <= kMaxSize) {
    SetSize({w, h});
    WindowGetRect(sysObj, &client, false);
    clientWd = client.right - client.left, clientHt = client.bottom - client.top;
  }
  expressions.SetNumber("$cliWd", clientWd);
  expressions.SetNumber("$cliHt", clientHt);
  if (file.GetBool("Dialog", "ApplyText", false) && !file.GetString("Dialog", "Text").empty())
    SetTitle(file.GetString("Dialog", "Text").c_str());
  // Controls may be moved by their sections: walk a copy of the list.
  const std::vector<zolControl*> list = controls;
  int position = 0;
  for (zolControl* visited : list) {
    const std::string key = NextControlKeyName(visited, ++position);
    const char* section = key.c_str();
    const std::string idText = Trimmed(file.GetString(section, "Id"));
    if (idText.empty()) continue;
    std::int32_t targetId = 0;
    if (std::isdigit(static_cast<unsigned char>(idText[0]))) {
      char* end = nullptr;
      targetId = static_cast<std::int32_t>(std::strtoul(idText.c_str(), &end, 10));
    } else if (!roles.FindId(idText.c_str(), &targetId)) {
      targetId = 0;
    }
    if (!targetId) continue;
    zolControl* target = targetId == visited->GetId() ? visited : FindControlById(targetId);
    if (!target) continue;
    if (HasDumpedText(target->GetType()) && file.GetBool(section, "ApplyText", false)) {
      bool absent = false;
      const std::string text = file.GetString(section, "Text", "", &absent);
      if (!absent) target->SetText(text.c_str());
    }
    bool absent = false;
    const std::string rectText = file.GetString(section, "Rect", "", &absent);
    if (absent) continue;
    zolRect r;
    if (expressions.Rect(rectText, &r))
      target->SetRect(r, 1, 0);
    else
      Log::Warning("Dialog text file " + path + ": the rectangle of " + section + " is left as it is.");
  }
  (void)kinds;
  return 1;
}
