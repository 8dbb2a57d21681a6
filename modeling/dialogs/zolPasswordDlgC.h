#pragma once
// The prompt for the password of a protected drawing: a masked field, OK and
// Cancel. The typed text leaves the dialog only through TakePassword; the
// field is emptied when the dialog ends and every copy is wiped.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolPasswordDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDialogId = 111, kFieldId = 112, kLabelId = 113;
  static constexpr int kMaxChars = 1023;

  explicit zolPasswordDlgC(zolUserObj* owner);
  ~zolPasswordDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The password entered before OK, moved out; the dialog keeps no copy.
  std::string TakePassword();

 private:
  std::string password;
};

// The shell's prompter (base/DrawingPassword.h): runs the dialog without an
// owner; true with the typed text after OK.
bool RunPasswordPrompt(std::string* password);
