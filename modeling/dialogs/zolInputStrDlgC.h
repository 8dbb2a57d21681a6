#pragma once
// The modal text-entry dialog: a title, a prompt, one text field, OK and
// Cancel.
#include <functional>
#include <string>

class zolInputStrDlgC {
 public:
  // The text starts in the field; the answer is cut to size - 1 bytes on a
  // character boundary.
  zolInputStrDlgC(const char* prompt, const char* title, std::string text, int size);
  // 1 on OK with the text typed in Text(), 0 when the user cancels or no
  // dialog can run.
  short Run();
  const std::string& Text() const { return text_; }

 private:
  std::string prompt_, title_, text_;
  int size_;
};

// Answers in place of the user (prompt, title and the text, as the dialog
// would: 1 OK, 0 cancel); an empty function restores the dialog.
using InputStrDlgAnswerer = std::function<short(const char* prompt, const char* title, std::string* text)>;
void SetInputStrDlgAnswerer(InputStrDlgAnswerer answerer);
