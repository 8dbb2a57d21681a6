#pragma once
// The modeless progress dialog of long operations: a message above a bar.
// The operation reads IsCancelled itself; closing the dialog's window asks
// for the cancel.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolProgressDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kMessageId = 101;
  static constexpr std::int32_t kBarId = 102;
  static constexpr int kBarRange = 1000;

  zolProgressDlgC();

  // Skips an unchanged text.
  void SetMessage(const char* text);
  // The bar shows fraction (clamped to 0..1) of its width.
  void SetProgress(double fraction);
  const std::string& GetMessage() const { return message; }
  // The bar's position, 0 to kBarRange.
  int GetBarPosition() const;
  std::int16_t IsCancelled() const { return cancelled; }
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::string message;
  std::int16_t cancelled = 0;
};
