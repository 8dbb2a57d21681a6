/*
 * Turns a right click into a set of target entities and runs the command chosen for them.
 * BuildContextMenu saves the selection, probes what lies under the click, settles the targets
 * through ContextPick and hands them to BuildSelectionMenu, or opens the empty-view menu. The
 * picked entity is left selected, because the symbol command and the pen handler receive no
 * targets and work on the selection. Menus built elsewhere are reached through gContextMenuHooks.
 */
#include "cad_entities/core/commands/ContextMenu.h"

#include <algorithm>
#include <unordered_set>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/commands/ContextColorMenu.h"
#include "cad_entities/core/commands/ContextDisplay.h"
#include "cad_entities/core/commands/ContextInfo.h"
#include "cad_entities/core/commands/ContextLayerMenu.h"
#include "cad_entities/core/commands/SymbolFromTargets.h"
#include "dialogs/EntEditDlg.h"
#include "misc/SelectSet.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/zolEventPump.h"
#include "ui/zolMenu.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kTextHide = 522;
constexpr std::uint32_t kTextHideOthers = 526;
constexpr std::uint32_t kTextEditObject = 1731;
constexpr std::uint32_t kTextSymbol = 5770;
constexpr std::uint32_t kTextSymbolFailed = 5767;
constexpr std::uint32_t kTextSymbolTitle = 4131;
constexpr std::uint32_t kTextChooseTitle = 5709;
// A pick gathers at most this many candidates.
constexpr std::size_t kMaxCandidates = 10;

ContextMenuHooks gContextMenuHooks;
// Set while a context pick runs: a second one does not run.
bool gPicking = false;

// One entity can stand in several pick records; the set lets only the first through, so targets
// are unique and keep list order. BuildContextMenu relies on this when it counts shared entities.
ContextTargets SelectedEntities() {
  ContextTargets out;
  if (!gSelect) return out;
  std::unordered_set<const EntData*> seen;
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && seen.insert(record.Entity).second) out.push_back(record.Entity);
  return out;
}

// A pick under the box: the candidates in list order, then the user's choice
// among them when there are several or the earlier selection is offered.
// False when another pick was running.
bool ContextPick(const SelectRequest& request, const ContextPickBox& box, const char* title,
                 const ContextTargets* list, ContextTargets* targets) {
  targets->clear();
  if (gPicking || !gSelect) return false;
  gPicking = true;
  std::vector<EntData*> candidates;
  for (const auto& hit : gSelect->FindInWindow(request, box.left, box.top, box.right, box.bottom, true)) {
    if (candidates.size() == kMaxCandidates) break;
    candidates.push_back(hit.first);
  }
  if (!candidates.empty()) {
    int chosen = 0;
    // One candidate without an earlier selection is taken unasked as index 0. With a list, even a
    // single candidate is put to the user, since keeping the earlier selection is the alternative.
    if (candidates.size() > 1 || list) {
      if (gContextMenuHooks.choosePick)
        chosen = gContextMenuHooks.choosePick(title, candidates, list);
      else if (list)
        chosen = -1;  // without a choice the earlier selection stands
    }
    // An index outside the candidates, such as -1, leaves targets empty while the function still
    // answers true.
    if (chosen >= 0 && chosen < static_cast<int>(candidates.size())) {
      targets->push_back(candidates[static_cast<std::size_t>(chosen)]);
      gSelect->Select(targets->front(), 0, 1, 0);
    }
  }
  // No path leaves between setting the flag and this line; a return added there would block later
  // picks.
  gPicking = false;
  return true;
}

void OpenEmptyViewMenu(short x, short y) {
  if (gContextMenuHooks.emptyViewMenu) gContextMenuHooks.emptyViewMenu(x, y);
}

}  // namespace

void RunContextSymbolCommand() {
  if (globals && globals->SymbolEditMode) return;
  if (!MakeSymbolFromTargets())
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextSymbolFailed).c_str(),
                   LanguageText(kTextSymbolTitle).c_str());
}

zolMenu* AddContextMenuHead(const ContextTargets& targets, PopupMenuBuilder& builder) {
  builder.AddItem(ContextItem::kHide, LanguageText(kTextHide).c_str());
  builder.AddItem(ContextItem::kHideOthers, LanguageText(kTextHideOthers).c_str());
  builder.AddSeparator();
  AddDisplayLevelMenu(targets, builder);
  if (gContextMenuHooks.addPenStyleMenu) gContextMenuHooks.addPenStyleMenu(targets, builder);
  AddColorMenu(targets, builder);
  if (gContextMenuHooks.addWeightMenu) gContextMenuHooks.addWeightMenu(targets, builder);
  if (gContextMenuHooks.addLinePatternMenu) gContextMenuHooks.addLinePatternMenu(targets, builder);
  return AddLayerMenu(targets, builder);
}

// True means that the menu id belongs here, not that something ran: a pen choice without an
// onPenMenu hook also answers true.
bool OnContextSubMenu(const ContextTargets& targets, int menuId, int item, zolMenu* layerMenu) {
  switch (menuId) {
    case ContextMenuId::kDisplayLevel: OnDisplayLevelMenu(targets, item); return true;
    case ContextMenuId::kLayer: OnLayerMenu(targets, item, layerMenu); return true;
    case ContextMenuId::kColor: OnColorMenu(targets, item); return true;
    case ContextMenuId::kPenStyle:
    case ContextMenuId::kRemovePenStyle:
    case ContextMenuId::kEditPenStyle:
    case ContextMenuId::kPenWeight:
    case ContextMenuId::kLinePattern:
      if (gContextMenuHooks.onPenMenu) gContextMenuHooks.onPenMenu(menuId, item);
      return true;
    default: return false;
  }
}

