#include "ui/ViewRotationDlg.h"

#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

ViewRotationSettingsAnswerer gAnswerer;

constexpr std::uint32_t kTitleText = 6331, kAxesText = 6332, kModelText = 6333, kScreenText = 6334,
                        kCentreText = 6335, kShownText = 6336, kPointText = 6337, kXText = 6338, kYText = 6339,
                        kZText = 6340, kAngleText = 6341, kOkText = 128, kCancelText = 129;
constexpr const char* kSettingsName = "View Rotation Settings";
constexpr double kMostAngle = 360.0;
constexpr std::int16_t kPlaces = 4;

// The settings as the dialog leaves them: known choices, a finite centre, an
// angle within a turn either way.
void Check(ViewRotationSettings& s, const ViewRotationSettings& before) {
  if (s.axesSpace != 1 && s.axesSpace != 2) s.axesSpace = before.axesSpace;
  if (s.centreMode != 1 && s.centreMode != 2) s.centreMode = before.centreMode;
  if (!std::isfinite(s.centre.x) || !std::isfinite(s.centre.y) || !std::isfinite(s.centre.z)) s.centre = before.centre;
  if (!std::isfinite(s.stepAngle) || std::fabs(s.stepAngle) > kMostAngle) s.stepAngle = zolViewRotationDlgC::kDefaultAngle;
}

}  // namespace

void SetViewRotationSettingsAnswerer(ViewRotationSettingsAnswerer answerer) { gAnswerer = std::move(answerer); }

zolViewRotationDlgC::zolViewRotationDlgC(ViewRotationSettings* settings)
    : zolDialog(kIdDialog, LanguageText(kTitleText).c_str(), DialogRect(120, 120, 440, 330),
                kDlgModal | DialogOwnerFlag(), nullptr, kSettingsName),
      settings_(settings) {
  if (!sysObj) return;
  LoadLayout(0, 0);
  AddGroupBox(this, kAxesGroup, DialogRect(8, 4, 220, 62), LanguageText(kAxesText).c_str());
  new zolRadioBtnControl(this, kModelAxes, 0, LanguageText(kModelText).c_str(), DialogRect(16, 20, 210, 38));
  new zolRadioBtnControl(this, kScreenAxes, 0, LanguageText(kScreenText).c_str(), DialogRect(16, 40, 210, 58));
  AddGroupBox(this, kCentreGroup, DialogRect(8, 66, 220, 172), LanguageText(kCentreText).c_str());
  new zolRadioBtnControl(this, kShownCentre, 0, LanguageText(kShownText).c_str(), DialogRect(16, 82, 210, 100));
  new zolRadioBtnControl(this, kPointCentre, 0, LanguageText(kPointText).c_str(), DialogRect(16, 102, 210, 120));
  const std::int32_t labels[] = {kXLabel, kYLabel, kZLabel}, fields[] = {kX, kY, kZ};
  const std::uint32_t texts[] = {kXText, kYText, kZText};
  for (int i = 0; i < 3; ++i) {
    const int left = 16 + i * 66;
    AddStaticText(this, labels[i], DialogRect(left, 128, left + 16, 144), LanguageText(texts[i]).c_str());
    new zolEditControl(this, fields[i], 0, "", DialogRect(left + 16, 124, left + 62, 144));
  }
  AddStaticText(this, kAngleLabel, DialogRect(8, 182, 150, 198), LanguageText(kAngleText).c_str());
  new zolEditControl(this, kAngle, 0, "", DialogRect(152, 178, 220, 198));
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(232, 8, 312, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(232, 38, 312, 62));
}

zolViewRotationDlgC::~zolViewRotationDlgC() { SaveLayout(); }

void zolViewRotationDlgC::ShowChoices() {
  const std::pair<std::int32_t, bool> radios[] = {{kModelAxes, axesSpace_ == 1},
                                                  {kScreenAxes, axesSpace_ != 1},
                                                  {kShownCentre, centreMode_ == 2},
                                                  {kPointCentre, centreMode_ != 2}};
  for (const auto& [id, on] : radios)
    if (zolControl* c = FindControlById(id)) c->SetRadioCheck(on ? 1 : 0);
  for (const std::int32_t id : {kX, kY, kZ}) EnableControl(id, centreMode_ != 2 ? 1 : 0);
}

void zolViewRotationDlgC::Open() {
  if (!settings_) return;
  axesSpace_ = settings_->axesSpace;
  centreMode_ = settings_->centreMode;
  SetControlNumber(kX, settings_->centre.x, kPlaces);
  SetControlNumber(kY, settings_->centre.y, kPlaces);
  SetControlNumber(kZ, settings_->centre.z, kPlaces);
  SetControlNumber(kAngle, settings_->stepAngle, kPlaces);
  ShowChoices();
}

void zolViewRotationDlgC::Accept() {
  if (!settings_) return;
  const ViewRotationSettings before = *settings_;
  ViewRotationSettings now = before;
  now.axesSpace = axesSpace_;
  now.centreMode = centreMode_;
  // A field that does not read as a number keeps its value.
  double value = 0;
  if (GetControlValue(kX, &value)) now.centre.x = value;
  if (GetControlValue(kY, &value)) now.centre.y = value;
  if (GetControlValue(kZ, &value)) now.centre.z = value;
  if (GetControlValue(kAngle, &value)) now.stepAngle = value;
  Check(now, before);
  *settings_ = now;
}

void zolViewRotationDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) Open();
      return;
    case RADIO_CLICKED:
      if (controlId == kModelAxes || controlId == kScreenAxes) axesSpace_ = controlId == kModelAxes ? 1 : 2;
      if (controlId == kShownCentre || controlId == kPointCentre) centreMode_ = controlId == kShownCentre ? 2 : 1;
      ShowChoices();
      event->handled = 1;
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        Accept();
        EndDialog(1);
      } else if (controlId == kIdCancel) {
        EndDialog(0);
      }
      return;
    default: return;
  }
}

bool RunViewRotationSettings(ViewRotationSettings& settings) {
  if (gAnswerer) {
    ViewRotationSettings edited = settings;
    if (!gAnswerer(edited)) return false;
    Check(edited, settings);
    settings = edited;
    return true;
  }
  zolViewRotationDlgC dialog(&settings);
  if (!dialog.GetSysObj()) {
    Log::Warning("The view rotation settings dialog cannot be shown.");
    return false;
  }
  return dialog.RunLoop() == 1;
}
