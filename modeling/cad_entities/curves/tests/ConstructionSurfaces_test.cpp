// Construction surfaces rebuilt by type from their input curves: covers
// (with the rotated second attempt and the refusal of covers without area),
// skins and nets; a failed or unavailable build keeps the old body, and a
// surface read back from either file form rebuilds to the same body.
#include "cad_entities/curves/ConstructionSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EntityWires.h"
#include "acis/KernelRecordData.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/PlanarDisks.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/tests/surface_readback.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/Pieces.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "kernel/Attributes.h"
#include "kernel/Kernel.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "preferences/PrefsMgr.h"

namespace {

using namespace curvetest;
constexpr double kPi = std::numbers::pi;

// A missing body fails the expectation without being dereferenced, and the area then stays 0.
double ConstructionSurfacesAreaOf(const kern::Body* body) {
  double area = 0;
  EXPECT_TRUE(body && kern::Area(*body, 1e-6, area).ok());
  return area;
}

// The largest distance from points along the curves' wires to the body.
double WorstDistance(const kern::Body& body, const std::vector<Owned>& curves) {
  // Five points are taken on each edge, at parameters 0, 0.25, 0.5, 0.75 and 1. A curve that
  // strays from the body between two of them goes unnoticed.
  double worst = 0;
  for (const Owned& curve : curves) {
    kern::BodyPtr wire = MakeEntityWireBody(curve.get());
    EXPECT_TRUE(wire);
    // A curve without a wire gives a huge distance, so a caller's upper limit fails too.
    if (!wire) return 1e9;
    for (const kern::Ref& edge : kern::Edges(*wire))
      for (int k = 0; k <= 4; ++k) {
        kern::Pt p, foot;
        double distance = 1e9;
        EXPECT_TRUE(kern::EdgePointAt(edge, k / 4.0, p).ok());
        EXPECT_TRUE(kern::PointDistance(body, p, foot, distance).ok());
        worst = std::max(worst, distance);
      }
  }
  return worst;
}

// Arcs rising 2.5 over x from 0 to 10 in the planes y = 0, 5 and 10, all on
// one circular cylinder of radius 6.25, and lines across them.
constexpr double kArcStart = 36.86989764584402, kArcEnd = 180 - kArcStart;
// Half the arc's angle is 90 - 36.87 = 53.13 degrees, or 0.9273 radians, so the length is 2 *
// 0.9273 * 6.25 = 11.59. A sheet over the arcs is 10 wide along y and has the area 115.9.
constexpr double kArcLength = 2 * 0.9272952180016122 * 6.25;

// The centre lies 3.75 below z = 0. At the start angle the cosine is 0.8 and the sine 0.6, so the
// arc ends at x = 5 + 5 = 10 and z = -3.75 + 3.75 = 0, and its top is at z = 6.25 - 3.75 = 2.5.
std::vector<Owned> Arcs() {
  std::vector<Owned> arcs;
  for (const double y : {0.0, 5.0, 10.0}) arcs.push_back(Arc({5, y, -3.75}, 6.25, kArcStart, kArcEnd, {0, -1, 0}));
  return arcs;
}

// The arcs come first and the lines after them. The cases depend on this order, because the
// surface stores only how many curves belong to a family and takes them in the order of their
// links.
std::vector<Owned> ArcsAndLines(std::vector<std::pair<double, double>> lines) {
  std::vector<Owned> curves = Arcs();
  for (const auto& [x, z] : lines) curves.push_back(Line({x, 0, z}, {x, 10, z}));
  return curves;
}

// The lines touch the arcs at both ends and at the top, (5, 2.5), so every curve of one family
// meets every curve of the other.
std::vector<Owned> ArcNet() { return ArcsAndLines({{10, 0}, {5, 2.5}, {0, 0}}); }
std::vector<Owned> ArcsWithGuides() { return ArcsAndLines({{0, 0}, {10, 0}}); }
// The second line runs at z = 1 where the arcs end at z = 0, so it touches none of them.
std::vector<Owned> ArcsWithAGuideAbove() { return ArcsAndLines({{0, 0}, {10, 1}}); }

// Lines up the cylinder of radius 5 about the z axis from z = 0 to 10, at
// the angles given, and circles round it at the heights given.
std::vector<Owned> CylinderNet(std::vector<double> lineDegrees, std::vector<double> circleHeights) {
  // Lines are put in before circles whatever the arguments, so a caller that wants the circles
  // first has to make two calls. A line at 120 degrees stands at x = -2.5, y = 4.33.
  std::vector<Owned> curves;
  for (const double d : lineDegrees) {
    const double a = d * kPi / 180;
    curves.push_back(Line({5 * std::cos(a), 5 * std::sin(a), 0}, {5 * std::cos(a), 5 * std::sin(a), 10}));
  }
  for (const double z : circleHeights) curves.push_back(Circle({0, 0, z}, 5));
  return curves;
}

// Two calls put the circles first, as the sections, and the three lines after them, as the guides.
// The lines are moved over because each curve has a single owner.
std::vector<Owned> CirclesWithGuides() {
  std::vector<Owned> curves = CylinderNet({}, {0, 5, 10});
  for (Owned& line : CylinderNet({0, 120, 240}, {})) curves.push_back(std::move(line));
  return curves;
}
// Here the roles are swapped: the three lines are the sections and the two circles are the closed
// guides.
std::vector<Owned> LinesRoundClosedGuides() { return CylinderNet({0, 120, 240}, {0, 10}); }

// The first two lines are one family and the last two the other. The line at x = 10 lies at z = 1,
// one unit above the ends of the first family, so it misses both.
std::vector<Owned> LinesApart() {
  std::vector<Owned> lines;
  lines.push_back(Line({0, 0, 0}, {10, 0, 0}));
  lines.push_back(Line({0, 10, 0}, {10, 10, 0}));
  lines.push_back(Line({0, 0, 0}, {0, 10, 0}));
  lines.push_back(Line({10, 0, 1}, {10, 10, 1}));
  return lines;
}

// The first corner is repeated at the end because the wire must be closed to be covered.
kern::BodyPtr Square(double side) {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}, {0, 0, 0}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

// Sources of offset surfaces: kernel surfaces bound to a square, to the side
// of a cylinder of radius 5 and height 10, and to all faces of a 10 block,
// and a solid.
std::vector<Owned> SourceOf(kern::BodyPtr body, bool solid = false) {
  // The entity's class is what separates a solid source from a surface source; the body is bound
  // in the same way. The body is released to the entity, so the caller's pointer is empty
  // afterwards.
  std::vector<Owned> sources;
  if (solid) sources.push_back(std::make_unique<SolidClass>());
  else sources.push_back(std::make_unique<ASurfClass>());
  ReplaceAcisEntity(sources.back().get(), body.release(), 1);
  return sources;
}
std::vector<Owned> SquareSource() { return SourceOf(Square(10)); }
std::vector<Owned> CylinderSideSource() {
  kern::BodyPtr cylinder, side;
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, cylinder).ok());
  // Of the cylinder's faces, the one on the curved surface is copied into a body of its own, which
  // leaves the two flat ends out.
  for (const kern::Ref& face : kern::Faces(*cylinder)) {
    if (kern::FaceSurfaceKind(face) == 2) {
      EXPECT_TRUE(kern::PieceBody(face, side).ok());
    }
  }
  return SourceOf(std::move(side));
}
kern::BodyPtr Block10() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(10, 10, 10, block).ok());
  return block;
}
std::vector<Owned> BlockSurfaceSource() { return SourceOf(Block10()); }
// The block is bound to a solid, and the case that uses it asks for a face id the block does not
// have.
std::vector<Owned> SolidWithoutTheFace() { return SourceOf(Block10(), true); }

