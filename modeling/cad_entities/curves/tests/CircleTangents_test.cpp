// Circles of a radius touching two lines or circles, never more than the
// caller has room for, and curves recognised as circles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/curves/LineClass.h"

namespace {

// Returned as the base curve type so that lines and circles can share the same table columns. The
// caller owns the curve.
std::unique_ptr<CurveClass> CircleTangentsLine(const Pt3D& a, const Pt3D& b) {
  return std::unique_ptr<CurveClass>(LineClass::ConstructFromTwoPoints(a, b));
}
std::unique_ptr<CurveClass> CircleTangentsCircle(const Pt3D& c, double r) {
  return std::unique_ptr<CurveClass>(CircleClass::ConstructCenterRadiusXY(c, r));
}

// The centre of a circle of radius r touching a curve lies on that curve's offset by r, so the
// centres sought are where the two offsets meet, on the sides the hint selects.
TEST(CircleTangents, CirclesOfARadiusTouchingTwoCurves) {
  struct Case {
    const char* what;
    std::unique_ptr<CurveClass> a, b;
    double radius;
    Pt3D hint;
    int capacity;
    std::vector<Pt3D> centres;
  };
  Case cases[] = {
      {"corner of two lines", CircleTangentsLine({0, 0, 0}, {5, 0, 0}), CircleTangentsLine({0, 0, 0}, {0, 5, 0}), 1, {2, 2, 0}, 8, {{1, 1, 0}}},
      {"lines meeting past their ends", CircleTangentsLine({3, 0, 0}, {5, 0, 0}), CircleTangentsLine({0, 3, 0}, {0, 5, 0}), 1, {2, 2, 0}, 8,
       {{1, 1, 0}}},
      {"parallel lines: the offsets coincide", CircleTangentsLine({0, 0, 0}, {5, 0, 0}), CircleTangentsLine({0, 4, 0}, {5, 4, 0}), 2, {2, 2, 0}, 8,
       {}},
      {"two circles touching from outside", CircleTangentsCircle({0, 0, 0}, 1), CircleTangentsCircle({4, 0, 0}, 1), 1, {2, 1, 0}, 8, {{2, 0, 0}}},
      {"two crossing offsets, room for one", CircleTangentsCircle({0, 0, 0}, 2), CircleTangentsCircle({3, 0, 0}, 2), 0.5, {1.5, 3, 0}, 1,
       {{1.5, 2, 0}}},
      {"a line and a circle", CircleTangentsLine({-5, 0, 0}, {5, 0, 0}), CircleTangentsCircle({0, 3, 0}, 1), 1, {0, 1, 0}, 8, {{0, 1, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurveClass* curves[2] = {c.a.get(), c.b.get()};
    // One slot more than the function is told about; it must still be null afterwards, which shows
    // that nothing was written past the capacity.
    std::vector<CircleClass*> out(static_cast<std::size_t>(c.capacity) + 1, nullptr);
    const int n = CirclesTangentToTwoCurvesRadius(c.radius, curves, c.hint, out.data(), c.capacity);
    EXPECT_EQ(out[static_cast<std::size_t>(c.capacity)], nullptr) << "nothing past the room given";
    ASSERT_EQ(n, static_cast<int>(c.centres.size()));
    for (int i = 0; i < n; ++i) {
      // The circles returned belong to the caller, so each is taken into a unique_ptr as it is
      // checked.
      std::unique_ptr<CircleClass> circle(out[static_cast<std::size_t>(i)]);
      bool found = false;
      for (const Pt3D& want : c.centres) found |= Pt3DDistance(circle->GetCircleData().Center, want) < 1e-9;
      EXPECT_TRUE(found) << i;
      EXPECT_NEAR(circle->GetRadius(), c.radius, 1e-12);
    }
  }
}

// Overlapping circles: touching both from outside, or one of them from
// inside; every circle made touches both.
TEST(CircleTangents, CirclesTouchingCirclesFromInsideToo) {
  auto a = CircleTangentsCircle({0, 0, 0}, 2);
  auto b = CircleTangentsCircle({3, 0, 0}, 2);
  CurveClass* curves[2] = {a.get(), b.get()};
  CircleClass* out[8] = {};
  const int n = CirclesTangentToTwoCurvesRadius(0.5, curves, {1.5, 3, 0}, out, 8);
  // Only two centres touch both circles from outside, (1.5, 2) and (1.5, -2), so more than two
  // means that touching from inside was found as well.
  EXPECT_GT(n, 2);
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<CircleClass> circle(out[i]);
    for (const Pt3D& centre : {Pt3D{0, 0, 0}, Pt3D{3, 0, 0}}) {
      const double d = Pt3DDistance(circle->GetCircleData().Center, centre);
      // Outside contact puts the centres 2 + 0.5 = 2.5 apart, inside contact 2 - 0.5 = 1.5. A
      // circle may do one with the first curve and the other with the second, so each distance is
      // judged on its own.
      EXPECT_TRUE(std::fabs(d - 2.5) < 1e-9 || std::fabs(d - 1.5) < 1e-9) << i << ": " << d;
    }
  }
}

TEST(CircleTangents, TheArcBetweenTheTangentPoints) {
  auto a = CircleTangentsLine({0, 0, 0}, {5, 0, 0});
  auto b = CircleTangentsLine({0, 0, 0}, {0, 5, 0});
  CurveClass* curves[2] = {a.get(), b.get()};
  // The last argument asks for the arc between the tangent points instead of a whole circle. The
  // circle of radius 1 in this corner has its centre at (1, 1), and the arc takes the short way
  // round, 90 degrees and not 270.
  std::unique_ptr<CircleClass> arc(CircleTangentToTwoCurvesRadius(1, curves, {2, 2, 0}, 1));
  ASSERT_NE(arc, nullptr);
  Pt3D start, end;
  CircleEndPoints(arc.get(), &start, &end);
  EXPECT_PT(start, (Pt3D{1, 0, 0}), 1e-9);
  EXPECT_PT(end, (Pt3D{0, 1, 0}), 1e-9);
  EXPECT_NEAR(arc->GetAngle(), 90, 1e-7);
  // Touching a line and a circle on opposite sides of it.
  auto below = CircleTangentsLine({0, 10, 0}, {20, 10, 0});
  // The circle's lowest point is at y = 13 - 2 = 11, one unit above the line y = 10. That gap is
  // exactly the diameter for radius 0.5, so the only centre between them is (10, 10.5), though the
  // hint lies two units to the side.
  auto above = CircleTangentsCircle({10, 13, 0}, 2);
  CurveClass* across[2] = {below.get(), above.get()};
  std::unique_ptr<CircleClass> between(CircleTangentToTwoCurvesRadius(0.5, across, {12, 11, 0}, 0));
  ASSERT_NE(between, nullptr);
  EXPECT_PT(between->GetCircleData().Center, (Pt3D{10, 10.5, 0}), 1e-9);
  auto far = CircleTangentsLine({0, 4, 0}, {5, 4, 0});
  CurveClass* parallel[2] = {a.get(), far.get()};
  EXPECT_EQ(CircleTangentToTwoCurvesRadius(2, parallel, {2, 2, 0}, 0), nullptr);
  // Two lines along the same axis span no plane, so there is nothing to build offsets in and the
  // result is null.
  auto again = CircleTangentsLine({1, 0, 0}, {4, 0, 0});
  CurveClass* inLine[2] = {a.get(), again.get()};
  EXPECT_EQ(CircleTangentToTwoCurvesRadius(1, inLine, {2, 2, 0}, 0), nullptr) << "no plane";
}

TEST(CircleTangents, CurvesThatAreCircles) {
  // The fields in order are centre, normal, start direction, radius, start angle and end angle.
  auto quarter = std::unique_ptr<CircleClass>(CircleClass::ConstructFromArcSpec({{1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2, 0, 90}));
  // The result is a new circle that the caller owns, apart from the curve passed in; both are held
  // by a unique_ptr here. An open arc comes back as a three-point arc and a closed curve as centre
  // and point.
  std::unique_ptr<CircleClass> same(CurveAsCircle(quarter.get(), 1e-6));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Header.SubType, CircleSubType::kThreePointArcB);
  EXPECT_NEAR(same->GetRadius(), 2, 1e-9);
  EXPECT_NEAR(same->GetAngle(), 90, 1e-7);
  auto full = CircleTangentsCircle({0, 0, 0}, 3);
  std::unique_ptr<CircleClass> closed(CurveAsCircle(full.get(), 1e-6));
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->Header.SubType, CircleSubType::kCentrePoint);
  auto line = CircleTangentsLine({0, 0, 0}, {1, 1, 0});
  // The looser tolerance of 1e-3 still must not let a straight line pass as a circle of huge
  // radius.
  EXPECT_EQ(CurveAsCircle(line.get(), 1e-3), nullptr);
}

TEST(CircleTangents, ThroughAPointTouchingTwoLines) {
  auto a = CircleTangentsLine({-10, 0, 0}, {10, 0, 0});
  auto b = CircleTangentsLine({0, -10, 0}, {0, 10, 0});
  // Touching both axes and passing through (2, 1): centre (r, r) with
  // (2 - r)^2 + (1 - r)^2 = r^2, r = 1 or 5; near the picks, r = 1.
  const Pt3D points[3] = {{1.2, 0.1, 0}, {2, 1, 0}, {0.1, 1.3, 0}};
  std::unique_ptr<CircleClass> circle(CircleThroughPointTangentToTwoCurves(a.get(), b.get(), points, 0));
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(TangentCircleConverged(circle.get(), a.get(), b.get()));
  EXPECT_NEAR(Pt3DDistance(circle->GetCircleData().Center, {2, 1, 0}), circle->GetRadius(), 1e-6);
  EXPECT_NEAR(circle->GetRadius(), 1, 1e-5);
  // Three points in line give no circle to start from, and both functions must then return null.
  const Pt3D onLine[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(CircleThroughPointTangentToTwoCurves(a.get(), b.get(), onLine, 0), nullptr);
  EXPECT_EQ(CircleThroughTwoPointsTangentToCurve(a.get(), onLine, 0), nullptr);
}

}  // namespace

// The circle touching three curves, found from points near where it
// touches them: by the closed search and by the kernel alone.
TEST(CircleTangents, CircleTouchingThreeCurves) {
  using Finder = CircleClass* (*)(CurveClass* [3], const Pt3D[3], short);
  struct Case {
    const char* what;
    std::unique_ptr<CurveClass> a, b, c;
    // Rough guesses of the touching points, one for each curve in the same order. In the triangle,
    // (1.3, 0) stands for the true (1, 0), so the finders have to improve on them.
    Pt3D near[3];
    bool found;
    Pt3D centre;
    double radius;
  };
  // Rows are built anew for each finder: a Case owns its curves and cannot be copied, and this way
  // neither finder sees curves the other has used.
  const auto rows = [] {
    std::vector<Case> out;
    // The sides are 4, 3 and 5, so the inscribed radius is (4 + 3 - 5) / 2 = 1 and the centre is
    // (1, 1).
    out.push_back({"three sides of a triangle: the inscribed circle", CircleTangentsLine({0, 0, 0}, {4, 0, 0}),
                   CircleTangentsLine({4, 0, 0}, {0, 3, 0}), CircleTangentsLine({0, 3, 0}, {0, 0, 0}),
                   {{1.3, 0, 0}, {2, 1.5, 0}, {0, 1.4, 0}}, true, {1, 1, 0}, 1});
    out.push_back({"a line and two circles on it", CircleTangentsLine({-10, 0, 0}, {10, 0, 0}), CircleTangentsCircle({-2, 1, 0}, 1),
                   CircleTangentsCircle({2, 1, 0}, 1), {{0.1, 0, 0}, {-1.1, 1.1, 0}, {1.05, 0.9, 0}}, true, {0, 1, 0}, 1});
    // A circle touching y = 0 and y = 2 has radius 1 and its centre at y = 1, so it cannot reach y
    // = 5.
    out.push_back({"three parallel lines: none", CircleTangentsLine({-5, 0, 0}, {5, 0, 0}), CircleTangentsLine({-5, 2, 0}, {5, 2, 0}),
                   CircleTangentsLine({-5, 5, 0}, {5, 5, 0}), {{0, 0, 0}, {1, 2, 0}, {2, 5, 0}}, false, {}, 0});
    return out;
  };
  // The kernel's own answer is a full circle by centre and sweep.
  const Finder kernel = [](CurveClass* curves[3], const Pt3D near[3], short) -> CircleClass* {
    EntData* out = nullptr;
    if (!ArcTangentToThreeCurves(curves, near, &out)) return nullptr;
    EXPECT_EQ(CircleSweepAngle(out), 360);
    auto* circle = dynamic_cast<CircleClass*>(out);
    // The caller would see only null here, so an entity of another type is deleted before it is
    // lost.
    if (!circle) delete out;
    return circle;
  };
  const struct {
    const char* how;
    Finder find;
    // The subtype tells which path made the circle, so the first finder must have answered by its
    // own search and not by falling back on the kernel.
    short subtype;
  } finders[] = {{"search, then kernel", CircleTangentToThreeCurves, CircleSubType::kThreePoint},
                 {"kernel", kernel, CircleSubType::kCentreStartSweep}};
  for (const auto& finder : finders) {
    for (Case& c : rows()) {
      SCOPED_TRACE(std::string(finder.how) + ": " + c.what);
      CurveClass* curves[3] = {c.a.get(), c.b.get(), c.c.get()};
      std::unique_ptr<CircleClass> circle(finder.find(curves, c.near, 0));
      ASSERT_EQ(circle != nullptr, c.found);
      if (!circle) continue;
      EXPECT_LT(Pt3DDistance(circle->GetCircleData().Center, c.centre), 1e-6);
      EXPECT_NEAR(circle->GetRadius(), c.radius, 1e-6);
      EXPECT_EQ(circle->Header.SubType, finder.subtype);
      for (CurveClass* curve : curves) {
        Pt3D foot;
        // The nearest point of the curve to the centre must be one radius away. That is the
        // condition for touching, tested without trusting the expected centre; for the sloping
        // side it is |3 + 4 - 12| / 5 = 1.
        curve->ClosestPoint(0, circle->GetCircleData().Center, &foot, nullptr, nullptr);
        EXPECT_NEAR(Pt3DDistance(foot, circle->GetCircleData().Center), c.radius, 1e-6) << "touches each curve";
      }
    }
  }
}

TEST(CircleTangents, ThreeCurveArcRunsThroughItsTouchingPoints) {
  auto a = CircleTangentsLine({0, 0, 0}, {4, 0, 0});
  auto b = CircleTangentsLine({4, 0, 0}, {0, 3, 0});
  auto c = CircleTangentsLine({0, 3, 0}, {0, 0, 0});
  CurveClass* curves[3] = {a.get(), b.get(), c.get()};
  const Pt3D near[3] = {{1.3, 0, 0}, {2, 1.5, 0}, {0, 1.4, 0}};
  // With the arc flag set the result starts at the first curve's touching point, passes the
  // second's at (1.6, 1.8) and ends at the third's. It therefore goes the long way round, 270
  // degrees, and its subtype differs from that of the full circle.
  std::unique_ptr<CircleClass> arc(CircleTangentToThreeCurves(curves, near, 1));
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->Header.SubType, CircleSubType::kThreePointArc);
  Pt3D start, end;
  CircleEndPoints(arc.get(), &start, &end);
  EXPECT_LT(Pt3DDistance(start, {1, 0, 0}), 1e-6);
  EXPECT_LT(Pt3DDistance(end, {0, 1, 0}), 1e-6);
}
