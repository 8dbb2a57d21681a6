#pragma once
// The pen-style (43, with 44 and 45 for the user styles), pen-weight (46)
// and line-pattern (47) sub-menus of the entity context menus, each marking
// the value every target shares. Their choices run the Pen menu's commands,
// which act on the selected entities: after a context pick, the targets.
#include "cad_entities/core/commands/ContextMenu.h"

// The first item of the user styles in the pen-style sub-menu.
constexpr int kFirstUserStyleItem = 15;

void AddPenStyleMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
void AddWeightMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
void AddLinePatternMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
// The remove (44) and edit (45) sub-menus: item k names user style k.
zolMenu* AddRemovePenStyleMenu();
zolMenu* AddEditPenStyleMenu();
// The position of the pen style in sub-menu 43: a + 4 for a defined style a,
// 14 + k for user style k, 0 for a style outside the table.
int PenStyleItemPosition(int style);

// A choice in sub-menu 43: item 15 + k (user style k, table entry d + k
// after the d defined styles) applies style d + k.
void OnPenStyleMenu(int item);
// A choice in any of the sub-menus 43 to 47.
void OnContextPenMenu(int menuId, int item);
