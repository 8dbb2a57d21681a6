/*
 * Checks linear dimensions apart from where their texts go: the layout of dimension and witness
 * lines, the measured value, moves and scalings, attachment to other entities, exploding and
 * extents. Points 0 and 1 are the measured ones and point 2 places the text; Style.FirstOffset
 * holds how far the line lies from them, and a change to one has to leave the others in agreement.
 * Some tests call the static HVPDim steps directly, others go through Regenerate, which first
 * fetches the points from linked entities. Subtype 77 is horizontal, 78 vertical, 79 oblique and
 * 76 curve to curve.
 */
#include "dimensions/HVPDim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchCreate.h"
#include "cad_entities/curves/tests/sketch_document_fixture.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dimensions/tests/linear_dim_fixture.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

using lineartest::ExpectPoint;
using lineartest::MakeLinear;

// For the points (0, 0) and (2, 1) the line lies at 1 + 0.375 = 1.375, and the witness lines start
// 0.0625 from their points and end 0.125 beyond the line, at 1.5. The direction from first to
// second point picks the side: leftwards puts a horizontal line below both points, downwards puts
// a vertical one on +X. The oblique case uses the direction (0.6, 0.8) and its left normal (-0.8,
// 0.6), so 0.375 becomes (-0.3, 0.225).
TEST(HVPDim, TwoPointLayoutsPutTheLineBeyondTheFartherPoint) {
  struct Case {
    const char* name;
    int subtype;
    Pt3D p1;
    Pt3D a1, b1, w1s, w1e, w2s, w2e;
    double measured;
  };
  const Case cases[] = {
      {"horizontal, second point up right", 77, {2, 1, 0},
       {0, 1.375, 0}, {2, 1.375, 0}, {0, 0.0625, 0}, {0, 1.5, 0}, {2, 1.0625, 0}, {2, 1.5, 0}, 2},
      {"horizontal, second point on the left: below", 77, {-2, 1, 0},
       {0, -0.375, 0}, {-2, -0.375, 0}, {0, -0.0625, 0}, {0, -0.5, 0}, {-2, 0.9375, 0}, {-2, -0.5, 0}, 2},
      {"horizontal, same x: zero, above", 77, {0, 1, 0},
       {0, 1.375, 0}, {0, 1.375, 0}, {0, 0.0625, 0}, {0, 1.5, 0}, {0, 1.0625, 0}, {0, 1.5, 0}, 0},
      {"vertical, second point up: on -X", 78, {1, 2, 0},
       {-0.375, 0, 0}, {-0.375, 2, 0}, {-0.0625, 0, 0}, {-0.5, 0, 0}, {0.9375, 2, 0}, {-0.5, 2, 0}, 2},
      {"vertical, second point down: on +X", 78, {1, -2, 0},
       {1.375, 0, 0}, {1.375, -2, 0}, {0.0625, 0, 0}, {1.5, 0, 0}, {1.0625, -2, 0}, {1.5, -2, 0}, 2},
      {"oblique", 79, {3, 4, 0},
       {-0.3, 0.225, 0}, {2.7, 4.225, 0}, {-0.05, 0.0375, 0}, {-0.4, 0.3, 0}, {2.95, 4.0375, 0}, {2.6, 4.3, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(c.subtype, {{0, 0, 0}, c.p1});
    // Only the layout step runs, with no text to fit, so the points are seen before any break or
    // leader changes them.
    ASSERT_TRUE(HVPDim::LayoutLines(*d));
    ExpectPoint(d->DimLinePts[0], c.a1, "a1");
    ExpectPoint(d->DimLinePts[1], c.b1, "b1");
    // Before fitting, both halves span the whole line; making room for the text is what later
    // separates them.
    ExpectPoint(d->DimLinePts[2], c.a1, "a2 starts as a1");
    ExpectPoint(d->DimLinePts[3], c.b1, "b2 starts as b1");
    ExpectPoint(d->DimLinePts[4], c.a1, "e1");
    ExpectPoint(d->DimLinePts[5], c.a1, "e2");
    ExpectPoint(d->WitnessPts[0], c.w1s, "w1s");
    ExpectPoint(d->WitnessPts[1], c.w1e, "w1e");
    ExpectPoint(d->WitnessPts[2], c.w2s, "w2s");
    ExpectPoint(d->WitnessPts[3], c.w2e, "w2e");
    // Only two points were given, so the third comes from the layout.
    ASSERT_EQ(d->NumDefPts, 3) << "the text point is made in the middle of the line";
    ExpectPoint(d->Pts[2], 0.5 * (c.a1 + c.b1), "p2");
    // The offset stays positive here even where the line lies below the points, since the side
    // follows from the points' order. A negative offset occurs only with a text point, as in the
    // next test.
    EXPECT_NEAR(d->Style.FirstOffset, 0.375, 1e-12);
    EXPECT_NEAR(HVPDim::Measure(*d), c.measured, 1e-12);
  }
}

// The offset counts from the measured point nearest to the text's side: for a text at y = 2 over
// points at 0 and 1 it is 2 - 1 = 1, and for one at -1 under points at 0 it is -1. The sign also
// turns the witness lines, whose gap and overrun then go down: -0.0625 and -1 - 0.125 = -1.125.
TEST(HVPDim, ThreePointLayoutsFollowTheTextPointToEitherSide) {
  struct Case {
    const char* name;
    Pt3D p1, p2;
    double offset;
    Pt3D a1, b1, w1s, w1e, w2e;
  };
  const Case cases[] = {
      {"above the higher point", {2, 1, 0}, {1, 2, 0}, 1, {0, 2, 0}, {2, 2, 0}, {0, 0.0625, 0}, {0, 2.125, 0},
       {2, 2.125, 0}},
      {"below both: negative offset, lines run down", {2, 0, 0}, {1, -1, 0}, -1, {0, -1, 0}, {2, -1, 0},
       {0, -0.0625, 0}, {0, -1.125, 0}, {2, -1.125, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(77, {{0, 0, 0}, c.p1, c.p2});
    // Has to come before LayoutLines, which places the line by FirstOffset and would otherwise use
    // the style's default.
    HVPDim::OffsetFromTextPoint(*d);
    EXPECT_NEAR(d->Style.FirstOffset, c.offset, 1e-12);
    ASSERT_TRUE(HVPDim::LayoutLines(*d));
    ExpectPoint(d->DimLinePts[0], c.a1, "a1");
    ExpectPoint(d->DimLinePts[1], c.b1, "b1");
    ExpectPoint(d->WitnessPts[0], c.w1s, "w1s");
    ExpectPoint(d->WitnessPts[1], c.w1e, "w1e");
    ExpectPoint(d->WitnessPts[3], c.w2e, "w2e");
  }
}

// The points are 3 apart in x and 4 in y, so each direction gives a different value. Oblique and
// curve to curve both take the straight distance, 5.
TEST(HVPDim, EachKindMeasuresAlongItsOwnDirection) {
  struct Case {
    int subtype;
    double value;
  };
  for (const Case& c : {Case{77, 3}, Case{78, 4}, Case{79, 5}, Case{76, 5}}) {
    SCOPED_TRACE(c.subtype);
    auto d = MakeLinear(c.subtype, {{0, 0, 0}, {3, 4, 0}});
    ASSERT_TRUE(d->Regenerate());
    EXPECT_NEAR(d->GetMeasuredValue(), c.value, 1e-12);
    EXPECT_FALSE(d->ItemText(DimenClass::kSlotValue).empty());
  }
  // A dimension read from a file is a plain one of the same subtype.
  DimenClass plain;
  plain.Header.SetSubType(79);
  const Pt3D points[2] = {{0, 0, 0}, {3, 4, 0}};
  plain.AssignPoints(points, 2);
  plain.SetText("#");
  // The layout is chosen by the header's subtype and not by the C++ class, so a plain DimenClass
  // must get the oblique one and its third point too.
  ASSERT_TRUE(plain.Regenerate());
  EXPECT_NEAR(plain.GetMeasuredValue(), 5, 1e-12);
  EXPECT_EQ(plain.NumDefPts, 3);
}

// A dimension with fewer than two points has no layout: it builds,
// measures, draws and explodes nothing instead of reading points it lacks.
TEST(HVPDim, FewerThanTwoPointsGiveNoGeometry) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    auto d = MakeLinear(77, std::vector<Pt3D>(static_cast<std::size_t>(count), Pt3D{5, 5, 0}));
    // Filled with a value that no layout gives, so that cleared points can be told from points
    // left untouched.
    d->DimLinePts.fill(Pt3D{7, 7, 7});
    // Too few points count as an empty dimension and not as a failure.
    EXPECT_TRUE(d->Regenerate());
    for (const Pt3D& p : d->DimLinePts) ExpectPoint(p, {0, 0, 0}, "cleared");
    EXPECT_EQ(d->GetMeasuredValue(), 0);
    std::vector<EntData*> list;
    d->CopyItems(list);
    for (EntData* e : list) {
      EXPECT_NE(e->Header.Kind, EntKind::kLine) << "no lines are exploded";
      // The copies belong to the caller, who has to delete them.
      delete e;
    }
  }
}

XformRequest Request(short mode, const Xform3D& xform) {
  XformRequest r;
  r.mode = mode;
  r.xform = xform;
  return r;
}

// The text starts at x = 0.5 between 0 and 2, a quarter of the way along. Moving the first point
// to -2 makes the length 4, so the text goes to -2 + 0.25 * 4 = -1. Dragging the text itself up by
// 1 raises the offset from 0.375 to 1.375, while a move of both measured points leaves the offset
// alone.
TEST(HVPDim, MovingPointsKeepsTheTextWhereItBelongs) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> refs;
    Pt3D shift;
    Pt3D p0, p1, p2;
    double offset;
  };
  const Case cases[] = {
      {"text point dragged sets the offset", {2}, {0.5, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 1.375, 0}, 1.375},
      {"one measured point keeps the text's fraction", {0}, {-2, 0, 0}, {-2, 0, 0}, {2, 0, 0}, {-1, 0.375, 0},
       0.375},
      {"both measured points carry the text along", {0, 1}, {1, 2, 0}, {1, 2, 0}, {3, 2, 0}, {1.5, 2.375, 0}, 0.375},
      {"every point picked moves the whole", {0, 1, 2}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {1.5, 0.375, 0}, 0.375},
      {"nothing picked drags the text", {}, {0, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0.5, 1.375, 0}, 1.375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(77, {{0, 0, 0}, {2, 0, 0}, {0.5, 0.375, 0}});
    ASSERT_TRUE(d->Regenerate());
    // An empty list passes a count of 0, and the move is then treated as a drag of the text point.
    d->SetPointRefs(static_cast<int>(c.refs.size()), c.refs.data(), 0);
    Xform3D move;
    move.Translate(c.shift.x, c.shift.y, c.shift.z);
    d->Transform(Request(kXformReferencedPoints, move));
    ExpectPoint(d->Pts[0], c.p0, "p0");
    ExpectPoint(d->Pts[1], c.p1, "p1");
    ExpectPoint(d->Pts[2], c.p2, "p2");
    EXPECT_NEAR(d->Style.FirstOffset, c.offset, 1e-12);
  }
}

// The offset is a length and not a point, so the transform of the points does not reach it.
// Scaling by 2 has to turn 0.375 into 0.75 separately, and a translation must not touch it.
TEST(HVPDim, OnlyAUniformScalingScalesTheLineOffset) {
  struct Case {
    const char* name;
    Xform3D xform;
    double offset;
  };
  Xform3D scale;
  scale.ScaleUniform(2);
  scale.SetType(XformType::kScale);
  Xform3D move;
  move.Translate(3, 0, 0);
  for (const Case& c : {Case{"scaling", scale, 0.75}, Case{"translation", move, 0.375}}) {
    SCOPED_TRACE(c.name);
    auto d = MakeLinear(77, {{1, 0, 0}, {2, 0, 0}});
    ASSERT_TRUE(d->Regenerate());
    d->Transform(Request(kXformAllPoints, c.xform));
    EXPECT_NEAR(d->Style.FirstOffset, c.offset, 1e-12);
    // Both points lie on y = 0 and stay there, so the line's y is the offset itself.
    EXPECT_NEAR(d->DimLinePts[0].y, c.offset, 1e-9) << "the line lies at the offset";
  }
}

// Two vertical lines measured by their starts.
class LinearReattachTest : public testing::Test {
 protected:
  // The dimension's points match the starts of the lines, so a regeneration before any move
  // changes nothing. Attachment code -1 takes a line's start.
  void SetUp() override {
    first_.reset(LineClass::ConstructFromTwoPoints({0, 0, 0}, {0, 1, 0}));
    second_.reset(LineClass::ConstructFromTwoPoints({2, 0, 0}, {2, 1, 0}));
    dim_ = MakeLinear(77, {{0, 0, 0}, {2, 0, 0}, {1, 0.5, 0}});
    dim_->AttachCode1 = -1;
    dim_->AttachCode2 = -1;
  }
  // The links go while all three objects still exist, before the fixture's pointers destroy them.
  void TearDown() override {
    LINK_RemoveLinks(dim_.get(), false, false);
    LINK_RemoveLinks(first_.get(), false, false);
    LINK_RemoveLinks(second_.get(), false, false);
  }
  // The number on the link, 1 or 2, tells which measured point the entity supplies. A null second
  // entity leaves that end unlinked.
  void Link(EntData* a, EntData* b) {
    LINK_AddLink(a, dim_.get(), LINK_DIM_TEXT, 1, 0);
    if (b) LINK_AddLink(b, dim_.get(), LINK_DIM_TEXT, 2, 0);
  }
  // Moves the entity only; the tests then regenerate the dimension to bring its points up to date.
  static void Move(EntData* e, double dx, double dy) {
    Xform3D move;
    move.Translate(dx, dy, 0);
    e->Transform(Request(kXformAllPoints, move));
  }
  std::unique_ptr<LineClass> first_, second_;
  std::unique_ptr<HVPDim> dim_;
};

// The text lies halfway between the points, so when the second goes from 2 to 3 it moves from 1 to
// 1.5; its height of 0.5 is kept.
TEST_F(LinearReattachTest, AMovedLineTakesTheMeasuredPointAndTheTextAlong) {
  Link(first_.get(), second_.get());
  Move(second_.get(), 1, 0);
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[0], {0, 0, 0}, "p0");
  ExpectPoint(dim_->Pts[1], {3, 0, 0}, "p1 follows the line's start");
  ExpectPoint(dim_->Pts[2], {1.5, 0.5, 0}, "p2 keeps its place between the points");
  EXPECT_NEAR(dim_->GetMeasuredValue(), 3, 1e-12);
}

