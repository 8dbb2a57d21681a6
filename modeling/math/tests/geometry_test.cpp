/*
 * Checks the geometry functions on small inputs whose answers can be worked out by hand, covering
 * degenerate cases as well as ordinary ones. Outputs are often preloaded with a marker such as 9,
 * so a call that fails also shows whether it left them alone. Results free of rounding are
 * compared exactly and the others within a tight tolerance. The view mapping is state shared by
 * the whole process: one test installs it, switches it through a global flag and has to clear it
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Pt3DGeometry.h"
#include "testing/log_capture.h"

namespace {

void ExpectExact(const Pt3D& p, double x, double y, double z) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.z, z);
}

TEST(Geometry, DeterminantsAndSolvers) {
  EXPECT_DOUBLE_EQ(Pt3DDeterminant({1, 2, 3}, {4, 5, 6}, {7, 8, 10}), -3);
  Pt3D out(9, 9, 9);
  // The fourth vector is the constant term on the left-hand side, so x - 1 = 0, y - 2 = 0 and z -
  // 3 = 0 give (1, 2, 3).
  EXPECT_EQ(Solve3x3Cramer({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, -2, -3}, &out), 1);
  ExpectExact(out, 1, 2, 3);
  out.Set(9, 9, 9);
  // Both systems are singular and the return value tells them apart: 0 when the equations
  // contradict each other, -1 when a zero right-hand side leaves infinitely many solutions.
  // Neither may write to out.
  EXPECT_EQ(Solve3x3Cramer({1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, &out), 0);
  EXPECT_EQ(Solve3x3Cramer({1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, &out), -1);
  ExpectExact(out, 9, 9, 9);
  // Each plane is four coefficients with the constant last, so {1, 0, 0, -1} is x = 1. Passing the
  // same plane twice leaves no single common point.
  const double x[] = {1, 0, 0, -1}, y[] = {0, 1, 0, -2}, z[] = {0, 0, 1, -3};
  ASSERT_EQ(PlaneTripleIntersect(x, y, z, &out), 1);
  EXPECT_NEAR(out.z, 3, 1e-12);
  EXPECT_EQ(PlaneTripleIntersect(x, x, z, &out), 0);
}

TEST(Geometry, FeetCollinearityAndPlaneCrossings) {
  Pt3D foot;
  EXPECT_EQ(Pt3DFootOnLine({2, 5e-7, 0}, {0, 0, 0}, {2, 0, 0}, &foot), 1);
  ExpectExact(foot, 2, 0, 0);
  // A line whose two points coincide gives fraction 0 and its start as the foot, with no division
  // by the zero length.
  EXPECT_EQ(Pt3DFootOnLine({3, 3, 3}, {1, 1, 1}, {1, 1, 1}, &foot), 0);
  ExpectExact(foot, 1, 1, 1);
  // The fraction is not clamped to the segment: (-1 * 2) / 4 = -0.5 lies before the start.
  EXPECT_EQ(Pt3DFootOnLine({-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, &foot), -0.5);

  EXPECT_EQ(Pt3DCollinear({0, 0, 0}, {1, 1e-7, 0}, {2, 0, 0}), 1);
  EXPECT_EQ(Pt3DCollinear({0, 0, 0}, {1, 1e-5, 0}, {2, 0, 0}), 0);

  Pt3D hit;
  // The line runs parallel to the plane z = 7, so the result falls back to the line's own point.
  // In the next call the fraction is (7 - 3) / 2 = 2, which lifts z from 3 to 7.
  Pt3DLinePlaneIntersect(&hit, {1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {0, 0, 7});
  ExpectExact(hit, 1, 2, 3);
  Pt3DLinePlaneIntersect(&hit, {1, 2, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 7});
  ExpectExact(hit, 1, 2, 7);

  hit.Set(9, 9, 9);
  // A segment lying in the plane has no single crossing: it returns 0 and leaves hit alone. A
  // segment that merely starts on the plane does count as crossing it.
  EXPECT_EQ(Pt3DSegmentPlaneCrossing({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, &hit), 0);
  ExpectExact(hit, 9, 9, 9);
  EXPECT_EQ(Pt3DSegmentPlaneCrossing({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, &hit), 1);
  ExpectExact(hit, 0, 0, 0);
  EXPECT_EQ(Pt3DSegmentPlaneCrossing({0, 0, -1}, {0, 0, 3}, {0, 0, 0}, {0, 0, 1}, &hit), 1);
  ExpectExact(hit, 0, 0, 0);
}

TEST(Geometry, SegmentIntersections) {
  struct Case {
    const char* name;
    Pt3D segments[4];
    short mode, unbounded, result;
    Pt3D at;
  };
  // A row's segments are two pairs of end points. The 2.000001 row overshoots the first segment by
  // 1e-6, a fraction of 1.0000005, and is still accepted without the unbounded flag, while x = 3
  // needs it.
  const Case cases[] = {
      {"crossing", {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}}, 3, 0, 1, {1, 0, 0}},
      {"3d picks the plane", {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}}, 0, 0, 1, {1, 0, 0}},
      {"extensions only", {{0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}}, 3, 0, 0, {0, 0, 0}},
      {"extensions unbounded", {{0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}}, 3, 1, 1, {3, 0, 0}},
      {"parallel", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}, 3, 0, 0, {0, 0, 0}},
      {"just past the end", {{0, 0, 0}, {2, 0, 0}, {2.000001, -1, 0}, {2.000001, 1, 0}}, 3, 0, 1, {2.000001, 0, 0}},
      {"unknown mode", {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}}, 9, 0, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed call does not leave the 7s: out ends up at the first segment's start, which is the
    // origin in these rows. The case without a view in the next test, starting at (5, 0, 0), shows
    // that it is the start and not simply zero.
    Pt3D out(7, 7, 7);
    double params[2] = {};
    EXPECT_EQ(Pt3DSegmentIntersect(c.segments, &out, params, c.mode, c.unbounded), c.result);
    EXPECT_NEAR(out.x, c.at.x, 1e-12);
    EXPECT_NEAR(out.y, c.at.y, 1e-12);
  }
  double params[2];
  const Pt3D cross[4] = {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}};
  // The output point may be null when just the fractions are wanted. Both segments are cut
  // halfway, hence 0.5 twice.
  Pt3DSegmentIntersect(cross, nullptr, params, 3, 0);
  EXPECT_EQ(params[0], 0.5);
  EXPECT_EQ(params[1], 0.5);
}

// A view looking along -X: its x is the model's y, its y the model's z.
bool gSideViewShown = true;
// Rotates the coordinates in place, so (5, 2, 0) becomes (2, 0, 5). Without a view it reports
// failure before touching a point.
bool SideView(Pt3D* points, int count) {
  if (!gSideViewShown) return false;
  for (int i = 0; i < count; ++i) points[i] = Pt3D(points[i].y, points[i].z, points[i].x);
  return true;
}

// Boxes and segment crossings asked in view coordinates go through the
// current view; without one they fail, logged, and leave the box as it was.
TEST(Geometry, ViewCoordinatesMapThroughTheView) {
  SetViewPointMapping(SideView);
  // Crossing in the view's (y, z) though apart in (x, y); the point is on the
  // first segment as given.
  const Pt3D pts[4] = {{5, 0, 0}, {5, 2, 0}, {-3, 1, -1}, {-3, 1, 1}};
  struct Case {
    const char* name;
    bool viewShown;
    short result;
    Pt3D at, min, max;
  } cases[] = {
      {"in the view", true, 1, {5, 1, 0}, {0, -1, -3}, {2, 1, 5}},
      {"no current view", false, 0, {5, 0, 0}, {1, 1, 1}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSideViewShown = c.viewShown;
    zoltest::LogCapture log;
    Pt3D out;
    EXPECT_EQ(Pt3DSegmentIntersect(pts, &out, nullptr, kSegmentsInView, 0), c.result);
    ExpectExact(out, c.at.x, c.at.y, c.at.z);
    Pt3D min(1, 1, 1), max(2, 2, 2);
    // The box is replaced, not grown: max.y drops from the preset 2 to 1 when the view is shown.
    Pt3DListBounds(pts, 4, 1, kBoundsInViewCoordinates, &min, &max);
    ExpectExact(min, c.min.x, c.min.y, c.min.z);
    ExpectExact(max, c.max.x, c.max.y, c.max.z);
    EXPECT_EQ(log.Lines().size(), c.viewShown ? 0u : 2u);
  }
  // The mapping outlives this test, so it is cleared to keep later tests from running through
  // SideView.
  SetViewPointMapping(nullptr);
  gSideViewShown = true;
}

TEST(Geometry, BoxesAndNearestPoints) {
  const Pt3D pts[] = {{1, -2, 3}, {-4, 5, 0}, {2, 2, 2}};
  Pt3D min(7, 7, 7), max(8, 8, 8);
  // With no points the box keeps its earlier values instead of becoming empty or zero.
  Pt3DListBounds(pts, 0, 1, 0, &min, &max);
  ExpectExact(min, 7, 7, 7);
  Pt3DListBounds(pts, 3, 1, 0, &min, &max);
  ExpectExact(min, -4, -2, 0);
  ExpectExact(max, 2, 5, 3);
  Pt3D corners[8], min2, max2;
  EXPECT_EQ(BoxCorners(min, max, corners), 1);
  // These two pin the corner order that BoxFromCorners is then fed: corner 2 is max x, min y, max
  // z and corner 7 is min x, max y, max z.
  ExpectExact(corners[2], 2, -2, 3);
  ExpectExact(corners[7], -4, 5, 3);
  EXPECT_EQ(BoxFromCorners(corners, &min2, &max2), 1);
  ExpectExact(min2, -4, -2, 0);
  ExpectExact(max2, 2, 5, 3);
  EXPECT_EQ(BoxCorners(min, max, nullptr), 0);

  const Pt3D twins[] = {{1, 0, 0}, {-1, 0, 0}};
  Pt3D nearest;
  // Both points are at distance 1; on a tie the earlier one wins.
  Pt3DNearestInArray({0, 0, 0}, twins, 2, &nearest);
  ExpectExact(nearest, 1, 0, 0);
}

TEST(Geometry, AxesOrientationAndAngles) {
  // Axes are numbered from 1 and compared by magnitude, and a tie goes to the later axis.
  EXPECT_EQ(Pt3DDominantAxis(1, 1, 0), 2);
  EXPECT_EQ(Pt3DDominantAxis(1, 1, 1), 3);
  EXPECT_EQ(Pt3DDominantAxis(-5, 2, 2), 1);
  // The sign is that of (first - second) x (third - second): (0, 1) x (1, 0) = -1. Walking the
  // three points anticlockwise therefore gives -1, not +1.
  EXPECT_EQ(Pt3DOrientation({0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 3), -1);
  EXPECT_EQ(Pt3DOrientation({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0), 1);
  EXPECT_EQ(Pt3DOrientation({1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 3), 0);

  Pt3D perpendicular;
  Pt3DPerpendicular(&perpendicular, 0, 0, 0);
  ExpectExact(perpendicular, 1, 0, 0);
  // The result is perpendicular but not of unit length: 3 * 1 + 6 * -0.5 = 0.
  Pt3DPerpendicular(&perpendicular, 2, 3, 6);
  ExpectExact(perpendicular, 0, 1, -0.5);

  // A zero vector has no direction, and the angle to it is defined as 90.
  EXPECT_DOUBLE_EQ(Pt3DAngleBetween({1, 0, 0}, {0, 0, 0}), 90);
  EXPECT_NEAR(Pt3DAngleDegrees({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-12);
  // Reversing the axis turns the same pair into 360 - 90 = 270, so angles are measured one way
  // round over the full circle.
  EXPECT_NEAR(Pt3DAngleDegrees({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}), 270, 1e-12);
  EXPECT_NEAR(Pt3DPlaneAngle({0, 1, 1}), 45, 1e-12);

  struct Case {
    Pt3D direction;
    double azimuth, elevation;
  };
  // Azimuths run over the full circle without negative values. Straight up has no azimuth of its
  // own and gets 0.
  for (const Case& c : {Case{{0, -1, 0}, 270, 0}, Case{{-1, -1, 0}, 225, 0}, Case{{0, 0, 5}, 0, 90},
                        Case{{1, -1, 0}, 315, 0}}) {
    double azimuth = -1, elevation = -1;
    Pt3DToAzimuthElevation(c.direction, &azimuth, &elevation);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-12);
    EXPECT_NEAR(elevation, c.elevation, 1e-12);
  }
  Pt3D back;
  Pt3DFromAzimuthElevation(&back, 90, 0);
  EXPECT_NEAR(back.y, 1, 1e-15);
}

TEST(Geometry, PlanesAndProjections) {
  Pt3D n;
  Pt3DPlaneNormal(&n, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  ExpectExact(n, 0, 0, 0);
  // The first two corners coincide, yet the remaining ones still yield the normal.
  Pt3DQuadNormal(&n, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
  ExpectExact(n, 0, 0, 1);
  // The positive side is that of (first - second) x (third - second), here +z, so a point at z =
  // -2 is at distance -2.
  EXPECT_EQ(Pt3DSignedPlaneDistance({0, 0, -2}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}), -2);
  Pt3D on;
  Pt3DProjectToPlane(&on, {1, 2, 3}, {0, 0, 1}, {0, 0, 1});
  ExpectExact(on, 1, 2, 1);
  Pt3D along;
  EXPECT_EQ(Pt3DProjectOnVector({3, 4, 0}, {2, 0, 0}, &along), 1.5);
  ExpectExact(along, 3, 0, 0);
  // A vector this short counts as zero, giving 0 instead of the quotient 3 / 1e-5 = 300000.
  EXPECT_EQ(Pt3DProjectOnVector({3, 4, 0}, {1e-5, 0, 0}, &along), 0);
}

TEST(Geometry, PointsInTriangles) {
  const Pt3D tilted[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 4}};
  // The point tried against it does lie within its outline, but the area is just 0.00005, and so
  // small a triangle holds nothing.
  const Pt3D sliver[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0.0001, 0}};
  struct Case {
    const char* name;
    const Pt3D* triangle;
    Pt3D point;
    bool inside;
  };
  const Case cases[] = {
      {"inside", tilted, {1, 1, 1}, true},
      {"inside, off the plane", tilted, {1, 1, 3}, true},
      {"on an edge", tilted, {2, 0, 0}, true},
      {"at a corner", tilted, {0, 4, 4}, true},
      {"beyond the long edge", tilted, {3, 3, 3}, false},
      {"behind a corner", tilted, {-1, 0, 0}, false},
      {"too small to hold anything", sliver, {1, 0.00001, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Pt3DInTriangle(c.point, c.triangle), c.inside) << c.name;
  // Either turning sense of the corners.
  const Pt3D turned[3] = {tilted[0], tilted[2], tilted[1]};
  EXPECT_TRUE(Pt3DInTriangle({1, 1, 1}, turned));
}

}  // namespace

TEST(Pt3DGeometry, TriangleAreasAndAngleDifferences) {
  struct Area {
    Pt3D a, b, c;
    double area;
  };
  const Area areas[] = {
      {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, 3.0},
      {{1, 1, 1}, {1, 1, 3}, {1, 4, 1}, 3.0},  // any orientation
      {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0.0},  // on one line
      {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, 0.0},
  };
  for (const Area& t : areas) EXPECT_DOUBLE_EQ(Pt3DTriangleArea(t.a, t.b, t.c), t.area) << t.a.x;
  struct Angles {
    double a, b;
    bool differ;
  };
  // The tolerance falls between 3.5e-5 and 3.7e-5. Opposite directions differ, and so does NaN,
  // which a plain "difference > tolerance" test would miss because comparisons with NaN are false.
  const Angles angles[] = {{10, 10, false}, {10, 10 + 3.5e-5, false}, {10, 10 + 3.7e-5, true}, {-90, 90, true},
                           {0, std::nan(""), true}};
  for (const Angles& t : angles) EXPECT_EQ(AngleDiffers(t.a, t.b), t.differ) << t.b;
}
