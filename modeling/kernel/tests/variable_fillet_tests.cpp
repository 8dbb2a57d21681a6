// Rounding with a radius that changes along a chain: the law the radius
// points give (one edge, two edges of a chain, a point off the chain, a
// gone edge) and the rounded bodies it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"
#include "kernel_fixture.h"

namespace {

constexpr double kVariableFilletSize = 10;
const double kVariableFilletQuarter = 1 - std::numbers::pi / 4;  // what rounding a unit corner takes per unit length

double VariableFilletDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

kern::Ref VariableFilletEdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && VariableFilletDistance(p, middle) < 1e-6) return edge;
  }
  ADD_FAILURE() << "no edge with its middle at " << middle.x << " " << middle.y << " " << middle.z;
  return {};
}

kern::BodyPtr VariableFilletBlock() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{kVariableFilletSize, kVariableFilletSize, kVariableFilletSize}, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

double VariableFilletVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

const kern::Pt kVariableFilletVertical{kVariableFilletSize, kVariableFilletSize, kVariableFilletSize / 2};
const kern::Pt kBottom{0, kVariableFilletSize / 2, 0};

// The law's radius at the position of a point, by the law's own pairs.
double RadiusAtU(const std::vector<kern::RadiusAt>& law, double u) {
  for (const kern::RadiusAt& pair : law)
    if (std::abs(pair.u - u) < 1e-9) return pair.radius;
  return -1;
}

TEST(RadiusLaw, PointsOnOneEdgeLieAtTheirFractionsAlongTheChain) {
  kern::BodyPtr block = VariableFilletBlock();
  const kern::Ref edge = VariableFilletEdgeAt(*block, kVariableFilletVertical);
  std::vector<kern::RadiusAt> law;
  ASSERT_TRUE(kern::RadiusLawOnChain(*block, {{edge, 0.25, 1}, {edge, 0.75, 2}}, law).ok());
  ASSERT_EQ(law.size(), 4u) << "both ends are held by the nearest point's radius";
  EXPECT_EQ(law.front().u, 0);
  EXPECT_EQ(law.back().u, 1);
  // The chain may run either way along the edge.
  const bool along = RadiusAtU(law, 0.25) > 0;
  EXPECT_DOUBLE_EQ(RadiusAtU(law, along ? 0.25 : 0.75), 1);
  EXPECT_DOUBLE_EQ(RadiusAtU(law, along ? 0.75 : 0.25), 2);
  EXPECT_DOUBLE_EQ(law.front().radius, along ? 1 : 2);
  EXPECT_DOUBLE_EQ(law.back().radius, along ? 2 : 1);
}

TEST(RadiusLaw, PointsOnTwoEdgesOfOneChainFollowTheChain) {
  // Rounding the vertical edge joins the two top edges at its ends into one
  // smooth chain with the rounding's arc.
  kern::BodyPtr block = VariableFilletBlock();
  kern::BodyPtr rounded;
  ASSERT_TRUE(kern::Fillet(*block, {{VariableFilletEdgeAt(*block, kVariableFilletVertical), 2, 2}}, rounded).ok());
  const kern::Ref a = VariableFilletEdgeAt(*rounded, kern::Pt{4, kVariableFilletSize, kVariableFilletSize});
  const kern::Ref b = VariableFilletEdgeAt(*rounded, kern::Pt{kVariableFilletSize, 4, kVariableFilletSize});
  std::vector<kern::Ref> chain;
  ASSERT_TRUE(kern::SmoothChain(a, chain).ok());
  ASSERT_EQ(chain.size(), 3u);
  std::vector<kern::RadiusAt> law;
  ASSERT_TRUE(kern::RadiusLawOnChain(*rounded, {{a, 0.5, 0.5}, {b, 0.5, 1.0}}, law).ok());
  ASSERT_EQ(law.size(), 4u);
  // Both edges are 8 long and the arc pi long: the middles sit 4 from each
  // end of the chain.
  const double length = 16 + std::numbers::pi;
  EXPECT_NEAR(law[1].u, 4 / length, 1e-6);
  EXPECT_NEAR(law[2].u, 1 - 4 / length, 1e-6);
  kern::BodyPtr out;
  EXPECT_TRUE(kern::VariableFillet(*rounded, a, law, out).ok());
}

