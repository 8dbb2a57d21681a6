#pragma once
// A countdown of a number of timer periods, restarted in full by Start:
// each step but the last reports the steps left; the last one stops the
// timer, reports 0 and ends the countdown. Previews that follow edits use
// it so that a burst of edits gives one render.
#include <cstdint>

#include "base/zolTimer.h"

class zolCountdownTimer : public zolTimer {
 public:
  static constexpr std::int32_t kSteps = 10;

  zolCountdownTimer() : zolTimer(nullptr, 0) { gTimerMgr.AddTimer(this); }
  ~zolCountdownTimer() override {
    zolTimer::Activate(0);
    gTimerMgr.RemoveTimer(this);
  }

  void Start() {
    steps_ = kSteps;
    Countdown(steps_);
    Activate(1);
  }
  void Stop() {
    Countdown(0);
    Activate(0);
  }
  void OnEvent(std::int32_t code) override {
    if (code != kTimerExpired) return;
    Activate(0);
    if (--steps_ > 0) {
      Activate(1);
      Countdown(steps_);
      return;
    }
    steps_ = 0;
    Stop();
    CountdownEnded();
  }
  std::int32_t Steps() const { return steps_; }

 protected:
  // The steps left, 10 down to 1, and 0 when the countdown stops.
  virtual void Countdown(std::int32_t steps) = 0;
  // After the last step.
  virtual void CountdownEnded() = 0;

 private:
  std::int32_t steps_ = 0;
};
