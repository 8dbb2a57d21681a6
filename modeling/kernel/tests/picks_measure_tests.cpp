// Rays, closest points and measures on bodies with closed-form answers.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// The case owns its body, so the solids outlive the calls that build them and the loop needs
// nothing but the row.
struct ClosedForm {
  const char* name;
  kern::BodyPtr body;
  double area, volume;
  kern::Pt centroid;
  double izz;  // about the axis through the centroid parallel to z
};

// The block and the sphere stand off the origin, so a centroid or an inertia taken about the wrong
// point shows up. About the z axis through the origin the block's Izz would be 50 + 24 * (3^2 +
// 3.5^2) = 560 instead of 50.
TEST(KernelMeasure, ClosedFormsOfBlockCylinderSphere) {
  const double pi = M_PI;
  std::vector<ClosedForm> cases;
  kern::BodyPtr block, cylinder, sphere;
  ASSERT_TRUE(kern::Block({1, 2, 3}, {5, 5, 5}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 1, 1, 1, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::Sphere({1, -1, 2}, 2, sphere).ok());
  // Block 4 x 3 x 2: Izz = m (a^2 + b^2) / 12 with m = 24.
  cases.push_back({"block", std::move(block), 2 * (12 + 8 + 6), 24, {3, 3.5, 4}, 24 * (16 + 9) / 12.0});
  // With radius 1 and height 4 the two caps give 2 pi and the wall 2 pi * 4 = 8 pi; Izz is m r^2 /
  // 2 with m = 4 pi.
  cases.push_back({"cylinder", std::move(cylinder), 2 * pi + 8 * pi, 4 * pi, {0, 0, 2}, 4 * pi / 2});
  // With radius 2, Izz is 2/5 m r^2, where m = 32 pi / 3 and r^2 = 4.
  cases.push_back({"sphere", std::move(sphere), 16 * pi, 32 * pi / 3, {1, -1, 2}, 0.4 * (32 * pi / 3) * 4});
  for (const ClosedForm& c : cases) {
    double area = 0, volume = 0;
    ASSERT_TRUE(kern::Area(*c.body, 0.001, area).ok()) << c.name;
    ASSERT_TRUE(kern::Volume(*c.body, 0.001, volume).ok()) << c.name;
    // Areas, volumes and inertia are held to one part in a thousand of the exact value, but
    // centroids to 1e-6 in absolute terms.
    EXPECT_NEAR(area, c.area, c.area * 1e-3) << c.name;
    EXPECT_NEAR(volume, c.volume, c.volume * 1e-3) << c.name;
    kern::MassProps props;
    ASSERT_TRUE(kern::MassProperties(*c.body, 0.001, props).ok()) << c.name;
    EXPECT_NEAR(props.volume, c.volume, c.volume * 1e-3) << c.name;
    EXPECT_NEAR(props.centroid.x, c.centroid.x, 1e-6) << c.name;
    EXPECT_NEAR(props.centroid.y, c.centroid.y, 1e-6) << c.name;
    EXPECT_NEAR(props.centroid.z, c.centroid.z, 1e-6) << c.name;
    EXPECT_NEAR(props.inertia[2][2], c.izz, c.izz * 1e-3) << c.name;
    kern::PointRelation inside, outside;
    // All three solids are convex, so the centroid must lie inside; a body with a hole there could
    // not reuse this check.
    ASSERT_TRUE(kern::Classify(*c.body, c.centroid, 1e-6, inside).ok());
    ASSERT_TRUE(kern::Classify(*c.body, {100, 100, 100}, 1e-6, outside).ok());
    EXPECT_EQ(inside, kern::PointRelation::Inside) << c.name;
    EXPECT_EQ(outside, kern::PointRelation::Outside) << c.name;
  }
}

TEST(KernelMeasure, PlanarFaceAndRefusals) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 1}, block).ok());
  bool sawTop = false;
  for (const kern::Ref& face : kern::Faces(*block)) {
    kern::PlanarProps props;
    ASSERT_TRUE(kern::PlanarFaceProperties(face, 0.001, props).ok());
    // The faces have areas 8, 4 and 2, each twice. The height of the centroid tells the top (z =
    // 1) from the bottom (z = 0), which has the same area.
    if (std::abs(props.centroid.z - 1) > 1e-9 || std::abs(props.area - 8) > 1e-9) continue;
    sawTop = true;
    // 4 x 2 rectangle: second moments 4*2^3/12 and 2*4^3/12 about its axes.
    const double low = std::min(props.moments[0], props.moments[1]);
    // The order of the two moments is left open, so they are sorted first: 4 * 8 / 12 = 8/3 and 2
    // * 64 / 12 = 32/3.
    const double high = std::max(props.moments[0], props.moments[1]);
    EXPECT_NEAR(low, 8.0 / 3, 1e-6);
    EXPECT_NEAR(high, 32.0 / 3, 1e-6);
    for (const kern::Pt& axis : props.axes) EXPECT_NEAR(axis.z, 0, 1e-9);
  }
  // Without this the test would pass even if no face matched and the moments were never compared.
  EXPECT_TRUE(sawTop);
  kern::BodyPtr sphere;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 1, sphere).ok());
  kern::PlanarProps props;
  // A sphere's face is not flat, so it has no planar properties and the call must report a bad
  // argument.
  EXPECT_EQ(kern::PlanarFaceProperties(kern::Faces(*sphere)[0], 0.001, props).error, kern::err::BadArgument);
  double volume = 0;
  // An accuracy of zero is refused, even for a block.
  EXPECT_FALSE(kern::Volume(*block, 0, volume).ok());
  kern::PointRelation on;
  // The point is the middle of the face x = 4.
  ASSERT_TRUE(kern::Classify(*block, {4, 1, 0.5}, 1e-6, on).ok());
  EXPECT_EQ(on, kern::PointRelation::Boundary);
}