struct VariableFilletRefusalRow {
  const char* name;
  int error;
  double radius = 1;
  bool offChain = false;
  bool gone = false;
};

class RadiusLawRefusals : public testing::TestWithParam<VariableFilletRefusalRow> {};

TEST_P(RadiusLawRefusals, Refuse) {
  const VariableFilletRefusalRow& row = GetParam();
  kern::BodyPtr block = VariableFilletBlock();
  const kern::Ref first = VariableFilletEdgeAt(*block, kVariableFilletVertical);
  kern::Ref second = row.offChain ? VariableFilletEdgeAt(*block, kBottom) : first;
  if (row.gone) second = kern::Ref{};
  std::vector<kern::RadiusAt> law;
  const kern::Outcome outcome = kern::RadiusLawOnChain(*block, {{first, 0.2, 1}, {second, 0.5, row.radius}}, law);
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error, row.error);
  EXPECT_TRUE(law.empty());
}

INSTANTIATE_TEST_SUITE_P(Points, RadiusLawRefusals,
                         testing::Values(VariableFilletRefusalRow{"off_the_chain", kern::err::BadArgument, 1, true},
                                         VariableFilletRefusalRow{"zero_radius", kern::err::BadArgument, 0},
                                         VariableFilletRefusalRow{"negative_radius", kern::err::BadArgument, -1},
                                         VariableFilletRefusalRow{"no_edge", kern::err::BadArgument, 1, false, true}),
                         [](const testing::TestParamInfo<VariableFilletRefusalRow>& info) { return info.param.name; });

TEST(VariableFillet, TakesBetweenTheConstantRoundingsOfItsEndRadii) {
  kern::BodyPtr block = VariableFilletBlock();
  const kern::Ref edge = VariableFilletEdgeAt(*block, kVariableFilletVertical);
  kern::BodyPtr out;
  ASSERT_TRUE(kern::VariableFillet(*block, edge, {{0, 1}, {1, 2}}, out).ok());
  const double v = VariableFilletVolumeOf(*out);
  EXPECT_LT(v, 1000 - kVariableFilletQuarter * 10 * 1 - 1e-3);
  EXPECT_GT(v, 1000 - kVariableFilletQuarter * 10 * 4 + 1e-3);
  EXPECT_EQ(kern::Faces(*out).size(), 7u);
  EXPECT_NEAR(VariableFilletVolumeOf(*block), 1000, 1e-6) << "the input stays as it was";
  // The faces keep their ids; the rounding face has none.
  int withId = 0;
  for (const kern::Ref& face : kern::Faces(*out)) withId += kern::GetId(face) > 0;
  EXPECT_EQ(withId, 6);
}

// A radius running along an edge starts at the edge's own start, whichever
// way the library's contour through it runs: each edge of a block rounded
// from 1 to 2 leaves the face across its start a unit corner short and the
// face across its end a corner of radius 2 short.
TEST(VariableFillet, TheStartRadiusLiesAtTheEdgesStart) {
  constexpr double kStart = 1, kEnd = 2;
  kern::BodyPtr block = VariableFilletBlock();
  const double whole = kVariableFilletSize * kVariableFilletSize;
  for (const kern::Ref& edge : kern::Edges(*block)) {
    kern::Pt from, to;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, from).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, to).ok());
    SCOPED_TRACE(testing::Message() << from.x << " " << from.y << " " << from.z << " to " << to.x << " " << to.y
                                    << " " << to.z);
    const double a[] = {from.x, from.y, from.z}, b[] = {to.x, to.y, to.z};
    int axis = 0;
    while (axis < 2 && std::abs(a[axis] - b[axis]) < 1e-9) ++axis;
    kern::BodyPtr out;
    ASSERT_TRUE(kern::Fillet(*block, {{edge, kStart, kEnd}}, out).ok());
    double atStart = -1, atEnd = -1;
    for (const kern::Ref& face : kern::Faces(*out)) {
      kern::PlanarProps props;
      if (!kern::PlanarFaceProperties(face, 1e-9, props).ok()) continue;
      const double c[] = {props.centroid.x, props.centroid.y, props.centroid.z};
      if (std::abs(c[axis] - a[axis]) < 1e-9) atStart = props.area;
      if (std::abs(c[axis] - b[axis]) < 1e-9) atEnd = props.area;
    }
    EXPECT_NEAR(atStart, whole - kVariableFilletQuarter * kStart * kStart, 1e-6 * whole);
    EXPECT_NEAR(atEnd, whole - kVariableFilletQuarter * kEnd * kEnd, 1e-6 * whole);
  }
}

