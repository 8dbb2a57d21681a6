/*
 * Runs the splash, the about box built from the same window class, and the language selection.
 * CurrentSplash is the shared state: showing, repainting and closing all start from the window it
 * returns. The language dialog only writes the chosen name to the user's settings file, and its
 * end code, 1 or 0, tells RunModal whether OK was pressed.
 */
#include "dialogs/StartupDialogs.h"

#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "dialogs/zolSplashDlgC.h"
#include "display/Win2D.h"
#include "windows/system/CommandLine.h"

namespace {

constexpr const char* kStartupDialogsCaption = "Select language";
constexpr const char* kStartupDialogsSection = "IString";
constexpr const char* kAuto = "Auto";
constexpr std::uint32_t kStartupDialogsOkText = 128;
constexpr short kUserSettingsFolder = 9, kUserSettingsFile = 19;
// A stored name is read to this length: a longer one matches no row.
constexpr std::size_t kLongestStored = 255;

std::string SettingsPath() { return FILE_GetFilePath(kUserSettingsFolder, kUserSettingsFile); }

}  // namespace

bool ShowSplash(short mode) {
  if (IsHiddenMode()) return false;
  const bool about = mode != 0;
  if (CurrentSplash() && CurrentSplash()->IsAbout()) return false;  // the about box is already up
  // The modeless splash has to go before the about box is made. CurrentSplash is asked again
  // afterwards, since the earlier window may have been deleted.
  if (about) CloseSplash();
  zolSplashDlgC* window = CurrentSplash();
  if (!window) window = new zolSplashDlgC(LoadSplashSettings(), about);
  // A window that got no system object cannot be shown, so it is deleted here and the caller gets
  // false.
  if (!window->GetSysObj()) {
    delete window;
    return false;
  }
  if (!window->IsAbout()) {
    // A splash that is already open is reused and only repainted; its loop is not started a second
    // time.
    if (!window->IsOpened()) window->RunLoop();
    InvalidateWindowNow(window->GetSysObj(), true);
    return true;
  }
  // This call returns when the about box has ended, and the window is deleted right here.
  // CloseSplash therefore leaves an about box alone, as deleting it there as well would free it
  // twice.
  window->RunLoop();
  delete window;
  return true;
}

void RepaintSplash() {
  if (IsHiddenMode()) return;
  if (zolSplashDlgC* window = CurrentSplash(); window && window->GetSysObj())
    InvalidateWindowNow(window->GetSysObj(), true);
}

void CloseSplash() {
  zolSplashDlgC* window = CurrentSplash();
  // The about box is deleted by its own run.
  if (!window || window->IsAbout()) return;
  if (window->IsOpened()) window->Close();
  delete window;
}

zolLanguageSelectDlgC::zolLanguageSelectDlgC(std::uint32_t value, std::uint32_t style)
    // Wide enough that a window manager's title bar, with its buttons, shows
    // the caption whole.
    : zolDialog(kIdDialog, kStartupDialogsCaption, DialogRect(0, 0, 280, 84), style | DialogOwnerFlag(), nullptr,
                kStartupDialogsCaption) {
  (void)value;
  // Without a system object no controls are made; RunModal tests the same thing and returns false.
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  auto* list = new zolDropDownControl(this, kLanguageList, kTabStop, DialogRect(20, 20, 260, 200));
  list->AddItem(kAuto);
  std::vector<std::string> languages;
  ListLanguages(languages, false);
  for (const std::string& language : languages) list->AddItem(language.c_str());
  // With no stored name the default "Auto" is looked up, which is the first row added above.
  std::string stored = IniFile(SettingsPath()).GetString(kStartupDialogsSection, IString::NewLanguageKey(), kAuto);
  if (stored.size() > kLongestStored) stored.resize(kLongestStored);
  std::int32_t row = -1;
  // A stored name whose language is no longer listed selects nothing here.
  if (list->FindText(stored.c_str(), &row) && row >= 0) list->SetSelection(row);
  new zolPushBtnControl(this, kIdOk, kDefaultButton, LanguageText(kStartupDialogsOkText).c_str(),
                        DialogRect(90, 52, 190, 72));
}

void zolLanguageSelectDlgC::OnOk() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kLanguageList));
  if (!list) return;
  std::int32_t row = -1;
  // The whole name: a cut one would name another language, or none.
  char text[kLongestStored + 1] = {};
  // The buffer holds 255 characters and the closing zero. Without a row or a name nothing is
  // stored and the dialog stays open.
  if (!list->GetSelection(&row, text, sizeof text) || row < 0 || !text[0]) return;
  IniFile(SettingsPath()).SetString(kStartupDialogsSection, IString::NewLanguageKey(), text);
  EndDialog(1);
}

void zolLanguageSelectDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // Events other than OK and the close request keep their handled mark as it was.
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    OnOk();
    event->handled = 1;
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
    event->handled = 1;
  }
}

bool zolLanguageSelectDlgC::RunModal() {
  if (!sysObj) {
    Log::Warning("The language selection dialog is not available; the language stays as it is.");
    return false;
  }
  return RunLoop() == 1;
}
