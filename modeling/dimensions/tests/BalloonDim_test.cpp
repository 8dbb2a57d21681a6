/*
 * Checks the balloon shapes by subtype: their box, their exploded entities, the outline from
 * ShapeOf and the placing of their texts. The Balloon helper makes a regenerated balloon with its
 * tip at the origin, so expected values follow from the elbow, the landing and the size of 10.
 * Display points 0 to 4 are the tip, elbow, landing end and two opposite box corners. The last
 * tests cover how a balloon follows a linked curve, how it is dragged and which sizes it accepts.
 */
#include "dimensions/BalloonDim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimItemPlacement.h"
#include "math/Xform3D.h"

namespace {

// About 3.536, the x and y parts of a radius of 5 at 45 degrees, which is the leader's direction
// for the elbow (20,20).
const double kH = 5 / std::sqrt(2.0);

void ExpectBalloonNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class BalloonDimTest : public zoltest::KernelDocumentTest {
 protected:
  // A balloon of size 10 with its tip at the origin.
  BalloonDim* Balloon(unsigned char subtype, const Pt3D& elbow, double landing, const char* text = "7",
                      const char* lower = nullptr) {
    auto* b = new BalloonDim;
    b->Header.SetSubType(subtype);
    b->Style.ValueIsMeasured = 0;
    // The style fields are reused here: FirstOffset is the balloon's size and ArrowLeader the
    // length of its landing.
    b->Style.FirstOffset = 10;
    b->Style.ArrowLeader = landing;
    b->Style.FontHeight = 4;
    const Pt3D points[2] = {{0, 0, 0}, elbow};
    b->AssignPoints(points, 2);
    if (text) b->SetItem(0, text);
    if (lower) b->SetItem(1, lower);
    list_.Append(b);
    EXPECT_TRUE(b->Regenerate());
    return b;
  }
};

// Box corners and landing end of each shape with and without a landing.
TEST_F(BalloonDimTest, BoxAndLandingPerShape) {
  struct Case {
    unsigned char subtype;
    Pt3D elbow;
    double landing;
    Pt3D upperLeft, lowerRight, landingEnd;
  };
  // Without a landing a circle touches the elbow with its centre further along the leader, at 20 +
  // 3.536 in x and y. A landing of 4 puts the box from x = 24 to 34, or from -34 to -24 when the
  // leader runs left. Subtype 85 without a landing sits above or below the elbow, depending on
  // whether the leader rises or falls. For 90 and 91 the landing runs on to the far side of the
  // box and divides it.
  const Case cases[] = {
      {84, {20, 20, 0}, 0, {15 + kH, 25 + kH, 0}, {25 + kH, 15 + kH, 0}, {20, 20, 0}},
      {84, {20, 20, 0}, 4, {24, 25, 0}, {34, 15, 0}, {24, 20, 0}},
      {85, {20, 20, 0}, 0, {15, 30, 0}, {25, 20, 0}, {20, 20, 0}},
      {85, {20, -20, 0}, 0, {15, -20, 0}, {25, -30, 0}, {20, -20, 0}},
      {85, {-20, 20, 0}, 4, {-34, 25, 0}, {-24, 15, 0}, {-24, 20, 0}},
      {86, {20, 20, 0}, 4, {24, 25, 0}, {34, 15, 0}, {24, 20, 0}},
      {89, {20, 20, 0}, 0, {17 + 3 * kH / 5, 25 + 3 * kH / 5, 0}, {27 + 3 * kH / 5, 15 + 3 * kH / 5, 0}, {20, 20, 0}},
      {90, {20, 20, 0}, 4, {24, 25, 0}, {34, 15, 0}, {34, 20, 0}},
      {90, {20, 20, 0}, 0, {15 + kH, 25 + kH, 0}, {25 + kH, 15 + kH, 0}, {20, 20, 0}},
      {91, {-20, 20, 0}, 4, {-34, 25, 0}, {-24, 15, 0}, {-34, 20, 0}},
      {91, {20, 20, 0}, 0, {15, 30, 0}, {25, 20, 0}, {20, 20, 0}},
      {103, {20, 0, 0}, 0, {20, 5, 0}, {30, -5, 0}, {20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.subtype) << " landing " << c.landing << " elbow " << c.elbow.x << ","
                                    << c.elbow.y);
    BalloonDim* b = Balloon(c.subtype, c.elbow, c.landing);
    ASSERT_EQ(b->NumDispPts, BalloonDim::kDisplayPoints);
    ExpectBalloonNear(Pt3D(&b->DispPts[0]), {0, 0, 0}, "tip");
    ExpectBalloonNear(Pt3D(&b->DispPts[1]), c.elbow, "elbow");
    ExpectBalloonNear(Pt3D(&b->DispPts[2]), c.landingEnd, "landing end");
    ExpectBalloonNear(Pt3D(&b->DispPts[3]), c.upperLeft, "upper left");
    ExpectBalloonNear(Pt3D(&b->DispPts[4]), c.lowerRight, "lower right");
  }
}

// What each shape explodes into after its leader and landing.
TEST_F(BalloonDimTest, ExplodesEachShapeIntoLinesAndCircles) {
  struct Case {
    unsigned char subtype;
    double landing;
    std::size_t entities, circles;
    int outlinePoints;  // of the last line entity; 0 when the last is a circle
  };
  // The leader and the landing count as two entities. Subtype 90 thus gives three with its circle;
  // without a landing length it needs a dividing line of its own and gives four. In the same way
  // 91 goes from six to seven.
  const Case cases[] = {
      {84, 4, 3, 1, 0},  {90, 4, 3, 1, 0},  {90, 0, 4, 1, 2},  {85, 4, 6, 0, 2}, {91, 4, 6, 0, 2},
      {91, 0, 7, 0, 2},  {86, 4, 4, 0, 4},  {86, 0, 3, 0, 4},  {87, 0, 4, 0, 4}, {88, 4, 3, 0, 9},
      {89, 4, 6, 0, 20}, {103, 4, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.subtype) << " landing " << c.landing);
    BalloonDim* b = Balloon(c.subtype, {20, 20, 0}, c.landing);
    std::vector<EntData*> out;
    BalloonDim::Explode(*b, out);
    ASSERT_EQ(out.size(), c.entities);
    std::size_t circles = 0;
    // The cast is null for lines, so each circle adds one.
    for (EntData* e : out) circles += dynamic_cast<CircleClass*>(e) != nullptr;
    EXPECT_EQ(circles, c.circles);
    ExpectBalloonNear(out[0]->Pts[0], {0, 0, 0}, "the leader starts at the tip");
    EXPECT_TRUE(out[0]->Header.Pen.GetFlag2()) << "with the arrowhead";
    // Checked for a landing of 0 too: the landing entity keeps its place in the list, which is why
    // a circle is expected at index 2.
    ExpectBalloonNear(out[1]->Pts[1], Pt3D(&b->DispPts[2]), "the landing");
    if (c.outlinePoints) {
      EXPECT_EQ(out.back()->NumDefPts, c.outlinePoints);
    }
    if (c.circles) {
      auto* circle = dynamic_cast<CircleClass*>(out[2]);
      ASSERT_NE(circle, nullptr);
      EXPECT_NEAR(circle->GetRadius(), 5, 1e-6);
    }
    for (EntData* e : out) delete e;
  }
}

