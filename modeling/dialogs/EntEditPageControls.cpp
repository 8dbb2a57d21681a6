/*
 * Builds the controls of a page and moves scalar values between folded entities and dialog fields.
 * A value goes through FoldedValue::Fold once per entity, is put on screen by one of the Show
 * functions and is taken back by ReadNumberField or ReadAngleField. The Show functions store in
 * the FoldedValue what the field displays, so they must run before the Read functions compare
 * against it. The mixed flag selects between two ways of reading: a change test for a common
 * value, any finite number for a mixed one.
 */
#include "dialogs/EntEditPageControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/EntEditPage.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolCtlPage.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kEntEditPageControlsRightAligned = 0x4;
constexpr std::uint32_t kThreeState = 1;
constexpr std::uint16_t kEntEditPageControlsAngleFormat = 6;
constexpr int kEntEditPageControlsDropFieldHeight = 22;

}  // namespace

bool PageControlBuilder::Ready() const { return dialog_ && page_ && dialog_->GetSysObj(); }

// page_ is used without a test here, so outside callers should ask Ready() first, as the other
// methods do. A null control is passed back and not added.
zolControl* PageControlBuilder::Add(zolControl* control) {
  if (control) page_->AddControl(control, 0);
  return control;
}

zolControl* PageControlBuilder::Label(std::int32_t id, const zolRect& rect, std::uint32_t text) {
  if (!Ready()) return nullptr;
  const std::string caption = LanguageText(text);
  return Add(new zolPlainControl(
      dialog_, kTypeText, id,
      CreateStaticWindow(dialog_->GetSysObj(), id, rect, kEntEditPageControlsRightAligned, caption.c_str())));
}

zolEditControl* PageControlBuilder::Edit(std::int32_t id, const zolRect& rect) {
  if (!Ready()) return nullptr;
  auto* edit = new zolEditControl(dialog_, id, 0, "", rect);
  Add(edit);
  return edit;
}

zolBaseListControl* PageControlBuilder::DropList(std::int32_t id, const zolRect& rect,
                                                 std::initializer_list<std::uint32_t> items) {
  if (!Ready()) return nullptr;
  // The rectangle reaches down over the opened list; the toolkit opens its
  // own list below the field, which keeps a row's height.
  zolRect field = rect;
  // A rectangle from top 40 to bottom 160 gives a field ending at 62, while one ending at 55 keeps
  // 55.
  field.bottom = static_cast<std::int16_t>(std::min<int>(rect.bottom, rect.top + kEntEditPageControlsDropFieldHeight));
  auto* list = new zolDropDownControl(dialog_, id, 0, field);
  if (dialog_->GetFont()) list->SetFontHandle(dialog_->GetFont());
  // The items go in in the order of the ids, so a caller that maps a ListSelection result back to
  // a meaning depends on that order.
  for (std::uint32_t item : items) list->AddItem(LanguageText(item).c_str());
  Add(list);
  return list;
}

zolListControl* PageControlBuilder::List(std::int32_t id, const zolRect& rect) {
  if (!Ready()) return nullptr;
  auto* list = new zolListControl(dialog_, id, 0, rect);
  Add(list);
  return list;
}

// The third state is what lets a page show entities that disagree; BoxState reports it as -1.
zolCheckBtnControl* PageControlBuilder::ThreeStateBox(std::int32_t id, const zolRect& rect, std::uint32_t text) {
  if (!Ready()) return nullptr;
  auto* box = new zolCheckBtnControl(dialog_, id, kThreeState, LanguageText(text).c_str(), rect, nullptr);
  Add(box);
  return box;
}

zolControl* PageControlBuilder::Group(std::int32_t id, const zolRect& rect, std::uint32_t text) {
  if (!Ready()) return nullptr;
  return Add(AddGroupBox(dialog_, id, rect, LanguageText(text).c_str()));
}

