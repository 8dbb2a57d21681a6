#pragma once
// The movie options of a screen capture: what is captured (the current
// drawing window, the main window or the whole screen) and how many frames a
// second.
#include <cstdint>

#include "ui/zolDialog.h"

struct MovieCaptureOptions {
  static constexpr long kMinRate = 1, kMaxRate = 30;
  // Given to the dialog: the stored value, or none stored (then the main
  // window).
  static constexpr long kStoredMode = 200, kNoMode = 100;
  long mode = kStoredMode;  // 1 drawing window, 2 main window, 3 screen
  long rate = 1;            // frames a second
};

// A whole number of frames a second within the limits; false otherwise.
bool ReadCaptureRate(const char* text, long* rate);

class zolQTMovOptsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstMode = 102, kRateLabel = 105, kRate = 106;

  // The mode given may ask for the stored one ("CaptureMode" of the
  // dialog's section, which the dialog never writes); it is resolved and
  // shown when the dialog opens.
  explicit zolQTMovOptsDlgC(const MovieCaptureOptions& options);
  ~zolQTMovOptsDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void Opened();
  // The mode the three switches give: the drawing window, else the screen
  // when only it is on, else the main window.
  long ChosenMode() const;
  MovieCaptureOptions options;
};

// True after OK, with the choices in options.
bool RunQTMovOptsDlg(MovieCaptureOptions* options);
