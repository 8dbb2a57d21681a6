#pragma once
// The text menus (135 text, 144 fonts, 146 style, 156 size): their choices
// change the selected texts, each choice one undo step, or the default text
// style when nothing is selected; their check marks show the style of the
// first selected text or the defaults.
#include <cstdint>

class TextClass;
struct TextStyle;

// The size item last chosen while nothing was selected.
extern short gLastSizeItem;
// Whether the size menu's preset labels are the metric ones (1), the inch
// ones (0), or not set yet (-1).
extern short gSizeLabelsMetric;

void TextMenuCommand(short menuId, short item);
// Whether the item has a command here.
bool TextMenuItemBuilt(short menuId, short item);

// --- on the selection (visible, selected texts of the current list) ---
void SetSelectedTextFont(short item);
void ToggleSelectedTextStyle(short item);
void SetSelectedTextSize(short item);
// Items 5 lower case, 6 upper case, 7 capital words, 9-11 justification.
void TextMenuEdit(short item);
TextClass* FirstSelectedText();

// --- check marks ---
// The first selected text's style (fromSelection 1, when there is one),
// else the defaults; the case items are enabled only for a selection.
void RefreshTextMenus(short fromSelection);
void UpdateTextMenuChecks(const TextStyle& style, short flag, float scale);
void CheckStyleItems(std::uint8_t style);
// The preset labels of the size menu for the document unit.
void UpdateSizePresetTexts();
void RefreshTextMenusForUnit();

// --- font palettes ---
// What the palettes are opened with (the selection); never null.
void* FontPaletteArgument();
// The palettes issue the text and dimension menu commands and refresh
// those menus.
void InstallFontPaletteHooks();
