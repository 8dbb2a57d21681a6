// The silhouette mode of a kernel surface and the fine-faceting flag kept
// in the same byte.
#include <gtest/gtest.h>

#include "cad_entities/surfaces/ASurfClass.h"

namespace {

TEST(SurfaceResolution, ModeAndFineFacetingFlagShareOneByte) {
  struct Case {
    const char* what;
    std::uint8_t before;
    int mode;       // -1: the mode is not set
    int flag;       // -1: the flag is not changed, else turned off (0) or on (1)
    std::uint8_t stored;
    std::uint8_t resolution;
    bool fine;
  };
  const Case cases[] = {
      {"mode 2 on a flagged surface", 101, 2, -1, 102, 2, true},
      {"mode 1 on a plain one", 2, 1, -1, 1, 1, false},
      {"a mode past the flag stays below it", 100, 150, -1, 199, 99, true},
      {"the flag turned on", 2, -1, 1, 102, 2, true},
      {"turned on twice adds it once", 102, -1, 1, 102, 2, true},
      {"the flag turned off", 101, -1, 0, 1, 1, false},
      {"turned off when clear", 1, -1, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASurfClass surface;
    surface.Silhouette = c.before;
    if (c.mode >= 0) surface.SetResolutionMode(static_cast<std::uint8_t>(c.mode));
    if (c.flag >= 0) surface.SetResolutionFlag(c.flag == 1);
    EXPECT_EQ(surface.Silhouette, c.stored);
    EXPECT_EQ(surface.GetResolutionMode(), c.resolution);
    EXPECT_EQ(surface.HasResolutionFlag(), c.fine);
  }
}

}  // namespace
