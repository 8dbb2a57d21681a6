#pragma once
// The display-level sub-menu of the entity context menus and the commands
// that hide the targets or everything else; each is one undo step.
#include "cad_entities/core/commands/ContextMenu.h"

// The display level an item of the sub-menu sets (2 outside 1 to 5).
short DisplayLevelOfItem(int item);
// Sub-menu 37, checked on the level every target shares.
void AddDisplayLevelMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
zolMenu* MakeDisplayLevelMenu(const ContextTargets& targets);
void OnDisplayLevelMenu(const ContextTargets& targets, int item);
// Hides the targets and unselects them.
void HideTargets(const ContextTargets& targets);
// Hides and unselects every visible entity of the active context that is
// not a target; the number hidden.
int HideOthers(const ContextTargets& targets);
