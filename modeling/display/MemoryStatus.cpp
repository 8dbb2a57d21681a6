#include "display/MemoryStatus.h"

#include <cstdio>

#include "base/Log.h"
#include "base/SystemMemory.h"
#include "cad_entities/core/AppContext.h"

std::string FormatMemoryStatus(std::uint64_t availablePhysical, std::uint64_t availableTotal) {
  char text[64];
  std::snprintf(text, sizeof text, "%3lluM %4lluM", static_cast<unsigned long long>(availablePhysical >> 20),
                static_cast<unsigned long long>(availableTotal >> 20));
  return text;
}

void ShowMemoryStatus() {
  if (!globals || globals->CurDrawWindow < 0) return;
  std::uint64_t physical = 0;
  const std::uint64_t total = GetAvailableMemory(&physical);
  Log::Trace("Memory status not shown, no drawing window status area: " + FormatMemoryStatus(physical, total));
}
