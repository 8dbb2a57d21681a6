/*
 * Formats pairs of byte counts and compares the text: whole megabytes, rounded down, in padded
 * columns that widen for large values.
 */
#include "display/MemoryStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStatus, FormatsMegabytes) {
  const struct {
    std::uint64_t physical, total;
    const char* text;
  } cases[] = {
      {0, 0, "  0M    0M"},
      {(5ull << 20) + 1, 12ull << 20, "  5M   12M"},
      {6ull << 30, 40ull << 30, "6144M 40960M"},  // above 4 GiB, no wrap
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMemoryStatus(c.physical, c.total), c.text);
}

}  // namespace
