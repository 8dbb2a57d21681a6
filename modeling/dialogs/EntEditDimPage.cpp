/*
 * Builds an edit page for one or more dimensions and writes back what the user changed. AddEntity
 * folds each accepted dimension into the float fields and the value/flag pairs, FillControls shows
 * the outcome, HandleControlEvent gathers box clicks and ApplyChanges visits the dimensions again.
 * Control ids follow the same order as the indices of the length and box accessors, so the loops
 * reach a control by adding an index to the first id. A box's flag means "differs" until
 * FillControls clears it and "clicked" afterwards, so entities are to be added before the page is
 * filled.
 */
#include "dialogs/EntEditDimPage.h"

#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dimensions/DimenClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextText = 2394, kTextTextOffset = 2399, kEntEditDimPageTextLeader = 2400, kTextWitness = 2401,
                        kTextWitnessStart = 2402, kTextLineOffset = 2403, kTextTolerance = 2405,
                        kEntEditDimPageTextUnit = 2407, kEntEditDimPageTextProportional = 4064,
                        kEntEditDimPageTextValueZeros = 5040, kEntEditDimPageTextTolZeros = 5041,
                        kEntEditDimPageTextLeading = 5042, kEntEditDimPageTextTrailing = 5043, kTextTolScale = 5306;
constexpr std::int32_t kEntEditDimPageNoLabel = -1;
constexpr std::uint32_t kAlignCentre = 0x2, kAlignLeft = 0;
constexpr std::uint8_t kOnePlace = 1, kKeepFormat = 255;

// Refuses 84 to 91 inclusive and the single numbers listed. Of these, 99, 100, 101 and 106 are the
// ones zolDimSectionEditPage takes, so a change to either test has to be matched in the other.
bool IsOtherPagesSubtype(int s) {
  return (s >= 84 && s <= 91) || s == 103 || s == 99 || s == 100 || s == 101 || s == 106 || s == 82 || s == 104;
}

}  // namespace

zolDimEditPage::zolDimEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  // A label's top lies three units below that of its field, for example 25 against 22. From the
  // text offset to the unit list the rows are 20 units apart.
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 3, 85, 16), kTextText);
  AddTextField(*this, kText, DialogRect(88, 0, 194, 21));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 25, 85, 38), kTextTextOffset);
  AddFloat(*this, kTextOffset, DialogRect(88, 22, 194, 41));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 45, 85, 58), kEntEditDimPageTextLeader);
  AddFloat(*this, kLeader, DialogRect(88, 42, 194, 61));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 65, 85, 78), kTextWitness);
  // Witness end and start share a row, with the end first; ids 2053 and 2054 keep that order, as
  // do indices 2 and 3 of EntityLength.
  AddFloat(*this, kWitnessEnd, DialogRect(88, 62, 127, 81));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(128, 65, 153, 78), kTextWitnessStart);
  AddFloat(*this, kWitnessStart, DialogRect(155, 62, 194, 81));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 85, 85, 98), kTextLineOffset);
  AddFloat(*this, kLineOffset, DialogRect(88, 82, 194, 101));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 105, 85, 118), kTextTolerance);
  AddFloat(*this, kPlusTolerance, DialogRect(88, 102, 135, 121));
  AddLabelText(*this, kEntEditDimPageNoLabel, DialogRect(136, 105, 146, 118), "/", kAlignCentre);
  AddFloat(*this, kMinusTolerance, DialogRect(147, 102, 194, 121));
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 125, 85, 138), kEntEditDimPageTextUnit);
  FillUnitList(AddDropList(*this, kUnit, DialogRect(88, 122, 194, 306)));
  AddBox(*this, kProportional, DialogRect(23, 145, 194, 159), kEntEditDimPageTextProportional);
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 161, 63, 174), kEntEditDimPageTextValueZeros);
  AddBox(*this, kValueLeading, DialogRect(68, 161, 131, 175), kEntEditDimPageTextLeading);
  AddBox(*this, kValueTrailing, DialogRect(132, 161, 194, 175), kEntEditDimPageTextTrailing);
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 176, 63, 189), kEntEditDimPageTextTolZeros);
  AddBox(*this, kTolLeading, DialogRect(68, 176, 131, 190), kEntEditDimPageTextLeading);
  AddBox(*this, kTolTrailing, DialogRect(132, 176, 194, 190), kEntEditDimPageTextTrailing);
  AddLabel(*this, kEntEditDimPageNoLabel, DialogRect(0, 196, 85, 209), kTextTolScale);
  // AddFloat returns null when the dialog has no window, so the format is set only on a field that
  // exists.
  if (zolFloatControl* scale = AddFloat(*this, kTolScale, DialogRect(88, 193, 139, 212)))
    scale->SetFormat(kOnePlace, kKeepFormat);
  AddLabelText(*this, kEntEditDimPageNoLabel, DialogRect(141, 196, 151, 209), "%", kAlignLeft);
}

