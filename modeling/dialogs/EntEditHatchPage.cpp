/*
 * Two pages share one pattern here: AddEntity collects entities of one kind and merges their
 * values into the controls, and ApplyChanges writes edits back to the whole selection. The hatch
 * page lets its float fields keep the values and tell whether the user typed one. The picture page
 * tracks a single flag itself, with FillControls turning it into a checked, unchecked or
 * indeterminate box. In both, a changed entity gets its undo record first, then the new value,
 * then the out-of-date mark.
 */
#include "dialogs/EntEditHatchPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/CrossHatchChooser.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/HatchClass.h"
#include "drafting/PictClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextScale = 873, kEntEditHatchPageTextAngle = 2229, kTextOutlinePick = 2207,
                        kTextValuesTitle = 9852;
// Reads and writes of the scale pass the same flag, so that a shown value and a stored one are of
// the same sort and can be compared.
constexpr bool kRawScale = true;

}  // namespace

zolHatchEditPage::zolHatchEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  // Makes one row, label and field, and returns the field so that the page can keep it for loading
  // and applying.
  auto add = [&](std::int32_t labelId, std::uint32_t text, const zolRect& labelRect, std::int32_t id,
                 const zolRect& fieldRect) {
    if (zolControl* label = AddStaticText(owner, labelId, labelRect, LanguageText(text).c_str(), 0x4))
      AddControl(label, 0);
    auto* field = new zolFloatControl(owner, id, 0, 0.0, fieldRect);
    AddControl(field, 0);
    return field;
  };
  scale = add(kScaleLabel, kTextScale, DialogRect(5, 7, 62, 20), kScale, DialogRect(68, 2, 194, 25));
  angle = add(kAngleLabel, kEntEditHatchPageTextAngle, DialogRect(5, 33, 62, 46), kAngle, DialogRect(68, 28, 194, 51));
  angle->SetAngleMode(1);
}

bool zolHatchEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* hatch = dynamic_cast<HatchClass*>(entity);
  // One entity of another kind refuses the page, even after hatches were added.
  if (!IsValid() || !hatch || entity->Header.Kind != EntKind::kHatch) return Refuse();
  if (scale && angle) {
    // The first hatch gives the fields their starting values; further hatches go through SetValue
    // on top of those.
    if (Entities().empty()) {
      scale->SetInitialValue(hatch->GetScale(kRawScale));
      angle->SetInitialValue(hatch->GetAngle());
    } else {
      scale->SetValue(hatch->GetScale(kRawScale));
      angle->SetValue(hatch->GetAngle());
    }
  }
  AppendEntity(entity);
  return IsValid();
}

void zolHatchEditPage::ApplyChanges() {
  if (!scale || !angle) return;
  double newScale = 0, newAngle = 0;
  // A false return counts as a field without an edit, and a value that is not finite is dropped in
  // the same way. Scale and angle are judged apart, so one can be applied without the other.
  const bool scaleTyped = scale->GetDoubleValue(&newScale) && std::isfinite(newScale);
  const bool angleTyped = angle->GetDoubleValue(&newAngle) && std::isfinite(newAngle);
  if (!scaleTyped && !angleTyped) return;
  // As the Hatch dialog does: a scale too small to draw is refused with a
  // word, and nothing of the page is applied.
  if (scaleTyped && newScale < CrossHatchChooser::kSmallestScale) {
    ShowMessageBox(kMessageBoxInformation,
                   LanguageText(CrossHatchChooser::MessageText(CrossHatchChooser::ApplyResult::kScaleTooSmall)).c_str(),
                   LanguageText(kTextValuesTitle).c_str());
    scale->SetFocus(1);
    return;
  }
  // A hatch whose values stay as they are gets neither an undo record nor
  // a rebuild.
  for (EntData* e : Entities()) {
    auto* hatch = dynamic_cast<HatchClass*>(e);
    if (!hatch) continue;
    // Each hatch is compared on its own: with 2 typed over hatches of scale 1 and 2, only the
    // first is changed. The scale is compared through MathDiffers, the angle exactly.
    const bool scaleChanges = scaleTyped && MathDiffers(newScale, hatch->GetScale(kRawScale));
    const bool angleChanges = angleTyped && newAngle != hatch->GetAngle();
    if (!scaleChanges && !angleChanges) continue;
    hatch->UndoAction(kUndoChange, 0);
    if (scaleChanges) hatch->SetScale(newScale, kRawScale);
    if (angleChanges) hatch->SetAngle(newAngle);
    LINK_MarkOutOfDate(1, hatch);
  }
  // The hook may be unset. It runs once after the loop, when all hatches hold their new values.
  if (const auto refresh = GetSelectionRefreshHooks().crossHatchRefresh) refresh();
}

zolImageEditPage::zolImageEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  box = new zolCheckBtnControl(owner, kOutlinePick, 1, LanguageText(kTextOutlinePick).c_str(),
                               DialogRect(14, 21, 190, 37), nullptr);
  AddControl(box, 0);
}

void zolImageEditPage::Activate(std::int16_t show, std::int16_t focus) { zolEntEditCtlPage::Activate(show, focus); }

void zolImageEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  differs = 0;
  value = 0;
}

bool zolImageEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* picture = dynamic_cast<PictClass*>(entity);
  if (!IsValid() || !picture || entity->Header.Kind != EntKind::kPicture) return Refuse();
  // Brought to 0 or 1 so that flags of several pictures can be compared and assigned to the box
  // state.
  const std::uint8_t own = picture->Scaled ? 1 : 0;
  if (Entities().empty())
    value = own;
  else if (own != value)
    differs = 1;
  AppendEntity(entity);
  return IsValid();
}

bool zolImageEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  // Pictures with flags 1, 1, 0 leave value at 1 and set differs. The value then becomes kMixed,
  // which equals neither 0 nor 1, so that either choice of the user counts as a change on apply.
  if (differs) {
    if (box) box->SetIndeterminate();
    value = kMixed;
  } else if (box) {
    box->SetChecked(value ? 1 : 0);
  }
  return true;
}

void zolImageEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kOutlinePick || event->reason != CHK_CLICKED) return;
  // A click on a mixed box settles it as unchecked, which gives the selection one definite state.
  if (box && box->IsIndeterminate()) box->Uncheck();
  event->handled = 1;
}

void zolImageEditPage::ApplyChanges() {
  if (!box) return;
  bool write = false;
  if (box->IsChecked() && value != 1) {
    // Keeping the new state in value means that a second apply without another click writes
    // nothing.
    value = 1;
    write = true;
  } else if (box->IsUnchecked() && value != 0) {
    value = 0;
    write = true;
  }
  if (!write) return;
  // Once a write is due, it goes to each picture of the selection, including those that already
  // had the flag.
  for (EntData* e : Entities()) {
    auto* picture = dynamic_cast<PictClass*>(e);
    if (!picture) continue;
    picture->UndoAction(kUndoChange, 0);
    picture->Scaled = value;
    LINK_MarkOutOfDate(1, picture);
  }
}