// Sets up the kernel document and a selection of its own, holds the input curves, and counts
// message boxes in place of showing them. A test can thus tell a silent refusal from a reported
// one by looking at boxes_.
class ConstructionSurfaceTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
    savedSelect_ = gSelect;
    gSelect = &select_;
    // The answerer holds a pointer to this fixture, so TearDown has to take it out before the
    // fixture goes away.
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes_;
      return 1;
    });
  }
  // The steps of SetUp are undone in reverse, and the base class comes last because it was set up
  // first.
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    gSelect = savedSelect_;
    KernelDocumentTest::TearDown();
  }
  // The links are made in the order of curves_. That order tells sections from guides and one
  // family of a net from the other, so it must not change.
  void Link(ASurfClass& surface) {
    for (const Owned& c : curves_) LINK_AddLink(c.get(), &surface, LINK_PROFILE, 0, LinkFlag::kDependency);
  }
  // Six profiles round the z axis; linked as a loop, the first again last.
  void LoopProfiles() {
    constexpr int kCount = 6;
    for (int i = 0; i < kCount; ++i) {
      // The profiles stand 60 degrees apart. Each bulges from radius 2 at z = 0 to 2.3 at z = 2
      // and back to 2 at z = 4.
      const double a = 2 * kPi * i / kCount, c = std::cos(a), s = std::sin(a);
      const Pt3D points[] = {{2 * c, 2 * s, 0}, {2.3 * c, 2.3 * s, 2}, {2 * c, 2 * s, 4}};
      curves_.emplace_back(BSplClass::ConstructFromPoints(points, 3, BSplSubType::kThrough));
      ASSERT_TRUE(curves_.back()->Regenerate());
    }
  }
  // Six curves give seven links, and the repeated first profile is what marks the loop as closed.
  void LinkLoop(ASurfClass& surface) {
    Link(surface);
    LINK_AddLink(curves_.front().get(), &surface, LINK_PROFILE, 0, LinkFlag::kDependency);
  }
  // The remainder makes the last side run from corner 3 back to corner 0. The four lines are
  // separate curves that share end points.
  void Square4(double side) {
    const Pt3D c[4] = {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}};
    for (int i = 0; i < 4; ++i) curves_.push_back(Line(c[i], c[(i + 1) % 4]));
  }

  // Owns the inputs, while the links and lists made from them use plain pointers. In the tests
  // that loop over cases the surface is local to the loop body, so it is gone before the next pass
  // clears this vector.
  std::vector<Owned> curves_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  int boxes_ = 0;
};

// Inputs and settings of one construction type, and what the rebuild gives.
struct RebuildCase {
  const char* what;
  std::uint8_t type;
  std::vector<double> circleHeights;  // circles of radius 5 about the z axis
  int squareSide = 0;                 // four lines of a square
  // Copied into Options, and read by type. A grouped skin has its number of common sections in
  // slot 0 and of groups in slot 1, and a net has the size of its first family in slot 0. A skin
  // has its closing mode in slot 1 (2 closed, 4 closed and solid) and its number of guides, linked
  // last, in slot 2.
  std::int16_t shortParam[4] = {0, 0, 0, 0};
  // Goes to IntParams[0], where a 1 asks a skin to leave its sections along their normals.
  std::int32_t normals = 0;
  // Copied into the first six RealParams. Grouped skins keep the length of each group there, draft
  // skins their two angles in slots 4 and 5, and offsets the distance in slot 0 and a face id in
  // slot 1.
  double realParam[6] = {0, 0, 0, 0, 0, 0};
  bool built = false;
  double area = 0;  // of the new body; 0 when not built
  bool solid = false;
  bool boxShown = false;
  // The circles stand around the z axis instead (radius 1, 5 out); the
  // skin through four of them is near a torus.
  bool ring = false;
  // Goes to IntParams[1]. For a loft, 1 runs it through its sections and 0 makes it between
  // exactly two curves.
  std::int32_t intParam1 = -1;
  double lastRadius = 5;     // of the last circle
  // The sheet leaves and reaches the end circles along z: 0.1 inside the
  // ends it keeps to their radii within 0.002 (a cone through the circles
  // of radius 5 and 8 strays 0.03).
  bool uprightEnds = false;
  std::size_t faces = 0;     // of the new body; 0: not counted
  // Other inputs, in place of the circles and the square.
  std::vector<Owned> (*inputs)() = nullptr;
  bool followsInputs = false;    // every input curve lies on the new body
};

// How far the body passes from the point.
double DistanceTo(const kern::Body& body, const kern::Pt& point) {
  kern::Pt foot;
  double distance = -1;
  EXPECT_TRUE(kern::PointDistance(body, point, foot, distance).ok());
  return distance;
}

