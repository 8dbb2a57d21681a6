// Corners of blended edges set back: the patch closes the body, meets the
// blends (and, rounded, the faces) tangentially, and takes a volume between
// the blends' own corner and the corner rounded as far as the setback.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/SetbackCorners.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"
#include "setback_checks.h"
#include "sound_solid.h"

namespace {

using kerntest::ExpectSoundSolid;
using namespace setbacktest;

// The edges at the corner, without the one along z when it stays sharp.
std::vector<kern::Ref> CornerEdges(const kern::Ref& corner, bool sharpVertical) {
  std::vector<kern::Ref> edges;
  for (const kern::Ref& e : kern::VertexEdges(corner)) {
    kern::Pt a, b;
    EXPECT_TRUE(kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 1, b).ok());
    if (!(sharpVertical && std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < 1e-9)) edges.push_back(e);
  }
  return edges;
}

// The edges rounded or bevelled, as the kernel makes them.
kern::BodyPtr Blended(kern::Body& body, const std::vector<kern::Ref>& edges, bool rounded, double size) {
  kern::BodyPtr out;
  std::vector<kern::FilletEdge> rounds;
  std::vector<kern::ChamferEdge> bevels;
  for (const kern::Ref& e : edges) {
    rounds.push_back({e, size, size});
    bevels.push_back({e, size, size});
  }
  const kern::Outcome made = rounded ? kern::Fillet(body, rounds, out) : kern::Chamfer(body, bevels, out);
  EXPECT_TRUE(made.ok()) << made.text;
  return out;
}

kern::BodyPtr Cube() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

// The block whose bevelled corner beside a sharp edge, set back, took more
// than the bevels had.
kern::BodyPtr LongBlock() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{6.105, 10.573, 4.643}, block).ok());
  kerntest::NumberItems(*block, 1, 101);
  return block;
}

// A slab 10 high on a parallelogram whose corner at the origin is 60
// degrees (its sides meet there at 60 degrees, at (10, 0) at 120).
kern::BodyPtr Parallelogram() { return SlabAt(60, 10, 8, 10); }

// A corner set back takes more than the blends' own corner and less than
// the corner blended as far as the setback: its volume lies between; it
// closes the body, meets the blends (rounded, the faces too) within 1e-4
// radians, and keeps the blended body's face ids.
TEST(SetbackCorners, ThePatchClosesTheCornerTangentToItsBlends) {
  struct Row {
    const char* name;
    kern::BodyPtr (*body)();
    kern::Pt corner;
    bool rounded;
    double size, setback;
    bool sharpVertical = false;  // the edge along z stays sharp: the patch creases on from it
  } const rows[] = {
      {"cube_rounded", Cube, {10, 10, 10}, true, 1, 2.5},
      {"cube_rounded_near_its_own_corner", Cube, {10, 10, 10}, true, 1, 1.3},
      {"cube_bevelled", Cube, {10, 10, 10}, false, 1, 2},
      {"two_rounded_beside_a_sharp_edge", Cube, {10, 10, 10}, true, 1, 2.5, true},
      {"two_bevelled_beside_a_sharp_edge", Cube, {10, 10, 10}, false, 1, 2, true},
      {"bevelled_beside_a_sharp_edge_set_back_far", LongBlock, {6.105, 10.573, 4.643}, false, 1.116, 1.703, true},
      {"hundred_twenty_degree_corner_beside_a_sharp_edge", Parallelogram, {10, 0, 10}, true, 0.5, 1.2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr sharp = row.body();
    const kern::Ref corner = VertexAt(*sharp, row.corner);
    const std::vector<kern::Ref> edges = CornerEdges(corner, row.sharpVertical);
    kern::BodyPtr own = Blended(*sharp, edges, row.rounded, row.size);
    kern::BodyPtr far = Blended(*sharp, edges, row.rounded, row.setback);
    kern::BodyPtr out;
    const kern::Outcome made =
        kern::SetBackCorners(*sharp, *own, edges, row.setback, row.rounded, out);
    ASSERT_TRUE(made.ok()) << made.text;
    ExpectSoundSolid(*out);
    EXPECT_LT(WorstKink(*out, row.sharpVertical, row.rounded ? NoFace : AxisAligned), 1e-4);
    const double v = VolumeOf(*out);
    EXPECT_LT(v, VolumeOf(*own) - 1e-3);
    EXPECT_LT(WorstOutside(*out, *own), 2e-3 * row.setback);
    EXPECT_GT(v, VolumeOf(*far) + 1e-3);
    std::vector<int> ids = kerntest::FaceIds(*out);
    for (int id : kerntest::FaceIds(*sharp)) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), row.sharpVertical ? 4 : 6) << "the blends and a sector for each";
  }
}

