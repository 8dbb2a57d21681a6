/*
 * Filters progress reports by the global switches, the kind of display and how far the work has
 * come. The busy cursor takes its own path, paced by the clock and reached even while printing.
 * Other kinds are dropped during printing and then have to pass the step test.
 */
#include "ui/Progress.h"

#include "base/AppContext.h"
#include "base/Log.h"
#include "plat/pump.h"

namespace {

std::int16_t gDisplayEnabled = 1;
std::int16_t gBarDrawn = 0;
std::uint8_t gCursorFrame = 15;
std::uint32_t gLastFrameTime = 0;

// Sixtieths of a second; multiplying first keeps short times exact, as 50 ms gives 3.
std::uint32_t TickCount() { return static_cast<std::uint32_t>(plat::TickCount64() * 60 / 1000); }
ProgressClock gClock = TickCount;

bool Printing() { return globals && globals->Printing; }

}  // namespace

void SetProgressDisplayEnabled(std::int16_t on) { gDisplayEnabled = on; }
std::uint8_t BusyCursorFrame() { return gCursorFrame; }
void SetProgressClock(ProgressClock clock) { gClock = clock ? clock : TickCount; }

bool ProgressReportPasses(std::int16_t kind, std::int32_t total, std::int32_t step, std::int32_t current) {
  if (total < 5) return false;
  // Also keeps the modulo below from dividing by zero.
  if (step < 1 || kind == kProgressDialog) step = 1;
  // With total 100 and step 10, current 30 passes and 35 does not; 100 passes whatever the step,
  // so the end is reported.
  if (current <= total - 1 && step != 1 && current % step != 0) return false;
  return true;
}

void ShowProgress(std::int16_t kind, const char*, std::int32_t total, std::int32_t step, std::int32_t current) {
  if (globals && !globals->ProgressEnabled) return;
  if (!gDisplayEnabled) return;
  if (kind == kProgressBusyCursor) {
    // The unsigned difference stays right when the tick count wraps.
    if (gClock() - gLastFrameTime > 2) {
      // The cursor table is not loaded yet: the frame only advances.
      if (++gCursorFrame > 18) gCursorFrame = 15;
      gLastFrameTime = gClock();
    }
    return;
  }
  if (Printing() || !ProgressReportPasses(kind, total, step, current)) return;
  if (kind == kProgressStatusBar) {
    gBarDrawn = 1;
    return;  // nothing to draw on until the status line exists
  }
  if (kind == kProgressDialog) Log::Trace("Progress dialog is not available yet.");
}

void EndProgress(std::int16_t) {
  if (Printing()) return;
  gBarDrawn = 0;
}
