#pragma once
// Plain system message boxes, for where the program's own dialogs cannot
// serve: start-up, low memory, saving and closing, file errors. Every box is
// topmost and task-modal. Texts by number come from the language table; a
// missing text shows as empty. Scripted runs answer them through
// plat::SetMessageBoxAnswerer.
#include <cstdint>

// Kinds 1 and 3 warn, 2 asks Yes/No, 4 informs; others warn with the caption
// "Unknown Alert Option". True only for kind 2 answered Yes.
bool Alert(int kind, const char* text, const char* caption);
int ShowOutOfMemoryBox();
// 1 Yes, 2 No, 4 Cancel.
int AskYesNoCancel(const char* text);
bool AskOkCancel();
bool AskDeleteUsedLayer();
bool ShowErrorBox(const char* caption);
bool ShowErrorText(const char* text);

// The program's message boxes (RunMessageBoxDlg) shown as system boxes: 1 for
// Yes or OK, 0 for anything else.
int RunSystemMessageBox(const char* text, const char* title, int style);
