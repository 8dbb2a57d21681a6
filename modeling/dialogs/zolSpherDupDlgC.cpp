/*
 * Builds the spherical duplicate dialog and carries its values between the settings file, record_
 * and the controls. The constructor makes the controls and then loads the kept values into
 * record_, and OnOpen copies them into the fields. While the dialog is open, DoDialog puts counts,
 * radio choices and the linked box into record_ at once, but points and angles stay in the fields
 * until FieldsToRecord reads them. WriteSettings stores what record_ holds, except that a hidden
 * linked box leaves its stored choice as it was.
 */
#include "dialogs/zolSpherDupDlgC.h"

#include "base/IniFile.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kPointsGroupText = 5601, kSpherDupDlgCentreText = 5598, kRefText = 5599, kMeridianText = 5600;

}  // namespace

zolSpherDupDlgC::zolSpherDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t offerAssoc)
    : AngularDupDlg("Spherical Duplicate", DialogRect(0, 0, 324, 350), style, kSection, offerAssoc) {
  (void)value;
  // The meridian point starts off the pole's line: the tool refuses three
  // points on one line, so the start values must not lie on one.
  record_.rotRef = {0, 0, 1};
  record_.rotMer = {1, 0, 0};
  // Controls and input sets are made only when the window exists. Without one the three set
  // pointers stay null, yet LoadSettings below still fills record_.
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    auto text = [](std::uint32_t id) { return LanguageText(id); };
    dupdlg::AddGroup(this, kPointsGroup, 5, 1, 318, 112, text(kPointsGroupText));
    // Three columns of X, Y and Z, 100 apart: centre, reference, meridian.
    const std::uint32_t headings[3] = {kSpherDupDlgCentreText, kRefText, kMeridianText};
    for (int c = 0; c < 3; ++c)
      dupdlg::AddLabel(this, kHeading, 35 + 100 * c, 14, 105 + 100 * c, 33, text(headings[c]), dupdlg::kLeftAligned);
    // Each row alternates a label id with its field id in the order X, Y, Z, so 2 * row is the
    // label and 2 * row + 1 the field. axisText follows the same order.
    const std::int32_t ids[3][6] = {{kCenterXLabel, kCenterX, kCenterYLabel, kCenterY, kCenterZLabel, kCenterZ},
                                    {kRefXLabel, kRefX, kRefYLabel, kRefY, kRefZLabel, kRefZ},
                                    {kMerXLabel, kMerX, kMerYLabel, kMerY, kMerZLabel, kMerZ}};
    const std::uint32_t axisText[3] = {dupdlg::kXText, dupdlg::kYText, dupdlg::kZText};
    for (int c = 0; c < 3; ++c) {
      const int dx = 100 * c;
      for (int row = 0; row < 3; ++row) {
        // Columns are 100 apart and rows 25. For c = 1 and row = 2, dx is 100 and dy is 50, so the
        // field kRefZ lies at 135, 79 to 205, 98.
        const int dy = 25 * row;
        dupdlg::AddLabel(this, ids[c][2 * row], 15 + dx, 32 + dy, 30 + dx, 45 + dy, text(axisText[row]),
                         dupdlg::kLeftAligned);
        dupdlg::AddNumber(this, ids[c][2 * row + 1], 35 + dx, 29 + dy, 105 + dx, 48 + dy);
      }
    }
    dupdlg::AddGroup(this, kVerGroup, 5, 120, 318, 203, "Vertical");
    dupdlg::AddLabel(this, kVerNumCopiesLabel, 8, 140, 68, 153, text(dupdlg::kCopiesText), dupdlg::kRightAligned);
    dupdlg::AddCount(this, kVerNumCopies, 76, 140, 121, 153, "");
    dupdlg::AddLabel(this, kVerAngleLabel, 8, 174, 68, 187, text(dupdlg::kAngleText), dupdlg::kRightAligned);
    dupdlg::AddNumber(this, kVerAngle, 76, 170, 158, 193);
    dupdlg::AddRadio(this, kVerTotal, true, 170, 165, 269, 182, text(dupdlg::kTotalText));
    dupdlg::AddRadio(this, kVerPerCopy, false, 170, 182, 269, 198, text(dupdlg::kPerCopyText));
    dupdlg::AddGroup(this, kHorGroup, 5, 209, 318, 280, "Horizontal");
    dupdlg::AddLabel(this, kHorNumCopiesLabel, 8, 224, 68, 237, text(dupdlg::kCopiesText), dupdlg::kRightAligned);
    dupdlg::AddCount(this, kHorNumCopies, 76, 224, 121, 237, "");
    dupdlg::AddLabel(this, kHorAngleLabel, 8, 254, 68, 267, text(dupdlg::kAngleText), dupdlg::kRightAligned);
    dupdlg::AddNumber(this, kHorAngle, 76, 250, 158, 273);
    dupdlg::AddRadio(this, kHorTotal, true, 170, 245, 269, 262, text(dupdlg::kTotalText));
    dupdlg::AddRadio(this, kHorPerCopy, false, 170, 262, 269, 278, text(dupdlg::kPerCopyText));
    const int left = assocOffered_ ? dupdlg::kLinkedLeft : dupdlg::kLinkedHiddenLeft;
    dupdlg::AddCheck(this, kAssocDups, left, 293, left + 133, 309, text(dupdlg::kLinkedText));
    dupdlg::AddOkCancel(this, 317, 340);
    // The centre set is kept for LockCentre and the two angle sets for the radio clicks. The
    // reference and meridian sets are not needed by name later, so their pointers are dropped.
    centreSet_ = AddSet<zolInputSetXYZ>(kCenterXLabel, kCenterX, kCenterYLabel, kCenterY, kCenterZLabel, kCenterZ);
    AddSet<zolInputSetXYZ>(kRefXLabel, kRefX, kRefYLabel, kRefY, kRefZLabel, kRefZ);
    AddSet<zolInputSetXYZ>(kMerXLabel, kMerX, kMerYLabel, kMerY, kMerZLabel, kMerZ);
    verSet_ = AddSet<zolInputSetAngle>(kVerAngleLabel, kVerAngle, 0, 0);
    horSet_ = AddSet<zolInputSetAngle>(kHorAngleLabel, kHorAngle, 0, 0);
  }
  LoadSettings();
}

