/*
 * Compares the available memory with a threshold, set to 15 percent of an earlier reading, and
 * runs the hook when it falls below.
 */
#include <cstdint>

#include "base/Memory.h"
#include "base/SystemMemory.h"

std::uint64_t gLowMemThreshold = 10000000;
std::uint8_t gMemFailState = 0;
std::uint8_t gMemReserveReleased = 0;

namespace {

std::uint64_t FifteenPercent(std::uint64_t bytes) {
  return static_cast<std::uint64_t>(static_cast<double>(bytes) * 0.15);
}

}  // namespace

void MemReserveInit() {
  AllocMemoryReserve(kMemReserveSize);
  gLowMemThreshold = FifteenPercent(GetAvailableMemory());
}

void CheckLowMemory(short redraw) {
  const std::uint64_t available = GetAvailableMemory();
  if (available < gLowMemThreshold) {
    LowMemoryHook();
    // Lowered so that the hook waits for the next big drop: after 100 MB, it runs again below 15
    // MB.
    gLowMemThreshold = FifteenPercent(available);
  }
  // Happens once, as nothing here clears the released flag.
  if ((available < kMemCriticalBytes || gMemFailState == 2) && gMemReserveReleased == 0) {
    FreeMemoryReserve();
    ShowLowMemoryAlert();
    gMemReserveReleased = 1;
  }
  if (redraw == 1 && MemHooks().showStatus) MemHooks().showStatus();
}

std::uint8_t MemGetState() { return gMemFailState != 0 ? gMemFailState : gMemReserveReleased; }
