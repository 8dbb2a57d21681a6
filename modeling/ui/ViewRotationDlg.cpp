/*
 * Builds and runs the modal options dialog of the view rotation window and returns checked
 * settings to its caller. RunViewRotationSettings either asks a scripted answerer or constructs
 * the dialog, whose layout depends on whether the window is in trackball or arrow mode. Once
 * opened, radio clicks go through DoDialog to UpdateCentre, and OK goes through Accept, which
 * copies the controls into the dialog's public fields. Both routes end in Check, and the caller's
 * settings are written only after that, so a cancelled dialog changes nothing.
 */
#include "ui/ViewRotationDlg.h"

#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "cad_entities/core/ListExtents.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

ViewRotationSettingsAnswerer gViewRotationDlgAnswerer;

constexpr std::uint32_t kAxesText = 6332, kModelText = 2540, kScreenText = 2541, kStepText = 2542,
                        kCentreText = 2543, kPointText = 2544, kShownText = 2545, kTrackballTitle = 2548,
                        kArrowsTitle = 2549, kOkText = 128, kCancelText = 129;
// Labels of the three centre fields: the first set when a point is typed, the second when the
// middle of the shown model is used.
constexpr std::uint32_t kPointLabels[] = {2546, 2163, 2547}, kShownLabels[] = {134, 135, 136};
constexpr const char* kSettingsName = "View Rotation Options";
constexpr double kMostAngle = 360.0;
// The last two values match ViewRotationSettings::mode, which arrives here as the dialog's kind.
constexpr std::int16_t kPlaces = 4, kExtentsOfShown = 2, kTrackballKind = 1, kArrowsKind = 2;
// Decimal degrees or degrees, minutes and seconds, as the unit preferences say.
constexpr std::uint16_t kAngleFormat = 6;

// The settings as the window takes them: known choices, a finite centre, an
// angle within a turn either way.
void Check(ViewRotationSettings& s, const ViewRotationSettings& before) {
  // An unknown choice falls back to what was set before: axes space 3 over a previous 2 gives 2.
  if (s.axesSpace != 1 && s.axesSpace != 2) s.axesSpace = before.axesSpace;
  if (s.centreMode != 1 && s.centreMode != 2) s.centreMode = before.centreMode;
  if (!std::isfinite(s.centre.x) || !std::isfinite(s.centre.y) || !std::isfinite(s.centre.z)) s.centre = before.centre;
  // Unlike the other fields, a bad angle goes to the default and not to the previous value: 400
  // becomes 5, while 360 and -360 pass.
  if (!std::isfinite(s.stepAngle) || std::fabs(s.stepAngle) > kMostAngle) s.stepAngle = zolViewRotationDlgC::kDefaultAngle;
}

}  // namespace

void SetViewRotationSettingsAnswerer(ViewRotationSettingsAnswerer answerer) {
  gViewRotationDlgAnswerer = std::move(answerer);
}

