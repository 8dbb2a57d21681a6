// Elliptical blends along a rim that does not lie flat (an upright oval
// prism under a cylindrical top) whose distance across the top passes the
// centre of the rim's tightest bends: the creased union of the sections
// measured on the faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include "kernel/Booleans.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BlendMessages.h"
#include "kernel/src/EdgesJoiningTwoFaces.h"
#include "kernel/src/LoftSections.h"
#include "kernel/src/Searches.h"
#include "kernel/src/SpacePastBend.h"
#include "kernel/src/TestSwitch.h"
#include "kernel_fixture.h"
#include "saddled_rim_bands.h"
#include "sound_solid.h"

namespace {

using kerntest::AngleLaw;
using kerntest::RemovedApart;
constexpr double kA = kerntest::kSaddleMajor, kB = kerntest::kSaddleMinor;
constexpr double kTop = kerntest::kSaddleRoof;

// The prism on the exact ellipse (its seam at the angle start) from z = 0
// up, under the cylinder of radius kTop about the line along x at y = shift.
kern::BodyPtr Saddled(double start, double shift) {
  kern::BodyPtr rim, disc, prism, roof;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {kA, 0, 0}, kB / kA, start, start + 2 * std::numbers::pi, rim)
                  .ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, 12}, 0, prism).ok());
  const kern::Pt down{0, 0, -1};
  EXPECT_TRUE(kern::CylinderCone({-10, shift, 0}, {10, shift, 0}, kTop, 1, kTop, &down, roof).ok());
  EXPECT_TRUE(kern::Intersect(*prism, *roof).ok());
  return roof;
}

// The oval prism 12 high (its seam at the angle start) and the roof: the
// cylinder along x whose top is the saddle.
void PrismAndRoof(double start, kern::BodyPtr& prism, kern::BodyPtr& roof) {
  kern::BodyPtr rim, disc;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {kA, 0, 0}, kB / kA, start, start + 2 * std::numbers::pi, rim)
                  .ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, 12}, 0, prism).ok());
  const kern::Pt down{0, 0, -1};
  EXPECT_TRUE(kern::CylinderCone({-10, 0, 0}, {10, 0, 0}, kTop, 1, kTop, &down, roof).ok());
}

// The prism stood on the roof's part in the block [-10, 10] x [-10, 10] x
// [0, 10].
kern::BodyPtr SaddledBoss(double start) {
  kern::BodyPtr prism, roof, block;
  PrismAndRoof(start, prism, roof);
  EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, block).ok());
  EXPECT_TRUE(kern::Intersect(*block, *roof).ok());
  EXPECT_TRUE(kern::Unite(*prism, *roof).ok());
  return roof;
}

// The block [-10, 10] x [-10, 10] x [0, 10] less the prism (its seam at the
// angle start) down to the roof: a pocket whose floor is the roof.
kern::BodyPtr SaddledPocket(double start) {
  kern::BodyPtr prism, roof, block;
  PrismAndRoof(start, prism, roof);
  EXPECT_TRUE(kern::Subtract(*roof, *prism).ok());
  EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, block).ok());
  EXPECT_TRUE(kern::Subtract(*prism, *block).ok());
  return block;
}

// The boss's foot (the pocket's floor): the edge on both the wall and the roof.
kern::Ref FootOf(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.x * p.x / (kA * kA) + p.y * p.y / (kB * kB) - 1) < 1e-6 &&
        std::fabs(std::hypot(p.y, p.z) - kTop) < 1e-6 && kern::EdgeFaces(edge).size() == 2)
      return edge;
  }
  ADD_FAILURE() << "no foot";
  return {};
}

// The rim under the roof.
kern::Ref RimOf(kern::Body& body) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && p.z > 1 && kern::EdgeFaces(edge).size() == 2) return edge;
  }
  ADD_FAILURE() << "no rim";
  return {};
}

// The prism's floor: the face on z = 0.
kern::Ref FloorOf(kern::Body& body) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && std::fabs(box.high.z) < 1e-6 && std::fabs(box.low.z) < 1e-6) return face;
  }
  ADD_FAILURE() << "no floor";
  return {};
}

// The volumes of these bodies are integrated finely: at the usual 1e-9 the
// saddled prism alone comes out 1.2e-4 under its closed form.
double FineVolume(kern::Body& body) {
  double volume = 0;
  EXPECT_TRUE(kern::Volume(body, 1e-12, volume).ok());
  return volume;
}

// Past the centre of the rim's tightest bends (1.25 at the ends of the major
// axis) across the roof: the creased union, one sound solid, taking what
// the sections worked out apart take, whether the rim's seam lies at an end
// of the minor axis or at an end of the major one, inside a crease (as an
// ellipse drawn in the program has it: the wall is first made again with
// its seam where the rim bends least); and with 1.5 down the wall too, on
// the rim seamed at the minor axis, where the booleans at the creased
// union's usual resolution dropped slivers where the crease meets the roof
// (it is cut again at a coarser one). Seamed 0.1 past a tightest bend,
// 1.27 across and 0.2 down, the vertex bends wider than the distance (its
// seam stays) but lies in a crease, which ran on past the end of the walk
// round the rim and was refused as folding; just past the bend's radius,
// the free stretches lofted in one piece up to the creases took 1e-6 of the
// union too much there. Seamed 0.2912161694 round, 1.38 across and 0.5
// down, the two sides of the crease about the tightest bend at the angle
// pi, sewn within a gap along the edge they share, strayed across each
// other beside it (seamed 1e-4 either side, they do not), and the checker
// passed that body. Seamed 0.17 past the tightest bend at pi, just past the
// end of its crease (1.27 across, 0.16 down), the lofts' joint lay a
// sample from the crease, and the stretch between them took 4e-6 of the
// union too much. Seamed 3.2 round (1.33 across, 0.71 down), the cut left
// a sliver of the wall between the blend's face and the wall, bounded by
// two edges crossing each other, and the blend was refused as crossing
// itself. Seamed 3.3 round (1.29 across, 0.83 down), the two sides of the
// crease about the tightest bend at the angle pi ran together beside the
// edge they share, and the check whether they cross followed them for
// minutes, the user's stop unheard; given up, the crease is lofted through
// other spans and passes it. Seamed 3.1 round (1.33 across, 0.71 down; its
// seam moved first to where it bends least), one half of the crease about
// the tightest bend at pi, lofted through sections whose partners strayed
// next to its middle, crossed itself, and the cut left an edge inside it
// along its touch with the roof: the body was open, and refused as failing
// the check. One sound solid each, taking what the sections worked out
// apart take, its floor (away from the blend) kept as it was.
struct CreasedRow {
  const char* name;
  double seam, wall;
  double roof = 1.5;
  double within = 1e-6;  // of what the sections worked out apart take
};