bool zolDimEditPage::TakesSubtype(int subtype) { return !IsOtherPagesSubtype(subtype); }

// Null when the id is unknown or names a control of another class. AddEntity tests for that, and
// ApplyChanges passes the result to helpers that do.
zolFloatControl* zolDimEditPage::Float(std::int32_t id) const {
  return dynamic_cast<zolFloatControl*>(FindControlById(id));
}

// Lengths by field order: text offset, leader, witness end, witness start,
// line offset, plus and minus tolerance; all but the tolerances through
// the owner's scale.
double zolDimEditPage::EntityLength(const DimenClass& d, int index) {
  // The index is the control id less kTextOffset: kWitnessEnd gives 2053 - 2051 = 2. The default
  // stands for index 6, so a further length needs a case here and in SetEntityLength, an id in
  // sequence and a larger kLengths.
  switch (index) {
    case 0: return d.GetTextOffset(false);
    case 1: return d.GetLeaderLength(false);
    case 2: return d.GetWitnessEnd(false);
    case 3: return d.GetWitnessStart(false);
    case 4: return d.GetLineOffset(false);
    case 5: return d.GetPlusTolerance();
    default: return d.GetMinusTolerance();
  }
}

// Takes inches, the unit TypedLength delivers, and must keep the case order of EntityLength.
void zolDimEditPage::SetEntityLength(DimenClass& d, int index, double inches) {
  switch (index) {
    case 0: d.SetTextOffset(inches, false); return;
    case 1: d.SetLeaderLength(inches, false); return;
    case 2: d.SetWitnessEnd(inches, false); return;
    case 3: d.SetWitnessStart(inches, false); return;
    case 4: d.SetLineOffset(inches, false); return;
    case 5: d.SetPlusTolerance(inches); return;
    default: d.SetMinusTolerance(inches); return;
  }
}

// Boxes by control order: proportional, then the zero flags of the value
// and of the tolerances.
std::int16_t zolDimEditPage::EntityBox(const DimenClass& d, int index) {
  switch (index) {
    // Brought to 1 or 0 so that it compares directly with the state TakeBoxClick stores.
    case 0: return d.IsProportional() ? 1 : 0;
    case 1: return d.GetLeadingZeroFlag();
    case 2: return d.GetTrailingZerosFlag();
    case 3: return d.GetTolLeadingZeroFlag();
    default: return d.GetTolTrailingZerosFlag();
  }
}

void zolDimEditPage::SetEntityBox(DimenClass& d, int index, std::int16_t value) {
  switch (index) {
    case 0: d.SetProportional(value != 0); return;
    case 1: d.SetLeadingZeroFlag(value); return;
    case 2: d.SetTrailingZerosFlag(value); return;
    case 3: d.SetTolLeadingZeroFlag(value); return;
    default: d.SetTolTrailingZerosFlag(value); return;
  }
}

bool zolDimEditPage::AddEntity(EntData* entity) {
  DimenClass* d = dimpage::AsDimension(entity);
  // The test of d also covers a null entity, since AsDimension returns null for one; it must stay
  // ahead of the read of entity->Header.
  if (!valid || !d || !TakesSubtype(entity->Header.IsSubType(255))) return Refuse();
  // Read before AppendEntity, after which the list is no longer empty.
  const bool first = Entities().empty();
  if (first) {
    text = d->GetText();
    textMixed = false;
  } else {
    // Two or more dimensions never share one text field.
    textMixed = true;
  }
  // Lengths have no FlagPair. The float control receives the first dimension's value as its
  // initial one and later values through SetValue, and ApplyChanges asks the control itself what
  // was typed.
  for (int i = 0; i < kLengths; ++i) {
    zolFloatControl* field = Float(kTextOffset + i);
    if (!field) continue;
    const double shown = dimpage::ShownLength(EntityLength(*d, i));
    if (first)
      field->SetInitialValue(shown);
    else
      field->SetValue(shown);
  }
  if (zolFloatControl* scale = Float(kTolScale)) {
    // The dimension holds a factor and the field shows a percentage: 0.75 appears as 75.
    const double percent = d->GetToleranceTextScale() * 100.0;
    if (first)
      scale->SetInitialValue(percent);
    else
      scale->SetValue(percent);
  }
  // Units 2, 2 and 3 leave the value 2 with the flag set; the boxes fold the same way.
  unit.Fold(first, d->GetUnit(false));
  for (int i = 0; i < kBoxes; ++i) boxes[i].Fold(first, EntityBox(*d, i));
  AppendEntity(entity);
  return true;
}

