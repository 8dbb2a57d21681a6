#include "dialogs/NumberEntryDlg.h"

#include <cmath>
#include <utility>

#include "base/EvalValueText.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "base/SystemLanguage.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::int32_t kOkId = 1, kCancelId = 2, kPromptId = 10, kFieldId = 11;
constexpr int kFieldSize = 128;

NumberEntryDlgAnswerer gAnswerer;

bool HasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

class NumberEntryDlg : public zolDialog {
 public:
  NumberEntryDlg(const char* prompt, double value)
      : zolDialog(0, "", DialogRect(160, 140, 420, 245), kDlgModal | DialogOwnerFlag()), value_(value) {
    if (!sysObj) return;
    AddStaticText(this, kPromptId, DialogRect(10, 10, 250, 30), prompt ? prompt : "");
    char text[64] = {};
    FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, 6);
    new zolEditControl(this, kFieldId, 0, text, DialogRect(10, 34, 250, 54));
    const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
    new zolPushBtnControl(this, kOkId, 0, ok.c_str(), DialogRect(90, 66, 165, 91));
    new zolPushBtnControl(this, kCancelId, 0, cancel.c_str(), DialogRect(175, 66, 250, 91));
  }

  bool Accepted() const { return accepted_; }
  double Value() const { return value_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (!event) return;
    if (event->reason == BTN_CLICKED && controlId == kOkId) {
      char text[kFieldSize] = {};
      GetControlText(kFieldId, text, sizeof text);
      double typed = 0;
      if (!ReadNumberEntry(text, &typed)) {
        BeepTimes(1);
        return;
      }
      value_ = typed;
      accepted_ = true;
      EndDialog(1);
    } else if ((event->reason == BTN_CLICKED && controlId == kCancelId) ||
               (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
      EndDialog(0);
    }
  }

 private:
  double value_;
  bool accepted_ = false;
};

}  // namespace

bool ReadNumberEntry(const char* text, double* value) {
  if (!text || !*text || !value) return false;
  double read = 0;
  const char* end = nullptr;
  if (!EvalValueText(text, &end, &read, 0) || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

void SetNumberEntryDlgAnswerer(NumberEntryDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

short RunNumberEntryDlg(const char* prompt, double* value) {
  if (!value) return 0;
  if (gAnswerer) return gAnswerer(prompt ? prompt : "", value);
  if (!HasFrame()) {
    Log::Warning("The number-entry dialog is not available.");
    return 0;
  }
  NumberEntryDlg dialog(prompt, *value);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  if (!dialog.Accepted()) return 0;
  *value = dialog.Value();
  return 1;
}
