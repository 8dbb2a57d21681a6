#pragma once
// Ctrl, Shift and Alt turned into time stamps and hook calls of the
// application context. A stamp is 0 while the key (combination) is up, the
// clock in milliseconds while it is held and -1 right after its release was
// reported.
#include <cstdint>
#include <functional>

class AppContext;

// When Ctrl was used in a combination, the Ctrl hook's answer; while non-zero
// the release of Ctrl is not reported as a Ctrl-alone release.
extern int ControlComboLatch;

struct ModifierKeysDown {
  bool ctrl = false, shift = false, alt = false;
  // Another key or a button was pressed while Ctrl was held, since its press.
  bool withCtrl = false;
};

// One step of the state machine; wake ends a blocking wait of the pump. now is
// never 0 or -1.
void StepModifierState(AppContext& ctx, ModifierKeysDown keys, int now, const std::function<void()>& wake);

// Reads the keys and steps the machine; nothing without the application
// context or while no drawing window is current.
void PollModifierKeys();
// Whether the key is held down now (its high bit).
std::uint16_t IsKeyDown(int virtualKey);

// Milliseconds of the monotonic clock as a stamp (never 0 or -1).
int ModifierStampNow();
