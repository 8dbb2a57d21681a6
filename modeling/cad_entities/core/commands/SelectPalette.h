#pragma once
// The "Select:" palette behind the main palette's first button: plain
// selection, the eyedropper and deep selection.
class PopUpClass;

extern PopUpClass* gSelectPalette;

// Creates the palette once and attaches it to item 0 of the main palette,
// which must exist; the palette area builder of the selection.
void BuildSelectPalette();
// Runs the palette's current tool until the tool changes; a double-click on
// Select selects everything instead.
void SelectPaletteDispatch();
// True while the main palette's first tool is the Select palette's deep
// selection.
short IsSelectDeepActive();
