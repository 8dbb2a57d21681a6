#pragma once
// The modal number-entry dialog: a prompt, one field holding a number (or an
// expression), OK and Cancel.
#include <functional>

// Runs the dialog with the prompt and *value in the field; 1 on OK with the
// number typed in *value, 0 (the value unchanged) when the user cancels or no
// dialog can run. OK on a text that is no finite number beeps and keeps the
// dialog open.
short RunNumberEntryDlg(const char* prompt, double* value);

// Answers in place of the user (the prompt and the value, as the dialog
// would); an empty function restores the dialog.
using NumberEntryDlgAnswerer = std::function<short(const char* prompt, double* value)>;
void SetNumberEntryDlgAnswerer(NumberEntryDlgAnswerer answerer);

// The number a field text stands for: false for an empty text, one that is
// no expression, or one that is not finite.
bool ReadNumberEntry(const char* text, double* value);
