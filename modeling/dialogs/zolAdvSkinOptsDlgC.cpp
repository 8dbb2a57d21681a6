#include "dialogs/zolAdvSkinOptsDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "base/SystemLanguage.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::uint32_t kTitleText = 7781;
constexpr std::uint32_t kFirstSwitchText = 7782;  // seven in a row
constexpr std::uint32_t kStartAngleText = 7789, kEndAngleText = 7790;
constexpr std::int32_t kOkId = 1, kCancelId = 2, kFirstBoxId = 101, kAngle1Id = 120, kAngle2Id = 121;
constexpr std::int32_t kAngle1LabelId = 130, kAngle2LabelId = 131;
constexpr int kFieldSize = 128;
constexpr int kBoxHeight = 18;

AdvSkinOptionsAnswerer gAnswerer;

bool HasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

std::string NumberText(double value) {
  char text[64] = {};
  FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, 10);
  return text;
}

class zolAdvSkinOptsDlgC : public zolDialog {
 public:
  explicit zolAdvSkinOptsDlgC(const AdvSkinOptions& options)
      : zolDialog(0, LanguageText(kTitleText).c_str(), DialogRect(160, 120, 440, 370), kDlgModal | DialogOwnerFlag()),
        options_(options) {
    if (!sysObj) return;
    int top = 10;
    for (std::size_t i = 0; i < options_.switches.size(); ++i) {
      const std::string caption = LanguageText(kFirstSwitchText + static_cast<std::uint32_t>(i));
      auto* box = new zolCheckBtnControl(this, kFirstBoxId + static_cast<std::int32_t>(i), 0, caption.c_str(),
                                         DialogRect(10, top, 270, top + kBoxHeight - 2), nullptr);
      box->SetChecked(options_.switches[i] ? 1 : 0);
      top += kBoxHeight;
    }
    top += 4;
    AddStaticText(this, kAngle1LabelId, DialogRect(10, top, 150, top + 20), LanguageText(kStartAngleText).c_str());
    new zolEditControl(this, kAngle1Id, 0, NumberText(options_.angle1).c_str(), DialogRect(155, top, 270, top + 20));
    top += 24;
    AddStaticText(this, kAngle2LabelId, DialogRect(10, top, 150, top + 20), LanguageText(kEndAngleText).c_str());
    new zolEditControl(this, kAngle2Id, 0, NumberText(options_.angle2).c_str(), DialogRect(155, top, 270, top + 20));
    top += 30;
    const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
    new zolPushBtnControl(this, kOkId, 0, ok.c_str(), DialogRect(110, top, 185, top + 25));
    new zolPushBtnControl(this, kCancelId, 0, cancel.c_str(), DialogRect(195, top, 270, top + 25));
  }

  bool Accepted() const { return accepted_; }
  const AdvSkinOptions& Options() const { return options_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (!event) return;
    if (event->reason == BTN_CLICKED && controlId == kOkId) {
      AdvSkinOptions edited = options_;
      if (!ReadField(kAngle1Id, edited.angle1) || !ReadField(kAngle2Id, edited.angle2)) {
        BeepTimes(1);
        return;
      }
      for (std::size_t i = 0; i < edited.switches.size(); ++i)
        if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFirstBoxId + static_cast<std::int32_t>(i))))
          edited.switches[i] = box->IsChecked() ? 1 : 0;
      options_ = edited;
      accepted_ = true;
      EndDialog(1);
    } else if ((event->reason == BTN_CLICKED && controlId == kCancelId) ||
               (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
      EndDialog(0);
    }
  }

 private:
  bool ReadField(std::int32_t id, double& out) {
    char text[kFieldSize] = {};
    GetControlText(id, text, sizeof text);
    return ReadInputValue(text, &out);
  }

  AdvSkinOptions options_;
  bool accepted_ = false;
};

}  // namespace

void SetAdvSkinOptionsAnswerer(AdvSkinOptionsAnswerer answerer) { gAnswerer = std::move(answerer); }

bool RunAdvSkinOptionsDialog(AdvSkinOptions& options, int mode) {
  if (gAnswerer) return gAnswerer(options, mode);
  if (!HasFrame()) {
    Log::Warning("The skin options dialog is not available.");
    return false;
  }
  zolAdvSkinOptsDlgC dialog(options);
  if (!dialog.GetSysObj()) return false;
  dialog.RunLoop();
  if (!dialog.Accepted()) return false;
  options = dialog.Options();
  return true;
}