void PrintTo(const CreasedRow& row, std::ostream* os) { *os << row.name; }

class SpacePastBendSeam : public ::testing::TestWithParam<CreasedRow> {
 protected:
  // Worked out once for each pair of distances.
  static double Apart(double roof, double wall) {
    static std::map<std::pair<double, double>, double> apart;
    const auto [at, fresh] = apart.try_emplace({roof, wall}, 0.0);
    if (fresh) at->second = RemovedApart(roof, wall);
    return at->second;
  }
};

TEST_P(SpacePastBendSeam, CreasesTheSectionsPastTheBendsOfASaddledRim) {
  ASSERT_TRUE(kern::Start().ok());
  const CreasedRow& row = GetParam();
  kern::BodyPtr body = Saddled(row.seam, 0);
  kerntest::NumberItems(*body, 1, 101);
  const double before = FineVolume(*body);
  const int floorId = kern::GetId(FloorOf(*body));
  kern::BodyPtr out;
  const kern::Outcome made = kern::EllipticalBlend(*body, {{RimOf(*body), row.roof, row.wall}}, out);
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double apart = Apart(row.roof, row.wall);
  EXPECT_NEAR(before - FineVolume(*out), apart, row.within * apart);
  const kern::Ref kept = FloorOf(*out);
  EXPECT_EQ(kern::GetId(kept), floorId);
  double area = 0;
  ASSERT_TRUE(kern::Area(kept, 1e-9, area).ok());
  EXPECT_NEAR(area, std::numbers::pi * kA * kB, 1e-9 * area);
}

INSTANTIATE_TEST_SUITE_P(SpacePastBend, SpacePastBendSeam,
                         ::testing::Values(CreasedRow{"seamed_at_the_minor_axis", std::numbers::pi / 2, 0.5},
                                           CreasedRow{"seamed_at_the_major_axis", 0.0, 0.5},
                                           CreasedRow{"as_far_down_the_wall", std::numbers::pi / 2, 1.5},
                                           CreasedRow{"seamed_in_a_crease_where_it_bends_wider", 0.1, 0.2, 1.27,
                                                      2e-7},
                                           CreasedRow{"seamed_where_the_crease_sides_cross", 0.2912161694, 0.5, 1.38},
                                           CreasedRow{"seamed_just_past_a_crease", 3.31, 0.16, 1.27, 2e-7},
                                           CreasedRow{"seamed_where_the_cut_leaves_a_wall_sliver", 3.2, 0.71, 1.33,
                                                      2e-7},
                                           CreasedRow{"seamed_where_the_crease_sides_run_together", 3.3, 0.83, 1.29,
                                                      2e-7},
                                           CreasedRow{"seamed_where_a_crease_half_crosses_itself", 3.1, 0.71, 1.33,
                                                      2e-7}),
                         [](const ::testing::TestParamInfo<CreasedRow>& info) { return info.param.name; });

