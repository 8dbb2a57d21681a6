// Corners of elliptical blends set back as one network: the patch closes
// the corner tangent to blends whose sections are no circles, takes only
// material off the blended body, and where the distances are equal it is
// the rounds' own patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/SetbackCorners.h"
#include "setback_checks.h"
#include "sound_solid.h"

namespace {

using namespace setbacktest;

kern::BodyPtr BlockTo(const kern::Pt& far) {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, far, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

kern::BodyPtr EllipticalAt(kern::Body& body, const std::vector<kern::Ref>& edges, double left, double right) {
  std::vector<kern::EllipticalEdge> specs;
  for (const kern::Ref& e : edges) specs.push_back({e, left, right});
  kern::BodyPtr out;
  const kern::Outcome made = kern::EllipticalBlend(body, specs, out);
  EXPECT_TRUE(made.ok()) << made.text;
  return out;
}

// A corner of elliptical blends set back: one sound solid, its sectors
// tangent to the blends and faces, inside the blended body and of a volume
// the patch's own integral confirms; the blended body's ids kept.
void ExpectSetBack(kern::Body& sharp, kern::Body& blended, kern::Body& out, const kern::Pt& corner, double setback) {
  kerntest::ExpectSoundSolid(out);
  EXPECT_LT(WorstKink(out, false, NoFace), 1e-4);
  const double v = VolumeOf(out);
  EXPECT_LT(v, VolumeOf(blended) - 1e-3);  // a corner set back only takes material off
  EXPECT_LT(WorstOutside(out, blended), 2e-3 * setback);
  EXPECT_NEAR(VolumeApart(out, gp_Pnt(corner.x, corner.y, corner.z)), v, 1e-6 * v);
  const std::vector<int> ids = kerntest::FaceIds(out);
  for (int id : kerntest::FaceIds(sharp)) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
  EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 6) << "the blends and a sector for each";
}

TEST(SetbackNetworks, EllipticalBlendsAtACornerAreSetBackAndPatched) {
  struct Row {
    const char* name;
    kern::Pt far;  // the block's far corner, the one set back
    double left, right, setback;
  } const rows[] = {
      {"two_to_one", {10, 10, 10}, 2, 1, 2.5},
      {"narrow_block", {4, 6, 3}, 1.2, 0.7, 1.6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr sharp = BlockTo(row.far);
    const std::vector<kern::Ref> edges = kern::VertexEdges(VertexAt(*sharp, row.far));
    kern::BodyPtr blended = EllipticalAt(*sharp, edges, row.left, row.right), out;
    ASSERT_TRUE(blended);
    std::vector<kern::KeptCorner> kept;
    const kern::Outcome made = kern::SetBackCorners(*sharp, *blended, edges, row.setback, true, out, &kept);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_TRUE(kept.empty()) << kept.front().why;
    ExpectSetBack(*sharp, *blended, *out, row.far, row.setback);
  }
}

// Elliptical blends of equal distances are the rounds the library rolls,
// built another way (the booleans of swept arcs), but for their own corner:
// set back alike, what is left is the same.
TEST(SetbackNetworks, EqualDistancesLeaveWhatTheRoundsLeave) {
  constexpr double kRadius = 1, kSetback = 2.5;
  kern::BodyPtr sharp = BlockTo({10, 10, 10});
  const std::vector<kern::Ref> edges = kern::VertexEdges(VertexAt(*sharp, {10, 10, 10}));
  std::vector<kern::FilletEdge> rounds;
  for (const kern::Ref& e : edges) rounds.push_back({e, kRadius, kRadius});
  kern::BodyPtr rolled, swept = EllipticalAt(*sharp, edges, kRadius, kRadius);
  ASSERT_TRUE(kern::Fillet(*sharp, rounds, rolled).ok());
  ASSERT_TRUE(swept);
  double left[2] = {0, 0};
  int k = 0;
  for (kern::Body* blended : {rolled.get(), swept.get()}) {
    kern::BodyPtr out;
    ASSERT_TRUE(kern::SetBackCorners(*sharp, *blended, edges, kSetback, true, out).ok());
    kerntest::ExpectSoundSolid(*out);
    left[k++] = VolumeOf(*out);
  }
  EXPECT_LT(left[0], VolumeOf(*rolled) - 1e-2);
  EXPECT_NEAR(left[1], left[0], 1e-6 * left[0]);
}

}  // namespace
