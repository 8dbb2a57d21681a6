// Regions cut from a body along edges of their own that lie on its faces:
// from an upright cylinder a rounding's region round the top rim, touching
// the top and the side along its circles, and a groove's round the side,
// crossing it only along two circles; from a ring (a disc turned round the
// axis) a groove's round its outer equator, whole or cut flat, and from a
// ball one round its equator. The curved face's range starts anywhere
// round its period (as a body made from a circle drawn from any angle has
// it), while a projection gives a point's parameters in the surface's own
// period.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <numbers>
#include <utility>

#include "kernel/Booleans.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/CutAlongEdges.h"
#include "sound_solid.h"

namespace {

constexpr double kCutPi = std::numbers::pi;
constexpr double kRimRadius = 3, kRimHeight = 4;

// The cylinder about the z axis from z = 0 up, its side's range starting
// at the angle start (from x).
kern::BodyPtr CylinderSeamedAt(double start) {
  kern::BodyPtr rim, disc, cylinder;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {kRimRadius, 0, 0}, 1, start, start + 2 * kCutPi, rim).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, kRimHeight}, 0, cylinder).ok());
  return cylinder;
}

// The outline in (r, z) (as x and z) turned once round the axis from x.
kern::BodyPtr Turned(const TopoDS_Wire& outline) {
  BRepPrimAPI_MakeRevol ring(BRepBuilderAPI_MakeFace(outline, Standard_True).Face(), gp_Ax1(gp::Origin(), gp::DZ()),
                             2 * kCutPi);
  return kern::detail::MakeBody(ring.Shape());
}

// The quarter circle of radius d about (R - d, H - d) from the top to the
// side, closed round the rim outside the cylinder by (R + d, H - d),
// (R + d, H + d), (R - d, H + d).
kern::BodyPtr RoundingRegion(double d) {
  const double in = kRimRadius - d, out = kRimRadius + d, down = kRimHeight - d, up = kRimHeight + d;
  const gp_Pnt onTop(in, 0, kRimHeight), onSide(kRimRadius, 0, down);
  const gp_Pnt middle(in + d * std::numbers::sqrt2 / 2, 0, down + d * std::numbers::sqrt2 / 2);
  BRepBuilderAPI_MakePolygon round(onSide, gp_Pnt(out, 0, down), gp_Pnt(out, 0, up), gp_Pnt(in, 0, up));
  round.Add(onTop);
  BRepBuilderAPI_MakeWire outline;
  outline.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(onTop, middle, onSide).Value()));
  outline.Add(round.Wire());
  return Turned(outline.Wire());
}

// What the rounding takes: the square of side d at the rim less the
// quarter disc, turned round the axis (Pappus).
double RoundingTakes(double d) {
  const double square = d * d * (kRimRadius - d / 2);
  const double quarter = kCutPi * d * d / 4 * (kRimRadius - d + 4 * d / (3 * kCutPi));
  return 2 * kCutPi * (square - quarter);
}

// The square (R, H/2 - d), (R - d, H/2), (R, H/2 + d), (R + d, H/2): it
// crosses the side only along the circles of its corners on it.
kern::BodyPtr GrooveRegion(double d) {
  const double z = kRimHeight / 2;
  BRepBuilderAPI_MakePolygon square(gp_Pnt(kRimRadius, 0, z - d), gp_Pnt(kRimRadius - d, 0, z),
                                    gp_Pnt(kRimRadius, 0, z + d), gp_Pnt(kRimRadius + d, 0, z), Standard_True);
  return Turned(square.Wire());
}

// The groove's triangle inside the side, of area d^2, its centre R - d / 3
// from the axis.
double GrooveTakes(double d) { return 2 * kCutPi * (kRimRadius - d / 3) * d * d; }

// The ring: the disc of radius kTube about (kRingRadius, 0) in the plane
// y = 0, its circle drawn from the angle start (from x), turned round the
// z axis, and cut flat at z = -kRingFloor (so that, as the bodies blended
// are, it has edges and more than one face).
constexpr double kRingRadius = 3, kTube = 1, kRingAngle = 0.5, kRingFloor = 0.9;
kern::BodyPtr WholeRingSeamedAt(double start) {
  kern::BodyPtr circle, disc, ring;
  EXPECT_TRUE(
      kern::EllipseEdge({kRingRadius, 0, 0}, {0, 1, 0}, {kTube, 0, 0}, 1, start, start + 2 * kCutPi, circle).ok());
  EXPECT_TRUE(kern::CoverWireFacing(*circle, {0, -1, 0}, disc).ok());
  EXPECT_TRUE(kern::RevolveFace(kern::Faces(*disc).front(), {0, 0, 0}, {0, 0, 1}, 2 * kCutPi, 0, ring).ok());
  return ring;
}
kern::BodyPtr RingSeamedAt(double start) {
  kern::BodyPtr ring = WholeRingSeamedAt(start), below;
  EXPECT_TRUE(kern::Block({-10, -10, -10}, {10, 10, -kRingFloor}, below).ok());
  EXPECT_TRUE(kern::Subtract(*below, *ring).ok());
  return ring;
}

// The ring's volume: the tube's disc less its segment under the floor
// (whose centre lies kRingRadius from the axis), turned round it.
double RingVolume() {
  const double beta = std::acos(kRingFloor / kTube);
  const double segment = kTube * kTube * (beta - std::sin(beta) * std::cos(beta));
  return 2 * kCutPi * kRingRadius * (kCutPi * kTube * kTube - segment);
}

