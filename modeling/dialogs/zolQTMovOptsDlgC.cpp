#include "dialogs/zolQTMovOptsDlgC.h"

#include <string>

#include "base/JournalLines.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/JournalTexts.h"

namespace {

constexpr std::uint32_t kOkText = 128, kCancelText = 129;
constexpr int kModes = 3;

}  // namespace

bool ReadCaptureRate(const char* text, long* rate) {
  std::int32_t value = 0;
  if (!text || !ParseJournalLong(text, &value) || value < MovieCaptureOptions::kMinRate ||
      value > MovieCaptureOptions::kMaxRate)
    return false;
  *rate = value;
  return true;
}

zolQTMovOptsDlgC::zolQTMovOptsDlgC(const MovieCaptureOptions& given)
    : zolDialog(kIdDialog, LanguageText(kCaptureTitleText).c_str(), DialogRect(0, 0, 250, 126),
                kDlgModal | DialogOwnerFlag(), nullptr, "Movie Capture"),
      options(given) {
  if (options.mode < 1 || options.mode > kModes) options.mode = 1;
  if (options.rate < MovieCaptureOptions::kMinRate || options.rate > MovieCaptureOptions::kMaxRate) options.rate = 1;
  if (!sysObj) return;
  LoadLayout(0, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 1, 160, 92), LanguageText(kCaptureGroupText).c_str());
  for (int i = 0; i < kModes; ++i)
    new zolRadioBtnControl(this, kFirstMode + i, 0, LanguageText(kCaptureModeText + static_cast<std::uint32_t>(i)).c_str(),
                           DialogRect(12, 20 + 23 * i, 156, 38 + 23 * i));
  AddStaticText(this, kRateLabel, DialogRect(8, 100, 110, 118), LanguageText(kCaptureRateText).c_str());
  new zolEditControl(this, kRate, 0, std::to_string(options.rate).c_str(), DialogRect(112, 98, 160, 118));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(170, 8, 242, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(170, 38, 242, 62));
  if (zolControl* c = FindControlById(kFirstMode + static_cast<std::int32_t>(options.mode) - 1)) c->SetRadioCheck(1);
}

void zolQTMovOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == RADIO_CLICKED && controlId >= kFirstMode && controlId < kFirstMode + kModes) {
    options.mode = controlId - kFirstMode + 1;
  } else if (event->reason == EDIT_TEXTCHANGE && controlId == kRate) {
    char text[32] = {};
    GetControlText(kRate, text, sizeof text);
    long rate = 0;
    EnableControl(kIdOk, ReadCaptureRate(text, &rate) ? 1 : 0);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    char text[32] = {};
    GetControlText(kRate, text, sizeof text);
    if (ReadCaptureRate(text, &options.rate)) EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

bool RunQTMovOptsDlg(MovieCaptureOptions* options) {
  if (!options) return false;
  zolQTMovOptsDlgC dialog(*options);
  if (!dialog.GetSysObj()) {
    Log::Warning("The movie options dialog is not available.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  *options = dialog.options;
  return true;
}