// Creates all controls for both kinds; Open later hides or disables those the trackball does not
// use. The arguments are kept in the public fields, which the caller reads back after the loop.
zolViewRotationDlgC::zolViewRotationDlgC(std::int16_t axes, std::int16_t centreModeIn, const Pt3D& centreIn,
                                         double step, std::int16_t kind, std::uint32_t style)
    : zolDialog(kIdDialog, "", DialogRect(212, 116, 465, 270), kDlgModal | DialogOwnerFlag(), nullptr, kSettingsName),
      axesSpace(axes),
      centreMode(centreModeIn),
      centre(centreIn),
      stepAngle(step),
      kind_(kind) {
  (void)style;
  // Without a window no control is made and the pointers stay null, which Open and the destructor
  // allow for.
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kAxesGroup, DialogRect(6, 2, 124, 56), LanguageText(kAxesText).c_str());
  modelAxes_ = new zolRadioBtnControl(this, kModelAxes, kCtlGroup, LanguageText(kModelText).c_str(),
                                      DialogRect(12, 16, 120, 34));
  screenAxes_ = new zolRadioBtnControl(this, kScreenAxes, 0, LanguageText(kScreenText).c_str(),
                                       DialogRect(12, 34, 120, 52));
  AddGroupBox(this, kStepGroup, DialogRect(130, 2, 247, 56), LanguageText(kStepText).c_str());
  new zolEditControl(this, kStep, 0, "", DialogRect(138, 22, 239, 42));
  AddGroupBox(this, -1, DialogRect(6, 58, 247, 120), LanguageText(kCentreText).c_str());
  pointCentre_ = new zolRadioBtnControl(this, kPointCentre, kCtlGroup, LanguageText(kPointText).c_str(),
                                        DialogRect(12, 72, 90, 90));
  shownCentre_ = new zolRadioBtnControl(this, kShownCentre, 0, LanguageText(kShownText).c_str(),
                                        DialogRect(92, 72, 243, 90));
  // Three columns 78 units apart, starting at 12, 90 and 168. Each holds an 18 unit label and a 56
  // unit field, so the last field spans 186 to 242.
  const std::int32_t labels[] = {kXLabel, kYLabel, kZLabel}, fields[] = {kX, kY, kZ};
    for (int i = 0; i < 3; ++i) {
    const int left = 12 + i * 78;
    AddStaticText(this, labels[i], DialogRect(left, 98, left + 18, 114), LanguageText(kPointLabels[i]).c_str());
    new zolFloatControl(this, fields[i], 0, 0.0, DialogRect(left + 18, 94, left + 74, 114));
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(50, 126, 122, 150));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(130, 126, 202, 150));
  // Two input sets, one over the centre fields and one with no fields. UpdateCentre enables
  // exactly one of them, depending on the centre mode.
  centreSet_ = new zolInputSetXYZ(this, 1, 0, kXLabel, kX, kYLabel, kY, kZLabel, kZ);
  emptySet_ = new zolInputSet(this, 0);
  AddInputSet(centreSet_, 0);
  AddInputSet(emptySet_, 0);
}

// The layout is saved while the controls still exist. The two input sets are deleted here because
// the dialog made them; deleting null is harmless when the constructor stopped early.
zolViewRotationDlgC::~zolViewRotationDlgC() {
  SaveLayout();
  delete centreSet_;
  delete emptySet_;
}

// Fills the controls from the fields once the dialog has opened. Missing radio buttons end it with
// 0, which the caller treats as a cancel.
void zolViewRotationDlgC::Open() {
  if (!modelAxes_ || !screenAxes_ || !pointCentre_ || !shownCentre_) {
    EndDialog(0);
    return;
  }
  // The trackball shows model axes as fixed and has no step. Only the display changes: axesSpace
  // and stepAngle keep their values, and Accept skips them for this kind.
  if (kind_ == kTrackballKind) {
    SetTitle(LanguageText(kTrackballTitle).c_str());
    modelAxes_->SetRadioCheck(1);
    screenAxes_->SetRadioCheck(0);
    DisableControl(kScreenAxes);
    HideControl(kStepGroup);
    HideControl(kStep);
  } else {
    SetTitle(LanguageText(kArrowsTitle).c_str());
    modelAxes_->SetRadioCheck(axesSpace == 1 ? 1 : 0);
    screenAxes_->SetRadioCheck(axesSpace == 2 ? 1 : 0);
    SetControlAngle(kStep, stepAngle, kAngleFormat);
  }
  // The radio buttons must be set before UpdateCentre, which reads the centre mode back from them.
  shownCentre_->SetRadioCheck(centreMode == 2 ? 1 : 0);
  pointCentre_->SetRadioCheck(centreMode == 1 ? 1 : 0);
  UpdateCentre();
}

