/*
 * Checks the geometry behind duplicating objects in rows, rings, cylinders and spheres, plus the
 * checks on the values a user enters. Most tests run a table of cases through one function and
 * compare numbers worked out by hand. The value checks answer 0 for acceptable input and otherwise
 * the DuplicateText entry that names the problem.
 */
#include "math/DuplicateGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The label tells the failing table row apart, as the loops share these three lines.
void ExpectPt(const Pt3D& a, const Pt3D& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// A full turn is divided by the count, since its last copy would otherwise land on the first: 360
// / 6 = 60. A partial angle has copies at both ends, so it is divided by the count less one: 180 /
// 3 = 60. Given as a step, 90 with 4 copies spans 270. Counts of 1 and 0 return the angle itself,
// and the sign is kept.
TEST(DuplicateAngles, StepAndTotalFollowTheCountRule) {
  struct Case {
    double angle;
    bool asTotal;
    std::int64_t count;
    double step, total;
  } cases[] = {
      {360, true, 6, 60, 360},  {-360, true, 4, -90, -360}, {180, true, 4, 60, 180},
      {90, false, 4, 90, 270},  {45, true, 1, 45, 45},      {30, false, 0, 30, 30},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DuplicateStepAngle(c.angle, c.asTotal, c.count), c.step) << c.angle << " " << c.count;
    EXPECT_DOUBLE_EQ(DuplicateTotalAngle(c.angle, c.asTotal, c.count), c.total) << c.angle << " " << c.count;
  }
}

// m is the unit vector normal x v1, s1 the length of v1, and s2 the length of v2 with the sign of
// its side along m. For the +Y plane, (0, 1, 0) x (1, 0, 0) is (0, 0, -1), so v2 along +z gives
// -2. When v1 lies along the normal that product vanishes and m falls back to (0, 1, 0).
TEST(LinearGridTest, RowsRunAcrossTheFirstDirection) {
  struct Case {
    Pt3D v1, v2, normal;
    Pt3D m;
    double s1, s2;
    const char* what;
  } cases[] = {
      {{2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, 1, 0}, 2, 2, "default top plane"},
      {{2, 0, 0}, {0, -4, 0}, {0, 0, 1}, {0, 1, 0}, 2, -4, "rows on the negative side"},
      {{1, 0, 0}, {4, 4, 0}, {0, 0, 1}, {0, 1, 0}, 1, std::sqrt(32.0), "second vector gives only length and side"},
      {{0, 0, 3}, {0, 5, 0}, {0, 0, 1}, {0, 1, 0}, 3, 5, "first direction along the normal"},
      {{2, 0, 0}, {0, 0, 2}, {0, 1, 0}, {0, 0, -1}, 2, -2, "plane whose normal is +Y"},
  };
  for (const Case& c : cases) {
    const LinearGrid g = ComputeLinearGrid(c.v1, c.v2, c.normal);
    ExpectPt(g.m, c.m, c.what);
    EXPECT_NEAR(g.s1, c.s1, 1e-12) << c.what;
    EXPECT_NEAR(g.s2, c.s2, 1e-12) << c.what;
  }
}

// Five by three places less the source leave 14. Without the source the first row has four
// entries, so index 4 starts the second row. The last offset is 4 * 2 along x and 2 * -4 along y.
TEST(LinearGridTest, OffsetsLeaveOutTheSourcePlace) {
  const LinearGrid g = ComputeLinearGrid({2, 0, 0}, {0, -4, 0}, {0, 0, 1});
  const auto offsets = LinearGridOffsets(5, 3, g);
  ASSERT_EQ(offsets.size(), 14u);
  ExpectPt(offsets.front(), {2, 0, 0}, "first");
  ExpectPt(offsets[4], {0, -4, 0}, "second row start");
  ExpectPt(offsets.back(), {8, -8, 0}, "last");
  EXPECT_TRUE(LinearGridOffsets(1, 1, g).empty());
  EXPECT_TRUE(LinearGridOffsets(0, 3, g).empty());
  // A grid this large is answered with an empty list rather than an attempt to allocate it.
  EXPECT_TRUE(LinearGridOffsets(2000000, 2000000, g).empty());
}

