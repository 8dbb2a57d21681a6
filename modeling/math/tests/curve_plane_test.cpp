// The plane of a curve's points: the normal's direction follows the widest
// triangle from the first point, and an answer kept for many points is
// never given for points that have changed since.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/CurvePlane.h"

namespace {

// Counter-clockwise about +z when seen from above, then tilted about x.
std::vector<Pt3D> Arc(int count, double tilt) {
  std::vector<Pt3D> points;
  for (int i = 0; i < count; ++i) {
    const double a = 3.0 * i / (count - 1);
    const double x = 2 * std::cos(a), y = 2 * std::sin(a);
    points.push_back({x, y * std::cos(tilt), y * std::sin(tilt)});
  }
  return points;
}

TEST(CurvePlane, NormalsOfFewAndManyPointsAskedAgainAndChanged) {
  const double tilt = 0.4;
  const Pt3D tilted{0, -std::sin(tilt), std::cos(tilt)};
  std::vector<Pt3D> lifted = Arc(200, tilt);
  lifted[120].x += 0.01;
  lifted[120] = lifted[120] + 0.01 * tilted;
  const std::vector<Pt3D> flat = Arc(200, 0);
  const std::vector<Pt3D> reversed(flat.rbegin(), flat.rend());
  std::vector<Pt3D> straight;
  for (int i = 0; i < 40; ++i) straight.push_back({1.0 * i, 2.0 * i, 0});
  struct Case {
    const char* what;
    std::vector<Pt3D> points;
    bool found;
    Pt3D normal;
  } const cases[] = {
      {"six points", Arc(6, 0), true, {0, 0, 1}},
      {"200 points, flat", flat, true, {0, 0, 1}},
      {"200 points, tilted", Arc(200, tilt), true, tilted},
      {"one of 200 points out of the plane", lifted, false, {}},
      {"40 points in a line", straight, false, {}},
      {"reversed", reversed, true, {0, 0, -1}},
  };
  // Twice over, so that the second round meets every answer kept.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Pt3D normal{7, 7, 7};
      ASSERT_EQ(CurvePlaneNormal(c.points.data(), static_cast<int>(c.points.size()), &normal), c.found);
      const Pt3D want = c.found ? c.normal : Pt3D{7, 7, 7};
      EXPECT_NEAR(normal.x, want.x, 1e-12);
      EXPECT_NEAR(normal.y, want.y, 1e-12);
      EXPECT_NEAR(normal.z, want.z, 1e-12);
    }
  // The same points changed in place: the answer follows them.
  std::vector<Pt3D> points = Arc(200, 0);
  Pt3D normal;
  ASSERT_TRUE(CurvePlaneNormal(points.data(), 200, &normal));
  points[50].z = 0.5;
  EXPECT_FALSE(CurvePlaneNormal(points.data(), 200, &normal));
  points[50].z = 0;
  EXPECT_TRUE(CurvePlaneNormal(points.data(), 200, &normal));
}

}  // namespace
