#pragma once
// The user's interrupt (kernel/Interrupt.h) asked while a construction
// measures its faces, and held once answered.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// While one lives on this thread (a blend or bevel construction), what
// measures its faces and pieces asks the user's interrupt check (the
// contact searches of EdgeContacts.h, a creased sweep's cuts, the checks
// and booleans on its own pieces), and a stop once asked holds for all the
// work done until the outermost is gone: the check is not asked again (the
// shell's takes the key it answers to), every later search, check and
// boolean stops at once. Nested ones share the outermost's.
class HeldStop {
 public:
  HeldStop();
  ~HeldStop();
  HeldStop(const HeldStop&) = delete;
  HeldStop& operator=(const HeldStop&) = delete;
  // The outcome, or err::Interrupted once the user asked to stop (a body
  // made all the same is not handed back in out).
  Outcome Over(Outcome outcome) const;
  Outcome Over(Outcome outcome, BodyPtr& out) const;

 private:
  bool outermost_;
};

// Whether the user asks to stop: within a HeldStop true from the first
// time the check said so, without asking it again; outside one the check
// is asked each time.
bool UserStops();
// As UserStops within a HeldStop; outside one false, the check not asked
// (a search whose construction cannot say it was interrupted does not
// ask).
bool MeasuringStops();
// Whether a stop has been asked within the live HeldStop.
bool StopHeld();

}  // namespace kern::detail
