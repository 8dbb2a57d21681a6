// Faces deformed as thin plates: constraints are met, held edges stay, the
// energy found is the least the control net allows, and a solid stays a
// sound closed body carrying its ids.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/DeformFace.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

using kerntest::FaceIds;
using kerntest::NumberItems;
using kerntest::Polyline;

class DeformFaceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }

  // The flat sheet 0..10 x 0..10 at z = 0, facing up.
  static kern::BodyPtr Sheet() {
    kern::BodyPtr sheet;
    EXPECT_TRUE(kern::CoverWireFacing(*Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}),
                                      {0, 0, 1}, sheet)
                    .ok());
    return sheet;
  }
  // The height of the body above (x, y): the top of its box over a thin
  // column there.
  static double HeightAt(kern::Body& body, double x, double y) {
    kern::Pt closest;
    double distance = 0;
    EXPECT_TRUE(kern::PointDistance(body, {x, y, 100}, closest, distance).ok());
    return closest.z;
  }
};

// A pressure on a sheet held round its edges bulges it along its normal,
// the same either way round and most in the middle; the edges stay.
TEST_F(DeformFaceTest, PressureBulgesAHeldSheetAndLeavesItsEdges) {
  double up = 0;
  for (const double pressure : {1e5, -1e5}) {
    SCOPED_TRACE(pressure);
    kern::BodyPtr sheet = Sheet(), out;
    kern::DeformSettings settings;
    settings.pressure = pressure;
    settings.fixBoundary = true;
    settings.parts = 6;
    kern::DeformReport report;
    const kern::Outcome made = kern::DeformFace(*sheet, kern::Faces(*sheet).front(), settings, out, &report);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_LT(report.edgeResidual, 1e-6);
    EXPECT_GT(report.energy, 0);
    const kern::Ref face = kern::Faces(*out).front();
    kern::ParamBox box;
    ASSERT_TRUE(kern::FaceParamBox(face, box).ok());
    kern::Pt middle, quarter, normal, corner;
    ASSERT_TRUE(kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, middle, normal)
                    .ok());
    ASSERT_TRUE(kern::FacePointAndNormal(face, box.uLow + (box.uHigh - box.uLow) / 4,
                                         (box.vLow + box.vHigh) / 2, quarter, normal)
                    .ok());
    EXPECT_GT(middle.z * pressure, 1e-3);
    EXPECT_GT(std::fabs(middle.z), std::fabs(quarter.z));
    if (pressure > 0) {
      up = middle.z;
    } else {
      EXPECT_NEAR(middle.z, -up, 1e-9);
    }
    for (const kern::Ref& vertex : kern::Vertices(*out)) {
      ASSERT_TRUE(kern::VertexPosition(vertex, corner).ok());
      EXPECT_NEAR(corner.z, 0, 1e-7);
    }
  }
}

// Pulling the middle of a held sheet up to 2: the face passes through the
// target, and a finer net (which holds every shape the coarser one does)
// finds no more energy.
TEST_F(DeformFaceTest, APointTargetIsMetWithTheLeastEnergy) {
  double previous = 0;
  for (const int parts : {2, 4, 8}) {
    SCOPED_TRACE(parts);
    kern::BodyPtr sheet = Sheet(), out;
    kern::DeformSettings settings;
    settings.fixBoundary = true;
    settings.parts = parts;
    settings.points.push_back({0.5, 0.5, {5, 5, 2}});
    kern::DeformReport report;
    ASSERT_TRUE(kern::DeformFace(*sheet, kern::Faces(*sheet).front(), settings, out, &report).ok());
    EXPECT_LT(report.pointResidual, 1e-5);
    EXPECT_LT(report.edgeResidual, 1e-6);
    EXPECT_NEAR(HeightAt(*out, 5, 5), 2, 1e-5);
    if (previous > 0) {
      EXPECT_LE(report.energy, previous * (1 + 1e-6));
    }
    previous = report.energy;
  }
}

