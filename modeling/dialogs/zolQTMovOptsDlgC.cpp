#include "dialogs/zolQTMovOptsDlgC.h"

#include "base/LanguageText.h"
#include "base/Log.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "windows/system/JournalTexts.h"

namespace {

constexpr std::uint32_t kOkText = 128, kCancelText = 129;
constexpr int kModes = 3;

}  // namespace

zolQTMovOptsDlgC::zolQTMovOptsDlgC(long mode)
    : zolDialog(kIdDialog, LanguageText(kCaptureTitleText).c_str(), DialogRect(0, 0, 250, 100),
                kDlgModal | DialogOwnerFlag(), nullptr, "Movie Capture"),
      captureMode(mode >= 1 && mode <= kModes ? mode : 1) {
  if (!sysObj) return;
  LoadLayout(0, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 1, 160, 92), LanguageText(kCaptureGroupText).c_str());
  for (int i = 0; i < kModes; ++i)
    new zolRadioBtnControl(this, kFirstMode + i, 0, LanguageText(kCaptureModeText + static_cast<std::uint32_t>(i)).c_str(),
                           DialogRect(12, 20 + 23 * i, 156, 38 + 23 * i));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(170, 8, 242, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(170, 38, 242, 62));
  if (zolControl* c = FindControlById(kFirstMode + static_cast<std::int32_t>(captureMode) - 1)) c->SetRadioCheck(1);
}

void zolQTMovOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == RADIO_CLICKED && controlId >= kFirstMode && controlId < kFirstMode + kModes) {
    captureMode = controlId - kFirstMode + 1;
  } else if (event->reason == BTN_CLICKED && (controlId == kIdOk || controlId == kIdCancel)) {
    EndDialog(controlId == kIdOk ? 1 : 0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

bool RunQTMovOptsDlg(long* captureMode) {
  zolQTMovOptsDlgC dialog(captureMode ? *captureMode : 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The movie options dialog is not available.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  if (captureMode) *captureMode = dialog.captureMode;
  return true;
}
