#pragma once
// The movie options of a screen capture: what is captured, the current
// drawing window, the main window or the whole screen.
#include <cstdint>

#include "ui/zolDialog.h"

class zolQTMovOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstMode = 102;

  explicit zolQTMovOptsDlgC(long captureMode);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  long captureMode = 1;
};

// 1 after OK with the chosen mode (1 drawing window, 2 main window, 3
// screen) in captureMode.
bool RunQTMovOptsDlg(long* captureMode);
