#pragma once
// The modeless selection mask dialog.

// Refreshes the open dialog: 2 or 7, plus 8 for a total change.
void SelectMaskDlgCommand(short code);
