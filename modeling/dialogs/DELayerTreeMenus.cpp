// The pop-up menus of a layer row: visibility, lock and colour on their
// columns, and the row menu on the name.
#include <cstdio>
#include <map>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/DELayerTreeItem.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolDialog.h"
#include "ui/zolTreeControl.h"
#include "windows/system/Window.h"

namespace {

// Text numbers handed to LanguageText, so the menus follow the interface language.
constexpr std::uint32_t kShowText = 523, kHideText = 522, kCurrentAloneText = 3465, kShowBelowText = 4967,
                        kHideBelowText = 4968, kCurrentWithBelowText = 4969, kShowAllText = 4721, kHideAllText = 4722,
                        kLockText = 4219, kUnlockText = 4220, kLockAllText = 4719, kUnlockAllText = 4720,
                        kOtherColorText = 4723, kNoColorText = 2329, kNoColorAllText = 4724, kMoveUpText = 4669,
                        kMoveDownText = 4670, kDELayerTreeMenusNewLayerText = 4674, kNewSubLayerText = 4739,
                        kDELayerTreeMenusDeleteText = 4673, kRenameText = 4675, kMoveSelectionText = 4771,
                        kLayerPenText = 5879, kNoStyleText = 5614;
// Sets both the length of the palette loop in ColorMenu and the numbers of the items after it.
constexpr int kPaletteEntries = 10;

// Items numbered by their place in the menu; separators take a number.
class RowMenu {
 public:
  // Every row menu begins with the same menu id; which menu was used is known from the method that
  // tracks it.
  RowMenu() { builder_.Begin(zolDELayerTreeItem::kMenuId); }
  // Enabling and ticking address the entry by position_, which has to be raised first because
  // positions count from 1. The item number is kept apart from it: in the row menu without a
  // selection, item 17 stands at position 16.
  void Add(int item, const std::string& text, bool enabled = true, bool checked = false) {
    builder_.AddItem(item, text.c_str());
    ++position_;
    if (!enabled) builder_.EnableItem(position_, 0);
    if (checked) builder_.CheckItem(position_, 1);
  }
  void Add(int item, std::uint32_t text, bool enabled = true, bool checked = false) {
    Add(item, LanguageText(text), enabled, checked);
  }
  // Takes a position like an item does; without the increment, later calls would disable or tick
  // the entry above the intended one.
  void Separator() {
    builder_.AddSeparator();
    ++position_;
  }
  // Turns the value 255 into 0. Items are numbered from 1, so 0 matches no case and callers treat
  // it as no choice.
  int Track(zolTreeControl* tree, int x, int y) {
    std::int32_t id = 0;
    const int chosen = builder_.TrackOverControl(reinterpret_cast<const zolControl*>(tree), x, y, 0, &id);
    return chosen == 255 ? 0 : chosen;
  }

