#pragma once
// The Text menu (menu 135) of the main bar with its fonts (144), size (156)
// and style (146) sub-menus, and the entries of the Dimension menu's two
// precision sub-menus (176 linear, 177 linear tolerance).
class zolMenu;

constexpr short kTextMenuId = 135;
constexpr short kTextFontMenuId = 144;
constexpr short kTextStyleMenuId = 146;
constexpr short kTextSizeMenuId = 156;
constexpr short kLinearPrecisionMenuId = 176;
constexpr short kLinTolPrecisionMenuId = 177;

zolMenu* BuildTextMenu();
// An empty sub-menu titled as the fonts menus are, that other code fills:
// menu id `menuId`, command base menuId * 256.
zolMenu* BuildEmptySubMenu(short menuId);
// Appends the sixteen entries of the linear precision menu to an empty
// menu: items 1 to 7 as decimals (".x") or, with `fractional`, as fractions
// ("1/2"); the unit formats 9 to 16 after a separator are the same in both.
// The command ids never change with the form.
void BuildLinearPrecisionMenu(zolMenu* menu, bool fractional);
// Appends the six items of the linear tolerance precision menu.
void BuildLinTolPrecisionMenu(zolMenu* menu);
