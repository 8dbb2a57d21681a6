#include "cad_entities/core/commands/DocumentMenus.h"

#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/AttributeCommands.h"
#include "cad_entities/core/commands/CrossHatchCommand.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "cad_entities/core/commands/VerifyCommands.h"
#include "misc/SelectSet.h"
#include "ui/commands/EditMenu.h"

namespace {

constexpr short kDrawMenuId = 134;
constexpr short kEditItemSelectChain = 5;
constexpr short kEditItemShowPoints = 8;
constexpr short kEditItemCut = 9;
constexpr short kEditItemCopy = 10;
constexpr short kEditItemToQuillmar = 14;

bool AnySelection() {
  return (gSelect && gSelect->Count() > 0) || CountSelected(0) > 0;
}

}  // namespace

void EnableMenuItems(short menuId, std::initializer_list<short> items, bool enable) {
  for (const short item : items) MenuEnableItem(menuId, item, enable);
}

void UpdateEditSelectionItems() {
  if (AnySelection()) {
    EnableMenuItems(kEditMenuId, {kEditItemCopy, kEditItemCut, kEditItemSelectChain}, true);
    MenuEnableItem(kEditMenuId, kEditItemToQuillmar, IsQuillmarInstalled());
  } else {
    EnableMenuItems(kEditMenuId, {kEditItemCopy, kEditItemCut, kEditItemToQuillmar}, false);
  }
}

void UpdateShowPointsCheck(short mode) {
  const bool on = mode == 1 ? GetShowPointsState() != 0 : (globals && globals->ShowPointsDefault);
  MenuCheckItem(kEditMenuId, kEditItemShowPoints, on);
}

void UpdateSelectionMenus(short mode) {
  const bool on = mode == 1 && CountSelected(0) > 0;
  EnableMenuItems(141, {1, 2, 3}, on);
  EnableMenuItems(131, {7, 8}, on);
  EnableMenuItems(kEditMenuId, {16, 17, 18, 19, 24, 20}, on);
  EnableMenuItems(137, {6, 7, 9, 10, 12, 13}, on);
  if (!on) EnableMenuItems(137, {8, 4}, false);
}

bool AnySelectedInDrawingView() {
  if (!gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (x && x->Header.Selected && x->IsVisible() && x->Header.TestBits(EntBits::kDrawingViewMark, 0)) return true;
  }
  return false;
}

void UpdateDocumentMenus(short selectionChanged) {
  if (!gEntList) return;
  UpdateEditSelectionItems();
  if (selectionChanged == 1) {
    UpdateShowPointsCheck(1);
    UpdateSelectionMenus(1);
    CrossHatchDlg_UpdateMenu(1);
  } else {
    UpdateSelectionMenus(2);
    UpdateShowPointsCheck(2);
    CrossHatchDlg_UpdateMenu(2);
    if (CanPaste()) MenuEnableItem(kEditMenuId, kPasteItem, true);
    MenuEnableItem(138, 4, true);
  }
  const bool drawingView = AnySelection() && AnySelectedInDrawingView();
  EnableMenuItems(kDrawMenuId, {1, 2, 3, 4}, !drawingView);
  VerifyUpdateMenu();
}
