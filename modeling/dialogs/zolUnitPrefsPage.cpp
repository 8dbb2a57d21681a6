/*
 * Shows the unit, decimals and decimal-angle settings of a preferences group in three controls and
 * writes them back on save. The page keeps its own copies in unitType_, decimals_ and
 * decimalAngles_: loading goes from group to copies to controls, saving from controls to copies to
 * group. SynchControls is the step that pushes the copies into the controls, so the constructor,
 * revert and factory reset each end with it. The unit travels as its long label, which is looked
 * up in the list and parsed back to a code.
 */
#include "dialogs/zolUnitPrefsPage.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/PenStyles.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kUnitLabelText = 2407, kDecimalsLabelText = 2603, kDecimalAnglesText = 3586;
constexpr int kUnitTextSize = 33;

std::string LongLabel(std::int16_t unit) { return UnitLabel(static_cast<LengthUnit>(unit), kUnitName, true); }

}  // namespace

zolUnitPrefsPage::zolUnitPrefsPage(zolUnitPrefsGroupC* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  Add(AddStaticText(dialog, -1, DialogRect(4, 6, 90, 20), LanguageText(kUnitLabelText).c_str()));
  Add(new zolDropDownControl(dialog, kUnitList, 0, DialogRect(94, 2, 200, 140)));
  Add(AddStaticText(dialog, -1, DialogRect(4, 32, 90, 46), LanguageText(kDecimalsLabelText).c_str()));
  Add(new zolEditControl(dialog, kDecimals, 0, "", DialogRect(94, 28, 134, 48)));
  Add(new zolCheckBtnControl(dialog, kDecimalAngles, 0, LanguageText(kDecimalAnglesText).c_str(),
                             DialogRect(4, 56, 200, 70), nullptr));
  // With a null group the copies keep their initial values: unit 1, 3 decimals, decimal angles
  // off.
  if (group_) {
    unitType_ = group_->UnitType;
    decimals_ = group_->DisplayDecimalDigits;
    decimalAngles_ = group_->DisplayDecimalAngles;
  }
  // The list is filled first because SynchControls finds the unit by searching the entries for its
  // label.
  FillUnitList();
  SynchControls();
}

void zolUnitPrefsPage::FillUnitList() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kUnitList));
  if (!list) return;
  for (std::int16_t unit = kFirstUnit; unit <= kLastUnit; ++unit) list->AddItem(LongLabel(unit).c_str());
}

// Needs both the dialog and the unit list; when either is missing no control is touched.
void zolUnitPrefsPage::SynchControls() {
  zolDialog* dialog = GetDialog();
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kUnitList));
  if (!dialog || !list) return;
  dialog->SetControlShort(kDecimals, decimals_);
  std::int32_t index = -1;
  // A code outside 1 to 6 gets an empty label and the first entry is selected as a fallback.
  // unitType_ itself stays as it is, so with a stored code of 9 the list shows entry 0 while the
  // page still holds 9.
  const std::string label = unitType_ >= kFirstUnit && unitType_ <= kLastUnit ? LongLabel(unitType_) : std::string();
  if (label.empty() || !list->FindText(label.c_str(), &index) || index < 0) index = 0;
  list->SetSelection(index);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kDecimalAngles)))
    box->SetChecked(decimalAngles_ ? 1 : 0);
}

void zolUnitPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog) return;
  if (controlId == kUnitList && event->reason == LIST_SELCHANGE) unitPicked_ = true;
}

void zolUnitPrefsPage::RevertSettings() {
  if (group_) {
    unitType_ = group_->UnitType;
    decimals_ = group_->DisplayDecimalDigits;
    decimalAngles_ = group_->DisplayDecimalAngles;
  }
  // Dropping the pick matters for a stored unit the list cannot show: otherwise the fallback entry
  // would count as the user's choice.
  unitPicked_ = false;
  SynchControls();
}

void zolUnitPrefsPage::FactorySettings() {
  unitType_ = 1;
  decimals_ = 3;
  decimalAngles_ = 0;
  unitPicked_ = true;
  SynchControls();
}

// Reads the text of the selected entry, not its index, and parses it to a unit. False without a
// list, a selection or a readable name.
bool zolUnitPrefsPage::ListedUnit(LengthUnit* unit) const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kUnitList));
  std::int32_t index = -1;
  char text[kUnitTextSize] = {};
  return list && list->GetSelection(&index, text, sizeof text) && index >= 0 && ParseUnitName(text, unit);
}

// With a stored 9 and no pick the result is 9, although the list shows its first entry; once the
// user picks, the listed unit wins. For a stored 1 to 6 the listed unit is used at once.
std::int16_t zolUnitPrefsPage::PendingUnitType() const {
  LengthUnit picked = kUnitInch;
  // A unit the list cannot show stays until the user picks another.
  const bool shownAsIs = unitType_ >= kFirstUnit && unitType_ <= kLastUnit;
  return ListedUnit(&picked) && (shownAsIs || unitPicked_) ? static_cast<std::int16_t>(picked) : unitType_;
}

void zolUnitPrefsPage::SaveSettings() {
  zolDialog* dialog = GetDialog();
  zolControl* field = FindControlById(kDecimals);
  LengthUnit picked = kUnitInch;
  std::int32_t typed = 0;
  // A decimals field that does not read as a number, or a list without a readable unit, leaves the
  // group untouched and skips the base class's save.
  if (dialog && field && field->GetLong(&typed)) {
    decimals_ = static_cast<std::int16_t>(typed);
    if (ListedUnit(&picked)) {
      unitType_ = PendingUnitType();
      if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kDecimalAngles)))
        decimalAngles_ = box->IsChecked() > 0 ? 1 : 0;
      decimals_ = std::clamp(decimals_, zolUnitPrefsGroupC::kMinDecimals, zolUnitPrefsGroupC::kMaxDecimals);
      // The field is rewritten so that it shows the limited value that goes into the group.
      dialog->SetControlShort(kDecimals, decimals_);
      if (group_) {
        group_->DisplayDecimalDigits = decimals_;
        group_->UnitType = unitType_;
        group_->DisplayDecimalAngles = decimalAngles_;
      }
      // Runs after the group has its new values, because this call does the saving.
      zolPrefsCtlPage::SaveSettings();
    }
  }
  if (gPenStyles) gPenStyles->UpdatePredefinedWeights();
}

void InstallUnitPrefsPage() { RegisterPrefsPage<zolUnitPrefsPage, zolUnitPrefsGroupC>(); }
