// Polygon outlines by shape, the older rectangle shapes, polygons that
// follow linked curves, and what a polygon gives other parts: sizes from
// its points, transforms, copies, nearest points and curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/PolyClass.h"
#include "math/Xform3D.h"

namespace {

// Builds polygons in memory and checks the points, sizes and entities they produce. Polygon fills
// in a subtype, points and sizes without regenerating, and Outline computes the outline points
// from them. The list fixture swaps in its own entity list for the tests that explode polygons or
// link them to curves. The later tests call Regenerate first where they need sizes, frame or
// display points derived from the defining points, then edit, query or convert the result.
// Computing an outline can also write to the polygon, so the order of calls matters.
constexpr double kTol = 1e-9;

// The comparison is strict, so a distance equal to the tolerance fails, and so does a coordinate
// that is not a number.
bool OutlineNear(const Pt3D& a, const Pt3D& b, double tol = kTol) { return (a - b).Length() < tol; }

// Angles run counterclockwise from the x axis in the z = 0 plane: Polar(5, 60) is about (2.5,
// 4.33, 0).
Pt3D Polar(double radius, double degrees) {
  const double a = degrees * M_PI / 180;
  return {radius * std::cos(a), radius * std::sin(a), 0};
}

// The sizes go straight into Own, so they stay as passed until something recomputes them.
// Regenerate does that for the rectangle subtypes 9 to 12, which is why tests of derived sizes
// leave them at 0. A nonzero freeInner leaves a star's inner point where it was clicked.
std::unique_ptr<PolyClass> Polygon(std::uint8_t subtype, std::vector<Pt3D> points, double shape = 0, double width = 0,
                                   double height = 0, std::uint32_t freeInner = 0) {
  auto p = std::make_unique<PolyClass>();
  p->Header.SubType = subtype;
  p->AssignPoints(points.data(), static_cast<int>(points.size()));
  p->Own.ShapeValue = shape;
  p->Own.Width = width;
  p->Own.Height = height;
  p->Own.FreeInnerPoint = freeInner;
  return p;
}

// A return of 1 is expected even when the shape gives no outline, so callers must look at the size
// of the result. The polygon is not const because computing may change it: a star's third point
// and a circle's CornerValue are rewritten.
std::vector<Pt3D> Outline(PolyClass& p) {
  std::vector<Pt3D> out;
  EXPECT_EQ(p.ComputeOutline(&out), 1);
  return out;
}

TEST(PolygonOutline, EachShapeGivesItsClosedOutline) {
  const Pt3D o{0, 0, 0};
  struct Case {
    const char* name;
    std::unique_ptr<PolyClass> polygon;
    // A closed shape repeats its first point at the end, so n sides give n + 1 points and a star
    // of n tips gives 2n + 1: five tips make 11. Zero stands for a refused shape.
    std::size_t count;
    std::vector<std::pair<std::size_t, Pt3D>> at;  // outline points that must be where given
  };
  // Side counts are truncated before the range check, so 100.7 passes as 100 with steps of 3.6
  // degrees. For the circumscribed shapes the second point is the middle of a side, and the
  // vertices lie at distance / cos(180 / n): the square has 1 / cos 45 = 1.414 at 45 degrees,
  // which is (1, 1), and the triangle 2 / cos 60 = 4 at 60 degrees. A centre rectangle starts at
  // the centre minus half of each signed size, so width -4 around x = 1 starts at x = 3.
  Case cases[] = {
      {"points as they are", Polygon(5, {{0, 0, 0}, {2, 0, 0}, {1, 3, 0}}), 3, {{2, {1, 3, 0}}}},
      {"inscribed hexagon", Polygon(7, {o, {5, 0, 0}}, 6), 7, {{0, {5, 0, 0}}, {1, Polar(5, 60)}, {5, Polar(5, 300)}}},
      {"2.9 sides are 2: none", Polygon(7, {o, {5, 0, 0}}, 2.9), 0, {}},
      {"100.7 sides are 100", Polygon(7, {o, {5, 0, 0}}, 100.7), 101, {{1, Polar(5, 3.6)}}},
      {"101 sides: none", Polygon(8, {o, {5, 0, 0}}, 101), 0, {}},
      {"a side count too large to hold: none", Polygon(7, {o, {5, 0, 0}}, 1e12), 0, {}},
      {"circumscribed square around the side's midpoint", Polygon(8, {o, {1, 0, 0}}, 4), 5,
       {{0, {1, 1, 0}}, {1, {-1, 1, 0}}, {2, {-1, -1, 0}}}},
      {"inscribed triangle keeps its vertex", Polygon(7, {o, {2, 0, 0}}, 3), 4,
       {{0, {2, 0, 0}}, {1, Polar(2, 120)}, {2, Polar(2, 240)}, {3, {2, 0, 0}}}},
      {"circumscribed triangle at twice the distance", Polygon(8, {o, {2, 0, 0}}, 3), 4,
       {{0, Polar(4, 60)}, {1, {-4, 0, 0}}, {2, Polar(4, -60)}}},
      {"a triangle needs exactly two points", Polygon(7, {o, {2, 0, 0}, {3, 3, 0}}, 3), 0, {}},
      {"centre rectangle", Polygon(9, {{1, 1, 0}, {3, 2, 0}}, 0, 4, 2), 5,
       {{0, {-1, 0, 0}}, {1, {-1, 2, 0}}, {2, {3, 2, 0}}, {3, {3, 0, 0}}, {4, {-1, 0, 0}}}},
      {"centre rectangle of a negative width", Polygon(9, {{1, 1, 0}, {-1, 2, 0}}, 0, -4, 2), 5,
       {{0, {3, 0, 0}}, {2, {-1, 2, 0}}}},
      {"corner rectangle", Polygon(10, {o, {3, 2, 0}}, 0, 3, 2), 5,
       {{1, {3, 0, 0}}, {2, {3, 2, 0}}, {3, {0, 2, 0}}, {4, o}}},
      {"three-point corner rectangle", Polygon(12, {o, {3, 0, 0}, {3, 2, 0}}, 0, 3, 2), 5, {{2, {3, 2, 0}}}},
      {"star of five placed", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 5), 11,
       {{0, {0, 5, 0}}, {1, Polar(2, 126)}, {2, Polar(5, 162)}, {9, Polar(2, 54)}, {10, {0, 5, 0}}}},
      {"star of five kept where clicked", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 5, 0, 0, 1), 11,
       {{1, Polar(2, 72)}, {9, {2, 0, 0}}}},
      {"star of three points", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 3), 7, {{0, {0, 5, 0}}}},
      {"star of fifty points", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 50), 101, {}},
      {"star of 51 points: none", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 51), 0, {}},
      {"star of two points: none", Polygon(13, {o, {0, 5, 0}, {2, 0, 0}}, 2), 0, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pt3D> out = Outline(*c.polygon);
    // Must end the test on a mismatch, because the checks below index into the outline and call
    // front and back on it.
    ASSERT_EQ(out.size(), c.count);
    // Subtype 5 hands its points back unchanged, three in and three out, so its outline closes
    // only if the points themselves do.
    if (c.count > 0 && c.polygon->Header.SubType != 5) {
      EXPECT_TRUE(OutlineNear(out.front(), out.back())) << "closed";
    }
    for (const auto& [i, p] : c.at) EXPECT_TRUE(OutlineNear(out[i], p, 1e-9)) << i << ": " << out[i].x << " " << out[i].y;
  }
}

