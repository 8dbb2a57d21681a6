#include "dialogs/zolPolarDupDlgC.h"

#include <cmath>

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kTitleText = 2579, kKeepOrientationText = 2587, kRingGroupText = 5592, kGridText = 5518;
constexpr std::uint32_t kPlaceSavedOrCentred = 0x10000000;

}  // namespace

using namespace dupdlg;

zolPolarDupDlgC::zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : AngularDupDlg(LanguageText(kTitleText), DialogRect(0, 0, 284, 325), style, kSection, offerAssoc) {
  (void)value;
  record_.rotRef = {0, 0, 1};
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    auto text = [](std::uint32_t id) { return LanguageText(id); };
    AddGroup(this, kCopiesGroup, 5, 1, 278, 126, text(kCopiesGroupText));
    AddLabel(this, kNumCopiesLabel, 8, 22, 68, 35, text(kCopiesText), kRightAligned);
    AddCount(this, kNumCopies, 76, 17, 121, 40, "");
    AddLabel(this, kCenterXLabel, 8, 51, 68, 64, text(kCentreXText), kRightAligned);
    AddNumber(this, kCenterX, 76, 48, 140, 71);
    AddLabel(this, kCenterYLabel, 8, 76, 68, 89, text(kYText), kRightAligned);
    AddNumber(this, kCenterY, 76, 72, 140, 95);
    AddLabel(this, kCenterZLabel, 8, 100, 68, 113, text(kZText), kRightAligned);
    AddNumber(this, kCenterZ, 76, 97, 140, 119);
    AddCheck(this, kKeepOrientation, 152, 21, 275, 37, text(kKeepOrientationText));
    AddLabel(this, kRefXLabel, 152, 51, 198, 64, text(kRefXText), kRightAligned);
    AddNumber(this, kRefX, 206, 48, 270, 71);
    AddLabel(this, kRefYLabel, 152, 76, 198, 89, text(kYText), kRightAligned);
    AddNumber(this, kRefY, 206, 72, 270, 95);
    AddLabel(this, kRefZLabel, 152, 100, 198, 113, text(kZText), kRightAligned);
    AddNumber(this, kRefZ, 206, 97, 270, 119);
    AddGroup(this, kAngleGroup, 5, 129, 278, 178, text(kAngleGroupText));
    AddLabel(this, kAngleLabel, 8, 149, 68, 162, text(kAngleText), kRightAligned);
    AddNumber(this, kAngle, 76, 145, 158, 168);
    AddRadio(this, kAngleTotal, true, 170, 140, 269, 157, text(kTotalText));
    AddRadio(this, kAnglePerCopy, false, 170, 157, 269, 173, text(kPerCopyText));
    AddGroup(this, kRingGroup, 5, 184, 278, 255, text(kRingGroupText));
    AddLabel(this, kRingsLabel, 20, 205, 60, 225, text(kRingsText), kLeftAligned);
    AddCount(this, kNumRings, 70, 205, 120, 225, "1");
    AddLabel(this, kSpacingLabel, 130, 205, 170, 225, text(kSpacingText), kLeftAligned);
    AddNumber(this, kSpacing, 180, 205, 230, 225);
    AddCheck(this, kDoGrid, 80, 235, 213, 250, text(kGridText));
    const int left = assocOffered_ ? kLinkedLeft : kLinkedHiddenLeft;
    AddCheck(this, kAssocDups, left, 268, left + 133, 284, text(kLinkedText));
    AddOkCancel(this, 292, 315);
    centreSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, kCenterXLabel, kCenterX, kCenterYLabel, kCenterY,
                                                  kCenterZLabel, kCenterZ);
    refSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, kRefXLabel, kRefX, kRefYLabel, kRefY, kRefZLabel, kRefZ);
    angleSet_ = std::make_unique<zolInputSetAngle>(this, 1, 0, kAngleLabel, kAngle, 0, 0);
    spacingSet_ = std::make_unique<zolInputSetLength>(this, 1, 0, kSpacingLabel, kSpacing, 0, 0, 0, 0, 0, 0);
    AddInputSet(centreSet_.get(), 0);
    AddInputSet(refSet_.get(), 0);
    AddInputSet(angleSet_.get(), 0);
    AddInputSet(spacingSet_.get(), 0);
  }
  LoadSettings();
}

zolPolarDupDlgC::~zolPolarDupDlgC() {
  if (!GetSysObj()) return;
  SaveLayout();
  ReleaseInputSets(*this);
}

void zolPolarDupDlgC::SetStepAngle(double angle) {
  record_.angle = ClampDuplicateAngle(angle);
  record_.angleAsTotal = 0;
}

void zolPolarDupDlgC::SetTotalAngle(double angle) {
  record_.angle = ClampDuplicateAngle(angle);
  record_.angleAsTotal = 1;
}

bool zolPolarDupDlgC::SetSpacing(double spacing) {
  if (!(spacing > 0) || !std::isfinite(spacing)) return false;
  record_.spacing = spacing;
  return true;
}

void zolPolarDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  PolarDupValues& r = record_;
  r.numCopies = KeptCount(f, kSection, "NumCopies", 10, 1);
  KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  r.rotateDups = KeptFlag(f, kSection, "RotateDups", true);
  KeptPoint(f, kSection, "RotRef", &r.rotRef);
  r.angle = KeptAngle(f, kSection, "Angle", 360.0);
  r.angleAsTotal = KeptFlag(f, kSection, "AngleAsTotal", true);
  r.assocDups = keptAssoc_ = KeptFlag(f, kSection, "AssocDups", false);
  r.numRings = KeptCount(f, kSection, "NumRings", 1, 1);
  r.spacing = KeptSpacing(f, kSection, "Spacing", 2.0);
  r.doGrid = KeptFlag(f, kSection, "DoGrid", false);
}

void zolPolarDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const PolarDupValues& r = record_;
  WriteCount(f, kSection, "NumCopies", r.numCopies);
  WritePoint(f, kSection, "RotCenter", r.rotCenter);
  f.SetBool(kSection, "RotateDups", r.rotateDups != 0);
  WritePoint(f, kSection, "RotRef", r.rotRef);
  f.SetDFLOAT(kSection, "Angle", r.angle);
  f.SetBool(kSection, "AngleAsTotal", r.angleAsTotal != 0);
  f.SetBool(kSection, "AssocDups", (linkedHidden_ ? keptAssoc_ : r.assocDups) != 0);
  WriteCount(f, kSection, "NumRings", r.numRings);
  f.SetDFLOAT(kSection, "Spacing", r.spacing);
  f.SetBool(kSection, "DoGrid", r.doGrid != 0);
}

void zolPolarDupDlgC::LockCentre() {
  for (const std::int32_t id : {kCenterX, kCenterY, kCenterZ}) DisableControl(id);
  if (centreSet_) centreSet_->enabled = 0;
  SetActiveInputSet(angleSet_.get());
}

void zolPolarDupDlgC::OnOpen() {
  const PolarDupValues& r = record_;
  ShowCount(*this, kNumCopies, r.numCopies);
  ShowPoint(*this, kCenterX, kCenterY, kCenterZ, r.rotCenter);
  SetChecked(*this, kKeepOrientation, r.rotateDups == 0);
  ShowPoint(*this, kRefX, kRefY, kRefZ, r.rotRef);
  ShowNumber(*this, kAngle, r.angle);
  CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, r.angleAsTotal != 0);
  ShowCount(*this, kNumRings, r.numRings);
  ShowLength(*this, kSpacing, r.spacing);
  SetChecked(*this, kDoGrid, r.doGrid != 0);
  linkedHidden_ = !ShowLinkedBox(*this, kAssocDups, r.assocDups, assocOffered_);
  UpdateGridMode();
  UpdateOk();
}

void zolPolarDupDlgC::UpdateGridMode() {
  const std::int16_t free = record_.doGrid ? 0 : 1;
  if (record_.doGrid) {
    record_.angleAsTotal = 1;
    CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, true);
  }
  EnableControl(kAnglePerCopy, free);
  EnableControl(kNumCopies, free);
}

bool zolPolarDupDlgC::FieldsToRecord(PolarDupValues* out) {
  PolarDupValues v = record_;
  if (!ReadCount(*this, kNumCopies, &v.numCopies) || !ReadCount(*this, kNumRings, &v.numRings)) return false;
  // In grid mode a centre that does not read keeps the record's.
  if (!ReadPoint(*this, kCenterX, kCenterY, kCenterZ, &v.rotCenter) && !v.doGrid) return false;
  if (!ReadPoint(*this, kRefX, kRefY, kRefZ, &v.rotRef)) return false;
  if (!ReadNumber(*this, kAngle, &v.angle)) return false;
  v.angle = ClampDuplicateAngle(v.angle);
  // The spacing is the tool's to use: a spacing that is no number keeps OK
  // disabled as surely as one of 0.
  if (!ReadLength(*this, kSpacing, &v.spacing)) return false;
  v.rotateDups = Checked(*this, kKeepOrientation) ? 0 : 1;
  v.assocDups = !linkedHidden_ && Checked(*this, kAssocDups) ? 1 : 0;
  *out = v;
  return true;
}

bool zolPolarDupDlgC::IsValid() {
  PolarDupValues v;
  if (!FieldsToRecord(&v)) return false;
  if (v.numCopies < 2 || v.numRings < 1) return false;
  return Check(v) == 0;
}

void zolPolarDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) {
        OnOpen();
        event->handled = 1;
      }
      return;
    case EDIT_TEXTCHANGE:
      switch (controlId) {
        case kNumCopies: ReadCount(*this, kNumCopies, &record_.numCopies); break;
        case kNumRings: ReadCount(*this, kNumRings, &record_.numRings); break;
        case kCenterX: case kCenterY: case kCenterZ: case kRefX: case kRefY: case kRefZ: case kAngle:
        case kSpacing: break;
        default: return;
      }
      UpdateOk();
      return;
    case CHK_CLICKED:
      if (controlId == kKeepOrientation) {
        record_.rotateDups = Checked(*this, kKeepOrientation) ? 0 : 1;
      } else if (controlId == kAssocDups) {
        record_.assocDups = Checked(*this, kAssocDups) ? 1 : 0;
      } else if (controlId == kDoGrid) {
        record_.doGrid = Checked(*this, kDoGrid) ? 1 : 0;
        UpdateGridMode();
        UpdateOk();
      }
      return;
    case RADIO_CLICKED:
      if (controlId == kAngleTotal || controlId == kAnglePerCopy) {
        SwitchAngle(*this, kAngle, kAngleTotal, kAnglePerCopy, controlId == kAngleTotal, record_.numCopies,
                    &record_.angleAsTotal);
        SetActiveInputSet(angleSet_.get());
        UpdateOk();
      }
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        event->handled = 1;
        if (IsValid() && FieldsToRecord(&record_)) Confirm();
      } else if (controlId == kIdCancel) {
        event->handled = 1;
        EndDialog(0);
      }
      return;
    default: return;
  }
}
