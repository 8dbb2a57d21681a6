/*
 * Carries a solid's numbers from the entity to an edit field and back for the solid pages. Values
 * are merged in stored units while loading, converted in place when shown, and converted back when
 * a changed field is read. WriteEachSolid then applies the accepted values to every held solid.
 */
#include "dialogs/EntEditSolidPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSelection.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditSolidPageRightAligned = 0x4;

}  // namespace

// Once mixed, a slot stays mixed: 3, 5, 3 ends mixed with the value still 3. Only a new first
// solid clears the flag.
void SolidParamSlot::Merge(double v, bool first) {
  if (first) {
    value = v;
    mixed = 0;
  } else if (!mixed && MathDiffers(v, value)) {
    mixed = 1;
  }
}

// The value -1 doubles as the mixed mark and sticks: 6, 8, 6 ends at -1.
void SolidCountSlot::Merge(std::int16_t v, bool first) {
  if (first)
    value = v;
  else if (value != -1 && v != value)
    value = -1;
}

zolSolidEditPage::zolSolidEditPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                   std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, pageId, pageName, pageFlags) {}

bool zolSolidEditPage::CollectFromSelection(const SelectSet* selection, int index) {
  // A page that refused an entity refuses the rest: the entry's entity need not be found.
  return IsValid() && OfferEntity(EntityOfSelectionEntry(selection, index));
}

zolControl* zolSolidEditPage::AddLabel(std::int32_t labelId, std::uint32_t text, const zolRect& rect) {
  zolControl* label = AddStaticText(dialog, labelId, rect, LanguageText(text).c_str(), kEntEditSolidPageRightAligned);
  if (label) AddControl(label, 0);
  return label;
}

zolEditControl* zolSolidEditPage::AddLabelAndField(std::uint32_t labelText, const zolRect& labelRect,
                                                   std::int32_t fieldId, const zolRect& fieldRect) {
  AddLabel(-1, labelText, labelRect);
  if (!dialog || !dialog->GetSysObj()) return nullptr;
  auto* field = new zolEditControl(dialog, fieldId, 0, "", fieldRect);
  AddControl(field, 0);
  return field;
}

// Overwrites the slot with the displayed value, so it must run once per load; a second call would
// convert again. In a millimetre document a stored radius of 0.5 inch becomes 2 * 0.5 * 25.4 =
// 25.4, the number ReadSlot later compares with.
void zolSolidEditPage::ShowSlot(zolUserObj* field, SolidParamSlot& slot, SolidFieldUnit unit) {
  if (slot.mixed) {
    slot.value = 0;
    if (field) field->SetText("");
    return;
  }
  switch (unit) {
    case SolidFieldUnit::kLength: slot.value = InchesToUnit(slot.value, kDocumentUnit); break;
    case SolidFieldUnit::kDiameter: slot.value = InchesToUnit(2 * slot.value, kDocumentUnit); break;
    case SolidFieldUnit::kPlain: break;
  }
  if (field) field->SetNumber(slot.value, 0, 0);
}

void zolSolidEditPage::ShowCount(zolUserObj* field, SolidCountSlot& slot) {
  if (!field) return;
  if (slot.value == -1)
    field->SetText("");
  else
    field->SetShort(slot.value);
}

// Reverses ShowSlot: 50.8 typed in a millimetre diameter field is 2 inches, hence a radius of 1.
// On false, out is left untouched.
bool zolSolidEditPage::ReadSlot(zolUserObj* field, const SolidParamSlot& slot, SolidFieldUnit unit, bool validated,
                                double* out) const {
  if (!field || field->GetType() != kTypeEdit) return false;
  double typed = 0;
  // A mixed field shows no value: whatever number is typed there counts.
  const bool changed =
      slot.mixed ? field->GetExpressionValue(&typed) != 0 : ReadChangedNumber(field, slot.value, &typed);
  if (!changed || !std::isfinite(typed)) return false;
  double value = typed;
  if (unit == SolidFieldUnit::kLength) value = UnitToInches(typed, kDocumentUnit);
  if (unit == SolidFieldUnit::kDiameter) value = UnitToInches(typed, kDocumentUnit) / 2;
  // Tested after conversion, so the limit applies to the stored radius in inches: a diameter of
  // 0.00015 inch gives 0.000075 and is refused. Negative sizes pass when their magnitude is large
  // enough.
  if (validated && std::fabs(value) < kSmallestSize) {
    RefuseSize();
    return false;
  }
  if (out) *out = value;
  return true;
}

bool zolSolidEditPage::ReadCount(zolUserObj* field, const SolidCountSlot& slot, std::int16_t* out) {
  std::int16_t typed = 0;
  if (!field || field->GetType() != kTypeEdit || !field->GetShort(&typed)) return false;
  // A mixed slot holds -1, so any typed count from 3 upwards differs from it and is accepted.
  if (typed < 3 || typed == slot.value) return false;
  if (out) *out = typed;
  return true;
}

void zolSolidEditPage::RefuseSize() const {
  ShowMessageBox(kMessageBoxInformation, LanguageText(kTextTooSmall).c_str(), LanguageText(kTextTitle).c_str());
}

void zolSolidEditPage::WriteEachSolid(const std::function<bool(SolidClass*)>& write) const {
  for (EntData* e : Entities()) {
    auto* solid = dynamic_cast<SolidClass*>(e);
    if (!solid) continue;
    // Must come before the write, so that the record holds the old state. It is made even when
    // write then answers false.
    solid->UndoAction(kUndoChange, 0);
    if (write(solid)) LINK_MarkOutOfDate(1, solid);
  }
}
