#pragma once
// The generic prompt for one line of text, and the two runners on it that ask
// for a number (an expression with variables and units) or a 16-bit integer.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

class zolInputStrDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroupId = 101, kFieldId = 102;

  // The prompt and the buffer are the caller's and must outlive the dialog;
  // OK copies the field into the buffer, cut to size - 1 characters.
  zolInputStrDlgC(zolUserObj* parent, const char* prompt, char* buffer, std::int16_t size, void* clientData,
                  std::uint32_t flags);
  ~zolInputStrDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  // Widens the dialog, the prompt's frame and the field so that the prompt
  // shows whole.
  void FitPrompt();

  const char* prompt_;
  char* buffer_;
  std::int16_t size_;
};

// 1 with the number the typed text stands for in *value; 0, the value
// unchanged, on Cancel or a text that does not evaluate.
std::int16_t RunInputStrDlg(const char* prompt, double* value);
// 1 with the integer the typed text begins with; 0, the value unchanged, on
// Cancel, a text without a leading integer or one beyond 16 bits.
std::int16_t RunInputShortDlg(const char* prompt, std::int16_t* value);

// Runs the dialog without a parent on the caller's buffer of the given size;
// 1 after OK with the typed text in the buffer.
std::int16_t RunInputStrBuffer(const char* prompt, char* buffer, int size);

// The text-line prompt of the program (base/TextLinePrompt.h): true with the
// typed text in *text after OK. The field holds at most maxChars characters.
bool RunInputTextDlg(const char* prompt, std::string* text, int maxChars);

// What the runners take from the field's text.
bool ReadInputValue(const char* text, double* value);
bool ReadInputShort(const char* text, std::int16_t* value);

// Runs without a user answer the prompt here: the field's text in, the
// buffer (of the size given) edited, 1 for OK. An empty function restores the
// dialog.
using InputStrDlgAnswerer = std::function<std::int16_t(const char* prompt, char* buffer, int size)>;
void SetInputStrDlgAnswerer(InputStrDlgAnswerer answerer);
