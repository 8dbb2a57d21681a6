#pragma once
// The modeless progress dialog of long operations: a message above a bar,
// and in its two-line form a sub-message above a second bar beneath them.
// The operation reads IsCancelled itself; closing the dialog's window asks
// for the cancel.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolProgressDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kMessageId = 101;
  static constexpr std::int32_t kBarId = 102;
  static constexpr std::int32_t kSubMessageId = 103;
  static constexpr std::int32_t kSubBarId = 104;
  static constexpr int kBarRange = 1000;

  explicit zolProgressDlgC(bool twoLines = false);
  bool HasTwoLines() const { return twoLines; }

  // Skips an unchanged text.
  void SetMessage(const char* text);
  // The bar shows fraction (clamped to 0..1) of its width.
  void SetProgress(double fraction);
  const std::string& GetMessage() const { return message; }
  // The bar's position, 0 to kBarRange.
  int GetBarPosition() const;
  // The second line and bar (nothing in the one-line form).
  void SetSubMessage(const char* text);
  void SetSubProgress(double fraction);
  const std::string& GetSubMessage() const { return subMessage; }
  int GetSubBarPosition() const;
  std::int16_t IsCancelled() const { return cancelled; }
  // Paints the dialog and its lines and bars now: the operation that shows
  // it keeps the event pump waiting.
  void Refresh();
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  void SetBar(std::int32_t id, double fraction);
  int BarPosition(std::int32_t id) const;

  bool twoLines = false;
  std::string message;
  std::string subMessage;
  std::int16_t cancelled = 0;
};
