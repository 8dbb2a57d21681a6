// Corners set back where more than one of the corner's edges stays sharp:
// the apex of a four-sided pyramid with two of its edges blended. The
// patch runs round the whole corner, touching (not tangent to) a face that
// lies between two sharp edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Chamfers.h"
#include "kernel/FaceQueries.h"
#include "kernel/SetbackCorners.h"
#include "setback_checks.h"
#include "sound_solid.h"

namespace {

using namespace setbacktest;

constexpr double kHeight = 3;  // of the pyramid on a square of half diagonal 6

// The pyramid whose apex is set back, its items numbered, and the apex's
// four edges in turn round it.
void ApexPyramid(kern::BodyPtr& pyramid, std::vector<kern::Ref>& around) {
  ASSERT_TRUE(kern::Pyramid(4, 6, 1, kHeight, 0, pyramid).ok());
  kerntest::NumberItems(*pyramid, 1, 101);
  around = ApexEdges(*pyramid, kHeight);
  ASSERT_EQ(around.size(), 4u);
}

// The unit normal of the plane face between two edges (at the apex).
gp_Dir NormalBetween(const kern::Ref& a, const kern::Ref& b) {
  kern::Pt p[3] = {{0, 0, kHeight / 2}, {}, {}};
  EXPECT_TRUE(kern::EdgePointAt(a, 0.5, p[1]).ok() && kern::EdgePointAt(b, 0.5, p[2]).ok());
  const gp_Vec u(p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z), v(p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z);
  return gp_Dir(u.Crossed(v));
}

TEST(SetbackSharpEdges, CornersWithTwoEdgesLeftSharpAreSetBack) {
  struct Row {
    const char* name;
    const char* blended;  // round the apex: B blended, S left sharp
    bool rounded;
  } const rows[] = {
      {"rounded_beside_each_other", "BBSS", true},
      {"bevelled_across_from_each_other", "BSBS", false},
  };
  constexpr double kSize = 0.5, kSetback = 1.5;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr pyramid;
    std::vector<kern::Ref> around;
    ASSERT_NO_FATAL_FAILURE(ApexPyramid(pyramid, around));
    std::vector<kern::Ref> edges;
    std::vector<kern::FilletEdge> rounds;
    std::vector<kern::ChamferEdge> bevels;
    // Rounded, the patch creases where it meets a face between two sharp
    // edges; bevelled, wherever it meets the pyramid's faces.
    std::vector<gp_Dir> creasing;
    for (size_t k = 0; k < 4; ++k) {
      const bool here = row.blended[k] == 'B', next = row.blended[(k + 1) % 4] == 'B';
      if (here) {
        edges.push_back(around[k]);
        rounds.push_back({around[k], kSize, kSize});
        bevels.push_back({around[k], kSize, kSize});
      }
      if (!row.rounded || (!here && !next)) creasing.push_back(NormalBetween(around[k], around[(k + 1) % 4]));
    }
    kern::BodyPtr blended, out;
    ASSERT_TRUE((row.rounded ? kern::Fillet(*pyramid, rounds, blended) : kern::Chamfer(*pyramid, bevels, blended)).ok());
    std::vector<kern::KeptCorner> kept;
    const kern::Outcome made = kern::SetBackCorners(*pyramid, *blended, edges, kSetback, row.rounded, out, &kept);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_TRUE(kept.empty()) << kept.front().why;
    kerntest::ExpectSoundSolid(*out);
    const auto creases = [&](const TopoDS_Face& face) {
      const BRepAdaptor_Surface surface(face);
      if (surface.GetType() != GeomAbs_Plane) return false;
      const gp_Dir n = surface.Plane().Axis().Direction();
      return std::any_of(creasing.begin(), creasing.end(), [&](const gp_Dir& d) { return n.IsParallel(d, 1e-9); });
    };
    EXPECT_LT(WorstKink(*out, false, creases), 1e-4);
    const double v = VolumeOf(*out);
    EXPECT_LT(v, VolumeOf(*blended) - 1e-4);
    EXPECT_LT(WorstOutside(*out, *blended), 2e-3 * kSetback);
    EXPECT_NEAR(VolumeApart(*out, gp_Pnt(0, 0, kHeight / 2)), v, 1e-6 * v);
  }
}