// Round the rim seamed a few thousandths past where it bends least (moved
// there first from just past its tightest bend), the booleans cutting the
// creased union once swelled a vertex to half the body's size to close
// their gaps, leaving a body the checker passed that took six times what
// the sections hold, or could not cut it at all: the lofts' joint lay on
// the wall's seam. Seamed a little short of it, the first section past a
// crease's middle was paired on its own side (refused as folding), and the
// two halves' lofts of a crease, meeting at every section, strayed apart
// between them past the sewing's tolerance; and the free stretches, lofted
// in one piece up to the creases, took 1e-6 of the union too much (5e-7
// with their sections laid closer towards the creases). Seamed 0.015 short
// of where it bends least, the sewn halves' shared edge took a curve on one
// face that jumped off it and back beside the crease's middle, and the body
// check refused the solid. One sound solid each, taking what the sections
// worked out apart take.
TEST(SpacePastBend, TakesTheCreasedUnionOfARimSeamedNearItsLoosestBend) {
  ASSERT_TRUE(kern::Start().ok());
  const double apart = RemovedApart(1.3, 0.3);
  for (const double seam : {0.002, -0.004, -0.015, std::numbers::pi / 2 - 0.015}) {
    SCOPED_TRACE(seam);
    kern::BodyPtr body = Saddled(seam, 0);
    kerntest::NumberItems(*body, 1, 101);
    const double before = FineVolume(*body);
    kern::BodyPtr out;
    const kern::Outcome made = kern::EllipticalBlend(*body, {{RimOf(*body), 1.3, 0.3}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(*out);
    EXPECT_NEAR(before - FineVolume(*out), apart, 2e-7 * apart);
  }
}

// Short of the bends (0.5 across the roof, 1.2 down the wall): the prism
// seamed at the end of its major axis, its volume measured finely, and its
// blend at the sections a span the loft takes by default, with what that
// takes; made once for the tests that ask for them.
constexpr double kShortRoof = 0.5, kShortWall = 1.2;
constexpr int kDefaultSections = 33;

struct SeamedAtBend {
  kern::BodyPtr body, out;
  double before = 0, taken = -1;
  kern::Outcome made;
};

// What the blend of the prism at the sections takes, and the blended body.
kern::Outcome BlendShortOfTheBends(SeamedAtBend& prism, int sections, kern::BodyPtr& out, double& taken) {
  const kern::detail::LoftSectionsScope loft(sections);
  const kern::Outcome made = kern::EllipticalBlend(*prism.body, {{RimOf(*prism.body), kShortRoof, kShortWall}}, out);
  if (made.ok()) taken = prism.before - FineVolume(*out);
  return made;
}

SeamedAtBend& SeamedAtBendBlended() {
  static SeamedAtBend prism = [] {
    SeamedAtBend made;
    made.body = Saddled(0, 0);
    kerntest::NumberItems(*made.body, 1, 101);
    made.before = FineVolume(*made.body);
    made.made = BlendShortOfTheBends(made, kDefaultSections, made.out, made.taken);
    return made;
  }();
  return prism;
}

// Short of the bends, on the prism as an ellipse is drawn (seamed at the
// end of its major axis, the rim's tightest bend): the lofted region meets
// the faces so nearly along its arc that the booleans may keep the material
// it takes as a solid of its own, or leave an edge unshared. One sound
// solid, taking what the sections worked out apart take (to within the
// loft), at the sections a span the loft takes and at a count where merging
// the faces after the cut bounded one of them wrongly (0.13 % taken
// besides): such a merge is not kept.
TEST(SaddledRimBlend, TakesTheSectionsOnARimSeamedAtItsTightestBend) {
  ASSERT_TRUE(kern::Start().ok());
  SeamedAtBend& prism = SeamedAtBendBlended();
  const double apart = RemovedApart(kShortRoof, kShortWall);
  for (const int sections : {kDefaultSections, 65}) {
    SCOPED_TRACE(sections);
    kern::BodyPtr again;
    double taken = -1;
    const bool byDefault = sections == kDefaultSections;
    const kern::Outcome made = byDefault ? prism.made : BlendShortOfTheBends(prism, sections, again, taken);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(byDefault ? *prism.out : *again);
    EXPECT_NEAR(byDefault ? prism.taken : taken, apart, 1e-4 * apart);
  }
}

// Short of the bends, on the prism seamed elsewhere round the rim (as a
// file's part may bring it): the lofted sections are measured once the wall
// starts where its surface does, and the blend takes what it takes on the
// prism seamed there, at the end of the major axis. Seamed at the end of
// the minor axis (as the file's is) or past it, the booleans could not cut
// the region lofted from the rim's vertex, its joint lying on the wall's
// seam: it is lofted again with its joints a quarter of the way round, and
// takes what the rim seamed at its start takes to within the loft (4.8e-5
// measured at the minor axis), the body left as it was. The fill round the
// foot of the prism stood on the roof (seamed 2 round, 1.2 across the roof,
// 0.5 up the wall) adds what the fill worked out apart adds (5.0e-5 over).
// Seamed a quarter turn round, 0.8 across and 0.4 up, the booleans joined
// the fill lofted from the foot's vertex 0.30% short, one sound closed
// solid, and off again at the coarser resolution; each is refused (more
// than a thousandth off what its sections hold) and the fill is lofted
// again with its joints a quarter turn round (9.0e-5 over); its first cut
// at the swept resolution itself took 90 s. Round the floor of the pocket
// the prism cuts down to the roof, seamed 0.3 round, 0.4 across the floor
// and 0.8 up the wall, the booleans could not cut the fill lofted from the
// vertex out of the body, and left the one lofted a quarter turn round with
// a sliver they could not join: it is made once the wall is split in two
// (each half on its own surface) for the cut and the join, the wall one
// face again after (4.0e-5 over apart measured).
struct SeamRow {
  const char* name;
  double seam;
  double within;  // of what the rim seamed at its start takes (the foot: of the fill apart)
  bool foot = false;
  bool pocket = false;  // the foot of the pocket's wall, not of the boss's
  double across = 1.2, up = 0.5;
  std::size_t faces = 8;  // the foot's: the body's faces whole again beside the fill's two halves
};

void PrintTo(const SeamRow& row, std::ostream* os) { *os << row.name; }

class SaddledRimSeam : public ::testing::TestWithParam<SeamRow> {
 protected:
  static constexpr double kRoof = kShortRoof, kWall = kShortWall;
  // What the blend takes from the prism seamed at 0.
  static double Reference() {
    const SeamedAtBend& prism = SeamedAtBendBlended();
    EXPECT_TRUE(prism.made.ok()) << prism.made.text;
    return prism.taken;
  }
};

TEST_P(SaddledRimSeam, TakesWhatTheRimSeamedAtItsStartTakes) {
  ASSERT_TRUE(kern::Start().ok());
  const SeamRow& row = GetParam();
  const double reference = row.foot ? kerntest::FilledApart(row.across, row.up, row.pocket) : Reference();
  ASSERT_GT(reference, 0);
  kern::BodyPtr body = !row.foot ? Saddled(row.seam, 0) : row.pocket ? SaddledPocket(row.seam) : SaddledBoss(row.seam);
  kerntest::NumberItems(*body, 1, 101);
  const double before = FineVolume(*body);
  kern::BodyPtr out;
  // The pocket's floor runs round the other way: the wall on its left.
  const kern::EllipticalEdge blended = !row.foot   ? kern::EllipticalEdge{RimOf(*body), kRoof, kWall}
                                       : row.pocket ? kern::EllipticalEdge{FootOf(*body), row.up, row.across}
                                                    : kern::EllipticalEdge{FootOf(*body), row.across, row.up};
  const kern::Outcome made = kern::EllipticalBlend(*body, {blended}, out);
  EXPECT_NEAR(FineVolume(*body), before, 1e-12 * before);
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double moved = FineVolume(*out) - before;
  EXPECT_NEAR(row.foot ? moved : -moved, reference, row.within * reference);
  // Its wall one face again, not left split.
  if (row.foot) {
    EXPECT_EQ(kern::Faces(*out).size(), row.faces);
  }
}

INSTANTIATE_TEST_SUITE_P(SaddledRimBlend, SaddledRimSeam,
                         ::testing::Values(SeamRow{"near_the_tightest_bend", 0.3, 1e-6},
                                           SeamRow{"short_of_the_loosest_bend", 1.0, 1e-6},
                                           SeamRow{"at_the_loosest_bend", std::numbers::pi / 2, 1e-4},
                                           SeamRow{"past_the_loosest_bend", 2.0, 1e-4},
                                           SeamRow{"towards_the_other_tightest_bend", 2.5, 1e-6},
                                           SeamRow{"boss_foot_filled_past_the_loosest_bend", 2.0, 2e-4, true},
                                           SeamRow{"boss_foot_filled_at_the_loosest_bend", std::numbers::pi / 2, 2e-4,
                                                   true, false, 0.8, 0.4},
                                           SeamRow{"pocket_floor_filled_split_near_the_tightest_bend", 0.3, 2e-4, true,
                                                   true, 0.4, 0.8, 10}),
                         [](const ::testing::TestParamInfo<SeamRow>& info) { return info.param.name; });

// A chamfer by points short of the bends round the whole rim of the prism
// seamed at the end of its minor axis (as a file brings it), where the
// wall's surface starts a quarter turn before the wall: its triangles,
// measured on the wall past the seam, are lofted round, and the region is
// cut from the body (its lines run on past the contacts where the region
// along them was not), one sound solid taking what the triangles worked
// out apart take.
TEST(SaddledRimBlend, ChamfersShortOfTheBendsARimSeamedOffItsWallsStart) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr body = Saddled(std::numbers::pi / 2, 0);
  const double before = FineVolume(*body);
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevel(*body, RimOf(*body), {{0, 0.5}, {1, 0.5}}, out);
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double apart = RemovedApart(0.5, 0.5, 0, 2 * std::numbers::pi, true);
  // Lofted, as on the prism seamed at the end of the major axis (1.3e-5 over).
  EXPECT_NEAR(before - FineVolume(*out), apart, 1e-4 * apart);
}

// The saddled prism less the block from low to high (cutting the wall's
// seam at the end of the minor axis), and its rim under the roof, whose
// middle lies over (x, y): one open edge.
kern::BodyPtr CutSaddled(kern::Pt low, kern::Pt high) {
  kern::BodyPtr body = Saddled(std::numbers::pi / 2, 0), cut;
  EXPECT_TRUE(kern::Block(low, high, cut).ok());
  EXPECT_TRUE(kern::Subtract(*cut, *body).ok());
  return body;
}

kern::Ref OpenRimOf(kern::Body& body, double x, double y) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && p.z > 1 && std::hypot(p.x - x, p.y - y) < 0.5 &&
        kern::EdgeFaces(edge).size() == 2)
      return edge;
  }
  ADD_FAILURE() << "no rim";
  return {};
}

