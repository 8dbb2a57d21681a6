#pragma once
// The shell's one 16 ms tick timer and its clock in ticks of 1/60 second.
#include <cstdint>

using TickFn = void (*)();

// A callback is kept and the tick timer started when none runs; null stops
// the timer. The timer runs only while the toolkit's event queue exists; a
// later call starts it once it can.
void StartTickTimer(TickFn callback);
bool TickTimerRunning();

// Ticks of 1/60 second of a monotonic clock; the count wraps after 2^32 ticks.
std::uint32_t TickCount(std::uint32_t* out = nullptr);
