#pragma once
// The modeless Edit Object dialog.

// Reloads the open dialog with the current selection (1 after creations and
// property edits, 0 after deletions and visibility changes).
void RefreshEntEditDlg(short flag);
