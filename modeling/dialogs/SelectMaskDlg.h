#pragma once
// The modeless selection mask palette and its commands.
#include <cstdint>

class zolSelectMaskDlgC;

// 0x10 at start-up: shows the palette when it was shown at the last exit;
// 0x20 at exit: remembers whether it is shown; any other code refreshes the
// shown palette: 1 kinds, 2 layers, 4 colours, plus 8 for a total change.
void SelectMaskDlgCommand(short code);
// Non-zero: shows the palette (made on first use) or hides it, the Window
// menu's check following; zero: deletes it (at shutdown).
void ToggleSelectMaskDlg(short data);
// While the palette exists but is hidden (or with force) everything becomes
// pickable again; a pass with nothing masked changes nothing.
void ResetSelectMaskWhenHidden(bool force);
// The palette, or null.
zolSelectMaskDlgC* GetSelectMaskDlg();
