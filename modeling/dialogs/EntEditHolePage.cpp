/*
 * Loads one hole into lists and number fields, keeps the two in step while the user edits, and
 * writes back what differs. AddEntity stores the hole's form, modes and offset flag in the loaded
 * members; FillControls selects them in the lists and runs the four change handlers, which fill
 * the fields. Later list events run the same handlers. ApplyChanges compares the selections with
 * the loaded members and asks each field for a typed value. The extent list has two layouts, so
 * its selection must be read through SelectedExtentMode wherever the mode itself matters.
 */
#include "dialogs/EntEditHolePage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/HoleClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextKind = 2462, kTextPlain = 1229, kTextCountersunk = 1231, kTextCounterbored = 1230,
                        kTextExtent = 2463, kTextBlind = 2309, kTextThroughAll = 2310, kTextUpToNext = 2311,
                        kTextUpToSurface = 2312, kTextSecondExtent = 5858, kEntEditHolePageTextNone = 5900,
                        kTextOffsetFlag = 5857, kTextNoOffset = 5897, kTextOffsetOn = 5898, kTextValues = 1312,
                        kEntEditHolePageTextDepth = 1218, kTextSecondDepth = 5670, kEntEditHolePageTextDiameter = 378,
                        kEntEditHolePageTextTaper = 1030, kTextOffset = 1551, kEntEditHolePageTextAngle = 623;
// A mode and a list entry are different numbers here: mode 3 is entry data 3 in the long list but
// 2 in the short one, where 2 no longer means "up to next".
constexpr std::int32_t kUpToSurface = 3, kThirdEntry = 2;
// Defaults for a recess the hole does not have yet. A hole of diameter 0.5 and depth 1 gets a
// recess diameter of 0.55, and a counterbore depth of 0.2 or a countersink angle of 45.
constexpr double kRecessDiameterFactor = 1.1, kRecessAngle = 45, kRecessDepthFactor = 0.2;

SolidClass* EntEditHolePageAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

void Enable(zolControl* c, bool on) {
  if (c) c->SetEnabled(on ? 1 : 0);
}

// Empties a field: it holds no value, and Apply leaves it.
void Empty(zolFloatControl* field) {
  if (!field) return;
  field->Reset();
  field->SetText("");
}

// Shows a value as typed: the initial value stays 0, so Apply writes it.
void ShowAsChanged(zolFloatControl* field, double value) {
  if (!field) return;
  field->SetInitialValue(0);
  field->SetDouble(value, 255, 255);
}

}  // namespace

bool zolSolHoleEditPage::IsHole(const EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return false;
  // The subtype alone tells the form of the hole; other solids are no holes to this page.
  const std::uint8_t s = entity->Header.SubType;
  return s == kPlain || s == kCounterbored || s == kCountersunk;
}

