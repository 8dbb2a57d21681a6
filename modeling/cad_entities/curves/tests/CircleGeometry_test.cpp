// Circles from points and the closed-form meetings of circles with circles
// and lines, over tables of ordinary, degenerate, touching, nested and
// off-plane input.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/CircleIntersect.h"

namespace {

// Half the chord where two unit circles with centres one apart cross: at x = 0.5, y = sqrt(1 -
// 0.25) = 0.8660. The unit circle meets the line x = 0.5 at the same height.
const double kHalfRoot3 = std::sqrt(3.0) / 2;

// The ends alone leave two possible sweeps; the middle point picks one. From (1, 0) to (0, 1) the
// short way is 90 degrees, but a middle point at (0, -1) lies on the other side and gives 360 - 90
// = 270. The rounded 0.7071 is not exactly on the circle, yet 90 is expected to 1e-9, so the
// middle point may choose the side but must not enter the measured angle.
TEST(CircleGeometry, ThreePointArcSweepTakesTheSideOfTheMiddlePoint) {
  const Pt3D o{0, 0, 0};
  struct Case {
    Pt3D p0, p1, p2;
    double sweep;
  } const cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 270},
      {{1, 0, 0}, {0.7071, 0.7071, 0}, {0, 1, 0}, 90},
  };
  for (const Case& c : cases) EXPECT_NEAR(ThreePointArcSweep(c.p0, &c.p1, c.p2, &o), c.sweep, 1e-9);
}

