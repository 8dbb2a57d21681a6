#pragma once
// The shell's one 16 ms tick timer, the source of the timers' ticks.
#include <cstdint>

using TickFn = void (*)();

// A callback is kept and the tick timer started when none runs; null stops
// the timer. The timer runs only while the toolkit's event queue exists; a
// later call starts it once it can.
void StartTickTimer(TickFn callback);
bool TickTimerRunning();

// Waits n hundredths of a second without looking at the event queue.
void DelayTicks(int n);