TEST_F(LinearReattachTest, SmallMovesLeaveTheTextPointAndSwappingExchangesTheEnds) {
  Link(first_.get(), second_.get());
  Move(second_.get(), 0.0005, 0);
  // The flag exchanges which link feeds which point: the first point now comes from link 2 and the
  // second from link 1.
  dim_->Style.DimFlags |= HVPDim::kSwapMeasuredPoints;
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[0], {2.0005, 0, 0}, "p0 is now the second line's");
  ExpectPoint(dim_->Pts[1], {0, 0, 0}, "p1 the first line's");
  // Swapped, both ends moved by 2: p2 follows. Unswapped small moves keep it.
  dim_->Style.DimFlags = 0;
  // Puts the stored points back by hand, so that the only difference left is the second line's
  // 0.0005. In proportion the text would go to x = 1.00025, but a move this small must leave it
  // where it is.
  dim_->Pts[0] = {0, 0, 0}, dim_->Pts[1] = {2, 0, 0}, dim_->Pts[2] = {1, 0.5, 0};
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[2], {1, 0.5, 0}, "a move of at most 0.001 leaves p2");
}

TEST_F(LinearReattachTest, AnEntityWithoutAPointLeavesTheStoredPoint) {
  auto text = std::make_unique<TextClass>(Pt3D{9, 9, 0}, "x");
  Link(first_.get(), text.get());
  // The text entity yields no point for this code, so that end falls back on the stored point
  // while the other end is still updated.
  dim_->AttachCode2 = -3;
  Move(first_.get(), 0, -1);
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[0], {0, -1, 0}, "p0 follows its line");
  ExpectPoint(dim_->Pts[1], {2, 0, 0}, "p1 stays where it was");
  // The linked text is local to this test and is destroyed before TearDown runs, so its link has
  // to go here.
  LINK_RemoveLinks(dim_.get(), false, false);
}

