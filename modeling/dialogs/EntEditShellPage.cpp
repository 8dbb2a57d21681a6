/*
 * Edits the wall thickness of single faces on one shell solid. LoadFaces takes the face ids from
 * the parent solid and builds items, whose index is also the row index in the list, so the two
 * must be refilled together. A list event runs SyncSelection, which stores the typed number in the
 * selected items, reads the new selection, refreshes field and caption and marks the faces in the
 * drawing. No thickness reaches the solid until ApplyChanges converts the changed values from the
 * document unit to inches.
 */
#include "dialogs/EntEditShellPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kEntEditShellPageTextBox = 2452, kEntEditShellPageTextThickness = 2453, kTextSelect = 2454,
                        kEntEditShellPageTextFace = 2270, kTextOpen = 2486, kEntEditShellPageTextNoneSelected = 2178,
                        kEntEditShellPageTextFirstMode = 2495;
constexpr int kEntEditShellPageModes = 3;
constexpr std::int16_t kEntEditShellPageDrawArea = 5;

SolidClass* EntEditShellPageAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

// The comparison goes through MathDiffers rather than ==, and the same test decides the list text,
// the select modes and which faces ApplyChanges leaves out of the common thickness.
bool IsOpen(double thickness) { return !MathDiffers(thickness, 0); }

}  // namespace

bool zolSolShellEditPage::IsShellSolid(const EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == kShell;
}

bool zolSolShellEditPage::CompareFaceItems(const ShellFaceItem& a, const ShellFaceItem& b) {
  if (a.usesDefault != b.usesDefault) return a.usesDefault < b.usesDefault;
  return a.faceId < b.faceId;
}

zolSolShellEditPage::zolSolShellEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  box = AddGroupBox(owner, kBox, DialogRect(0, 1, 204, 217), LanguageText(kEntEditShellPageTextBox).c_str());
  if (box) AddControl(box, 0);
  label = AddLabel(kThicknessLabel, kEntEditShellPageTextThickness, DialogRect(7, 21, 37, 34));
  thickness = new zolFloatControl(owner, kThickness, 0, 0.0, DialogRect(41, 17, 108, 40));
  AddControl(thickness, 0);
  thickness->SetHideWhenUnused(0);
  thickness->SetDisableWhenUnused(1);
  selectButton = new zolPushBtnControl(owner, kSelect, kCtlTabStop, LanguageText(kTextSelect).c_str(),
                                       DialogRect(112, 17, 200, 40));
  AddControl(selectButton, 0);
  // Created last, so a non-null list means the thickness field exists too. SyncSelection relies on
  // this when it fills the field without testing the pointer.
  list = new zolListControl(owner, kList, kCtlTabStop | kCtlMultiSelect, DialogRect(2, 45, 200, 213));
  AddControl(list, 0);
  SetSelectMode(0);
}

zolSolShellEditPage::~zolSolShellEditPage() { ClearHighlight(); }

SolidClass* zolSolShellEditPage::Shell() const {
  return Entities().size() == 1 ? EntEditShellPageAsSolid(Entities().front()) : nullptr;
}

bool zolSolShellEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  // The page holds one shell at most: a second entity is refused even if it is a shell, since
  // Shell() gives null unless there is exactly one.
  if (!IsValid() || !IsShellSolid(entity) || !Entities().empty() || !EntEditShellPageAsSolid(entity)) return Refuse();
  AppendEntity(entity);
  return IsValid();
}

void zolSolShellEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  items.clear();
  // The marks belong to the shown page only.
  ClearHighlight();
}

// Hiding the page takes its marks off the drawing; showing it again restores them from the
// selected flags kept in items.
void zolSolShellEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  if (!show)
    ClearHighlight();
  else if (Shell())
    HighlightFaces();
}

bool zolSolShellEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  if (result) {
    if (LoadFaces())
      ShowFaceList();
    else if (list)
      list->Clear();
  }
  return result;
}