// Each case starts from a surface that already holds a square of side 3, links its inputs and
// rebuilds. A case that must fail is recognised by that square, of area 9, still being there; one
// that must succeed has a new body, checked for area, solidity, sides and, where given, number of
// faces and fit to the inputs.
TEST_F(ConstructionSurfaceTest, RebuildByConstructionType) {
  // The side of a cylinder of radius 5 and height 10 has the area 314.16. The two ends add 2 * pi
  // * 25 = 157.08 when the skin is solid.
  const double side = 2 * kPi * 5 * 10;
  // In a grouped skin the common sections come first. Circles at 0, 10, 20 and -10 with one
  // section and groups of 2 and 1 give a skin over 0, 10, 20 and another over 0, -10, three
  // heights of 10 in all and so 3 * side. A closed ring has the torus area 2 * pi * 5 * 2 * pi * 1
  // = 197.4. The guide that crosses no section is the last circle, at z = 20, above the sections
  // at 0 and 10.
  const RebuildCase cases[] = {
      {"cover of a square", ASURF_NSIDED, {}, 10, {}, 0, {}, true, 100, false, false},
      {"skin of sections", ASURF_RULED, {0, 10}, 0, {}, 0, {}, true, side, false, false},
      {"skin of one section", ASURF_RULED, {0}, 0, {}, 0, {}, false, 0, false, true},
      {"plain skin", ASURF_SKIN, {0, 10}, 0, {}, 0, {}, true, side, false, false},
      {"skin of one wire", ASURF_SKIN, {0}, 0, {}, 0, {}, false, 0, false, true},
      {"draft skin", ASURF_SKIN, {0, 10}, 0, {}, 0, {0, 0, 0, 0, 360, 360}, true, side + 2 * kPi * 25,
       true, false},
      // radius 5 + 3 (3s^2 - 2s^3) at height 10s: a surface of revolution
      {"normal skin", ASURF_SKIN, {0, 10}, 0, {}, 1, {}, true, 429.6755, false, false, false, -1, 8, true,
       1},
      {"normal skin with no way out of its plane", ASURF_SKIN, {0}, 10, {}, 1, {}, false, 0, false,
       true},
      {"guide that crosses no section", ASURF_SKIN, {0, 10, 20}, 0, {0, 0, 1, 0}, 0, {}, false, 0,
       false, true},
      {.what = "guided skin through circles", .type = ASURF_SKIN, .shortParam = {0, 0, 3, 0},
       .built = true, .area = 2 * kPi * 5 * 10, .faces = 1, .inputs = CirclesWithGuides, .followsInputs = true},
      {.what = "guided skin closed round its guides", .type = ASURF_SKIN, .shortParam = {0, 2, 2, 0},
       .built = true, .area = 2 * kPi * 5 * 10, .faces = 1, .inputs = LinesRoundClosedGuides, .followsInputs = true},
      {.what = "solid guided skin", .type = ASURF_SKIN, .shortParam = {0, 4, 2, 0}, .built = true,
       .area = 2 * kPi * 5 * 10 + 2 * kPi * 25, .solid = true, .faces = 3, .inputs = LinesRoundClosedGuides,
       .followsInputs = true},
      {.what = "guided skin", .type = ASURF_SKIN, .shortParam = {0, 0, 2, 0}, .built = true,
       .area = 10 * kArcLength, .faces = 1, .inputs = ArcsWithGuides, .followsInputs = true},
      {.what = "guided skin whose guide misses a section", .type = ASURF_SKIN,
       .shortParam = {0, 0, 2, 0}, .boxShown = true, .inputs = ArcsWithAGuideAbove},
      {.what = "guided skin closed along open guides", .type = ASURF_SKIN, .shortParam = {0, 2, 2, 0},
       .boxShown = true, .inputs = ArcsWithGuides},
      {"grouped skin", ASURF_BRANCHED, {0, 10, -10}, 0, {1, 2, 0, 0}, 0, {1, 1}, true, 2 * side, false,
       false, false, -1, 5, false, 2},
      {"grouped skin of a longer group", ASURF_BRANCHED, {0, 10, 20, -10}, 0, {1, 2, 0, 0}, 0, {2, 1},
       true, 3 * side, false, false, false, -1, 5, false, 2},
      {"grouped skin with an empty group", ASURF_BRANCHED, {0, 10}, 0, {1, 2, 0, 0}, 0, {1, 0}, false, 0,
       false, true},
      {"no sections to group", ASURF_BRANCHED, {0, 10}, 0, {0, 2, 0, 0}, 0, {1, 1}, false, 0, false,
       false},
      {"groups beyond the inputs", ASURF_BRANCHED, {0, 10, 20}, 0, {2, 2, 0, 0}, 0, {1, 5}, false, 0,
       false, false},
      {"more groups than stored", ASURF_BRANCHED, {0, 10, 20}, 0, {2, 7, 0, 0}, 0, {1}, false, 0, false,
       true},
      {"net of one u curve", ASURF_NET, {0, 10, 20}, 0, {1, 0, 0, 0}, 0, {}, false, 0, false, true},
      {.what = "net of arcs and lines", .type = ASURF_NET, .shortParam = {3, 0, 0, 0}, .built = true,
       .area = 10 * kArcLength, .faces = 1, .inputs = ArcNet, .followsInputs = true},
      {.what = "net whose curves do not meet", .type = ASURF_NET, .shortParam = {2, 0, 0, 0},
       .boxShown = true, .inputs = LinesApart},
      {"net without a v family", ASURF_NET, {0, 10}, 0, {2, 0, 0, 0}, 0, {}, false, 0, false, false},
      {"closed skin", ASURF_SKIN, {0, 90, 180, 270}, 0, {0, 2, 0, 0}, 0, {}, true, 4 * kPi * kPi * 5,
       false, false, true},
      {"closed solid skin", ASURF_SKIN, {0, 90, 180, 270}, 0, {0, 4, 0, 0}, 0, {}, true,
       4 * kPi * kPi * 5, true, false, true},
      {"conic sweep without its rails", 15, {0, 10}, 0, {}, 0, {}, false, 0, false, false},
      {"loft through sections", ASURF_BLEND, {0, 10, 20}, 0, {}, 0, {2, 3}, true, 2 * side, false, false,
       false, 1},
      {"loft between two curves", ASURF_BLEND, {0, 10}, 0, {1, 1}, 0, {}, true, side, false, false, false, 0},
      {"loft between three curves", ASURF_BLEND, {0, 10, 20}, 0, {}, 0, {}, false, 0, false, true, false, 0},
      {"loft of one section", ASURF_BLEND, {0}, 0, {}, 0, {}, false, 0, false, true, false, 1},
      {"point loft of curves without edge ids", ASURF_LAW_COVER, {0, 10}, 0, {}, 0, {}, false, 0, false,
       false},
      {.what = "offset of a square", .type = ASURF_OFFSET, .realParam = {2}, .built = true, .area = 100,
       .faces = 1, .inputs = SquareSource},
      {.what = "offset of 0 copies the faces", .type = ASURF_OFFSET, .built = true, .area = 100, .faces = 1,
       .inputs = SquareSource},
      {.what = "offset of a cylinder's side", .type = ASURF_OFFSET, .realParam = {1}, .built = true,
       .area = 2 * kPi * 6 * 10, .faces = 1, .inputs = CylinderSideSource},
      {.what = "offset of every face of a surface", .type = ASURF_OFFSET, .realParam = {1}, .built = true,
       .area = 600, .faces = 6, .inputs = BlockSurfaceSource},
      {.what = "offset of a solid's face that is gone", .type = ASURF_OFFSET, .realParam = {1, 987654},
       .inputs = SolidWithoutTheFace},
  };
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(c.what);
    curves_.clear();
    boxes_ = 0;
    for (std::size_t i = 0; i < c.circleHeights.size(); ++i) {
      // For a ring the same number is read as an angle: 90 puts a circle of radius 1 at (0, 5, 0)
      // with its normal along -x, which is the direction of travel round the axis.
      const double z = c.circleHeights[i], a = z * kPi / 180;
      // Only the last circle may differ in radius, which turns the cylinder of the plain cases
      // into a widening shape.
      const double radius = i + 1 == c.circleHeights.size() ? c.lastRadius : 5;
      curves_.push_back(c.ring ? Owned(CircleClass::ConstructCenterRadius({5 * std::cos(a), 5 * std::sin(a), 0}, 1,
                                                                          {-std::sin(a), std::cos(a), 0}))
                               : Circle({0, 0, z}, radius));
    }
    if (c.squareSide) Square4(c.squareSide);
    // The maker replaces the whole vector, so circles or a square given in the same case would be
    // lost.
    if (c.inputs) curves_ = c.inputs();
    ASurfClass surface;
    surface.Header.SetSubType(c.type);
    for (int i = 0; i < 4; ++i) surface.Options[static_cast<std::size_t>(i)] = c.shortParam[i];
    for (int i = 0; i < 6; ++i) surface.RealParams[static_cast<std::size_t>(i)] = c.realParam[i];
    surface.IntParams[0] = c.normals;
    surface.IntParams[1] = c.intParam1;
    // The old body is put in before the links and the rebuild. Its side of 3 gives an area of 9,
    // which no successful case expects.
    ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
    const kern::Body* old = surface.Body;
    Link(surface);
    EXPECT_EQ(surface.Regenerate(), c.built);
    EXPECT_EQ(boxes_ > 0, c.boxShown);
    if (!c.built) {
      EXPECT_EQ(surface.Body, old) << "the old body stays";
      EXPECT_NEAR(ConstructionSurfacesAreaOf(surface.Body), 9, 1e-6);
      continue;
    }
    ASSERT_NE(surface.Body, old);
    // The ring gets a tolerance of 10 percent because a skin through four circles only comes near
    // the torus. The other shapes must agree to one part in a thousand.
    EXPECT_NEAR(ConstructionSurfacesAreaOf(surface.Body), c.area, c.area * (c.ring ? 0.1 : 1e-3));
    double volume = 0;
    EXPECT_TRUE(kern::Volume(*surface.Body, 1e-3, volume).ok());
    // A sheet encloses nothing, so its volume stays near 0. The absolute value is taken because
    // only the size matters here, not the sign.
    EXPECT_EQ(std::fabs(volume) > 1, c.solid);
    // Sheets are two-sided; solids keep one side.
    for (const kern::Ref& face : kern::Faces(*surface.Body)) EXPECT_EQ(kern::Sides(face), c.solid ? 1 : 2);
    if (c.faces) {
      EXPECT_EQ(kern::Faces(*surface.Body).size(), c.faces);
    }
    if (c.uprightEnds) {
      // At 0.1 above the lower end the radius should be 5 + 3 * (3 * 0.0001 - 2 * 0.000001) =
      // 5.0009, within the limit of 0.002. A straight cone would be at 5.03 there and fail.
      EXPECT_LT(DistanceTo(*surface.Body, {5, 0, c.circleHeights.front() + 0.1}), 0.002);
      EXPECT_LT(DistanceTo(*surface.Body, {0, c.lastRadius, c.circleHeights.back() - 0.1}), 0.002);
    }
    if (c.followsInputs) {
      EXPECT_LT(WorstDistance(*surface.Body, curves_), 1e-3);
    }
  }
}