// The half rim's body below (the saddled prism less the block beside the
// plane across both ends of the minor axis), numbered, and its fine
// volume: made once for the blends and chamfers along it, which leave it
// as it was.
struct HalfSaddled {
  kern::BodyPtr body;
  double volume = 0;
};

HalfSaddled& Half() {
  static HalfSaddled half = [] {
    HalfSaddled made{CutSaddled({-20, -20, -1}, {0, 20, 20})};
    kerntest::NumberItems(*made.body, 1, 101);
    made.volume = FineVolume(*made.body);
    return made;
  }();
  return half;
}

// Half the rim, cut across both ends of the minor axis, where the plane of
// the cut is the plane across the rim: the creased union of the half's
// sections, closed by its end sections flush with the cut, one sound solid
// taking what the half's sections worked out apart take, 1.5 across the
// roof and the row's distance down the wall (0.8: where the sections change
// fastest towards the ends, the first spans of lofts spaced evenly took 1e-5
// too little; 1.5: the end sections, flush with the cut, lay in the body's
// end face, their arcs touching its edges on the wall, and the booleans cut
// the region wrongly there at both their resolutions: they run on past the
// cut); and 1.8 across the roof, where the booleans kept the piece of the
// end face's edge on the wall that the arc touches inside a face (it is
// dropped) and the spans of the lofts beside the crease took 1e-6 of the
// blend too little (they are parted closer). With 2.0 across the roof, 1.5
// or 2.0 down the wall, the lofts beside the crease, cut along the binormal
// up to the crease's end section, ran on past that end and back into the
// other side's blend near the mirror plane, where both run tangent to the
// roof, and the faces crossed (2.0 down was refused as crossing, 1.5 as
// failing the check): their sections' cuts lean towards the end section's.
// With 1.0 down the wall the end section's arc runs tangent along the
// wall's line at the cut for its last 0.01, and the corner where the wall's
// contact ends lies on it: the boundary touches itself there, which is no
// crossing. With 2.45 across and 0.3 down the arcs near the cut turn less
// at the roof's contact than the roof curves away: the arc leaves the roof
// there (made, the blend took 0.7% more than the sections hold), and it is
// refused. With 2.5 across and 0.5 down, the widest made, the sections'
// traces on the roof curve most for the little they hold (the sections
// apart, integrated as polygons, took 2.3e-6 too little). With 2.3 across
// and 1.2 down, the edge the two sides share along the crease, leaving the
// middle section at no speed, kept a curve on one side's face that lagged
// it there by 3.3e-6 once sewn, and the check found that face's boundary
// crossing itself (refused as a solid not made). With 2.0 across and 3.0
// down the wall, the regions' cut failed (refused): the contact on the wall
// of the section at the rim's last end, the wall's parameter there a hair
// before the start of the wall face's range and taken a period on, off the
// face, was measured on the end face, whose normal (along the rim) left the
// wire's part away from the wall to the rounding; that part leant out of the
// end plane, and the lofts to it ran 5e-5 past the end face (every row's
// blend took 2e-7 to 3e-7 too little there). With 2.6 across, every
// section's contact on the roof lies nearer the rim's other half than 2.6
// (2.53 at the ends, where the mirror plane lies that far across, 2.47 a
// ninth of the way in): the two halves' contacts cross all along the rim,
// which is no fold at a bend, and it is refused as that. Cut just past the
// ends of the major axis, where the sections meet across the bends, it is
// refused.
struct OpenRow {
  double roof, wall;
  const char* refused = nullptr;  // the reason, where it is refused
};

void PrintTo(const OpenRow& row, std::ostream* os) { *os << row.roof << " / " << row.wall; }

class SpacePastBendOpen : public ::testing::TestWithParam<OpenRow> {};

TEST_P(SpacePastBendOpen, CreasesTheSectionsPastTheBendOfAnOpenRim) {
  ASSERT_TRUE(kern::Start().ok());
  const OpenRow& row = GetParam();
  kern::BodyPtr& body = Half().body;
  const double before = Half().volume;
  kern::BodyPtr out;
  const kern::Outcome made = kern::EllipticalBlend(*body, {{OpenRimOf(*body, kA, 0), row.roof, row.wall}}, out);
  if (row.refused) {
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.text, row.refused);
    return;
  }
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double apart = RemovedApart(row.roof, row.wall, -std::numbers::pi / 2, std::numbers::pi / 2);
  EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
}

