// Bevelling a block's edges: the widths on the two sides of an edge, the ids
// carried, and the bevels refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Chamfers.h"
#include "kernel/FaceQueries.h"
#include "kernel/Interrupt.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

using kerntest::FaceIds;

double ChamferDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

kern::Ref ChamferEdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && ChamferDistance(p, middle) < 1e-6) return edge;
  }
  ADD_FAILURE() << "no edge there";
  return {};
}

bool ChamferHasEdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && ChamferDistance(p, middle) < 1e-6) return true;
  }
  return false;
}

kern::BodyPtr ChamferNumberedBlock() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

double ChamferVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

const kern::Pt kChamferVertical{10, 10, 5};

// The left width lies on the face that runs along the edge's own direction
// on its left: the edge and its left face's normal decide which one.
TEST(Chamfer, TwoWidthsGoToTheirSidesAndFaceIdsAreKept) {
  kern::BodyPtr block = ChamferNumberedBlock();
  const kern::Ref edge = ChamferEdgeAt(*block, kChamferVertical);
  kern::Pt start, end;
  ASSERT_TRUE(kern::EdgePointAt(edge, 0, start).ok());
  ASSERT_TRUE(kern::EdgePointAt(edge, 1, end).ok());
  kern::BodyPtr result;
  ASSERT_TRUE(kern::Chamfer(*block, {{edge, 1, 2}}, result).ok());
  EXPECT_NEAR(ChamferVolumeOf(*result), 990, 1e-6);
  EXPECT_EQ(kern::Faces(*result).size(), 7u);
  // Seen from outside at the corner x = y = 10, an edge running up (+z) has
  // the face x = 10 on its left; running down, the face y = 10.
  const bool up = end.z > start.z;
  EXPECT_EQ(ChamferHasEdgeAt(*result, up ? kern::Pt{10, 9, 5} : kern::Pt{9, 10, 5}), true);
  EXPECT_EQ(ChamferHasEdgeAt(*result, up ? kern::Pt{8, 10, 5} : kern::Pt{10, 8, 5}), true);
  const std::vector<int> before = FaceIds(*block);
  std::vector<int> after = FaceIds(*result);
  for (int id : before) EXPECT_EQ(std::count(after.begin(), after.end(), id), 1) << id;
  EXPECT_EQ(kern::Faces(*block).size(), 6u) << "the block is unchanged";
}

// A slab (whose solid the slab maker gives reversed) bevelled along a side
// edge where its sides meet at 60 degrees: the triangle of legs 0.5 along
// its length, sin 60 / 8 a unit.
TEST(Chamfer, BevelsTheEdgesOfAReversedSolid) {
  const double c = std::cos(M_PI / 3), s = std::sin(M_PI / 3);
  kern::BodyPtr slab, result;
  ASSERT_TRUE(kern::Slab({{0, 0, 0}, {10, 0, 0}, {10 + 8 * c, 8 * s, 0}, {8 * c, 8 * s, 0}}, {0, 0, 1}, 10, 0, slab).ok());
  ASSERT_TRUE(kern::Chamfer(*slab, {{ChamferEdgeAt(*slab, {0, 0, 5}), 0.5, 0.5}}, result).ok());
  EXPECT_NEAR(ChamferVolumeOf(*slab) - ChamferVolumeOf(*result), s / 8 * 10, 1e-6);
}

TEST(Chamfer, RefusesBadWidthsForeignEdgesAndInterrupts) {
  kern::BodyPtr block = ChamferNumberedBlock();
  kern::BodyPtr other = ChamferNumberedBlock();
  const kern::Ref edge = ChamferEdgeAt(*block, kChamferVertical);
  kern::BodyPtr result;
  struct Case {
    std::vector<kern::ChamferEdge> edges;
    int error;
  } const cases[] = {
      {{}, kern::err::BadArgument},
      {{{edge, 0, 1}}, kern::err::BadArgument},
      {{{edge, 1, -1}}, kern::err::BadArgument},
      {{{edge, std::nan(""), 1}}, kern::err::BadArgument},
      {{{kern::Edges(*other)[0], 1, 1}}, kern::err::BadArgument},
      {{{edge, 40, 40}}, kern::err::AlgorithmError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kern::Chamfer(*block, c.edges, result).error, c.error);
    EXPECT_EQ(result, nullptr);
  }
  kern::SetInterruptCheck([] { return true; });
  const kern::Outcome outcome = kern::Chamfer(*block, {{edge, 1, 1}}, result);
  kern::SetInterruptCheck(nullptr);
  EXPECT_EQ(outcome.error, kern::err::Interrupted);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
