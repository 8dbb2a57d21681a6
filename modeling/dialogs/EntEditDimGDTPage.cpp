/*
 * Edits tolerance frames: leader length, unit and four zero boxes for the whole selection, and the
 * frame's record for a single one. AddEntity gathers the values, FillControls shows them, and
 * ApplyChanges writes back what was typed, selected or clicked. The record takes a path of its
 * own: EditRecord runs a second dialog on the page's copy, sets recordChanged and applies the edit
 * dialog, and ApplyChanges then copies the record into the frame.
 */
#include "dialogs/EntEditDimGDTPage.h"

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/GDTFrameDialog.h"
#include "dimensions/DimenClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kEntEditDimGDTPageTextLeader = 2206, kTextUnit = 2407, kTextValueZeros = 5040,
                        kTextTolZeros = 5041, kTextLeading = 5042, kTextTrailing = 5043, kTextEdit = 2435,
                        kTextNotAvailable = 6881, kTextCaption = 1628;
// The position in this array is the box index used by boxes, EntityBox and SetEntityBox. Control
// 4008, for example, is index 2, the tolerance's leading zeros.
constexpr std::int32_t kBoxIds[] = {zolDimGDTEditPage::kValueLeading, zolDimGDTEditPage::kValueTrailing,
                                    zolDimGDTEditPage::kTolLeading, zolDimGDTEditPage::kTolTrailing};

std::int16_t EntityBox(const DimenClass& d, int index) {
  switch (index) {
    case 0: return d.GetLeadingZeroFlag();
    case 1: return d.GetTrailingZerosFlag();
    case 2: return d.GetTolLeadingZeroFlag();
    default: return d.GetTolTrailingZerosFlag();
  }
}

// The cases must stay in step with EntityBox, since ApplyChanges compares through one and writes
// through the other.
void SetEntityBox(DimenClass& d, int index, std::int16_t value) {
  switch (index) {
    case 0: d.SetLeadingZeroFlag(value); return;
    case 1: d.SetTrailingZerosFlag(value); return;
    case 2: d.SetTolLeadingZeroFlag(value); return;
    default: d.SetTolTrailingZerosFlag(value); return;
  }
}

}  // namespace

zolDimGDTEditPage::zolDimGDTEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  AddLabel(*this, kLeaderLabel, DialogRect(4, 9, 65, 22), kEntEditDimGDTPageTextLeader);
  AddFloat(*this, kLeader, DialogRect(70, 5, 133, 26));
  AddLabel(*this, kUnitLabel, DialogRect(4, 31, 65, 44), kTextUnit);
  FillUnitList(AddDropList(*this, kUnit, DialogRect(70, 27, 196, 224)));
  AddLabel(*this, kValueZerosLabel, DialogRect(4, 53, 63, 66), kTextValueZeros);
  AddBox(*this, kValueLeading, DialogRect(68, 53, 132, 67), kTextLeading);
  AddBox(*this, kValueTrailing, DialogRect(133, 53, 196, 67), kTextTrailing);
  AddLabel(*this, kTolZerosLabel, DialogRect(4, 68, 63, 81), kTextTolZeros);
  AddBox(*this, kTolLeading, DialogRect(68, 68, 132, 82), kTextLeading);
  AddBox(*this, kTolTrailing, DialogRect(133, 68, 196, 82), kTextTrailing);
  if (zolDialog* d = GetDialog(); d && d->GetSysObj())
    AddControl(new zolPushBtnControl(d, kEdit, 0, LanguageText(kTextEdit).c_str(), DialogRect(70, 127, 164, 149)),
               0);
}

int zolDimGDTEditPage::BoxIndex(std::int32_t controlId) {
  for (int i = 0; i < kBoxes; ++i)
    if (kBoxIds[i] == controlId) return i;
  return -1;
}

bool zolDimGDTEditPage::AddEntity(EntData* entity) {
  DimenClass* d = dimpage::AsDimension(entity);
  if (!valid || !d || entity->Header.IsSubType(255) != kSubtype) return Refuse();
  const bool first = Entities().empty();
  const double leader = dimpage::ShownLength(d->GetLeaderLength(true));
  auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kLeader));
  if (first) {
    // Only the first frame's record is copied. Later frames need none, because EditAllowed admits
    // a single frame. A frame without FrameData leaves an empty record and the button disabled.
    hasRecord = d->FrameData != nullptr;
    record = hasRecord ? *d->FrameData : GDTFrameData{};
    if (field) field->SetInitialValue(leader);
  } else if (field) {
    field->SetValue(leader);
  }
  unit.Fold(first, d->GetUnit(false));
  for (int i = 0; i < kBoxes; ++i) boxes[i].Fold(first, EntityBox(*d, i));
  AppendEntity(entity);
  return true;
}

