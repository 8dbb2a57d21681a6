#pragma once
// The steps of a dimension animation: from the start value to the end
// value in a number of steps, one per tick, once, looping back to the start
// or rebounding down again; and the hand steps of a paused animation.
#include <cstdint>

struct DcmVcrPlayback {
  double StartVal = 1.0;
  double EndVal = 10.0;
  std::uint16_t Steps = 20;
  bool Loop = false;
  bool Rebound = false;

  // Step 0 at the start value, running forward.
  void Begin();
  // What a tick asks for: a value applied (shown), and whether the
  // animation goes on (the timer restarted) or ends.
  struct TickResult {
    bool apply, goOn;
    double shown;
  };
  TickResult Tick();
  // The paused hand steps; false (nothing changed) where the step is not
  // possible.
  bool ToStart();
  bool Back();
  bool Forward();
  bool ToEnd();

  std::uint16_t Step = 0;
  std::int16_t Direction = 1;
  double Increment = 0.0;
  double Value = 0.0;
};