zolSolHoleEditPage::zolSolHoleEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  auto addList = [&](std::int32_t id, int top) {
    auto* list = new zolDropDownControl(owner, id, kCtlTabStop | kCtlItemData, DialogRect(87, top, 215, top + 183));
    AddControl(list, 0);
    return list;
  };
  AddLabel(-1, kTextKind, DialogRect(1, 4, 81, 17));
  kindList = addList(kKind, 1);
  // The item data is the subtype itself, so a selection can be compared with the solid's header
  // and stored there without a table.
  kindList->AddItem(LanguageText(kTextPlain).c_str(), kPlain);
  kindList->AddItem(LanguageText(kTextCountersunk).c_str(), kCountersunk);
  kindList->AddItem(LanguageText(kTextCounterbored).c_str(), kCounterbored);
  AddLabel(-1, kTextExtent, DialogRect(1, 28, 81, 41));
  extentList = addList(kExtent, 25);
  // Starts with the four-entry layout; AddEntity refills the list once the hole's offset flag is
  // known.
  FillExtentList(false);
  AddLabel(-1, kTextSecondExtent, DialogRect(1, 52, 81, 65));
  secondExtentList = addList(kSecondExtent, 49);
  // The item data equals the stored mode. Entry 0 is the one that leaves the second depth field
  // enabled.
  secondExtentList->AddItem(LanguageText(kEntEditHolePageTextNone).c_str(), 0);
  secondExtentList->AddItem(LanguageText(kTextThroughAll).c_str(), 1);
  secondExtentList->AddItem(LanguageText(kTextUpToNext).c_str(), 2);
  secondExtentList->AddItem(LanguageText(kTextUpToSurface).c_str(), 3);
  AddLabel(-1, kTextOffsetFlag, DialogRect(1, 76, 81, 89));
  offsetList = addList(kOffsetFlag, 73);
  offsetList->AddItem(LanguageText(kTextNoOffset).c_str(), 0);
  offsetList->AddItem(LanguageText(kTextOffsetOn).c_str(), 1);
  if (zolControl* box = AddGroupBox(owner, -1, DialogRect(1, 94, 215, 236), LanguageText(kTextValues).c_str()))
    AddControl(box, 0);
  depthLabel = AddLabel(kDepthLabel, kEntEditHolePageTextDepth, DialogRect(5, 114, 81, 127));
  depth = AddFloat(kDepth, DialogRect(87, 110, 211, 133));
  secondDepthLabel = AddLabel(kSecondDepthLabel, kTextSecondDepth, DialogRect(5, 138, 81, 151));
  secondDepth = AddFloat(kSecondDepth, DialogRect(87, 134, 211, 157));
  AddLabel(-1, kEntEditHolePageTextDiameter, DialogRect(5, 164, 81, 177));
  diameter = AddFloat(kDiameter, DialogRect(87, 159, 211, 181));
  AddLabel(-1, kEntEditHolePageTextTaper, DialogRect(5, 186, 81, 199));
  taper = AddFloat(kTaper, DialogRect(87, 183, 211, 206));
  taper->SetAngleMode(1);
  offsetLabel = AddLabel(kOffsetLabel, kTextOffset, DialogRect(5, 210, 81, 223));
  offset = AddFloat(kOffset, DialogRect(87, 207, 211, 230));
  // The title and the label of the last row are only a start: OnKindChanged rewrites them for the
  // chosen form.
  recessBox = AddGroupBox(owner, kRecessBox, DialogRect(1, 238, 215, 306), LanguageText(kTextCounterbored).c_str());
  if (recessBox) AddControl(recessBox, 0);
  recessDiameterLabel = AddLabel(kRecessDiameterLabel, kEntEditHolePageTextDiameter, DialogRect(5, 257, 81, 270));
  recessDiameter = AddFloat(kRecessDiameter, DialogRect(87, 254, 211, 277));
  recessLabel = AddLabel(kRecessLabel, kEntEditHolePageTextDepth, DialogRect(5, 282, 81, 295));
  recess = AddFloat(kRecess, DialogRect(87, 279, 211, 302));
  // The recess fields show while empty, so that a form with a recess can be
  // chosen and filled in.
  recessDiameter->SetHideWhenUnused(0);
  recess->SetHideWhenUnused(0);
}

zolFloatControl* zolSolHoleEditPage::AddFloat(std::int32_t controlId, const zolRect& rect) {
  auto* field = new zolFloatControl(dialog, controlId, 0, 0.0, rect);
  AddControl(field, 0);
  return field;
}

void zolSolHoleEditPage::FillExtentList(bool withOffset) {
  if (!extentList) return;
  extentList->ClearAll();
  extentList->AddItem(LanguageText(kTextBlind).c_str(), 0);
  extentList->AddItem(LanguageText(kTextThroughAll).c_str(), 1);
  if (withOffset) {
    extentList->AddItem(LanguageText(kTextUpToSurface).c_str(), kThirdEntry);
  } else {
    extentList->AddItem(LanguageText(kTextUpToNext).c_str(), 2);
    extentList->AddItem(LanguageText(kTextUpToSurface).c_str(), kUpToSurface);
  }
  // Must match the entries just added, since SelectedExtentMode and FillControls translate by it.
  // The selection is left to the caller.
  threeExtents = withOffset;
}