// A sheet held nowhere follows a single target as a whole, with no energy:
// its free edges and corners go with it.
TEST_F(DeformFaceTest, AFreeSheetMovesWholeToItsTarget) {
  kern::BodyPtr sheet = Sheet(), out;
  kern::DeformSettings settings;
  settings.points.push_back({0.5, 0.5, {5, 5, 3}});
  kern::DeformReport report;
  const kern::Outcome made = kern::DeformFace(*sheet, kern::Faces(*sheet).front(), settings, out, &report);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_LT(report.energy, 1e-9);
  for (const kern::Ref& vertex : kern::Vertices(*out)) {
    kern::Pt corner;
    ASSERT_TRUE(kern::VertexPosition(vertex, corner).ok());
    EXPECT_NEAR(corner.z, 3, 1e-5);
  }
}

// The top of a block pulled up in its middle: still one sound closed solid,
// larger, every face keeping its id.
TEST_F(DeformFaceTest, ASolidsFaceDeformsWithinItsEdges) {
  kern::BodyPtr block, out;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  NumberItems(*block, 100, 200);
  kern::Ref top;
  for (const kern::Ref& face : kern::Faces(*block)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    if (box.low.z > 9.999) top = face;
  }
  const int topId = kern::GetId(top);
  kern::DeformSettings settings;
  settings.parts = 4;
  settings.points.push_back({0.5, 0.5, {5, 5, 12}});
  kern::DeformReport report;
  const kern::Outcome made = kern::DeformFace(*block, top, settings, out, &report);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_TRUE(kern::IsClosed(*out));
  EXPECT_LT(report.edgeResidual, 1e-6);
  double volume = 0;
  ASSERT_TRUE(kern::Volume(*out, 1e-6, volume).ok());
  EXPECT_GT(volume, 1000.5);
  EXPECT_NEAR(HeightAt(*out, 5, 5), 12, 1e-4);
  EXPECT_EQ(FaceIds(*out), FaceIds(*block));
  bool found = false;
  for (const kern::Ref& face : kern::Faces(*out)) found = found || kern::GetId(face) == topId;
  EXPECT_TRUE(found);
}

// The side of a cylinder (radius 5, height 10) under pressure: its seam
// and rims are held, so it bulges out between them into a larger solid.
TEST_F(DeformFaceTest, ACylindersSideBulgesBetweenItsRims) {
  kern::BodyPtr cylinder, out;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, cylinder).ok());
  kern::Ref side;
  for (const kern::Ref& face : kern::Faces(*cylinder)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    if (box.high.z - box.low.z > 9) side = face;
  }
  ASSERT_FALSE(side.IsNull());
  kern::DeformSettings settings;
  settings.pressure = 1e5;
  settings.parts = 6;
  kern::DeformReport report;
  const kern::Outcome made = kern::DeformFace(*cylinder, side, settings, out, &report);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_TRUE(kern::IsClosed(*out));
  EXPECT_LT(report.edgeResidual, 1e-6);
  double before = 0, after = 0;
  ASSERT_TRUE(kern::Volume(*cylinder, 1e-6, before).ok());
  ASSERT_TRUE(kern::Volume(*out, 1e-6, after).ok());
  EXPECT_GT(after, before + 1);
}

