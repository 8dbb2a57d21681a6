/*
 * Edits the values of a polar duplication held in record_. The constructor builds the controls and
 * loads the stored values, OnOpen shows them, and FieldsToRecord reads the fields back into a
 * separate copy. DoDialog offers each event to the shared handlers first, then refreshes OK after
 * edits and puts check box changes straight into record_. Grid mode forces the angle to a total
 * and disables the controls that no longer apply.
 */
#include "dialogs/zolPolarDupDlgC.h"

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kPolarDupDlgTitleText = 2579, kKeepOrientationText = 2587, kPolarDupDlgRingGroupText = 5592,
                        kGridText = 5518;

}  // namespace

zolPolarDupDlgC::zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : RingDupDlg(LanguageText(kPolarDupDlgTitleText), DialogRect(0, 0, 284, 325), style, kSection, offerAssoc) {
  (void)value;
  // Set before LoadSettings runs, so that a stored reference point can take its place.
  record_.rotRef = {0, 0, 1};
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    auto text = [](std::uint32_t id) { return LanguageText(id); };
    AddCopiesAndCentre();
    dupdlg::AddCheck(this, kKeepOrientation, 152, 21, 275, 37, text(kKeepOrientationText));
    dupdlg::AddPointColumn(this, kRefXLabel, 152, 198, 206, 270, dupdlg::kRefXText);
    dupdlg::AddAngleGroup(this, kAngleGroup);
    dupdlg::AddGroup(this, kRingGroup, 5, 184, 278, 255, text(kPolarDupDlgRingGroupText));
    dupdlg::AddLabel(this, kRingsLabel, 20, 205, 60, 225, text(dupdlg::kRingsText), dupdlg::kLeftAligned);
    dupdlg::AddCount(this, kNumRings, 70, 205, 120, 225, "1");
    dupdlg::AddLabel(this, kSpacingLabel, 130, 205, 170, 225, text(dupdlg::kSpacingText), dupdlg::kLeftAligned);
    dupdlg::AddNumber(this, kSpacing, 180, 205, 230, 225);
    dupdlg::AddCheck(this, kDoGrid, 80, 235, 213, 250, text(kGridText));
    // The linked-copies box is built either way and keeps its width of 133; only its left edge
    // differs when it is not offered.
    const int left = assocOffered_ ? dupdlg::kLinkedLeft : dupdlg::kLinkedHiddenLeft;
    dupdlg::AddCheck(this, kAssocDups, left, 268, left + 133, 284, text(dupdlg::kLinkedText));
    dupdlg::AddOkCancel(this, 292, 315);
    AddSet<zolInputSetXYZ>(kRefXLabel, kRefX, kRefYLabel, kRefY, kRefZLabel, kRefZ);
    AddAngleAndSpacingSets(kAngleLabel, kAngle, kSpacingLabel, kSpacing);
  }
  // Runs even when there is no window, so record_ holds the stored values in either case.
  LoadSettings();
}

// The key names must match those in WriteSettings; renaming one on one side only would lose the
// user's stored value.
void zolPolarDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  PolarDupValues& r = record_;
  r.numCopies = dupdlg::KeptCount(f, kSection, "NumCopies", 10, 1);
  dupdlg::KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  r.rotateDups = dupdlg::KeptFlag(f, kSection, "RotateDups", true);
  dupdlg::KeptPoint(f, kSection, "RotRef", &r.rotRef);
  r.angle = dupdlg::KeptAngle(f, kSection, "Angle", 360.0);
  LoadRingKeys(f, kSection);
}

void zolPolarDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const PolarDupValues& r = record_;
  dupdlg::WriteCount(f, kSection, "NumCopies", r.numCopies);
  dupdlg::WritePoint(f, kSection, "RotCenter", r.rotCenter);
  f.SetBool(kSection, "RotateDups", r.rotateDups != 0);
  dupdlg::WritePoint(f, kSection, "RotRef", r.rotRef);
  f.SetDFLOAT(kSection, "Angle", r.angle);
  WriteRingKeys(f, kSection);
}

