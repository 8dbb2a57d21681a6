#include "dialogs/zolAdvBlendOptsDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kAdvBlendOptsDlgOkText = 128, kAdvBlendOptsDlgGroupText = 2146;
constexpr std::uint32_t kBlendsTitleText = 2150, kChamfersTitleText = 3107;
constexpr std::uint32_t kSmoothChainText = 2148, kRemoteIntsText = 3040, kBlendCurveText = 2182;
constexpr const char* kAdvBlendOptsDlgSettingsName = "Advanced Blend Options";
constexpr int kAdvBlendOptsDlgRowHeight = 15;

AdvBlendOptionsAnswerer gAdvBlendOptsDlgAnswerer;

bool AdvBlendOptsDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

}  // namespace

zolAdvBlendOptsDlgC::zolAdvBlendOptsDlgC(const AdvBlendOptions& options, int mode)
    : zolDialog(kIdDialog, LanguageText(mode == kBlendOptionsOfBlends ? kBlendsTitleText : kChamfersTitleText).c_str(),
                DialogRect(0, 0, 258, 105), kDlgModal | DialogOwnerFlag(), nullptr, kAdvBlendOptsDlgSettingsName),
      mode_(mode),
      options_(options) {
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 4, 254, 70), LanguageText(kAdvBlendOptsDlgGroupText).c_str());
  const std::pair<std::int32_t, std::uint32_t> boxes[] = {
      {kSmoothChainBox, kSmoothChainText}, {kRemoteIntsBox, kRemoteIntsText}, {kBlendCurveBox, kBlendCurveText}};
  int top = 19;
  for (const auto& [id, text] : boxes) {
    if (id == kBlendCurveBox && !AllSwitches()) break;
    new zolCheckBtnControl(this, id, kTabStop, LanguageText(text).c_str(),
                           DialogRect(16, top, 246, top + kAdvBlendOptsDlgRowHeight), nullptr);
    top += kAdvBlendOptsDlgRowHeight;
  }
  new zolPushBtnControl(this, kOk, kDefaultButton, LanguageText(kAdvBlendOptsDlgOkText).c_str(),
                        DialogRect(44, 78, 119, 101));
  new zolPushBtnControl(this, kCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(139, 78, 214, 101));
}

zolAdvBlendOptsDlgC::~zolAdvBlendOptsDlgC() { SaveLayout(); }

zolCheckBtnControl* zolAdvBlendOptsDlgC::Box(std::int32_t id) const {
  return dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
}

void zolAdvBlendOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::pair<std::int32_t, std::int16_t AdvBlendOptions::*> switches[] = {
      {kSmoothChainBox, &AdvBlendOptions::smoothChain},
      {kRemoteIntsBox, &AdvBlendOptions::remoteInts},
      {kBlendCurveBox, &AdvBlendOptions::blendCurve}};
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    for (const auto& [id, value] : switches)
      if (zolCheckBtnControl* box = Box(id)) box->SetChecked(options_.*value ? 1 : 0);
  } else if (event->reason == BTN_CLICKED && controlId == kOk) {
    for (const auto& [id, value] : switches)
      if (zolCheckBtnControl* box = Box(id)) options_.*value = box->IsChecked() == 1 ? 1 : 0;
    accepted_ = true;
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}

void SetAdvBlendOptionsAnswerer(AdvBlendOptionsAnswerer answerer) { gAdvBlendOptsDlgAnswerer = std::move(answerer); }

bool RunAdvBlendOptionsDialog(AdvBlendOptions& options, int mode) {
  if (gAdvBlendOptsDlgAnswerer) return gAdvBlendOptsDlgAnswerer(options, mode);
  if (!AdvBlendOptsDlgHasFrame()) {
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
