#pragma once
// The question about a texture missing from its library folder: locate the
// file, go on without it, or ask no more in this load. The dialog grows with
// its message; the button pressed is kept for the caller.
#include <cstdint>
#include <string_view>

#include "ui/zolDialog.h"

// The message area of a message: 200 wide up to 35 characters a line, else
// 5 per character and 20 (at most 800); 12 per line with three lines more
// (at most 600).
struct SkipTexturesMessageArea {
  int width = 0, height = 0;
};
SkipTexturesMessageArea SkipTexturesMessageSize(std::string_view message);

class zolSkipUnexistedTexturesDlg : public zolDialog {
 public:
  static constexpr std::int32_t kMessage = 101;

  zolSkipUnexistedTexturesDlg(const char* message, std::uint32_t value, std::uint32_t style);
  ~zolSkipUnexistedTexturesDlg() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The button that closed the dialog: kIdYes (locate), kIdNo, kIdCancel
  // (skip all); -1 before one was pressed.
  std::int32_t PressedButton() const { return pressed_; }

 private:
  std::int32_t pressed_ = -1;
};

// Installs the dialog, the file dialog and the result boxes as the way the
// missing-texture check asks the user.
void InstallMissingTextureDialog();
