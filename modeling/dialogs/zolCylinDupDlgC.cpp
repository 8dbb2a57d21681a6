#include "dialogs/zolCylinDupDlgC.h"

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kCylinDupDlgTitleText = 5505, kRingGroupText = 5591;

}  // namespace

zolCylinDupDlgC::zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : RingDupDlg(LanguageText(kCylinDupDlgTitleText), DialogRect(0, 0, 284, 325), style, kSection, offerAssoc) {
  (void)value;
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    auto text = [](std::uint32_t id) { return LanguageText(id); };
    AddCopiesAndCentre();
    dupdlg::AddAngleGroup(this, kAngleGroup);
    dupdlg::AddGroup(this, kRingGroup, 5, 184, 278, 255, text(kRingGroupText));
    dupdlg::AddLabel(this, kRingsLabel, 20, 205, 60, 225, text(dupdlg::kRingsText), dupdlg::kLeftAligned);
    dupdlg::AddCount(this, kNumRings, 76, 207, 120, 220, "1");
    dupdlg::AddLabel(this, kSpacingLabel, 130, 205, 170, 225, text(dupdlg::kSpacingText), dupdlg::kLeftAligned);
    dupdlg::AddNumber(this, kSpacing, 180, 205, 230, 225, 1.0);
    dupdlg::AddLabel(this, kTurnAngleLabel, 8, 230, 68, 245, "Turn Angle", dupdlg::kRightAligned);
    dupdlg::AddNumber(this, kTurnAngle, 76, 230, 158, 245);
    dupdlg::AddCheck(this, kHexagon, 165, 230, 250, 245, "Hexagon");
    const int left = assocOffered_ ? dupdlg::kLinkedLeft : dupdlg::kLinkedHiddenLeft;
    dupdlg::AddCheck(this, kAssocDups, left, 268, left + 133, 284, text(dupdlg::kLinkedText));
    dupdlg::AddOkCancel(this, 292, 315);
    AddAngleAndSpacingSets(kAngleLabel, kAngle, kSpacingLabel, kSpacing);
  }
  LoadSettings();
}

void zolCylinDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  CylinDupValues& r = record_;
  r.numCopies = dupdlg::KeptCount(f, kSection, "NumCopies", 10, 1);
  dupdlg::KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  r.angle = dupdlg::KeptAngle(f, kSection, "Angle", 360.0);
  r.turnAngle = dupdlg::KeptAngle(f, kSection, "TurnAngle", 0.0);
  LoadRingKeys(f, kSection);
}

void zolCylinDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const CylinDupValues& r = record_;
  dupdlg::WriteCount(f, kSection, "NumCopies", r.numCopies);
  dupdlg::WritePoint(f, kSection, "RotCenter", r.rotCenter);
  f.SetDFLOAT(kSection, "Angle", r.angle);
  f.SetDFLOAT(kSection, "TurnAngle", r.turnAngle);
  WriteRingKeys(f, kSection);
}

void zolCylinDupDlgC::OnOpen() {
  const CylinDupValues& r = record_;
  dupdlg::ShowCount(*this, kNumCopies, r.numCopies);
  dupdlg::ShowPoint(*this, kCenterX, kCenterY, kCenterZ, r.rotCenter);
  dupdlg::ShowNumber(*this, kAngle, r.angle);
  dupdlg::ShowNumber(*this, kTurnAngle, r.turnAngle);
  dupdlg::CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, r.angleAsTotal != 0);
  dupdlg::ShowCount(*this, kNumRings, r.numRings);
  dupdlg::ShowLength(*this, kSpacing, r.spacing);
  dupdlg::SetChecked(*this, kHexagon, r.doGrid != 0);
  linkedHidden_ = !dupdlg::ShowLinkedBox(*this, kAssocDups, r.assocDups, assocOffered_);
  // Opening keeps a kept turn angle in the locked field.
  ApplyHexagon(false);
  UpdateOk();
}

void zolCylinDupDlgC::ApplyHexagon(bool showHalfStep) {
  if (record_.doGrid) {
    record_.angleAsTotal = 1;
    dupdlg::CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, true);
    if (showHalfStep) {
      // The half step of the angle as it stands in the field, now a total.
      double angle = record_.angle;
      if (dupdlg::ReadNumber(*this, kAngle, &angle)) angle = ClampDuplicateAngle(angle);
      std::int64_t n = record_.numCopies;
      dupdlg::ReadCount(*this, kNumCopies, &n);
      dupdlg::ShowNumber(*this, kTurnAngle, DuplicateStepAngle(angle, true, n) / 2.0);
    }
  } else if (showHalfStep) {
    dupdlg::ShowNumber(*this, kTurnAngle, 0.0);
  }
  const std::int16_t free = record_.doGrid ? 0 : 1;
  EnableControl(kAnglePerCopy, free);
  EnableControl(kTurnAngle, free);
}

bool zolCylinDupDlgC::FieldsToRecord(CylinDupValues* out) {
  CylinDupValues v = record_;
  if (!dupdlg::ReadCount(*this, kNumCopies, &v.numCopies) || !dupdlg::ReadCount(*this, kNumRings, &v.numRings))
    return false;
  if (!dupdlg::ReadPoint(*this, kCenterX, kCenterY, kCenterZ, &v.rotCenter)) return false;
  if (!dupdlg::ReadNumber(*this, kAngle, &v.angle) || !dupdlg::ReadNumber(*this, kTurnAngle, &v.turnAngle))
    return false;
  ClampAngles(&v);
  // The spacing as typed, not as kept before the run: a spacing the tool
  // cannot use disables OK while it is in the field.
  if (!dupdlg::ReadLength(*this, kSpacing, &v.spacing)) return false;
  v.assocDups = !linkedHidden_ && dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
  *out = v;
  return true;
}

void zolCylinDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || DoCommonEvent(controlId, event) || DoRingEvent(controlId, event, kAngleGroup, kNumRings)) return;
  switch (event->reason) {
    case EDIT_TEXTCHANGE:
      if ((controlId >= kCenterX && controlId <= kCenterZ) || controlId == kTurnAngle || controlId == kAngle ||
          controlId == kSpacing)
        UpdateOk();
      return;
    case CHK_CLICKED:
      if (controlId == kAssocDups) {
        record_.assocDups = dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
      } else if (controlId == kHexagon) {
        record_.doGrid = dupdlg::Checked(*this, kHexagon) ? 1 : 0;
        ApplyHexagon(true);
        UpdateOk();
      }
      return;
    default: return;
  }
}