bool IsDrawingViewChild(const EntData* entity) {
  if (!entity || entity->Header.Owner == 0) return false;
  // The mark answers without a link search; content that lacks it is looked up by its link
  // instead. The view found is not used, only whether there is one.
  if (entity->Header.TestBits(EntBits::kDrawingViewMark, 0)) return true;
  EntData* view = nullptr;
  return LINK_GetPLink(entity->Links, LINK_AUXVIEW_CHILD, 1, &view);
}

// The mixed branch has no old value to compare with, so it checks the control type itself and
// skips the redisplay that ReadChangedNumber does. On false, out is left untouched, also for an
// unchanged field.
bool ReadTypedNumber(zolUserObj* control, double shown, bool mixed, double* out) {
  double typed = 0;
  if (mixed) {
    if (!control || control->GetType() != kTypeEdit || !control->GetExpressionValue(&typed)) return false;
  } else if (!ReadChangedNumber(control, shown, &typed)) {
    return false;
  }
  // This covers both branches, because a change test alone would let an infinite number through.
  if (!std::isfinite(typed)) return false;
  if (out) *out = typed;
  return true;
}

bool ReadTypedAngle(zolUserObj* control, double shown, bool mixed, double* out) {
  double typed = 0;
  if (mixed) {
    if (!control || control->GetType() != kTypeEdit ||
        !control->GetValueFromText(&typed, nullptr, nullptr, nullptr))
      return false;
  } else if (!ReadChangedAngle(control, shown, &typed)) {
    return false;
  }
  if (!std::isfinite(typed)) return false;
  if (out) *out = typed;
  return true;
}

int ListSelection(zolBaseListControl* list) {
  // The index starts at -1 so that a list without a selection cannot hand back a stale number.
  std::int32_t index = -1;
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return static_cast<int>(index);
}

int BoxState(const zolCheckBtnControl* box) {
  // The indeterminate state is tested first; otherwise a mixed box would be reported as ticked or
  // clear.
  if (!box || box->IsIndeterminate()) return -1;
  return box->IsChecked() ? 1 : 0;
}

void FoldedValue::Fold(bool first, double v, double tolerance) {
  if (first) {
    value = v;
    mixed = false;
  } else if (!mixed && !(std::fabs(v - value) < tolerance)) {
    mixed = true;
  }
}

namespace {

zolControl* Field(zolDialog* dialog, std::int32_t id) { return dialog ? dialog->FindControlById(id) : nullptr; }

// A mixed field shows no text and keeps 0.
bool ShowMixed(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  if (!folded.mixed) return false;
  if (dialog) dialog->SetControlText(id, "");
  // The first entity's value is dropped here, but mixed stays true, so a 0 typed later still
  // counts as input.
  folded.value = 0;
  return true;
}

}  // namespace

void ShowLengthField(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  if (ShowMixed(dialog, id, folded)) return;
  // The conversion happens even when the field is missing, and it changes folded itself, so call
  // this once per fold. Afterwards the value is in the document unit, and the caller converts it
  // back before storing it as inches.
  folded.value = InchesToUnit(folded.value, kDocumentUnit);
  if (zolControl* c = Field(dialog, id)) c->SetNumber(folded.value, 0, 0);
}

// The angle stays in its stored unit; SetAngle only formats it.
void ShowAngleField(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  if (ShowMixed(dialog, id, folded)) return;
  if (zolControl* c = Field(dialog, id)) c->SetAngle(folded.value, kEntEditPageControlsAngleFormat);
}

void ShowNumberField(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  if (ShowMixed(dialog, id, folded)) return;
  if (zolControl* c = Field(dialog, id)) c->SetNumber(folded.value, 0, 0);
}

bool ReadNumberField(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  double typed = 0;
  if (!ReadTypedNumber(Field(dialog, id), folded.value, folded.mixed, &typed)) return false;
  // mixed is not cleared, so a field that was mixed will again accept any finite number on the
  // next read.
  folded.value = typed;
  return true;
}

bool ReadAngleField(zolDialog* dialog, std::int32_t id, FoldedValue& folded) {
  double typed = 0;
  if (!ReadTypedAngle(Field(dialog, id), folded.value, folded.mixed, &typed)) return false;
  folded.value = typed;
  return true;
}
