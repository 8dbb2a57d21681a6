// Bevelling a block's edges: the widths on the two sides of an edge, the ids
// carried, and the bevels refused; and why a bevel or rounding too large for
// the faces beside its edge is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Chamfers.h"
#include "kernel/FaceQueries.h"
#include "kernel/Interrupt.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"
#include "upright_rounds.h"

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

// The oval: an upright prism 4 high on the ellipse of semi-axes 5 and 2.5,
// whose top rim bends at 1.25 at the ends of the major axis; its top is 5
// across at the least.
kern::BodyPtr ChamferOval() {
  kern::BodyPtr oval;
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 5, 0.5, 5, nullptr, oval).ok());
  return oval;
}

kern::Ref ChamferTopRim(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.3, p).ok() && std::fabs(p.z - 4) < 1e-9) return edge;
  }
  ADD_FAILURE() << "no top rim";
  return {};
}

// Where the library cannot make the bevel or rounding, the distance that
// does not fit is told and its edge named: the asked edge, or the edge of
// its tangent chain where it fails (the top rim of a block whose upright
// edges are rounded at 2, asked on a straight edge, folds at a corner's
// arc); a rounding reaching the centre of the oval's tightest bend exactly
// is told so, not as past it; what it makes stays made (the oval's rim just
// short of its bend, the block's edge nearly across its faces).
TEST(Chamfer, TooLargeForTheFacesBesideTheEdgeSaysWhyAndNamesTheEdge) {
  const std::string pastFace = "A bevel distance reaches past the face beside the edge";
  const std::string pastBend = "A bevel distance reaches past the centre of a bend of the edge";
  const std::string roundPastFace = "The rounding radius reaches past the face beside the edge";
  const std::string roundPastBend = "The rounding radius reaches past the centre of a bend of the edge";
  const std::string roundAtBend = "The rounding radius reaches the centre of a bend of the edge";
  enum Shape { kOval, kBlock, kRoundedBlock };
  struct Row {
    const char* name;
    Shape shape;
    bool rounding;
    double left, right;
    std::string text;  // empty: made
  } const rows[] = {
      {"oval's rim past its top and wall", kOval, false, 9, 9, pastFace},
      {"oval's rim past its wall only", kOval, false, 4.5, 4.5, pastFace},
      {"oval's rim past its top's half width", kOval, false, 2.6, 2.6, pastBend},
      {"oval's rim just past its bend", kOval, false, 1.3, 1.3, pastBend},
      {"oval's rim just short of its bend", kOval, false, 1.2, 1.2, ""},
      {"oval's rim rounded past its wall", kOval, true, 4.5, 4.5, roundPastFace},
      {"oval's rim rounded past its bend", kOval, true, 1.3, 1.3, roundPastBend},
      {"oval's rim rounded to its bend", kOval, true, 1.25, 1.25, roundAtBend},
      {"block's edge past one face", kBlock, false, 1, 10.5, pastFace},
      {"block's edge nearly across", kBlock, false, 9.5, 9.5, ""},
      {"block's edge rounded past its faces", kBlock, true, 10.5, 10.5, roundPastFace},
      {"rounded block's rim past a corner's bend", kRoundedBlock, false, 3, 3, pastBend},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body = row.shape == kOval    ? ChamferOval()
                         : row.shape == kBlock ? ChamferNumberedBlock()
                                               : zoltest::RoundedUprightBlock({0, 0, 0}, {10, 10, 10}, 2);
    const kern::Ref edge = row.shape == kOval    ? ChamferTopRim(*body)
                           : row.shape == kBlock ? ChamferEdgeAt(*body, kChamferVertical)
                                                 : ChamferEdgeAt(*body, {5, 0, 10});
    kern::BodyPtr result;
    const kern::Outcome outcome = row.rounding ? kern::Fillet(*body, {{edge, row.left, row.right}}, result)
                                               : kern::Chamfer(*body, {{edge, row.left, row.right}}, result);
    if (row.text.empty()) {
      EXPECT_TRUE(outcome.ok()) << outcome.text;
      EXPECT_NE(result, nullptr);
      continue;
    }
    EXPECT_EQ(outcome.error, kern::err::AlgorithmError);
    EXPECT_EQ(outcome.text.substr(0, row.text.size()), row.text) << outcome.text;
    EXPECT_EQ(result, nullptr);
    if (row.shape != kRoundedBlock) {
      EXPECT_TRUE(outcome.culprit == edge);
      continue;
    }
    // The arc round the corner at x = 10, y = 0, 2 from its middle.
    kern::Pt middle;
    ASSERT_TRUE(kern::EdgePointAt(outcome.culprit, 0.5, middle).ok());
    EXPECT_NEAR(ChamferDistance(middle, {8, 2, 10}), 2, 1e-6);
    EXPECT_GT(middle.x, 9);
  }
}

}  // namespace
