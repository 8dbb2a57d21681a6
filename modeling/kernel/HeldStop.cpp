/*
 * Within a HeldStop, the first yes from the interrupt check is kept per thread, so later UserStops
 * calls repeat it unasked and Over returns Interrupted.
 */
#include "kernel/src/HeldStop.h"

#include "kernel/Interrupt.h"

namespace kern::detail {

namespace {

struct StopState {
  bool holding = false;
  bool stopped = false;
};

thread_local StopState tStop;

bool AskCheck() {
  const InterruptCheck check = GetInterruptCheck();
  return check != nullptr && check();
}

}  // namespace

HeldStop::HeldStop() : outermost_(!tStop.holding) { tStop.holding = true; }

HeldStop::~HeldStop() {
  // Inner holds leave the state alone, so a stop met inside them still reaches the outermost one.
  if (outermost_) tStop = {};
}

Outcome HeldStop::Over(Outcome outcome) const { return tStop.stopped ? Fail(err::Interrupted) : outcome; }

Outcome HeldStop::Over(Outcome outcome, BodyPtr& out) const {
  if (!tStop.stopped) return outcome;
  if (outcome.ok()) out.reset();
  return Fail(err::Interrupted);
}

bool UserStops() {
  if (!tStop.holding) return AskCheck();
  if (!tStop.stopped) tStop.stopped = AskCheck();
  return tStop.stopped;
}

// Outside a hold this is false without asking the check.
bool MeasuringStops() { return tStop.holding && UserStops(); }

bool StopHeld() { return tStop.holding && tStop.stopped; }

}  // namespace kern::detail