TEST(KernelPicks, RaysThroughABlock) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  struct Ray {
    const char* name;
    kern::Pt origin, direction;
    size_t hits;
    double first;  // distance to the first hit
  };
  // The parameter is a true distance whatever the direction's length: the direction of length 7
  // still gives 10, not 10/7. From inside, only the face ahead counts, not the one behind the
  // origin.
  const Ray rays[] = {
      {"straight through", {5, 5, 20}, {0, 0, -1}, 2, 10},
      {"not unit", {5, 5, 20}, {0, 0, -7}, 2, 10},
      {"from inside", {5, 5, 5}, {1, 0, 0}, 1, 5},
      {"pointing away", {5, 5, 20}, {0, 0, 1}, 0, 0},
      {"missing beside", {20, 5, 20}, {0, 0, -1}, 0, 0},
  };
  for (const Ray& r : rays) {
    std::vector<kern::RayHit> hits;
    ASSERT_TRUE(kern::RayTest(*block, r.origin, r.direction, 0.001, 40, hits).ok()) << r.name;
    ASSERT_EQ(hits.size(), r.hits) << r.name;
    // A miss is a success with an empty list, so there is no first hit to read.
    if (hits.empty()) continue;
    EXPECT_NEAR(hits[0].param, r.first, 1e-9) << r.name;
    kern::Pt normal;
    ASSERT_TRUE(kern::FaceNormalAt(hits[0].face, hits[0].u, hits[0].v, normal).ok());
    const double facing = normal.x * r.direction.x + normal.y * r.direction.y + normal.z * r.direction.z;
    // Only a zero is ruled out, since the sign depends on whether the ray enters or leaves: the
    // ray from inside meets its face from behind.
    EXPECT_NE(facing, 0) << r.name;
  }
  std::vector<kern::RayHit> hits;
  EXPECT_EQ(kern::RayTest(*block, {5, 5, 20}, {0, 0, 0}, 0.001, 40, hits).error, kern::err::BadArgument);
  // The same ray found two faces above with room for 40; with room for one it still succeeds and
  // returns one.
  ASSERT_TRUE(kern::RayTest(*block, {5, 5, 20}, {0, 0, -1}, 0, 1, hits).ok());
  EXPECT_EQ(hits.size(), 1u);
}

