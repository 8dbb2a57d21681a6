// Moving, mirroring and scaling bodies keeps every attribute.
#include <gtest/gtest.h>

#include "kernel/Check.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"
#include "kernel_fixture.h"

namespace {

// Maps a numbered block and checks that its ids survive while its geometry lands where the map
// sends it. Diagonal builds the scalings, mirrors and moves, and the quarter turn is written out
// by hand. The table test compares ids and bounding box and checks the body after each map; the
// second test follows a move from the body's stored transform into its geometry.
kern::Xform Diagonal(double x, double y, double z, kern::Pt t = {}) {
  kern::Xform map;
  map.m = {{{x, 0, 0}, {0, y, 0}, {0, 0, z}}};
  map.t = t;
  return map;
}

struct TransformCase {
  const char* name;
  kern::Xform map;
  kern::Box expected;
};

TEST(KernelTransform, KeepsIdsAndPlacesTheGeometry) {
  kern::Xform quarterTurn;  // about z, then up by 3
  quarterTurn.m = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  quarterTurn.t = {0, 0, 3};
  // The expected boxes are the mapped corners of the block from (0, 0, 0) to (2, 1, 1). The
  // quarter turn sends (x, y, z) to (-y, x, z + 3), so x covers -1 to 0, y 0 to 2 and z 3 to 4.
  const TransformCase cases[] = {
      {"move", Diagonal(1, 1, 1, {5, 0, 0}), {{5, 0, 0}, {7, 1, 1}, false}},
      {"rotate", quarterTurn, {{-1, 0, 3}, {0, 2, 4}, false}},
      {"mirror", Diagonal(-1, 1, 1), {{-2, 0, 0}, {0, 1, 1}, false}},
      {"uniform scale", Diagonal(2, 2, 2), {{0, 0, 0}, {4, 2, 2}, false}},
      {"stretch", Diagonal(1, 3, 1, {0, 0, -1}), {{0, 0, -1}, {2, 3, 0}, false}},
  };
  for (const TransformCase& c : cases) {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, body).ok());
    kerntest::NumberItems(*body, 1, 101);
    // Taken before the map, since these lists are what the ids are compared with afterwards, order
    // included.
    const std::vector<int> faces = kerntest::FaceIds(*body), edges = kerntest::EdgeIds(*body);
    ASSERT_TRUE(kern::Transform(*body, c.map).ok()) << c.name;
    EXPECT_EQ(kerntest::FaceIds(*body), faces) << c.name;
    EXPECT_EQ(kerntest::EdgeIds(*body), edges) << c.name;
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*body, true, box).ok());
    for (const auto& [got, want] : {std::pair{box.low, c.expected.low}, std::pair{box.high, c.expected.high}}) {
      EXPECT_NEAR(got.x, want.x, 1e-6) << c.name;
      EXPECT_NEAR(got.y, want.y, 1e-6) << c.name;
      EXPECT_NEAR(got.z, want.z, 1e-6) << c.name;
    }
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*body, problems).ok());
    EXPECT_TRUE(problems.empty()) << c.name;
    EXPECT_TRUE(kern::IsClosed(*body)) << c.name;
  }
}

TEST(KernelTransform, FoldingAMovedBodyKeepsItWhereItIs) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, body).ok());
  kerntest::NumberItems(*body, 1, 101);
  ASSERT_TRUE(kern::Transform(*body, Diagonal(1, 1, 1, {0, 0, 4})).ok());
  EXPECT_DOUBLE_EQ(kern::TransformOf(*body).t.z, 4);
  // Folding resets the stored transform to no shift, yet the box below still starts at z = 4: the
  // move now sits in the geometry itself.
  ASSERT_TRUE(kern::FoldTransform(*body).ok());
  EXPECT_DOUBLE_EQ(kern::TransformOf(*body).t.z, 0);
  EXPECT_EQ(kerntest::FaceIds(*body), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*body, true, box).ok());
  EXPECT_NEAR(box.low.z, 4, 1e-9);
  // A scale of 0 along y would flatten the body and has no inverse, so the map is refused.
  EXPECT_EQ(kern::Transform(*body, Diagonal(1, 0, 1)).error, kern::err::BadArgument);
}

}  // namespace