// The quadrilateral through the circle of radius kTube about (centre, 0) at
// the angles a and -a from its outer end, 0.4 in from their chord and 0.5
// out past that end: on the tube's circle, or on a ball's at the axis.
kern::BodyPtr GrooveRegionAbout(double centre) {
  const double x = centre + kTube * std::cos(kRingAngle), z = kTube * std::sin(kRingAngle);
  BRepBuilderAPI_MakePolygon outline(gp_Pnt(x, 0, -z), gp_Pnt(x - 0.4, 0, 0), gp_Pnt(x, 0, z),
                                     gp_Pnt(centre + kTube + 0.5, 0, 0), Standard_True);
  return Turned(outline.Wire());
}
kern::BodyPtr RingGrooveRegion() { return GrooveRegionAbout(kRingRadius); }

// What that groove takes, turned round the axis (Pappus): the triangle
// inside the chord and the circle's segment outside it.
double GrooveTakesAbout(double centre) {
  constexpr double a = kRingAngle, r = kTube;
  const double x = centre + r * std::cos(a), height = 2 * r * std::sin(a);
  const double triangle = height * 0.4 / 2, segment = r * r / 2 * (2 * a - std::sin(2 * a));
  const double segmentFrom = 4 * r * std::pow(std::sin(a), 3) / (3 * (2 * a - std::sin(2 * a)));
  return 2 * kCutPi * (triangle * (x - 0.4 / 3) + segment * (centre + segmentFrom));
}
double RingGrooveTakes() { return GrooveTakesAbout(kRingRadius); }

TEST(CutAlongItsEdges, TakesARegionFromAFaceStartingAnywhereRoundItsPeriod) {
  ASSERT_TRUE(kern::Start().ok());
  constexpr double kD = 0.6;
  const double cylinder = kCutPi * kRimRadius * kRimRadius * kRimHeight;
  const double ring = RingVolume();
  struct Row {
    const char* what;
    kern::BodyPtr (*body)(double start);
    double start;
    kern::BodyPtr region;
    double whole, takes;
  };
  const Row rows[] = {
      {"rounding, the side from the period's start", CylinderSeamedAt, 0, RoundingRegion(kD), cylinder,
       RoundingTakes(kD)},
      {"rounding, the side from a third of a turn on", CylinderSeamedAt, 2, RoundingRegion(kD), cylinder,
       RoundingTakes(kD)},
      {"rounding, the side from before the period's start", CylinderSeamedAt, -2, RoundingRegion(kD), cylinder,
       RoundingTakes(kD)},
      {"groove, the side from the period's start", CylinderSeamedAt, 0, GrooveRegion(kD), cylinder, GrooveTakes(kD)},
      {"groove, the side from a third of a turn on", CylinderSeamedAt, 2, GrooveRegion(kD), cylinder,
       GrooveTakes(kD)},
      {"groove, the side from past half a turn", CylinderSeamedAt, 4.5, GrooveRegion(kD), cylinder, GrooveTakes(kD)},
      {"groove, the side from before the period's start", CylinderSeamedAt, -2, GrooveRegion(kD), cylinder,
       GrooveTakes(kD)},
      {"ring's groove, the tube from the period's start", RingSeamedAt, 0, RingGrooveRegion(), ring,
       RingGrooveTakes()},
      {"ring's groove, the tube from just short of a turn", RingSeamedAt, 6, RingGrooveRegion(), ring,
       RingGrooveTakes()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const kern::BodyPtr body = row.body(row.start);
    kern::BodyPtr out;
    const kern::Outcome cut = kern::detail::CutAlongItsEdges(*row.region, *body, out);
    EXPECT_TRUE(cut.ok()) << cut.text;
    if (!cut.ok()) continue;
    kerntest::ExpectSoundSolid(*out);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    EXPECT_NEAR(volume, row.whole - row.takes, 1e-9 * row.whole);
  }
}

// A body of one face, closed round on itself (the whole ring, its tube
// drawn from its period's start or from just short of a turn on; a ball
// of radius kTube, its poles on the axis): its box is the only one to
// find the face in, and the groove round its outer equator is cut as on
// the ring cut flat.
TEST(CutAlongItsEdges, TakesARegionFromABodyOfOneFace) {
  ASSERT_TRUE(kern::Start().ok());
  kern::BodyPtr ball;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, kTube, ball).ok());
  struct Row {
    const char* what;
    kern::BodyPtr body;
    double centre;  // of the circle turned round the axis
    double whole;
  };
  const double ring = 2 * kCutPi * kRingRadius * kCutPi * kTube * kTube;
  const Row rows[] = {
      {"whole ring, the tube from the period's start", WholeRingSeamedAt(0), kRingRadius, ring},
      {"whole ring, the tube from just short of a turn", WholeRingSeamedAt(6), kRingRadius, ring},
      {"ball", std::move(ball), 0, 4 * kCutPi * kTube * kTube * kTube / 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(kern::Faces(*row.body).size(), 1u);
    kern::BodyPtr out;
    const kern::Outcome cut = kern::detail::CutAlongItsEdges(*GrooveRegionAbout(row.centre), *row.body, out);
    EXPECT_TRUE(cut.ok()) << cut.text;
    if (!cut.ok()) continue;
    kerntest::ExpectSoundSolid(*out);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    EXPECT_NEAR(volume, row.whole - GrooveTakesAbout(row.centre), 1e-9 * row.whole);
  }
}

}  // namespace