// The angle given is a step per copy, so the total flag is cleared with it. Left at 1, the flag
// would make the same number stand for the whole sweep.
void zolSpherDupDlgC::SetVerStepAngle(double angle) {
  record_.verAngle = ClampDuplicateAngle(angle);
  record_.verAngleAsTotal = 0;
}

void zolSpherDupDlgC::SetHorStepAngle(double angle) {
  record_.horAngle = ClampDuplicateAngle(angle);
  record_.horAngleAsTotal = 0;
}

void zolSpherDupDlgC::LoadSettings() {
  const IniFile f(DialogSettingsFilePath(), false);
  SpherDupValues& r = record_;
  // The points are passed by address with no default of their own, unlike the counts (10) and
  // angles (360 as a total). The constructor therefore sets its start points before this call.
  dupdlg::KeptPoint(f, kSection, "RotCenter", &r.rotCenter);
  dupdlg::KeptPoint(f, kSection, "RotRef", &r.rotRef);
  dupdlg::KeptPoint(f, kSection, "RotMer", &r.rotMer);
  r.verNumCopies = dupdlg::KeptCount(f, kSection, "VerNumCopies", 10, 1);
  r.horNumCopies = dupdlg::KeptCount(f, kSection, "HorNumCopies", 10, 1);
  r.verAngle = dupdlg::KeptAngle(f, kSection, "VerAngle", 360.0);
  r.horAngle = dupdlg::KeptAngle(f, kSection, "HorAngle", 360.0);
  r.verAngleAsTotal = dupdlg::KeptFlag(f, kSection, "VerAngleAsTotal", true);
  r.horAngleAsTotal = dupdlg::KeptFlag(f, kSection, "HorAngleAsTotal", true);
  // The stored choice goes into keptAssoc_ as well, because FieldsToRecord puts 0 in the record
  // when the box is hidden.
  r.assocDups = keptAssoc_ = dupdlg::KeptFlag(f, kSection, "AssocDups", false);
}

void zolSpherDupDlgC::WriteSettings() {
  IniFile f(DialogSettingsFilePath());
  const SpherDupValues& r = record_;
  dupdlg::WriteCount(f, kSection, "VerNumCopies", r.verNumCopies);
  dupdlg::WriteCount(f, kSection, "HorNumCopies", r.horNumCopies);
  dupdlg::WritePoint(f, kSection, "RotCenter", r.rotCenter);
  dupdlg::WritePoint(f, kSection, "RotRef", r.rotRef);
  dupdlg::WritePoint(f, kSection, "RotMer", r.rotMer);
  f.SetDFLOAT(kSection, "VerAngle", r.verAngle);
  f.SetDFLOAT(kSection, "HorAngle", r.horAngle);
  f.SetBool(kSection, "VerAngleAsTotal", r.verAngleAsTotal != 0);
  f.SetBool(kSection, "HorAngleAsTotal", r.horAngleAsTotal != 0);
  // A hidden box gave the user no say, so the value read at the start is written back. With true
  // in the file and the box hidden, the record's flag may be 0 but the file keeps true.
  f.SetBool(kSection, "AssocDups", (linkedHidden_ ? keptAssoc_ : r.assocDups) != 0);
}