void zolPolarDupDlgC::OnOpen() {
  const PolarDupValues& r = record_;
  dupdlg::ShowCount(*this, kNumCopies, r.numCopies);
  dupdlg::ShowPoint(*this, kCenterX, kCenterY, kCenterZ, r.rotCenter);
  // The box states the opposite of the field: rotateDups 0 shows as checked. FieldsToRecord and
  // DoDialog turn it round in the same way.
  dupdlg::SetChecked(*this, kKeepOrientation, r.rotateDups == 0);
  dupdlg::ShowPoint(*this, kRefX, kRefY, kRefZ, r.rotRef);
  dupdlg::ShowNumber(*this, kAngle, r.angle);
  dupdlg::CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, r.angleAsTotal != 0);
  dupdlg::ShowCount(*this, kNumRings, r.numRings);
  dupdlg::ShowLength(*this, kSpacing, r.spacing);
  dupdlg::SetChecked(*this, kDoGrid, r.doGrid != 0);
  // Remembered because FieldsToRecord must then give assocDups 0, whatever the record held.
  linkedHidden_ = !dupdlg::ShowLinkedBox(*this, kAssocDups, r.assocDups, assocOffered_);
  // Comes after the angle radios are shown because grid mode may override them; OK is judged last,
  // when every field has its value.
  UpdateGridMode();
  UpdateOk();
}

// A record with doGrid 1 and angleAsTotal 0 leaves here with angleAsTotal 1 and both controls
// disabled. Turning the grid off enables them again but keeps the total; an earlier per-copy
// choice does not come back.
void zolPolarDupDlgC::UpdateGridMode() {
  const std::int16_t free = record_.doGrid ? 0 : 1;
  if (record_.doGrid) {
    record_.angleAsTotal = 1;
    dupdlg::CheckAngleRadios(*this, kAngleTotal, kAnglePerCopy, true);
  }
  EnableControl(kAnglePerCopy, free);
  EnableControl(kNumCopies, free);
}

// Fills a copy and hands it over only when every needed field reads, so a false return leaves out
// untouched. doGrid and angleAsTotal are not read from controls here but come from record_.
bool zolPolarDupDlgC::FieldsToRecord(PolarDupValues* out) {
  PolarDupValues v = record_;
  if (!dupdlg::ReadCount(*this, kNumCopies, &v.numCopies) || !dupdlg::ReadCount(*this, kNumRings, &v.numRings))
    return false;
  // In grid mode a centre that does not read keeps the record's.
  if (!dupdlg::ReadPoint(*this, kCenterX, kCenterY, kCenterZ, &v.rotCenter) && !v.doGrid) return false;
  if (!dupdlg::ReadPoint(*this, kRefX, kRefY, kRefZ, &v.rotRef)) return false;
  if (!dupdlg::ReadNumber(*this, kAngle, &v.angle)) return false;
  // An angle outside the allowed range is brought into it instead of being refused.
  v.angle = ClampDuplicateAngle(v.angle);
  // The spacing is the tool's to use: a spacing that is no number keeps OK
  // disabled as surely as one of 0.
  if (!dupdlg::ReadLength(*this, kSpacing, &v.spacing)) return false;
  v.rotateDups = dupdlg::Checked(*this, kKeepOrientation) ? 0 : 1;
  v.assocDups = !linkedHidden_ && dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
  *out = v;
  return true;
}

void zolPolarDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  // Each handler that returns true ends the handling, so the switch sees only what both the common
  // and the ring handler left over.
  if (!event || DoCommonEvent(controlId, event) || DoRingEvent(controlId, event, kAngleGroup, kNumRings)) return;
  switch (event->reason) {
    case EDIT_TEXTCHANGE:
      // The ranges rely on the order of the ids: 112 to 116 also spans the labels 113 and 115. A
      // new id placed inside a range would count as a coordinate.
      if ((controlId >= kCenterX && controlId <= kCenterZ) || (controlId >= kRefX && controlId <= kRefZ) ||
          controlId == kAngle || controlId == kSpacing)
        UpdateOk();
      return;
    case CHK_CLICKED:
      if (controlId == kKeepOrientation) {
        record_.rotateDups = dupdlg::Checked(*this, kKeepOrientation) ? 0 : 1;
      } else if (controlId == kAssocDups) {
        record_.assocDups = dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
      } else if (controlId == kDoGrid) {
        // Must be stored before the two calls below: UpdateGridMode reads it, and grid mode
        // changes which fields OK needs.
        record_.doGrid = dupdlg::Checked(*this, kDoGrid) ? 1 : 0;
        UpdateGridMode();
        UpdateOk();
      }
      return;
    default: return;
  }
}
