/*
 * Builds the layer sub-menu and moves the target entities to the layer picked there or in the
 * layer dialog. FillLayerMenuItems walks the layer tree depth first and stores each layer's id in
 * its menu item as user data. OnLayerMenu reads that id back, so it needs the very menu that was
 * built. Both ways of choosing end in MoveTargetsToLayer, which handles undo, selection, redrawing
 * and notification.
 */
#include "cad_entities/core/commands/ContextLayerMenu.h"

#include "base/LanguageText.h"
#include "base/TextCopy.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/SelectMaskDlg.h"
#include "misc/SelectSet.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kContextLayerMenuTextTitle = 2112;
// Text 1878 names the Pen menu's fill-pattern entry; the layer chooser has
// a text of its own.
constexpr std::uint32_t kTextChangeLayer = 6671;
constexpr std::uint32_t kContextLayerMenuTextGroup = 2121;
constexpr std::uint32_t kTextDialogTitle = 6671;
constexpr short kContextLayerMenuLayerChangeEntities = 8;

}  // namespace

// `count` is shared by all levels of the recursion: it numbers the items in display order and
// enforces kMaxLayerItems over the whole tree, not per level.
void FillLayerMenuItems(zolMenu* menu, int depth, int& count, std::uint16_t root, std::int32_t kindMask,
                        int sharedLayer, bool allSame) {
  if (!menu || !gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kindMask, false, root); id != kNoLayer;
       id = gLayers->NextLayer(id, kindMask, false, root)) {
    if (count >= kMaxLayerItems) return;
    char name[256] = "";
    gLayers->GetLayerName(id, name, static_cast<int>(sizeof name));
    // Depth is shown by three leading blanks per level, so a layer two levels down starts after
    // six. The limit cuts the blanks and name as one text.
    const std::string text = CutText(std::string(static_cast<std::size_t>(depth) * 3, ' ') + name, kLayerItemLimit);
    // The number is used up even if the menu then refuses the item: with 4 refused, the next layer
    // gets 5. Command ids therefore stay unique but may have gaps.
    ++count;
    auto* item = new zolMenuItem(text.c_str(), ContextMenuId::kLayer * 256 + count, 0, 0, nullptr, id, 0);
    // A refused item is removed and its child layers are skipped with it, because `continue`
    // passes over the recursive call.
    if (!menu->AddItem(item)) {
      menu->DeleteItem(menu->GetItemPosition(item));
      continue;
    }
    if (allSame && id == sharedLayer) item->SetChecked(1);
    FillLayerMenuItems(menu, depth + 1, count, id, kindMask, sharedLayer, allSame);
    if (count >= kMaxLayerItems) return;
  }
}

zolMenu* MakeLayerMenu(const ContextTargets& targets) {
  zolDELayerMgrCtlPgC* page = DesignExplorerOpen(0);
  // The page supplies the root layer and the kind filter for the walk, so without it there is no
  // menu.
  if (!page) return nullptr;
  auto* menu = new zolMenu(LanguageText(kContextLayerMenuTextTitle).c_str(), ContextMenuId::kLayer * 256);
  bool allSame = !targets.empty();
  for (const EntData* e : targets) allSame = allSame && e->GetLayer() == targets.front()->GetLayer();
  // The cast keeps layer numbers above 32767 positive so that they can equal a LayerId: a short of
  // -25536 becomes 40000. -1 means that no layer is shared.
  const int shared = allSame ? static_cast<std::uint16_t>(targets.front()->GetLayer()) : -1;
  int count = 0;
  FillLayerMenuItems(menu, 0, count, page->GetNewLayerParent(), page->GetNewLayerArg(), shared, allSame);
  if (count > 0) menu->AddSeparator();
  menu->AddItem(new zolMenuItem(LanguageText(kTextChangeLayer).c_str(), ContextMenuId::kLayer * 256 + kChangeLayerItem,
                                0, 0, nullptr, 0, 0));
  return menu;
}

zolMenu* AddLayerMenu(const ContextTargets& targets, PopupMenuBuilder& builder) {
  zolMenu* menu = MakeLayerMenu(targets);
  if (menu) builder.AddSubMenu(menu);
  // The menu is returned, null included, because OnLayerMenu later has to look up the chosen item
  // in it.
  return menu;
}

int MoveTargetsToLayer(const ContextTargets& targets, std::uint16_t layer) {
  // These refusals come before any change, so 0 means that nothing was moved or recorded.
  if (!gLayers || !gLayers->LayerExists(layer) || targets.empty()) return 0;
  const bool hidden = !gLayers->IsLayerShown(layer);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kContextLayerMenuTextGroup).c_str(), 1);
  RedrawBracket(1);
  for (EntData* e : targets) {
    // Recording comes first, while the target still has its old layer and selection.
    if (grouped) gUndo->RecordChange(e);
    // A target moving to a hidden layer leaves the selection and is drawn with 0 before SetLayer;
    // otherwise it would stay selected while out of sight.
    if (hidden) {
      if (gSelect)
        gSelect->Unselect(e, 0, 1, 0);
      else
        e->Header.Selected = 0;
      e->Draw(0);
    }
    e->SetLayer(static_cast<short>(layer), nullptr);
  }
  if (grouped) gUndo->CloseGroup();
  // Listeners are told once, after all targets have moved and the undo group is closed, so they
  // don't meet a half-finished move.
  NotifyLayerChange(kContextLayerMenuLayerChangeEntities, false);
  RedrawBracket(2);
  SelectMaskDlgCommand(2);
  return static_cast<int>(targets.size());
}

int OnLayerMenu(const ContextTargets& targets, int item, const zolMenu* subMenu) {
  if (item == kChangeLayerItem) {
    if (targets.empty()) return 0;
    // The dialog opens on the first target's layer and writes the choice back into this variable.
    // Dismissing it returns 0 with nothing moved.
    auto layer = static_cast<std::uint16_t>(targets.front()->GetLayer());
    if (!RunChangeLayerDlg(LanguageText(kTextDialogTitle).c_str(), &layer)) return 0;
    // The move runs over its own copy of the list, so a change to the caller's list meanwhile does
    // not disturb the loop.
    return MoveTargetsToLayer(ContextTargets(targets), layer);
  }
  // The item is found by its command id, not by its position: an item the
  // menu refused is gone and every later one has moved up.
  const zolMenuItem* chosen = subMenu ? subMenu->FindItem(ContextMenuId::kLayer * 256 + item) : nullptr;
  if (!chosen || !gLayers) return 0;
  const auto layer = static_cast<std::uint16_t>(chosen->GetUserData());
  if (!gLayers->LayerExists(layer)) return 0;
  return MoveTargetsToLayer(targets, layer);
}
