/*
 * Runs repeating and one-shot timers against a tick clock of 60 per second. A timer enters the
 * manager's slot table when constructed and leaves it when destroyed. Starting one computes its
 * Due and asks the tick source to run; Tick then expires those that are due and switches the
 * source off once none is running.
 */
#include "base/zolTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

zolTimerMgr gTimerMgr;

namespace {

TimerTickStartFn gTickSource = nullptr;

void TickAll() { gTimerMgr.Tick(); }

void StartTicks(void (*tick)()) {
  if (gTickSource) gTickSource(tick);
}

// The tick count wraps: a Due just past the wrap still counts as reached once
// the count has passed it.
bool Reached(std::uint32_t now, std::uint32_t due) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

zolTimer::zolTimer(Callback callback, std::uint32_t interval) : Interval(interval), callback_(callback) {
  gTimerMgr.AddTimer(this);
}

zolTimer::~zolTimer() {
  if (alive_) *alive_ = false;
  gTimerMgr.RemoveTimer(this);
}

// Any non-zero argument becomes 1 before the comparison, so Activate(5) on a running timer is also
// a no-op and does not push Due back. A changed Interval therefore counts only from the next
// start.
void zolTimer::Activate(std::int16_t on) {
  const std::int16_t wanted = on ? 1 : 0;
  if (wanted == Active) return;
  Active = wanted;
  if (Active) {
    Due = gTimerMgr.Now() + Interval;
    gTimerMgr.TimerStarted();
  }
  OnEvent(Active ? kTimerStarted : kTimerStopped);
}

void zolTimer::Expire() { Activate(0); }

// On expiry a repeating timer restarts after its callback. Activate(0) inside that callback
// changes nothing, because the timer is already stopped; setting OneShot there is what prevents
// the restart.
void zolTimer::OnEvent(std::int32_t code) {
  if (code != kTimerExpired) {
    if (callback_) callback_(code);
    return;
  }
  Expire();
  bool alive = true;
  alive_ = &alive;
  if (callback_) callback_(code);
  // The flag lives on the stack, so it can still be read after the callback has deleted this
  // timer; no member may be touched before this test.
  if (!alive) return;
  alive_ = nullptr;
  if (!OneShot) Activate(1);
}

namespace {

// Ticks, at most half the clock's range: a longer interval would be taken
// for one already past and fire at once.
std::uint32_t IntervalTicks(double ticks) {
  constexpr double kLongest = 0x7FFFFFFF;
  return static_cast<std::uint32_t>(std::min(std::fabs(ticks), kLongest));
}

}  // namespace

// Computed in double, so large arguments cannot overflow before the clamp: 25 tenths give 25 * 60
// / 10 = 150 ticks.
void zolTimer::SetInterval(std::uint32_t tenths) { Interval = IntervalTicks(tenths * 60.0 / 10.0); }

// The sign is dropped and fractions are cut off: -0.25 tenths give 1.5, stored as 1 tick.
void zolTimer::SetIntervalF(float tenths) { Interval = IntervalTicks(tenths * 60.0 / 10.0); }

void zolTimer::SetIntervalSeconds(std::uint32_t seconds) { Interval = IntervalTicks(seconds * 60.0); }

void zolTimer::SetIntervalMinutes(std::uint32_t minutes) { Interval = IntervalTicks(minutes * 3600.0); }

bool zolTimerMgr::AddTimer(zolTimer* timer) {
  if (!timer) return false;
  // Emptied slots are reused, so the table grows only when all slots are taken.
  auto slot = std::find(slots_.begin(), slots_.end(), nullptr);
  if (slot != slots_.end()) {
    *slot = timer;
  } else {
    slots_.push_back(timer);
  }
  timer->OnEvent(kTimerRegistered);
  // A timer that is already running when it registers needs the tick source too.
  if (timer->Active) TimerStarted();
  return true;
}

bool zolTimerMgr::RemoveTimer(zolTimer* timer) {
  auto slot = timer ? std::find(slots_.begin(), slots_.end(), timer) : slots_.end();
  if (slot == slots_.end()) return false;
  *slot = nullptr;
  // A running timer reports kTimerStopped here before kTimerRemoved; a stopped one reports only
  // the removal.
  timer->Expire();
  timer->OnEvent(kTimerRemoved);
  return true;
}

std::uint32_t zolTimerMgr::Now(std::uint32_t* out) const {
  const std::uint32_t now = clock_ ? clock_() : TickCount();
  if (out) *out = now;
  return now;
}

void zolTimerMgr::Tick() {
  // Callbacks may create or delete timers during the loop. Slots are emptied but never erased, so
  // the indices stay valid, and access by index survives a reallocation. Slots appended meanwhile
  // wait for the next tick.
  const std::size_t count = slots_.size();
  const std::uint32_t now = Now();
  for (std::size_t i = 0; i < count; ++i) {
    zolTimer* timer = slots_[i];
    if (!timer || !timer->Active || !Reached(now, timer->Due)) continue;
    // The stop comes first, so a repeating timer's callback sees stopped, expired and started, in
    // that order.
    timer->Expire();
    timer->OnEvent(kTimerExpired);
  }
  // An idle program is not woken every 16 ms.
  const bool anyRunning = std::any_of(slots_.begin(), slots_.end(), [](const zolTimer* t) { return t && t->Active; });
  if (!anyRunning) StartTicks(nullptr);
}

void zolTimerMgr::TimerStarted() { StartTicks(TickAll); }

void SetTimerTickSource(TimerTickStartFn start) { gTickSource = start; }

std::uint32_t TickCount(std::uint32_t* out) {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  // Multiplying before dividing keeps the fraction: 1500 ms give 1500 * 60 / 1000 = 90 ticks,
  // while 16 ms still give 0.
  const auto ticks = static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count() * 60 / 1000);
  if (out) *out = ticks;
  return ticks;
}

int zolTimerMgr::CountTimers() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const zolTimer* t) { return t != nullptr; }));
}