TEST(KernelPicks, EdgesAlongARayAndClosestPoints) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  std::vector<kern::EdgeHit> edges;
  // Straight down past the edge x = 10, y = 5 .. on the top: within 0.1.
  ASSERT_TRUE(kern::EdgesAlongRay(*block, {10.05, 5, 20}, {0, 0, -1}, 0.1, edges).ok());
  ASSERT_FALSE(edges.empty());
  // The bottom edge at x = 10 lies within reach too, at distance 20, so this also needs the
  // nearest edge to come first.
  EXPECT_NEAR(edges[0].param, 10, 1e-6);
  EXPECT_EQ(kern::EdgeCurveKind(edges[0].edge), 1);
  EXPECT_NEAR(edges[0].onEdge.x, 10, 1e-9);
  EXPECT_NEAR(edges[0].onEdge.z, 10, 1e-9);
  // At x = 12 the ray passes 2 from the edge. The vector still holds the earlier hits, so the call
  // must also clear it.
  ASSERT_TRUE(kern::EdgesAlongRay(*block, {12, 5, 20}, {0, 0, -1}, 0.1, edges).ok());
  EXPECT_TRUE(edges.empty());

  // Rays passing curved edges of a cylinder (radius 1, z 0..4) just inside
  // and just outside the reach, along and across the axis: an edge is found
  // exactly when some point of it lies within reach in front of the origin.
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 1, 1, 1, nullptr, cylinder).ok());
  struct RayCase {
    const char* name;
    kern::Pt origin, direction;
    double reach;
    bool found;
    double param;  // of the nearest hit
  };
  // At y = 0.5 the unit rim has x = sqrt(1 - 0.25), about 0.866, so a ray from x = 20 passes over
  // it after about 19.134.
  const double across = 20 - std::sqrt(0.75);
  // Equal x and y put the ray 1.05 from the axis, 0.05 outside the rim, as in the first row but at
  // another place on the circle.
  const double diagonal = 1.05 / std::sqrt(2.0);
  // Going down, the top rim lies at 20 - 4 = 16. The gaps of 0.0999 and 0.1001 bracket the reach
  // of 0.1, so a rim approximated too coarsely would fail one of the two rows.
  const RayCase rays[] = {
      {"down beside the rim", {1.05, 0, 20}, {0, 0, -1}, 0.1, true, 16},
      {"down just inside the reach", {1.0999, 0, 20}, {0, 0, -1}, 0.1, true, 16},
      {"down just outside the reach", {1.1001, 0, 20}, {0, 0, -1}, 0.1, false, 0},
      {"down beside the rim at 45 degrees", {diagonal, diagonal, 20}, {0, 0, -1}, 0.1, true, 16},
      {"across above the top rim", {20, 0.5, 4.05}, {-1, 0, 0}, 0.1, true, across},
      {"across too high above it", {20, 0.5, 4.2}, {-1, 0, 0}, 0.1, false, 0},
      {"away from the cylinder", {20, 0.5, 4.05}, {1, 0, 0}, 0.1, false, 0},
  };
  for (const RayCase& r : rays) {
    ASSERT_TRUE(kern::EdgesAlongRay(*cylinder, r.origin, r.direction, r.reach, edges).ok()) << r.name;
    EXPECT_EQ(!edges.empty(), r.found) << r.name;
    if (r.found && !edges.empty()) {
      EXPECT_NEAR(edges[0].param, r.param, 1e-3) << r.name;
    }
  }

  int nearestFaces = 0;
  // The point is 3 above the top face. The nearest point of a side face is sqrt(5^2 + 3^2), about
  // 5.83, away and that of the bottom 13, so exactly one face may give 3 and none less.
  for (const kern::Ref& face : kern::Faces(*block)) {
    kern::Pt foot;
    double u = 0, v = 0;
    ASSERT_TRUE(kern::ClosestPointOnFace(face, {5, 5, 13}, foot, u, v).ok());
    const double d = std::hypot(foot.x - 5, foot.y - 5, foot.z - 13);
    if (std::abs(d - 3) < 1e-9) ++nearestFaces;
    EXPECT_GE(d, 3 - 1e-9);
  }
  EXPECT_EQ(nearestFaces, 1);
}

}  // namespace
