#pragma once
// The fonts menus, of the Text menu (144) and of the Dimension menu (178),
// filled from the font table: the select-font dialog's item first and last
// (item 255), between them the fonts in use and then the others, each item
// numbered by its font's table index.
#include <vector>

struct FontMenuSettings {
  // Items the fonts and the separator between their groups may take; kept
  // within 1 to 250 and to the number of fonts.
  int maxItems = 250;
  // Only TrueType fonts, and fonts in use.
  bool onlyTrueType = false;
};

// "NumFontItemsInMenu" and "OnlyShowTTFonts" of the section "Fonts" of the
// factory preferences file; the defaults without it.
FontMenuSettings ReadFontMenuSettings();

constexpr int kFontMenuSeparator = 0;
constexpr int kSelectFontItem = 255;
// The entries of a fonts menu in order: font-table indexes, with
// kFontMenuSeparator for a separator and kSelectFontItem for the dialog's item.
std::vector<int> FontMenuEntries(const FontMenuSettings& settings);

// Rebuilds the fonts menu `menuId` (144 or 178) of the main bar and enables
// its entry in the Text or Dimension menu when it lists a font. Nothing
// without the bar or the menu.
void BuildFontMenu(short menuId);
// Both fonts menus, after the fonts in use were marked.
void BuildFontMenus();
