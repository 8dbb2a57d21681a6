#pragma once
// The generic prompt for three numbers at once: the X, Y and Z of a point or
// vector, as plain numbers (the caller decides their unit).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

class zolInputXYZDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kXId = 102, kYId = 103, kZId = 104, kPromptId = 105;

  // The three doubles are the caller's: the starting values, and the values
  // confirmed with OK.
  zolInputXYZDlgC(const char* prompt, double* x, double* y, double* z, void* clientData, std::uint32_t flags);
  ~zolInputXYZDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The X field opens with this text, the caret after it, in place of the
  // starting X: the key that asked for the dialog begins the X value.
  void StartXWith(const char* text) { startX_ = text ? text : ""; }

 private:
  double* x_;
  double* y_;
  double* z_;
  std::string startX_;
};

// 1 after OK with the typed values; 0, every value unchanged, after Cancel or
// the close box. OK is refused while a field holds a text that is no number;
// an emptied field keeps its value. A typed start opens the X field with it.
std::int16_t RunInputXYZDlg(const char* prompt, double* x, double* y, double* z, const char* typedX = nullptr);

// What OK takes from a field: the number, or the value kept for an empty
// text; false for a text that is no number.
bool ReadInputXYZField(const char* text, double* value);

// Runs without a user answer the prompt here: the prompt and the three
// starting values in, the values edited, 1 for OK. An empty function restores
// the dialog.
using InputXYZDlgAnswerer = std::function<std::int16_t(const char* prompt, double* x, double* y, double* z)>;
void SetInputXYZDlgAnswerer(InputXYZDlgAnswerer answerer);
