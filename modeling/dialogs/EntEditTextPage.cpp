#include "dialogs/EntEditTextPage.h"

#include <cmath>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "drafting/TextClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextString = 439, kEntEditTextPageTextAngle = 623, kEntEditTextPageTextBox = 4779;
constexpr std::uint32_t kEntEditTextPageAlignLeft = 0;
constexpr int kEntEditTextPageUndoHeader = 2;
constexpr float kEntEditTextPageAngleTolerance = 0.0001f;
constexpr std::int16_t kMixedBox = -1;
// A character takes at most four bytes of UTF-8.
constexpr int kBytesPerCharacter = 4;

// The box flag: 1 while the text's outline bit is clear.
std::int16_t BoxFlagOf(const TextClass& t) { return t.HasOutlineBit() ? 0 : 1; }

}  // namespace

zolTextEditPage::zolTextEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  AddLabelText(*this, kStringLabel, DialogRect(3, 2, 194, 15), LanguageText(kTextString).c_str(),
               kEntEditTextPageAlignLeft);
  auto* field = new zolEditControl(d, kString, kEditMultiLine, "", DialogRect(3, 19, 194, 191));
  AddControl(field, 0);
  AddLabel(*this, kAngleLabel, DialogRect(3, 198, 38, 211), kEntEditTextPageTextAngle);
  if (zolFloatControl* angle = AddFloat(*this, kAngle, DialogRect(41, 195, 81, 214))) angle->SetAngleMode(1);
  AddBox(*this, kBox, DialogRect(88, 198, 194, 211), kEntEditTextPageTextBox);
}

bool zolTextEditPage::IsText(const EntData* entity) {
  return entity && entity->Header.IsType(EntKind::kText) && dynamic_cast<const TextClass*>(entity) != nullptr;
}

zolFloatControl* zolTextEditPage::AngleField() const {
  return dynamic_cast<zolFloatControl*>(FindControlById(kAngle));
}

int zolTextEditPage::StringLimit() const {
  return longText ? static_cast<int>(TextClass::kLongTextMax) : TextClass::kTextSize - 1;
}

bool zolTextEditPage::AddEntity(EntData* entity) {
  if (!valid || !IsText(entity)) return Refuse();
  const auto* t = static_cast<const TextClass*>(entity);
  if (t->Header.SubType == TextClass::kBox) {
    // The page keeps a copy: the text's own string may change under it.
    if (longText)
      text.reset();
    else
      text = t->GetLongText();
    longText = 1;
  } else {
    if (plainText) {
      text.reset();
      if (zolFloatControl* angle = AngleField()) angle->SetFloatValue(t->GetAngle());
      if (!box.flag && BoxFlagOf(*t) != box.value) box.flag = true;
    } else {
      text = t->GetText();
      box.value = BoxFlagOf(*t);
      if (zolFloatControl* angle = AngleField()) angle->SetInitialFloat(t->GetAngle());
    }
    plainText = 1;
  }
  if (!Entities().empty()) text.reset();
  AppendEntity(entity);
  return true;
}

void zolTextEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  if (show) ShowRows();
}

void zolTextEditPage::ShowRows() {
  const std::int16_t shown = plainText ? 1 : 0;
  for (std::int32_t id : {kAngleLabel, kAngle, kBox})
    if (zolControl* c = FindControlById(id)) c->SetShown(shown);
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kString))) field->SetLimit(StringLimit());
}

bool zolTextEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kString))) {
    field->SetLimit(StringLimit());
    field->SetText(text ? text->c_str() : "");
    field->SetEnabled(text ? 1 : 0);
  }
  dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kBox)), box, kMixedBox);
  if (box.flag) box.value = kMixedBox;
  // From here on the flag records a click.
  box.flag = false;
  if (GetActive()) ShowRows();
  return true;
}

void zolTextEditPage::OnBoxClicked() {
  dimpage::TakeBoxClick(dynamic_cast<zolCheckBtnControl*>(FindControlById(kBox)), box);
  // A click is a change even where it brings back the shown state.
  box.flag = true;
}

void zolTextEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kBox || event->reason != CHK_CLICKED) return;
  OnBoxClicked();
  event->handled = 1;
}

void zolTextEditPage::ApplyChanges() {
  bool changed = box.flag;
  std::optional<std::string> typed;
  if (text) {
    std::vector<char> buffer(static_cast<std::size_t>(StringLimit()) * kBytesPerCharacter + 1, '\0');
    zolDialog* d = GetDialog();
    if (d && d->GetControlText(kString, buffer.data(), static_cast<int>(buffer.size())) >= 0) {
      std::string read(buffer.data());
      if (read != *text) {
        typed = std::move(read);
        changed = true;
      }
    }
  }
  float angle = 0;
  zolFloatControl* angleField = AngleField();
  const bool angleTyped = plainText && angleField && angleField->GetFloatValue(&angle) && std::isfinite(angle);
  if (angleTyped) changed = true;
  if (!changed) return;
  for (EntData* e : Entities()) {
    auto* t = dynamic_cast<TextClass*>(e);
    if (!t) continue;
    // Recorded before any change, so that undo brings back both strings.
    t->UndoAction(kUndoSnapshot, 0);
    t->UndoAction(kEntEditTextPageUndoHeader, 0);
    bool wrote = false;
    if (typed) {
      // The inline string keeps what fits; the long string the whole.
      t->SetText(*typed);
      wrote = true;
    }
    if (t->Header.SubType != TextClass::kBox) {
      if (angleTyped && MathDiffersByF(angle, t->GetAngle(), kEntEditTextPageAngleTolerance)) {
        t->SetAngle(angle);
        wrote = true;
      }
      if (box.flag && box.value != kMixedBox && BoxFlagOf(*t) != box.value) {
        t->SetBoxFlag(box.value);
        wrote = true;
      }
    }
    if (wrote) LINK_MarkOutOfDate(1, t);
  }
}

void zolTextEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  text.reset();
  box = {kMixedBox, false};
  plainText = longText = 0;
}