// With code -4 on both ends the circles' centres are measured, a distance of 5 from (0, 0) to (3,
// 4). With -1 and -2 the first end is the line's start, and the second is the point of the other
// line nearest to it.
TEST_F(LinearReattachTest, CurveToCurveUsesTheCodesOrTheCentres) {
  std::unique_ptr<CircleClass> c1(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 1));
  std::unique_ptr<CircleClass> c2(CircleClass::ConstructCenterRadiusXY({3, 4, 0}, 1));
  dim_->Header.SetSubType(76);
  LINK_AddLink(c1.get(), dim_.get(), LINK_DIM_TEXT, 1, 0);
  LINK_AddLink(c2.get(), dim_.get(), LINK_DIM_TEXT, 2, 0);
  dim_->AttachCode1 = -4, dim_->AttachCode2 = -4;
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[0], {0, 0, 0}, "centre 1");
  ExpectPoint(dim_->Pts[1], {3, 4, 0}, "centre 2");
  EXPECT_NEAR(dim_->GetMeasuredValue(), 5, 1e-9);
  // The start of the first line and the nearest point of the second.
  LINK_RemoveLinks(dim_.get(), false, false);
  // The second line now runs from (2, 3) to (2, 4), so its point nearest to the origin is its
  // lower end.
  Move(second_.get(), 0, 3);
  Link(first_.get(), second_.get());
  dim_->AttachCode1 = -1, dim_->AttachCode2 = -2;
  ASSERT_TRUE(dim_->Regenerate());
  ExpectPoint(dim_->Pts[0], {0, 0, 0}, "start of line 1");
  ExpectPoint(dim_->Pts[1], {2, 3, 0}, "nearest point of line 2");
  LINK_RemoveLinks(dim_.get(), false, false);
  // The circles are destroyed at the end of this test, before TearDown, and must not leave links
  // behind.
  LINK_RemoveLinks(c1.get(), false, false);
  LINK_RemoveLinks(c2.get(), false, false);
}

