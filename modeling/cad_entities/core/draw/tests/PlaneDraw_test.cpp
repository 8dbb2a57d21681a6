// The sketch plane's axis triad: pale axes outside sketch mode, full red,
// blue and green while sketch mode is on.
#include "cad_entities/core/draw/PlaneDraw.h"

#include <gtest/gtest.h>

#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

// Draws a sketch plane lying in the XY plane, seen straight on, and counts pixels by exact colour
// to tell which set of axis colours was used.
class SketchTriadDrawing : public ::testing::Test {
 protected:
  // Model (0, 0) is the pixel (100, 100), one model unit a pixel.
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    plane_.Header.SetSubType(SurfClass::kSketchPlaneSubType);
    const Pt3D points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    plane_.AssignPoints(points, 3);
    plane_.Normal = Pt3D(0, 0, 1);
  }
  // The sketch state is shared beyond this fixture, so the mode is switched off again even when a
  // test fails.
  void TearDown() override { CurrentSketchState().SketchMode = 0; }
  // Matches the colour exactly, so a pixel blended with the background does not count for either
  // mode.
  int Count(std::uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) n += device_.At(x, y) == colour ? 1 : 0;
    return n;
  }

  static constexpr int kSide = 200;
  OffscreenDevice device_{kSide, kSide, {-100, -100, 0}, {100, 100, 0}};
  SurfClass plane_;
};

TEST_F(SketchTriadDrawing, SketchModeGivesTheAxesTheirFullColours) {
  const struct Case {
    std::int16_t sketchMode;
    std::uint32_t x, y;
  } cases[] = {{0, plat::Rgb(255, 100, 100), plat::Rgb(100, 100, 255)},
               {1, plat::Rgb(255, 0, 0), plat::Rgb(0, 0, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sketchMode);
    CurrentSketchState().SketchMode = c.sketchMode;
    // Without this the pale axes of the first case would still be on the device and break the
    // check for the other mode's colour in the second.
    device_.Clear();
    DrawSurfClassGeometry(&plane_, 1);
    device_.Flush();
    EXPECT_GT(Count(c.x), 0) << "the X axis";
    EXPECT_GT(Count(c.y), 0) << "the Y axis";
    // The red of the mode not being drawn. Checking it for the X axis shows that the modes do not
    // mix their colours.
    const std::uint32_t otherX = c.sketchMode ? plat::Rgb(255, 100, 100) : plat::Rgb(255, 0, 0);
    EXPECT_EQ(Count(otherX), 0) << "no axis in the other mode's colour";
  }
}

}  // namespace
