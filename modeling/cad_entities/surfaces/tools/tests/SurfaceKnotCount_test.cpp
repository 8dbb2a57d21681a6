// The typed interval count of the uniform knot way, read the same under
// every locale and kept within its bounds.
#include "cad_entities/surfaces/tools/SurfaceKnotCount.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(UniformKnotCount, TypedTextsGiveCountsWithinBounds) {
  struct Case {
    const char* typed;
    std::int16_t count;  // kept at 6 when the text is refused
  };
  const Case cases[] = {
      {"4", 4},     {"0", 0},      {" 12 ", 12}, {"3.9", 3},    {"250", 100},   {"70000", 100}, {"-3", 0},
      {"2,5", 6},   {"4x", 6},     {"", 6},      {"nan", 6},    {"1e400", 6},   {"+7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gUniformKnotCount = 6;
    DataEntryTexts texts{};
    std::snprintf(texts[0], kDataEntryTextSize, "%s", c.typed);
    UniformKnotCountHandler(texts, nullptr, 0, 0);
    EXPECT_EQ(gUniformKnotCount, c.count);
  }
}

}  // namespace