// A grouped skin takes 1 to 200 sections and at most 200 curves in all;
// counts outside are refused without a word, before any wire is made.
TEST_F(ConstructionSurfaceTest, GroupedSkinCountsStayWithinTheirBounds) {
  // The limit applies to sections and group members together: 199 sections with two groups of one
  // make 201 and are refused. With 200 sections and no groups the counts pass, and the failure
  // that follows is reported in a box.
  const struct Case {
    const char* what;
    int curves;
    std::int16_t sections, groups;
    double counts[2];
    short result;
    bool boxShown;
  } cases[] = {
      {"no sections", 3, 0, 2, {1, 1}, 0, false},
      {"201 sections", 201, 201, 0, {0, 0}, 0, false},
      {"201 curves in all", 201, 199, 2, {1, 1}, 0, false},
      {"200 sections but no groups", 200, 200, 0, {0, 0}, 0, true},
      {"one section and two groups", 3, 1, 2, {1, 1}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_ = 0;
    curves_.clear();
    zolList list;
    for (int i = 0; i < c.curves; ++i) {
      // The heights run 0, -10, 10, -20, 20 and so on, alternating below and above. In the last
      // case the section is thus at 0, with one group going down to -10 and the other up to 10.
      curves_.push_back(Circle({0, 0, 10.0 * (i % 2 ? -1 : 1) * ((i + 1) / 2)}, 5));
      list.Add(curves_.back().get());
    }
    ASurfClass surface;
    surface.Header.SetSubType(ASURF_BRANCHED);
    surface.Options[0] = c.sections;
    surface.Options[1] = c.groups;
    surface.RealParams[0] = c.counts[0];
    surface.RealParams[1] = c.counts[1];
    // The function is called directly, without links or a rebuild, so the result and the boxes
    // come from its own checks of the counts.
    EXPECT_EQ(SkinWireGroups(&list, &surface), c.result);
    EXPECT_EQ(boxes_ > 0, c.boxShown);
  }
}

// A plain skin runs with the kernel's corner options off and leaves them on.
TEST_F(ConstructionSurfaceTest, APlainSkinLeavesTheCornerOptionsOn) {
  curves_.push_back(Circle({0, 0, 0}, 5));
  curves_.push_back(Circle({0, 0, 10}, 5));
  zolList sections;
  for (const Owned& c : curves_) sections.Add(c.get());
  ASurfClass surface;
  // Both options are switched off first, so finding them at 1 afterwards shows that the skin set
  // them and not that they were on already.
  for (const char* option : {"align_corners", "match_corners"}) ASSERT_TRUE(kern::SetOption(option, 0).ok());
  ASSERT_EQ(SkinSurfaceWires(&sections, nullptr, &surface, false), 1);
  for (const char* option : {"align_corners", "match_corners"}) {
    double value = -1;
    ASSERT_TRUE(kern::GetOption(option, value).ok());
    EXPECT_EQ(value, 1) << option;
  }
}

// Disks stand on plane surfaces only: at their centre, along their normal.
TEST_F(ConstructionSurfaceTest, PlanarDisksStandOnPlaneSurfacesOnly) {
  struct Case {
    const char* what;
    EntData* entity;
    double radius;
    bool made;
  };
  SurfClass plane;
  plane.Header.SetSubType(SurfClass::kClipPlaneSubType);
  const Pt3D centre{1, 2, 3};
  plane.AssignPoints(&centre, 1);
  plane.Normal = {0, -1, 0};
  SurfClass otherSurface;
  otherSurface.AssignPoints(&centre, 1);
  // This one has the right subtype but no point assigned, so only the missing centre can be the
  // reason for its refusal.
  SurfClass planeWithoutCentre;
  planeWithoutCentre.Header.SetSubType(SurfClass::kClipPlaneSubType);
  ASurfClass constructionSurface;
  const Owned circle = Circle({0, 0, 0}, 2);
  const Case cases[] = {
      {"plane surface", &plane, 2, true},
      {"surface of another subtype", &otherSurface, 2, false},
      {"plane surface without a centre", &planeWithoutCentre, 2, false},
      {"construction surface", &constructionSurface, 2, false},
      {"curve", circle.get(), 2, false},
      {"no entity", nullptr, 2, false},
      {"no radius", &plane, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr disk = MakePlanarDiskBody(c.entity, c.radius);
    // A refusal is a null body. The loop goes on to the next case then, since there is nothing to
    // measure.
    ASSERT_EQ(disk != nullptr, c.made);
    if (!disk) continue;
    EXPECT_NEAR(ConstructionSurfacesAreaOf(disk.get()), kPi * 4, 1e-6);
    const std::vector<kern::Ref> faces = kern::Faces(*disk);
    ASSERT_EQ(faces.size(), 1u);
    kern::Pt normal;
    ASSERT_TRUE(kern::PlanarFaceNormal(faces.front(), normal).ok());
    EXPECT_NEAR(normal.y, -1, 1e-9);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*disk, true, box).ok());
    EXPECT_NEAR((box.low.x + box.high.x) / 2, 1, 1e-6);
    // The normal lies along y, so the disk is flat at y = 2, while its box is centred on x = 1 and
    // z = 3. Together with the area of 4 * pi for radius 2 this fixes both its place and its size.
    EXPECT_NEAR(box.low.y, 2, 1e-6);
    EXPECT_NEAR((box.low.z + box.high.z) / 2, 3, 1e-6);
  }
  EXPECT_EQ(boxes_, 0) << "nothing is reported";
}

