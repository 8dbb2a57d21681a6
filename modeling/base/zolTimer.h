#pragma once
// Timer objects counted in ticks of 1/60 second. Every timer registers itself
// in the one timer manager, which the shell's 16 ms tick timer drives.
#include <cstdint>
#include <vector>

// Event codes of zolTimer::OnEvent and of the callback.
constexpr std::int32_t kTimerRegistered = 0;
constexpr std::int32_t kTimerStarted = 1;
constexpr std::int32_t kTimerExpired = 2;
constexpr std::int32_t kTimerStopped = 3;
constexpr std::int32_t kTimerRemoved = 4;

class zolTimer {
 public:
  using Callback = int (*)(std::int32_t code);

  explicit zolTimer(Callback callback = nullptr, std::uint32_t interval = 0);
  virtual ~zolTimer();
  zolTimer(const zolTimer&) = delete;
  zolTimer& operator=(const zolTimer&) = delete;

  // Starting sets Due to now + Interval; a start of a running timer or a stop
  // of a stopped one changes nothing.
  virtual void Activate(std::int16_t on);
  virtual void Expire();
  // Expiry: stop, the callback, then a new period unless OneShot is set.
  virtual void OnEvent(std::int32_t code);

  void SetInterval(std::uint32_t tenths);
  void SetIntervalF(float tenths);
  void SetIntervalSeconds(std::uint32_t seconds);
  void SetIntervalMinutes(std::uint32_t minutes);
  void SetCallback(Callback callback) { callback_ = callback; }

  std::int16_t Active = 0;
  std::uint32_t Interval = 0;
  std::uint32_t Due = 0;
  std::int16_t OneShot = 0;

 private:
  Callback callback_;
  // Set while the expiry callback runs; the destructor clears what it points
  // at, so that a timer deleted by its own callback is not touched again.
  bool* alive_ = nullptr;
};

class zolTimerMgr {
 public:
  using Clock = std::uint32_t (*)();

  zolTimerMgr() = default;
  zolTimerMgr(const zolTimerMgr&) = delete;
  zolTimerMgr& operator=(const zolTimerMgr&) = delete;

  // The first empty slot or a new one; event 0. False for no timer.
  bool AddTimer(zolTimer* timer);
  // The slot becomes empty, then the timer stops and gets event 4.
  bool RemoveTimer(zolTimer* timer);
  std::uint32_t Now(std::uint32_t* out = nullptr) const;
  // Expires every running timer whose Due has come.
  void Tick();
  // Keeps the shell's tick running while a timer runs.
  void TimerStarted();

  // Replaces the tick clock (tests); null restores the monotonic one.
  void SetClock(Clock clock) { clock_ = clock; }
  int CountTimers() const;

 private:
  std::vector<zolTimer*> slots_;
  Clock clock_ = nullptr;
};

extern zolTimerMgr gTimerMgr;

// Ticks of 1/60 second of a monotonic clock; the count wraps after 2^32 ticks.
std::uint32_t TickCount(std::uint32_t* out = nullptr);

// The repeating tick that drives the timers: the shell starts its 16 ms timer
// with the given tick function and stops it when given null. Without a
// source, timers fire only when zolTimerMgr::Tick is called.
using TimerTickStartFn = void (*)(void (*tick)());
void SetTimerTickSource(TimerTickStartFn start);