// Rounds the apex edges the pattern marks B, leaves the others sharp and
// sets the apex back: one sound solid, tangent across every joining edge but
// the creases leaving the cuts of the sharp edges between rounds, inside the
// blended body and under its volume, and of the volume worked out apart.
void ExpectCreasedSetBack(const kern::Body& pyramid, const std::vector<kern::Ref>& around, const std::string& blended,
                          double size, double setback) {
  const size_t n = blended.size();
  ASSERT_EQ(around.size(), n);
  std::vector<kern::Ref> edges;
  std::vector<kern::FilletEdge> rounds;
  // Where each edge left sharp between two rounds is cut: the crease runs
  // on from there.
  std::vector<gp_Pnt> creaseStarts;
  const gp_Pnt apex(0, 0, kHeight / 2);
  for (size_t k = 0; k < n; ++k) {
    if (blended[k] == 'B') {
      edges.push_back(around[k]);
      rounds.push_back({around[k], size, size});
    } else if (blended[(k + n - 1) % n] == 'B' && blended[(k + 1) % n] == 'B') {
      kern::Pt a, b;
      ASSERT_TRUE(kern::EdgePointAt(around[k], 0, a).ok() && kern::EdgePointAt(around[k], 1, b).ok());
      const kern::Pt& foot = a.z < b.z ? a : b;
      creaseStarts.push_back(apex.Translated(gp_Vec(apex, gp_Pnt(foot.x, foot.y, foot.z)).Normalized() * setback));
    }
  }
  kern::BodyPtr rounded, out;
  ASSERT_TRUE(kern::Fillet(pyramid, rounds, rounded).ok());
  std::vector<kern::KeptCorner> kept;
  const kern::Outcome made = kern::SetBackCorners(pyramid, *rounded, edges, setback, true, out, &kept);
  ASSERT_TRUE(made.ok()) << made.text;
  ASSERT_TRUE(kept.empty()) << kept.front().why;
  kerntest::ExpectSoundSolid(*out);
  EXPECT_LT(WorstKink(*out, creaseStarts, NoFace), 1e-4);
  const double v = VolumeOf(*out);
  EXPECT_LT(v, VolumeOf(*rounded) - 1e-4);
  EXPECT_LT(WorstOutside(*out, *rounded), 2e-3 * setback);
  EXPECT_NEAR(VolumeApart(*out, apex), v, 1e-6 * v);
}

// Rounded corners of four edges where an edge left sharp lies between two
// rounded ones: the patch creases on from that edge's cut across the
// corner, to the point of the loop farthest from it (the middle of the
// opposite round's cut) or to the other such cut, each side of it a patch
// of its own.
TEST(SetbackSharpEdges, RoundedCornersCreaseOnFromAnEdgeLeftSharpBetweenRounds) {
  struct Row {
    const char* name;
    const char* blended;  // round the apex: B rounded, S left sharp
    double size, setback;
  } const rows[] = {
      {"one_sharp_edge_creasing_to_the_far_round", "BSBB", 0.5, 1.2},
      {"two_sharp_edges_across_from_each_other", "BSBS", 0.5, 1.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr pyramid;
    std::vector<kern::Ref> around;
    ASSERT_NO_FATAL_FAILURE(ApexPyramid(pyramid, around));
    ExpectCreasedSetBack(*pyramid, around, row.blended, row.size, row.setback);
  }
}

// Rounded corners where three or more edges left sharp lie between rounds:
// the patch creases on from each such edge's cut along a chord of its own,
// the chords meeting at a hub inside the corner; each region between two
// chords is a patch of its own.
TEST(SetbackSharpEdges, RoundedCornersCreaseOnFromEachOfSeveralSharpEdgesToAHub) {
  struct Row {
    const char* name;
    const char* blended;  // round the apex: B rounded, S left sharp
    double size, setback;
  } const rows[] = {
      {"three_sharp_edges_between_three_rounds", "BSBSBS", 0.4, 1.5},
      // The hub off the axis, and a region of two rounds (four sectors).
      {"three_sharp_edges_one_pair_of_rounds_between", "BSBSBSB", 0.4, 1.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int n = static_cast<int>(std::string(row.blended).size());
    kern::BodyPtr pyramid;
    ASSERT_TRUE(kern::Pyramid(n, 6, 1, kHeight, 0, pyramid).ok());
    kerntest::NumberItems(*pyramid, 1, 101);
    ExpectCreasedSetBack(*pyramid, ApexEdges(*pyramid, kHeight), row.blended, row.size, row.setback);
  }
}

}  // namespace
