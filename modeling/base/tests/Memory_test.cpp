#include "base/Memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>

#include <string>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemMemory.h"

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
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back({text, title});
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    SetAvailableMemoryProbe(nullptr);
    FreeMemoryReserve();
    gMemFailState = 0;
    gMemReserveReleased = 0;
  }
  // The warning boxes shown, each checked for its words and caption.
  int AlertCount() const {
    int n = 0;
    for (const auto& [text, title] : boxes_) {
      EXPECT_EQ(text, "Insufficient memory to complete operation.\nTry closing other apps or adding more memory.");
      EXPECT_EQ(title, LanguageText(3986));
      ++n;
    }
    return n;
  }
  std::vector<std::pair<std::string, std::string>> boxes_;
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
  int x = 0;
  EXPECT_TRUE(MemCheckPtr(&x, "ENT_ASSIGN DPOINTS"));
  EXPECT_TRUE(MemoryReserveHeld());
  EXPECT_EQ(MemGetState(), 0);

  EXPECT_FALSE(MemCheckPtr(nullptr, nullptr));
  EXPECT_FALSE(MemoryReserveHeld()) << "freed at once";
  EXPECT_EQ(MemGetState(), 2);
  EXPECT_EQ(AlertCount(), 0) << "the warning waits for the next check";

  gFakeAvailable = 8000000000ull;
  gLowMemThreshold = 1000;
  CheckLowMemory(0);
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_EQ(gMemReserveReleased, 1);
  CheckLowMemory(0);
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_EQ(MemGetState(), 2);
}

TEST_F(LowMemoryTest, ThresholdOnlyFallsAndTheReserveGoesOnce) {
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
    EXPECT_EQ(AlertCount(), s.alerts) << s.available;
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