// The cover of a flat wire turned to face a direction; square to it, the
// face keeps the side it was made with.
TEST_F(ConstructionSurfaceTest, CoverFacingADirectionTurnsItsFace) {
  // Covers a fresh square each time, so no call sees a face turned by an earlier one, and hands
  // back the z part of the face's normal. On success the wire's pointer holds the covered sheet,
  // which is why its area can be taken.
  const auto cover = [](const Pt3D& direction, double& rise) {
    kern::BodyPtr wire;
    EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}, wire).ok());
    kern::Ref face;
    const short result = CoverWireFacingDirection(wire, direction, face);
    kern::Pt normal;
    if (result == 1) {
      EXPECT_TRUE(kern::PlanarFaceNormal(face, normal).ok());
      EXPECT_NEAR(ConstructionSurfacesAreaOf(wire.get()), 4, 1e-9);
    }
    rise = normal.z;
    return result;
  };
  double asMade = 0, up = 0, down = 0, square = 0;
  // A zero direction asks for no turning and so gives the side the face was made with, the
  // reference for the sideways case.
  ASSERT_EQ(cover({0, 0, 0}, asMade), 1);
  ASSERT_EQ(cover({0, 0, 2}, up), 1);
  ASSERT_EQ(cover({0, 0, -2}, down), 1);
  // This direction lies in the plane of the square, so neither side faces it more than the other.
  // The normal must come back unchanged, hence the exact comparison.
  ASSERT_EQ(cover({1, 0, 0}, square), 1);
  EXPECT_NEAR(up, 1, 1e-9);
  EXPECT_NEAR(down, -1, 1e-9);
  EXPECT_EQ(square, asMade);
  EXPECT_EQ(boxes_, 0);

  kern::BodyPtr open;
  // Three points leave the outline open, so it cannot be covered. The failure must leave the
  // caller's wire in place and the face reference null.
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, open).ok());
  const kern::Body* before = open.get();
  kern::Ref face;
  EXPECT_EQ(CoverWireFacingDirection(open, {0, 0, 1}, face), 0);
  EXPECT_EQ(open.get(), before) << "the wire stays";
  EXPECT_TRUE(face.IsNull());
  EXPECT_EQ(boxes_, 1) << "the failed cover is reported";
}

// A construction surface moved on its own keeps the place it was moved to:
// it is not built again from the curves that stayed behind.
TEST_F(ConstructionSurfaceTest, AMovedSurfaceStaysWhereItWasMoved) {
  Square4(10);
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_NSIDED);
  ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
  Link(surface);
  // The first build from the curves gives the square from x = 0 to 10, with the area 100.
  ASSERT_TRUE(surface.Regenerate());
  XformRequest move;
  move.xform.Translate(20, 0, 0);
  move.xform.SetType(XformType::kTranslation);
  surface.Transform(move);
  kern::Box box;
  // The curves still lie between x = 0 and 10, so a rebuild during the move would bring the box
  // back there. The range from 20 to 30 shows that the body itself was moved.
  ASSERT_TRUE(kern::BodyBox(*surface.Body, true, box).ok());
  EXPECT_NEAR(box.low.x, 20, 1e-6);
  EXPECT_NEAR(box.high.x, 30, 1e-6);
  EXPECT_NEAR(ConstructionSurfacesAreaOf(surface.Body), 100, 1e-3);
}

TEST_F(ConstructionSurfaceTest, SurfaceWithoutInputsKeepsItsBodyQuietly) {
  for (const std::uint8_t type : {ASURF_NSIDED, ASURF_RULED, ASURF_SKIN,
                                  ASURF_BRANCHED, ASURF_NET, std::uint8_t{15}}) {
    SCOPED_TRACE(static_cast<int>(type));
    ASurfClass surface;
    surface.Header.SetSubType(type);
    ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
    const kern::Body* old = surface.Body;
    // The returned value is left unchecked. What counts is that the body is the same object and
    // that no box appears.
    surface.Regenerate();
    EXPECT_EQ(surface.Body, old);
    EXPECT_EQ(boxes_, 0);
  }
}

TEST_F(ConstructionSurfaceTest, NetEntryWithoutEdgeFailsBeforeTheKernel) {
  ASurfClass sheet;
  ASSERT_TRUE(ReplaceAcisEntity(&sheet, Square(1).release(), 1));
  curves_.push_back(Line({0, 0, 0}, {0, 1, 0}));
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_NET);
  // The first family has a single entry, and the sheet is linked before the line, so the sheet is
  // that entry and slot 0 of RealParams belongs to it.
  surface.Options[0] = 1;
  ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
  const kern::Body* old = surface.Body;
  LINK_AddLink(&sheet, &surface, LINK_PROFILE, 0, LinkFlag::kDependency);
  Link(surface);
  surface.RealParams = {0, 0, 0, 0, 0, 0, 1e-6};  // edge id 0 names no edge
  // Having no edge to stand for, the sheet makes the rebuild fail with one message, and the old
  // body stays.
  EXPECT_FALSE(surface.Regenerate());
  EXPECT_EQ(surface.Body, old);
  EXPECT_EQ(boxes_, 1);
}

// The edge of the body whose middle is the point.
kern::Ref EdgeAt(kern::Body* body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt mid;
    EXPECT_TRUE(kern::EdgePointAt(edge, 0.5, mid).ok());
    // The distance must be almost 0, so the point given has to be the exact middle of the edge.
    // When no edge fits, the reference returned is null, and callers test it before they use the
    // edge.
    if (std::hypot(mid.x - middle.x, mid.y - middle.y, mid.z - middle.z) < 1e-9) return edge;
  }
  return {};
}