 private:
  PopupMenuBuilder builder_;
  int position_ = 0;
};

// The port is set before the redraw so that the view draws into the current drawing window; with
// no view this does nothing further.
void DELayerTreeMenusRedrawCurrentView() {
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

// Dereferences gLayers without a test and relies on the row's HasLayer check made before a menu
// opens.
bool InCurrent(LayerId id) { return gLayers->IsInCurrentLayer(id); }

}  // namespace

// Called from ContextClickHits after HasLayer. Leaving the switch by break asks for a repaint of
// the whole tree and redraws the view; a dismissed menu returns without either.
void zolDELayerTreeItem::VisibilityMenu(std::uint32_t& flags, int x, int y) {
  const LayerId id = Layer();
  // A layer that is in the current one counts as shown, and items 1 and 2 are disabled for it, so
  // its visibility can't be changed singly.
  const bool shown = gLayers->IsLayerShown(id) || InCurrent(id);
  const bool children = GetChildren() != nullptr;
  RowMenu menu;
  menu.Add(1, kShowText, !InCurrent(id), shown);
  menu.Add(2, kHideText, !InCurrent(id), !shown);
  menu.Add(3, kCurrentAloneText);
  menu.Separator();
  // The three items that act on layers below need child rows and are greyed on a leaf.
  menu.Add(5, kShowBelowText, children);
  menu.Add(6, kHideBelowText, children);
  menu.Add(7, kCurrentWithBelowText, children);
  menu.Separator();
  menu.Add(9, kShowAllText);
  menu.Add(10, kHideAllText);
  switch (menu.Track(GetTreeControl(), x, y)) {
    case 1:
    case 2: {
      const bool show = !shown;
      if (InCurrent(id) || gLayers->IsLayerShown(id) != shown) break;
      // Item 1 only shows a hidden layer, item 2 only hides a shown one.
      gLayers->SetLayerShown(id, show);
      NotifyLayerChange(kLayerShownChanged, false);
      flags |= RepaintRequest();
      DELayerTreeMenusRedrawCurrentView();
      return;
    }
    case 3:
      SetCurrentLayerCmd(id, kLayerCmdQuiet);
      NotifyLayerChange(kLayerShownChanged, false);
      break;
    case 5:
      // The branch call is followed by a separate one for the layer itself, so the row and the
      // layers below it end up shown together.
      gLayers->ShowAllLayers(true, kAllLayerKinds, true, id);
      gLayers->SetLayerShown(id, true);
      break;
    case 6:
      gLayers->ShowAllLayers(false, kAllLayerKinds, true, id);
      // The layer below which everything was hidden stays as it is when it is in the current
      // layer.
      if (!InCurrent(id)) gLayers->SetLayerShown(id, false);
      break;
    case 7:
      // The layer is made current first and the layers below are shown afterwards, so that
      // command's effect on visibility can't undo the second step.
      SetCurrentLayerCmd(id, kLayerCmdQuiet);
      gLayers->ShowAllLayers(true, kAllLayerKinds, true, id);
      break;
    case 9:
      gLayers->ShowAllLayers(true, kAllLayerKinds, true, kRootLayer);
      break;
    case 10:
      gLayers->ShowAllLayers(false, kAllLayerKinds, true, kRootLayer);
      break;
    default:
      return;
  }
  flags |= kRequestRepaintAll;
  DELayerTreeMenusRedrawCurrentView();
}

// Items 1 and 2 set the state outright instead of toggling it, so choosing the state the layer
// already has changes nothing.
void zolDELayerTreeItem::LockMenu(std::uint32_t& flags, int x, int y) {
  const LayerId id = Layer();
  // This answer can be true because of a lock that isn't the layer's own, as the pale padlock in
  // PaintRightMargin shows. The tick then stands at the lock item although the layer itself isn't
  // locked.
  const bool locked = gLayers->IsLayerLocked(id);
  RowMenu menu;
  menu.Add(1, kLockText, true, locked);
  menu.Add(2, kUnlockText, true, !locked);
  menu.Separator();
  menu.Add(4, kLockAllText);
  menu.Add(5, kUnlockAllText);
  const int chosen = menu.Track(GetTreeControl(), x, y);
  if (chosen == 1 || chosen == 2) {
    // The layer's state is compared before and after, so the notification and repaint happen only
    // on a real change. Locking a locked layer, for example, sends nothing.
    const bool before = gLayers->TestLayerState(id, LAYER_LOCKED);
    gLayers->SetLayerLocked(id, chosen == 1);
    if (gLayers->TestLayerState(id, LAYER_LOCKED) != before) {
      NotifyLayerChange(chosen == 1 ? kLayersLocked : kLayersUnlocked, false);
      flags |= RepaintRequest();
    }
  } else if (chosen == 4 || chosen == 5) {
    DELayerMgr_LockAll(chosen == 4 ? 1 : 0, &flags);
  }
}

// Ends in one shared notify, repaint and redraw for the choices that concern this layer; removing
// all colours has its own ending because it touches every row.
void zolDELayerTreeItem::ColorMenu(std::uint32_t& flags, int x, int y) {
  const LayerId id = Layer();
  // Numbers follow the layout with its separators: ten palette items are 1 to 10, a separator is
  // 11, the other-colour item 12, a separator 13, and the two removal items 14 and 15. Adding an
  // entry between them means shifting these offsets.
  constexpr int kOther = kPaletteEntries + 2, kNone = kPaletteEntries + 4, kNoneAll = kPaletteEntries + 5;
  RowMenu menu;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const ColorPalette::Entry* entry = ColorPalette::Get(i);
    // Item numbers are one above the palette index, because 0 stands for no choice. An index
    // without a palette entry shows its number as text.
    menu.Add(i + 1, entry ? entry->name : std::to_string(i));
  }
  menu.Separator();
  menu.Add(kOther, kOtherColorText);
  menu.Separator();
  menu.Add(kNone, kNoColorText);
  menu.Add(kNoneAll, kNoColorAllText);
  const int chosen = menu.Track(GetTreeControl(), x, y);
  short kind = 0;
  if (chosen >= 1 && chosen <= kPaletteEntries) {
    gLayers->SetLayerColorUsed(id, true);
    // Goes back from item to palette index: item 4 sets index 3.
    if (!gLayers->SetLayerColorIndex(id, chosen - 1)) return;
    kind = kLayerManagerChange;
  } else if (chosen == kOther) {
    RGBColor color{};
    // The dialog starts from the layer's own colour rather than the effective one, which is the
    // output passed as null here.
    gLayers->GetLayerColor(id, nullptr, &color);
    zolDialog* dialog = GetDialog();
    // Cancelling leaves the layer untouched, because nothing is written before this point.
    if (!ChooseColorDialog(-1, &color, dialog ? dialog->GetSysObj() : 0)) return;
    gLayers->SetLayerColorUsed(id, true);
    gLayers->SetLayerColor(id, color);
    kind = kLayerManagerChange;
  } else if (chosen == kNone) {
    bool own = false;
    gLayers->IsLayerColorSet(id, &own);
    // Without a colour of its own there is nothing to remove, even if an inherited one is
    // displayed.
    if (!own) return;
    gLayers->SetLayerColorUsed(id, false);
    kind = kLayerManagerRefresh;
  } else if (chosen == kNoneAll) {
    gLayers->SetColorUsedAll(false, kAllLayerKinds, true, kRootLayer);
    // With no layers below the root there is no row to refresh.
    if (gLayers->CountLayers(kAllLayerKinds, true, kRootLayer) == 0) return;
    NotifyLayerChange(kLayerManagerRefresh, false);
    flags |= kRequestRepaintAll;
    DELayerTreeMenusRedrawCurrentView();
    return;
  } else {
    return;
  }
  NotifyLayerChange(kind, false);
  flags |= RepaintRequest();
  DELayerTreeMenusRedrawCurrentView();
}

