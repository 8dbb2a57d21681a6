// Edges evaluated on their working range: the curve's own parameters, or
// the negated ones of the reversed curve for an edge running against its
// curve, with derivatives taken with respect to that parameter; checked
// against circles and helices worked out by hand.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <numbers>

#include "kernel/CurveEval.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr double kWorkingRangePi = std::numbers::pi;
constexpr double kRadius = 2;

struct Expected {
  kern::Pt point, first, second;
};

void WorkingRangeExpectNear(const kern::Pt& got, const kern::Pt& want, double tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

kern::BodyPtr WorkingRangeEdgeBody(TopoDS_Shape edge) { return kern::detail::MakeBody(edge, kern::BodyKind::Edge); }

// A quarter circle of radius 2 about the origin from angle 0 to pi/2, as it
// is, turned against its curve, or moved by (1, 2, 3).
kern::BodyPtr WorkingRangeQuarter(bool reversed, bool moved) {
  TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(new Geom_Circle(gp_Ax2(), kRadius), 0, kWorkingRangePi / 2).Edge();
  if (reversed) edge.Reverse();
  if (moved) {
    gp_Trsf shift;
    shift.SetTranslation(gp_Vec(1, 2, 3));
    edge.Move(TopLoc_Location(shift));
  }
  return WorkingRangeEdgeBody(edge);
}

// One turn of a helix of radius 2 and pitch 3 about z: a straight line in
// the parameters of a cylinder, (u, v) = (a s, b s) with (a, b) of unit length.
constexpr double kPitch = 3;
const double kA = 2 * kWorkingRangePi / std::hypot(2 * kWorkingRangePi, kPitch);
const double kWorkingRangeB = kPitch / std::hypot(2 * kWorkingRangePi, kPitch);
const double kWorkingRangeTurn = std::hypot(2 * kWorkingRangePi, kPitch);
constexpr double kWorkingRangeRise = kPitch / (2 * kWorkingRangePi);

kern::BodyPtr Helix() {
  Handle(Geom_CylindricalSurface) cylinder = new Geom_CylindricalSurface(gp_Ax3(), kRadius);
  Handle(Geom2d_Line) line = new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(kA, kWorkingRangeB));
  return WorkingRangeEdgeBody(BRepBuilderAPI_MakeEdge(line, cylinder, 0, kWorkingRangeTurn).Edge());
}

Expected OnHelix(double s) {
  const double u = kA * s;
  return {{kRadius * std::cos(u), kRadius * std::sin(u), kWorkingRangeB * s},
          {-kRadius * kA * std::sin(u), kRadius * kA * std::cos(u), kWorkingRangeB},
          {-kRadius * kA * kA * std::cos(u), -kRadius * kA * kA * std::sin(u), 0}};
}

TEST(KernelWorkingRange, EdgesAnswerOnTheirWorkingRange) {
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> make;
    double start, end;
    // What the working parameter w gives.
    std::function<Expected(double)> at;
    double curvature;
    double tolerance;
  };
  const Case cases[] = {
      {"quarter circle", [] { return WorkingRangeQuarter(false, false); }, 0, kWorkingRangePi / 2,
       [](double w) {
         return Expected{{kRadius * std::cos(w), kRadius * std::sin(w), 0},
                         {-kRadius * std::sin(w), kRadius * std::cos(w), 0},
                         {-kRadius * std::cos(w), -kRadius * std::sin(w), 0}};
       },
       1 / kRadius, 1e-12},
      // The reversed curve at w is the curve at -w, run the other way.
      {"reversed quarter circle", [] { return WorkingRangeQuarter(true, false); }, -kWorkingRangePi / 2, 0,
       [](double w) {
         return Expected{{kRadius * std::cos(-w), kRadius * std::sin(-w), 0},
                         {kRadius * std::sin(-w), -kRadius * std::cos(-w), 0},
                         {-kRadius * std::cos(-w), -kRadius * std::sin(-w), 0}};
       },
       1 / kRadius, 1e-12},
      {"moved quarter circle", [] { return WorkingRangeQuarter(false, true); }, 0, kWorkingRangePi / 2,
       [](double w) {
         return Expected{{1 + kRadius * std::cos(w), 2 + kRadius * std::sin(w), 3},
                         {-kRadius * std::sin(w), kRadius * std::cos(w), 0},
                         {-kRadius * std::cos(w), -kRadius * std::sin(w), 0}};
       },
       1 / kRadius, 1e-12},
      // Curvature R / (R^2 + c^2) with c the rise per radian.
      {"helix", Helix, 0, kWorkingRangeTurn, OnHelix, kRadius / (kRadius * kRadius + kWorkingRangeRise * kWorkingRangeRise), 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.make();
    const kern::Ref edge = kern::Edges(*body).front();
    double start = 0, end = 0;
    ASSERT_TRUE(kern::EdgeWorkingRange(edge, start, end).ok());
    EXPECT_NEAR(start, c.start, 1e-12);
    EXPECT_NEAR(end, c.end, 1e-12);
    for (double t : {0.0, 0.25, 0.6, 1.0}) {
      SCOPED_TRACE(t);
      kern::Pt p, d1, d2;
      ASSERT_TRUE(kern::EdgeWorkingDerivatives(edge, t, p, d1, d2).ok());
      const Expected want = c.at(start + t * (end - start));
      WorkingRangeExpectNear(p, want.point, c.tolerance, "point");
      WorkingRangeExpectNear(d1, want.first, c.tolerance, "first derivative");
      WorkingRangeExpectNear(d2, want.second, c.tolerance, "second derivative");
      // The curvature of either depends on neither parametrisation nor sense.
      kern::Pt q, dt, k;
      ASSERT_TRUE(kern::EdgeDerivatives(edge, t, q, dt, k).ok());
      const double curvature = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
      EXPECT_NEAR(curvature, c.curvature, 1e-9);
    }
  }
}

TEST(KernelWorkingRange, AReversedEdgeStartsWhereItsCurveEnds) {
  kern::BodyPtr body = WorkingRangeQuarter(true, false);
  const kern::Ref edge = kern::Edges(*body).front();
  bool reversed = false;
  ASSERT_TRUE(kern::EdgeRunsAgainstCurve(edge, reversed).ok());
  EXPECT_TRUE(reversed);
  kern::Pt p, d1, d2;
  ASSERT_TRUE(kern::EdgeWorkingDerivatives(edge, 0, p, d1, d2).ok());
  WorkingRangeExpectNear(p, {0, kRadius, 0}, 1e-12, "start");
  ASSERT_TRUE(kern::EdgeWorkingDerivatives(edge, 1, p, d1, d2).ok());
  WorkingRangeExpectNear(p, {kRadius, 0, 0}, 1e-12, "end");
}

}  // namespace