// Random corners (blocks, slabs of 50 to 130 degrees, beside a sharp edge,
// rounded and bevelled): every corner set back is one sound solid meeting
// its neighbours within 1e-4 radians and lies between the blends' own
// corner and the corner blended as far as the setback; a corner that
// cannot be set back keeps the blends' own corner (the volume of the body
// blended without setbacks) and says where.
TEST(SetbackCorners, RandomCornersAreSetBackTangentOrKeptAsBlended) {
  std::mt19937 random(248);
  const auto uniform = [&](double a, double b) { return a + (b - a) * (random() / 4294967296.0); };
  int made = 0;
  for (int n = 0; n < 20; ++n) {
    const int kind = n % 4;  // block, slab, beside a sharp edge, bevelled block
    const bool rounded = kind != 3, sharpVertical = kind == 2;
    const double size = uniform(0.5, 1.2), setback = size * uniform(1.4, 2.4);
    kern::BodyPtr sharp;
    kern::Pt at;
    if (kind == 1 || (kind == 2 && n % 8 == 2)) {
      const double height = uniform(6, 10);
      sharp = SlabAt(uniform(50, 130), uniform(7, 12), uniform(7, 12), height);
      at = {0, 0, height};
    } else {
      const kern::Pt far{uniform(6, 12), uniform(6, 12), uniform(6, 12)};
      ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, far, sharp).ok());
      kerntest::NumberItems(*sharp, 1, 101);
      at = far;
    }
    SCOPED_TRACE("case " + std::to_string(n) + " size " + std::to_string(size) + " setback " + std::to_string(setback));
    const std::vector<kern::Ref> edges = CornerEdges(VertexAt(*sharp, at), sharpVertical);
    kern::BodyPtr own = Blended(*sharp, edges, rounded, size), out;
    ASSERT_TRUE(own);
    std::vector<kern::KeptCorner> kept;
    const kern::Outcome done = kern::SetBackCorners(*sharp, *own, edges, setback, rounded, out, &kept);
    ASSERT_TRUE(done.ok()) << done.text;
    ExpectSoundSolid(*out);
    const double v = VolumeOf(*out), blended = VolumeOf(*own);
    if (!kept.empty()) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_LT(std::hypot(kept[0].at.x - at.x, kept[0].at.y - at.y, kept[0].at.z - at.z), 1e-9);
      EXPECT_FALSE(kept[0].why.empty());
      EXPECT_NEAR(v, blended, 1e-6 * blended);
      continue;
    }
    ++made;
    EXPECT_LT(WorstKink(*out, sharpVertical, rounded ? NoFace : AxisAligned), 1e-4);
    EXPECT_LT(v, blended);
    EXPECT_LT(WorstOutside(*out, *own), 2e-3 * setback);
    // The corner blended as far as the setback, where the kernel makes it.
    std::vector<kern::FilletEdge> rounds;
    for (const kern::Ref& e : edges) rounds.push_back({e, setback, setback});
    kern::BodyPtr far;
    if (rounded && kern::Fillet(*sharp, rounds, far).ok()) {
      EXPECT_GT(v, VolumeOf(*far));
    }
  }
  EXPECT_GE(made, 15) << "corners set back";
}

// Random bevelled corners beside a sharp edge set back 1.4 to 1.8 times the
// bevels' distance (where the patch rose over the bevels): each corner set
// back lies inside the bevelled body and loses volume against it, or is
// kept as bevelled.
TEST(SetbackCorners, RandomBevelledCornersBesideASharpEdgeTakeOnlyMaterial) {
  std::mt19937 random(255);
  const auto uniform = [&](double a, double b) { return a + (b - a) * (random() / 4294967296.0); };
  int made = 0;
  for (int n = 0; n < 6; ++n) {
    const kern::Pt far{uniform(5, 11), uniform(5, 11), uniform(4, 8)};
    const double size = uniform(0.8, 1.2), setback = size * uniform(1.4, 1.8);
    SCOPED_TRACE("case " + std::to_string(n) + " size " + std::to_string(size) + " setback " + std::to_string(setback));
    kern::BodyPtr sharp, out;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, far, sharp).ok());
    kerntest::NumberItems(*sharp, 1, 101);
    const std::vector<kern::Ref> edges = CornerEdges(VertexAt(*sharp, far), true);
    kern::BodyPtr own = Blended(*sharp, edges, false, size);
    ASSERT_TRUE(own);
    std::vector<kern::KeptCorner> kept;
    ASSERT_TRUE(kern::SetBackCorners(*sharp, *own, edges, setback, false, out, &kept).ok());
    ExpectSoundSolid(*out);
    const double v = VolumeOf(*out), bevelled = VolumeOf(*own);
    if (!kept.empty()) {
      EXPECT_NEAR(v, bevelled, 1e-6 * bevelled);
      continue;
    }
    ++made;
    EXPECT_LT(v, bevelled);
    EXPECT_LT(WorstOutside(*out, *own), 1e-6);
    EXPECT_LT(WorstKink(*out, true, AxisAligned), 1e-4);
  }
  EXPECT_GE(made, 5) << "corners set back";
}

