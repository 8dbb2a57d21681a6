// Rounding edges: what each body keeps of its ids, the refusals and
// failures, the user's interrupt; the faces' normals along an edge and the
// smooth chains of a block and a rounded block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "kernel/Blends.h"
#include "kernel/Check.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Interrupt.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel_fixture.h"

namespace {

using kerntest::EdgeIds;
using kerntest::FaceIds;

// The volumes written as 1000, the too-wide radius 40 and a few coordinates written as 5 and 10
// assume this size, so changing it means changing them too.
constexpr double kSize = 10;

double BlendDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The edge whose middle is at the point.
kern::Ref BlendEdgeAt(kern::Body& body, const kern::Pt& middle) {
  // Compares the point at fraction 0.5 of each edge and takes the first within 1e-6. When none
  // matches, the failure is recorded without stopping the test, and the caller goes on with a
  // default reference.
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && BlendDistance(p, middle) < 1e-6) return edge;
  }
  ADD_FAILURE() << "no edge with its middle at " << middle.x << " " << middle.y << " " << middle.z;
  return {};
}

// A 10 x 10 x 10 block with faces 1.. and edges 101.. in kernel order.
kern::BodyPtr NumberedBlock() {
  kern::BodyPtr block;
  // EXPECT, because the ASSERT macros return without a value and so do not compile in a function
  // that returns one.
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{kSize, kSize, kSize}, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

// The start value -1 is no possible volume, so a failed call that leaves it alone also shows up in
// the caller's comparison.
double BlendVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

// The middles of the block's edges that a row rounds.
const kern::Pt kVertical{kSize, kSize, kSize / 2};
// Together with kVertical, the two top edges meet at the corner (10, 10, 10), which the row
// "corner" relies on.
const kern::Pt kTopAlongX{kSize / 2, kSize, kSize};
const kern::Pt kTopAlongY{kSize, kSize / 2, kSize};

// The face count is the 6 old faces plus one for each rounded edge and one for each corner where
// three rounded edges meet: "corner" gives 6 + 3 + 1 = 10, and "all" gives 6 + 12 + 8 = 26.
struct CarryRow {
  const char* name;
  std::vector<kern::Pt> edges;  // empty: all twelve
  double r1, r2;
  int faces;                    // faces after rounding
  double volume;                // < 0: not checked
};

class FilletCarry : public testing::TestWithParam<CarryRow> {};

TEST_P(FilletCarry, KeepsFaceIdsAndTheIdsOfEveryEdgeNotRounded) {
  const CarryRow& row = GetParam();
  kern::BodyPtr block = NumberedBlock();
  std::vector<kern::FilletEdge> specs;
  std::set<int> rounded;
  if (row.edges.empty()) {
    for (const kern::Ref& e : kern::Edges(*block)) specs.push_back({e, row.r1, row.r2});
  } else {
    for (const kern::Pt& middle : row.edges) {
      specs.push_back({BlendEdgeAt(*block, middle), row.r1, row.r2});
    }
  }
  // The ids are read from the input's edges, since a rounded edge is not expected to be found in
  // the result.
  for (const kern::FilletEdge& s : specs) rounded.insert(kern::GetId(s.edge));

  kern::BodyPtr result;
  const kern::Outcome outcome = kern::Fillet(*block, specs, result);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  EXPECT_EQ(kern::Faces(*block).size(), 6u) << "the input is unchanged";

  const std::vector<int> faceIds = FaceIds(*result);
  EXPECT_EQ(static_cast<int>(faceIds.size()), row.faces);
  for (int id = 1; id <= 6; ++id) {
    EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), id), 1) << "face " << id;
  }
  // Faces without a number report -1. With each of 1 to 6 found exactly once, the remaining faces
  // must all be unnumbered, so a rounding face that copied a neighbour's id would fail here or
  // above.
  EXPECT_EQ(std::count(faceIds.begin(), faceIds.end(), -1), row.faces - 6) << "the rounding faces are new";

  const std::vector<int> edgeIds = EdgeIds(*result);
  // The twelve edges hold 101 to 112. An id must be present exactly when its edge was not rounded;
  // in the row "all" none may remain.
  for (int id = 101; id <= 112; ++id) {
    const bool present = std::count(edgeIds.begin(), edgeIds.end(), id) > 0;
    EXPECT_EQ(present, rounded.count(id) == 0) << "edge " << id;
  }
  if (row.volume >= 0) {
    EXPECT_NEAR(BlendVolumeOf(*result), row.volume, 1e-6);
  }
}