void zolSpherDupDlgC::LockCentre() {
  for (const std::int32_t id : {kCenterX, kCenterY, kCenterZ, kCenterXLabel, kCenterYLabel, kCenterZLabel})
    DisableControl(id);
  // Disabling the fields does not change the set's own enabled flag, so it is cleared too. The
  // active set then moves on to the vertical angle, so that the locked centre is not left active.
  if (centreSet_) centreSet_->enabled = 0;
  SetActiveInputSet(verSet_);
}

void zolSpherDupDlgC::OnOpen() {
  const SpherDupValues& r = record_;
  dupdlg::ShowPoint(*this, kCenterX, kCenterY, kCenterZ, r.rotCenter);
  dupdlg::ShowPoint(*this, kRefX, kRefY, kRefZ, r.rotRef);
  dupdlg::ShowPoint(*this, kMerX, kMerY, kMerZ, r.rotMer);
  dupdlg::ShowCount(*this, kVerNumCopies, r.verNumCopies);
  dupdlg::ShowCount(*this, kHorNumCopies, r.horNumCopies);
  dupdlg::ShowNumber(*this, kVerAngle, r.verAngle);
  dupdlg::ShowNumber(*this, kHorAngle, r.horAngle);
  dupdlg::CheckAngleRadios(*this, kVerTotal, kVerPerCopy, r.verAngleAsTotal != 0);
  dupdlg::CheckAngleRadios(*this, kHorTotal, kHorPerCopy, r.horAngleAsTotal != 0);
  // linkedHidden_ is settled here from what the call reports, and both FieldsToRecord and
  // WriteSettings depend on it.
  linkedHidden_ = !dupdlg::ShowLinkedBox(*this, kAssocDups, r.assocDups, assocOffered_);
  UpdateOk();
}

bool zolSpherDupDlgC::FieldsToRecord(SpherDupValues* out) {
  // Reads into a copy, so a field that fails leaves *out untouched. Starting from record_ also
  // brings along the two total flags, which have no read here because the radio clicks keep them
  // current.
  SpherDupValues v = record_;
  if (!dupdlg::ReadCount(*this, kVerNumCopies, &v.verNumCopies) ||
      !dupdlg::ReadCount(*this, kHorNumCopies, &v.horNumCopies))
    return false;
  if (!dupdlg::ReadPoint(*this, kCenterX, kCenterY, kCenterZ, &v.rotCenter) ||
      !dupdlg::ReadPoint(*this, kRefX, kRefY, kRefZ, &v.rotRef) ||
      !dupdlg::ReadPoint(*this, kMerX, kMerY, kMerZ, &v.rotMer))
    return false;
  if (!dupdlg::ReadNumber(*this, kVerAngle, &v.verAngle) || !dupdlg::ReadNumber(*this, kHorAngle, &v.horAngle))
    return false;
  // Angles are limited here rather than refused, after both have been read as numbers.
  ClampAngles(&v);
  v.assocDups = !linkedHidden_ && dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
  *out = v;
  return true;
}

void zolSpherDupDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || DoCommonEvent(controlId, event)) return;
  switch (event->reason) {
    case EDIT_TEXTCHANGE:
      // The count goes into the record at once, since a later radio click passes it to
      // SwitchAngle.
      if (controlId == kVerNumCopies) {
        dupdlg::ReadCount(*this, kVerNumCopies, &record_.verNumCopies);
      } else if (controlId == kHorNumCopies) {
        dupdlg::ReadCount(*this, kHorNumCopies, &record_.horNumCopies);
      } else if (!((controlId >= kCenterX && controlId <= kMerZ && controlId % 2 == 1) || controlId == kVerAngle ||
                   controlId == kHorAngle)) {
        // Coordinate fields have the odd ids from 107 to 123 and their labels the even ones, so
        // kRefX (113) passes and its label (112) ends here. New ids in that range must keep this
        // pattern.
        return;
      }
      UpdateOk();
      return;
    case CHK_CLICKED:
      if (controlId == kAssocDups) record_.assocDups = dupdlg::Checked(*this, kAssocDups) ? 1 : 0;
      return;
    case RADIO_CLICKED:
      if (controlId == kVerTotal || controlId == kVerPerCopy) {
        // SwitchAngle gets the flag's address, so the choice lands in the record, where
        // FieldsToRecord finds it when it copies record_.
        dupdlg::SwitchAngle(*this, kVerAngle, kVerTotal, kVerPerCopy, controlId == kVerTotal, record_.verNumCopies,
                            &record_.verAngleAsTotal);
        SetActiveInputSet(verSet_);
      } else if (controlId == kHorTotal || controlId == kHorPerCopy) {
        dupdlg::SwitchAngle(*this, kHorAngle, kHorTotal, kHorPerCopy, controlId == kHorTotal, record_.horNumCopies,
                            &record_.horAngleAsTotal);
        SetActiveInputSet(horSet_);
      } else {
        return;
      }
      UpdateOk();
      return;
    default: return;
  }
}
