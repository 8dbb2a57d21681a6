// Random corners of the kinds set back in one network or round a corner
// with edges left sharp or curved faces: every corner reported as made is
// one valid closed solid that does not cross itself, below the blended
// body, inside it, tangent where it must be at 256 points an edge and of
// the volume its faces integrate to apart; a corner kept as blended says
// why and leaves the blended body as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/SetbackCorners.h"
#include "setback_checks.h"
#include "sound_solid.h"

namespace {

using namespace setbacktest;

// One random corner: the sharp body, the edges blended, the blended body,
// the setback, and what the checks need to know of it.
struct RandomCorner {
  kern::BodyPtr sharp, blended;
  std::vector<kern::Ref> edges;
  double setback = 0;
  bool rounded = true;
  gp_Pnt corner;                      // its vertex (faces through it integrate to nothing)
  std::vector<gp_Pnt> creaseStarts;   // where a sharp edge's crease leaves the loop
  std::function<bool(const TopoDS_Face&)> creasesAgainst = NoFace;
};

// Kinds in turn: an elliptical network at a block's corner and at a
// slab's, two rounded and two sharp edges at a pyramid's apex, bevels
// across from each other there, and the rounded cap edge of a half
// cylinder beside its flat side (both its corners).
RandomCorner MakeCorner(int kind, const std::function<double(double, double)>& uniform) {
  RandomCorner c;
  if (kind == 0 || kind == 1) {
    kern::Pt at;
    if (kind == 0) {
      at = {uniform(4, 8), uniform(4, 8), uniform(4, 8)};
      EXPECT_TRUE(kern::Block(kern::Pt{0, 0, 0}, at, c.sharp).ok());
      kerntest::NumberItems(*c.sharp, 1, 101);
    } else {
      const double height = uniform(4, 7);
      c.sharp = SlabAt(uniform(70, 110), uniform(5, 8), uniform(5, 8), height);
      at = {0, 0, height};
    }
    c.corner = gp_Pnt(at.x, at.y, at.z);
    c.edges = kern::VertexEdges(VertexAt(*c.sharp, at));
    std::vector<kern::EllipticalEdge> specs;
    double reach = 0;
    for (const kern::Ref& e : c.edges) {
      specs.push_back({e, uniform(0.4, 1.0), uniform(0.4, 1.0)});
      reach = std::max({reach, specs.back().left, specs.back().right});
    }
    EXPECT_TRUE(kern::EllipticalBlend(*c.sharp, specs, c.blended).ok());
    c.setback = reach * uniform(1.3, 1.8);
    return c;
  }
  if (kind == 2 || kind == 3) {
    const double height = uniform(2.5, 4), size = uniform(0.3, 0.6);
    EXPECT_TRUE(kern::Pyramid(4, uniform(5, 7), 1, height, 0, c.sharp).ok());
    kerntest::NumberItems(*c.sharp, 1, 101);
    c.corner = gp_Pnt(0, 0, height / 2);
    c.rounded = kind == 2;
    const char* pattern = c.rounded ? "BBSS" : "BSBS";
    const std::vector<kern::Ref> around = ApexEdges(*c.sharp, height);
    std::vector<kern::FilletEdge> rounds;
    std::vector<kern::ChamferEdge> bevels;
    for (size_t k = 0; k < around.size(); ++k)
      if (pattern[k] == 'B') {
        c.edges.push_back(around[k]);
        rounds.push_back({around[k], size, size});
        bevels.push_back({around[k], size, size});
      }
    // Rounded, the patch only touches the face between the two sharp
    // edges; bevelled, every face of the pyramid.
    std::vector<gp_Pnt> sharpFeet;
    for (size_t k = 0; k < around.size(); ++k)
      if (pattern[k] == 'S') {
        kern::Pt a, b;
        EXPECT_TRUE(kern::EdgePointAt(around[k], 0, a).ok() && kern::EdgePointAt(around[k], 1, b).ok());
        sharpFeet.push_back(a.z < b.z ? gp_Pnt(a.x, a.y, a.z) : gp_Pnt(b.x, b.y, b.z));
      }
    const gp_Pnt apex = c.corner;
    c.creasesAgainst = [rounded = c.rounded, sharpFeet, apex](const TopoDS_Face& face) {
      const BRepAdaptor_Surface surface(face);
      if (surface.GetType() != GeomAbs_Plane) return false;
      if (!rounded) return true;
      const gp_Pln plane = surface.Plane();
      return std::all_of(sharpFeet.begin(), sharpFeet.end(), [&](const gp_Pnt& p) { return plane.Distance(p) < 1e-9; }) &&
             plane.Distance(apex) < 1e-9;
    };
    EXPECT_TRUE((c.rounded ? kern::Fillet(*c.sharp, rounds, c.blended) : kern::Chamfer(*c.sharp, bevels, c.blended)).ok());
    c.setback = size * uniform(2.5, 3.5);
    return c;
  }
  const double radius = uniform(4, 6), height = uniform(6, 10), size = uniform(0.3, 0.6);
  kern::BodyPtr cut;
  EXPECT_TRUE(kern::CylinderCone(kern::Pt{0, 0, 0}, kern::Pt{0, 0, height}, radius, 1, radius, nullptr, c.sharp).ok());
  EXPECT_TRUE(kern::Block(kern::Pt{-2 * radius, -2 * radius, -1}, kern::Pt{2 * radius, 0, height + 1}, cut).ok());
  EXPECT_TRUE(kern::Subtract(*cut, *c.sharp).ok());
  kerntest::NumberItems(*c.sharp, 1, 101);
  c.corner = gp_Pnt(radius, 0, height);
  c.edges = kern::VertexEdges(VertexAt(*c.sharp, {radius, 0, height}));
  std::vector<kern::FilletEdge> rounds;
  for (const kern::Ref& e : c.edges) rounds.push_back({e, size, size});
  EXPECT_TRUE(kern::Fillet(*c.sharp, rounds, c.blended).ok());
  c.setback = size * uniform(2.5, 3.5);
  // The other end of the half circle keeps its upright edge sharp.
  c.creaseStarts = {gp_Pnt(-radius, 0, height - c.setback)};
  return c;
}

TEST(SetbackRandomCorners, MadeCornersAreSoundTangentInsideAndOfTheirOwnVolume) {
  std::mt19937 random(2552);
  const auto uniform = [&](double a, double b) { return a + (b - a) * (random() / 4294967296.0); };
  int made = 0;
  for (int n = 0; n < 20; ++n) {
    RandomCorner c = MakeCorner(n % 5, uniform);
    SCOPED_TRACE("case " + std::to_string(n) + " kind " + std::to_string(n % 5) + " setback " +
                 std::to_string(c.setback));
    ASSERT_TRUE(c.blended);
    kern::BodyPtr out;
    std::vector<kern::KeptCorner> kept;
    const kern::Outcome done = kern::SetBackCorners(*c.sharp, *c.blended, c.edges, c.setback, c.rounded, out, &kept);
    ASSERT_TRUE(done.ok()) << done.text;
    const double v = VolumeOf(*out), blended = VolumeOf(*c.blended);
    for (const kern::KeptCorner& corner : kept) EXPECT_FALSE(corner.why.empty());
    const size_t corners = n % 5 == 4 ? 2 : 1;  // the half cylinder's cap edge has two
    if (kept.size() == corners) {
      EXPECT_NEAR(v, blended, 1e-6 * blended);  // every corner kept: the blended body as it was
      continue;
    }
    ++made;
    kerntest::ExpectSoundSolid(*out);
    EXPECT_LT(WorstKink(*out, c.creaseStarts, c.creasesAgainst), 1e-4);
    EXPECT_LT(v, blended);
    EXPECT_LT(WorstOutside(*out, *c.blended), 2e-3 * c.setback);
    EXPECT_NEAR(VolumeApart(*out, c.corner), v, 1e-6 * v);
  }
  EXPECT_GE(made, 15) << "corners set back";
}

}  // namespace