// Brings the labels, input sets and number fields in line with the chosen radio button. Choosing
// the shown middle overwrites centre, so going back to the point mode starts from that middle.
void zolViewRotationDlgC::UpdateCentre() {
  centreMode = shownCentre_->GetRadioCheck() ? 2 : 1;
  const std::int32_t labels[] = {kXLabel, kYLabel, kZLabel};
  if (centreMode == 1) {
    for (int i = 0; i < 3; ++i) SetControlText(labels[i], LanguageText(kPointLabels[i]).c_str());
    centreSet_->enabled = 1;
    emptySet_->enabled = 0;
    SetActiveInputSet(centreSet_);
  } else {
    // The extents come in inches, while centre and the fields are in the document's unit, hence
    // the conversion below.
    Pt3D middle, low, high;
    GetShownExtents(kExtentsOfShown, &middle, &low, &high);
    // An empty model has no middle to offer; the centre stays.
    if (std::isfinite(middle.x) && std::isfinite(middle.y) && std::isfinite(middle.z) && low.x <= high.x)
      centre = {InchesToUnit(middle.x, kDocumentUnit), InchesToUnit(middle.y, kDocumentUnit),
                InchesToUnit(middle.z, kDocumentUnit)};
    for (int i = 0; i < 3; ++i) SetControlText(labels[i], LanguageText(kShownLabels[i]).c_str());
    centreSet_->enabled = 0;
    emptySet_->enabled = 1;
    SetActiveInputSet(emptySet_);
  }
  SetControlNumber(kX, centre.x, kPlaces);
  SetControlNumber(kY, centre.y, kPlaces);
  SetControlNumber(kZ, centre.z, kPlaces);
}

// Copies the controls into the public fields. No range test is made on the step here: a typed 400
// is stored and becomes 5 in Check after the loop ends.
void zolViewRotationDlgC::Accept() {
  if (kind_ == kArrowsKind) {
    axesSpace = modelAxes_->GetRadioCheck() ? 1 : 2;
    // A step that does not parse keeps its value.
    double step = stepAngle;
    if (ParseControlValue(kStep, &step) && std::isfinite(step)) stepAngle = step;
  }
  centreMode = shownCentre_->GetRadioCheck() ? 2 : 1;
  double value = 0;
  // A field that does not evaluate keeps its value.
  if (GetControlValue(kX, &value) && std::isfinite(value)) centre.x = value;
  if (GetControlValue(kY, &value) && std::isfinite(value)) centre.y = value;
  if (GetControlValue(kZ, &value) && std::isfinite(value)) centre.z = value;
}

// Handles opening, radio clicks and the two buttons; other reasons are left unhandled for the base
// dialog.
void zolViewRotationDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) Open();
      return;
    case RADIO_CLICKED:
      if (controlId == kPointCentre || controlId == kShownCentre) {
        // Both buttons of a pair are set explicitly so that exactly one is on, and this happens
        // before UpdateCentre reads them.
        pointCentre_->SetRadioCheck(controlId == kPointCentre ? 1 : 0);
        shownCentre_->SetRadioCheck(controlId == kShownCentre ? 1 : 0);
        UpdateCentre();
      } else if (controlId == kModelAxes || controlId == kScreenAxes) {
        modelAxes_->SetRadioCheck(controlId == kModelAxes ? 1 : 0);
        screenAxes_->SetRadioCheck(controlId == kScreenAxes ? 1 : 0);
      }
      event->handled = 1;
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        // The controls are read before the dialog ends with 1, the only result the caller accepts.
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
  if (gViewRotationDlgAnswerer) {
    // The answerer works on a copy, so a refusal leaves the caller's settings untouched.
    ViewRotationSettings edited = settings;
    if (!gViewRotationDlgAnswerer(edited)) return false;
    // In trackball mode the dialog offers neither axes nor step, so a scripted answer cannot
    // change them either.
    if (settings.mode != kArrowsKind) {
      edited.axesSpace = settings.axesSpace;
      edited.stepAngle = settings.stepAngle;
    }
    Check(edited, settings);
    settings = edited;
    return true;
  }
  zolViewRotationDlgC dialog(settings.axesSpace, settings.centreMode, settings.centre, settings.stepAngle,
                             settings.mode, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The view rotation options dialog cannot be shown.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  ViewRotationSettings edited = settings;
  edited.axesSpace = dialog.axesSpace;
  edited.centreMode = dialog.centreMode;
  edited.centre = dialog.centre;
  edited.stepAngle = dialog.stepAngle;
  // The previous settings are passed along as the fallback for choices and centre.
  Check(edited, settings);
  settings = edited;
  return true;
}
