// The lines of radial and angular dimensions and of centre marks on an
// offscreen device where a model unit is a pixel and the origin lies at
// the pixel (100, 100), y upwards.
#include <gtest/gtest.h>

#include "cad_entities/core/draw/DimenDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/CenterMark.h"
#include "dimensions/RadialDimen.h"
#include "plat/test.h"

namespace {

class DimKindDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::test::EnsureApplication()); }
  bool Inked(double x, double y) {
    device_.Flush();
    return device_.Inked(100 + static_cast<int>(x), 100 - static_cast<int>(y));
  }
  // Any pixel of the 3 x 3 around the point: a point of a curve may round to a neighbour.
  bool InkedNear(double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Inked(x + dx, y + dy)) return true;
    return false;
  }
  bool Blank() {
    device_.Flush();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (device_.Inked(x, y)) return false;
    return true;
  }
  static void Draw(DimenClass& d) { FindDimTypeDraw(d.Header.SubType)(d, 1); }

  OffscreenDevice device_{200, 200, {-100, -100, 0}, {100, 100, 0}};
};

TEST_F(DimKindDrawing, ACentreMarkLeavesTheGapBetweenCrossAndDashes) {
  CenterMark mark;
  const Pt3D centre{0, 0, 0};
  mark.AssignPoints(&centre, 1);
  mark.Style.FirstOffset = 50;
  mark.SetExtension(10, true);
  CenterMark::BuildDisplayPoints(mark);
  Draw(mark);
  EXPECT_TRUE(Inked(1, 0)) << "the cross";
  EXPECT_FALSE(Inked(5, 0)) << "the gap";
  EXPECT_TRUE(Inked(30, 0)) << "a dash";
  EXPECT_TRUE(Inked(0, -55)) << "a dash past the circle";
  EXPECT_FALSE(Inked(0, 65)) << "beyond the extension";
}

TEST_F(DimKindDrawing, ARadialDimensionDrawsItsLeaderAndNothingWithoutItsPoints) {
  RadialDimen d;
  d.Header.SetSubType(RadialDimen::kDiameterOut);
  d.Style.FirstOffset = 10, d.Style.NextOffset = 20, d.Style.TextPlacement = 1;
  const Pt3D points[2] = {{0, 0, 0}, {0, 50, 0}};
  d.AssignPoints(points, 2);
  d.SetText("#");
  ASSERT_EQ(RadialDimen::Regenerate(d, true), 1);
  RadialDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(0, -25)) << "across the diameter";
  EXPECT_TRUE(Inked(0, 55)) << "the leader's run";
  EXPECT_TRUE(Inked(10, 60)) << "the shoulder";

  device_.Clear();
  RadialDimen lone;
  lone.AssignPoints(points, 1);
  RadialDimen::BuildDisplayPoints(lone);
  Draw(lone);
  EXPECT_TRUE(Blank());
}

TEST_F(DimKindDrawing, TheAngularArcBreaksAtTheValueText) {
  AngularDimen d;
  d.Style.FontHeight = 10;
  d.Style.TextPlacement = 1;
  const Pt3D points[6] = {{0, 0, 0}, {80, 0, 0}, {0, 0, 0}, {0, 80, 0}, {30, 30, 0}, {30, 30, 0}};
  d.AssignPoints(points, 6);
  d.SetText("#");
  ASSERT_EQ(AngularDimen::Regenerate(d, true), 1);
  AngularDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(InkedNear(41.8, 7.4)) << "the arc near the first line";
  EXPECT_TRUE(InkedNear(7.4, 41.8)) << "the arc near the second line";
  EXPECT_FALSE(InkedNear(30, 30)) << "under the text";
  EXPECT_TRUE(Inked(60, 0)) << "a witness line";
}

}  // namespace