bool zolDimEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  // With several dimensions the field is emptied and disabled, so no text can be typed that would
  // replace them all.
  dimpage::ShowTextField(owner, kText, textMixed ? std::string() : text, !textMixed);
  // The unit's flag is not cleared here, because ApplyChanges compares unit.value with the
  // selection and does not look at the flag.
  dimpage::ShowUnit(dynamic_cast<zolBaseListControl*>(FindControlById(kUnit)), unit);
  for (int i = 0; i < kBoxes; ++i) {
    dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kProportional + i)), boxes[i],
                     dimpage::kMixedBox);
    // From here on the flag records a click. Left set, a box that merely differed would count as a
    // change in ApplyChanges.
    boxes[i].flag = false;
  }
  return true;
}

void zolDimEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  text.clear();
  textMixed = false;
  // Clearing the flags is enough for the pairs: Fold overwrites the value when it is called for
  // the first entity.
  unit.flag = false;
  for (auto& b : boxes) b.flag = false;
}

void zolDimEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != CHK_CLICKED) return;
  // Keeps the index below within 0 to 4, for example kValueTrailing gives 2061 - 2059 = 2. This
  // needs the five box ids to stay contiguous.
  if (controlId < kProportional || controlId > kTolTrailing) return;
  dimpage::TakeBoxClick(dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId)),
                        boxes[controlId - kProportional]);
  event->handled = 1;
}

void zolDimEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  bool any = false;
  bool writeText = false;
  std::string typed;
  // The typed text becomes the new reference, so applying again without further typing does not
  // count as a text change.
  if (!textMixed && dimpage::ReadTextField(owner, kText, &typed) && typed != text) {
    text = typed;
    writeText = any = true;
  }
  double lengths[kLengths] = {};
  bool lengthTyped[kLengths] = {};
  for (int i = 0; i < kLengths; ++i) {
    // Each length is converted to inches once, before the loop over the dimensions.
    lengthTyped[i] = dimpage::TypedLength(Float(kTextOffset + i), &lengths[i]);
    any = any || lengthTyped[i];
  }
  std::int16_t newUnit = 0;
  // Differing units left kMixedUnit (-1000) in unit.value, which matches no code in the list, so
  // picking any item counts. With a common unit of 2, leaving 2 selected does not.
  const bool writeUnit =
      dimpage::SelectedUnit(dynamic_cast<zolBaseListControl*>(FindControlById(kUnit)), &newUnit) &&
      newUnit != unit.value;
  any = any || writeUnit;
  for (const auto& b : boxes) any = any || b.flag;
  double percent = 0;
  const bool scaleTyped = dimpage::TypedValue(Float(kTolScale), &percent);
  const double scale = percent / 100.0;
  any = any || scaleTyped;
  // Leaving here means an untouched page makes no undo call and marks nothing out of date.
  if (!any) return;

  for (EntData* e : Entities()) {
    auto* d = dimpage::AsDimension(e);
    if (!d) continue;
    // The undo call has to come ahead of the setters, while the dimension still holds its old
    // values.
    d->UndoAction(kUndoStyle, 0);
    bool wrote = false;
    if (writeText) {
      d->SetText(text.c_str());
      wrote = true;
    }
    for (int i = 0; i < kLengths; ++i) {
      // Compared per dimension: if 0.75 is typed for dimensions holding 0.5 and 0.75, only the
      // first is written.
      if (!lengthTyped[i] || !MathDiffers(lengths[i], EntityLength(*d, i))) continue;
      SetEntityLength(*d, i, lengths[i]);
      wrote = true;
    }
    if (writeUnit) {
      d->SetUnit(newUnit);
      wrote = true;
    }
    for (int i = 0; i < kBoxes; ++i) {
      // A box clicked on and off again keeps its flag, but its value then equals the dimension's
      // own and nothing is written.
      if (!boxes[i].flag || boxes[i].value == EntityBox(*d, i)) continue;
      SetEntityBox(*d, i, boxes[i].value);
      wrote = true;
    }
    if (scaleTyped && MathDiffers(scale, d->GetToleranceTextScale())) {
      d->SetToleranceTextScale(scale);
      wrote = true;
    }
    // Dimensions that already held all the new values are not marked.
    if (wrote) LINK_MarkOutOfDate(1, d);
  }
}