// The area lost per unit length at a square edge rounded with radius 1: the unit square less a
// quarter disc, about 0.2146. Over a length of 10 that takes 2.146 from the block's 1000.
const double kQuarterRound = 1 - std::numbers::pi / 4;

INSTANTIATE_TEST_SUITE_P(
    Rows, FilletCarry,
    testing::Values(CarryRow{"one", {kVertical}, 1, 1, 7, 1000 - kQuarterRound * kSize},
                    CarryRow{"corner", {kVertical, kTopAlongX, kTopAlongY}, 1, 1, 10, -1},
                    CarryRow{"all", {}, 1, 1, 26, -1},
                    CarryRow{"two radii", {kVertical}, 1, 2, 7, -1}),
    [](const testing::TestParamInfo<CarryRow>& info) {
      // Test names in gtest may hold only letters, digits and underscores, so "two radii" becomes
      // "two_radii".
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

struct BlendRefusalRow {
  const char* name;
  double radius;
  int error;
};

class FilletRefusal : public testing::TestWithParam<BlendRefusalRow> {};

// The result pointer starts null and must still be null after the failure, with an error text
// given and the block's six faces in place.
TEST_P(FilletRefusal, FailsAndMakesNothing) {
  kern::BodyPtr block = NumberedBlock();
  kern::BodyPtr result;
  const kern::Outcome outcome = kern::Fillet(*block, {{BlendEdgeAt(*block, kVertical), GetParam().radius,
                                                       GetParam().radius}}, result);
  EXPECT_EQ(outcome.error, GetParam().error);
  EXPECT_FALSE(outcome.text.empty());
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(kern::Faces(*block).size(), 6u);
}

// The first three radii are refused as arguments; 40 is a valid number and fails only because the
// geometry cannot be made, hence the different error. NaN needs its own row because every ordered
// comparison with it is false.
INSTANTIATE_TEST_SUITE_P(Rows, FilletRefusal,
                         testing::Values(BlendRefusalRow{"zero", 0, kern::err::BadArgument},
                                         BlendRefusalRow{"negative", -1, kern::err::BadArgument},
                                         BlendRefusalRow{"not_a_number", std::nan(""), kern::err::BadArgument},
                                         BlendRefusalRow{"wider_than_the_block", 40, kern::err::AlgorithmError}),
                         [](const testing::TestParamInfo<BlendRefusalRow>& info) { return info.param.name; });

// A slab (whose solid the slab maker gives reversed) rounded along a side
// edge where its sides meet at 60 degrees, and at a corner of three edges:
// the library took a reversed solid inside out; the rounding takes the
// closed form r^2 (cot 30 - pi / 3) per length, and the corner a sound body.
TEST(Fillet, RoundsTheEdgesOfAReversedSolid) {
  // The outline is a parallelogram with sides 10 and 8 and a 60 degree angle at the origin, with c
  // = 0.5 and s about 0.866.
  const double c = std::cos(std::numbers::pi / 3), s = std::sin(std::numbers::pi / 3);
  kern::BodyPtr slab;
  ASSERT_TRUE(kern::Slab({{0, 0, 0}, {10, 0, 0}, {10 + 8 * c, 8 * s, 0}, {8 * c, 8 * s, 0}}, {0, 0, 1}, 10, 0, slab).ok());
  const double before = BlendVolumeOf(*slab);
  kern::BodyPtr result;
  ASSERT_TRUE(kern::Fillet(*slab, {{BlendEdgeAt(*slab, {0, 0, 5}), 0.5, 0.5}}, result).ok());
  // Across the edge, the rounding removes the kite between the corner and the two tangent points,
  // r^2 cot 30, less a 120 degree sector, r^2 pi / 3. With r = 0.5 and length 10 that is about
  // 1.712.
  EXPECT_NEAR(before - BlendVolumeOf(*result), 0.25 * (std::sqrt(3.0) - std::numbers::pi / 3) * 10, 1e-6);
  kern::Ref corner;
  for (const kern::Ref& vertex : kern::Vertices(*slab)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok() && BlendDistance(p, {10, 0, 10}) < 1e-9) corner = vertex;
  }
  ASSERT_FALSE(corner.IsNull());
  std::vector<kern::FilletEdge> edges;
  for (const kern::Ref& edge : kern::VertexEdges(corner)) edges.push_back({edge, 0.5, 0.5});
  // The slab is rounded afresh, not the first result, so the volumes below compare with the same
  // starting volume.
  ASSERT_TRUE(kern::Fillet(*slab, edges, result).ok());
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*result, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_LT(BlendVolumeOf(*result), before);
  // The three edges here lose roughly 1.1 in all, so a loss of 2 or more means the solid was cut
  // wrongly.
  EXPECT_GT(BlendVolumeOf(*result), before - 2);
}

TEST(Fillet, RefusesNoEdgesForeignAndStaleEdges) {
  kern::BodyPtr block = NumberedBlock();
  kern::BodyPtr other = NumberedBlock();
  kern::BodyPtr result;
  EXPECT_EQ(kern::Fillet(*block, {}, result).error, kern::err::BadArgument);
  // The other block has the same shape and the same ids, so only the body it belongs to tells its
  // edge apart.
  EXPECT_EQ(kern::Fillet(*block, {{kern::Edges(*other)[0], 1, 1}}, result).error, kern::err::BadArgument);
  kern::Ref stale = kern::Edges(*block)[0];
  // Only the generation differs from a valid reference, which must give its own error instead of
  // BadArgument.
  stale.generation += 1;
  EXPECT_EQ(kern::Fillet(*block, {{stale, 1, 1}}, result).error, kern::err::StaleReference);
  EXPECT_EQ(result, nullptr);
}

TEST(Fillet, TheUsersInterruptStopsIt) {
  kern::BodyPtr block = NumberedBlock();
  kern::BodyPtr result;
  kern::SetInterruptCheck([] { return true; });
  const kern::Outcome outcome = kern::Fillet(*block, {{BlendEdgeAt(*block, kVertical), 1, 1}}, result);
  // The check outlives this test, so it is cleared before any expectation; left in place, it would
  // interrupt later tests.
  kern::SetInterruptCheck(nullptr);
  EXPECT_EQ(outcome.error, kern::err::Interrupted);
  EXPECT_EQ(result, nullptr);
}

TEST(Fillet, RelaxedResolutionStillRounds) {
  kern::BodyPtr block = NumberedBlock();
  kern::BodyPtr result;
  // The block is built before the resolution is relaxed, while the rounding and the volume both
  // run under it; the volume tolerance is therefore 1e-4 and not 1e-6.
  kern::ResAbsScope relaxed(0.0005);
  ASSERT_TRUE(kern::Fillet(*block, {{BlendEdgeAt(*block, kVertical), 1, 1}}, result).ok());
  EXPECT_NEAR(BlendVolumeOf(*result), 1000 - kQuarterRound * kSize, 1e-4);
}

// The sign is dropped so that the direction of either normal does not matter: 0 means the faces
// meet square, 1 that they are tangent.
double AbsCosine(const kern::Ref& edge) {
  kern::Pt a, b;
  EXPECT_TRUE(kern::EdgeFaceNormals(edge, 0.5, a, b).ok());
  return std::abs(a.x * b.x + a.y * b.y + a.z * b.z);
}

// The block with its vertical edge at (10, 10) rounded with radius 1.
kern::BodyPtr BlendRoundedBlock() {
  kern::BodyPtr block = NumberedBlock();
  kern::BodyPtr result;
  EXPECT_TRUE(kern::Fillet(*block, {{BlendEdgeAt(*block, kVertical), 1, 1}}, result).ok());
  return result;
}

// The arc's centre is at (9, 9), and its middle lies at 45 degrees: 9 + 0.7071 = 9.7071 in both x
// and y.
const double kArcMiddle = kSize - 1 + std::sqrt(0.5);

TEST(EdgeFaceNormals, SquareAtABlockEdgeAndParallelWhereARoundingStarts) {
  kern::BodyPtr block = NumberedBlock();
  EXPECT_NEAR(AbsCosine(BlendEdgeAt(*block, kVertical)), 0, 1e-12);
  kern::BodyPtr rounded = BlendRoundedBlock();
  // The straight edge where the rounding leaves the face y = 10.
  EXPECT_NEAR(AbsCosine(BlendEdgeAt(*rounded, {kSize - 1, kSize, kSize / 2})), 1, 1e-9);

  // A cylinder's seam joins its side to itself.
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, cylinder).ok());
  int seams = 0;
  for (const kern::Ref& edge : kern::Edges(*cylinder)) {
    // The circles at the ends lie between the side and a cap and so have two faces; only the seam
    // has one.
    if (kern::EdgeFaces(edge).size() != 1) continue;
    ++seams;
    EXPECT_NEAR(AbsCosine(edge), 1, 1e-12);
  }
  // Without this count the loop would pass even if it found no seam.
  EXPECT_EQ(seams, 1);

  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, sheet).ok());
  kern::Pt a, b;
  // A sheet's border edge also has a single face, but unlike a seam that face meets it only once,
  // so there is no second normal.
  EXPECT_EQ(kern::EdgeFaceNormals(kern::Edges(*sheet)[0], 0.5, a, b).error, kern::err::NotDone);
}