TEST(SetbackCorners, RefusesCornersItCannotSetBack) {
  kern::BodyPtr cube = Cube();
  const kern::Ref corner = VertexAt(*cube, {10, 10, 10});
  kern::BodyPtr rounded = Blended(*cube, kern::VertexEdges(corner), true, 1), out;
  struct Row {
    const char* name;
    double setback;
    int error;
    const char* says;
  } const rows[] = {
      {"shorter_than_the_blends_own_corner", 0.9, kern::err::NotDone, "too short"},
      {"longer_than_an_edge", 12, kern::err::NotDone, "longer than an edge"},
      {"zero", 0, kern::err::BadArgument, "above zero"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const kern::Outcome refused =
        kern::SetBackCorners(*cube, *rounded, kern::VertexEdges(corner), row.setback, true, out);
    EXPECT_EQ(refused.error, row.error);
    EXPECT_NE(refused.text.find(row.says), std::string::npos) << refused.text;
  }
  // A plate held along the loop and the rounds' middles leaves the tight
  // round of a 60 degree edge four times its radius long flatter than it:
  // the patch would stand outside the round, and the corner is kept.
  {
    kern::BodyPtr slab = Parallelogram();
    const kern::Ref acute = VertexAt(*slab, {0, 0, 10});
    kern::BodyPtr round = Blended(*slab, kern::VertexEdges(acute), true, 0.5);
    std::vector<kern::KeptCorner> kept;
    ASSERT_TRUE(kern::SetBackCorners(*slab, *round, kern::VertexEdges(acute), 2, true, out, &kept).ok());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].why.find("add material"), std::string::npos) << kept[0].why;
    EXPECT_NEAR(VolumeOf(*out), VolumeOf(*round), 1e-9 * VolumeOf(*round));
  }
}

// Rounds of three sizes at a block's corner: set back 2.65 the patch lies
// within its bound of the rounds; a little farther, at 2.6755, it reaches
// past the bound only between the points the construction samples it at,
// which let it through as made. Made within the bound sampled finely, or
// kept as rounded, saying why.
TEST(SetbackCorners, UnequalRoundsSetBackLieWithinTheirBoundOrAreKept) {
  const kern::Pt far{8.012001091, 6.171498105, 9.313066776};
  const double along[3] = {0.5443820589, 1.075761724, 1.033090531};  // the rounds along x, y and z
  kern::BodyPtr sharp;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, far, sharp).ok());
  kerntest::NumberItems(*sharp, 1, 101);
  const std::vector<kern::Ref> edges = kern::VertexEdges(VertexAt(*sharp, far));
  std::vector<kern::FilletEdge> rounds;
  for (const kern::Ref& e : edges) {
    kern::Pt a, b;
    ASSERT_TRUE(kern::EdgePointAt(e, 0, a).ok() && kern::EdgePointAt(e, 1, b).ok());
    const int axis = std::fabs(a.x - b.x) > 1e-9 ? 0 : std::fabs(a.y - b.y) > 1e-9 ? 1 : 2;
    rounds.push_back({e, along[axis], along[axis]});
  }
  kern::BodyPtr own;
  ASSERT_TRUE(kern::Fillet(*sharp, rounds, own).ok());
  const double blended = VolumeOf(*own);
  for (const double setback : {2.65, 2.675493009}) {
    SCOPED_TRACE(setback);
    kern::BodyPtr out;
    std::vector<kern::KeptCorner> kept;
    ASSERT_TRUE(kern::SetBackCorners(*sharp, *own, edges, setback, true, out, &kept).ok());
    ExpectSoundSolid(*out);
    if (!kept.empty()) {
      EXPECT_NE(kept[0].why.find("add material"), std::string::npos) << kept[0].why;
      EXPECT_NEAR(VolumeOf(*out), blended, 1e-9 * blended);
      EXPECT_GT(setback, 2.65) << "kept where it lies within its bound";
      continue;
    }
    EXPECT_LT(VolumeOf(*out), blended);
    EXPECT_LT(WorstOutside(*out, *own), 2e-3 * setback);
  }
}

}  // namespace
