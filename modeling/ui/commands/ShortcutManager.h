#pragma once
// The shortcut manager: the dialog in which the user edits the key sets and
// records mouse strokes for commands (File menu item 15).
#include <cstdint>

// Opens the shortcut manager dialog. Where no dialog can be shown the
// status line and the log say that it is not available, and nothing changes.
void OpenShortcutManager();

// The shortcut manager's stroke entry: while the dialog is open the stroke
// is bound to its selected command (1); otherwise the command bound to the
// code runs (1), or nothing (0; also for code 0).
short RunStrokeCommand(std::uint32_t code);
