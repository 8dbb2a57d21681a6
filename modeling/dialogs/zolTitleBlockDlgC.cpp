/*
 * Offers the layouts found in the Layouts folder and hands the chosen one, with the new sheet
 * switch, back to the caller. The constructor lists the folder and preselects the layout stored in
 * the dialog settings; DoDialog passes a click on OK to OnOk, which alone writes the caller's
 * choice. RunTitleBlockDialog ties this together and checks that there are layouts and a window
 * before it starts the loop.
 */
#include "dialogs/zolTitleBlockDlgC.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "dialogs/zolDrawWizDlgC.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTitleBlockDlgCaptionText = 9521, kNewSheetText = 9522, kNoLayoutsText = 9524,
                        kTitleBlockDlgOkText = 128;
constexpr FolderID kTitleBlockDlgLayoutsFolder = 1;

}  // namespace

zolTitleBlockDlgC::zolTitleBlockDlgC(TitleBlockChoice* choice)
    : zolDialog(kDialogId, LanguageText(kTitleBlockDlgCaptionText).c_str(), DialogRect(0, 0, 261, 130),
                kDlgModal | DialogOwnerFlag(), nullptr, kSettingsName),
      choice_(choice),
      folder_(kTitleBlockDlgLayoutsFolder, "", "", 1, kSearchAll) {
  if (choice_) newSheet_ = choice_->newSheet;
  // The layout chosen last time comes first again.
  const std::string last = IniFile(DialogSettingsFilePath(), false).GetString(kSettingsName, "Layout");
  // A negative row means the remembered layout is no longer listed; position 0 then stays
  // selected.
  if (const int row = LayoutRow(folder_, last); row >= 0) layoutAt_ = row;
  // The folder and position are set up before this test, so LayoutCount answers even without a
  // window.
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  AddLayoutChoice(this, 250, kLayout, folder_, &layoutAt_);
  new zolCheckBtnControl(this, kNewSheet, 0, LanguageText(kNewSheetText).c_str(), DialogRect(8, 58, 253, 76),
                         &newSheet_);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kTitleBlockDlgOkText).c_str(), DialogRect(60, 96, 155, 120));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(160, 96, 255, 120));
}

void zolTitleBlockDlgC::OnOk() {
  std::string name;
  // With no valid layout selected the dialog beeps and stays open, and neither the choice nor the
  // settings change.
  if (!choice_ || layoutAt_ < 0 || layoutAt_ >= folder_.Count() || !folder_.GetName(layoutAt_, name)) {
    BeepTimes(1);
    return;
  }
  choice_->layout = name;
  choice_->newSheet = newSheet_ ? 1 : 0;
  // Stored on OK only, so Cancel keeps the layout remembered before.
  IniFile(DialogSettingsFilePath()).SetString(kSettingsName, "Layout", name.c_str());
  EndDialog(1);
}

void zolTitleBlockDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kDialogId) {
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kNewSheet))) box->SetChecked(newSheet_);
    if (zolControl* ok = FindControlById(kIdOk)) ok->SetFocus(1);
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  if (controlId == kIdOk)
    OnOk();
  else if (controlId == kIdCancel)
    EndDialog(0);
  else
    return;
  event->handled = 1;
}

bool RunTitleBlockDialog(TitleBlockChoice& choice) {
  zolTitleBlockDlgC dialog(&choice);
  // Tested before the window, so that an empty folder gets its own message.
  if (dialog.LayoutCount() == 0) {
    const std::string caption = LanguageText(kTitleBlockDlgCaptionText), text = LanguageText(kNoLayoutsText);
    Log::Warning(caption + ": " + text);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), caption.c_str());
    return false;
  }
  if (!dialog.GetSysObj()) {
    Log::Warning("The Title Block dialog is not available.");
    return false;
  }
  // Any result but 1 counts as Cancel, and choice is then as the caller passed it.
  return dialog.RunLoop() == 1;
}
