#include "windows/system/TickTimer.h"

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
  const std::uint64_t start = plat::TickCount64();
  while (plat::TickCount64() - start < static_cast<std::uint64_t>(n) * 10) {
  }
}