TEST(HVPDim, ExplodeMakesLinesWithTheArrowheadsAtTheirEnds) {
  auto d = MakeLinear(77, {{0, 0, 0}, {4, 0, 0}});
  d->Style.ArrowType = 2, d->Style.ArrowLength = 0.2, d->Style.ArrowHeight = 0.07;
  // Only the first witness line is switched on, which makes three lines with the two halves of the
  // dimension line.
  d->Style.WitnessStart = 1, d->Style.WitnessEnd = 0;
  ASSERT_TRUE(d->Regenerate());
  std::vector<EntData*> list;
  d->CopyItems(list);
  std::vector<LineClass*> lines;
  // The list holds other entities besides lines, so it is filtered here and kept whole for the
  // deletion below.
  for (EntData* e : list)
    if (auto* line = dynamic_cast<LineClass*>(e)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << "two halves and the first witness line";
  struct Want {
    Pt3D a, b;
    bool start, end;
  };
  // The arrowheads belong at the outer ends: the start of the first half and the end of the
  // second. The inner ends, where the text breaks the line, and the witness line carry none.
  const Want want[] = {{d->DimLinePts[0], d->DimLinePts[1], true, false},
                       {d->DimLinePts[2], d->DimLinePts[3], false, true},
                       {d->WitnessPts[0], d->WitnessPts[1], false, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Pen& pen = lines[i]->Header.Pen;
    ExpectPoint(lines[i]->Pts[0], want[i].a, "start");
    ExpectPoint(lines[i]->Pts[1], want[i].b, "end");
    EXPECT_EQ(pen.IsStartArrowShown(), want[i].start);
    EXPECT_EQ(pen.IsEndArrowShown(), want[i].end);
    if (want[i].start) {
      EXPECT_EQ(pen.GetStartArrowStyle(), 2);
    }
    if (want[i].end) {
      EXPECT_EQ(pen.GetEndArrowStyle(), 2);
    }
    if (want[i].start || want[i].end) {
      // The pen keeps these sizes in single precision and the style in double, so they are
      // compared as floats.
      EXPECT_FLOAT_EQ(pen.ArrowLength, 0.2f);
      EXPECT_FLOAT_EQ(pen.ArrowWidth, 0.07f);
    }
  }
  for (EntData* e : list) delete e;
}

// The plain box reaches from the origin to (2, 1.5), the end of the second witness line. Arrow
// type 6 adds 0.1 along the direction (0.8, 0.6) at both corners, which gives (-0.08, -0.06) and
// (2.08, 1.56); type 2 adds nothing.
TEST(HVPDim, SlashArrowsWidenTheExtentsAlongTheDiagonal) {
  for (int type : {2, 6}) {
    SCOPED_TRACE(type);
    auto d = MakeLinear(77, {{0, 0, 0}, {2, 1, 0}});
    d->Style.ArrowType = static_cast<std::int16_t>(type);
    ASSERT_TRUE(HVPDim::LayoutLines(*d));
    Pt3D min{0, 0, 0}, max{0, 0, 0};
    HVPDim::AddExtents(*d, min, max, 0);
    const double grow = type == 6 ? 0.1 : 0;
    ExpectPoint(min, {-0.8 * grow, -0.6 * grow, 0}, "min");
    ExpectPoint(max, {2 + 0.8 * grow, 1.5 + 0.6 * grow, 0}, "max");
  }
}

}  // namespace

namespace {

// The id of the block's edge that runs along y at that x and z.
int EdgeAlongY(EntData* solid, double x, double z) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(solid))) {
    const int id = GetTopologyId(edge);
    short type = 0;
    Pt3D a, b, da, db;
    double length = 0;
    int count = 0;
    // Edges without a readable shape and those of another shape type are passed over.
    if (!GetEdgeShape(solid, id, &type, &a, &b, &da, &db, &length, &count) || type != 1) continue;
    // Both ends must share the given x and z, which leaves only an edge along y.
    if (std::fabs(a.x - x) < 1e-9 && std::fabs(b.x - x) < 1e-9 && std::fabs(a.z - z) < 1e-9 &&
        std::fabs(b.z - z) < 1e-9)
      return id;
  }
  // Stands for no match; the test asserts a positive id before it relies on the edge.
  return 0;
}

