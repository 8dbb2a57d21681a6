/*
 * Gathers the values of the selected balloons, shows them and writes the user's changes back to
 * each one. AddEntity folds every balloon into shared value-and-flag pairs, FillControls shows
 * those pairs and clears the flags, and HandleControlEvent sets flags again for a new type or a
 * clicked box. ApplyChanges compares the typed fields with the values shown and goes through the
 * balloons one at a time. Two further members, sizeApplies and twoLine, decide which rows ShowRows
 * enables or shows.
 */
#include "dialogs/EntEditDimBalloonPage.h"

#include <iterator>

#include "base/AsciiCase.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimenClass.h"
#include "drafting/TextClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextType = 2202, kEntEditDimBalloonPageTextSize = 2203, kTextFirst = 2204, kTextSecond = 2205,
                        kTextLeader = 2206, kTextProportional = 4064;
// The type list is filled in this order. Its entries are found again by name, through DimTypeName
// and DimSubtypeFromName, not by position.
constexpr std::uint8_t kListed[] = {84, 85, 86, 87, 88, 89, 90, 91, 103};
constexpr int kUndoHeader = 2;
constexpr int kTypeNameSize = 33;
// Rows hang from a running top coordinate: the label at top, the field 4
// higher, the next row 26 lower.
constexpr int kBalloonFirstRowTop = 6, kRowStep = 26, kFieldRaise = 4, kRowHeight = 13;

bool IsTwoLine(int subtype) { return BalloonDim::IsTwoLineSubtype(subtype); }

}  // namespace

// The count pointer may be null. The array is static, so the caller must not free it.
const std::uint8_t* zolDimBalloonEditPage::ListedSubtypes(int* count) {
  if (count) *count = static_cast<int>(std::size(kListed));
  return kListed;
}

zolDimBalloonEditPage::zolDimBalloonEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  struct Row {
    std::int32_t label;
    std::uint32_t caption;
    std::int32_t field;
    int right, height;
  };
  const Row rows[] = {{kTypeLabel, kTextType, kType, 195, 260},
                      {kSizeLabel, kEntEditDimBalloonPageTextSize, kSize, 133, 21},
                      {kLeaderLabel, kTextLeader, kLeader, 133, 21},
                      {kFirstLabel, kTextFirst, kFirst, 196, 21},
                      {kSecondLabel, kTextSecond, kSecond, 196, 21}};
  int top = kBalloonFirstRowTop;
  for (const Row& r : rows) {
    AddLabel(*this, r.label, DialogRect(4, top, 65, top + kRowHeight), r.caption);
    // The step of 26 counts from the raised field, so labels lie 22 apart: 6, 28, 50, 72, 94, and
    // the box lands at 116. The type field's height of 260 does not push the next row down.
    top -= kFieldRaise;
    const zolRect rect = DialogRect(70, top, r.right, top + r.height);
    if (r.field == kType) {
      zolDropDownControl* list = AddDropList(*this, kType, rect);
      for (std::uint8_t s : kListed)
        if (list) list->AddItem(DimTypeName(s).c_str());
    } else if (r.field == kFirst || r.field == kSecond) {
      AddTextField(*this, r.field, rect);
    } else {
      AddFloat(*this, r.field, rect);
    }
    top += kRowStep;
  }
  AddBox(*this, kProportional, DialogRect(23, top, 194, top + kRowHeight), kTextProportional);
}

// Gives null when the control is missing or of another class, so callers must test the result
// before using it.
zolFloatControl* zolDimBalloonEditPage::Float(std::int32_t id) const {
  return dynamic_cast<zolFloatControl*>(FindControlById(id));
}

