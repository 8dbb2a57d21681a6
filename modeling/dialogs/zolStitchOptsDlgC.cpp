/*
 * Lets the user edit two numbers and up to three switches that steer stitching.
 * RunStitchOptionsDialog first offers the options to an installed answerer, and otherwise opens a
 * modal dialog that works on its own copy. Typed numbers reach that copy as they change, while the
 * check boxes are read only at OK. The caller's options are replaced after OK alone, so a
 * cancelled dialog leaves them as they were.
 */
#include "dialogs/zolStitchOptsDlgC.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kStitchOptsDlgTitleText = 2528, kStitchOptsDlgGroupText = 2146, kToleranceText = 2529,
                        kSecondText = 2530, kBoxAText = 2531, kBoxBText = 2532, kBoxCText = 5095,
                        kStitchOptsDlgOkText = 128;
constexpr const char* kStitchOptsDlgSettingsName = "Stitching Options";
constexpr std::int16_t kHideThirdSwitch = 2;
constexpr int kStitchOptsDlgFieldPlaces = 6;

StitchOptionsAnswerer gStitchOptsDlgAnswerer;

std::string ValueText(double value) {
  char text[64] = {};
  FormatNumber(value, text, static_cast<std::int16_t>(sizeof text), true, kStitchOptsDlgFieldPlaces);
  return text;
}

bool StitchOptsDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

}  // namespace

double StitchOptions::Limited(double value) {
  // Written as a negated test so that a NaN, for which every comparison is false, also becomes 0.
  if (!(value > 0)) return 0;
  return value > kLargestValue ? kLargestValue : value;
}

// One number carries two facts: 2 hides the third switch and clears its flag, 0 shows it off, and
// any other value shows it on.
void StitchOptions::SetMode(std::int16_t value) {
  showThird_ = value != kHideThirdSwitch;
  flagC_ = showThird_ && value != 0 ? 1 : 0;
}

zolStitchOptsDlgC::zolStitchOptsDlgC(const StitchOptions& options, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kStitchOptsDlgTitleText).c_str(), DialogRect(0, 0, 243, 173),
                style | DialogOwnerFlag(), nullptr, kStitchOptsDlgSettingsName),
      options_(options) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 3, 239, 140), LanguageText(kStitchOptsDlgGroupText).c_str());
  AddStaticText(this, kToleranceLabel, DialogRect(11, 22, 142, 35), LanguageText(kToleranceText).c_str());
  new zolEditControl(this, kTolerance, 0, "", DialogRect(148, 17, 228, 40));
  AddStaticText(this, kSecondLabel, DialogRect(11, 46, 142, 59), LanguageText(kSecondText).c_str());
  new zolEditControl(this, kSecond, 0, "", DialogRect(148, 41, 228, 64));
  new zolCheckBtnControl(this, kBoxA, 0, LanguageText(kBoxAText).c_str(), DialogRect(14, 72, 233, 88), nullptr);
  new zolCheckBtnControl(this, kBoxB, 0, LanguageText(kBoxBText).c_str(), DialogRect(14, 93, 233, 109), nullptr);
  new zolCheckBtnControl(this, kBoxC, 0, LanguageText(kBoxCText).c_str(), DialogRect(14, 114, 233, 130), nullptr);
  new zolPushBtnControl(this, kIdOk, kDefaultButton, LanguageText(kStitchOptsDlgOkText).c_str(),
                        DialogRect(34, 145, 109, 168));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(133, 145, 207, 168));
  // The third box is made in any case and only hidden, so its id can still be looked up.
  if (!options_.ThirdSwitchShown()) HideControl(kBoxC);
  ShowValues();
}

// The layout is saved however the dialog ended, by OK or by cancel.
zolStitchOptsDlgC::~zolStitchOptsDlgC() { SaveLayout(); }

void zolStitchOptsDlgC::ShowValues() {
  SetControlText(kTolerance, ValueText(options_.GetTolerance()).c_str());
  SetControlText(kSecond, ValueText(options_.GetSecondValue()).c_str());
  const std::pair<std::int32_t, std::int16_t> boxes[] = {
      {kBoxA, options_.GetFlagA()}, {kBoxB, options_.GetFlagB()}, {kBoxC, options_.GetMode()}};
  for (const auto& [id, on] : boxes)
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on);
}

bool zolStitchOptsDlgC::FieldAccepted(std::int32_t id, double* typed) {
  char text[128] = {};
  GetControlText(id, text, sizeof text);
  double value = 0;
  if (!ReadInputValue(text, &value)) return false;
  // typed is set for any readable number, even one out of range, and left alone for unreadable
  // text. The return value alone tells whether the number is acceptable.
  if (typed) *typed = value;
  return value >= kLeastAccepted && value <= kMostAccepted;
}

void zolStitchOptsDlgC::FieldChanged(std::int32_t id) {
  // NaN stands for no number typed. FieldAccepted overwrites it only when the text can be read, so
  // unreadable text leaves the last option value in place.
  double typed = std::nan("");
  const bool accepted = FieldAccepted(id, &typed);
  // A value out of range is kept too (the setters limit it); it only keeps
  // OK disabled.
  if (!std::isnan(typed) && id == kTolerance) options_.SetTolerance(typed);
  if (!std::isnan(typed) && id == kSecond) options_.SetSecondValue(typed);
  // OK needs both fields in range: a good second value must not let a bad
  // tolerance through.
  const std::int32_t other = id == kTolerance ? kSecond : kTolerance;
  EnableControl(kIdOk, accepted && FieldAccepted(other, nullptr) ? 1 : 0);
}

void zolStitchOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    ShowValues();
  } else if (event->reason == EDIT_TEXTCHANGE && (controlId == kTolerance || controlId == kSecond)) {
    // Text set by the program, as in ShowValues, must not count as typing: it would feed the
    // rounded display text back into the options.
    if (zolControl* c = FindControlById(controlId); c && c->IsSettingText()) return;
    FieldChanged(controlId);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    auto checked = [this](std::int32_t id) -> std::int16_t {
      auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
      return box && box->IsChecked() == 1 ? 1 : 0;
    };
    options_.SetFlagA(checked(kBoxA));
    options_.SetFlagB(checked(kBoxB));
    // checked gives 0 or 1, so this cannot hide the switch. With the switch hidden the call is
    // left out, because even a 0 would mark it as shown again.
    if (options_.ThirdSwitchShown()) options_.SetMode(checked(kBoxC));
    // RunStitchOptionsDialog looks at this flag once the loop has ended, so it is set before the
    // dialog closes.
    accepted_ = true;
    EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  }
}

void SetStitchOptionsAnswerer(StitchOptionsAnswerer answerer) { gStitchOptsDlgAnswerer = std::move(answerer); }

bool RunStitchOptionsDialog(StitchOptions& options) {
  // The answerer comes before the frame window test, so it can reply when there is no window. Its
  // result is passed on unchanged.
  if (gStitchOptsDlgAnswerer) return gStitchOptsDlgAnswerer(options);
  if (!StitchOptsDlgHasFrame()) {
    Log::Warning("The stitching options dialog is not available.");
    return false;
  }
  zolStitchOptsDlgC dialog(options, 0, kDlgModal);
  // If the window could not be made, this counts as a cancel and the options stay untouched.
  if (!dialog.GetSysObj()) return false;
  dialog.RunLoop();
  if (!dialog.Accepted()) return false;
  options = dialog.Options();
  return true;
}
