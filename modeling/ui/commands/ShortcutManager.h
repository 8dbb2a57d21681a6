#pragma once
// The shortcut manager: the dialog in which the user edits the key sets and
// records mouse strokes for commands (File menu item 15).
#include <cstdint>

// Opens the shortcut manager. The dialog is not built yet: the status line
// and the log say that it is not available, and nothing changes.
void OpenShortcutManager();

// The shortcut manager's stroke entry: a stroke code from the mouse strokes
// runs the command bound to it (1), or nothing (0; also for code 0). While
// the dialog records a stroke it would take the code itself.
short RunStrokeCommand(std::uint32_t code);