namespace {

// Deletes the row's layer after the same checks as the page's delete.
void DeleteRowLayer(zolDELayerTreeItem* row, std::uint32_t& flags) {
  zolTreeControl* tree = row->GetTreeControl();
  if (!DELayerMgr_MayDelete(row->Layer()) || !tree) return;
  const zolDELayerMgrCtlPgC* page = LayerManagerPage();
  // The row to select next is worked out while this one is still in the tree, since its place
  // there is lost on removal.
  const std::int32_t after = DELayerMgr_LayerAfterDelete(row, page ? page->GetNewLayerArg() : 6);
  // Fetched and disabled before the deletion; the pointer is kept because the row can't be asked
  // for its dialog once it is deleted.
  zolDialog* dialog = row->GetDialog();
  if (dialog) dialog->Disable();
  // The table goes first: only if the layer is really deleted does its row leave the tree, so the
  // two stay in step.
  if (gLayers->DeleteLayer(row->Layer(), true, true)) {
    // The tree must let go of the row before the memory is freed, or the repaint below would reach
    // a dead item.
    tree->RemoveItem(row);
    delete row;
    tree->Repaint(1);
    tree->UpdateScrollBars(1);
    DELayerTreeMenusRedrawCurrentView();
    if (after > 0) tree->SelectByData(static_cast<std::uint32_t>(after));
    // The tree has just been repainted here, so pending requests are dropped, including one for a
    // row that no longer exists.
    flags &= ~(kRequestRepaintAll | kRequestRepaintRow);
  }
  // Reached on failure too, so the dialog can't stay disabled.
  if (dialog) dialog->SetEnabled(1);
}

}  // namespace