INSTANTIATE_TEST_SUITE_P(SpacePastBend, SpacePastBendOpen,
                         ::testing::Values(OpenRow{1.5, 0.5}, OpenRow{1.5, 0.8}, OpenRow{1.5, 1.5}, OpenRow{1.8, 1.5},
                                           OpenRow{2.0, 2.0}, OpenRow{1.5, 1.0}, OpenRow{2.0, 1.5},
                                           OpenRow{2.45, 0.3, kern::kBlendArcLeavesFace}, OpenRow{2.5, 0.5},
                                           OpenRow{2.3, 1.2}, OpenRow{2.0, 3.0},
                                           OpenRow{2.6, 0.5, kern::kBlendContactsCross}));

// A chamfer by points of one distance along that half rim: the creased
// union of its triangles, as the sections worked out apart; 2.1 across,
// where the loft beside the crease, cut along the binormal up to the
// crease's end section, ran on past that end on the roof and the two
// sides' faces crossed there; 2.2 across, where the crease's sections
// near its middle, meeting the chamfer deeper than their wires reach
// above it, had their tops under the roof and the cut left a solid of
// material there of its own.
TEST(SpacePastBend, CreasesTheTrianglesOfAChamferAlongAnOpenRim) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr& body = Half().body;
  const double before = Half().volume;
  for (const double distance : {1.5, 2.1, 2.2}) {
    SCOPED_TRACE(distance);
    kern::BodyPtr out;
    const kern::Outcome made =
        kern::VariableBevel(*body, OpenRimOf(*body, kA, 0), {{0.3, distance}, {0.7, distance}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(*out);
    const double apart = RemovedApart(distance, distance, -std::numbers::pi / 2, std::numbers::pi / 2, true);
    EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
  }
}

// The crease's section tops near its middle lifted at once to a fifth of
// their reach past the cut's point, not eased in: the lofts through them
// bulge, and the chamfer 2.1 across that half rim came out 3.7% short, its
// faces touching at corners they do not share, where the checker passed
// it. It is refused.
TEST(SpacePastBend, RefusesAChamferWhoseLoftsBulgeAcrossEachOther) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr& body = Half().body;
  const kern::detail::SwitchOn abrupt(kern::detail::AbruptCreaseTops());
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevel(*body, OpenRimOf(*body, kA, 0), {{0.3, 2.1}, {0.7, 2.1}}, out);
  EXPECT_EQ(made.error, kern::err::NotDone);
  EXPECT_EQ(made.text, kern::kBlendFacesCross);
  EXPECT_EQ(out, nullptr);
}

// Round the whole rim, seamed inside a crease: at the end of its major axis
// as an ellipse is drawn, and off it where the rim bends less than the
// distance (the sections fold there all the same): the wall is first made
// again with its seam where the rim bends least, and the chamfer is the
// creased union there. The last row's cut, its crease lofted through the
// usual spans, leaves faces that do not close and a body that fails the
// check, and the body as it is was missed by the cut whole.
TEST(SpacePastBend, CreasesTheTrianglesOfAChamferRoundARimSeamedInACrease) {
  ASSERT_TRUE(kern::Start().ok());
  const struct {
    double seam, distance;
  } rows[] = {{0, 1.5},
              {std::numbers::pi - 0.15, 1.3},
              {-0.08431199645, 1.485958989},
              {0.064316111104562881, 1.2634260413423182}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seam);
    kern::BodyPtr body = Saddled(row.seam, 0);
    kerntest::NumberItems(*body, 1, 101);
    const double before = FineVolume(*body);
    kern::BodyPtr out;
    const kern::Outcome made =
        kern::VariableBevel(*body, RimOf(*body), {{0.3, row.distance}, {0.7, row.distance}}, out);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(*out);
    const double apart = RemovedApart(row.distance, row.distance, 0, 2 * std::numbers::pi, true);
    EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
  }
}

// The angle of the ellipse at a fraction of the rim's parameter (from low
// one turn on), and the fraction at an angle.
double AngleAt(const kern::Ref& rim, double fraction, double low = -std::numbers::pi) {
  kern::Pt p;
  EXPECT_TRUE(kern::EdgePointAt(rim, fraction, p).ok());
  const double turn = 2 * std::numbers::pi;
  return low + std::fmod(std::fmod(std::atan2(p.y / kB, p.x / kA) - low, turn) + turn, turn);
}

double FractionAt(const kern::Ref& rim, double angle, double low = -std::numbers::pi) {
  const bool rising = AngleAt(rim, 0.75, low) > AngleAt(rim, 0.25, low);
  double lo = 0, hi = 1;
  for (int k = 0; k < 50; ++k) {
    const double half = (lo + hi) / 2;
    ((AngleAt(rim, half, low) < angle) == rising ? lo : hi) = half;
  }
  return (lo + hi) / 2;
}

// A chamfer's law by the ellipse's angles (rising, from low), and the same
// law by the angle, straight between its points in the rim's fraction
// (round a closed rim, on through its seam from the last point to the
// first: both its ends are given that distance).
std::vector<kern::BevelAt> LawAtAngles(const kern::Ref& rim, const std::vector<std::pair<double, double>>& byAngle,
                                       AngleLaw& apart, double low = -std::numbers::pi, bool closed = false) {
  std::vector<kern::BevelAt> law;
  for (const auto& [angle, d] : byAngle) law.push_back({FractionAt(rim, angle, low), d});
  std::sort(law.begin(), law.end(), [](const kern::BevelAt& a, const kern::BevelAt& b) { return a.fraction < b.fraction; });
  if (closed) {
    const kern::BevelAt a = law.back(), b = law.front();
    const double w = (1 - a.fraction) / (1 - a.fraction + b.fraction);
    const double seam = a.distance + (b.distance - a.distance) * w;
    law.insert(law.begin(), {0.0, seam});
    law.push_back({1.0, seam});
  }
  apart.kinks.clear();
  for (const kern::BevelAt& point : law) apart.kinks.push_back(AngleAt(rim, point.fraction, low));
  apart.at = [rim, law, low](double angle) {
    const double f = FractionAt(rim, angle, low);
    if (f <= law.front().fraction) return law.front().distance;
    for (std::size_t i = 1; i < law.size(); ++i)
      if (f <= law[i].fraction)
        return law[i - 1].distance + (law[i].distance - law[i - 1].distance) * (f - law[i - 1].fraction) /
                                         (law[i].fraction - law[i - 1].fraction);
    return law.back().distance;
  };
  return law;
}