// A kernel surface or a solid in a family stands for the edge its id names:
// the net follows that edge, and the curves beside it by their wires.
TEST_F(ConstructionSurfaceTest, NetThroughAnEdgeOfASheetOrASolid) {
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid" : "kernel surface");
    curves_.clear();
    boxes_ = 0;
    EntData* entry = nullptr;
    if (solid) {
      // The block reaches from z = -5 to 0, so its top has the same edge along y = 0 as the sheet
      // and both kinds of source can share the expected net.
      entry = BlockSolid({0, 0, -5}, {10, 10, 0});
    } else {
      auto sheet = std::make_unique<ASurfClass>();
      ASSERT_TRUE(ReplaceAcisEntity(sheet.get(), Square(10).release(), 1));
      entry = sheet.get();
      curves_.push_back(std::move(sheet));
    }
    const kern::Ref edge = EdgeAt(GetAcisEntity(entry), {5, 0, 0});
    ASSERT_FALSE(edge.IsNull());
    const int edgeId = kern::GetId(edge);
    ASSERT_GT(edgeId, 0);
    // The edge along y = 0 and an arc above y = 10, and lines across.
    const auto curves = [] {
      std::vector<Owned> made;
      // The arc stands at y = 10, opposite the edge. The lines end on it: at x = 0 and 10 its
      // height is 0, and at x = 5 it is 2.5.
      made.push_back(Arc({5, 10, -3.75}, 6.25, kArcStart, kArcEnd, {0, -1, 0}));
      for (const double x : {0.0, 5.0, 10.0}) made.push_back(Line({x, 0, 0}, {x, 10, x == 5 ? 2.5 : 0.0}));
      return made;
    };
    for (Owned& c : curves()) curves_.push_back(std::move(c));
    ASurfClass surface;
    surface.Header.SetSubType(ASURF_NET);
    // The edge's entity and the arc form the first family, and the three lines the second.
    surface.Options[0] = 2;
    surface.RealParams[0] = edgeId + 0.5;  // read through its integer part
    ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
    // The solid is not in curves_ and so needs a link of its own, made first because the edge id
    // in slot 0 belongs to the first input. The sheet is already at the front of curves_.
    if (solid) LINK_AddLink(entry, &surface, LINK_PROFILE, 0, LinkFlag::kDependency);
    Link(surface);
    ASSERT_TRUE(surface.Regenerate());
    EXPECT_EQ(boxes_, 0);
    ASSERT_EQ(kern::Faces(*surface.Body).size(), 1u);
    // The curves are made again for the check, because curves_ also holds the sheet, whose other
    // edges do not lie on the net. The line added next stands for the edge along y = 0.
    std::vector<Owned> followed = curves();
    followed.push_back(Line({0, 0, 0}, {10, 0, 0}));
    EXPECT_LT(WorstDistance(*surface.Body, followed), 1e-3);
  }
}

// A solid's edge stands for itself, or for its counterpart on a sheet of
// the solid's face that the face id names.
TEST_F(ConstructionSurfaceTest, SolidEdgeOnASheetOfItsFace) {
  SolidClass* solid = BlockSolid({0, 0, -5}, {10, 10, 0});
  kern::Body* body = GetAcisEntity(solid);
  const kern::Ref edge = EdgeAt(body, {5, 0, 0});
  ASSERT_FALSE(edge.IsNull());
  // An edge of a block borders two faces, and either of them would serve here.
  const int faceId = kern::GetId(kern::EdgeFaces(edge).front());
  zolList list;
  list.Add(solid);
  for (const int face : {0, faceId}) {
    SCOPED_TRACE(face);
    // Owns the sheet when one is made. The reference found points into that sheet, so this must
    // live at least as long as the reference is used.
    kern::BodyPtr keep;
    const kern::Ref found = NetSectionEdge(&list, 0, kern::GetId(edge), face, keep);
    ASSERT_FALSE(found.IsNull());
    // Face id 0 gives the edge on the solid's own body with its 6 faces. A real id gives the
    // matching edge on a sheet with just the one face.
    EXPECT_EQ(found.owner, face == 0 ? body : keep.get());
    EXPECT_EQ(kern::Faces(*found.owner).size(), face == 0 ? 6u : 1u);
    EXPECT_FALSE(EdgeAt(found.owner, {5, 0, 0}).IsNull());
  }
}

// A loft takes every section it is given: more than a hundred too.
TEST_F(ConstructionSurfaceTest, LoftsTakeEverySection) {
  for (int i = 0; i < 120; ++i) curves_.push_back(Circle({0, 0, double(i)}, 5));
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_BLEND);
  // The value 1 selects the loft through sections; with 0 a loft accepts just two curves.
  surface.IntParams[1] = 1;
  ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
  Link(surface);
  ASSERT_TRUE(surface.Regenerate());
  // The circles stand at z = 0 to 119, which gives 2 * pi * 5 * 119 = 3738.5. A loft stopped after
  // a hundred sections would end at z = 99 with about 3110, far outside the tolerance of 1.
  EXPECT_NEAR(ConstructionSurfacesAreaOf(surface.Body), 2 * kPi * 5 * 119, 1);
}

// A loft between edges of two construction surfaces leaves and reaches
// each surface level with it; its ends' weights shape it.
TEST_F(ConstructionSurfaceTest, LoftsBetweenSurfaceEdgesBlendTangentially) {
  const auto sheet = [](double x, double z) {
    kern::BodyPtr wire, face;
    EXPECT_TRUE(kern::PolylineWire({{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x, 1, z}, {x, 0, z}}, wire).ok());
    EXPECT_TRUE(kern::CoverPlanarWire(*wire, face).ok());
    auto* surface = new ASurfClass;
    ReplaceAcisEntity(surface, face.release(), 1);
    return Owned(surface);
  };
  // Finds the edge that lies wholly at one x, by a box without width in that direction. It returns
  // 0 if there is none, which the caller's test for an id above 0 catches for the first sheet.
  const auto edgeAtX = [](EntData* entity, double x) {
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(entity))) {
      kern::Box box;
      if (kern::ItemBox(edge, true, box).ok() && std::fabs(box.low.x - x) < 1e-6 && std::fabs(box.high.x - x) < 1e-6)
        return kern::GetId(edge);
    }
    return 0;
  };
  // The sheets are unit squares, one over x = 0 to 1 at z = 0 and the other over x = 2 to 3 at z =
  // 1. The gap runs from x = 1 to 2 and rises by 1, so a flat strip across it has the area 1.4142.
  const Owned low = sheet(0, 0), high = sheet(2, 1);
  double areas[2] = {0, 0};
  for (const double weight : {1.0, 0.0}) {
    SCOPED_TRACE(weight);
    ASurfClass surface;
    surface.Header.SetSubType(ASURF_BLEND);
    surface.IntParams[1] = 0;
    // Slots 0 and 1 hold the weights of the two ends and slots 2 and 3 the edge ids, in the order
    // in which the surfaces are linked.
    surface.RealParams[0] = surface.RealParams[1] = weight;
    surface.RealParams[2] = edgeAtX(low.get(), 1);
    surface.RealParams[3] = edgeAtX(high.get(), 2);
    ASSERT_GT(surface.RealParams[2], 0);
    ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
    LINK_AddLink(low.get(), &surface, LINK_BLEND_SURF, 0, LinkFlag::kDependency);
    LINK_AddLink(high.get(), &surface, LINK_BLEND_SURF, 0, LinkFlag::kDependency);
    ASSERT_TRUE(surface.Regenerate());
    // Slot 0 keeps the area with weights and slot 1 the area without. They are compared after the
    // loop, as the bent loft has no simple exact area.
    areas[weight > 0 ? 0 : 1] = ConstructionSurfacesAreaOf(surface.Body);
  }
  EXPECT_NEAR(areas[1], std::sqrt(2.0), 1e-6) << "without weights the ruled strip";
  EXPECT_GT(areas[0], areas[1] + 1e-3) << "tangent at both ends it bends";
  EXPECT_EQ(boxes_, 0);
}

