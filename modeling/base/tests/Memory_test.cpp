#include "base/Memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>

#include "base/SystemMemory.h"
#include "testing/log_capture.h"

namespace {

std::uint64_t gFakeAvailable = 0;

std::uint64_t FakeProbe(std::uint64_t* physical) {
  if (physical) *physical = gFakeAvailable / 2;
  return gFakeAvailable;
}

class LowMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gMemFailState = 0;
    gMemReserveReleased = 0;
    gLowMemThreshold = 10000000;
    AllocMemoryReserve(kMemReserveSize);
    SetAvailableMemoryProbe(FakeProbe);
  }
  void TearDown() override {
    SetAvailableMemoryProbe(nullptr);
    FreeMemoryReserve();
    gMemFailState = 0;
    gMemReserveReleased = 0;
  }
  static int AlertCount(const zoltest::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
      if (line.find("Insufficient memory to complete operation.") != std::string::npos) ++n;
    return n;
  }
};

TEST(MemAlloc, SmallBlocksAreAtLeastSixteenBytes) {
  for (int size : {-5, 0, 1, 15, 16, 40}) {
    void* block = MemAlloc(size, kMemTagGeneral);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_GE(malloc_usable_size(block), static_cast<std::size_t>(std::max(size, 16))) << size;
    MemFree(block);
  }
  void* block = MemRealloc(nullptr, 40, kMemTagGeneral);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(malloc_usable_size(block), 40u);
  block = MemRealloc(block, 8, kMemTagGeneral);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(malloc_usable_size(block), 16u);
  MemFree(block);
  MemFree(nullptr);
}


TEST_F(LowMemoryTest, MemCheckPtrFreesTheReserveAndTheNextCheckWarnsOnce) {
  zoltest::LogCapture log;
  int x = 0;
  EXPECT_TRUE(MemCheckPtr(&x, "ENT_ASSIGN DPOINTS"));
  EXPECT_TRUE(MemoryReserveHeld());
  EXPECT_EQ(MemGetState(), 0);

  EXPECT_FALSE(MemCheckPtr(nullptr, nullptr));
  EXPECT_FALSE(MemoryReserveHeld()) << "freed at once";
  EXPECT_EQ(MemGetState(), 2);
  EXPECT_EQ(AlertCount(log), 0) << "the warning waits for the next check";

  gFakeAvailable = 8000000000ull;
  gLowMemThreshold = 1000;
  CheckLowMemory(0);
  EXPECT_EQ(AlertCount(log), 1);
  EXPECT_EQ(gMemReserveReleased, 1);
  CheckLowMemory(0);
  EXPECT_EQ(AlertCount(log), 1);
  EXPECT_EQ(MemGetState(), 2);
}

TEST_F(LowMemoryTest, ThresholdOnlyFallsAndTheReserveGoesOnce) {
  zoltest::LogCapture log;
  struct Step {
    std::uint64_t available;
    std::uint64_t threshold;
    bool reserveHeld;
    int alerts;
  };
  gLowMemThreshold = 1000000;
  const Step steps[] = {
      {400000, 60000, true, 0},       // below the threshold: lowered to 15 %
      {2000000, 60000, true, 0},      // above it: unchanged
      {100000, 60000, false, 1},      // not below 60000, but below 150000
      {50000, 7500, false, 1},        // lower still: no second box
  };
  for (const auto& s : steps) {
    gFakeAvailable = s.available;
    CheckLowMemory(0);
    EXPECT_EQ(gLowMemThreshold, s.threshold) << s.available;
    EXPECT_EQ(MemoryReserveHeld(), s.reserveHeld) << s.available;
    EXPECT_EQ(AlertCount(log), s.alerts) << s.available;
  }
  EXPECT_EQ(MemGetState(), 1);
}

TEST_F(LowMemoryTest, AvailableMemoryIsNotCutToThirtyTwoBits) {
  gFakeAvailable = 40ull << 30;  // 40 GiB
  gLowMemThreshold = 0;
  FreeMemoryReserve();
  MemReserveInit();
  EXPECT_TRUE(MemoryReserveHeld());
  EXPECT_EQ(gLowMemThreshold, static_cast<std::uint64_t>(static_cast<double>(40ull << 30) * 0.15));
  CheckLowMemory(1);
  EXPECT_TRUE(MemoryReserveHeld());
  EXPECT_EQ(MemGetState(), 0);
}

}  // namespace
