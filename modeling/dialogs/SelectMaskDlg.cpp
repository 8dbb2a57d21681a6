#include "dialogs/SelectMaskDlg.h"

#include <memory>

#include "base/IniFile.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/SelectMaskRows.h"
#include "dialogs/zolSelectMaskDlgC.h"
#include "ui/DialogLayoutFiles.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr const char* kSelectMaskDlgSettingsName = "SelectMaskDlg";
constexpr const char* kSelectMaskDlgAtStartupKey = "DisplayAtStartup";
constexpr short kWindowMenuId = 138, kSelectMaskItem = 17;
constexpr short kStartUp = 0x10, kExit = 0x20;

std::unique_ptr<zolSelectMaskDlgC>& Dialog() {
  static std::unique_ptr<zolSelectMaskDlgC> dialog;
  return dialog;
}

}  // namespace

zolSelectMaskDlgC* GetSelectMaskDlg() { return Dialog().get(); }

void ToggleSelectMaskDlg(short data) {
  std::unique_ptr<zolSelectMaskDlgC>& dialog = Dialog();
  if (data == 0) {
    dialog.reset();
    return;
  }
  if (!dialog) {
    selectmask::InitRows();
    dialog = std::make_unique<zolSelectMaskDlgC>();
    if (!dialog->GetSysObj()) {
      Log::Warning("The selection mask cannot be shown.");
      dialog.reset();
      return;
    }
  }
  if (!globals) return;
  // The flag follows what is on the screen, so that a palette closed by its
  // own window button opens again at the next toggle.
  globals->SelectMaskShown = dialog->Shown() && !dialog->IsMinimised() ? 0 : 1;
  if (globals->SelectMaskShown) {
    if (!dialog->IsOpened()) {
      dialog->RunLoop();  // a modeless dialog returns at once, shown
      if (!dialog->IsOpened()) globals->SelectMaskShown = 0;
    } else {
      dialog->SetShown(1);
    }
  } else {
    dialog->Close();
  }
  MenuCheckItem(kWindowMenuId, kSelectMaskItem, globals->SelectMaskShown != 0);
}

void SelectMaskDlgCommand(short code) {
  zolSelectMaskDlgC* dialog = GetSelectMaskDlg();
  if (code & kStartUp) {
    const IniFile settings(DialogSettingsFilePath());
    if (!settings.GetBool(kSelectMaskDlgSettingsName, kSelectMaskDlgAtStartupKey, false) || (dialog && dialog->Shown()))
      return;
    ToggleSelectMaskDlg(1);
    // The tool that starts meanwhile begins again with the palette shown.
    ToolChanged = 1;
    return;
  }
  if (code & kExit) {
    IniFile settings(DialogSettingsFilePath());
    settings.SetBool(kSelectMaskDlgSettingsName, kSelectMaskDlgAtStartupKey, dialog && dialog->Shown());
    return;
  }
  if (dialog) dialog->Refresh(code);
}

void ResetSelectMaskWhenHidden(bool force) {
  zolSelectMaskDlgC* dialog = GetSelectMaskDlg();
  if (!force && (!dialog || dialog->Shown())) return;
  // Runs on every pass of the main loop: a full mask is left as it is, so
  // that nothing is refilled and no layer notice is sent.
  if (selectmask::FiltersFull()) return;
  if (dialog)
    dialog->SelectAll();
  else
    selectmask::SetAllPickable(true);
}