TEST(SmoothChain, ABlockEdgeStandsAlone) {
  kern::BodyPtr block = NumberedBlock();
  for (const kern::Ref& edge : kern::Edges(*block)) {
    std::vector<kern::Ref> chain;
    ASSERT_TRUE(kern::SmoothChain(edge, chain).ok());
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0], edge);
  }
}

TEST(SmoothChain, ARoundedEdgeJoinsTheEdgesItTouchesTangentially) {
  kern::BodyPtr rounded = BlendRoundedBlock();
  const kern::Ref arc = BlendEdgeAt(*rounded, {kArcMiddle, kArcMiddle, kSize});
  // Rounding shortens the top edges to run from 0 to 9, so their middles move from 5 to 4.5.
  const kern::Ref alongX = BlendEdgeAt(*rounded, {(kSize - 1) / 2, kSize, kSize});
  const kern::Ref alongY = BlendEdgeAt(*rounded, {kSize, (kSize - 1) / 2, kSize});
  for (const kern::Ref& start : {arc, alongX, alongY}) {
    std::vector<kern::Ref> chain;
    ASSERT_TRUE(kern::SmoothChain(start, chain).ok());
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1], arc) << "in order along the chain";
    // The direction of the chain is left open, but the arc must lie between the two straight edges
    // whichever edge the search starts from.
    EXPECT_TRUE((chain[0] == alongX && chain[2] == alongY) || (chain[0] == alongY && chain[2] == alongX));
  }
  // The untouched top edges keep their ids and stand alone.
  std::vector<kern::Ref> chain;
  ASSERT_TRUE(kern::SmoothChain(BlendEdgeAt(*rounded, {0, kSize / 2, kSize}), chain).ok());
  EXPECT_EQ(chain.size(), 1u);
  EXPECT_NE(kern::GetId(chain[0]), -1);
}