// A point loft rises from the top circle of a cylinder (a kernel surface
// with edge ids) to a point above it and leaves the point level, as its
// direction law says. Inputs beyond the ten stored edge ids are refused
// before the kernel is asked.
TEST_F(ConstructionSurfaceTest, PointLoftsRiseToTheirPointFromAtMostTenEdges) {
  // One input must build and eleven must be refused, one more than there is room for.
  for (const int inputs : {1, 11}) {
    SCOPED_TRACE(inputs);
    boxes_ = 0;
    std::vector<Owned> cylinders;
    ASurfClass surface;
    surface.Header.SetSubType(ASURF_LAW_COVER);
    ASSERT_TRUE(ReplaceAcisEntity(&surface, Square(3).release(), 1));
    const kern::Body* old = surface.Body;
    for (int i = 0; i < inputs; ++i) {
      kern::BodyPtr body;
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, body).ok());
      auto* cylinder = new ASurfClass;
      ReplaceAcisEntity(cylinder, body.release(), 1);
      cylinders.emplace_back(cylinder);
      LINK_AddLink(cylinder, &surface, LINK_PROFILE, 0, LinkFlag::kDependency);
    }
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(cylinders.front().get()))) {
      kern::Box box;
      // The cylinder has a circle at z = 0 and another at z = 5, and the height test picks the
      // upper one. Its id goes to IntParams[1], the place for the first input.
      if (kern::EdgeCurveKind(edge) == 2 && kern::ItemBox(edge, true, box).ok() && box.low.z > 4)
        surface.IntParams[1] = kern::GetId(edge);
    }
    // The surface's own defining point is the tip of the loft, 3 above the ring.
    const Pt3D apex(0, 0, 8);
    surface.AssignPoints(&apex, 1);
    EXPECT_EQ(surface.Regenerate(), inputs <= 10);
    EXPECT_EQ(boxes_, inputs <= 10 ? 0 : 1);
    if (inputs > 10) {
      EXPECT_EQ(surface.Body, old);
      continue;
    }
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*surface.Body, true, box).ok());
    EXPECT_NEAR(box.high.z, 8, 1e-2);
    kern::Pt below;
    double distance = 0;
    // The point of the body nearest to (0, 0, -10) must not be below the ring at z = 5, so a loft
    // that dips under its edge is caught.
    ASSERT_TRUE(kern::PointDistance(*surface.Body, {0, 0, -10}, below, distance).ok());
    EXPECT_GT(below.z, 5 - 1e-6) << "nothing of it below the ring";
    // A straight cone from the ring of radius 2 to the point 3 above it has the slant length 3.606
    // and the area 22.65. A loft that is level at its tip bulges outside that cone and so has
    // more.
    EXPECT_GT(ConstructionSurfacesAreaOf(surface.Body), kPi * 2 * std::hypot(2.0, 3.0)) << "more than the cone to the point";
  }
}