TEST_F(DeformFaceTest, SettingsOutOfRangeAreRefused) {
  kern::BodyPtr sheet = Sheet();
  const kern::Ref face = kern::Faces(*sheet).front();
  const struct {
    const char* what;
    void (*change)(kern::DeformSettings&);
  } cases[] = {
      {"no stretching stiffness", [](kern::DeformSettings& s) { s.alpha = 0; }},
      {"bending stiffness no number", [](kern::DeformSettings& s) { s.beta = std::nan(""); }},
      {"no parts", [](kern::DeformSettings& s) { s.parts = 0; }},
      {"too many parts", [](kern::DeformSettings& s) { s.parts = 61; }},
      {"a point off the face", [](kern::DeformSettings& s) { s.points.push_back({1.5, 0.5, {0, 0, 0}}); }},
      {"a load without gain", [](kern::DeformSettings& s) { s.curveLoads.push_back({{{0.5, 0.5, {0, 0, 1}}}, 0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kern::DeformSettings settings;
    settings.fixBoundary = true;
    c.change(settings);
    kern::BodyPtr out;
    const kern::Outcome refused = kern::DeformFace(*sheet, face, settings, out);
    EXPECT_EQ(refused.error, kern::err::BadArgument);
    EXPECT_FALSE(refused.text.empty());
    EXPECT_FALSE(out);
  }
  // A pressure on a sheet held nowhere has no resting shape.
  kern::DeformSettings loose;
  loose.pressure = 1;
  kern::BodyPtr out;
  EXPECT_EQ(kern::DeformFace(*sheet, face, loose, out).error, kern::err::NotDone);
}

// The deformations of a face together with the faces across its edges.
class DeformNeighboursTest : public DeformFaceTest {
 protected:
  // The face of the body whose tight box passes the test.
  template <class Test>
  static kern::Ref FaceWhere(kern::Body& body, Test test) {
    for (const kern::Ref& face : kern::Faces(body)) {
      kern::Box box;
      EXPECT_TRUE(kern::ItemBox(face, true, box).ok());
      if (test(box)) return face;
    }
    ADD_FAILURE() << "no such face";
    return {};
  }
  static kern::Ref Top(kern::Body& body) {
    return FaceWhere(body, [](const kern::Box& b) { return b.low.z > 9.999; });
  }
  // How far the face of the body at y = 0 (the front) rises above z = 10.
  static double FrontRise(kern::Body& body) {
    const kern::Ref front = FaceWhere(body, [](const kern::Box& b) { return b.high.y < 1e-3 && b.low.y > -1; });
    kern::ParamBox box;
    EXPECT_TRUE(kern::FaceParamBox(front, box).ok());
    double rise = 0;
    for (int i = 0; i <= 8; ++i)
      for (int j = 0; j <= 8; ++j) {
        kern::Pt point, normal;
        EXPECT_TRUE(kern::FacePointAndNormal(front, box.uLow + (box.uHigh - box.uLow) * i / 8,
                                             box.vLow + (box.vHigh - box.vLow) * j / 8, point, normal)
                        .ok());
        rise = std::max(rise, point.z - 10);
      }
    return rise;
  }
  static kern::DeformSettings Pressure() {
    kern::DeformSettings settings;
    settings.pressure = 1e5;
    settings.parts = 4;
    return settings;
  }
};

// The top of a block pressed up: the sides stretch up with it when they
// follow and stay where they are when held; either way the faces stay joined along every
// edge, the bottom's edges stay, and the block stays closed with its ids.
// Held neighbours make the plain deformation of the top within its shared
// edges: the same energy and volume.
TEST_F(DeformNeighboursTest, NeighboursFollowTheFaceOrStayWhereTheyAre) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  NumberItems(*block, 100, 200);
  kern::BodyPtr alone;
  kern::DeformReport plain;
  ASSERT_TRUE(kern::DeformFace(*block, Top(*block), Pressure(), alone, &plain).ok());
  double plainVolume = 0;
  ASSERT_TRUE(kern::Volume(*alone, 1e-7, plainVolume).ok());
  const struct {
    kern::NeighbourMode mode;
    bool sidesMove;
  } cases[] = {{kern::NeighbourMode::Follow, true},
               {kern::NeighbourMode::FollowTangent, true},
               {kern::NeighbourMode::Held, false},
               {kern::NeighbourMode::HeldTangent, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    kern::BodyPtr out;
    kern::DeformReport report;
    const kern::Outcome made = kern::DeformFaceWithNeighbours(*block, Top(*block), c.mode, Pressure(), out, &report);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_TRUE(kern::IsClosed(*out));
    EXPECT_LT(report.seamGap, 1e-6);
    EXPECT_LT(report.edgeResidual, 1e-6);
    EXPECT_EQ(FaceIds(*out), FaceIds(*block));
    EXPECT_EQ(kerntest::EdgeIds(*out), kerntest::EdgeIds(*block));
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-7, volume).ok());
    EXPECT_GT(volume, 1001);
    if (c.sidesMove) {
      EXPECT_GT(FrontRise(*out), 1e-3);
    } else {
      EXPECT_LT(FrontRise(*out), 1e-9);
      EXPECT_NEAR(report.energy, plain.energy, 1e-4 * plain.energy);
      EXPECT_NEAR(volume, plainVolume, 1e-4);
    }
    for (const kern::Ref& vertex : kern::Vertices(*out)) {
      kern::Pt corner;
      ASSERT_TRUE(kern::VertexPosition(vertex, corner).ok());
      if (corner.z < 5) {
        EXPECT_NEAR(corner.z, 0, 1e-7);
      }
    }
  }
}

// The top of a block whose front edge is rounded meets the round
// tangentially: the tangent modes keep it so while the top bulges, the
// others let a crease open there.
TEST_F(DeformNeighboursTest, TangentModesKeepTangentFacesTangent) {
  kern::BodyPtr block, rounded;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  kern::Ref frontTop;
  for (const kern::Ref& edge : kern::Edges(*block)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(edge, true, box).ok());
    if (box.low.z > 9.999 && box.high.y < 1e-3) frontTop = edge;
  }
  ASSERT_TRUE(kern::Fillet(*block, {{frontTop, 3, 3}}, rounded).ok());
  const struct {
    kern::NeighbourMode mode;
    bool tangent;
  } cases[] = {{kern::NeighbourMode::Follow, false},
               {kern::NeighbourMode::FollowTangent, true},
               {kern::NeighbourMode::Held, false},
               {kern::NeighbourMode::HeldTangent, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    kern::BodyPtr out;
    kern::DeformReport report;
    const kern::Outcome made =
        kern::DeformFaceWithNeighbours(*rounded, Top(*rounded), c.mode, Pressure(), out, &report);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_TRUE(kern::IsClosed(*out));
    // The round's ends lie on arcs of the flat sides, along which the two
    // nets can agree only nearly: a few parts in 1e5 of the bulge.
    EXPECT_LT(report.seamGap, 1e-4);
    if (c.tangent) {
      EXPECT_LT(report.seamAngle, 1e-4);
    } else {
      EXPECT_GT(report.seamAngle, 5e-3);
    }
  }
}

// A face with a hole has no one ring of neighbours: it deforms alone, its
// edges held, and the sides stay where they are.
TEST_F(DeformNeighboursTest, AFaceWithAHoleDeformsAlone) {
  kern::BodyPtr block, drill;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({5, 5, -1}, {5, 5, 11}, 1, 1, 1, nullptr, drill).ok());
  ASSERT_TRUE(kern::Subtract(*drill, *block).ok());
  kern::BodyPtr out;
  kern::DeformReport report;
  const kern::Outcome made =
      kern::DeformFaceWithNeighbours(*block, Top(*block), kern::NeighbourMode::Follow, Pressure(), out, &report);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_TRUE(kern::IsClosed(*out));
  EXPECT_GT(report.energy, 0);
  EXPECT_LT(report.edgeResidual, 1e-5);
  EXPECT_LT(FrontRise(*out), 1e-9);
}

// An unknown mode, bad settings and a sheet held nowhere are refused and
// make nothing.
TEST_F(DeformNeighboursTest, WhatCannotBeMadeIsRefused) {
  kern::BodyPtr sheet = Sheet();
  const kern::Ref face = kern::Faces(*sheet).front();
  kern::DeformSettings bad = Pressure();
  bad.parts = 0;
  const struct {
    const char* what;
    kern::NeighbourMode mode;
    kern::DeformSettings settings;
    int error;
  } cases[] = {{"unknown mode", static_cast<kern::NeighbourMode>(7), Pressure(), kern::err::BadArgument},
               {"no parts", kern::NeighbourMode::Follow, bad, kern::err::BadArgument},
               {"held nowhere", kern::NeighbourMode::Follow, Pressure(), kern::err::NotDone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr out;
    const kern::Outcome refused = kern::DeformFaceWithNeighbours(*sheet, face, c.mode, c.settings, out);
    EXPECT_EQ(refused.error, c.error);
    EXPECT_FALSE(refused.text.empty());
    EXPECT_FALSE(out);
  }
}

}  // namespace
