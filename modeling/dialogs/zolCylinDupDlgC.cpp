#include "dialogs/zolCylinDupDlgC.h"

#include <cmath>

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kTitleText = 5505, kRingGroupText = 5591;
constexpr std::uint32_t kPlaceSavedOrCentred = 0x10000000;

}  // namespace

using namespace dupdlg;

zolCylinDupDlgC::zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : AngularDupDlg(LanguageText(kTitleText), DialogRect(0, 0, 284, 325), style, kSection, offerAssoc) {
  (void)value;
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
    AddGroup(this, kAngleGroup, 5, 129, 278, 178, text(kAngleGroupText));
    AddLabel(this, kAngleLabel, 8, 149, 68, 162, text(kAngleText), kRightAligned);
    AddNumber(this, kAngle, 76, 145, 158, 168);
    AddRadio(this, kAngleTotal, true, 170, 140, 269, 157, text(kTotalText));
    AddRadio(this, kAnglePerCopy, false, 170, 157, 269, 173, text(kPerCopyText));
    AddGroup(this, kRingGroup, 5, 184, 278, 255, text(kRingGroupText));
    AddLabel(this, kRingsLabel, 20, 205, 60, 225, text(kRingsText), kLeftAligned);
    AddCount(this, kNumRings, 76, 207, 120, 220, "1");
    AddLabel(this, kSpacingLabel, 130, 205, 170, 225, text(kSpacingText), kLeftAligned);
    AddNumber(this, kSpacing, 180, 205, 230, 225, 1.0);
    AddLabel(this, kTurnAngleLabel, 8, 230, 68, 245, "Turn Angle", kRightAligned);
    AddNumber(this, kTurnAngle, 76, 230, 158, 245);
    AddCheck(this, kHexagon, 165, 230, 250, 245, "Hexagon");
    const int left = assocOffered_ ? kLinkedLeft : kLinkedHiddenLeft;
    AddCheck(this, kAssocDups, left, 268, left + 133, 284, text(kLinkedText));
    AddOkCancel(this, 292, 315);
    centreSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, kCenterXLabel, kCenterX, kCenterYLabel, kCenterY,
                                                  kCenterZLabel, kCenterZ);
    angleSet_ = std::make_unique<zolInputSetAngle>(this, 1, 0, kAngleLabel, kAngle, 0, 0);
    spacingSet_ = std::make_unique<zolInputSetLength>(this, 1, 0, kSpacingLabel, kSpacing, 0, 0, 0, 0, 0, 0);
    AddInputSet(centreSet_.get(), 0);
    AddInputSet(angleSet_.get(), 0);
    AddInputSet(spacingSet_.get(), 0);
  }
  LoadSettings();
}

zolCylinDupDlgC::~zolCylinDupDlgC() {
  if (!GetSysObj()) return;
  SaveLayout();
  ReleaseInputSets(*this);
}

void zolCylinDupDlgC::SetStepAngle(double angle) {
  record_.angle = ClampDuplicateAngle(angle);
  record_.angleAsTotal = 0;
}

void zolCylinDupDlgC::SetTotalAngle(double angle) {
  record_.angle = ClampDuplicateAngle(angle);
  record_.angleAsTotal = 1;
}

void zolCylinDupDlgC::SetSpacing(double spacing) {
  if (spacing > 0 && std::isfinite(spacing)) record_.spacing = spacing;
}

void zolCylinDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  CylinDupValues& r = record_;
  r.numCopies = KeptCount(f, kSection, "NumCopies", 10, 1);
  KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  r.angle = KeptAngle(f, kSection, "Angle", 360.0);
  r.turnAngle = KeptAngle(f, kSection, "TurnAngle", 0.0);
  r.angleAsTotal = KeptFlag(f, kSection, "AngleAsTotal", true);
  r.assocDups = keptAssoc_ = KeptFlag(f, kSection, "AssocDups", false);
  r.numRings = KeptCount(f, kSection, "NumRings", 1, 1);
  r.spacing = KeptSpacing(f, kSection, "Spacing", 2.0);
  r.doGrid = KeptFlag(f, kSection, "DoGrid", false);
}

void zolCylinDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const CylinDupValues& r = record_;
  WriteCount(f, kSection, "NumCopies", r.numCopies);
  WritePoint(f, kSection, "RotCenter", r.rotCenter);
  f.SetDFLOAT(kSection, "Angle", r.angle);
  f.SetDFLOAT(kSection, "TurnAngle", r.turnAngle);
  f.SetBool(kSection, "AngleAsTotal", r.angleAsTotal != 0);
  f.SetBool(kSection, "AssocDups", (linkedHidden_ ? keptAssoc_ : r.assocDups) != 0);
  WriteCount(f, kSection, "NumRings", r.numRings);
  f.SetDFLOAT(kSection, "Spacing", r.spacing);
  f.SetBool(kSection, "DoGrid", r.doGrid != 0);
}

void zolCylinDupDlgC::LockCentre() {
  for (const std::int32_t id : {kCenterX, kCenterY, kCenterZ}) DisableControl(id);
  if (centreSet_) centreSet_->enabled = 0;
  SetActiveInputSet(angleSet_.get());
}

void zolCylinDupDlgC::OnOpen() {
  const CylinDupValues& r = record_;
  ShowCount(*this, kNumCopies, r.numCopies);
  ShowPoint(*this, kCenterX, kCenterY, kCenterZ, r.rotCenter);
  ShowNumber(*this, kAngle, r.angle);
  ShowNumber(*this, kTurnAngle, r.turnAngle);
  CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, r.angleAsTotal != 0);
  ShowCount(*this, kNumRings, r.numRings);
  ShowLength(*this, kSpacing, r.spacing);
  SetChecked(*this, kHexagon, r.doGrid != 0);
  linkedHidden_ = !ShowLinkedBox(*this, kAssocDups, r.assocDups, assocOffered_);
  // Opening keeps a kept turn angle in the locked field.
  ApplyHexagon(false);
  UpdateOk();
}

void zolCylinDupDlgC::ApplyHexagon(bool showHalfStep) {
  if (record_.doGrid) {
    record_.angleAsTotal = 1;
    CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, true);
    if (showHalfStep) {
      // The half step of the angle as it stands in the field, now a total.
      double angle = record_.angle;
      if (ReadNumber(*this, kAngle, &angle)) angle = ClampDuplicateAngle(angle);
      std::int64_t n = record_.numCopies;
      ReadCount(*this, kNumCopies, &n);
      ShowNumber(*this, kTurnAngle, DuplicateStepAngle(angle, true, n) / 2.0);
    }
  } else if (showHalfStep) {
    ShowNumber(*this, kTurnAngle, 0.0);
  }
  const std::int16_t free = record_.doGrid ? 0 : 1;
  EnableControl(kAnglePerCopy, free);
  EnableControl(kTurnAngle, free);
}

bool zolCylinDupDlgC::FieldsToRecord(CylinDupValues* out) {
  CylinDupValues v = record_;
  if (!ReadCount(*this, kNumCopies, &v.numCopies) || !ReadCount(*this, kNumRings, &v.numRings)) return false;
  if (!ReadPoint(*this, kCenterX, kCenterY, kCenterZ, &v.rotCenter)) return false;
  if (!ReadNumber(*this, kAngle, &v.angle) || !ReadNumber(*this, kTurnAngle, &v.turnAngle)) return false;
  ClampAngles(&v);
  // The spacing as typed, not as kept before the run: a spacing the tool
  // cannot use disables OK while it is in the field.
  if (!ReadLength(*this, kSpacing, &v.spacing)) return false;
  v.assocDups = !linkedHidden_ && Checked(*this, kAssocDups) ? 1 : 0;
  *out = v;
  return true;
}

bool zolCylinDupDlgC::IsValid() {
  CylinDupValues v;
  if (!FieldsToRecord(&v)) return false;
  if (v.numCopies < 2 || v.numRings < 1) return false;
  return Check(v) == 0;
}

void zolCylinDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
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
        case kCenterX: case kCenterY: case kCenterZ: case kTurnAngle: case kAngle: case kSpacing: break;
        default: return;
      }
      UpdateOk();
      return;
    case CHK_CLICKED:
      if (controlId == kAssocDups) {
        record_.assocDups = Checked(*this, kAssocDups) ? 1 : 0;
      } else if (controlId == kHexagon) {
        record_.doGrid = Checked(*this, kHexagon) ? 1 : 0;
        ApplyHexagon(true);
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
