#pragma once
// Message boxes of the application.
#include <functional>

// The style word: the low bits choose the buttons (2 OK and Cancel, 4 Yes and
// No, else one OK), bit 0x80 makes the second button the default. Answers 1
// for OK or Yes, 0 for Cancel, No or the close box; 0 without a box for a
// null text or while the application runs silently.
int RunMessageBoxDlg(const char* text, const char* title, int style);

// The kinds of box ShowMessageBox shows (and the file roads ask through their
// hook). A question asks Yes or No and an OK-or-Cancel box OK or Cancel; the
// other kinds show their text with one OK button and differ only in what they
// tell. Any other number is taken as a box with one OK button.
enum MessageBoxKind : int {
  kMessageBoxPlain = 0,  // no kind of its own
  kMessageBoxInformation = 1,
  kMessageBoxQuestion = 2,
  kMessageBoxError = 3,  // a failure or a warning
  kMessageBoxOkCancel = 4,
};

// Answers whether the reply was positive. Nothing is shown, and the answer is
// no, while the application runs silently.
bool ShowMessageBox(int kind, const char* text, const char* title);
// The style ShowMessageBox gives a kind: a question 0x104, OK-or-Cancel 0x201,
// any other 0x301.
int MessageBoxStyleOfKind(int kind);

// The box with a "do not show again" check box. A message the user silenced
// (the section named key of "MessageBox.ini") is answered without a box: 0
// for style 1, else the answer remembered with the tick.
int RunMessageBoxDlgOnce(const char* text, const char* title, int style, const char* key);
bool GetMessageBoxDoNotShow(const char* key);
bool GetMessageBoxDefaultAnswer(const char* key);
void SetMessageBoxAnswer(const char* key, bool doNotShow, bool answer);

// The application-wide silent flag.
void SetSilentMessages(bool silent);
bool SilentMessages();

// Runs without a user (tests, scripted runs) answer the boxes through this
// instead of showing them: non-zero for Yes or OK, 0 for No or Cancel. An
// empty function restores the shown boxes.
using MessageBoxDlgAnswerer = std::function<int(const char* text, const char* title, int style)>;
void SetMessageBoxDlgAnswerer(MessageBoxDlgAnswerer answerer);
// The shell shows the boxes through this (same answers); without it, and
// without an answerer, a box is logged and answered no.
void SetMessageBoxDlgShower(MessageBoxDlgAnswerer shower);

// The box with the check box: the answer, and *doNotShow set when the user
// ticked it. The answerer stands in for the user as above; without one,
// RunMessageBoxDlgOnce falls back on the plain answerer (never ticked).
using MessageBoxDlgOnceAnswerer =
    std::function<int(const char* text, const char* title, int style, bool* doNotShow)>;
void SetMessageBoxDlgOnceAnswerer(MessageBoxDlgOnceAnswerer answerer);
void SetMessageBoxDlgOnceShower(MessageBoxDlgOnceAnswerer shower);