bool zolDimBalloonEditPage::AddEntity(EntData* entity) {
  DimenClass* d = dimpage::AsDimension(entity);
  const std::uint8_t s = entity ? entity->Header.IsSubType(255) : 0;
  if (!valid || !d || !BalloonDim::IsBalloonSubtype(s)) return Refuse();
  // Has to be read before AppendEntity, which ends the empty state that marks the first balloon.
  const bool first = Entities().empty();
  subtype.Fold(first, s);
  const double size = dimpage::ShownLength(BalloonDim::GetSize(*d));
  const double leader = dimpage::ShownLength(d->GetLeaderLength(true));
  const std::string text0 = d->ItemText(0);
  if (first) {
    if (zolFloatControl* f = Float(kSize)) f->SetInitialValue(size);
    if (zolFloatControl* f = Float(kLeader)) f->SetInitialValue(leader);
    firstText = {text0, false};
    twoLine = false;
    secondText = {};
  } else {
    if (zolFloatControl* f = Float(kSize)) f->SetValue(size);
    if (zolFloatControl* f = Float(kLeader)) f->SetValue(leader);
    // Texts that differ only in letter case show as the first one's.
    if (!firstText.flag && !AsciiEqualNoCase(text0, firstText.value)) firstText.flag = true;
  }
  proportional.Fold(first, d->IsProportional() ? 1 : 0);
  // Here twoLine also means that a second text has been taken. One-line balloons are passed over,
  // so a selection of a one-line balloon and two split ones with "A" and "B" keeps "A" and sets
  // the flag on the last.
  if (IsTwoLine(s)) {
    const std::string text1 = d->ItemText(1);
    if (!twoLine)
      secondText = {text1, false};
    else if (!secondText.flag && !AsciiEqualNoCase(text1, secondText.value))
      secondText.flag = true;
    twoLine = true;
  }
  // One balloon with a size of its own is enough to enable the size row for the whole selection.
  if (s != BalloonDim::kTextOnly) sizeApplies = true;
  AppendEntity(entity);
  return true;
}

void zolDimBalloonEditPage::ShowRows() {
  zolDialog* owner = GetDialog();
  if (!owner) return;
  owner->EnableControl(kSizeLabel, sizeApplies ? 1 : 0);
  if (zolControl* size = FindControlById(kSize)) size->SetEnabled(sizeApplies ? 1 : 0);
  owner->ShowControl(kSecondLabel, twoLine ? 1 : 0);
  if (zolControl* second = FindControlById(kSecond)) second->SetShown(twoLine ? 1 : 0);
}

void zolDimBalloonEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  // Runs after the base call so that the hidden second-text row and the disabled size row have the
  // last word.
  if (show) ShowRows();
}

bool zolDimBalloonEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kType))) {
    if (subtype.flag) {
      // With mixed types the value must match no real subtype. Otherwise choosing the first
      // balloon's type would look like no change to HandleControlEvent and the others could not be
      // set to it.
      subtype.value = kNoSubtype;
      list->SetSelection(-1);
    } else if (!list->SelectText(DimTypeName(subtype.value).c_str())) {
      list->SetSelection(-1);
    }
  }
  // Mixed texts show as empty, and the empty string becomes the value ApplyChanges compares with.
  // A field left alone therefore changes no balloon.
  for (auto* text : {&firstText, &secondText})
    if (text->flag) text->value.clear();
  if (owner) {
    owner->SetControlText(kFirst, firstText.value.c_str());
    owner->SetControlText(kSecond, secondText.value.c_str());
  }
  // Must come before the flag is cleared, because the flag still tells here whether the balloons
  // differ.
  dimpage::ShowBox(dynamic_cast<zolCheckBtnControl*>(FindControlById(kProportional)), proportional,
                   dimpage::kMixedBox);
  // From here on the flags record the user's changes. Clearing them only
  // when the page is shown would let the current tab show the first
  // balloon's type and texts for balloons that differ.
  proportional.flag = false;
  subtype.flag = firstText.flag = secondText.flag = false;
  // An inactive page leaves its rows to Activate.
  if (GetActive()) ShowRows();
  return true;
}

void zolDimBalloonEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  subtype = {kNoSubtype, false};
  sizeApplies = twoLine = false;
  firstText = {};
  secondText = {};
  proportional.flag = false;
}

void zolDimBalloonEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kProportional && event->reason == CHK_CLICKED) {
    dimpage::TakeBoxClick(dynamic_cast<zolCheckBtnControl*>(FindControlById(kProportional)), proportional);
    event->handled = 1;
    return;
  }
  if (controlId != kType || event->reason != LIST_SELCHANGE) return;
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kType));
  char name[kTypeNameSize] = {};
  if (!list || !list->GetSelectedText(name, sizeof name)) return;
  const int chosen = DimSubtypeFromName(name);
  // Choosing the current type again sets no flag. After a real change, choosing the old type back
  // does set it, but ApplyChanges skips balloons that already have that type.
  if (chosen == 0 || chosen == subtype.value || !BalloonDim::IsBalloonSubtype(chosen)) return;
  subtype.value = static_cast<std::uint8_t>(chosen);
  subtype.flag = true;
  // The rows follow the chosen type at once, before anything is written to a balloon.
  twoLine = IsTwoLine(chosen);
  sizeApplies = chosen != BalloonDim::kTextOnly;
  ShowRows();
}

void zolDimBalloonEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  double size = 0, leader = 0;
  const bool sizeTyped = dimpage::TypedLength(Float(kSize), &size);
  const bool leaderTyped = dimpage::TypedLength(Float(kLeader), &leader);
  std::string first, second;
  // The comparison is exact, so retyping "abc" as "ABC" counts as a change although AddEntity
  // treats the two as equal.
  const bool firstChanged = dimpage::ReadTextField(owner, kFirst, &first) && first != firstText.value;
  // Kept apart from secondChanged because a balloon that becomes split needs the field's text even
  // if the user never touched it.
  const bool secondRead = dimpage::ReadTextField(owner, kSecond, &second);
  const bool secondChanged = secondRead && second != secondText.value;
  if (!subtype.flag && !sizeTyped && !leaderTyped && !proportional.flag && !firstChanged && !secondChanged) return;

  for (EntData* e : Entities()) {
    auto* d = dimpage::AsDimension(e);
    if (!d) continue;
    // Recorded ahead of the writes below, so that it holds the old values.
    d->UndoAction(kUndoStyle, 0);
    bool wrote = false;
    if (subtype.flag && subtype.value != kNoSubtype && d->Header.SubType != subtype.value) {
      // The style's undo record keeps the texts, the header's the type.
      d->UndoAction(kUndoHeader, 0);
      d->Header.SetSubType(subtype.value);
      wrote = true;
    }
    // Read after the type change so that the steps below follow the new shape. A balloon just made
    // text-only ignores a typed size and takes its measured width.
    const std::uint8_t s = d->Header.SubType;
    if (s != BalloonDim::kTextOnly && sizeTyped && MathDiffers(size, BalloonDim::GetSize(*d))) {
      BalloonDim::SetSize(*d, size);
      wrote = true;
    }
    if (leaderTyped && MathDiffers(leader, d->GetLeaderLength(true))) {
      d->SetLeaderLength(leader, true);
      wrote = true;
    }
    if (firstChanged && d->GetItem(0) && d->ItemText(0) != first) {
      d->SetItem(0, first);
      wrote = true;
    }
    if (s == BalloonDim::kTextOnly) {
      // This balloon's size follows its text.
      if (const TextClass* item = d->GetItem(0)) {
        // Has to follow the SetItem above, or the width would be that of the old text.
        const double measure = item->MeasureWidth();
        if (MathDiffers(measure, BalloonDim::GetSize(*d))) {
          BalloonDim::SetSize(*d, measure);
          wrote = true;
        }
      }
    }
    if (IsTwoLine(s)) {
      // A retyped letter case is a change of its own.
      if (!d->GetItem(1) || (secondChanged && d->ItemText(1) != second)) {
        d->SetItem(1, secondRead ? second : std::string());
        wrote = true;
      }
    } else {
      // A one-line shape keeps no second text. If the type was changed above, wrote is already
      // set.
      d->DeleteItem(1);
    }
    if (proportional.flag && (d->IsProportional() ? 1 : 0) != proportional.value) {
      d->SetProportional(proportional.value != 0);
      wrote = true;
    }
    // Balloons whose values all matched are not marked.
    if (wrote) LINK_MarkOutOfDate(1, d);
  }
}