TEST_F(BalloonDimTest, OctagonAndObroundOutlines) {
  BalloonDim* octagon = Balloon(88, {20, 20, 0}, 4);
  BalloonDim::Shape shape = BalloonDim::ShapeOf(*octagon);
  ASSERT_EQ(shape.lines.size(), 1u);
  // Eight corners and the first one repeated to close the outline.
  ASSERT_EQ(shape.lines[0].size(), 9u);
  // The box covers x from 24 to 34 and y from 15 to 25, and the corners cut its sides at thirds of
  // 10.
  ExpectBalloonNear(shape.lines[0][0], {24 + 10.0 / 3, 25, 0}, "a third along the top");
  ExpectBalloonNear(shape.lines[0][3], {34, 15 + 10.0 / 3, 0}, "two thirds down the right side");
  ExpectBalloonNear(shape.lines[0][8], shape.lines[0][0], "closed");

  BalloonDim* obround = Balloon(89, {20, 20, 0}, 4);
  shape = BalloonDim::ShapeOf(*obround);
  ASSERT_EQ(shape.lines.size(), 4u);
  // The sides lie at y = 23 and 17, so the half circles have a radius of 3 about (27,20) and
  // (31,20) and reach the box at x = 24 and 34.
  ExpectBalloonNear(shape.lines[0][0], {27, 23, 0}, "upper side from 30 %");
  ExpectBalloonNear(shape.lines[0][1], {31, 23, 0}, "to 70 %");
  ExpectBalloonNear(shape.lines[1][0], {27, 17, 0}, "lower side");
  ASSERT_EQ(shape.lines[2].size(), 20u);
  ExpectBalloonNear(shape.lines[2].back(), {31, 17, 0}, "the right half circle ends on the lower side");
  double right = 0;
  for (const Pt3D& p : shape.lines[2]) right = std::max(right, p.x);
  // Twenty points in equal steps leave none exactly at the outermost spot; the nearest pair
  // reaches about 33.99, hence the wide tolerance.
  EXPECT_NEAR(right, 34, 0.05) << "and bulges out to the box";
}