// A 10 cube's upright rounded 2 first: its top front edge's smooth chain
// runs along that edge, round the round's arc and along the top right edge,
// 16 + pi long. A start and end radius runs evenly along the whole chain,
// from the end the edge's start looks back to: by slices, the straight
// stretches take the corner area, the arc the area carried round the path of
// its centroid, c times the radius in from the round's face.
TEST(VariableFillet, AStartAndEndRadiusRunsEvenlyAlongTheWholeChain) {
  constexpr double kStart = 1.8, kEnd = 0.5, kRound = 2;
  kern::BodyPtr block = VariableFilletBlock(), rounded;
  ASSERT_TRUE(kern::Fillet(*block, {{VariableFilletEdgeAt(*block, {10, 0, 5}), kRound, kRound}}, rounded).ok());
  const kern::Ref edge = VariableFilletEdgeAt(*rounded, {4, 0, 10});
  kern::Pt from;
  ASSERT_TRUE(kern::EdgePointAt(edge, 0, from).ok());
  // Whether the chain starts at the face x = 0 (else at y = 10).
  const bool fromLeft = from.x < 1;
  const double straight = kVariableFilletSize - kRound, arc = std::numbers::pi * kRound / 2;
  const double length = 2 * straight + arc;
  const double c = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  const auto radius = [&](double s) { return kStart + (kEnd - kStart) * s / length; };
  constexpr int kSlices = 2000;
  double taken = 0;
  for (int k = 0; k < kSlices; ++k) {
    const double s = length * (k + 0.5) / kSlices, r = radius(s);
    const double area = kVariableFilletQuarter * r * r;
    const bool onArc = s > straight && s < straight + arc;
    taken += area * (onArc ? (kRound - r * c) / kRound : 1) * length / kSlices;
  }
  kern::BodyPtr out;
  ASSERT_TRUE(kern::Fillet(*rounded, {{edge, kStart, kEnd}}, out).ok());
  EXPECT_NEAR(VariableFilletVolumeOf(*rounded) - VariableFilletVolumeOf(*out), taken, 1e-4 * taken);
  // The end faces lose the corners of the two radii, to within what the
  // radius's slope tilts the rolling ball's circle out of the end plane.
  double left = -1, back = -1;
  for (const kern::Ref& face : kern::Faces(*out)) {
    kern::PlanarProps props;
    if (!kern::PlanarFaceProperties(face, 1e-9, props).ok()) continue;
    if (std::abs(props.centroid.x) < 1e-9) left = props.area;
    if (std::abs(props.centroid.y - kVariableFilletSize) < 1e-9) back = props.area;
  }
  const double whole = kVariableFilletSize * kVariableFilletSize;
  const double atLeft = fromLeft ? kStart : kEnd, atBack = fromLeft ? kEnd : kStart;
  EXPECT_NEAR(left, whole - kVariableFilletQuarter * atLeft * atLeft, 1e-5 * whole);
  EXPECT_NEAR(back, whole - kVariableFilletQuarter * atBack * atBack, 1e-5 * whole);
}

TEST(VariableFillet, RefusesALawThatDoesNotRise) {
  kern::BodyPtr block = VariableFilletBlock();
  const kern::Ref edge = VariableFilletEdgeAt(*block, kVariableFilletVertical);
  kern::BodyPtr out;
  EXPECT_EQ(kern::VariableFillet(*block, edge, {{0, 1}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::VariableFillet(*block, edge, {{0, 1}, {0, 2}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(kern::VariableFillet(*block, edge, {{0, 1}, {1, 0}}, out).error, kern::err::BadArgument);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