std::int16_t zolDELayerTreeItem::OnContextClick(std::uint32_t& flags, int x, int y) {
  if (!HasLayer()) return 0;
  const LayerId id = Layer();
  zolTreeControl* tree = GetTreeControl();
  zolTree* siblings = GetParentTree();
  int index = 0;
  // index is meaningful only when found is true, and found implies that siblings isn't null. The
  // move items are enabled on that basis, which is why cases 1 and 2 use siblings without a test.
  const bool found = siblings && siblings->FindItem(this, &index);
  const bool usesPen = gLayers->GetLayerNode(id)->ownPen;
  const bool anySelected = gSelect && gSelect->Count() > 0;
  RowMenu menu;
  menu.Add(1, kMoveUpText, found && index > 0);
  // With three siblings, index 0 can only move down, index 2 can only move up, and index 1 can do
  // both.
  menu.Add(2, kMoveDownText, found && index < siblings->CountItems(false) - 1);
  menu.Separator();
  menu.Add(4, kDELayerTreeMenusNewLayerText);
  menu.Add(5, kNewSubLayerText);
  menu.Add(6, kDELayerTreeMenusDeleteText, DELayerMgr_MayDelete(id));
  menu.Separator();
  menu.Add(8, kRenameText);
  menu.Separator();
  menu.Add(10, kShowAllText);
  menu.Add(11, kHideAllText);
  menu.Separator();
  menu.Add(13, kLockAllText);
  menu.Add(14, kUnlockAllText);
  // The move item is offered only while entities are selected; a long layer name is cut to fit the
  // buffer.
  if (anySelected) {
    menu.Separator();
    char text[512];
    std::snprintf(text, sizeof text, "%s '%s'", LanguageText(kMoveSelectionText).c_str(),
                  gLayers->GetLayerName(id, nullptr, 0));
    menu.Add(16, std::string(text));
  }
  // Layers with ids 1 and 2 get no pen item.
  if (id > 2) {
    menu.Separator();
    menu.Add(17, kLayerPenText, true, usesPen);
    if (usesPen) {
      const PenStyle* style = gPenStyles ? gPenStyles->GetStyle(gLayers->LayerPen(id).GetStyleIndex()) : nullptr;
      const std::string name = style && !style->name.empty() ? style->name : LanguageText(kNoStyleText);
      // A disabled line that just names the pen style in use, or the no-style text when there is
      // none.
      menu.Add(18, "(" + name + ")", false);
    }
  }
  const int chosen = menu.Track(tree, x, y);
  switch (chosen) {
    case 1:
      // The row and the layer are moved together, so the tree keeps the order of the table.
      siblings->MoveItemUp(this);
      gLayers->MoveLayerUp(id);
      flags |= kRequestRepaintAll;
      break;
    case 2:
      siblings->MoveItemDown(this);
      gLayers->MoveLayerDown(id);
      flags |= kRequestRepaintAll;
      break;
    case 4:
    case 5:
      // Item 5 passes this row as the one to create the sub-layer under; item 4 passes null.
      if (DELayerMgr_CreateLayer(tree, kRootLayer, chosen == 5 ? this : nullptr, 1, nullptr)) {
        flags |= kRequestRepaintAll;
        if (tree) tree->UpdateScrollBars(1);
      }
      break;
    case 6:
      // This object may be deleted when the call returns, so no member may be touched after it.
      DeleteRowLayer(this, flags);
      return 0;  // the row is gone
    case 8:
      if (tree) tree->BeginInPlaceEdit(0);
      break;
    case 10:
    case 11:
      // Works on user layers only, whereas the visibility column's menu covers all layer kinds.
      gLayers->ShowAllLayers(chosen == 10, kLayerKindUser, true, kRootLayer);
      flags |= kRequestRepaintAll;
      DELayerTreeMenusRedrawCurrentView();
      break;
    case 13:
    case 14:
      DELayerMgr_LockAll(chosen == 13 ? 1 : 0, &flags);
      break;
    case 16:
      if (GetLayerManagerHooks().moveSelectionToLayer) GetLayerManagerHooks().moveSelectionToLayer(id);
      break;
    case 17: {
      LayerItem* item = gLayers->GetLayerNode(id);
      // Flipped before the marks are set, because DELayerMgr_SetItemMarks reads ownPen to decide
      // on italic.
      item->ownPen = !item->ownPen;
      if (globals) {
        gLayers->SetLayerPen(id, globals->DefaultPen);
        gLayers->SetCurrentLayerPen(globals->DefaultPen);
      }
      std::uint32_t marks = 0;
      // The row is passed in the role it has now; the current row passed as the other one would
      // lose its bold mark.
      if (id == gLayers->CurrentLayerId())
        DELayerMgr_SetItemMarks(this, nullptr, &marks);
      else
        DELayerMgr_SetItemMarks(nullptr, this, &marks);
      flags |= marks;
      break;
    }
    default:
      break;
  }
  return 0;
}
