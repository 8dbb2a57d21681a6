#pragma once
// The sketch options dialog: a length and four choices. No command opens it
// yet; what the choices mean is left to the one that will.
#include <array>
#include <cstdint>

#include "ui/zolDialog.h"

struct SketchOptions {
  // The first three choices are one group, the fourth stands alone.
  std::array<std::int16_t, 4> choices{1, 0, 0, 0};
  // Inches.
  double length = 1.0;
};

class zolSketchDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kLengthLabel = 101, kLength = 102, kFirstChoice = 103;

  explicit zolSketchDlgC(const SketchOptions& options);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Whether every control the dialog reads was made.
  bool Complete() const;
  SketchOptions options;
};

// True after OK, with the choices and the length in options. False, with
// options as they were, after Cancel or when the dialog could not be made
// whole.
bool RunSketchDlg(SketchOptions* options);
