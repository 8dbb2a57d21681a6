/*
 * Formats two byte counts as whole megabytes, rounded down: 1572864000 and 4294967296 bytes give
 * "1500M 4096M".
 */
#include "display/MemoryStatus.h"

#include <cstdio>

std::string FormatMemoryStatus(std::uint64_t availablePhysical, std::uint64_t availableTotal) {
  char text[64];
  std::snprintf(text, sizeof text, "%3lluM %4lluM", static_cast<unsigned long long>(availablePhysical >> 20),
                static_cast<unsigned long long>(availableTotal >> 20));
  return text;
}
