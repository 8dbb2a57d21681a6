// The lines of radial, angular, ordinate, length and balloon dimensions,
// of centre marks and of section and detail labels on an
// offscreen device where a model unit is a pixel and the origin lies at
// the pixel (100, 100), y upwards.
#include <gtest/gtest.h>

#include "cad_entities/core/draw/DimenDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/AlignedSectionDimen.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/CenterMark.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/LengthDimen.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "dimensions/SectionDimen.h"
#include "plat/test.h"

namespace {

// Each test sets a dimension's points and style, has the kind lay itself out, draws it and samples
// pixels. Layout must come after the style and subtype are set and before Draw.
class DimKindDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::test::EnsureApplication()); }
  // Pending drawing is flushed first, or the bitmap would be read too early. The y axis is flipped
  // and the casts drop fractions toward zero: (41.8, 7.4) reads the pixel (141, 93).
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
  // One inked pixel anywhere on the 200 x 200 device is enough to fail.
  bool Blank() {
    device_.Flush();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (device_.Inked(x, y)) return false;
    return true;
  }
  // The drawing function is looked up by the subtype in the header and called at once, so the
  // subtype must be one that has a drawing function.
  static void Draw(DimenClass& d) { FindDimTypeDraw(d.Header.SubType)(d, 1); }

  OffscreenDevice device_{200, 200, {-100, -100, 0}, {100, 100, 0}};
};

TEST_F(DimKindDrawing, ACentreMarkLeavesTheGapBetweenCrossAndDashes) {
  CenterMark mark;
  const Pt3D centre{0, 0, 0};
  mark.AssignPoints(&centre, 1);
  // The circle's radius of 50 plus the extension of 10 ends the dashes 60 from the centre. The
  // samples at 55 and 65 lie on either side of that end.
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
  // The centre and a point on the circle. The leader crosses the diameter from y -50, runs 10 past
  // the circle to y 60 and turns there into the shoulder.
  const Pt3D points[2] = {{0, 0, 0}, {0, 50, 0}};
  d.AssignPoints(points, 2);
  d.SetText("#");
  ASSERT_EQ(RadialDimen::Regenerate(d, true), 1);
  RadialDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(0, -25)) << "across the diameter";
  EXPECT_TRUE(Inked(0, 55)) << "the leader's run";
  EXPECT_TRUE(Inked(10, 60)) << "the shoulder";

  // Ink from the first dimension would otherwise still be on the device and make Blank fail.
  device_.Clear();
  RadialDimen lone;
  // With only the centre there is no direction or radius to lay out, and both the layout and the
  // drawing must cope with that.
  lone.AssignPoints(points, 1);
  RadialDimen::BuildDisplayPoints(lone);
  Draw(lone);
  EXPECT_TRUE(Blank());
}

TEST_F(DimKindDrawing, TheAngularArcBreaksAtTheValueText) {
  AngularDimen d;
  d.Style.FontHeight = 10;
  d.Style.TextPlacement = 1;
  // Two lines as pairs of points, along +x and +y from the origin, then (30, 30) for the arc and
  // the text. The arc's radius is the distance to it, about 42.43, and the text sits on the arc at
  // 45 degrees.
  const Pt3D points[6] = {{0, 0, 0}, {80, 0, 0}, {0, 0, 0}, {0, 80, 0}, {30, 30, 0}, {30, 30, 0}};
  d.AssignPoints(points, 6);
  d.SetText("#");
  ASSERT_EQ(AngularDimen::Regenerate(d, true), 1);
  AngularDimen::BuildDisplayPoints(d);
  Draw(d);
  // Ten degrees above the first line: 42.43 times the cosine and sine of 10 degrees gives (41.8,
  // 7.4). The next sample mirrors it across the diagonal.
  EXPECT_TRUE(InkedNear(41.8, 7.4)) << "the arc near the first line";
  EXPECT_TRUE(InkedNear(7.4, 41.8)) << "the arc near the second line";
  EXPECT_FALSE(InkedNear(30, 30)) << "under the text";
  // Between the arc's radius of 42.43 and the line's end at 80, so the arc itself cannot ink it.
  EXPECT_TRUE(Inked(60, 0)) << "a witness line";
}

TEST_F(DimKindDrawing, AnOrdinateDrawsItsJoggedLeaderUnlessItIsTextOnly) {
  OrdinateDim d;
  d.Style.ExtensionGap = 2;
  d.Style.TextPlacement = 1;
  // The origin, the measured point and the text point. The leader climbs 80 from y -60 to 20: a
  // quarter of that at x 30 up to y -40, the jog across to x 50 at y 0, then the last quarter up
  // to the text.
  const Pt3D points[3] = {{0, 0, 0}, {30, -60, 0}, {50, 20, 0}};
  d.AssignPoints(points, 3);
  d.SetText("#");
  ASSERT_EQ(OrdinateDim::Regenerate(d), 1);
  Draw(d);
  EXPECT_TRUE(Inked(30, -50)) << "the first quarter";
  EXPECT_TRUE(InkedNear(40, -20)) << "the jog";
  EXPECT_TRUE(Inked(50, 10)) << "the last quarter";
  // The extension gap of 2 starts the leader at y -58, so y -59 stays blank.
  EXPECT_FALSE(Inked(30, -59)) << "the gap at the measured point";

  device_.Clear();
  d.Header.SetSubType(OrdinateDim::kTextOnly);
  ASSERT_EQ(OrdinateDim::Regenerate(d), 1);
  // The display points are still laid out in full for this subtype, so the blank device shows that
  // the drawing skips them, not that there was nothing to draw.
  ASSERT_EQ(d.NumDispPts, OrdinateDim::kDisplayPoints);
  Draw(d);
  EXPECT_TRUE(Blank());
}

