// A decal's outline drawn on an offscreen device, and the line from its
// location to its wrap centre drawn only while its points are shown and
// its normal is free.
#include <gtest/gtest.h>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/core/EntSeams.h"
#include "plat/test.h"
#include "rurarivadev/zolRenderDecal.h"

namespace {

// Model (0, 0) is the pixel (60, 60), ten pixels to a unit.
class DecalDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    InstallEntityDrawing();
  }
  void TearDown() override { SetEntityDrawing({}); }
  static constexpr int kSize = 120;
  OffscreenDevice device_{kSize, kSize, {-6, -6, 0}, {6, 6, 0}};
};

TEST_F(DecalDrawing, TheWrapCentreLineFollowsThePointCountRule) {
  struct Case {
    std::uint8_t shown;
    std::int16_t lockNormal;
    bool line;
  } const cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << int(c.shown) << ", lock " << c.lockNormal);
    zolRenderDecal decal;
    decal.SetColor(RGBColor{0, 0, 0});
    decal.SetWidth(2);
    decal.SetHeight(2);
    // Facing +y with its wrap centre 4 below: the outline and the normal's
    // axis lie within 2 of the location, the wrap centre line reaches 4.
    const Pt3D points[2] = {{0, 0, 0}, {0, -4, 0}};
    decal.AssignPoints(points, 2);
    decal.Header.DisplayFlags = c.shown;
    decal._LockNormal = c.lockNormal;
    device_.Clear();
    decal.DrawGeometry(1);
    device_.Flush();
    EXPECT_EQ(decal.NumDefPts, 2) << "the points are put back";
    EXPECT_TRUE(device_.Inked(55, 60) || device_.Inked(65, 60)) << "the outline";
    // Three units from the location, on either side: only the wrap centre
    // line reaches so far.
    EXPECT_EQ(device_.Inked(60, 30) || device_.Inked(60, 90), c.line);
  }
}

TEST_F(DecalDrawing, AnUnplacedDecalDrawsNothing) {
  zolRenderDecal decal;
  decal.SetColor(RGBColor{0, 0, 0});
  device_.Clear();
  decal.DrawGeometry(1);
  device_.Flush();
  for (int y = 0; y < kSize; y += 3)
    for (int x = 0; x < kSize; x += 3) ASSERT_FALSE(device_.Inked(x, y)) << x << "," << y;
}

}  // namespace
