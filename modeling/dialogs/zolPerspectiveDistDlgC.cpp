#include "dialogs/zolPerspectiveDistDlgC.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/DialogConstants.h"
#include "display/ViewCommands.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kPerspectiveDistDlgTitleText = 2526, kModeText = 2527, kPerspectiveDistDlgGroupText = 2678,
                        kPerspectiveDistDlgOkText = 128, kPerspectiveDistDlgApplyText = 2159;
constexpr const char* kPerspectiveDistDlgSettingsName = "Perspective Distance";
constexpr std::uint16_t kSteps = 180;
constexpr double kLineValue = 0.001, kPageValue = 0.1;
constexpr std::int16_t kPerspectiveDistDlgPlaces = 4;

double AppDistance() { return globals ? globals->PerspectiveDistance : 0.8; }

}  // namespace

bool zolPerspectiveDistDlgC::IsValidDistance(double d) { return std::isfinite(d) && d >= kNearest; }

zolPerspectiveDistDlgC::zolPerspectiveDistDlgC(std::int32_t, std::uint32_t)
    : zolDialog(kIdDialog, LanguageText(kPerspectiveDistDlgTitleText).c_str(), DialogRect(0, 0, 369, 79),
                kDlgModal | DialogOwnerFlag(), nullptr, kPerspectiveDistDlgSettingsName),
      distance(AppDistance()),
      opening_(distance) {
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(6, 2, 282, 72), "xxx");
  field_ = new zolFloatControl(this, kField, 0, distance, DialogRect(14, 24, 84, 44));
  slider_ = new zolSliderControl(this, kSlider, 0, DialogRect(90, 20, 276, 48));
  modeBox_ = new zolCheckBtnControl(this, kModeBox, 0, LanguageText(kModeText).c_str(), DialogRect(14, 50, 200, 68),
                                    nullptr);
  modeBox_->SetChecked(0);
  HideControl(kModeBox);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kPerspectiveDistDlgOkText).c_str(), DialogRect(290, 4, 365, 25));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(290, 29, 365, 50));
  new zolPushBtnControl(this, kIdApply, 1, LanguageText(kPerspectiveDistDlgApplyText).c_str(),
                        DialogRect(290, 54, 365, 75));
}

zolPerspectiveDistDlgC::~zolPerspectiveDistDlgC() { SaveLayout(); }

void zolPerspectiveDistDlgC::Open() {
  SetControlText(kGroup, LanguageText(kPerspectiveDistDlgGroupText).c_str());
  if (slider_) {
    slider_->SetRange(kNearest, kFarthest, kSteps);
    slider_->SetLineValue(kLineValue);
    slider_->SetPageValue(kPageValue);
    std::int16_t outside = 0;
    slider_->SetValue(distance, &outside);
  }
  if (field_) {
    field_->SetLengthMode(0);
    skipNextEdit_ = 1;
    SetControlNumber(kField, distance, kPerspectiveDistDlgPlaces);
    skipNextEdit_ = 0;
  }
}

void zolPerspectiveDistDlgC::Store(double value) {
  distance = value;
  if (!globals) return;
  globals->PerspectiveDistance = value;
  if (globals->Perspective) SetPerspectiveAndFit(globals->Perspective);
}

void zolPerspectiveDistDlgC::RedrawCurrent() {
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

void zolPerspectiveDistDlgC::Typed() {
  if (skipNextEdit_) {
    skipNextEdit_ = 0;
    return;
  }
  double value = 0;
  if (!GetControlValue(kField, &value)) value = 0;
  // The slider follows only a value inside its range; above 1 it stays put.
  if (slider_ && value >= kNearest && value <= kFarthest) slider_->SetValue(value, nullptr);
  invalid_ = IsValidDistance(value) ? 0 : 1;
  if (!invalid_) Store(value);
}

void zolPerspectiveDistDlgC::Slid(double value) {
  if (!IsValidDistance(value)) return;
  skipNextEdit_ = 1;
  SetControlNumber(kField, value, kPerspectiveDistDlgPlaces);
  skipNextEdit_ = 0;
  invalid_ = 0;
  Store(value);
  RedrawCurrent();
}

void zolPerspectiveDistDlgC::UpdateButtons() {
  EnableControl(kIdOk, invalid_ ? 0 : 1);
  EnableControl(kIdApply, !invalid_ && gCurView ? 1 : 0);
}

void zolPerspectiveDistDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    Open();
  } else if (reason == EDIT_TEXTCHANGE && controlId == kField) {
    Typed();
  } else if (reason >= SLIDER_VALCHANGE && reason <= SLIDER_PAGE_RIGHTDN && controlId == kSlider &&
             event->group == kGroupSlider) {
    Slid(static_cast<zolEventSlider*>(event)->value);
  } else if (reason == BTN_CLICKED && controlId == kIdApply) {
    if (!invalid_ && IsValidDistance(distance)) {
      Store(distance);
      RedrawCurrent();
    }
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (!invalid_ && IsValidDistance(distance)) Store(distance);
    EndDialog(1);
    return;
  } else if (reason == BTN_CLICKED && controlId == kIdCancel) {
    // What typing, the slider or Apply wrote is taken back.
    if (globals && globals->PerspectiveDistance != opening_) {
      Store(opening_);
      RedrawCurrent();
    }
    distance = opening_;
    EndDialog(0);
    return;
  } else {
    return;
  }
  UpdateButtons();
}

std::int16_t RunPerspectiveDistDlg(double* out) {
  zolPerspectiveDistDlgC dialog(0, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The perspective distance dialog cannot be shown.");
    return 0;
  }
  if (dialog.RunLoop() != 1) return 0;
  if (zolPerspectiveDistDlgC::IsValidDistance(dialog.distance)) {
    if (globals) globals->PerspectiveDistance = dialog.distance;
    if (out) *out = dialog.distance;
  }
  return 1;
}
