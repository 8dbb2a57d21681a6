/*
 * Supplies the dimension pages with control builders and with helpers that carry values between
 * entities and controls. The builders do nothing when the dialog has no window, and those that
 * return a control then return null. The reading helpers accept a null control and report failure,
 * so a page can pass on a failed lookup or cast untested. Lengths are inches on the entity side
 * and in the document's unit on the control side.
 */
#include "dialogs/EntEditDimPageParts.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/TextCopy.h"
#include "base/UnitLabels.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditPage.h"
#include "dimensions/DimenClass.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"

namespace dimpage {

namespace {

constexpr LengthUnit kFirstListedUnit = 1, kLastListedUnit = 6;
constexpr int kUnitNameSize = 33;
constexpr int kDropFieldHeight = 21;

std::string UnitName(LengthUnit unit) {
  // Zero-filled, so the result is an empty string if nothing is written into it.
  char name[kUnitNameSize] = {};
  FormatUnitValue(unit, kUnitName, name, sizeof name, true);
  return name;
}

}  // namespace

DimenClass* AsDimension(EntData* entity) {
  // The kind is tested before the cast, and both must hold: an entity of another kind gives null
  // whatever its class.
  if (!entity || !entity->Header.IsType(EntKind::kDimension)) return nullptr;
  return dynamic_cast<DimenClass*>(entity);
}

void AddLabelText(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, const char* caption,
                  std::uint32_t alignFlags) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return;
  page.AddControl(new zolPlainControl(owner, kTypeText, id,
                                      CreateStaticWindow(owner->GetSysObj(), id, rect, alignFlags, caption)),
                  0);
}

void AddLabel(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, std::uint32_t textId) {
  AddLabelText(page, id, rect, LanguageText(textId).c_str(), kAlignRight);
}

zolEditControl* AddTextField(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return nullptr;
  auto* field = new zolEditControl(owner, id, 0, "", rect);
  // This limit counts characters, while the text slot counts bytes, so ReadTextField still has to
  // cut the text.
  field->SetLimit(kTextMost);
  page.AddControl(field, 0);
  return field;
}

zolFloatControl* AddFloat(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return nullptr;
  auto* field = new zolFloatControl(owner, id, 0, 0.0, rect);
  page.AddControl(field, 0);
  return field;
}

zolCheckBtnControl* AddBox(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect, std::uint32_t textId) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return nullptr;
  // Three-state, so that a value that differs can show as such.
  auto* box = new zolCheckBtnControl(owner, id, 1, LanguageText(textId).c_str(), rect, nullptr);
  page.AddControl(box, 0);
  return box;
}

zolDropDownControl* AddDropList(zolEntEditCtlPage& page, std::int32_t id, const zolRect& rect) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return nullptr;
  // The rectangle reaches down over the opened list; the toolkit's drop
  // list opens its own list below the field, which keeps a row's height.
  zolRect field = rect;
  // For a rectangle from 122 to 306 the field ends at 122 + 21 = 143; a rectangle already shorter
  // than that keeps its own bottom.
  field.bottom = static_cast<std::int16_t>(std::min<int>(rect.bottom, rect.top + kDropFieldHeight));
  auto* list = new zolDropDownControl(owner, id, 0, field);
  page.AddControl(list, 0);
  return list;
}

void FillUnitList(zolBaseListControl* list) {
  if (!list) return;
  // Must stay the first item, because SelectedUnit recognises the document's unit by index 0.
  list->AddItem(LanguageText(kTextDocumentUnit).c_str());
  for (LengthUnit u = kFirstListedUnit; u <= kLastListedUnit; ++u) list->AddItem(UnitName(u).c_str());
}

void ShowUnit(zolBaseListControl* list, FlagPair<std::int16_t>& unit) {
  if (unit.flag) {
    // Stored even without a list, so the pair no longer holds the first entity's unit as if it
    // were common to all.
    unit.value = kMixedUnit;
    if (list) list->SetSelection(-1);
    return;
  }
  if (!list) return;
  const std::string text = unit.value == kDocumentUnit ? LanguageText(kTextDocumentUnit) : UnitName(unit.value);
  // A unit whose name is empty or not in the list shows no selection, so the list does not keep an
  // earlier item.
  if (text.empty() || !list->SelectText(text.c_str())) list->SetSelection(-1);
}

bool SelectedUnit(zolBaseListControl* list, std::int16_t* code) {
  if (!list) return false;
  std::int32_t index = -1;
  char text[kUnitNameSize] = {};
  if (!list->GetSelection(&index, text, sizeof text) || index < 0) return false;
  // Decided by position, since this item's caption is a language text and not a name made by
  // UnitName.
  if (index == 0) {
    *code = kDocumentUnit;
    return true;
  }
  LengthUnit unit = 0;
  // The other items are recognised by their text, so FillUnitList must add names that
  // ParseUnitName can read back. On failure the caller's code stays as it was.
  if (!ParseUnitName(text, &unit)) return false;
  *code = unit;
  return true;
}

void ShowBox(zolCheckBtnControl* box, FlagPair<std::int16_t>& pair, std::int16_t sentinel) {
  if (pair.flag) {
    pair.value = sentinel;
    if (box) box->SetIndeterminate();
    return;
  }
  // Any value other than zero shows as checked.
  if (box) box->SetChecked(pair.value ? 1 : 0);
}

void TakeBoxClick(zolCheckBtnControl* box, FlagPair<std::int16_t>& pair) {
  if (!box) return;
  if (box->IsIndeterminate()) box->Uncheck();
  const std::int16_t state = box->IsChecked() ? 1 : 0;
  // The sentinel of a mixed pair, 99 or -1 on the pages here, equals neither 0 nor 1, so the first
  // click on such a box sets the flag whichever state results.
  if (state != pair.value) {
    pair.value = state;
    pair.flag = true;
  }
}

int BoxState(const zolCheckBtnControl* box) {
  if (!box || box->IsIndeterminate()) return -1;
  return box->IsChecked() ? 1 : 0;
}

bool ReadTextField(zolDialog* dialog, std::int32_t id, std::string* text) {
  if (!dialog) return false;
  zolControl* field = dialog->FindControlById(id);
  if (!field || !field->GetSysObj()) return false;
  // Room for what the field may hold beyond the limit (pasted text, many
  // bytes per character); the slot keeps kTextMost bytes.
  char buffer[4 * kTextMost + 1] = {};
  field->GetText(buffer, sizeof buffer);
  *text = CutText(buffer, kTextMost);
  return true;
}

void ShowTextField(zolDialog* dialog, std::int32_t id, const std::string& text, bool enabled) {
  if (!dialog) return;
  dialog->EnableControl(id, enabled ? 1 : 0);
  dialog->SetControlText(id, text.c_str());
}

double ShownLength(double inches) { return InchesToUnit(inches, kDocumentUnit); }

bool TypedValue(const zolFloatControl* field, double* value) {
  double typed = 0;
  // Infinity and NaN count as nothing typed, and the caller's value is written only on success.
  if (!field || !field->GetDoubleValue(&typed) || !std::isfinite(typed)) return false;
  *value = typed;
  return true;
}

bool TypedLength(const zolFloatControl* field, double* inches) {
  double typed = 0;
  if (!TypedValue(field, &typed)) return false;
  const double converted = UnitToInches(typed, kDocumentUnit);
  // Tested again after the conversion, because a very large finite number can overflow when it is
  // scaled.
  if (!std::isfinite(converted)) return false;
  *inches = converted;
  return true;
}

}  // namespace dimpage
