#pragma once
// Plain system message boxes, for where the program's own dialogs cannot
// serve: start-up, low memory, saving and closing, file errors. Every box is
// topmost and task-modal. Texts by number come from the language table; a
// missing text shows as empty. Scripted runs answer them through
// plat::SetMessageBoxAnswerer.
#include <cstdint>
#include <string>

// The kinds of Alert, numbered apart from ShowMessageBox's: a warning and an
// error show the exclamation sign, a question asks Yes or No, information
// shows its sign; any other kind warns with the caption "Unknown Alert
// Option". True only for a question answered Yes.
enum AlertKind : int {
  kAlertWarning = 1,
  kAlertQuestion = 2,
  kAlertError = 3,
  kAlertInformation = 4,
};
bool Alert(int kind, const char* text, const char* caption);
int ShowOutOfMemoryBox();
// 1 Yes, 2 No, 4 Cancel.
int AskYesNoCancel(const char* text);
bool AskOkCancel();
bool AskDeleteUsedLayer();
bool ShowErrorBox(const char* caption);
bool ShowErrorText(const char* text);
// The system's text for an error number (errno), in English whatever the
// locale; "Unknown error N" for numbers it does not know.
std::string SystemErrorText(int code);
// A box owned by the frame window with the text of the last system error
// (errno as it is now) under the caption.
bool ShowLastErrorBox(const char* caption);

