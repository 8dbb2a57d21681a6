/*
 * Sets the display level of the target entities and hides either the targets or everything else in
 * the active context. The sub-menu and its command share the kLevels table, so an item's row gives
 * both its text and its level. Each command tries to open one undo group, and BeginGroup's answer
 * decides whether changes are recorded; without a group the entities are still changed directly.
 * The selected flag needs care throughout, since it must agree with the pick list in gSelect.
 */
#include "cad_entities/core/commands/ContextDisplay.h"

#include <array>
#include <unordered_set>

#include "base/LanguageText.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "misc/SelectSet.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kContextDisplayTextTitle = 2111;
constexpr std::uint32_t kTextGroupLevel = 899;
constexpr std::uint32_t kTextGroupHide = 515;
constexpr std::uint32_t kTextGroupHideOthers = 517;

struct LevelRow {
  std::uint32_t text;
  short level;
};
// Rows are in menu order, which is not level order: item 1 sets level 4, item 2 level 5 and item 5
// level 1. Moving a row changes what its item number means.
constexpr std::array<LevelRow, 5> kLevels{{{2106, 4}, {2107, 5}, {2108, 3}, {2109, 2}, {2110, 1}}};

// With a pick list the entity must leave through it; clearing the flag alone would leave the
// entity listed.
void Unselect(EntData* e) {
  if (gSelect)
    gSelect->Unselect(e, 0, 1, 0);
  else
    e->Header.Selected = 0;
}

// False means no undo manager or a refused group. Callers keep the answer, because RecordChange,
// RecordFlag and CloseGroup belong to an open group.
bool BeginGroup(std::uint32_t text) { return gUndo && gUndo->BeginGroup(LanguageText(text).c_str(), 1); }

}  // namespace

short DisplayLevelOfItem(int item) {
  return item >= 1 && item <= static_cast<int>(kLevels.size()) ? kLevels[static_cast<std::size_t>(item - 1)].level
                                                               : 2;
}

zolMenu* MakeDisplayLevelMenu(const ContextTargets& targets) {
  // Always returns a menu, even without targets, and the caller owns it.
  auto* menu = new zolMenu(LanguageText(kContextDisplayTextTitle).c_str(), ContextMenuId::kDisplayLevel * 256);
  for (std::size_t i = 0; i < kLevels.size(); ++i)
    menu->AddItem(new zolMenuItem(LanguageText(kLevels[i].text).c_str(),
                                  ContextMenuId::kDisplayLevel * 256 + static_cast<int>(i) + 1, 0, 0, nullptr, 0, 0));
  // Starting from false for an empty list keeps front() from being reached in the loops below; no
  // level is then checked.
  bool same = !targets.empty();
  for (const EntData* e : targets) same = same && e->Header.DisplayLevel == targets.front()->Header.DisplayLevel;
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    const bool on = same && kLevels[i].level == targets.front()->Header.DisplayLevel;
    if (zolMenuItem* item = menu->GetItem(static_cast<int>(i) + 1)) item->SetChecked(on ? 1 : 0);
  }
  return menu;
}

void AddDisplayLevelMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  zolMenu* menu = MakeDisplayLevelMenu(targets);
  // A sub-menu the native menu refused still belongs to the pop-up.
  if (!builder.AddSubMenu(menu) && !menu->GetParent()) delete menu;
}

void OnDisplayLevelMenu(const ContextTargets& targets, int item) {
  const short level = DisplayLevelOfItem(item);
  const bool grouped = BeginGroup(kTextGroupLevel);
  for (EntData* e : targets) {
    const std::uint8_t state = e->Header.Selected;
    // The flag is cleared only while the record is taken, so the undo state does not hold the
    // entity as selected. It is put back before Draw(0), which needs the look now on screen.
    e->Header.Selected = 0;
    if (grouped) gUndo->RecordChange(e);
    e->Header.Selected = state;
    e->Draw(0);
    // The level changes between the two draws: Draw(0) still sees the old level, Draw(1) the new
    // one.
    e->SetDisplayLevel(level);
    e->Draw(1);
  }
  if (grouped) gUndo->CloseGroup();
}

void HideTargets(const ContextTargets& targets) {
  const bool grouped = BeginGroup(kTextGroupHide);
  for (EntData* e : targets) {
    // Unselecting and drawing come before the hide, while the entity still counts as shown.
    Unselect(e);
    e->Draw(0);
    if (grouped)
      gUndo->RecordFlag(e, UndoFlag::kHide);
    else
      e->Header.Shown = 0;
  }
  if (grouped) gUndo->CloseGroup();
}

int HideOthers(const ContextTargets& targets) {
  if (!gEntList) return 0;
  // A set makes the target test a quick lookup for each entity of the list, however many targets
  // there are.
  const std::unordered_set<const EntData*> keep(targets.begin(), targets.end());
  const bool grouped = BeginGroup(kTextGroupHideOthers);
  // One undo action for every entity hidden.
  UndoActionRecord* hides = nullptr;
  int hidden = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || !e->IsVisible() || !IsEntityInActiveContext(e) || keep.count(e)) continue;
    // `hides` is handed to each call, so the first can start the action and later ones can join
    // it. If there is no group or the batch call fails, the shown flag is cleared directly and the
    // entity is hidden all the same.
    if (!grouped || !gUndo->RecordFlagBatch(e, UndoFlag::kHide, &hides)) e->Header.Shown = 0;
    // Clearing the flag here leaves the entity in the pick list until DropUnselected runs after
    // the loop; the two steps belong together.
    e->Header.Selected = 0;
    ++hidden;
  }
  // One pass over the pick list, not one per hidden entity.
  if (gSelect) gSelect->DropUnselected();
  if (grouped) gUndo->CloseGroup();
  if (gWinView) gWinView->DoCommand(1);
  return hidden;
}
