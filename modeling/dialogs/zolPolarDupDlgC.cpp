#include "dialogs/zolPolarDupDlgC.h"

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kTitleText = 2579, kKeepOrientationText = 2587, kRingGroupText = 5592, kGridText = 5518;

}  // namespace

using namespace dupdlg;

zolPolarDupDlgC::zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : RingDupDlg(LanguageText(kTitleText), DialogRect(0, 0, 284, 325), style, kSection, offerAssoc) {
  (void)value;
  record_.rotRef = {0, 0, 1};
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    auto text = [](std::uint32_t id) { return LanguageText(id); };
    AddCopiesAndCentre();
    AddCheck(this, kKeepOrientation, 152, 21, 275, 37, text(kKeepOrientationText));
    AddPointColumn(this, kRefXLabel, 152, 198, 206, 270, kRefXText);
    AddAngleGroup(this, kAngleGroup);
    AddGroup(this, kRingGroup, 5, 184, 278, 255, text(kRingGroupText));
    AddLabel(this, kRingsLabel, 20, 205, 60, 225, text(kRingsText), kLeftAligned);
    AddCount(this, kNumRings, 70, 205, 120, 225, "1");
    AddLabel(this, kSpacingLabel, 130, 205, 170, 225, text(kSpacingText), kLeftAligned);
    AddNumber(this, kSpacing, 180, 205, 230, 225);
    AddCheck(this, kDoGrid, 80, 235, 213, 250, text(kGridText));
    const int left = assocOffered_ ? kLinkedLeft : kLinkedHiddenLeft;
    AddCheck(this, kAssocDups, left, 268, left + 133, 284, text(kLinkedText));
    AddOkCancel(this, 292, 315);
    AddSet<zolInputSetXYZ>(kRefXLabel, kRefX, kRefYLabel, kRefY, kRefZLabel, kRefZ);
    AddAngleAndSpacingSets(kAngleLabel, kAngle, kSpacingLabel, kSpacing);
  }
  LoadSettings();
}

void zolPolarDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  PolarDupValues& r = record_;
  r.numCopies = KeptCount(f, kSection, "NumCopies", 10, 1);
  KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  r.rotateDups = KeptFlag(f, kSection, "RotateDups", true);
  KeptPoint(f, kSection, "RotRef", &r.rotRef);
  r.angle = KeptAngle(f, kSection, "Angle", 360.0);
  LoadRingKeys(f, kSection);
}

void zolPolarDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const PolarDupValues& r = record_;
  WriteCount(f, kSection, "NumCopies", r.numCopies);
  WritePoint(f, kSection, "RotCenter", r.rotCenter);
  f.SetBool(kSection, "RotateDups", r.rotateDups != 0);
  WritePoint(f, kSection, "RotRef", r.rotRef);
  f.SetDFLOAT(kSection, "Angle", r.angle);
  WriteRingKeys(f, kSection);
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

void zolPolarDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || DoCommonEvent(controlId, event) || DoRingEvent(controlId, event, kAngleGroup, kNumRings)) return;
  switch (event->reason) {
    case EDIT_TEXTCHANGE:
      if ((controlId >= kCenterX && controlId <= kCenterZ) || (controlId >= kRefX && controlId <= kRefZ) ||
          controlId == kAngle || controlId == kSpacing)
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
    default: return;
  }
}
