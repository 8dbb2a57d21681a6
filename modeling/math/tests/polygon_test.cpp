/*
 * Checks the queries on polygons, polylines, circles and triangles, with figures simple enough to
 * verify by hand. The clean-up and chaining functions rewrite the caller's array in place, so
 * their tests inspect the array afterwards. Return codes are checked along with the values, since
 * some of them carry more than success or failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/PlaneQueries.h"
#include "math/ScratchPoints.h"

namespace {

void ExpectNear(const Pt3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(PolygonQueries, NormalSkipsZeroEdgesAndFailsOnCollinearPoints) {
  const Pt3D withRepeat[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  Pt3D n;
  // The first edge has zero length and must be passed over; a cross product with it would be zero.
  ASSERT_EQ(Pt3DPolygonNormal(withRepeat, 4, &n), 1);
  ExpectNear(n, 0, 0, 1);
  const Pt3D collinear[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(Pt3DPolygonNormal(collinear, 3, &n), 0);
  EXPECT_EQ(Pt3DPolygonNormal(collinear, 2, &n), 0);
}

TEST(PolygonQueries, AreaIsSignedAndIgnoresARepeatedClosingPoint) {
  const Pt3D square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const Pt3D up(0, 0, 1);
  // An outline that runs anticlockwise about the normal has negative area, a clockwise one
  // positive, as the 3 by 2 rectangle below shows with 6.
  EXPECT_DOUBLE_EQ(PolygonArea(square, &up, 4), -1);
  EXPECT_DOUBLE_EQ(PolygonArea(square, &up, 5), -1);
  EXPECT_DOUBLE_EQ(PolygonArea(square, nullptr, 4), -1);  // own normal
  const Pt3D clockwise[] = {{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0}};
  EXPECT_DOUBLE_EQ(PolygonArea(clockwise, &up, 4), 6);
  EXPECT_EQ(PolygonArea(square, nullptr, 2), 0);
  // One point more than kScratchPointCount is refused with 0.
  std::vector<Pt3D> tooMany(kScratchPointCount + 1, Pt3D(1, 1, 1));
  EXPECT_EQ(PolygonArea(tooMany.data(), &up, static_cast<int>(tooMany.size())), 0);
}

TEST(PolygonQueries, PolylineCleanUp) {
  Pt3D collinear[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  int n = 0;
  ASSERT_EQ(Pt3DSimplifyPolyline(0.001, collinear, 3, &n), 1);
  EXPECT_EQ(n, 2);
  ExpectNear(collinear[1], 2, 0, 0);
  Pt3D corner[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // The middle point lies about 0.7 from the line joining its neighbours, far beyond the
  // tolerance, so all three stay.
  Pt3DSimplifyPolyline(0.001, corner, 3, &n);
  EXPECT_EQ(n, 3);

  // Just neighbours are compared: the second point is dropped for being 5e-7 from the first, while
  // the last stays although it equals the first.
  Pt3D repeats[] = {{0, 0, 0}, {0, 0, 5e-7}, {1, 0, 0}, {0, 0, 0}};
  ASSERT_EQ(Pt3DRemoveDuplicates(repeats, 4, &n), 1);
  EXPECT_EQ(n, 3);
  ExpectNear(repeats[2], 0, 0, 0);
  n = 9;
  // Empty input fails and leaves the count as it was, so callers cannot read a fresh count after a
  // 0.
  EXPECT_EQ(Pt3DRemoveDuplicates(repeats, 0, &n), 0);
  EXPECT_EQ(n, 9);
}

TEST(PolygonQueries, ChainingPutsTheNearestSegmentNextReversedIfNeeded) {
  // The first segment ends at x = 1. The nearest free end is that of the third segment, stored as
  // 2 to 1, so it moves up and is reversed to 1, 2.
  Pt3D segments[] = {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}, {2, 0, 0}, {1, 0, 0}};
  ASSERT_EQ(ChainSegmentPairs(segments, 6), 1);
  const double expected[] = {0, 1, 1, 2, 6, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(segments[i].x, expected[i]) << i;
}

TEST(PolygonQueries, CircleTangents) {
  Pt3D out[2];
  ASSERT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1, {2, 0, 0}, out), 1);
  // The tangent points lie at x = r * r / d = 1 / 2 and y = +-sqrt(1 - 0.25). From a point on the
  // circle both merge into that point, and from inside there are none.
  ExpectNear(out[0], 0.5, std::sqrt(0.75), 0);
  ExpectNear(out[1], 0.5, -std::sqrt(0.75), 0);
  ASSERT_EQ(CircleTangentPoints({0, 0, 1}, {1, 1, 0}, 1, {2, 1, 0}, out), 1);
  ExpectNear(out[0], 2, 1, 0);
  ExpectNear(out[1], 2, 1, 0);
  EXPECT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1, {0.5, 0, 0}, out), 0);
  EXPECT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1, {0.001, 0, 0}, out), 0);
}

TEST(PolygonQueries, PointInTriangle) {
  const Pt3D a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
  struct Case {
    Pt3D p;
    short in3d, inXY;
  };
  // 1 means inside, 2 on an edge and 0 outside. The corner (0, 0, 0) is where the two functions
  // disagree: the 3D one answers 0, the XY one 2.
  const Case cases[] = {
      {{1, 1, 0}, 1, 1},  {{2, 0, 0}, 2, 2},  {{2, 2, 0}, 2, 2},  {{0, 2, 0}, 2, 2},
      {{0, 0, 0}, 0, 2},  {{5, 5, 0}, 0, 0},  {{-1, 1, 0}, 0, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(PointInTriangle3D(k.p, a, b, c), k.in3d) << k.p.x << "," << k.p.y;
    EXPECT_EQ(PointInTriangleXY(k.p, a, b, c), k.inXY) << k.p.x << "," << k.p.y;
  }
  // A triangle with its corners on one line contains nothing, not even a point on that line.
  EXPECT_EQ(PointInTriangle3D({1, 0, 0}, a, b, {8, 0, 0}), 0);
  EXPECT_DOUBLE_EQ(TriangleAreaXY(a, b, c), -8);
  EXPECT_DOUBLE_EQ(TriangleArea3D(a, b, c), 8);
}

TEST(PolygonQueries, PointInPolygon) {
  // an L shape standing in the XZ plane
  const Pt3D l[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {1, 0, 1}, {1, 0, 4}, {0, 0, 4}};
  // This matches the corner order: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
  const Pt3D normal(0, -1, 0);
  struct Case {
    Pt3D p;
    short inside;
  };
  // (3, 0, 3) sits in the notch of the L, inside its bounding box but outside the outline. (9, 0,
  // 1) is level with the edge at z = 1 and well to the side of it.
  for (const Case& c : {Case{{0.5, 0, 3}, 1}, Case{{3, 0, 0.5}, 1}, Case{{3, 0, 3}, 0}, Case{{9, 0, 1}, 0},
                        Case{{0.5, 0, 2}, 1}}) {
    PolygonPointQuery q;
    q.point = c.p;
    q.normal = &normal;
    q.polygon = l;
    q.count = 6;
    EXPECT_EQ(PointInPolygon3D(q), c.inside) << c.p.x << "," << c.p.z;
  }
  PolygonPointQuery noNormal;
  noNormal.polygon = l;
  noNormal.count = 6;
  // No normal was set and none is derived from the corners, unlike in PolygonArea, so the answer
  // is 0.
  EXPECT_EQ(PointInPolygon3D(noNormal), 0);
}

}  // namespace