// A full ring n has 6n places, 60/n degrees apart. Half a turn at ring 1 has 4 places, because
// both ends are occupied. Ring 0 is the centre alone with step 0.
TEST(DiscRingTest, CountsGrowWithTheRing) {
  struct Case {
    double total;
    std::int64_t ring, count;
    double step;
  } cases[] = {{360, 0, 1, 0}, {360, 1, 6, 60}, {360, 2, 12, 30}, {180, 1, 4, 60}, {10, 0, 1, 0}};
  for (const Case& c : cases) {
    const DiscRing r = ComputeDiscRing(c.total, c.ring);
    EXPECT_EQ(r.count, c.count) << c.total << " ring " << c.ring;
    EXPECT_NEAR(r.step, c.step, 1e-12) << c.total << " ring " << c.ring;
  }
}

// The offset moves the reference point d further from the centre. If the two practically coincide
// there is no direction to follow, so the target is d along the given x axis: from 0.00001 to 3
// the offset is 2.99999.
TEST(RadialOffsetTest, AwayFromTheCentreOrAlongX) {
  struct Case {
    Pt3D centre, ref;
    double d;
    Pt3D offset;
  } cases[] = {
      {{0, 0, 0}, {5, 0, 0}, 2, {2, 0, 0}},
      {{1, 1, 0}, {1, 4, 0}, 4, {0, 4, 0}},
      {{0, 0, 0}, {0, 0, 0}, 2, {2, 0, 0}},
      {{3, 0, 0}, {3.00001, 0, 0}, 3, {3 - 0.00001, 0, 0}},
  };
  for (const Case& c : cases) ExpectPt(ComputeRadialOffset(c.centre, c.ref, c.d, {1, 0, 0}), c.offset, "offset");
}

// The base angle is j * 90. Without stagger, level k adds k * turn: 90 + 2 * 10 = 110. With
// stagger the turn is ignored and odd levels add half a step: 180 + 45 = 225.
TEST(CylinderAngleTest, TurnOrStagger) {
  struct Case {
    std::int64_t j, k;
    double turn;
    bool stagger;
    double angle;
  } cases[] = {{1, 0, 0, false, 90}, {0, 1, 0, true, 45}, {0, 2, 0, true, 0},   {2, 3, 0, true, 225},
               {1, 2, 10, false, 110}, {0, 3, 10, true, 45}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CylinderPositionAngle(c.j, c.k, 90, c.turn, c.stagger), c.angle) << c.j << "," << c.k;
}

