#pragma once
// Two switches that long kernel work reads: whether it may show progress and
// whether Escape may interrupt it. Both are on unless an operation holds them
// off for its duration (and restores them afterwards).
#include <cstdint>

struct KernelWorkFlags {
  std::uint8_t AllowProgress = 1;
  std::uint8_t AllowKernelInterrupt = 1;
};

KernelWorkFlags& KernelWork();
