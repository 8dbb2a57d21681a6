#pragma once
// A dialog that re-applies its state every few seconds once it has opened,
// so that what the user changes reaches the drawing without an Apply button.
#include <cstdint>

#include "base/zolTimer.h"
#include "ui/zolDialog.h"

class zolUpdateTimerDlgC;

// Calls its dialog's Apply (1) on every expiry and then runs again.
class DlgUpdateTimer : public zolTimer {
 public:
  DlgUpdateTimer(zolUpdateTimerDlgC* dialog, std::uint32_t ticks);
  void OnEvent(std::int32_t code) override;

 private:
  zolUpdateTimerDlgC* dialog_;
};

class zolUpdateTimerDlgC : public zolDialog {
 public:
  // The timer is registered, not running, until the dialog opens.
  zolUpdateTimerDlgC(std::int32_t id, const char* caption, const zolRect& rect, std::uint32_t seconds,
                     const char* name, std::uint32_t value, std::uint32_t style);
  ~zolUpdateTimerDlgC() override;

  // Re-applies the dialog's state; with 1 it also redraws the view when
  // something changed, with 0 it only computes.
  virtual int Apply(short flag) = 0;
  // Starts the timer when the dialog opens; the close box ends the dialog
  // and raises the input-interrupt byte.
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // Typing holds the timer, so that the view follows one period after the
  // last keystroke.
  void HoldTimer() { timer_.Activate(0); }
  void ReleaseTimer() { timer_.Activate(1); }
  DlgUpdateTimer& Timer() { return timer_; }

 private:
  DlgUpdateTimer timer_;
};