// A chamfer by points along that half rim whose distance dips to its least
// at the bend and rises either side of it to a distance held towards the
// ends: each triangle at its own distance, the deeper of two through a
// point taking it, creased where they meet, lofted in pieces at the law's
// points within the crease and beyond it, as the union of the triangles
// worked out apart. Alike either side (faster through the crease than
// beyond it) the crease lies on the mirror plane; rising unevenly, off it.
// Alike either side it is made again with the golden sections weighing two
// new points a step, which stop elsewhere in the flat of the distance: the
// feet found about the coarse points, whose depths decide which triangle
// takes a point, are the same.
TEST(SpacePastBend, CreasesTheTrianglesOfAChamferDippingAtTheBendOfAnOpenRim) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr& body = Half().body;
  const kern::Ref rim = OpenRimOf(*body, kA, 0);
  const double before = Half().volume;
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> byAngle;
    bool alike;  // either side of the bend: the mirror plane parts the sides
  } const rows[] = {
      {"alike either side", {{-1.1, 1.6}, {-0.35, 1.55}, {0, 1.4}, {0.35, 1.55}, {1.1, 1.6}}, true},
      {"rising unevenly", {{-0.52, 1.6}, {0, 1.4}, {0.52, 1.55}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AngleLaw byAngle;
    const std::vector<kern::BevelAt> law = LawAtAngles(rim, row.byAngle, byAngle);
    kern::BodyPtr out;
    const kern::Outcome made = kern::VariableBevel(*body, rim, law, out);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(*out);
    const double apart = row.alike ? RemovedApart(0, 0, -std::numbers::pi / 2, std::numbers::pi / 2, true, byAngle)
                                   : kerntest::ChamferUnionApart(-std::numbers::pi / 2, std::numbers::pi / 2, byAngle);
    EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
    if (!row.alike) continue;
    const kern::detail::SwitchOn twoPoints(kern::detail::TwoPointSections());
    kern::BodyPtr again;
    const kern::Outcome also = kern::VariableBevel(*body, rim, law, again);
    ASSERT_TRUE(also.ok()) << also.text;
    EXPECT_NEAR(before - FineVolume(*again), apart, 1e-6 * apart);
  }
}

// A dip at the bend, every distance past the bend's radius, falling more
// steeply on one side than the other: the triangles of the steeper side
// fold over their partners near the middle of the crease, whichever side
// that is (the steeper first halves were taken as made, 3.6e-6 and 5.5e-6
// over the union worked out apart). Refused, the body left as it was.
TEST(SpacePastBend, RefusesAChamferDippingLopsidedAtTheBendOfAnOpenRim) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr& body = Half().body;
  const kern::Ref rim = OpenRimOf(*body, kA, 0);
  const std::vector<std::pair<double, double>> rows[] = {{{-0.33, 1.44}, {0, 1.37}, {0.36, 1.42}},
                                                          {{-0.33, 1.63}, {0, 1.49}, {0.52, 1.62}},
                                                          {{-0.36, 1.42}, {0, 1.37}, {0.33, 1.44}}};
  for (const auto& byAngle : rows) {
    SCOPED_TRACE(byAngle.front().first);
    AngleLaw unused;
    kern::BodyPtr out;
    const kern::Outcome made = kern::VariableBevel(*body, rim, LawAtAngles(rim, byAngle, unused), out);
    EXPECT_FALSE(made.ok());
    EXPECT_NE(made.text.find("cannot change its distance like this where it passes the tightest"), std::string::npos)
        << made.text;
    EXPECT_NEAR(FineVolume(*body), Half().volume, 1e-9 * Half().volume);
  }
}

// Round the whole rim seamed inside the crease at the end of its major
// axis, a chamfer by points dipping there to its least (and held through
// the other end's crease), alike either side: the wall is first made again
// with its seam where the rim bends least, the law's points carried to the
// same places on the rim, and the chamfer is the creased union there, as
// the sections worked out apart.
TEST(SpacePastBend, CarriesAChamferLawRoundARimSeamedInACrease) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr body = Saddled(0, 0);
  kerntest::NumberItems(*body, 1, 101);
  const kern::Ref rim = RimOf(*body);
  const double before = FineVolume(*body);
  constexpr double kTurn = 2 * std::numbers::pi;
  AngleLaw byAngle;
  const std::vector<kern::BevelAt> law = LawAtAngles(
      rim, {{0, 1.4}, {0.35, 1.55}, {1.1, 1.6}, {kTurn - 1.1, 1.6}, {kTurn - 0.35, 1.55}}, byAngle, 0, true);
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevel(*body, rim, law, out);
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double apart = RemovedApart(0, 0, 0, kTurn, true, byAngle);
  EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
}

// The same law round the rim seamed at an end of its minor axis, where the
// distance is held: the pairs at the bend meet as the sections are cut
// there (the crease is found on a table of the triangles, which strays by
// more near the tight bend).
TEST(SpacePastBend, CarriesAChamferLawRoundARimSeamedWhereItIsHeld) {
  ASSERT_TRUE(kern::Start().ok());
  constexpr double kTurn = 2 * std::numbers::pi, kQuarter = std::numbers::pi / 2;
  kern::BodyPtr body = Saddled(kQuarter, 0);
  const kern::Ref rim = RimOf(*body);
  const double before = FineVolume(*body);
  AngleLaw byAngle;
  const std::vector<kern::BevelAt> law = LawAtAngles(
      rim, {{kTurn, 1.4}, {kTurn + 0.35, 1.55}, {kTurn + 1.1, 1.6}, {kTurn - 1.1, 1.6}, {kTurn - 0.35, 1.55}}, byAngle,
      kQuarter, true);
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevel(*body, rim, law, out);
  ASSERT_TRUE(made.ok()) << made.text;
  kerntest::ExpectSoundSolid(*out);
  const double apart = RemovedApart(0, 0, kQuarter, kQuarter + kTurn, true, byAngle);
  EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
}