class LinearSolidEdgeTest : public zoltest::KernelDocumentTest {};

// Both attachments on one solid: the middles of two of its edges, or the
// stored points where an edge id names none of them.
TEST_F(LinearSolidEdgeTest, TheMeasuredPointsComeFromTheSolidsEdges) {
  struct Case {
    const char* name;
    bool knownEdge;
    Pt3D p0, p1;
  };
  for (const Case& c : {Case{"edges found", true, {0, 5, 0}, {10, 5, 0}},
                        Case{"an unknown edge keeps the point", false, {0, 5, 0}, {7, 7, 0}}}) {
    SCOPED_TRACE(c.name);
    SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
    // The stored points lie away from the edges' middles, so a point that was not updated shows up
    // in the comparison.
    auto* d = MakeLinear(77, {{1, 1, 0}, {7, 7, 0}}).release();
    // The document's list takes over the released dimension, so nothing is deleted by hand here.
    list_.Append(d);
    // One link serves both ends, since they are on the same solid; the two edge ids tell them
    // apart.
    LINK_AddLink(solid, d, LINK_DIM_TEXT, 1, 0);
    d->EdgeId1 = EdgeAlongY(solid, 0, 0);
    d->EdgeId2 = c.knownEdge ? EdgeAlongY(solid, 10, 0) : 999999;
    ASSERT_GT(d->EdgeId1, 0);
    d->AttachCode1 = d->AttachCode2 = -2;
    // An id that names no edge is not an error: Regenerate still succeeds, and only the other
    // point is replaced.
    ASSERT_TRUE(d->Regenerate());
    ExpectPoint(d->Pts[0], c.p0, "p0");
    ExpectPoint(d->Pts[1], c.p1, "p1");
  }
}

