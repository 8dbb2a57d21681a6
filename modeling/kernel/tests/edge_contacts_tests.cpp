// A projection's parameters, given in a periodic surface's own period,
// moved into the range of a face lying across the period's start (half a
// cylinder from three quarters of a turn to five quarters): a point a hair
// outside either end of the face stays beside that end, where the face's
// border takes it, and one inside lands inside. A section's contact on
// such a half cylinder's side at the ends of its top edge, where the flat
// face across the end lies in the plane across the edge.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <numbers>

#include "kernel/Booleans.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/EdgeContacts.h"

namespace {

TEST(InFaceRange, MovesAFootByWholePeriodsToBesideTheFace) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const Handle(Geom_CylindricalSurface) surface = new Geom_CylindricalSurface(gp_Ax3(), 2);
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(surface, 0.75 * kTurn, 1.25 * kTurn, 0, 3, 1e-7).Face();
  struct Row {
    const char* what;
    double u, expected;
  };
  const Row rows[] = {{"a hair before the start", 0.75 * kTurn - 1e-12, 0.75 * kTurn - 1e-12},
                      {"a hair past the end", 0.25 * kTurn + 1e-12, 1.25 * kTurn + 1e-12},
                      {"inside, past the period's start", 0.1 * kTurn, 1.1 * kTurn},
                      {"inside, before it", 0.9 * kTurn, 0.9 * kTurn}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    double u = row.u, v = 1.5;
    kern::detail::InFaceRange(face, *surface, u, v);
    EXPECT_NEAR(u, row.expected, 1e-9);
    EXPECT_EQ(v, 1.5);
  }
}

// The half x >= 0 of the upright cylinder of radius 2 and height 3 drawn
// from a quarter turn (so that its side's range, three quarters of a turn
// to five quarters, lies across its surface's period start), cut by the
// plane x = 0 across both ends of its top edge. The contact down the side
// at the chord d from an end: the side's point below the end, its normal
// away from the axis there. The flat end face holds that point too, but its
// normal runs along the edge: no section's contact; where the side does not
// reach d, there is none.
TEST(ContactBeside, TakesTheSideAtAnEndSquareToTheEdgeNotTheEndFace) {
  ASSERT_TRUE(kern::Start().ok());
  constexpr double kR = 2, kH = 3, kPi = std::numbers::pi;
  kern::BodyPtr rim, disc, body, cut;
  ASSERT_TRUE(kern::EllipseEdge({0, 0, 0}, {0, 0, 1}, {kR, 0, 0}, 1, kPi / 2, 5 * kPi / 2, rim).ok());
  ASSERT_TRUE(kern::CoverWireFacing(*rim, {0, 0, -1}, disc).ok());
  ASSERT_TRUE(kern::ExtrudeFace(kern::Faces(*disc).front(), {0, 0, kH}, 0, body).ok());
  ASSERT_TRUE(kern::Block({-5, -5, -1}, {0, 5, kH + 1}, cut).ok());
  ASSERT_TRUE(kern::Subtract(*cut, *body).ok());
  const TopoDS_Shape& shape = kern::detail::Data(*body).shape;
  TopoDS_Face side, top;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current());
    const BRepAdaptor_Surface surface(face);
    if (surface.GetType() == GeomAbs_Cylinder) side = face;
    if (surface.GetType() == GeomAbs_Plane && std::fabs(surface.Plane().Location().Z() - kH) < 1e-9 &&
        surface.Plane().Axis().Direction().IsParallel(gp::DZ(), 1e-9))
      top = face;
  }
  ASSERT_FALSE(side.IsNull());
  ASSERT_FALSE(top.IsNull());
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  struct Row {
    const char* what;
    double y;  // of the end: at the side's range's end (y = 2), its start
    double d;
    bool anyStart;
    bool found;
  };
  const Row rows[] = {
      {"at the range's end, the parameters as projected", kR, 1.5, false, true},
      {"at the range's end, moved into the range", kR, 1.5, true, true},
      {"at the range's start", -kR, 1.5, false, true},
      {"past the side's foot", kR, kH + 0.5, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    gp_Pnt contact;
    gp_Dir normal;
    const bool found = kern::detail::ContactBeside(side, top, &edgeFaces, gp_Pnt(0, row.y, kH), gp::DX(), -gp::DZ(),
                                                   row.d, contact, normal, row.anyStart);
    EXPECT_EQ(found, row.found);
    if (!found || !row.found) continue;
    EXPECT_LT(contact.Distance(gp_Pnt(0, row.y, kH - row.d)), 1e-7);
    EXPECT_LT(normal.Angle(gp_Dir(0, row.y, 0)), 1e-7);
  }
}

}  // namespace
