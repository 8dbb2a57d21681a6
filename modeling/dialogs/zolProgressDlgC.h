#pragma once
// The modeless progress window of long operations: one or two message
// lines, one or two bars that the dialog paints itself, and on request a
// Cancel button. It opens in front of its owner with the keyboard, so that
// Escape stops the job (Escape is Cancel where there is a Cancel button). The operation that owns it shows it, feeds it texts and
// fractions, polls IsCancelled after pumping events, hides and destroys it.
#include <cstdint>

#include "ui/zolDialog.h"

// Style flags: a second line with a second bar; a Cancel button; a second
// line without a bar (the second bar wins when both are set).
constexpr std::uint32_t PROGDLG_SUBBAR = 1, PROGDLG_CANCEL = 2, PROGDLG_SUBTEXT = 4;

class zolProgressDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kMessageId = 101;
  static constexpr std::int32_t kBarFrameId = 102;
  static constexpr std::int32_t kSubMessageId = 103;
  static constexpr std::int32_t kSubBarFrameId = 104;
  static constexpr int kTextBytes = 256;
  // The bar areas in client pixels, right and bottom inclusive.
  static constexpr zolRect kBarArea{16, 28, 263, 50};
  static constexpr zolRect kSubBarArea{16, 84, 263, 105};
  static constexpr std::uint32_t kBarColor = 0x0000FF, kSubBarColor = 0x1E90FF;  // RGB

  // style1 holds the dialog's creation flags (0: modeless, default window);
  // style2 is kept for callers and changes nothing.
  explicit zolProgressDlgC(std::uint32_t style = 0, std::uint32_t style1 = 0, std::uint32_t style2 = 0);
  zolProgressDlgC(zolUserObj* owner, std::uint32_t style, std::uint32_t style1 = 0, std::uint32_t style2 = 0);
  ~zolProgressDlgC() override;

  std::uint32_t GetStyle() const { return style; }
  // Unchanged texts are skipped unless forced; null shows an empty line;
  // a text is kept to 255 bytes, cut on a whole UTF-8 character.
  void SetMessage(const char* text, std::int16_t force = 0);
  void SetSubMessage(const char* text, std::int16_t force = 0);
  const char* GetMessage() const { return message; }
  const char* GetSubMessage() const { return subMessage; }
  // The fraction done, clamped to 0..1 (not a number counts as 0); the bar
  // is repainted before the call returns when its filled pixels change.
  void SetProgress(double fraction);
  void SetSubProgress(double fraction);
  double GetProgress() const { return position; }
  double GetSubProgress() const { return subPosition; }
  // 1 for good once Cancel was pressed (or the close box used where there
  // is a Cancel button).
  std::int16_t IsCancelled() const { return cancelled; }
  // A line's width in pixels (0 when the style has no such line); a width
  // of 0 or less hides the line.
  std::int16_t GetMessageWidth();
  std::int16_t GetSubMessageWidth();
  void SetMessageWidth(std::int16_t width);
  void SetSubMessageWidth(std::int16_t width);

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 protected:
  // The job's Escape must reach the program while the box is up.
  bool TakesKeyboardWhenShown() const override { return true; }

 private:
  void CreateControls();
  void SetLine(std::int32_t id, char* stored, const char* text, std::int16_t force);
  void MoveBar(const zolRect& area, double* stored, double fraction);
  std::int16_t LineWidth(std::int32_t id);
  void SetLineWidth(std::int32_t id, std::int16_t width);
  void PaintBars();

  std::uint32_t style = 0;
  char message[kTextBytes] = {};
  double position = 0;
  char subMessage[kTextBytes] = {};
  double subPosition = 0;
  std::int16_t cancelled = 0;
};
