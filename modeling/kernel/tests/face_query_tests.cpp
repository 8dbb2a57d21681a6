// Points, normals and parameter boxes of faces, boxes of single items,
// distances between bodies and reversal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"
#include "kernel_fixture.h"

namespace {

double FaceQueryDot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
kern::Pt Minus(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Evaluates the surface at the centre of the face's parameter box, which for the blocks and
// cylinders here falls on the face itself. A face with a hole at its middle would give a point off
// the material. Pass null for the normal when only the point matters. A failed query is recorded
// but does not stop the caller, which then goes on with whatever the point holds.
kern::Pt MidPoint(const kern::Ref& face, kern::Pt* normal) {
  kern::ParamBox box;
  EXPECT_TRUE(kern::FaceParamBox(face, box).ok());
  kern::Pt point, n;
  EXPECT_TRUE(kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, point, n).ok());
  if (normal) *normal = n;
  return point;
}

// Every face's normal at its middle is a unit vector pointing away from the
// body's centre, for solids whose faces are convex as seen from the centre.
void ExpectOutwardNormals(kern::Body& body, const kern::Pt& centre, const char* name) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::Pt normal;
    const kern::Pt point = MidPoint(face, &normal);
    EXPECT_NEAR(std::sqrt(FaceQueryDot(normal, normal)), 1.0, 1e-9) << name;
    // The sign alone tells outward from inward: the top of the 4 x 2 x 2 box has its middle at (2,
    // 1, 2), so from the centre (2, 1, 1) the offset is (0, 0, 1), and an outward normal gives 1,
    // an inward one -1.
    EXPECT_GT(FaceQueryDot(normal, Minus(point, centre)), 0) << name << " face " << face.index;
  }
}

TEST(KernelFaceQueries, NormalsPointOutOfMovedAndUnmovedSolids) {
  kern::BodyPtr box, cylinder;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 2}, box).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, cylinder).ok());
  ExpectOutwardNormals(*box, {2, 1, 1}, "box");
  ExpectOutwardNormals(*cylinder, {0, 0, 1.5}, "cylinder");

  kern::Xform turnAndMove;  // a quarter turn about z, then along x
  // By rows, x becomes 10 - y and y becomes x, so the box spans 8 to 10 in x and 0 to 4 in y, and
  // its centre (2, 1, 1) lands on (9, 2, 1).
  turnAndMove.m = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  turnAndMove.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*box, turnAndMove).ok());
  ExpectOutwardNormals(*box, {9, 2, 1}, "moved box");
  kern::Box all;
  ASSERT_TRUE(kern::BodyBox(*box, true, all).ok());
  // Face points must follow the move: one still at its old place, such as x = 2, falls outside the
  // moved box. Neither the turn nor the shift changes z, so it is not compared.
  for (const kern::Ref& face : kern::Faces(*box)) {
    const kern::Pt p = MidPoint(face, nullptr);
    EXPECT_TRUE(p.x > all.low.x - 1e-9 && p.x < all.high.x + 1e-9 && p.y > all.low.y - 1e-9 &&
                p.y < all.high.y + 1e-9)
        << "face " << face.index;
  }
}

TEST(KernelFaceQueries, SideOfACylinderAndItsParameterRanges) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, cylinder).ok());
  int sides = 0;
  for (const kern::Ref& face : kern::Faces(*cylinder)) {
    kern::ParamBox own, surface;
    ASSERT_TRUE(kern::FaceParamBox(face, own).ok());
    ASSERT_TRUE(kern::SurfaceParamBox(face, surface).ok());
    kern::Pt normal;
    const kern::Pt p = MidPoint(face, &normal);
    // The flat ends have normals along z and are skipped; the side's normal has no z part.
    if (std::abs(normal.z) > 0.5) continue;
    ++sides;
    EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
    EXPECT_NEAR(p.z, 1.5, 1e-9);
    // With the axis on z and a radius of 2, the outward unit normal is the point's x and y halved.
    // An inward normal would fail by its sign.
    EXPECT_NEAR(normal.x * 2, p.x, 1e-9);
    EXPECT_NEAR(normal.y * 2, p.y, 1e-9);
    // Around the axis the surface closes; along it the surface is unbounded
    // and the face's own range stands in.
    EXPECT_NEAR(surface.uHigh - surface.uLow, 2 * std::numbers::pi, 1e-9);
    EXPECT_DOUBLE_EQ(surface.vLow, own.vLow);
    EXPECT_DOUBLE_EQ(surface.vHigh, own.vHigh);
  }
  // Without this count the test would pass even if the loop skipped every face.
  EXPECT_EQ(sides, 1);
}