bool zolSolHoleEditPage::Selected(zolBaseListControl* list, std::int32_t* data) {
  std::int32_t index = -1;
  // Data counts only with a real index, so a list without a selection reports false.
  return list && list->GetSelectedData(data, &index) && index >= 0;
}

void zolSolHoleEditPage::Select(zolBaseListControl* list, std::int32_t data) {
  std::int32_t index = -1;
  if (!list) return;
  // Data that no entry carries clears the selection rather than leaving an older one that would be
  // applied.
  if (list->FindItemData(data, &index))
    list->SetSelection(index);
  else
    list->SetSelection(-1);
}

std::int32_t zolSolHoleEditPage::SelectedExtentMode() {
  std::int32_t data = -1;
  if (!Selected(extentList, &data)) return -1;
  // Data 2 means mode 3 in the short list and mode 2 in the long one.
  return threeExtents && data == kThirdEntry ? kUpToSurface : data;
}

SolidClass* zolSolHoleEditPage::Hole() const {
  // Null unless exactly one entity is held. The change handlers and ApplyChanges rely on this to
  // do nothing on an empty page.
  return Entities().size() == 1 ? EntEditHolePageAsSolid(Entities().front()) : nullptr;
}

bool zolSolHoleEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  SolidClass* solid = EntEditHolePageAsSolid(entity);
  // A second hole is refused, as the loaded members describe a single one. The test of depth
  // stands for all controls, which the constructor makes together.
  if (!IsValid() || !Entities().empty() || !solid || !IsHole(entity) || !depth) return Refuse();
  HoleFields hole(solid->data);
  // These four are the state that FillControls selects in the lists. ApplyChanges later takes a
  // mode or flag as edited when it differs from them.
  loadedKind = solid->Header.SubType;
  loadedExtent = hole.GetOption2();
  loadedSecondExtent = hole.GetOption1();
  loadedOffset = hole.GetSwitch();
  // The list needs its layout before FillControls selects an entry in it.
  FillExtentList(loadedOffset == 1);
  // Lengths are read with true and angles with false, and ApplyChanges writes them with the same
  // flags; a pair that disagreed could store another value than the one shown.
  diameter->SetValue(hole.GetDiameter(true));
  depth->SetValue(hole.GetDepth(true));
  secondDepth->SetValue(hole.GetLength8(true));
  offset->SetValue(hole.GetLength7(true));
  taper->SetValue(hole.GetAngle2(false));
  AppendEntity(entity);
  return IsValid();
}

void zolSolHoleEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  // The lists keep what the reload or the user chose (a tab switch keeps a
  // form chosen but not applied); the rows follow them.
  if (show && Hole()) EnableRows();
}

bool zolSolHoleEditPage::FillControls() {
  const bool filled = zolSolidEditPage::FillControls();
  if (Hole()) {
    // The lists start from the loaded values; the handlers then fill the
    // rows from them.
    Select(kindList, loadedKind);
    // Translates the stored mode into entry data: mode 3 is looked up as 2 in the short list and
    // as 3 in the long one.
    Select(extentList, threeExtents && loadedExtent == kUpToSurface ? kThirdEntry : loadedExtent);
    Select(secondExtentList, loadedSecondExtent);
    Select(offsetList, loadedOffset);
  }
  // The handlers are called directly, so the fields are filled without waiting for a list event.
  // Each returns at once when the page holds no hole.
  OnKindChanged();
  OnExtentModeChanged();
  OnSecondExtentModeChanged();
  OnOffsetFlagChanged();
  return filled && depth;
}

