// The device width of a line weight, the rule the display and the exporters
// share: rounded, never under one pixel nor over the widest line.
#include <gtest/gtest.h>

#include <cmath>

#include "cad_entities/core/PenOutlines.h"

namespace {

TEST(PenOutlines, LineWidthsRoundIntoTheDevicesRange) {
  struct Case {
    double inches, pixelsPerInch;
    short pixels;
  };
  for (const Case& c : {Case{3.0 / 96, 96, 3}, Case{-3.0 / 96, 96, 3}, Case{2.49 / 96, 96, 2}, Case{2.5 / 96, 96, 3},
                        Case{0, 96, 1}, Case{NAN, 96, 1}, Case{0.01, NAN, 1}, Case{10, 96, kMaxLinePixels},
                        Case{INFINITY, 600, kMaxLinePixels}})
    EXPECT_EQ(LineWidthPixels(c.inches, c.pixelsPerInch), c.pixels) << c.inches << " at " << c.pixelsPerInch;
}

}  // namespace