TEST_F(BalloonDimTest, TextsInOrBesideTheShape) {
  BalloonDim* circle = Balloon(84, {20, 20, 0}, 4);
  const TextClass* item = circle->GetItem(0);
  double ascent = 0, descent = 0;
  // The later cases use the same text and font height, so these measures serve for them too.
  const double h0 = item->SplitAscentDescent(&ascent, &descent, true), w0 = item->MeasureWidth();
  ExpectBalloonNear(DimItemAnchor(*circle, 0), {29 - w0 / 2, 20 - h0 / 2, 0}, "centred in the circle");

  // With no landing the octagon's box lies above the elbow: the text stays inside it.
  BalloonDim* octagon = Balloon(88, {20, 20, 0}, 0);
  ExpectBalloonNear(DimItemAnchor(*octagon, 0), {20 - w0 / 2, 25 - h0 / 2, 0}, "centred in the octagon");

  // The leader runs left and the landing ends at x = -24. The text begins 1.05 widths before that,
  // which leaves a gap of a twentieth of its width.
  BalloonDim* label = Balloon(103, {-20, 20, 0}, 4);
  const double size = label->GetItem(0)->GetSize(true);
  ExpectBalloonNear(DimItemAnchor(*label, 0), {-24 - 1.05 * w0, 20 - 0.92 * size / 2, 0}, "ending before the landing");

  // The landing runs through the middle of the circle at y = 20. The upper text starts a tenth of
  // its height above that line, and the lower one 0.9 of its size below it.
  BalloonDim* split = Balloon(90, {20, 20, 0}, 4, "7", "3");
  const double w1 = DimItemWidth(*split, 1), h1 = DimItemSize(*split, 1);
  ExpectBalloonNear(DimItemAnchor(*split, 0), {29 - w0 / 2, 20 + 0.1 * h0, 0}, "upper text above the line");
  ExpectBalloonNear(DimItemAnchor(*split, 1), {29 - w1 / 2, 20 - 0.9 * h1, 0}, "lower text below it");

  BalloonDim* lone = Balloon(91, {20, 20, 0}, 4);
  // The text is first put at a recognisable place, so that Regenerate leaving it alone can be told
  // from placing it.
  PlaceDimItem(*lone, 0, {1, 2, 0});
  ASSERT_TRUE(lone->Regenerate());
  ExpectBalloonNear(DimItemAnchor(*lone, 0), {1, 2, 0}, "no lower text: nothing placed");
}

TEST_F(BalloonDimTest, FollowsItsCurveAndMovesItsHead) {
  const Pt3D ends[2] = {{-100, -5, 0}, {100, -5, 0}};
  auto* line = new LineClass(ends, 2);
  list_.Append(line);
  BalloonDim* b = Balloon(84, {20, 20, 0}, 4);
  // The helper regenerated the balloon before this link existed, so a second Regenerate is needed
  // for the tip to find the curve. It drops from (0,0) to (0,-5) and the elbow takes the same
  // shift.
  LINK_AddLink(line, b, LINK_DIMENSION, 0, 1);
  ASSERT_TRUE(b->Regenerate());
  ExpectBalloonNear(b->Pts[0], {0, -5, 0}, "the tip back on the curve");
  ExpectBalloonNear(b->Pts[1], {20, 15, 0}, "the same leader");

  XformRequest drag;
  drag.mode = kXformReferencedPoints;
  drag.xform.Translate(3, 0, 0);
  // With no points named, only the elbow is dragged.
  b->Transform(drag);
  ExpectBalloonNear(b->Pts[1], {23, 15, 0}, "the head moves");
  ExpectBalloonNear(b->Pts[0], {0, -5, 0}, "the tip stays");
  const std::int32_t both[2] = {0, 1};
  b->SetPointRefs(2, both, 0);
  // The shift runs along the linked line, so the moved tip is still on the curve and stays at
  // (3,-5).
  b->Transform(drag);
  ExpectBalloonNear(b->Pts[1], {26, 15, 0}, "every point named: the whole balloon moves");
  ExpectBalloonNear(b->Pts[0], {3, -5, 0}, "tip and head together");
}

TEST_F(BalloonDimTest, TheSizeIsAMagnitudeAndTinySizesChangeNothing) {
  BalloonDim b;
  struct Case {
    double given, kept;
  };
  // The cases share one balloon, so their order matters: the two tiny sizes must leave the 4 set
  // before them. The last case shows that 1e-6 itself is accepted.
  for (const Case& c : {Case{3, 3}, Case{-4, 4}, Case{5e-7, 4}, Case{-1e-7, 4}, Case{1e-6, 1e-6}}) {
    b.SetBalloonSize(c.given);
    EXPECT_DOUBLE_EQ(b.GetBalloonSize(), c.kept) << c.given;
  }
}

}  // namespace