// A list without a selection leaves its row as it was. The raw data of the extent list is enough
// here, because only entry 0 is asked for and it means the same in both layouts.
void zolSolHoleEditPage::EnableRows() {
  std::int32_t k = 0, mode = 0, flag = 0;
  if (Selected(kindList, &k)) {
    const bool recessed = k != kPlain;
    for (zolControl* c : {recessBox, recessDiameterLabel, recessLabel, static_cast<zolControl*>(recessDiameter),
                          static_cast<zolControl*>(recess)})
      Enable(c, recessed);
  }
  if (Selected(extentList, &mode)) {
    Enable(depthLabel, mode == 0);
    Enable(depth, mode == 0);
  }
  if (Selected(secondExtentList, &mode)) {
    Enable(secondDepthLabel, mode == 0);
    Enable(secondDepth, mode == 0);
  }
  if (Selected(offsetList, &flag)) {
    Enable(offsetLabel, flag == 1);
    Enable(offset, flag == 1);
  }
}

void zolSolHoleEditPage::OnKindChanged() {
  SolidClass* solid = Hole();
  std::int32_t k = 0;
  if (!solid || !Selected(kindList, &k)) return;
  // Stored sizes come from the solid, so the defaults below follow the hole as it is and not a
  // diameter or depth typed but not applied.
  HoleFields hole(solid->data);
  if (k == kPlain) {
    Empty(recessDiameter);
    Empty(recess);
  } else if (k == kCountersunk) {
    if (recessBox) recessBox->SetText(LanguageText(kTextCountersunk).c_str());
    if (recessLabel) recessLabel->SetText(LanguageText(kEntEditHolePageTextAngle).c_str());
    // One field serves as countersink angle or counterbore depth, so its mode is switched before a
    // value goes in.
    recess->SetAngleMode(1);
    // Both recessed forms keep their diameter in the same place, so only a plain hole needs a
    // default.
    if (loadedKind == kPlain)
      ShowAsChanged(recessDiameter, kRecessDiameterFactor * hole.GetDiameter(true));
    else
      recessDiameter->SetInitialValue(hole.GetDiameter2(true));
    // The angle and the depth are stored apart. A counterbored hole turned into a countersunk one
    // therefore keeps its recess diameter but gets the default angle.
    if (loadedKind == kCountersunk)
      recess->SetInitialValue(hole.GetAngle4(false));
    else
      ShowAsChanged(recess, kRecessAngle);
  } else if (k == kCounterbored) {
    if (recessBox) recessBox->SetText(LanguageText(kTextCounterbored).c_str());
    if (recessLabel) recessLabel->SetText(LanguageText(kEntEditHolePageTextDepth).c_str());
    recess->SetAngleMode(0);
    if (loadedKind == kPlain)
      ShowAsChanged(recessDiameter, kRecessDiameterFactor * hole.GetDiameter(true));
    else
      recessDiameter->SetInitialValue(hole.GetDiameter2(true));
    if (loadedKind == kCounterbored)
      recess->SetInitialValue(hole.GetLength4(true));
    else
      ShowAsChanged(recess, kRecessDepthFactor * hole.GetDepth(true));
  }
  EnableRows();
}

// Going back to entry 0 shows the stored depth again, so a depth typed before the switch is lost.
// Other modes need no depth, and their field is emptied so that Apply skips it.
void zolSolHoleEditPage::OnExtentModeChanged() {
  SolidClass* solid = Hole();
  std::int32_t mode = 0;
  if (!solid || !Selected(extentList, &mode)) return;
  if (mode == 0) {
    depth->SetInitialValue(HoleFields(solid->data).GetDepth(true));
    depth->SetShown(1);
  } else {
    Empty(depth);
  }
  EnableRows();
}

// Works as OnExtentModeChanged does, for the second extent and its own stored length.
void zolSolHoleEditPage::OnSecondExtentModeChanged() {
  SolidClass* solid = Hole();
  std::int32_t mode = 0;
  if (!solid || !Selected(secondExtentList, &mode)) return;
  if (mode == 0) {
    secondDepth->SetInitialValue(HoleFields(solid->data).GetLength8(true));
    secondDepth->SetShown(1);
  } else {
    Empty(secondDepth);
  }
  EnableRows();
}