// Along that half rim, a chamfer by points whose distance runs through the
// tightest place of the bend (rising or falling all along the crease): its
// deeper side's triangles reach their own polar lines, those across stop at
// the wall they stand on, and past its end the two crease. One sound solid,
// taking what the union of the triangles worked out apart takes (each point
// counted once, however the triangles cross or fold there). Round the whole
// rim, through both its bends, the same (the pieces split where the rim
// bends least). Where the distance falls away from the bend on either side
// (a peak), the parts of the triangles past their centres about it reach
// deeper than any neighbour: those past a line a little deeper than the
// centres are swept as a tongue across the bend, and the union is the
// same.
TEST(SpacePastBend, MakesAChamferWhoseDistanceRampsThroughTheBendsOfARim) {
  ASSERT_TRUE(kern::Start().ok());
  constexpr double kTurn = 2 * std::numbers::pi, kQuarter = std::numbers::pi / 2;
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> byAngle;
    // Round the whole rim, seamed at the end of its minor axis at the angle
    // seam (angles from there; one past the seam's own is taken at the
    // seam).
    bool closed = false;
    double seam = kQuarter;
  } const rows[] = {
      {"rising through the bend", {{-0.3, 1.4}, {0.3, 1.6}}},
      {"falling faster, kinked past the bend", {{-0.4, 1.62}, {0.1, 1.45}, {0.5, 1.4}}},
      {"falling away either side", {{-0.5, 1.35}, {0, 1.5}, {0.5, 1.35}}},
      // Lopsided: its sides' sweeps taken as made leave the booleans taking
      // too much; at a finer resolution they are taken cleanly.
      {"falling unevenly either side", {{-0.5, 1.4}, {0, 1.5}, {0.5, 1.3}}},
      // With the pit about the peak's polar line reaching only a
      // five-hundredth of the bend's radius short of it, its cuts left an
      // edge shorter than its ends' tolerances where the sides' sweeps end,
      // whichever way its pieces were taken.
      {"falling gently either side", {{-0.3555860199, 1.458418327}, {0, 1.53012164}, {0.3648242463, 1.383112474}}},
      {"round the rim, rising through one bend and falling through the other",
       {{kQuarter + 0.2, 1.6}, {std::numbers::pi - 0.3, 1.6}, {std::numbers::pi + 0.3, 1.4}, {kTurn - 0.3, 1.4},
        {kTurn + 0.3, 1.6}},
       true},
      // Its pieces, taken from the body one after the other, leave faces
      // crossing: fused first into one solid, they do not.
      {"round the rim, falling slowly through one bend and rising fast through the other",
       {{kTurn - 0.3, 1.4}, {kTurn + 0.3, 1.6}, {kTurn + 1.5, 1.5}, {3 * std::numbers::pi, 1.5}},
       true},
      // Its pieces taken at the swept regions' resolution leave a wire of
      // a cut face open where two cross at the kinked bend, and fused they
      // leave two solids.
      {"round the rim, falling with a kink through one bend and rising through the other",
       {{std::numbers::pi - 0.4, 1.62}, {std::numbers::pi - 0.1, 1.45}, {std::numbers::pi + 0.5, 1.4},
        {kTurn - 0.4, 1.4}, {kTurn + 0.2, 1.62}},
       true},
      // Its pieces taken at 1e-3 leave a sound body that lacks a wedge
      // where they meet at the level bend (1.8e-5 of the chamfer).
      {"round the rim, held level through one bend and rising through the other",
       {{kTurn - 1.5, 1.5}, {kTurn - 0.6, 1.4}, {kTurn + 0.6, 1.6}, {kTurn + 1.5, 1.5}},
       true},
      // Seamed at the other end, the rim's curvature wavers at a knot beside
      // the level bend's tightest place: cut on their polar lines, its pieces
      // left the bevel's face folding over there.
      {"round the rim seamed at the other end of its minor axis, held level through one bend and rising through the "
       "other",
       {{-1.5, 1.5}, {-0.6, 1.4}, {0.6, 1.6}, {1.5, 1.5}},
       true,
       -kQuarter},
      // The mirror image in x = 0 of the law held level above, round the rim
      // seamed as first: its curvature jumps at a knot just short of the
      // level bend's tightest place. Its pieces cut short of their polar
      // lines on both sides of that place were taken wrongly (the body was
      // refused); cut on them, the piece on the knot's side folded over.
      {"round the rim, held level through the bend at 0 and falling through the one at a half turn",
       {{std::numbers::pi - 1.5, 1.5}, {std::numbers::pi - 0.6, 1.6}, {std::numbers::pi + 0.6, 1.4},
        {std::numbers::pi + 1.5, 1.5}},
       true},
      // A peak round the closed rim: its two sweeps, taken as the ring's
      // other pieces are, left vertices at its polar line whose tolerances
      // overlapped, and the tongue's cut split a sliver off.
      {"round the rim seamed at the end of its major axis, peaking through one bend and ramping through the other",
       {{0, 1.5}, {0.5, 1.35}, {std::numbers::pi - 0.3, 1.35}, {std::numbers::pi + 0.3, 1.45}, {kTurn - 0.5, 1.4}},
       true,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr closedBody = row.closed ? Saddled(row.seam, 0) : nullptr;
    kern::BodyPtr& body = row.closed ? closedBody : Half().body;
    const kern::Ref rim = row.closed ? RimOf(*body) : OpenRimOf(*body, kA, 0);
    const double before = row.closed ? FineVolume(*body) : Half().volume;
    AngleLaw byAngle;
    const std::vector<kern::BevelAt> law =
        row.closed ? LawAtAngles(rim, row.byAngle, byAngle, row.seam, true) : LawAtAngles(rim, row.byAngle, byAngle);
    kern::BodyPtr out;
    const kern::Outcome made = kern::VariableBevel(*body, rim, law, out);
    ASSERT_TRUE(made.ok()) << made.text;
    kerntest::ExpectSoundSolid(*out);
    double apart = 0;
    if (!row.closed) {
      apart = kerntest::ChamferCapsApart(-kQuarter, kQuarter, byAngle);
    } else {
      // Round the whole rim: the halves about its bends, which meet where
      // it bends least (the triangles there whole, crossing none but their
      // neighbours). The body is alike mirrored in x = 0, which takes the
      // angle a to a half turn less a: the far half is the near one there.
      for (const double mirror : {0.0, 1.0}) {
        const auto wrap = [&](double a) {
          const double angle = mirror > 0 ? std::numbers::pi - a : a;
          return row.seam + std::fmod(std::fmod(angle - row.seam, kTurn) + kTurn, kTurn);
        };
        AngleLaw half{[&](double a) { return byAngle.at(wrap(a)); }, {}};
        for (const double kink : byAngle.kinks)
          half.kinks.push_back(std::remainder(mirror > 0 ? std::numbers::pi - kink : kink, kTurn));
        apart += kerntest::ChamferCapsApart(-kQuarter, kQuarter, half);
      }
    }
    EXPECT_NEAR(before - FineVolume(*out), apart, 1e-6 * apart);
  }
}

