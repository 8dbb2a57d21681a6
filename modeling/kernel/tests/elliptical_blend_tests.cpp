// Quarter-ellipse blends: the material a convex edge loses and a concave
// edge gains, which face takes which distance, and the edges refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

const double kQuarter = 1 - std::numbers::pi / 4;

kern::Ref EdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return edge;
  }
  ADD_FAILURE() << "no edge there";
  return {};
}

bool HasEdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return true;
  }
  return false;
}

double VolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

struct Row {
  const char* name;
  bool notched;  // the block without [5, 10] x [5, 10] x [0, 10]: a concave vertical edge at (5, 5)
  kern::Pt edge;
  double left, right;
  double change;  // of the volume
};

class EllipticalBlends : public testing::TestWithParam<Row> {};

TEST_P(EllipticalBlends, TakeOrFillTheCornerRegion) {
  const Row& row = GetParam();
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
  if (row.notched) {
    kern::BodyPtr notch;
    ASSERT_TRUE(kern::Block(kern::Pt{5, 5, 0}, kern::Pt{10, 10, 10}, notch).ok());
    ASSERT_TRUE(kern::Subtract(*notch, *body).ok());
  }
  kerntest::NumberItems(*body, 1, 101);
  const double before = VolumeOf(*body);
  kern::BodyPtr out;
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{EdgeAt(*body, row.edge), row.left, row.right}}, out).ok());
  EXPECT_NEAR(VolumeOf(*out) - before, row.change, 1e-4);
  EXPECT_EQ(kern::Faces(*out).size(), kern::Faces(*body).size() + 1);
  int withId = 0;
  for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
  EXPECT_EQ(withId, static_cast<int>(kern::Faces(*body).size()));
}

INSTANTIATE_TEST_SUITE_P(Edges, EllipticalBlends,
                         testing::Values(Row{"convex", false, {10, 10, 5}, 1, 2, -kQuarter * 2 * 10},
                                         Row{"convex_round", false, {10, 10, 5}, 1, 1, -kQuarter * 10},
                                         Row{"concave", true, {5, 5, 5}, 1, 3, kQuarter * 3 * 10}),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(EllipticalBlend, EachSideTakesItsOwnDistance) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, body).ok());
  const kern::Ref edge = EdgeAt(*body, {10, 10, 5});
  kern::BodyPtr a, b;
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{edge, 1, 3}}, a).ok());
  ASSERT_TRUE(kern::EllipticalBlend(*body, {{edge, 3, 1}}, b).ok());
  // One blend leaves the face x = 10 at y = 9 and y = 7 the other.
  const bool aAt9 = HasEdgeAt(*a, {10, 9, 5});
  EXPECT_EQ(aAt9, !HasEdgeAt(*a, {10, 7, 5}));
  EXPECT_EQ(HasEdgeAt(*b, {10, 9, 5}), !aAt9);
  EXPECT_EQ(HasEdgeAt(*b, {10, 7, 5}), aAt9);
}

TEST(EllipticalBlend, RefusesCurvedEdgesAndBadDistances) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, 10}, 5, 1, 5, nullptr, cylinder).ok());
  std::vector<kern::EllipticalEdge> curved;
  for (const kern::Ref& edge : kern::Edges(*cylinder))
    if (kern::EdgeFaces(edge).size() == 2) curved.push_back({edge, 1, 1});
  ASSERT_FALSE(curved.empty());
  kern::BodyPtr out;
  EXPECT_EQ(kern::EllipticalBlend(*cylinder, {curved.front()}, out).error, kern::err::NotDone);
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  const kern::Ref edge = EdgeAt(*block, {10, 10, 5});
  EXPECT_EQ(kern::EllipticalBlend(*block, {{edge, 0, 1}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::EllipticalBlend(*block, {}, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

TEST(VariableBevel, TakesTheSectionsBetweenItsDistances) {
  struct Row {
    const char* name;
    std::vector<kern::BevelAt> distances;
    double removed;
  };
  const Row rows[] = {
      {"constant", {{0.5, 1}}, 5},
      {"one_to_two", {{0, 1}, {1, 2}}, 35.0 / 3},
      {"held_past_the_points", {{0.5, 1}, {0.5, 1}}, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
    kern::BodyPtr out;
    ASSERT_TRUE(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), row.distances, out).ok());
    EXPECT_NEAR(1000 - VolumeOf(*out), row.removed, 1e-4);
    EXPECT_EQ(kern::Faces(*out).size(), 7u);
  }
  kern::BodyPtr block, out;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  EXPECT_EQ(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), {}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::VariableBevel(*block, EdgeAt(*block, {10, 10, 5}), {{0, -1}}, out).error, kern::err::BadArgument);
}

}  // namespace
