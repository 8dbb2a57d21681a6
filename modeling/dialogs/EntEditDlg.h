#pragma once
// The modeless Edit Object dialog.

// Reloads the open dialog with the current selection (1 after creations and
// property edits, 0 after deletions and visibility changes).
void RefreshEntEditDlg(short flag);

// The Edit Object command: opens the dialog on the selection (flag 1 from
// the edit-selection command). A single selected entity that the kind's own
// editor takes is edited there instead. Answers whether the dialog is open.
short EntEditDlgCommand(short flag);

class EntData;
// The editor of entities edited in place (box texts in their rectangle):
// true when it took the entity. Null: every entity goes to the dialog.
using InPlaceEntityEditor = bool (*)(EntData* entity);
void SetInPlaceEntityEditor(InPlaceEntityEditor editor);
// Whether the dialog is open.
bool IsEntEditDlgOpen();