// A sketch's dimension turns its plane with the sketch when the sketch's
// plane is turned: its three axes take the turn, and a shift alone leaves
// them as they were.
using SketchDimensionTest = zoltest::SketchDocumentTest;

// Each case lists where the three axes end up. A quarter turn about X leaves X alone, takes Y to Z
// and Z to -Y; a shift changes positions but no directions.
TEST_F(SketchDimensionTest, TheDimensionsAxesTurnWithTheSketchPlane) {
  Xform3D aboutZ, aboutX, shift;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &aboutZ);
  Xform3DRotation({0, 0, 0}, {1, 0, 0}, 90, &aboutX);
  shift.Translate(1, 2, 3);
  const struct {
    const char* name;
    Xform3D move;
    Pt3D x, y, z;
  } cases[] = {
      {"turned about Z", aboutZ, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"turned about X", aboutX, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"shifted", shift, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document, so the sketch state is reset to let each one start a sketch of
    // its own.
    CurrentSketchState() = SketchState{};
    auto* sketch = SketchOnWorkPlane();
    ASSERT_NE(sketch, nullptr);
    LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {2, 0, 0});
    list_.Append(line);
    HVPDim* dimension = MakeLinear(77, {{0, 0, 0}, {2, 0, 0}}).release();
    list_.Append(dimension);
    LINK_AddLink(line, dimension, LINK_DIMENSION, 0, LinkFlag::kDependency);
    // Only the line is named as a member; the dimension hangs on the line through the dependency
    // link made just before.
    LinkSketchMembers({line});
    auto* plane = dynamic_cast<SurfClass*>(LinkSource(sketch, LINK_SKETCH, 1));
    ASSERT_NE(plane, nullptr);
    // Only the plane is transformed. The dimension is neither moved nor regenerated by the test,
    // so its new axes have to come from the change passed on through the sketch.
    plane->Transform(XformRequest{kXformAllPoints, c.move});
    ExpectPoint(dimension->Style.XAxis, c.x, "X axis", 1e-9);
    ExpectPoint(dimension->Style.YAxis, c.y, "Y axis", 1e-9);
    ExpectPoint(dimension->Style.ZAxis, c.z, "Z axis", 1e-9);
  }
}

}  // namespace

