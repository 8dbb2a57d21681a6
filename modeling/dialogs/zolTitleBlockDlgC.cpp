#include "dialogs/zolTitleBlockDlgC.h"

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kCaptionText = 9521, kNewSheetText = 9522, kNoLayoutsText = 9524, kLayoutText = 2199,
                        kOkText = 128, kCancelText = 129;
constexpr FolderID kLayoutsFolder = 1;
constexpr int kInform = 1;
constexpr std::uint32_t kSavedOrCentred = 0x10000000;

}  // namespace

zolTitleBlockDlgC::zolTitleBlockDlgC(TitleBlockChoice* choice)
    : zolDialog(kDialogId, LanguageText(kCaptionText).c_str(), DialogRect(0, 0, 261, 130),
                kDlgModal | DialogOwnerFlag(), nullptr, kSettingsName),
      choice_(choice),
      folder_(kLayoutsFolder, "", "", 1, kSearchAll) {
  if (choice_) newSheet_ = choice_->newSheet;
  // The layout chosen last time comes first again.
  const std::string last = IniFile(DialogSettingsFilePath(), false).GetString(kSettingsName, "Layout");
  for (int i = 0; i < folder_.Count(); ++i) {
    std::string name;
    if (folder_.GetName(i, name) && AsciiEqualNoCase(name, last)) layoutAt_ = i;
  }
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  AddStaticText(this, 250, DialogRect(8, 8, 253, 24), LanguageText(kLayoutText).c_str());
  auto* layouts = new zolDropDownControl(this, kLayout, 0, DialogRect(8, 26, 253, 48));
  for (int i = 0; i < folder_.Count(); ++i) {
    std::string name;
    folder_.GetName(i, name);
    layouts->AddItem(name.c_str());
  }
  layouts->SetIndexVariable(&layoutAt_);
  new zolCheckBtnControl(this, kNewSheet, 0, LanguageText(kNewSheetText).c_str(), DialogRect(8, 58, 253, 76),
                         &newSheet_);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(60, 96, 155, 120));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(160, 96, 255, 120));
}

void zolTitleBlockDlgC::OnOk() {
  std::string name;
  if (!choice_ || layoutAt_ < 0 || layoutAt_ >= folder_.Count() || !folder_.GetName(layoutAt_, name)) {
    BeepTimes(1);
    return;
  }
  choice_->layout = name;
  choice_->newSheet = newSheet_ ? 1 : 0;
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
  if (dialog.LayoutCount() == 0) {
    const std::string caption = LanguageText(kCaptionText), text = LanguageText(kNoLayoutsText);
    Log::Warning(caption + ": " + text);
    ShowMessageBox(kInform, text.c_str(), caption.c_str());
    return false;
  }
  if (!dialog.GetSysObj()) {
    Log::Warning("The Title Block dialog is not available.");
    return false;
  }
  return dialog.RunLoop() == 1;
}
