#pragma once
// The modeless Edit Object dialog.

// Reloads the open dialog with the current selection (1 after creations and
// property edits, 0 after deletions and visibility changes).
void RefreshEntEditDlg(short flag);

// The Edit Object command: opens the dialog on the selection (flag 1 from
// the edit-selection command). Answers whether the dialog is open.
short EntEditDlgCommand(short flag);
// Whether the dialog is open.
bool IsEntEditDlgOpen();