void zolSolHoleEditPage::OnOffsetFlagChanged() {
  SolidClass* solid = Hole();
  std::int32_t flag = 0;
  if (!solid || !Selected(offsetList, &flag)) return;
  if (flag == 1) {
    offset->SetInitialValue(HoleFields(solid->data).GetLength7(true));
    offset->SetShown(1);
  } else {
    Empty(offset);
  }
  // The chosen extent mode is kept across the refill; the third entry of
  // the short list always stands for mode 3.
  const std::int32_t mode = SelectedExtentMode();
  const bool withOffset = flag == 1;
  // The list is rebuilt only when its layout changes, so a call from FillControls normally leaves
  // it alone.
  if (withOffset != threeExtents) {
    FillExtentList(withOffset);
    if (mode >= 0) Select(extentList, withOffset && mode == kUpToSurface ? kThirdEntry : mode);
  }
  EnableRows();
}

void zolSolHoleEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != LIST_SELCHANGE) return;
  switch (controlId) {
    case kKind: OnKindChanged(); break;
    case kExtent: OnExtentModeChanged(); break;
    case kSecondExtent: OnSecondExtentModeChanged(); break;
    case kOffsetFlag: OnOffsetFlagChanged(); break;
    // An event from another control stays unmarked, so it is not reported as handled here.
    default: return;
  }
  event->handled = 1;
}

void zolSolHoleEditPage::ApplyChanges() {
  SolidClass* solid = Hole();
  std::int32_t kind = 0, secondMode = 0, flag = 0;
  // A list without a selection stops the whole apply, since its value could not be told from a
  // real mode.
  if (!solid || !Selected(kindList, &kind) || !Selected(secondExtentList, &secondMode) ||
      !Selected(offsetList, &flag))
    return;
  const std::int32_t mode = SelectedExtentMode();
  if (mode < 0) return;
  struct Typed {
    zolFloatControl* field;
    double value = 0;
    bool changed = false;
  };
  // The order is fixed: the writes below pick the fields by index, with 5 for the offset and 6 for
  // the recess.
  Typed typed[7] = {{diameter}, {depth}, {secondDepth}, {taper}, {recessDiameter}, {offset}, {recess}};
  // Any one difference in form, mode, flag or field is enough to apply; without one the solid gets
  // no undo record and no rebuild.
  bool any = kind != solid->Header.SubType || mode != loadedExtent || secondMode != loadedSecondExtent ||
             flag != loadedOffset;
  for (Typed& t : typed) {
    t.changed = t.field && t.field->GetDoubleValue(&t.value) && std::isfinite(t.value);
    any = any || t.changed;
  }
  if (!any) return;

  // Comes before the subtype and the data are written, so that the record can hold the whole
  // former hole.
  solid->UndoAction(kUndoChange, 0);
  solid->Header.SetSubType(static_cast<std::uint8_t>(kind));
  HoleFields hole(solid->data);
  if (typed[0].changed) hole.SetDiameter(typed[0].value, true);
  if (typed[1].changed) hole.SetDepth(typed[1].value, true);
  if (typed[2].changed) hole.SetLength8(typed[2].value, true);
  if (typed[3].changed) hole.SetAngle2(typed[3].value, false);
  if (typed[4].changed) hole.SetDiameter2(typed[4].value, true);
  if (typed[5].changed) hole.SetLength7(typed[5].value, true);
  // The chosen form decides whether the recess value is stored as a length or as an angle. A plain
  // hole stores neither.
  if (typed[6].changed && kind == kCounterbored) hole.SetLength4(typed[6].value, true);
  if (typed[6].changed && kind == kCountersunk) hole.SetAngle4(typed[6].value, false);
  if (mode != loadedExtent) hole.SetOption2(static_cast<std::int16_t>(mode));
  if (secondMode != loadedSecondExtent) hole.SetOption1(static_cast<std::int16_t>(secondMode));
  if (flag != loadedOffset) hole.SetSwitch(static_cast<std::int16_t>(flag));
  LINK_MarkOutOfDate(1, solid);
}