bool zolSolShellEditPage::LoadFaces() {
  items.clear();
  SolidClass* shell = Shell();
  if (!shell) return false;
  EntData* parentEntity = nullptr;
  // The rows come from the faces of the linked parent, so a shell with no parent solid, or with a
  // parent that has no face ids, gets an empty list.
  if (!LINK_GetPLink(shell->Links, LINK_SOLID_SHELL, 1, &parentEntity)) return false;
  SolidClass* parent = EntEditShellPageAsSolid(parentEntity);
  if (!parent || parent->data.faceIds.empty()) return false;
  for (std::int32_t id : parent->data.faceIds) {
    ShellFaceItem item;
    item.faceId = id;
    double value = 0;
    std::int16_t flag = 0;
    if (shell->GetShellParams(id, &value, &flag)) {
      // loaded and current start out equal; ApplyChanges later finds the edited faces by comparing
      // the two.
      item.loaded = item.current = InchesToUnit(value, kDocumentUnit);
      item.faceFlag = flag;
    } else {
      // A face without its own record shows the shell's default thickness from params[0] and is
      // sorted behind the faces that have one.
      item.usesDefault = 1;
      item.loaded = item.current = InchesToUnit(shell->data.params[0], kDocumentUnit);
    }
    items.push_back(item);
  }
  // Sorting has to be finished before the rows are added, because a row number is used directly as
  // an index into items.
  std::stable_sort(items.begin(), items.end(), CompareFaceItems);
  return true;
}

void zolSolShellEditPage::ShowFaceList() {
  if (!list) return;
  list->Clear();
  if (!Shell()) return;
  const std::string face = LanguageText(kEntEditShellPageTextFace), open = LanguageText(kTextOpen);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ShellFaceItem& item = items[i];
    char value[64] = {};
    if (!IsOpen(item.current))
      FormatNumber(item.current, value, sizeof value, false, 0);
    else
      std::snprintf(value, sizeof value, "%s", open.c_str());
    char line[160];
    // The id is padded to four digits: face 7 reads "_0007" after the face word, followed by its
    // thickness or the word for open.
    std::snprintf(line, sizeof line, "%s_%04ld  %s", face.c_str(), static_cast<long>(item.faceId), value);
    list->AddItem(line);
    // Clearing the list drops its selection, so each row gets it back from the item's flag.
    list->SetItemSelected(static_cast<int>(i), item.selected);
  }
}

void zolSolShellEditPage::SetSelectMode(int mode) {
  // Passing -1 steps to the next mode and wraps round: from mode 2, (2 + 1) % 3 gives 0. The
  // captions are three consecutive texts, so mode 2 uses text 2497.
  const unsigned next = static_cast<unsigned>(mode == -1 ? selectMode + 1 : mode) % kEntEditShellPageModes;
  selectMode = static_cast<int>(next);
  if (selectButton) selectButton->SetText(LanguageText(kEntEditShellPageTextFirstMode + next).c_str());
}

void zolSolShellEditPage::SelectByMode() {
  for (std::size_t i = items.size(); i-- > 0;) {
    ShellFaceItem& item = items[i];
    const bool open = IsOpen(item.current);
    // Faces that do not match the mode are cleared, so the result replaces the earlier selection
    // instead of adding to it.
    item.selected = selectMode == 1 || (selectMode == 0 && !open) || (selectMode == 2 && open) ? 1 : 0;
  }
  // SyncSelection reads the selection back from the list, so the new flags must be put into the
  // rows first.
  ShowFaceList();
  SyncSelection();
  if (thickness) {
    thickness->SetFocus(1);
    thickness->SelectAll();
  }
  SetSelectMode(-1);
}

// Copies the typed number to the items flagged as selected and tells whether one of them changed.
// Without a finite number in the field all items keep their values. Only current is touched, so
// the edit stays on the page until it is applied.
bool zolSolShellEditPage::CollectEdit() {
  double typed = 0;
  if (!thickness || !thickness->GetDoubleValue(&typed) || !std::isfinite(typed)) return false;
  bool changed = false;
  for (std::size_t i = items.size(); i-- > 0;) {
    ShellFaceItem& item = items[i];
    if (item.selected && MathDiffers(item.current, typed)) {
      item.current = typed;
      changed = true;
    }
  }
  return changed;
}

