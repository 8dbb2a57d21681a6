/*
 * Checks edge and face descriptions, lengths along edges and nearest-point queries against values
 * that can be worked out by hand. Most tests share a small box rebuilt for each of them; the
 * length test uses an ellipsoid, whose curved edges make fraction and length differ. Results are
 * fed back into other queries, so a fraction is turned into a point and a face's parameters into a
 * position, and the two routes must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

class ShapeDescriptorsTest : public ::testing::Test {
 protected:
  // The block spans x 0 to 10, y 0 to 4 and z 0 to 2, which the expected values below rely on. A
  // fatal failure here keeps the test body from running on a null body.
  void SetUp() override { ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 4, 2}, body).ok()); }
  kern::BodyPtr body;
};

TEST_F(ShapeDescriptorsTest, EdgesAreDescribedAlongTheirOwnDirection) {
  int described = 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::EdgeDescriptor d;
    ASSERT_TRUE(kern::DescribeEdge(edge, d).ok());
    EXPECT_EQ(d.curveKind, 1);
    const double span = std::hypot(d.end.x - d.start.x, d.end.y - d.start.y, d.end.z - d.start.z);
    EXPECT_NEAR(d.length, span, 1e-9);
    // The tangent points from the start towards the end.
    EXPECT_NEAR(d.startTangent.x * (d.end.x - d.start.x) + d.startTangent.y * (d.end.y - d.start.y) +
                    d.startTangent.z * (d.end.z - d.start.z),
                span, 1e-9);
    // Starts outside the range of fractions, so a call that succeeds without setting it cannot
    // pass.
    double fraction = -1;
    // On a straight edge length grows evenly with the fraction: on the edge of length 10, a length
    // of 2.5 gives 0.25.
    ASSERT_TRUE(kern::EdgeFractionAtLength(edge, d.length / 4, fraction).ok());
    EXPECT_NEAR(fraction, 0.25, 1e-9);
    kern::Pt p, t;
    ASSERT_TRUE(kern::EdgePointAndTangent(edge, fraction, p, t).ok());
    EXPECT_NEAR(p.x, d.start.x + (d.end.x - d.start.x) / 4, 1e-9);
    ++described;
  }
  // A box has 12 edges; the count also fails the test if the loop had nothing to look at.
  EXPECT_EQ(described, 12);
}

// Fractions measured on from one length to the next land where each one
// measured from the start lands, on curved edges of either direction.
TEST(EdgeFractionsAtLengths, AgreeWithOneByOneOnEveryEdgeOfAnEllipsoid) {
  kern::BodyPtr ellipsoid;
  ASSERT_TRUE(kern::Ellipsoid(5, 3, 2, ellipsoid).ok());
  int looked = 0;
  for (const kern::Ref& edge : kern::Edges(*ellipsoid)) {
    double length = 0;
    // The poles' degenerate edges have no curve.
    if (!kern::EdgeLength(edge, length).ok() || length <= 0) continue;
    std::vector<double> distances;
    for (int i = 0; i <= 40; ++i) distances.push_back(length * i / 40);
    // The distances must not fall from one to the next, so this one goes last.
    distances.push_back(length * 2);  // past the end: the end
    std::vector<double> fractions;
    ASSERT_TRUE(kern::EdgeFractionsAtLengths(edge, distances, fractions).ok());
    ASSERT_EQ(fractions.size(), distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
      double one = -1;
      ASSERT_TRUE(kern::EdgeFractionAtLength(edge, distances[i], one).ok());
      EXPECT_NEAR(fractions[i], one, 1e-6) << "distance " << distances[i];
    }
    // Falling distances are refused, and the caller's vector must still hold its single element
    // afterwards.
    std::vector<double> falling{length / 2, length / 4}, untouched{0.5};
    EXPECT_FALSE(kern::EdgeFractionsAtLengths(edge, falling, untouched).ok());
    EXPECT_EQ(untouched.size(), 1u);
    ++looked;
  }
  // Guards against every edge being skipped, which would pass without comparing anything.
  EXPECT_GT(looked, 0);
}

TEST_F(ShapeDescriptorsTest, PlanarFacesGiveTheirPlaneAndOutwardNormal) {
  int tops = 0;
  for (const kern::Ref& face : kern::Faces(*body)) {
    kern::FaceDescriptor d;
    ASSERT_TRUE(kern::DescribeFace(face, d).ok());
    EXPECT_EQ(d.surfaceKind, 1);
    // The bottom face's outward normal has z = -1, so just one face may match; a normal that
    // ignored the face's side could count both.
    if (std::fabs(d.direction.z - 1) < 1e-12) {
      ++tops;
      EXPECT_NEAR(d.point.z, 2, 1e-12) << "the foot of the origin on the top plane";
      EXPECT_NEAR(d.point.x, 0, 1e-12);
    }
    EXPECT_EQ(kern::FaceEdges(face).size(), 4u);
  }
  EXPECT_EQ(tops, 1);
}

TEST_F(ShapeDescriptorsTest, NearestFaceOfAPointAboveTheTop) {
  kern::Ref face;
  kern::Pt nearest;
  double u = 0, v = 0;
  ASSERT_TRUE(kern::NearestFace(*body, kern::Pt{3, 1, 7}, face, nearest, u, v).ok());
  kern::FaceDescriptor d;
  ASSERT_TRUE(kern::DescribeFace(face, d).ok());
  EXPECT_NEAR(d.direction.z, 1, 1e-12);
  EXPECT_NEAR(nearest.z, 2, 1e-9);
  EXPECT_NEAR(nearest.x, 3, 1e-9);
  // A null reference gives an empty list of edges.
  EXPECT_TRUE(kern::FaceEdges(kern::Ref{}).empty());
  kern::EdgeDescriptor nothing;
  EXPECT_FALSE(kern::DescribeEdge(face, nothing).ok()) << "a face is not an edge";
}

// The foot inside a face, on an edge and at a corner, with the face's
// parameters there; asked again after the body moved, the feet move along.
TEST_F(ShapeDescriptorsTest, NearestFacePointsFollowTheBody) {
  struct Case {
    const char* name;
    kern::Pt point, foot;
  };
  // Inside the block, (9.5, 2, 1) lies 0.5 from the side x = 10 but 1 from top and bottom, so its
  // foot is on that side. Outside, each coordinate is clamped to the block: (12, 2, 5) goes to
  // (10, 2, 2).
  const Case cases[] = {
      {"above the top", {3, 1, 7}, {3, 1, 2}},
      {"inside, near a side", {9.5, 2, 1}, {10, 2, 1}},
      {"beyond an edge", {12, 2, 5}, {10, 2, 2}},
      {"beyond a corner", {12, 6, 5}, {10, 4, 2}},
  };
  // The same body serves both passes, so the second asks it again after it has already answered at
  // its old place.
  for (const double lift : {0.0, 5.0}) {
    if (lift > 0) {
      kern::Xform up;
      up.t = {0, 0, lift};
      ASSERT_TRUE(kern::Transform(*body, up).ok());
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lift > 0 ? ", moved" : ""));
      kern::Ref face;
      kern::Pt nearest, onFace, normal;
      double u = 0, v = 0;
      // The point is lifted with the body: (3, 1, 7) becomes (3, 1, 12), and its foot (3, 1, 7).
      ASSERT_TRUE(kern::NearestFace(*body, {c.point.x, c.point.y, c.point.z + lift}, face, nearest, u, v).ok());
      EXPECT_NEAR(nearest.x, c.foot.x, 1e-9);
      EXPECT_NEAR(nearest.y, c.foot.y, 1e-9);
      EXPECT_NEAR(nearest.z, c.foot.z + lift, 1e-9);
      // At an edge or corner several faces share the foot, so the test does not fix which is
      // returned, only that u and v on that face lead back to the foot.
      ASSERT_TRUE(kern::FacePointAndNormal(face, u, v, onFace, normal).ok());
      EXPECT_NEAR(std::hypot(onFace.x - nearest.x, onFace.y - nearest.y, onFace.z - nearest.z), 0, 1e-9);
    }
  }
}

}  // namespace
