/*
 * Edits the text, line offset and three boxes of one or more section labels. AddEntity folds the
 * labels into the members, FillControls shows them and ApplyChanges compares every changed value
 * with each label before writing it. The boxes follow two schemes: the proportional box records
 * clicks in its pair through HandleControlEvent, while direction and layout are read from their
 * boxes by BoxWrites when the page is applied.
 */
#include "dialogs/EntEditDimSectionPage.h"

#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dimensions/DimenClass.h"
#include "dimensions/SectionDimen.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kEntEditDimSectionPageTextText = 439, kEntEditDimSectionPageTextLineOffset = 2403,
                        kTextDirection = 2201, kTextLayout = 5607, kEntEditDimSectionPageTextProportional = 4064;
constexpr std::int32_t kEntEditDimSectionPageNoLabel = -1;

// The box's state as a value to write: on 1, off 0; an indeterminate box
// writes nothing.
bool BoxWrites(const zolCheckBtnControl* box, dimpage::FlagPair<std::int16_t>& pair) {
  // BoxState gives -1 for a missing or indeterminate box. A mixed pair holds -1 too, so switching
  // such a box on or off always differs from it. Storing the state in the pair means a second
  // apply without a click reports no change.
  const int state = dimpage::BoxState(box);
  if (state < 0 || state == pair.value) return false;
  pair.value = static_cast<std::int16_t>(state);
  return true;
}

}  // namespace

zolDimSectionEditPage::zolDimSectionEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  AddLabel(*this, kEntEditDimSectionPageNoLabel, DialogRect(8, 9, 70, 22), kEntEditDimSectionPageTextText);
  AddTextField(*this, kText, DialogRect(76, 6, 194, 29));
  AddLabel(*this, kEntEditDimSectionPageNoLabel, DialogRect(8, 29, 70, 52), kEntEditDimSectionPageTextLineOffset);
  AddFloat(*this, kLineOffset, DialogRect(76, 29, 194, 52));
  // The ids do not follow the rows here: kDirection is 3501 but stands below kLineOffset, 3502.
  // Controls are therefore looked up by name and not by counting from a first id.
  AddBox(*this, kDirection, DialogRect(8, 59, 102, 82), kTextDirection);
  AddBox(*this, kLayout, DialogRect(8, 79, 102, 102), kTextLayout);
  AddBox(*this, kProportional, DialogRect(8, 99, 194, 122), kEntEditDimSectionPageTextProportional);
}

bool zolDimSectionEditPage::AddEntity(EntData* entity) {
  DimenClass* d = dimpage::AsDimension(entity);
  // A null entity gives a null d, which ends the test before entity->Header is read.
  if (!valid || !d || !TakesSubtype(entity->Header.IsSubType(255))) return Refuse();
  const bool first = Entities().empty();
  if (first) {
    text = d->GetText();
    textMixed = false;
  } else {
    // One further label is enough to lock the text, even if both texts are equal.
    textMixed = true;
  }
  direction.Fold(first, SectionDimen::GetDirectionFlag(*d));
  layout.Fold(first, SectionDimen::GetLayoutFlag(*d));
  // Held as 1 or 0, the form TakeBoxClick stores and ApplyChanges compares.
  proportional.Fold(first, d->IsProportional() ? 1 : 0);
  if (auto* offset = dynamic_cast<zolFloatControl*>(FindControlById(kLineOffset))) {
    const double shown = dimpage::ShownLength(d->GetLineOffset(false));
    // The first label supplies the field's initial value; later ones go through SetValue, and
    // TypedLength reads the field when the page is applied.
    if (first)
      offset->SetInitialValue(shown);
    else
      offset->SetValue(shown);
  }
  AppendEntity(entity);
  return true;
}

bool zolDimSectionEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  dimpage::ShowTextField(GetDialog(), kText, textMixed ? std::string() : text, !textMixed);
  // kMixedBox is this class's own -1, which hides the 99 of dimpage and agrees with what BoxState
  // returns for an indeterminate box.
  dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kDirection)), direction, kMixedBox);
  dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kLayout)), layout, kMixedBox);
  dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kProportional)), proportional, kMixedBox);
  // The direction and layout are read from their boxes at apply time.
  proportional.flag = false;
  return true;
}

void zolDimSectionEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  text.clear();
  textMixed = false;
  // The values may stay, since the first Fold replaces them.
  direction.flag = layout.flag = proportional.flag = false;
}

void zolDimSectionEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != CHK_CLICKED) return;
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId));
  if (!box) return;
  if (controlId == kDirection || controlId == kLayout) {
    // Takes a click that lands on the third state as off, so the user cannot click back to
    // "mixed". The pair is not touched, and the event is not marked as handled.
    if (box->IsIndeterminate()) box->Uncheck();
    return;
  }
  if (controlId != kProportional) return;
  dimpage::TakeBoxClick(box, proportional);
  event->handled = 1;
}

void zolDimSectionEditPage::ApplyChanges() {
  bool writeText = false;
  std::string typed;
  if (!textMixed && dimpage::ReadTextField(GetDialog(), kText, &typed) && typed != text) {
    text = typed;
    writeText = true;
  }
  // Both boxes are read in statements of their own because BoxWrites also updates the pair; joined
  // by ||, the second could be skipped.
  const bool writeDirection =
      BoxWrites(dynamic_cast<zolCheckBtnControl*>(FindControlById(kDirection)), direction);
  const bool writeLayout = BoxWrites(dynamic_cast<zolCheckBtnControl*>(FindControlById(kLayout)), layout);
  double offset = 0;
  const bool offsetTyped =
      dimpage::TypedLength(dynamic_cast<zolFloatControl*>(FindControlById(kLineOffset)), &offset);
  // With no change at all, no label gets an undo call.
  if (!writeText && !writeDirection && !writeLayout && !offsetTyped && !proportional.flag) return;

  for (EntData* e : Entities()) {
    auto* d = dimpage::AsDimension(e);
    if (!d) continue;
    d->UndoAction(kUndoStyle, 0);
    bool wrote = false;
    // Only a text the user changed, so that labels of their own names keep them.
    if (writeText) {
      d->SetText(text.c_str());
      wrote = true;
    }
    // If the labels hold 0 and 1 and the box is switched on, only the label with 0 is written.
    if (writeDirection && SectionDimen::GetDirectionFlag(*d) != direction.value) {
      SectionDimen::SetDirectionFlag(*d, direction.value);
      wrote = true;
    }
    if (writeLayout && SectionDimen::GetLayoutFlag(*d) != layout.value) {
      SectionDimen::SetLayoutFlag(*d, layout.value);
      wrote = true;
    }
    if (offsetTyped && MathDiffers(offset, d->GetLineOffset(false))) {
      d->SetLineOffset(offset, false);
      wrote = true;
    }
    if (proportional.flag && (d->IsProportional() ? 1 : 0) != proportional.value) {
      d->SetProportional(proportional.value != 0);
      wrote = true;
    }
    // A label that already matched every new value is not marked out of date.
    if (wrote) LINK_MarkOutOfDate(1, d);
  }
}
