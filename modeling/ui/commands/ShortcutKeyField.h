#pragma once
// Keys with their modifiers as shortcuts: the code of a key press, the
// shortcut manager's Key field that shows a pressed key instead of acting on
// it, and the running of a shortcut pressed with Ctrl or with a function key.
#include "plat/types.h"
#include "ui/commands/KeySet.h"

// The code of a key press that only a shortcut can mean: a function key
// (with any of Ctrl and Shift), or a letter or digit with Ctrl (and Shift).
// 0 for typed text, for keys held with Alt (the menus' letters) and for
// keys that are no shortcut's.
KeyCode ShortcutKeyOfPress(int vk, bool ctrl, bool shift, bool alt);

// The edit box that takes such presses as its text (0: none).
void SetShortcutKeyField(plat::Wnd edit);
plat::Wnd ShortcutKeyField();
// A key press sent to the field: its key's text ("Ctrl+Shift+E", "F9")
// fills the field, chosen whole; true when the press was taken.
bool ShortcutKeyFieldTakesPress(plat::Wnd target, int vk, bool ctrl, bool shift, bool alt);