// A star with its inner point placed keeps it as the last inner vertex
// before the first tip, on the ray half a step before the tip at the
// distance given; a kept inner point stays where it was clicked.
TEST(PolygonOutline, TheStarsThirdPointIsTheLastInnerVertex) {
  auto placed = Polygon(13, {{0, 0, 0}, {0, 5, 0}, {2, 0, 0}}, 5);
  const std::vector<Pt3D> out = Outline(*placed);
  // The clicked point (2, 0, 0) gives only the distance 2. Five tips stand 72 degrees apart, so
  // half a step is 36, and the tip at 90 degrees puts the inner point at 90 - 36 = 54. Computing
  // the outline writes that position back into Pts[2].
  EXPECT_TRUE(OutlineNear(placed->Pts[2], Polar(2, 54)));
  EXPECT_TRUE(OutlineNear(placed->Pts[2], out[9]));
  auto kept = Polygon(13, {{0, 0, 0}, {0, 5, 0}, {2, 0, 0}}, 5, 0, 0, 1);
  // Called for its effect on the polygon alone; the returned points are not needed.
  Outline(*kept);
  EXPECT_TRUE(OutlineNear(kept->Pts[2], {2, 0, 0}));
}

// The rule follows from the number of points together with the shape value: two points are
// opposite corners with shape 0, centre and direction with shape 1, and fall back to the centre
// rule with 0.5. Four points fall back as well.
TEST(PolygonOutline, TheOlderRectanglesTakeTheirCornersByRule) {
  struct Case {
    const char* rule;
    std::vector<Pt3D> points;
    double shape;
    // The order counts as well as the positions. The centre rule starts at the upper left corner,
    // while the direction rule starts at the lower left one of the turned frame, here (1, -2).
    Pt3D corners[4];
  } const cases[] = {
      {"C: one point, the centre", {{0, 0, 0}}, 0, {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}}},
      {"T: two corners", {{0, 0, 0}, {4, 2, 0}}, 0, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}},
      {"D: centre and direction", {{0, 0, 0}, {0, 5, 0}}, 1, {{1, -2, 0}, {1, 2, 0}, {-1, 2, 0}, {-1, -2, 0}}},
      {"P: centre and two points", {{0, 0, 0}, {3, 7, 0}, {9, 1, 0}}, 0, {{-3, 1, 0}, {3, 1, 0}, {3, -1, 0}, {-3, -1, 0}}},
      {"C: two points and another shape value", {{0, 0, 0}, {4, 2, 0}}, 0.5,
       {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}}},
      {"C: four points", {{0, 0, 0}, {4, 2, 0}, {1, 1, 0}, {5, 5, 0}}, 0, {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each row gets width 4 and height 2, yet the three-point row has half sizes 3 and 1. They
    // come from the x of its second point and the y of its third, not from the stored sizes.
    auto p = Polygon(1, c.points, c.shape, 4, 2);
    const std::vector<Pt3D> out = Outline(*p);
    ASSERT_EQ(out.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(OutlineNear(out[i], c.corners[i])) << i << ": " << out[i].x << " " << out[i].y;
    EXPECT_TRUE(OutlineNear(out[4], out[0]));
  }
}

TEST(PolygonOutline, RoundedCircleAndConicCornersFollowTheirRectangle) {
  // A radius above half a side takes a quarter of the shorter side; the
  // stored radius stays.
  auto rounded = Polygon(2, {{0, 0, 0}, {4, 2, 0}}, 0);
  // The rectangle is 4 by 2, so 1.5 exceeds half the shorter side, which is 1. The outline then
  // uses 2 / 4 = 0.5.
  rounded->Own.CornerValue = 1.5;
  std::vector<Pt3D> out = Outline(*rounded);
  // Four corners of eight points each and the closing point: 4 * 8 + 1 = 33.
  ASSERT_EQ(out.size(), 33u);
  EXPECT_DOUBLE_EQ(rounded->Own.CornerValue, 1.5);
  const double r = 0.5;
  EXPECT_TRUE(OutlineNear(out[0], {0, r, 0})) << "the first arc starts on the side towards the previous corner";
  EXPECT_TRUE(OutlineNear(out[7], {r, 0, 0}));
  // The first eight points are the arc at corner (0, 0), whose centre lies one radius in from both
  // sides.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR((out[i] - Pt3D{r, r, 0}).Length(), r, 1e-9);
  EXPECT_TRUE(OutlineNear(out[32], out[0]));

  auto circle = Polygon(3, {{0, 0, 0}, {4, 2, 0}}, 0);
  // Computing the outline also stores the fitted radius, half the shorter side, in CornerValue.
  out = Outline(*circle);
  ASSERT_EQ(out.size(), 25u);
  EXPECT_DOUBLE_EQ(circle->Own.CornerValue, 1.0) << "the circle fits the shorter side";
  for (const Pt3D& p : out) EXPECT_NEAR((p - Pt3D{2, 1, 0}).Length(), 1.0, 1e-6);

  // The shape value shapes the quarters, so the corners come by the centre rule.
  auto conic = Polygon(4, {{2, 1, 0}}, 0.5, 4, 2);
  out = Outline(*conic);
  ASSERT_GT(out.size(), 8u);
  EXPECT_EQ((out.size() - 1) % 4, 0u) << "four quarters of equal count and the closing point";
  // Points per quarter, leaving out the closing point. A quarter includes its end point, so the
  // first one runs from index 0 to w - 1.
  const std::size_t w = (out.size() - 1) / 4;
  EXPECT_TRUE(OutlineNear(out[0], {0, 1, 0}, 1e-6)) << "from the middle of the left side";
  EXPECT_TRUE(OutlineNear(out[w - 1], {2, 2, 0}, 1e-6)) << "to the middle of the next side";
  for (const Pt3D& p : out) {
    EXPECT_GE(p.x, -1e-9);
    EXPECT_LE(p.x, 4 + 1e-9);
  }
  auto noConic = Polygon(4, {{2, 1, 0}}, 0.5, 0, 0);
  EXPECT_TRUE(Outline(*noConic).empty()) << "a rectangle of no size makes no conic and no outline";
}

// Gives each test a private entity list behind the global pointer, since exploding a shape appends
// the new entities to the current list.
class PolygonListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    // The list is emptied while gEntList still points at it; only then does the former list come
    // back.
    list_.Clear(true);
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

// A rounded rectangle gives side and arc in turn, so side k is at 2k and its arc at 2k + 1. The
// places are kept even when there is no arc, and the count stays 8.
TEST_F(PolygonListTest, ExplodingAnOlderShapeListsItsCurves) {
  auto rounded = Polygon(2, {{0, 0, 0}, {4, 2, 0}}, 0);
  rounded->Own.CornerValue = 1.5;
  std::vector<EntData*> out;
  ASSERT_EQ(rounded->ExplodeLegacy(&out), 8);
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(out[2 * k], nullptr);
    auto* arc = dynamic_cast<CircleClass*>(out[2 * k + 1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 1.5) << "the stored radius, not the outline's";
  }
  EXPECT_EQ(list_.Count(), 8);
  // The first side runs from corner 0 (0, 0) towards corner 1 (4, 0), short
  // of each corner by the radius.
  ASSERT_EQ(out[0]->NumDefPts, 2);
  EXPECT_TRUE(OutlineNear(out[0]->Pts[0], {1.5, 0, 0}));
  EXPECT_TRUE(OutlineNear(out[0]->Pts[1], {2.5, 0, 0}));

  out.clear();
  rounded->Own.CornerValue = 0;
  ASSERT_EQ(rounded->ExplodeLegacy(&out), 8);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(out[2 * k + 1], nullptr) << "no arc without a radius";

  out.clear();
  auto circle = Polygon(3, {{0, 0, 0}, {4, 2, 0}}, 0);
  // Needed before exploding, because computing the outline is what writes the fitted radius 1.0
  // into CornerValue.
  Outline(*circle);
  ASSERT_EQ(circle->ExplodeLegacy(&out), 1);
  auto* c = dynamic_cast<CircleClass*>(out[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->GetRadius(), 1.0);

  out.clear();
  auto conic = Polygon(4, {{2, 1, 0}}, 0.5, 4, 2);
  ASSERT_EQ(conic->ExplodeLegacy(&out), 4);
  for (EntData* e : out) EXPECT_NE(dynamic_cast<ConicClass*>(e), nullptr);

  out.clear();
  // The plain older rectangle and the newer centre rectangle are not exploded this way, and the
  // call reports 0 entities.
  EXPECT_EQ(Polygon(1, {{0, 0, 0}})->ExplodeLegacy(&out), 0);
  EXPECT_EQ(Polygon(9, {{0, 0, 0}, {1, 1, 0}})->ExplodeLegacy(&out), 0);
}

// A polygon along curves follows its linked curves whenever it is
// regenerated; copies and a relinked polygon keep their points.
TEST_F(PolygonListTest, APolygonAlongCurvesFollowsItsLines) {
  const Pt3D corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  // Listed out of order and one of them reversed.
  const int order[4][2] = {{2, 3}, {0, 1}, {2, 1}, {3, 0}};
  auto* polygon = new PolyClass;
  polygon->Header.SubType = PolyClass::kSubtypeAlongCurves;
  std::vector<LineClass*> lines;
  for (const auto& o : order) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {corners[o[0]], corners[o[1]]};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    list_.Append(line);
    lines.push_back(line);
    // The link runs from the line to the polygon, which makes the line the source and the polygon
    // the part that depends on it. The links are added in the shuffled order, so the polygon has
    // to find the sequence from the end points.
    LINK_AddLink(line, polygon, LINK_POLYGON, 0, LinkFlag::kDependency);
  }
  list_.Append(polygon);
  ASSERT_TRUE(polygon->Regenerate());
  ASSERT_EQ(polygon->NumDefPts, 5) << "four corners and the closing point";
  // The second curve meets the chain's start: the chain turns round.
  EXPECT_TRUE(OutlineNear(polygon->Pts[0], {0, 3, 0}));
  EXPECT_TRUE(OutlineNear(polygon->Pts[1], {4, 3, 0}));
  EXPECT_TRUE(OutlineNear(polygon->Pts[2], {4, 0, 0}));
  EXPECT_TRUE(OutlineNear(polygon->Pts[4], polygon->Pts[0]));
  EXPECT_EQ(polygon->NumDispPts, 5);

  // The top line moves up: the polygon follows.
  lines[0]->Pts[0] = {4, 5, 0};
  lines[0]->Pts[1] = {0, 5, 0};
  // The two side lines share the moved corners, so their upper ends must move too; otherwise the
  // four lines would no longer meet end to end.
  lines[2]->Pts[0] = {4, 5, 0};
  lines[3]->Pts[0] = {0, 5, 0};
  ASSERT_TRUE(polygon->Regenerate());
  bool raised = false;
  for (int i = 0; i < polygon->NumDefPts; ++i) raised = raised || OutlineNear(polygon->Pts[i], {0, 5, 0});
  EXPECT_TRUE(raised);

  std::vector<EntData*> curves;
  polygon->ToCurves(&curves);
  EXPECT_EQ(curves.size(), 4u) << "copies of the linked curves";
  // The curves returned belong to the caller, so deleting them leaves the linked lines alone.
  for (EntData* e : curves) delete e;

  std::unique_ptr<EntData> copy(polygon->Copy(Xform3D{}));
  auto* pc = dynamic_cast<PolyClass*>(copy.get());
  ASSERT_NE(pc, nullptr);
  // The copy has no links to follow, so it becomes a plain point polygon holding the outline the
  // source had at that moment.
  EXPECT_EQ(pc->Header.SubType, PolyClass::kSubtypePoints);
  ASSERT_EQ(pc->NumDispPts, polygon->NumDispPts);
  for (int i = 0; i < pc->NumDispPts; ++i) EXPECT_TRUE(OutlineNear(Pt3D(&pc->DispPts[i]), Pt3D(&polygon->DispPts[i]), 1e-5));

  // Without curves that give points the polygon keeps its points.
  auto* lonely = new PolyClass;
  // No curve is linked here, and regenerating still succeeds: the four assigned points stay, the
  // closing one included.
  lonely->Header.SubType = PolyClass::kSubtypeAlongCurves;
  const Pt3D tri[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  lonely->AssignPoints(tri, 4);
  list_.Append(lonely);
  EXPECT_TRUE(lonely->Regenerate());
  EXPECT_EQ(lonely->NumDefPts, 4);
}

// From a centre the distances are doubled, from a corner they are taken as they are, and the sign
// is kept. Centre (1, 1) with corner (-1, 0) gives 2 * (-1 - 1) = -4 and 2 * (0 - 1) = -2. With a
// side point at (0, 2) the x axis turns to (0, 1), the width is 2 * 2 = 4, and the third point
// lies 1 to the side, giving height 2.
TEST(PolygonEdit, RectanglesTakeTheirSizesAndFrameFromTheirPoints) {
  struct Case {
    const char* name;
    std::uint8_t subtype;
    std::vector<Pt3D> points;
    double width, height;
    Pt3D xAxis;
  } const cases[] = {
      {"centre and corner", 9, {{1, 1, 0}, {3, 2, 0}}, 4, 2, {1, 0, 0}},
      {"centre and a corner on the negative side", 9, {{1, 1, 0}, {-1, 0, 0}}, -4, -2, {1, 0, 0}},
      {"two corners", 10, {{0, 0, 0}, {3, -2, 0}}, 3, -2, {1, 0, 0}},
      {"centre, side and height turn the frame", 11, {{0, 0, 0}, {0, 2, 0}, {-1, 2, 0}}, 4, 2, {0, 1, 0}},
      {"three corners", 12, {{0, 0, 0}, {3, 0, 0}, {3, -2, 0}}, 3, -2, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No sizes are passed, so the values checked below can only come from the points.
    auto p = Polygon(c.subtype, c.points);
    ASSERT_TRUE(p->Regenerate());
    EXPECT_NEAR(p->Own.Width, c.width, kTol);
    EXPECT_NEAR(p->Own.Height, c.height, kTol);
    EXPECT_TRUE(OutlineNear(p->Own.XAxis, c.xAxis));
    // The outline passes through the corner the user gave.
    bool through = false;
    for (int i = 0; i < p->NumDispPts; ++i) through = through || OutlineNear(Pt3D(&p->DispPts[i]), c.points.back(), 1e-5);
    EXPECT_TRUE(through);
    // Setting the sizes back moves the points to agree.
    p->SetWidth(2 * c.width);
    p->SetHeight(c.height);
    // Regenerating reads the sizes from the points again, so a setter that changed only the stored
    // width would lose the doubled value here.
    ASSERT_TRUE(p->Regenerate());
    EXPECT_NEAR(p->Own.Width, 2 * c.width, kTol);
    EXPECT_NEAR(p->Own.Height, c.height, kTol);
  }
}

// With one reference a parametric polygon is reshaped: moving the vertex from x = 5 to 6 makes the
// hexagon larger around the same centre. With both points referenced it moves without changing
// size.
TEST(PolygonEdit, OneReferencedPointMovesAloneTwoMoveTheWhole) {
  Xform3D shift;
  shift.Translate(1, 0, 0);
  auto one = Polygon(7, {{0, 0, 0}, {5, 0, 0}}, 6);
  // Despite the name, this holds index 1, the vertex; the centre is index 0.
  const std::int32_t firstOnly[1] = {1};
  one->SetPointRefs(1, firstOnly, 1);
  one->Transform(XformRequest{kXformReferencedPoints, shift});
  EXPECT_TRUE(OutlineNear(one->Pts[0], {0, 0, 0}));
  EXPECT_TRUE(OutlineNear(one->Pts[1], {6, 0, 0}));

  auto two = Polygon(7, {{0, 0, 0}, {5, 0, 0}}, 6);
  const std::int32_t both[2] = {0, 1};
  two->SetPointRefs(2, both, 1);
  two->Transform(XformRequest{kXformReferencedPoints, shift});
  EXPECT_TRUE(OutlineNear(two->Pts[0], {1, 0, 0}));
  EXPECT_TRUE(OutlineNear(two->Pts[1], {6, 0, 0}));

  auto points = Polygon(5, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
  points->SetPointRefs(2, both, 1);
  points->Transform(XformRequest{kXformReferencedPoints, shift});
  EXPECT_TRUE(OutlineNear(points->Pts[0], {1, 0, 0}));
  EXPECT_TRUE(OutlineNear(points->Pts[2], {5, 5, 0})) << "only the referenced points of a point polygon move";

  // A turn takes the frame with it.
  Xform3D turn;
  // The rows are the images of the axes: x goes to (0, 1, 0) and y to (-1, 0, 0), a quarter turn
  // counterclockwise.
  turn.m[0][0] = 0;
  turn.m[0][1] = 1;
  turn.m[1][0] = -1;
  turn.m[1][1] = 0;
  auto rect = Polygon(10, {{0, 0, 0}, {3, 2, 0}});
  rect->Regenerate();
  rect->Transform(XformRequest{kXformAllPoints, turn});
  EXPECT_TRUE(OutlineNear(rect->Own.XAxis, {0, 1, 0}));
  EXPECT_NEAR(rect->Own.Width, 3, kTol);
}

TEST(PolygonEdit, NearestOutlinePointPlanarPointsAndLines) {
  auto square = Polygon(10, {{0, 0, 0}, {4, 4, 0}});
  ASSERT_TRUE(square->Regenerate());
  Pt3D foot, direction;
  double t = -1;
  // The point projects onto both the bottom and the top side. The bottom one is nearer, 2 against
  // 6, and its foot lies 1 along a side of length 4, so t is 0.25.
  square->ClosestOutlinePoint({1, -2, 0}, &foot, &direction, &t);
  EXPECT_TRUE(OutlineNear(foot, {1, 0, 0}));
  EXPECT_TRUE(OutlineNear(direction, {4, 0, 0})) << "the segment's vector, not normalised";
  EXPECT_NEAR(t, 0.25, kTol);
  // Beyond every segment's ends: no foot.
  square->ClosestOutlinePoint({-3, -3, 0}, &foot, &direction, &t);
  EXPECT_TRUE(OutlineNear(foot, {0, 0, 0}));
  // The unit direction marks the fallback result: the origin is also a corner of this square, but
  // a real hit on the bottom side would give (4, 0, 0).
  EXPECT_TRUE(OutlineNear(direction, {1, 0, 0}));

  auto bent = Polygon(5, {{0, 0, 0}, {4, 0, 1}, {4, 4, 0}, {0, 0, 0}});
  const Pt3D up{0, 0, 1};
  // The second point is lifted to z = 1, so the outline is not flat until it is brought into a
  // plane across the given normal.
  const std::vector<Pt3D> flat = bent->GetPlanarPoints(&up);
  ASSERT_EQ(flat.size(), 4u);
  for (const Pt3D& p : flat) EXPECT_NEAR(p.z, 0, 1e-6);

  std::vector<EntData*> lines;
  square->ToCurves(&lines);
  ASSERT_EQ(lines.size(), 4u) << "one line per outline segment";
  EXPECT_TRUE(OutlineNear(lines[1]->Pts[0], {4, 0, 0}, 1e-6));
  for (EntData* e : lines) delete e;
}

// Relinking turns the parametric star into a point polygon. Its three defining points are replaced
// by the 11 outline points, so the shape no longer depends on a tip count.
TEST(PolygonEdit, ARelinkedPolygonKeepsItsOutlineAsPoints) {
  auto star = Polygon(13, {{0, 0, 0}, {0, 5, 0}, {2, 0, 0}}, 5);
  ASSERT_TRUE(star->Regenerate());
  star->Relink(false, false);
  EXPECT_EQ(star->Header.SubType, PolyClass::kSubtypePoints);
  ASSERT_EQ(star->NumDefPts, 11);
  EXPECT_TRUE(OutlineNear(star->Pts[0], {0, 5, 0}, 1e-5));
  EXPECT_EQ(star->NumDispPts, 11);
}

}  // namespace