// The order of the points decides the sign of the normal: the same three points reversed keep
// their circle but turn +Z into -Z. Code that takes a sweep direction from the normal depends on
// this.
TEST(CircleGeometry, ThreePointCircleAndCircumcircle) {
  const Pt3D ccw[3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  const Pt3D cw[3] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  Pt3D centre, normal;
  double r = 0;
  ASSERT_EQ(ThreePointCircle(ccw, &centre, &r, &normal), 1);
  EXPECT_PT(centre, (Pt3D{0, 0, 0}), 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_PT(normal, (Pt3D{0, 0, 1}), 1e-12);
  ASSERT_EQ(ThreePointCircle(cw, &centre, &r, &normal), 1);
  EXPECT_PT(normal, (Pt3D{0, 0, -1}), 1e-12);

  // In the XY plane directly, and in a frame for a plane standing up.
  ASSERT_EQ(Circumcircle({0, 0, -1}, {3, 1, 0}, &ccw[1], &ccw[2], &centre, &r), 1);
  // These points lie in the plane y = 0, each one unit from (0, 0, 5), so a result worked out in X
  // and Y alone could not find the centre. The normal (0, 1, 0) passed below is that of their
  // plane.
  const Pt3D a{1, 0, 5}, b{0, 0, 6}, c{-1, 0, 5};
  ASSERT_EQ(Circumcircle({0, 1, 0}, Pt3D{1, 0, 5}, &b, &c, &centre, &r), 1);
  EXPECT_PT(centre, (Pt3D{0, 0, 5}), 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  (void)a;
}

// Three points fix a circle only if they are distinct and not in line. Each row breaks this in
// another way and goes through both solvers, which must answer 0, and through the factory, which
// must answer null in either mode.
TEST(CircleGeometry, DegenerateInputMakesNoCircle) {
  struct Case {
    const char* what;
    Pt3D p[3];
  } const cases[] = {
      {"collinear", {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}},
      {"first two coincide", {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}}},
      {"last two coincide", {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}}},
      {"all three coincide", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D centre;
    double r = 0;
    EXPECT_EQ(ThreePointCircle(c.p, &centre, &r, nullptr), 0);
    EXPECT_EQ(Circumcircle({0, 0, 1}, c.p[0], &c.p[1], &c.p[2], &centre, &r), 0);
    for (short mode : {CircleThroughMode::kFullCircle, CircleThroughMode::kArc})
      EXPECT_EQ(CreateCircleThroughPoints(c.p, mode, nullptr, nullptr), nullptr);
    // A circle handed in is left as it was.
    CircleClass existing;
    EXPECT_EQ(CreateCircleThroughPoints(c.p, CircleThroughMode::kArc, &existing, nullptr), nullptr);
    // The expected 0 points and radius 1 are the state of a newly constructed circle, so a failed
    // call must not have stored the points or a partly computed radius.
    EXPECT_EQ(existing.NumDefPts, 0);
    EXPECT_EQ(existing.GetRadius(), 1);
  }
}

// The arguments are start, end and the tangent at the start. The centre lies square to the tangent
// at the start and equally far from both ends. In the second call it is (0, 0, t) with 4 + (2 -
// t)^2 = t^2, which gives t = 2.
TEST(CircleGeometry, TangentArcCentre) {
  Pt3D centre;
  ASSERT_EQ(TangentArcCentre({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, &centre), 1);
  EXPECT_PT(centre, (Pt3D{0, 0, 0}), 1e-12);
  ASSERT_EQ(TangentArcCentre({0, 0, 0}, {0, 2, 2}, {0, 1, 0}, &centre), 1);
  EXPECT_PT(centre, (Pt3D{0, 0, 2}), 1e-12);
  // The line square to the tangent at the start runs parallel to the bisector of the chord, so the
  // two never meet and there is no finite centre.
  EXPECT_EQ(TangentArcCentre({0, 0, 0}, {3, 0, 0}, {1, 0, 0}, &centre), 0) << "tangent along the chord";
  EXPECT_EQ(TangentArcCentre({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, &centre), 0) << "ends coincide";
}

// Every normal, (1, 2, 3) too, gives points on the circle.
TEST(CircleGeometry, ApproximateArcPutsThePointsOnTheCircleForEveryNormal) {
  // The tilted normal has no zero component, and its negative is tried as well, so the axes built
  // in the circle's plane must not depend on the normal lying along a coordinate axis or on its
  // sign.
  for (const Pt3D& normal : {Pt3D{0, 0, 1}, Pt3D{1, 2, 3}.Normalized(), Pt3D{-1, -2, -3}.Normalized()}) {
    const Pt3D centre{1, 1, 1};
    Pt3D points[9];
    ApproximateArc(&centre, 2, &normal, 9, points);
    for (const Pt3D& p : points) {
      EXPECT_NEAR(Pt3DDistance(p, centre), 2, 1e-9);
      EXPECT_NEAR(Pt3DDot(p - centre, normal), 0, 1e-9);
    }
    // The count includes the closing point: nine points make eight steps, and the last falls on
    // the first again.
    EXPECT_PT(points[8], points[0], 1e-9);
  }
}

TEST(CircleGeometry, FactoriesMakeRegeneratedCircles) {
  const Pt3D three[3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  std::unique_ptr<CircleClass> arc(CreateCircleThroughPoints(three, CircleThroughMode::kArc, nullptr, nullptr));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->Header.SubType, CircleSubType::kThreePointArcB);
  EXPECT_NEAR(arc->GetAngle(), 180, 1e-9);
  // With the centre and the point on the circle equal, the radius would be zero, so the factory
  // returns null instead of an empty circle.
  const Pt3D two[2] = {{0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(CreateCircleCenterPoint(two), nullptr) << "no radius";
  const Pt3D hint{0, 0, 1}, x{0, 1, 0};
  // The second point is 3 from the centre and so sets the radius. The start is 3 along x, at (0,
  // 3, 0); turning it 90 degrees about +Z ends at (-3, 0, 0), which is checked below.
  const Pt3D cs[2] = {{0, 0, 0}, {0, 3, 0}};
  std::unique_ptr<CircleClass> spec(CreateCircleEntity(cs, &hint, &x, 90, 2));
  ASSERT_NE(spec, nullptr);
  Pt3D end;
  spec->KeyPoint2BySubtype(&end);
  EXPECT_PT(end, (Pt3D{-3, 0, 0}), 1e-9);
  EXPECT_EQ(CreateCircleEntity(two, &hint, &x, 90, 2), nullptr);
}

// ---- intersections

std::unique_ptr<CircleClass> Circle(const Pt3D& centre, double r, const Pt3D& normal = {0, 0, 1}) {
  return std::unique_ptr<CircleClass>(CircleClass::ConstructCenterRadius(centre, r, normal));
}

// Only the centre, radius and angles are set, the angles in degrees. The cases rely on the spec's
// defaults for the rest: a plane facing Z and angles counted from +X, so that 0 to 90 runs from
// (1, 0) to (0, 1).
std::unique_ptr<CircleClass> Arc(const Pt3D& centre, double r, double from, double to) {
  CircleArcSpec spec;
  spec.Center = centre;
  spec.Radius = r;
  spec.StartAngle = from;
  spec.EndAngle = to;
  return std::unique_ptr<CircleClass>(CircleClass::ConstructFromArcSpec(spec));
}

TEST(CircleIntersect, CircleWithCircle) {
  struct Case {
    const char* what;
    std::unique_ptr<CircleClass> a, b;
    // The answer is not a count of points. It is -1 for planes that are not parallel, and it can
    // be 1 with no points at all, as for an arc that misses the crossings, so callers must read
    // the count as well.
    short answer;
    std::vector<Pt3D> points;
  };
  // The two rows with a small circle inside a big one show that the answer depends on the order of
  // the arguments: 0 with the big one first, 1 with the small one first, no points either way. In
  // the quarter arc row both meeting points are the arc's own ends, so ends count as part of an
  // arc.
  Case cases[] = {
      {"crossing", Circle({0, 0, 0}, 1), Circle({1, 0, 0}, 1), 1, {{0.5, kHalfRoot3, 0}, {0.5, -kHalfRoot3, 0}}},
      {"touching outside", Circle({0, 0, 0}, 1), Circle({2, 0, 0}, 1), 1, {{1, 0, 0}}},
      {"touching inside", Circle({0, 0, 0}, 2), Circle({1, 0, 0}, 1), 1, {{2, 0, 0}}},
      {"concentric", Circle({0, 0, 0}, 1), Circle({0, 0, 0}, 2), 0, {}},
      {"apart", Circle({0, 0, 0}, 1), Circle({3, 0, 0}, 1), 0, {}},
      {"small one inside, big first", Circle({0, 0, 0}, 3), Circle({1, 0, 0}, 0.5), 0, {}},
      {"small one inside, small first", Circle({1, 0, 0}, 0.5), Circle({0, 0, 0}, 3), 1, {}},
      {"planes not parallel", Circle({0, 0, 0}, 1), Circle({1, 0, 0}, 1, {1, 0, 0}), -1, {}},
      {"parallel planes apart", Circle({0, 0, 0}, 1), Circle({1, 0, 1}, 1), 1, {}},
      {"quarter arc and circle", Arc({0, 0, 0}, 1, 0, 90), Circle({1, 1, 0}, 1), 1, {{0, 1, 0}, {1, 0, 0}}},
      {"arc misses the crossings", Arc({0, 0, 0}, 1, 180, 270), Circle({1, 1, 0}, 1), 1, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No result can be -7, so the check on the count also proves that it is written when the
    // answer is 0 or -1.
    int count = -7;
    Pt3D out[2];
    EXPECT_EQ(CircleCircleIntersect(c.a.get(), c.b.get(), &count, out), c.answer);
    // This has to stop the case on a mismatch, because the loop below reads the output array up to
    // the count.
    ASSERT_EQ(count, static_cast<int>(c.points.size()));
    // Either order of the two points.
    for (const Pt3D& want : c.points) {
      bool found = false;
      for (int i = 0; i < count; ++i) found |= Pt3DDistance(out[i], want) < 1e-9;
      EXPECT_TRUE(found) << want.x << ", " << want.y;
    }
  }
}

TEST(CircleIntersect, CircleWithLine) {
  struct Case {
    const char* what;
    std::unique_ptr<CircleClass> circle;
    Pt3D a, b;
    // Non-zero treats the segment as an endless line. The segment from 0 to 0.1 lies inside the
    // unit circle and meets nothing, but extended it gives both (-1, 0) and (1, 0).
    short extend;
    short answer;
    std::vector<Pt3D> points;
  };
  // A tangent line gives its one point once, not twice. Extending does not rescue a segment of
  // length 1e-7, which has no usable direction. A line crossing the circle's plane has a single
  // candidate point, which counts only if it is on the circle, not inside it.
  Case cases[] = {
      {"through", Circle({0, 0, 0}, 1), {-2, 0, 0}, {2, 0, 0}, 0, 1, {{-1, 0, 0}, {1, 0, 0}}},
      {"from the centre", Circle({0, 0, 0}, 1), {0, 0, 0}, {2, 0, 0}, 0, 1, {{1, 0, 0}}},
      {"parallel to the frame axis", Circle({0, 0, 0}, 1), {0.5, -2, 0}, {0.5, 2, 0}, 0, 1,
       {{0.5, -kHalfRoot3, 0}, {0.5, kHalfRoot3, 0}}},
      {"short segment inside", Circle({0, 0, 0}, 1), {0, 0, 0}, {0.1, 0, 0}, 0, 0, {}},
      {"short segment extended", Circle({0, 0, 0}, 1), {0, 0, 0}, {0.1, 0, 0}, 1, 1, {{-1, 0, 0}, {1, 0, 0}}},
      {"missing", Circle({0, 0, 0}, 1), {-2, 3, 0}, {2, 3, 0}, 0, 0, {}},
      {"missing, extended", Circle({0, 0, 0}, 1), {-2, 3, 0}, {2, 3, 0}, 1, 0, {}},
      {"touching", Circle({0, 0, 0}, 1), {-2, 1, 0}, {2, 1, 0}, 0, 1, {{0, 1, 0}}},
      {"touching, extended", Circle({0, 0, 0}, 1), {-2, 1, 0}, {-1, 1, 0}, 1, 1, {{0, 1, 0}}},
      {"too short", Circle({0, 0, 0}, 1), {0, 0, 0}, {1e-7, 0, 0}, 1, 0, {}},
      {"arc keeps its own part", Arc({0, 0, 0}, 1, 0, 90), {-2, 0, 0}, {2, 0, 0}, 0, 1, {{1, 0, 0}}},
      {"through the plane on the circle", Circle({0, 0, 0}, 1), {1, 0, -1}, {1, 0, 1}, 0, 1, {{1, 0, 0}}},
      {"through the plane inside", Circle({0, 0, 0}, 1), {0, 0, -1}, {0, 0, 1}, 0, 0, {}},
      {"one unit above the plane", Circle({0, 0, 0}, 1), {-2, 0, 1}, {2, 0, 1}, 0, 0, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    int count = -7;
    // Filled with a point far from every expected one, so that an entry the function counts but
    // never writes cannot pass as a match.
    Pt3D out[2] = {{99, 99, 99}, {99, 99, 99}};
    const Pt3D line[2] = {c.a, c.b};
    EXPECT_EQ(CircleLineIntersect(c.circle.get(), line, c.extend, &count, out), c.answer);
    ASSERT_EQ(count, static_cast<int>(c.points.size()));
    for (const Pt3D& want : c.points) {
      bool found = false;
      for (int i = 0; i < count; ++i) found |= Pt3DDistance(out[i], want) < 1e-9;
      EXPECT_TRUE(found) << want.x << ", " << want.y;
    }
  }
}

}  // namespace
