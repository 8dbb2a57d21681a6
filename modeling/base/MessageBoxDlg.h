#pragma once
// Message boxes of the application.
#include <functional>

// Style 4 asks Yes or No. Answers the pressed button; 0 when no box can be shown.
int RunMessageBoxDlg(const char* text, const char* title, int style);
// Kind 2 asks Yes or No, 4 OK or Cancel; answers whether the reply was
// positive. Nothing is shown, and the answer is no, while the application runs silently.
bool ShowMessageBox(int kind, const char* text, const char* title);

// The application-wide silent flag.
void SetSilentMessages(bool silent);
bool SilentMessages();

// Runs without a user (tests, scripted runs) answer the boxes through this
// instead of showing them: non-zero for Yes or OK, 0 for No or Cancel. An
// empty function restores the shown boxes.
using MessageBoxDlgAnswerer = std::function<int(const char* text, const char* title, int style)>;
void SetMessageBoxDlgAnswerer(MessageBoxDlgAnswerer answerer);