bool zolDimGDTEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  dimpage::ShowUnit(dynamic_cast<zolBaseListControl*>(FindControlById(kUnit)), unit);
  for (int i = 0; i < kBoxes; ++i) {
    // Shown before the flag is cleared, as the flag still marks boxes that differ between frames.
    // Afterwards a set flag stands for a click by the user.
    dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kBoxIds[i])), boxes[i], dimpage::kMixedBox);
    boxes[i].flag = false;
  }
  // On an inactive page the button's state is left to Activate.
  if (GetActive())
    if (zolControl* edit = FindControlById(kEdit)) edit->SetEnabled(EditAllowed() ? 1 : 0);
  return true;
}

bool zolDimGDTEditPage::EditAllowed() const { return Entities().size() == 1 && hasRecord; }

void zolDimGDTEditPage::Activate(std::int16_t show, std::int16_t focus) {
  // The base call goes first so that the button's state set below is the final one.
  zolEntEditCtlPage::Activate(show, focus);
  if (!show) return;
  // A record edited in the dialog goes to one frame only.
  if (zolControl* edit = FindControlById(kEdit)) edit->SetEnabled(EditAllowed() ? 1 : 0);
}

void zolDimGDTEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  recordChanged = false;
  hasRecord = false;
  unit.flag = false;
  for (auto& b : boxes) b.flag = false;
}

void zolDimGDTEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // BoxIndex gives -1 for any other control, which lets the event fall through to the button test.
  if (const int box = BoxIndex(controlId); box >= 0 && event->reason == CHK_CLICKED) {
    dimpage::TakeBoxClick(dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId)), boxes[box]);
    event->handled = 1;
    return;
  }
  if (controlId == kEdit && event->reason == BTN_CLICKED) {
    event->handled = 1;
    EditRecord();
  }
}

// Runs the tolerance dialog on the page's copy of the record. The frame itself changes only later,
// in ApplyChanges; a cancelled dialog sets no change mark and applies nothing.
void zolDimGDTEditPage::EditRecord() {
  if (!EditAllowed()) return;
  zolEntEditDlgC* editDialog = GetEditDialog();
  std::unique_ptr<GDTFrameDialog> tolerance = CreateGDTFrameDialog(record, 0, kGDTDialogFromEditPage);
  if (!tolerance) {
    if (editDialog)
      editDialog->MessageBox(kDialogBoxInformation, LanguageText(kTextNotAvailable).c_str(),
                             LanguageText(kTextCaption).c_str());
    return;
  }
  // Both early returns lie above this line, so every path that disables the edit dialog also
  // reaches the SetEnabled at the end.
  if (editDialog) editDialog->Disable();
  // A record the dialog refuses is never taken: the dialog, having said
  // why, stays open until it gives a valid one or is cancelled.
  bool taken = false;
  while (!taken && tolerance->RunLoop() != 0) taken = tolerance->GetResult(&record);
  if (taken) {
    // Set before Apply, because ApplyChanges writes the record only when it finds this mark.
    recordChanged = true;
    if (editDialog) editDialog->Apply();
  }
  if (editDialog) editDialog->SetEnabled(1);
}

void zolDimGDTEditPage::ApplyChanges() {
  double leader = 0;
  const bool leaderTyped = dimpage::TypedLength(dynamic_cast<zolFloatControl*>(FindControlById(kLeader)), &leader);
  std::int16_t newUnit = 0;
  // A selected unit counts only if it differs from the gathered one, so a list left alone writes
  // nothing.
  const bool writeUnit =
      dimpage::SelectedUnit(dynamic_cast<zolBaseListControl*>(FindControlById(kUnit)), &newUnit) &&
      newUnit != unit.value;
  bool any = recordChanged || leaderTyped || writeUnit;
  for (const auto& b : boxes) any = any || b.flag;
  if (!any) return;

  for (EntData* e : Entities()) {
    auto* d = dimpage::AsDimension(e);
    if (!d) continue;
    // Recorded first, while the frame still holds its old values.
    d->UndoAction(kUndoStyle, 0);
    bool wrote = false;
    if (leaderTyped && MathDiffers(leader, d->GetLeaderLength(true))) {
      d->SetLeaderLength(leader, true);
      wrote = true;
    }
    // Unlike the leader and the boxes, the unit is not compared with each frame's own, so every
    // selected frame counts as written.
    if (writeUnit) {
      d->SetUnit(newUnit);
      wrote = true;
    }
    for (int i = 0; i < kBoxes; ++i) {
      // Skips boxes the user did not click and frames that already have the chosen value.
      if (!boxes[i].flag || boxes[i].value == EntityBox(*d, i)) continue;
      SetEntityBox(*d, i, boxes[i].value);
      wrote = true;
    }
    // The record is copied by value into the frame's existing FrameData, which stays the frame's
    // own. A frame without one is passed over.
    if (recordChanged && d->FrameData) {
      *d->FrameData = record;
      // The dimension holds the tolerance type besides the record, so both are set together to
      // agree.
      d->SetToleranceType(record.ToleranceType);
      wrote = true;
    }
    if (wrote) LINK_MarkOutOfDate(1, d);
  }
}
