#pragma once
// The shortcut manager: the dialog in which the user edits the key sets and
// records mouse strokes for commands (File menu item 15).

// Opens the shortcut manager. The dialog is not built yet: the status line
// and the log say that it is not available, and nothing changes.
void OpenShortcutManager();
