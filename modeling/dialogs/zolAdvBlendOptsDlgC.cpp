#include "dialogs/zolAdvBlendOptsDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::uint32_t kTitleText = 9107;
constexpr std::uint32_t kSmoothChainText = 9108, kBlendCurveText = 9109, kRemoteIntsText = 9110;
constexpr int kBoxHeight = 20;

AdvBlendOptionsAnswerer gAnswerer;

bool HasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

}  // namespace

zolAdvBlendOptsDlgC::zolAdvBlendOptsDlgC(const AdvBlendOptions& options, int mode)
    : zolDialog(0, LanguageText(kTitleText).c_str(), DialogRect(160, 120, 440, 260), kDlgModal | DialogOwnerFlag()),
      options_(options) {
  switches_.push_back({&AdvBlendOptions::smoothChain, kSmoothChainText});
  if (mode != kBlendOptionsOfChamfers) switches_.push_back({&AdvBlendOptions::blendCurve, kBlendCurveText});
  switches_.push_back({&AdvBlendOptions::remoteInts, kRemoteIntsText});
  if (!sysObj) return;
  int top = 10;
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    const std::string caption = LanguageText(switches_[i].text);
    auto* box = new zolCheckBtnControl(this, kFirstBox + static_cast<std::int32_t>(i), 0, caption.c_str(),
                                       DialogRect(10, top, 270, top + kBoxHeight - 2), nullptr);
    box->SetChecked(options_.*switches_[i].value ? 1 : 0);
    top += kBoxHeight;
  }
  top += 10;
  const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
  new zolPushBtnControl(this, kOk, 0, ok.c_str(), DialogRect(110, top, 185, top + 25));
  new zolPushBtnControl(this, kCancel, 0, cancel.c_str(), DialogRect(195, top, 270, top + 25));
}

void zolAdvBlendOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kOk) {
    for (std::size_t i = 0; i < switches_.size(); ++i)
      if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFirstBox + static_cast<std::int32_t>(i))))
        options_.*switches_[i].value = box->IsChecked() ? 1 : 0;
    accepted_ = true;
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  }
}

void SetAdvBlendOptionsAnswerer(AdvBlendOptionsAnswerer answerer) { gAnswerer = std::move(answerer); }

bool RunAdvBlendOptionsDialog(AdvBlendOptions& options, int mode) {
  if (gAnswerer) return gAnswerer(options, mode);
  if (!HasFrame()) {
    Log::Warning("The blend options dialog is not available.");
    return false;
  }
  zolAdvBlendOptsDlgC dialog(options, mode);
  if (!dialog.GetSysObj()) return false;
  dialog.RunLoop();
  if (!dialog.Accepted()) return false;
  options = dialog.Options();
  return true;
}
