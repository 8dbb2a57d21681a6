/*
 * Checks that the probed total is no smaller than its physical part, and that freeing the memory
 * reserve a second time leaves it simply not held.
 */
#include "base/SystemMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemMemory, ProbeReportsPhysicalWithinTotal) {
  std::uint64_t physical = 0;
  const std::uint64_t total = GetAvailableMemory(&physical);
  EXPECT_GT(physical, 0u);
  EXPECT_GE(total, physical);
}

TEST(SystemMemory, ReserveIsFreedOnce) {
  AllocMemoryReserve(250000);
  EXPECT_TRUE(MemoryReserveHeld());
  FreeMemoryReserve();
  EXPECT_FALSE(MemoryReserveHeld());
  FreeMemoryReserve();
  EXPECT_FALSE(MemoryReserveHeld());
}

}  // namespace
