#include "windows/system/TickTimer.h"

#include <chrono>
#include <thread>

#include "plat/pump.h"

namespace {

constexpr std::uint32_t kTickMilliseconds = 16;

TickFn gCallback = nullptr;
std::uint32_t gTimerId = 0;

void TickTimerProc() {
  if (gCallback) gCallback();
}

}  // namespace

void StartTickTimer(TickFn callback) {
  gCallback = callback;
  if (callback && !gTimerId) {
    // A thread timer under an id of the queue's choosing, so that it never
    // replaces another thread timer.
    gTimerId = plat::SetTimer(0, 0, kTickMilliseconds, TickTimerProc);
  } else if (!callback && gTimerId) {
    plat::KillTimer(0, gTimerId);
    gTimerId = 0;
  }
}

bool TickTimerRunning() { return gTimerId != 0; }

void DelayTicks(int n) {
  if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10 * n));
}
