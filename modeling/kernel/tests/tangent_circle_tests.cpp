// The circle touching three edges in a plane.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/NurbsCurve.h"
#include "kernel/TangentCircles.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

using kerntest::Segment;

// Checks the circle tangent to three straight edges against answers known beforehand. Each table
// row gives three segments, a point near each expected touch and the expected result. The test
// builds one body per segment, hands their edges to the kernel and compares centre and radius; a
// row without a solution checks only that the call fails.
double TangentCircleDistance(const kern::Pt& a, const kern::Pt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST(TangentCircles, CircleTouchingThreeEdges) {
  struct Case {
    const char* what;
    kern::Pt ends[3][2];
    kern::Pt near[3];
    bool found;
    kern::Pt centre;
    double radius;
  };
  // The 3-4-5 triangle has an inscribed radius of (3 + 4 - 5) / 2 = 1, and its right angle at the
  // origin puts the centre at (1, 1).
  const Case cases[] = {
      {"the inscribed circle of a triangle",
       {{{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {0, 3, 0}}, {{0, 3, 0}, {0, 0, 0}}},
       {{1.3, 0, 0}, {2, 1.5, 0}, {0, 1.4, 0}},
       true,
       {1, 1, 0},
       1},
      {"three parallel edges",
       {{{-5, 0, 0}, {5, 0, 0}}, {{-5, 2, 0}, {5, 2, 0}}, {{-5, 5, 0}, {5, 5, 0}}},
       {{0, 0, 0}, {1, 2, 0}, {2, 5, 0}},
       false,
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Holds the segments' bodies while the kernel works on their edges.
    std::vector<kern::BodyPtr> bodies;
    kern::Ref edges[3];
    for (int i = 0; i < 3; ++i) {
      bodies.push_back(Segment(c.ends[i][0], c.ends[i][1]));
      edges[i] = kern::Edges(*bodies.back()).front();
    }
    kern::TouchingCircle out;
    const kern::Outcome done = kern::CircleTangentToThreeEdges(edges, {0, 0, 0}, {0, 0, 1}, c.near, out);
    ASSERT_EQ(done.ok(), c.found) << done.text;
    if (!c.found) continue;
    EXPECT_LT(TangentCircleDistance(out.centre, c.centre), 1e-6);
    EXPECT_NEAR(out.radius, c.radius, 1e-6);
  }
}

}  // namespace