TEST(SkinSettings, StoredValuesChooseTheVariant) {
  struct Case {
    const char* what;
    std::int16_t mode;
    std::int32_t normals;
    double start, end, startMagnitude, guide;
    bool guided;
    SkinVariant variant;
    double startDegrees, endDegrees, magnitude;
    bool closed, solid, guideFlag;
  };
  // The normals flag is taken from the low word, so 0x10001 sets it and 0x10000 does not, and it
  // wins over guides. Draft angles lose their fraction and 360 is subtracted, so 185.7 becomes 185
  // and then -175. With one angle at 180 the skin stays plain although the other is 190.
  const Case cases[] = {
      {"open", 0, 0, 0, 0, 0, 0, false, SkinVariant::kPlain, 0, 0, 1, false, false, false},
      {"closed solid ignores normals", 4, 1, 0, 0, 0, 0, false, SkinVariant::kPlain, 0, 0, 1, true, true, false},
      {"closed", 2, 0, 0, 0, 0, 0, false, SkinVariant::kPlain, 0, 0, 1, true, false, false},
      {"open with normals", 0, 0x10000 + 1, 0, 0, 0, 0, true, SkinVariant::kNormals, 0, 0, 1, false, false, false},
      {"normals flag in the high word only", 0, 0x10000, 0, 0, 0, 0, false, SkinVariant::kPlain, 0, 0, 1, false,
       false, false},
      {"draft", 0, 0, 185, 190, 0, 0, false, SkinVariant::kDraft, -175, -170, 1, false, false, false},
      {"draft magnitude kept", 0, 0, 185.7, 190, 0.5, 0, false, SkinVariant::kDraft, -175, -170, 0.5, false, false,
       false},
      {"one angle at 180", 0, 0, 180, 190, 0, 0, false, SkinVariant::kPlain, 0, 0, 1, false, false, false},
      {"guide flag", 0, 0, 0, 0, 0, 10.0, true, SkinVariant::kGuided, 0, 0, 1, false, false, true},
      {"guide flag needs exactly 10", 0, 0, 0, 0, 0, 10.5, true, SkinVariant::kGuided, 0, 0, 1, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASurfClass surface;
    surface.Options[1] = c.mode;
    surface.IntParams[0] = c.normals;
    surface.RealParams[4] = c.start;
    surface.RealParams[5] = c.end;
    surface.RealParams[6] = c.guide;
    // The start magnitude is kept in the x part of XAxis. The end magnitude is not set here, so it
    // reads as 1 in the draft cases.
    surface.XAxis = {c.startMagnitude, 0, 0};
    const SkinSettings s = ReadSkinSettings(surface);
    EXPECT_EQ(ChooseSkinVariant(s, c.guided), c.variant);
    EXPECT_EQ(s.closed, c.closed);
    EXPECT_EQ(s.solid, c.solid);
    EXPECT_EQ(s.guideFlag, c.guideFlag);
    // Angles and magnitudes are compared for draft skins only, since the other variants have no
    // expected values of their own for them.
    if (c.variant != SkinVariant::kDraft) continue;
    EXPECT_EQ(s.startDegrees, c.startDegrees);
    EXPECT_EQ(s.endDegrees, c.endDegrees);
    EXPECT_EQ(s.startMagnitude, c.magnitude);
    EXPECT_EQ(s.endMagnitude, 1.0) << "a zero magnitude is taken as 1";
  }
}

// Cover attempts: the rotated retry, refusals and what they report.
TEST_F(ConstructionSurfaceTest, CoverRetriesRotatedAndRefusesCoversWithoutArea) {
  // One scripted answer of the kernel: whether the cover succeeds, whether its area can be
  // measured, and the area reported. No real shape is needed to bring about a failure.
  struct Step {
    bool coverOk;
    bool measureOk;
    double area;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // in list order, then rotated
    short result;
    int attempts;
    int boxes;
    bool curvesSelected;
  };
  // The two attempts are judged differently. An area of 1e-12 is enough on the first and too
  // little on the rotated one. A failed cover ends the attempts at once, while a missing or
  // unmeasured area on the first leads to the second.
  const Case cases[] = {
      {"first attempt", {{true, true, 5}}, 1, 1, 0, false},
      {"least area on the first attempt", {{true, true, 1e-12}}, 1, 1, 0, false},
      {"no area, then covered rotated", {{true, true, 0}, {true, true, 5}}, 1, 2, 0, false},
      {"unmeasured, then covered rotated", {{true, false, 5}, {true, true, 5}}, 1, 2, 0, false},
      {"first cover fails", {{false, true, 5}}, 0, 1, 1, false},
      {"second cover fails", {{true, true, 0}, {false, true, 5}}, 0, 2, 1, false},
      {"least area rotated is too little", {{true, true, 0}, {true, true, 1e-12}}, 0, 2, 1, true},
      {"unmeasured rotated", {{true, true, 0}, {true, false, 5}}, 0, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    curves_.clear();
    select_.DeselectAll(0);
    boxes_ = 0;
    Square4(1);
    zolList list;
    for (const Owned& e : curves_) list.Add(e.get());
    std::vector<bool> rotations;
    const CoverStep step = [&](bool rotated) {
      // The index is the number of calls so far, held at the last step. A surplus attempt
      // therefore repeats that step and shows up in the count, without reading past the end.
      const Step& s = c.steps[std::min(rotations.size(), c.steps.size() - 1)];
      rotations.push_back(rotated);
      CoverAttempt attempt;
      attempt.cover = s.coverOk ? kern::Outcome{} : kern::Fail(kern::err::Failed);
      // The sheet is a real square whatever area the step reports, so the result depends on the
      // scripted number and not on the shape.
      if (s.coverOk) attempt.sheet = Square(1);
      attempt.measure = s.measureOk ? kern::Outcome{} : kern::Fail(kern::err::Failed);
      attempt.area = s.area;
      return attempt;
    };
    kern::BodyPtr out;
    EXPECT_EQ(CoverByAttempts(step, &list, out), c.result);
    EXPECT_EQ(out != nullptr, c.result == 1);
    // Stops the test if the count is wrong, so the entries read below are sure to exist.
    ASSERT_EQ(static_cast<int>(rotations.size()), c.attempts);
    EXPECT_FALSE(rotations[0]);
    if (c.attempts > 1) {
      EXPECT_TRUE(rotations[1]);
    }
    EXPECT_EQ(boxes_, c.boxes);
    // The input curves are selected, to show the user which ones failed, when the rotated cover
    // was made but has no usable area. A cover that fails outright leaves them unselected.
    for (const Owned& e : curves_) EXPECT_EQ(e->Header.IsSelected(1) != 0, c.curvesSelected);
  }
}

// The parameter is the file form, text or binary, so each test below runs once for either.
class ConstructionSurfaceFileTest : public ConstructionSurfaceTest, public ::testing::WithParamInterface<short> {};

// Saves the surface in a full file (a compact one leaves out a body its
// inputs make again), reads it back with the same type and inputs and
// rebuilds it: the rebuilt body matches the saved one.
void ReadBackAndRebuild(ASurfClass& surface, short form, const std::function<void(ASurfClass&)>& link) {
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  const double area = ConstructionSurfacesAreaOf(surface.Body);
  std::unique_ptr<ASurfClass> read = surfacetest::ReadBack(surface, form);
  ASSERT_NE(read, nullptr);
  ASurfClass& loaded = *read;
  ASSERT_NE(loaded.Body, nullptr);
  // The restored body's address is kept so that the rebuild can be told from a body that was
  // merely read.
  const kern::Body* restored = loaded.Body;
  // The caller links the inputs in the same way as before saving, so a loop gets its repeated
  // profile again.
  link(loaded);
  ASSERT_TRUE(loaded.Regenerate());
  EXPECT_NE(loaded.Body, restored) << "rebuilt, not only restored";
  // The same inputs and settings should give the same body, so the areas are held to one part in a
  // billion, much tighter than where an area is compared with a formula.
  EXPECT_NEAR(ConstructionSurfacesAreaOf(loaded.Body), area, area * 1e-9);
  EXPECT_EQ(kern::Faces(*loaded.Body).size(), kern::Faces(*surface.Body).size());
}

TEST_P(ConstructionSurfaceFileTest, ReadBackRebuildsTheSameBody) {
  // The radii are 5, 6 and 7.5 at the heights 0, 4 and 10, so the skin widens and its slope is the
  // same throughout.
  for (const double z : {0.0, 4.0, 10.0}) curves_.push_back(Circle({0, 0, z}, 5 + z / 4));
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_SKIN);
  surface.Options[1] = 4;
  surface.RealParams[2] = 1;
  Link(surface);
  ASSERT_TRUE(surface.Regenerate());
  ReadBackAndRebuild(surface, GetParam(), [this](ASurfClass& s) { Link(s); });
}

TEST_P(ConstructionSurfaceFileTest, OffsetSurfaceReadBackRebuilds) {
  curves_ = CylinderSideSource();
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_OFFSET);
  surface.RealParams[0] = 1.5;
  Link(surface);
  ASSERT_TRUE(surface.Regenerate());
  ReadBackAndRebuild(surface, GetParam(), [this](ASurfClass& s) {
    // The distance is checked before the inputs are linked and the rebuild runs, so the value seen
    // is the one from the file.
    EXPECT_EQ(s.RealParams[0], 1.5) << "the distance is read back";
    Link(s);
  });
}

TEST_P(ConstructionSurfaceFileTest, ProfileLoopSurfaceReadBackRebuilds) {
  LoopProfiles();
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_SKIN);
  LinkLoop(surface);
  ASSERT_TRUE(surface.Regenerate());
  // LinkLoop is used here in place of Link, as without the seventh link the loaded surface would
  // be an open skin.
  ReadBackAndRebuild(surface, GetParam(), [this](ASurfClass& s) { LinkLoop(s); });
}

INSTANTIATE_TEST_SUITE_P(Forms, ConstructionSurfaceFileTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return std::string(info.param == kModelStreamText ? "Text" : "Binary");
                         });

}  // namespace

namespace {

// Profiles that close a loop (the first linked again at the end) without
// guides are surfaced through adaptive cross sections, on every rebuild.
TEST_F(ConstructionSurfaceTest, ProfilesClosingALoopAreSurfacedAcrossThem) {
  LoopProfiles();
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_SKIN);
  LinkLoop(surface);
  // The second pass starts from the body the first one made, so it shows that a rebuild does not
  // depend on the state of a fresh surface.
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ASSERT_TRUE(surface.Regenerate()) << "rebuild " << rebuild;
    ASSERT_TRUE(GetAcisEntity(&surface));
    EXPECT_EQ(kern::Faces(*GetAcisEntity(&surface)).size(), 1u);
  }
  EXPECT_EQ(boxes_, 0);
}

}  // namespace