TEST(KernelFaceQueries, ItemBoxesAndEdgePoints) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 2}, box).ok());
  for (const kern::Ref& edge : kern::Edges(*box)) {
    kern::Box b;
    ASSERT_TRUE(kern::ItemBox(edge, true, b).ok());
    kern::Pt start, middle, end;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, start).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 0.5, middle).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, end).ok());
    // A block's edges are straight and parallel to the axes, so each box shrinks to the edge
    // itself: its centre is the edge's middle and its diagonal the edge's length, whichever end
    // counts as the start.
    EXPECT_NEAR(middle.x, (b.low.x + b.high.x) / 2, 1e-9);
    EXPECT_NEAR(middle.y, (b.low.y + b.high.y) / 2, 1e-9);
    EXPECT_NEAR(middle.z, (b.low.z + b.high.z) / 2, 1e-9);
    EXPECT_NEAR(std::sqrt(FaceQueryDot(Minus(end, start), Minus(end, start))),
                std::sqrt(FaceQueryDot(Minus(b.high, b.low), Minus(b.high, b.low))), 1e-9);
  }
  const kern::Ref face = kern::Faces(*box).front();
  kern::Box b;
  ASSERT_TRUE(kern::ItemBox(face, true, b).ok());
  const double thickness[] = {b.high.x - b.low.x, b.high.y - b.low.y, b.high.z - b.low.z};
  // Whichever face comes first, it is flat across one axis, so the smallest extent must be zero.
  EXPECT_NEAR(std::min({thickness[0], thickness[1], thickness[2]}), 0, 1e-9);
  kern::Pt p;
  EXPECT_EQ(kern::EdgePointAt(face, 0.5, p).error, kern::err::BadArgument);
  EXPECT_EQ(kern::ItemBox(kern::Lumps(*box).front(), true, b).error, kern::err::BadArgument);
}

TEST(KernelFaceQueries, DistancesBetweenBodiesAndToAPoint) {
  kern::BodyPtr a, b;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, a).ok());
  ASSERT_TRUE(kern::Block({3, 0, 0}, {4, 1, 1}, b).ok());
  kern::Pt onA, onB;
  double d = -1;
  ASSERT_TRUE(kern::Distance(*a, *b, onA, onB, d).ok());
  EXPECT_NEAR(d, 2, 1e-9);
  // Only x is compared, since the facing sides are parallel and many pairs of points lie 2 apart.
  EXPECT_NEAR(onA.x, 1, 1e-9);
  EXPECT_NEAR(onB.x, 3, 1e-9);
  ASSERT_TRUE(kern::PointDistance(*a, {0.5, 0.5, 5}, onA, d).ok());
  EXPECT_NEAR(d, 4, 1e-9);
  EXPECT_NEAR(onA.z, 1, 1e-9);
}

TEST(KernelFaceQueries, ReversalFlipsNormalsAndKeepsIds) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 2}, box).ok());
  kerntest::NumberItems(*box, 1, 101);
  const std::vector<int> faces = kerntest::FaceIds(*box), edges = kerntest::EdgeIds(*box);
  std::vector<kern::Pt> before;
  for (const kern::Ref& face : kern::Faces(*box)) {
    kern::Pt normal;
    MidPoint(face, &normal);
    before.push_back(normal);
  }
  ASSERT_TRUE(kern::Reverse(*box).ok());
  // Equal vectors mean the same ids in the same order, which the pairing of normals by position
  // below also relies on.
  EXPECT_EQ(kerntest::FaceIds(*box), faces);
  EXPECT_EQ(kerntest::EdgeIds(*box), edges);
  const std::vector<kern::Ref> after = kern::Faces(*box);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    kern::Pt normal;
    MidPoint(after[i], &normal);
    // Two unit vectors give -1 only when exactly opposite. The faces are flat, so the result holds
    // even if the reversal shifts where the middle falls.
    EXPECT_NEAR(FaceQueryDot(normal, before[i]), -1, 1e-9) << i;
  }
}

}  // namespace