TEST(SphereTest, AxisAndCollinearPoints) {
  EXPECT_EQ(PointsCollinear({0, 0, 0}, {0, 0, 1}, {0, 0, 5}), 1);
  // A deviation of 0.00001 still counts as being on the line.
  EXPECT_EQ(PointsCollinear({0, 0, 0}, {0, 0, 1}, {0.00001, 0, 5}), 1);
  EXPECT_EQ(PointsCollinear({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), 0);
  EXPECT_FALSE(SphericalAxis({1, 1, 1}, {1, 1, 1}, {2, 2, 2}).has_value());
  const auto axis = SphericalAxis({0, 0, 0}, {0, 0, 2}, {3, 0, 0});
  ASSERT_TRUE(axis.has_value());
  // The axis is the plain cross product of the two arms, (0, 0, 2) x (3, 0, 0), and is not scaled
  // to unit length.
  ExpectPt(*axis, {0, 6, 0}, "axis");
}

TEST(DuplicateFrameTest, FixedAndTwoPointFrames) {
  struct Case {
    std::int16_t type;
    Pt3D normal;
  } cases[] = {{2, {0, 0, 1}}, {3, {0, 1, 0}}, {4, {1, 0, 0}}};
  for (const Case& c : cases) {
    const auto f = FixedDuplicateFrame(c.type);
    ASSERT_TRUE(f.has_value());
    ExpectPt(f->normal, c.normal, "normal");
  }
  EXPECT_FALSE(FixedDuplicateFrame(0).has_value());
  EXPECT_FALSE(FixedDuplicateFrame(5).has_value());

  const auto f = TwoPointDuplicateFrame({1, 1, 1}, {1, 1, 4});
  ASSERT_TRUE(f.has_value());
  ExpectPt(f->normal, {0, 0, 1}, "normal");
  // Many x axes are perpendicular to a given normal, so only perpendicularity and unit length are
  // required, not one particular vector.
  EXPECT_NEAR(Pt3DDot(f->xAxis, f->normal), 0, 1e-12);
  EXPECT_NEAR(f->xAxis.Length(), 1, 1e-12);
  // The order matters: x cross normal, not normal cross x, which would flip y.
  ExpectPt(f->yAxis, Pt3DCross(f->xAxis, f->normal), "y");
  EXPECT_FALSE(TwoPointDuplicateFrame({1, 2, 3}, {1, 2, 3}).has_value());
}

TEST(DuplicateValuesTest, RefusedValues) {
  LinearDupValues linear;
  linear.vector1 = {2, 0, 0};
  linear.vector2 = {0, 2, 0};
  EXPECT_EQ(CheckLinearDupValues(linear), 0u);
  // Edits a copy of values that passed, so a refusal comes from the edit alone.
  auto lin = [&](auto edit) {
    LinearDupValues v = linear;
    edit(v);
    return CheckLinearDupValues(v);
  };
  EXPECT_EQ(lin([](LinearDupValues& v) { v.count1 = 0; }), DuplicateText::kCountTooSmall);
  EXPECT_EQ(lin([](LinearDupValues& v) { v.count2 = -3; }), DuplicateText::kCountTooSmall);
  EXPECT_EQ(lin([](LinearDupValues& v) { v.count1 = v.count2 = 100000; }), DuplicateText::kTooManyCopies);
  EXPECT_EQ(lin([](LinearDupValues& v) { v.vector1 = {}; }), DuplicateText::kSpacingNotPositive);
  EXPECT_EQ(lin([](LinearDupValues& v) { v.vector1 = {NAN, 0, 0}; }), DuplicateText::kSpacingNotPositive);
  // With a single row the second vector is not used, so a zero one is accepted.
  EXPECT_EQ(lin([](LinearDupValues& v) { v.count2 = 1, v.vector2 = {}; }), 0u);

  PolarDupValues polar;
  EXPECT_EQ(CheckPolarDupValues(polar), 0u);
  auto pol = [&](auto edit) {
    PolarDupValues v = polar;
    edit(v);
    return CheckPolarDupValues(v);
  };
  EXPECT_EQ(pol([](PolarDupValues& v) { v.numCopies = 0; }), DuplicateText::kCountTooSmall);
  EXPECT_EQ(pol([](PolarDupValues& v) { v.numRings = 0; }), DuplicateText::kCountTooSmall);
  EXPECT_EQ(pol([](PolarDupValues& v) { v.spacing = 0; }), DuplicateText::kSpacingNotPositive);
  EXPECT_EQ(pol([](PolarDupValues& v) { v.angle = 361; }), DuplicateText::kAngleOutOfRange);
  // Each count is acceptable in size; it is their product, 4,000,000, that is refused.
  EXPECT_EQ(pol([](PolarDupValues& v) { v.numCopies = 2000, v.numRings = 2000; }), DuplicateText::kTooManyCopies);
  EXPECT_EQ(pol([](PolarDupValues& v) { v.doGrid = 1, v.numRings = 1000; }), DuplicateText::kTooManyCopies);
  EXPECT_EQ(pol([](PolarDupValues& v) { v.doGrid = 1, v.numRings = 40; }), 0u);

  CylinDupValues cylin;
  EXPECT_EQ(CheckCylinDupValues(cylin), 0u);
  cylin.turnAngle = -400;
  EXPECT_EQ(CheckCylinDupValues(cylin), DuplicateText::kAngleOutOfRange);
  // This object is edited in place, so the bad angle is undone before the next value is tried.
  cylin.turnAngle = 0;
  cylin.spacing = -1;
  EXPECT_EQ(CheckCylinDupValues(cylin), DuplicateText::kSpacingNotPositive);

  SpherDupValues spher;
  EXPECT_EQ(CheckSpherDupValues(spher), 0u);
  spher.rotMer = {0, 0, 7};
  EXPECT_EQ(CheckSpherDupValues(spher), 0u) << "the tool refuses points on one line";
  spher.rotMer = {0, 0, std::nan("")};
  // Here the collinear text answers a value that is not a number; finite points on one line passed
  // just above.
  EXPECT_EQ(CheckSpherDupValues(spher), DuplicateText::kCollinear);
  spher.rotMer = {1, 0, 0};
  spher.horNumCopies = 0;
  EXPECT_EQ(CheckSpherDupValues(spher), DuplicateText::kCountTooSmall);
}

// Options from 0 up to and including last are kept, anything else becomes 0. So 5 survives when
// last is 5 but not when it is 4.
TEST(DuplicateValuesTest, PlaneOptionsOutOfRangeFallBack) {
  struct Case {
    std::int16_t value, last, expected;
  } cases[] = {{0, 4, 0}, {4, 4, 4}, {5, 4, 0}, {5, 5, 5}, {-1, 5, 0}, {32767, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(DuplicatePlaneOption(c.value, c.last), c.expected) << c.value;
}

}  // namespace