TEST_F(DimKindDrawing, ALengthDimensionDrawsItsLineAndOnlyTheWitnessLinesItShows) {
  const Pt3D ends[2] = {{-80, 0, 0}, {80, 0, 0}};
  LineClass line(ends, 2);
  LengthDimen d;
  d.Style.FirstOffset = 20, d.Style.ExtensionGap = 5, d.Style.ExtensionOver = 5;
  d.Style.TextPlacement = 3;
  d.Style.WitnessEnd = 0;
  // Fractions along the 160 unit line: 0.25 is x -40 and 0.75 is x 40, where the two witness lines
  // stand.
  d.AttachParam1 = 0.25, d.AttachParam2 = 0.75;
  // The dimension takes its geometry from the linked line, so the link must exist before
  // Regenerate.
  LINK_AddLink(&line, &d, LINK_DIM_TEXT, 0, 1);
  d.SetText("#");
  ASSERT_TRUE(d.Regenerate());
  Draw(d);
  EXPECT_TRUE(Inked(0, 20)) << "the dimension line";
  EXPECT_TRUE(Inked(-20, 20));
  // The witness line leaves a gap of 5 at the curve and passes the dimension line at y 20 by 5, so
  // it covers y 5 to 25.
  EXPECT_TRUE(Inked(-40, 15)) << "the start's witness line";
  EXPECT_FALSE(Inked(40, 15)) << "the end's witness line is switched off";
  EXPECT_FALSE(Inked(0, 5)) << "nothing on the curve's side";
  // Both directions are unlinked while the two locals are still alive, so neither is destroyed
  // with a link to the other.
  LINK_RemoveLinkTo(&line, &d);
  LINK_RemoveLinkTo(&d, &line);
}

TEST_F(DimKindDrawing, ABalloonDrawsLeaderLandingAndShape) {
  BalloonDim d;
  // The landing runs 10 from the origin and the shape is 40 across, so the circle has its centre
  // at (30, 0), its rim at x 50 and its top at y 20.
  d.Style.FirstOffset = 40, d.Style.ArrowLeader = 10;
  const Pt3D points[2] = {{-50, -50, 0}, {0, 0, 0}};
  d.AssignPoints(points, 2);
  BalloonDim::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(InkedNear(-25, -25)) << "the leader";
  EXPECT_TRUE(Inked(5, 0)) << "the landing";
  EXPECT_TRUE(InkedNear(50, 0)) << "the circle's rim";
  EXPECT_TRUE(InkedNear(30, 20)) << "its top";
  EXPECT_FALSE(Inked(30, 0)) << "its centre";

  device_.Clear();
  d.Header.SetSubType(BalloonDim::kTextOnly);
  // The layout is made again because the subtype changed after the first one.
  BalloonDim::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(5, 0)) << "the landing";
  EXPECT_FALSE(InkedNear(50, 0)) << "no shape";
}

TEST_F(DimKindDrawing, ASectionLabelDrawsItsLegsOnTheReversedSide) {
  SectionDimen d;
  d.Header.SetSubType(SectionDimen::kHorizontal);
  // The legs are sampled at 15, half of this offset, on both sides of the cutting line.
  d.Style.FirstOffset = 30;
  const Pt3D points[3] = {{-50, 0, 0}, {0, 0, 0}, {50, 0, 0}};
  d.AssignPoints(points, 3);
  SectionDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(-50, 15)) << "the first leg";
  EXPECT_TRUE(Inked(50, 15)) << "the second leg";
  EXPECT_TRUE(Inked(0, 0)) << "the cutting line";
  EXPECT_FALSE(Inked(-50, -15)) << "nothing on the other side";

  // Without clearing, the legs of the first drawing would still ink (-50, 15).
  device_.Clear();
  d.SetReversed(1);
  SectionDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(-50, -15)) << "reversed: the legs below";
  EXPECT_FALSE(Inked(-50, 15));
}

TEST_F(DimKindDrawing, ADetailLabelDrawsItsCircle) {
  DetailDimen d;
  // The centre and a point on the rim, giving a radius of 40. The bottom is sampled too, since a
  // plain line between the points would also ink (40, 0).
  const Pt3D points[2] = {{0, 0, 0}, {40, 0, 0}};
  d.AssignPoints(points, 2);
  DetailDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(InkedNear(40, 0)) << "the rim";
  EXPECT_TRUE(InkedNear(0, -40)) << "its bottom";
  EXPECT_FALSE(Inked(0, 0)) << "its centre";
}

TEST_F(DimKindDrawing, AnAlignedSectionLabelDrawsItsPathAndLegs) {
  AlignedSectionDimen d;
  d.Header.SetSubType(AlignedSectionDimen::kSubtype);
  d.Style.FirstOffset = 20;
  // The first four points are the path. The last two lie on x -90 so that a line drawn between
  // them by mistake would cross (-90, 0).
  const Pt3D points[6] = {{-60, 0, 0}, {0, 0, 0}, {0, 40, 0}, {60, 40, 0}, {-90, -90, 0}, {-90, 90, 0}};
  d.AssignPoints(points, 6);
  AlignedSectionDimen::BuildDisplayPoints(d);
  Draw(d);
  EXPECT_TRUE(Inked(-30, 0)) << "the first segment";
  EXPECT_TRUE(Inked(0, 20)) << "the middle segment";
  EXPECT_TRUE(Inked(30, 40)) << "the last segment";
  EXPECT_TRUE(Inked(-60, -10)) << "the start leg, reversed below the path";
  EXPECT_TRUE(Inked(60, 30)) << "the end leg";
  EXPECT_FALSE(Inked(-90, 0)) << "the unused points draw nothing";
}

}  // namespace
