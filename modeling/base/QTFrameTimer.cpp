/*
 * Keeps the single frame timer and the capture function its expiries call; both may be absent.
 */
#include "base/QTFrameTimer.h"

#include <memory>

namespace {

MovieFrameCaptureFn gCapture = nullptr;
std::unique_ptr<QTFrameTimer> gFrameTimer;

}  // namespace

void QTFrameTimer::OnEvent(std::int32_t code) {
  if (code != kTimerExpired) return;
  // Stopped before the capture; the base class handles the expiry only afterwards.
  Activate(0);
  if (gCapture) gCapture();
  zolTimer::OnEvent(code);
}

void QTFrameTimer::SetFrameRate(double framesPerSecond) {
  const double rate = framesPerSecond >= 1 ? framesPerSecond : 1;
  // 25 frames a second give 0.4 tenths, hence the fractional interval.
  SetIntervalF(static_cast<float>(10.0 / rate));
}

void SetMovieFrameCapture(MovieFrameCaptureFn capture) { gCapture = capture; }

void CreateQTFrameTimer() {
  if (!gFrameTimer) gFrameTimer = std::make_unique<QTFrameTimer>();
}

void DeleteQTFrameTimer() { gFrameTimer.reset(); }

QTFrameTimer* GetQTFrameTimer() { return gFrameTimer.get(); }
