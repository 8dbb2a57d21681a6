// A projection's parameters, given in a periodic surface's own period,
// moved into the range of a face lying across the period's start (half a
// cylinder from three quarters of a turn to five quarters): a point a hair
// outside either end of the face stays beside that end, where the face's
// border takes it, and one inside lands inside.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>

#include <numbers>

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

}  // namespace
