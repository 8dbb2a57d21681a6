#pragma once
// The Text menu's commands on the text style that new texts take: a font of
// the fonts menu (144), a size of the size menu (156, or one typed into the
// size dialog) and the style bits (146); and the check marks that show that
// style. No entity kind holds text yet, so no command changes entities.

void TextMenuCommand(short menuId, short item);
// Whether the item has a command here.
bool TextMenuItemBuilt(short menuId, short item);
// Checks the style's font, size and style bits in menus 144, 156 and 146.
void UpdateTextMenuMarks();

// Points of the size items 1 to 9 and 11 to 15; 0 for every other item.
int TextSizeItemPoints(short item);
// The size item of a number of points; 0 when none has it.
short TextSizeItemOf(double points);
// The font the marks show: the first selected entity's that has one, else
// the text style's.
short CurrentTextFont();