void zolSolShellEditPage::SyncSelection() {
  // Must run before the flags are read again below: after a click in the list they still name the
  // faces selected before it, and those are the ones the number was typed for.
  const bool changed = CollectEdit();
  int count = 0, last = -1;
  if (thickness) thickness->Reset();
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::int16_t on = 0;
    // A row the list cannot answer for ends the loop, and the items from there on keep their old
    // flags.
    if (!list || !list->IsItemSelected(static_cast<int>(i), &on)) break;
    items[i].selected = on ? 1 : 0;
    if (!on) continue;
    if (count == 0)
      thickness->SetInitialValue(items[i].current);
    else
      thickness->SetValue(items[i].current);
    ++count;
    last = static_cast<int>(i);
  }
  HighlightFaces();
  // Rows are rebuilt only when a thickness changed. Rebuilding clears the list, so the scroll
  // position is saved and put back.
  if (changed && list) {
    std::int32_t top = 0;
    list->GetTopIndex(&top);
    ShowFaceList();
    list->SetTopIndex(top);
  }
  char caption[160];
  // For a single face the caption gives its position in the sorted list, not its id: the third of
  // twelve rows reads 3 / 12.
  if (count == 1) {
    std::snprintf(caption, sizeof caption, "%s %ld / %ld", LanguageText(kEntEditShellPageTextFace).c_str(),
                  static_cast<long>(last + 1), static_cast<long>(items.size()));
  } else if (count == 0) {
    if (thickness) thickness->SetText("");
    std::snprintf(caption, sizeof caption, "%s", LanguageText(kEntEditShellPageTextNoneSelected).c_str());
  } else {
    std::snprintf(caption, sizeof caption, "%ld of %ld Selected", static_cast<long>(count),
                  static_cast<long>(items.size()));
  }
  if (box) box->SetText(caption);
  if (label) label->SetEnabled(count > 0 ? 1 : 0);
  if (thickness) thickness->SetEnabled(count > 0 ? 1 : 0);
}

void zolSolShellEditPage::ClearHighlight() {
  if (!highlighted) return;
  // The solid may have gone with the document: only one still listed is
  // touched.
  if (gEntList && gEntList->Find(highlighted)) {
    highlighted->SetPointRefsOfKind(0, nullptr, kFaceReference);
    highlighted->Draw(kEntEditShellPageDrawArea);
  }
  highlighted = nullptr;
}

void zolSolShellEditPage::HighlightFaces() {
  SolidClass* shell = Shell();
  // The marks go on the top solid found for the shell, or on the shell itself if there is none.
  EntData* top = shell ? FindTopSolid(shell, 0, 0) : nullptr;
  if (!top) top = shell;
  if (!top) return;
  // Only one marked solid is remembered, so the marks on a different one must come off before
  // highlighted is overwritten.
  if (highlighted && highlighted != top) ClearHighlight();
  std::vector<std::int32_t> faces;
  for (std::size_t i = items.size(); i-- > 0;)
    if (items[i].selected) faces.push_back(items[i].faceId);
  // With nothing selected the count is 0, the same count ClearHighlight uses to remove the marks.
  top->SetPointRefsOfKind(static_cast<int>(faces.size()), faces.data(), kFaceReference);
  highlighted = top;
  top->Draw(kEntEditShellPageDrawArea);
}

void zolSolShellEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kList && event->reason == LIST_SELCHANGE) {
    SyncSelection();
    // A selection made by hand restarts the cycle, so the next press of the select button picks
    // the walls.
    SetSelectMode(0);
    event->handled = 1;
  } else if (controlId == kList && event->reason == LIST_DBLCLK) {
    if (thickness) {
      thickness->SetFocus(1);
      thickness->SelectAll();
    }
    SetSelectMode(0);
    event->handled = 1;
  } else if (controlId == kSelect && event->reason == BTN_CLICKED) {
    SelectByMode();
    event->handled = 1;
  }
}

void zolSolShellEditPage::ApplyChanges() {
  SolidClass* shell = Shell();
  if (!shell) return;
  // Picks up a number typed after the last selection change, which no list event has stored yet.
  CollectEdit();
  const bool any = std::any_of(items.begin(), items.end(),
                               [](const ShellFaceItem& i) { return MathDiffers(i.current, i.loaded) != 0; });
  if (!any) return;
  // The undo record has to be made before the first write to hold the old thicknesses, and is
  // skipped when no face changed.
  shell->UndoAction(kUndoChange, 0);
  // Unchanged faces are not written, so a face on the default thickness does not gain its own
  // record just by being listed.
  for (const ShellFaceItem& item : items)
    if (MathDiffers(item.current, item.loaded))
      shell->SetShellParams(item.faceId, UnitToInches(item.current, kDocumentUnit), item.faceFlag);
  double common = 0;
  bool first = true;
  // Looks for one thickness shared by all walls, which then becomes the shell's default. Walls of
  // 2 and 2 with an open face give 2; walls of 2 and 3 give -1, and a shell with only open faces
  // leaves 0, and in both cases params[0] stays as it is.
  for (const ShellFaceItem& item : items) {
    if (IsOpen(item.current)) continue;
    if (first) {
      common = item.current;
      first = false;
    } else if (MathDiffers(item.current, common)) {
      common = -1.0;
      break;
    }
  }
  LINK_MarkOutOfDate(1, shell);
  if (common > 0.0) shell->data.params[0] = UnitToInches(common, kDocumentUnit);
}
