// Regions cut from an upright cylinder along edges of their own that lie
// on its faces: a rounding's region round the top rim, touching the top and
// the side along its circles, and a groove's round the side, crossing it
// only along two circles. The side's range starts anywhere round its
// period (as a body made from a circle drawn from any angle has it), while
// a projection gives a point's parameters in the surface's own period.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>

#include <numbers>

#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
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
  const gp_Pnt onTop(kRimRadius - d, 0, kRimHeight), onSide(kRimRadius, 0, kRimHeight - d);
  const gp_Pnt middle(kRimRadius - d + d * std::numbers::sqrt2 / 2, 0, kRimHeight - d + d * std::numbers::sqrt2 / 2);
  BRepBuilderAPI_MakePolygon round(onSide, gp_Pnt(kRimRadius + d, 0, kRimHeight - d),
                                   gp_Pnt(kRimRadius + d, 0, kRimHeight + d), gp_Pnt(kRimRadius - d, 0, kRimHeight + d));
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

TEST(CutAlongItsEdges, TakesARegionFromASideStartingAnywhereRoundItsPeriod) {
  ASSERT_TRUE(kern::Start().ok());
  constexpr double kD = 0.6;
  struct Row {
    const char* what;
    kern::BodyPtr (*region)(double);
    double (*takes)(double);
    double start;
  };
  const Row rows[] = {
      {"rounding, the side from the period's start", RoundingRegion, RoundingTakes, 0},
      {"rounding, the side from a third of a turn on", RoundingRegion, RoundingTakes, 2},
      {"rounding, the side from before the period's start", RoundingRegion, RoundingTakes, -2},
      {"groove, the side from the period's start", GrooveRegion, GrooveTakes, 0},
      {"groove, the side from a third of a turn on", GrooveRegion, GrooveTakes, 2},
      {"groove, the side from past half a turn", GrooveRegion, GrooveTakes, 4.5},
      {"groove, the side from before the period's start", GrooveRegion, GrooveTakes, -2},
  };
  const double whole = kCutPi * kRimRadius * kRimRadius * kRimHeight;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const kern::BodyPtr cylinder = CylinderSeamedAt(row.start);
    const kern::BodyPtr region = row.region(kD);
    kern::BodyPtr out;
    const kern::Outcome cut = kern::detail::CutAlongItsEdges(*region, *cylinder, out);
    EXPECT_TRUE(cut.ok()) << cut.text;
    if (!cut.ok()) continue;
    kerntest::ExpectSoundSolid(*out);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    const double expected = whole - row.takes(kD);
    EXPECT_NEAR(volume, expected, 1e-9 * expected);
  }
}

}  // namespace