// With radius 2 at all four verticals, the top outline is four straight edges and four arcs, 8 in
// all. A closed chain has no natural end, so the test pins its start to the given edge.
TEST(SmoothChain, ARoundedRectangleIsOneClosedChainStartingWithTheEdge) {
  kern::BodyPtr block = NumberedBlock();
  std::vector<kern::FilletEdge> verticals;
  for (const kern::Pt& middle : {kern::Pt{0, 0, 5}, kern::Pt{10, 0, 5}, kern::Pt{0, 10, 5}, kern::Pt{10, 10, 5}})
    verticals.push_back({BlendEdgeAt(*block, middle), 2, 2});
  kern::BodyPtr rounded;
  ASSERT_TRUE(kern::Fillet(*block, verticals, rounded).ok());
  // Both ends are cut by 2, so the edge runs from 2 to 8 and its middle stays at 5.
  const kern::Ref start = BlendEdgeAt(*rounded, {kSize / 2, 0, kSize});
  std::vector<kern::Ref> chain;
  ASSERT_TRUE(kern::SmoothChain(start, chain).ok());
  ASSERT_EQ(chain.size(), 8u);
  EXPECT_EQ(chain[0], start);
  for (const kern::Ref& edge : chain) {
    kern::Pt p;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0.5, p).ok());
    EXPECT_NEAR(p.z, kSize, 1e-9) << "the top outline only";
  }
}

TEST(SmoothChain, RefusesAStaleEdge) {
  kern::BodyPtr block = NumberedBlock();
  kern::Ref stale = kern::Edges(*block)[0];
  stale.generation += 1;
  std::vector<kern::Ref> chain;
  EXPECT_EQ(kern::SmoothChain(stale, chain).error, kern::err::StaleReference);
}

}  // namespace