// Replaces the whole set. To change one hook, copy the set from GetContextMenuHooks, alter it and
// pass it back.
void SetContextMenuHooks(const ContextMenuHooks& hooks) { gContextMenuHooks = hooks; }
const ContextMenuHooks& GetContextMenuHooks() { return gContextMenuHooks; }

ContextPickBox ComputeContextPickBox(short x, short y, short side) {
  ContextPickBox box;
  // With x = 100 and side = 5, left is 100 - 2 = 98 and right is 98 + 5 = 103.
  box.left = static_cast<short>(x - side / 2);
  box.top = static_cast<short>(y - side / 2);
  box.right = static_cast<short>(box.left + side);
  box.bottom = static_cast<short>(box.top + side);
  return box;
}

void BuildContextMenu(short x, short y) {
  if (!gSelect) return;
  const ContextTargets before = SelectedEntities();
  const ContextPickBox box = ComputeContextPickBox(x, y, gSCData->HitRadius);
  short sx = x, sy = y;
  if (globals) ViewClientToScreen(globals->CurDrawWindow, &sx, &sy);
  gSCData->ClearFeedback(0);

  // A copy, so that the pick mode does not stick in gSelect->Mask. The selection is emptied before
  // the probe so that SelectedEntities then reads just what the box caught.
  SelectRequest probe = gSelect->Mask;
  probe.ContextPickMode = 1;
  gSelect->DeselectAll(0);
  gSelect->SelectInScreenBox(probe, box.left, box.top, box.right, box.bottom, false);
  const ContextTargets under = SelectedEntities();

  bool ran = false;
  ContextTargets targets;
  if (!under.empty()) {
    gSelect->DeselectAll(0);
    int shared = 0;
    for (const EntData* b : before) shared += static_cast<int>(std::count(under.begin(), under.end(), b));
    // The earlier selection is offered when at least two of its entities lie under the click, or
    // one of several does. With three selected and one of them under the click, shared is 1 and
    // the user chooses; a lone selected entity goes through the plain pick.
    if (shared >= 2 || (shared == 1 && before.size() > 1)) {
      SelectRequest choice = gSelect->Mask;
      choice.ContextPickMode = 2;
      ran = ContextPick(choice, box, LanguageText(kTextChooseTitle).c_str(), &before, &targets);
      // No candidate chosen here means keeping the earlier selection, so it is selected again and
      // becomes the targets. In the other branch an empty result leads to the empty-view menu.
      if (ran && targets.empty()) {
        gSelect->DeselectAll(1);
        for (EntData* e : before) gSelect->Select(e, 0, 1, 0);
        targets = before;
      }
    } else {
      ran = ContextPick(gSelect->Mask, box, "", nullptr, &targets);
    }
  }
  if (ran && !targets.empty())
    BuildSelectionMenu(targets, nullptr, 0, sx, sy);
  else
    OpenEmptyViewMenu(sx, sy);
  while (ToolkitTrackMouse() != 0) {
  }
}

void BuildSelectionMenu(const ContextTargets& targets, EntData* entity, short flags, short x, short y) {
  if (targets.empty()) return;
  if (targets.size() == 1 && gContextMenuHooks.entityMenu) {
    gContextMenuHooks.entityMenu(targets.front(), entity, flags, x, y);
    return;
  }
  PopupMenuBuilder builder;
  builder.Begin(ContextMenuId::kTop);
  zolMenu* layerMenu = AddContextMenuHead(targets, builder);
  // A layer menu whose parent is the pop-up goes with the builder. Otherwise it is deleted at the
  // very end, after OnContextSubMenu has been handed it.
  const bool layerMenuOwned = layerMenu && layerMenu->GetParent() == builder.GetMenu();
  // Separators use up item numbers: the one in the head stands for 3 and the one after Symbol for
  // 6, hence 4 for Edit Object and 7 for the first info line.
  builder.AddItem(ContextItem::kEditObject, LanguageText(kTextEditObject).c_str());
  builder.AddItem(ContextItem::kSymbol, LanguageText(kTextSymbol).c_str());
  builder.AddSeparator();
  int item = ContextItem::kFirstInfo;
  AddEntityInfoLines(targets, item, builder);

  std::int32_t menuId = ContextMenuId::kTop;
  const int chosen = builder.TrackInView(globals ? globals->CurDrawWindow : -1, x, y, 1, &menuId);
  switch (menuId) {
    case ContextMenuId::kTop:
      if (chosen == ContextItem::kHide) {
        HideTargets(targets);
      } else if (chosen == ContextItem::kHideOthers) {
        HideOthers(targets);
      } else if (chosen == ContextItem::kEditObject) {
        for (EntData* e : targets) e->Header.SetSelected(1);
        EntEditDlgCommand(1);
        RefreshEntEditDlg(0);
      } else if (chosen == ContextItem::kSymbol) {
        RunContextSymbolCommand();
      }
      break;
    default: OnContextSubMenu(targets, menuId, chosen, layerMenu); break;
  }
  if (menuId != 0) RefreshEntEditDlg(0);
  if (!layerMenuOwned) delete layerMenu;
}
