// Plane sections of a block and single iso lines of a cylinder's side.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Primitives.h"
#include "kernel/Sections.h"
#include "kernel/Topology.h"

namespace {

// Cuts solids with planes and with iso lines, then samples points on the resulting edges to check
// where they lie. Each test builds its own body, asks the kernel for edges as separate bodies, and
// evaluates the first edge of each by fraction. Inputs that define no curve must come back as
// errors.
TEST(KernelSections, PlanesCutABlockIntoItsOutline) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(10, 6, 4, block).ok());
  struct Case {
    const char* what;
    kern::Pt point, normal;
    std::size_t edges;
  };
  const Case cases[] = {
      {"across the middle", {0, 0, 0}, {0, 0, 1}, 4},
      {"slanted", {0, 0, 0}, {1, 0, 1}, 4},
      {"missing it", {0, 0, 50}, {0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::BodyPtr> edges;
    // A plane that misses the block still succeeds, with zero edges, so the loop below has nothing
    // to check.
    ASSERT_TRUE(kern::PlaneSection(*block, c.point, c.normal, edges).ok());
    EXPECT_EQ(edges.size(), c.edges);
    for (const kern::BodyPtr& e : edges) {
      kern::Pt p;
      ASSERT_TRUE(kern::EdgePointAt(kern::Edges(*e).front(), 0.5, p).ok());
      // The normals aren't normalised, so for {1, 0, 1} this is the distance times about 1.41;
      // zero still means on the plane.
      const double side = (p.x - c.point.x) * c.normal.x + (p.y - c.point.y) * c.normal.y +
                          (p.z - c.point.z) * c.normal.z;
      EXPECT_NEAR(side, 0, 1e-7);
    }
  }
  std::vector<kern::BodyPtr> none;
  // A zero normal gives no plane, which is a failure rather than an empty section.
  EXPECT_FALSE(kern::PlaneSection(*block, {0, 0, 0}, {0, 0, 0}, none).ok());
}

TEST(KernelSections, OneIsoLineAtAFractionOfACylindersSide) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, cylinder).ok());
  kern::Ref side;
  for (const kern::Ref& f : kern::Faces(*cylinder)) {
    kern::Pt p, n;
    // The flat ends have normals along z, so |n.z| is 1 there and 0 on the side.
    if (kern::FacePointAndNormal(f, 0.5, 0.5, p, n).ok() && std::abs(n.z) < 0.5) side = f;
  }
  ASSERT_FALSE(side.IsNull());
  std::vector<kern::BodyPtr> along;
  // Constant u: a ruling along the axis.
  ASSERT_TRUE(kern::IsoEdgesAt(side, true, 0.25, along).ok());
  ASSERT_EQ(along.size(), 1u);
  kern::Pt a, b;
  ASSERT_TRUE(kern::EdgePointAt(kern::Edges(*along[0]).front(), 0, a).ok());
  ASSERT_TRUE(kern::EdgePointAt(kern::Edges(*along[0]).front(), 1, b).ok());
  // The ruling may run either way, hence the absolute value.
  EXPECT_NEAR(std::abs(b.z - a.z), 10, 1e-7);
  EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 0, 1e-7);
  // Constant v at 0.3: a circle at height 3.
  std::vector<kern::BodyPtr> around;
  ASSERT_TRUE(kern::IsoEdgesAt(side, false, 0.3, around).ok());
  ASSERT_EQ(around.size(), 1u);
  ASSERT_TRUE(kern::EdgePointAt(kern::Edges(*around[0]).front(), 0.4, a).ok());
  EXPECT_NEAR(a.z, 3, 1e-7);
  EXPECT_NEAR(std::hypot(a.x, a.y), 5, 1e-7);
  // 1.5 lies beyond the 0 to 1 range of fractions.
  EXPECT_FALSE(kern::IsoEdgesAt(side, true, 1.5, along).ok());
}

}  // namespace