// A chamfer by points (by angle) peaking at the half rim's tightest place:
// one sound solid, each of its edges joining just two faces, taking what
// the caps worked out apart take, or refused as not cut cleanly, the body
// left as it was.
void ExpectPeakMadeOrRefusedCleanly(const std::vector<std::pair<double, double>>& angles) {
  kern::BodyPtr& body = Half().body;
  const kern::Ref rim = OpenRimOf(*body, kA, 0);
  AngleLaw byAngle;
  const std::vector<kern::BevelAt> law = LawAtAngles(rim, angles, byAngle);
  kern::BodyPtr out;
  const kern::Outcome made = kern::VariableBevel(*body, rim, law, out);
  if (made.ok()) {
    kerntest::ExpectSoundSolid(*out);
    EXPECT_TRUE(kern::detail::EveryEdgeJoinsTwoFaces(kern::detail::Data(*out).shape));
    const double apart = kerntest::ChamferCapsApart(-std::numbers::pi / 2, std::numbers::pi / 2, byAngle);
    EXPECT_NEAR(Half().volume - FineVolume(*out), apart, 1e-6 * apart);
  } else {
    EXPECT_NE(made.text.find("could not be cut cleanly"), std::string::npos) << made.text;
    EXPECT_NEAR(FineVolume(*body), Half().volume, 1e-9 * Half().volume);
  }
}

// A shallow peak at the tightest place of the half rim, one side falling
// short of the bend's radius: its tongue's faces ran along the sides'
// sweeps closer than the booleans' resolution, and their cut ran on for
// many minutes, deaf to the user's stop. Within seconds now it is made
// (its pit clear of the sides' sweeps' ends), or refused with its reason,
// the body left as it was.
TEST(SpacePastBend, TakesAShallowPeakWhoseTongueRanAlongItsSidesWithinSeconds) {
  ASSERT_TRUE(kern::Start().ok());
  ExpectPeakMadeOrRefusedCleanly({{-0.3340959015, 1.294732119}, {0, 1.369357957}, {0.3600082121, 1.205409314}});
}

// A peak at the tightest place of the half rim whose tongue's cuts run
// nearer the sweeps' polar lines than the booleans part (its margin kept
// at the first): they miss the tongue and leave a sound body short by all
// it takes (1.7e-5 of the chamfer), within what the triangles hold.
// Taken another way, or refused with the body left as it was.
TEST(SpacePastBend, TakesAnotherWayOrRefusesAPeakWhoseTongueTheCutsMiss) {
  ASSERT_TRUE(kern::Start().ok());
  const kern::detail::SwitchOn firstMargin(kern::detail::TongueAtFirstMargin());
  ExpectPeakMadeOrRefusedCleanly({{-0.5846406059, 1.335218282}, {0, 1.454570743}, {0.5183323195, 1.333176655}});
}

// A peak falling unevenly either side of the half rim's tightest place: its
// tongue's cut at the swept regions' resolution left faces that did not
// close on one another by a sixth of what it took, and a sound body 1.1e-6
// short; taken again at the peak's finer one it closes, but every way its
// pieces were tried the walls of its tongue met on an edge lying inside a
// face of the pit (which IGES could not carry and which, read back from
// STEP, left faces crossing). Made so that each edge joins two faces, or
// refused with the body left as it was.
TEST(SpacePastBend, TakesAPeakFallingUnevenlyOnlyWithEachEdgeJoiningTwoFaces) {
  ASSERT_TRUE(kern::Start().ok());
  ExpectPeakMadeOrRefusedCleanly({{-0.5289766890578903, 1.4986187969833951}, {0, 1.5758470373344609},
                                  {0.50125981665914876, 1.4420907398692946}});
}

TEST(SpacePastBend, RefusesAnOpenRimEndingWhereItsSectionsMeet) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr body = CutSaddled({-20, 0.2, -1}, {20, 20, 20});
  kerntest::NumberItems(*body, 1, 101);
  const double before = FineVolume(*body);
  kern::BodyPtr out;
  const kern::Outcome made = kern::EllipticalBlend(*body, {{OpenRimOf(*body, 0, -kB), 1.5, 0.5}}, out);
  EXPECT_FALSE(made.ok());
  EXPECT_NE(made.text.find("cannot end where its sections meet"), std::string::npos) << made.text;
  const kern::Outcome bevelled = kern::VariableBevel(*body, OpenRimOf(*body, 0, -kB), {{0.5, 1.5}}, out);
  EXPECT_FALSE(bevelled.ok());
  EXPECT_NE(bevelled.text.find("cannot end where its triangles meet"), std::string::npos) << bevelled.text;
  EXPECT_NEAR(FineVolume(*body), before, 1e-9 * before);
}

// Under a roof off the rim's mirror plane the sections either side of a
// crease leave the faces differently and cannot meet: refused, the body
// left as it was.
TEST(SpacePastBend, RefusesCreasesWhoseSidesDoNotMeet) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr body = Saddled(std::numbers::pi / 2, 0.5);
  kerntest::NumberItems(*body, 1, 101);
  const double before = FineVolume(*body);
  kern::BodyPtr out;
  const kern::Outcome made = kern::EllipticalBlend(*body, {{RimOf(*body), 1.5, 0.5}}, out);
  EXPECT_FALSE(made.ok());
  EXPECT_NE(made.text.find("do not meet where they crease"), std::string::npos) << made.text;
  EXPECT_NEAR(FineVolume(*body), before, 1e-9 * before);
}

}  // namespace

