/*
 * Busy-waits on the steady clock, so changes to the system time cannot disturb it.
 */
#include "windows/Delay.h"

#include <chrono>

void DelayTicks(int n) {
  if (n <= 0) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 * n);
  while (std::chrono::steady_clock::now() < end) {
  }
}
