// Curves joined end to end into one B-spline whatever way they run, and the
// kinks of a curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "kernel/CurveJoin.h"
#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

// Two poles of degree 1 need 2 + 1 + 1 = 4 knots. Doubling each end knot makes the curve start at
// a and end at b.
kern::NurbsCurve CurveJoinSegment(const kern::Pt& a, const kern::Pt& b) {
  kern::NurbsCurve c;
  c.degree = 1;
  c.poles = {a, b};
  c.weights = {1, 1};
  c.knots = {0, 0, 1, 1};
  return c;
}

// The quarter of the unit circle about (0, 1) from (0, 0) to (1, 1).
kern::NurbsCurve QuarterArc() {
  // The middle pole is where the end tangents meet, and its weight is the cosine of half the
  // quarter turn, which makes the arc exact. It leaves along +x and arrives along +y, and the
  // smooth joins below depend on that.
  kern::NurbsCurve c;
  c.degree = 2;
  c.rational = true;
  c.poles = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  c.weights = {1, std::sqrt(0.5), 1};
  c.knots = {0, 0, 0, 1, 1, 1};
  return c;
}

// The knots stay as they are because those of the segment and the arc read the same from both
// ends. A curve with uneven knots would need them mirrored too.
kern::NurbsCurve CurveJoinTurned(const kern::NurbsCurve& c) {
  kern::NurbsCurve r = c;
  std::reverse(r.poles.begin(), r.poles.end());
  std::reverse(r.weights.begin(), r.weights.end());
  return r;
}

double Length(const kern::NurbsCurve& c) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EdgeFromNurbs(c, edge).ok());
  double length = 0;
  EXPECT_TRUE(kern::EdgeLength(kern::Edges(*edge).front(), length).ok());
  return length;
}

// Starting at -1 keeps a failed call from passing as a curve without kinks.
int Kinks(const kern::NurbsCurve& c) {
  int kinks = -1;
  EXPECT_TRUE(kern::NurbsKinks(c, kinks).ok());
  return kinks;
}

// Far tighter than the 1e-4 and 1e-3 given to the joins, so an end pole that drifted within those
// tolerances still fails.
bool Near(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) < 1e-9; }

TEST(KernelCurveJoin, EndsMeetWhicheverWayTheCurvesRun) {
  const kern::NurbsCurve lead = CurveJoinSegment({-2, 0, 0}, {0, 0, 0});
  const kern::NurbsCurve arc = QuarterArc();
  const double expected = 2 + std::numbers::pi / 2;
  struct Case {
    const char* name;
    kern::NurbsCurve a, b;
    kern::Pt start, end;
  };
  // Whatever the order and direction of the inputs, the result must run from the segment's free
  // end to the arc's free end. The segment arrives at the origin along +x and the arc leaves along
  // +x, hence no kink.
  const Case cases[] = {
      {"in order", lead, arc, {-2, 0, 0}, {1, 1, 0}},
      {"second turned", lead, CurveJoinTurned(arc), {-2, 0, 0}, {1, 1, 0}},
      {"first turned", CurveJoinTurned(lead), arc, {-2, 0, 0}, {1, 1, 0}},
      {"second first", arc, lead, {-2, 0, 0}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::NurbsCurve joined;
    ASSERT_TRUE(kern::JoinNurbs(c.a, c.b, 1e-4, 1e-3, joined).ok());
    EXPECT_TRUE(kern::NurbsProblem(joined).empty());
    EXPECT_TRUE(Near(joined.poles.front(), c.start));
    EXPECT_TRUE(Near(joined.poles.back(), c.end));
    EXPECT_NEAR(Length(joined), expected, 1e-6);
    EXPECT_EQ(Kinks(joined), 0);
  }
}

TEST(KernelCurveJoin, ChainOfThreeKeepsItsLengthAndFindsItsKinks) {
  kern::NurbsCurve two, three;
  ASSERT_TRUE(kern::JoinNurbs(CurveJoinSegment({-2, 0, 0}, {0, 0, 0}), QuarterArc(), 1e-4, 1e-3, two).ok());
  // The first result goes back in as an input. The arc ends at (1, 1, 0) heading along +y, as the
  // new segment does, so this joint is smooth too.
  ASSERT_TRUE(kern::JoinNurbs(two, CurveJoinSegment({1, 1, 0}, {1, 4, 0}), 1e-4, 1e-3, three).ok());
  EXPECT_NEAR(Length(three), 2 + std::numbers::pi / 2 + 3, 1e-6);
  EXPECT_EQ(Kinks(three), 0);
  // A right-angled corner is one kink.
  kern::NurbsCurve corner;
  ASSERT_TRUE(kern::JoinNurbs(CurveJoinSegment({0, 0, 0}, {1, 0, 0}), CurveJoinSegment({1, 0, 0}, {1, 1, 0}), 1e-4, 1e-3, corner).ok());
  EXPECT_EQ(Kinks(corner), 1);
  EXPECT_NEAR(Length(corner), 2, 1e-9);
}

TEST(KernelCurveJoin, GapsAndBadFormsAreRefused) {
  kern::NurbsCurve joined;
  // A marker value: it must still be there after both refusals, which shows that a failed join
  // leaves its output untouched.
  joined.degree = 7;
  // The gap of 0.01 is wider than both tolerances. Well-formed curves that do not meet give
  // NotDone, while a malformed curve gives BadArgument.
  EXPECT_EQ(kern::JoinNurbs(CurveJoinSegment({0, 0, 0}, {1, 0, 0}), CurveJoinSegment({1.01, 0, 0}, {2, 0, 0}), 1e-4, 1e-3, joined).error,
            kern::err::NotDone);
  kern::NurbsCurve bad = QuarterArc();
  // Three poles of degree 2 need six knots, and this leaves five.
  bad.knots.pop_back();
  EXPECT_EQ(kern::JoinNurbs(bad, QuarterArc(), 1e-4, 1e-3, joined).error, kern::err::BadArgument);
  EXPECT_EQ(joined.degree, 7);
  int kinks = 0;
  EXPECT_FALSE(kern::NurbsKinks(bad, kinks).ok());
}

TEST(KernelCurveJoin, EdgesJoinAlongTheirOwnDirections) {
  kern::BodyPtr a, b, joined;
  ASSERT_TRUE(kern::EdgeFromNurbs(CurveJoinSegment({-2, 0, 0}, {0, 0, 0}), a).ok());
  ASSERT_TRUE(kern::EdgeFromNurbs(QuarterArc(), b).ok());
  ASSERT_TRUE(kern::JoinEdgeCurves(kern::Edges(*a).front(), kern::Edges(*b).front(), 1e-4, 1e-3, joined).ok());
  const kern::Ref edge = kern::Edges(*joined).front();
  double length = 0;
  ASSERT_TRUE(kern::EdgeLength(edge, length).ok());
  EXPECT_NEAR(length, 2 + std::numbers::pi / 2, 1e-6);
  int kinks = -1;
  ASSERT_TRUE(kern::EdgeKinks(edge, kinks).ok());
  EXPECT_EQ(kinks, 0);
}

}  // namespace
