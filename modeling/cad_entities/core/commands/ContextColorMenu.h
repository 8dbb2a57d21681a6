#pragma once
// The colour sub-menu of the entity context menus: eight fixed pen colours
// and the colour dialog, checked on the colour all targets share.
#include <functional>

#include "cad_entities/core/commands/ContextMenu.h"
#include "math/RGBColor.h"

// The item that opens the colour dialog.
constexpr int kColorDialogItem = 9;

// The colour of items 1 to 8; black for any other item.
RGBColor StandardMenuColor(int item);
// The first item 1 to 8 of the colour, 10 when none has it.
int StandardColorIndex(RGBColor color);
// Sub-menu 40; nothing without targets.
void AddColorMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
zolMenu* MakeColorMenu(const ContextTargets& targets);
// Gives every target the item's colour as one undo group; false when the
// colour dialog was dismissed (nothing changed).
bool OnColorMenu(const ContextTargets& targets, int item);

// Asks for a colour starting from *color; false when dismissed. An empty
// function puts the system colour dialog back.
using ContextColorChooser = std::function<bool(RGBColor* color)>;
void SetContextColorChooser(ContextColorChooser chooser);
