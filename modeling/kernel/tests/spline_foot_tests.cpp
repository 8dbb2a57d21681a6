// Feet on B-spline edges found span by span agree with the kernel's
// projection over the whole curve: for curves of several forms, placed and
// reversed edges, points all round them, and a curve changed in place
// between two questions.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>

#include "kernel/CurveEval.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

// Samples at at s = i / (count - 1), so s runs from 0 to 1 with both ends included and count must
// be at least 2. The curve passes through the samples within the fit, but its own parameter need
// not equal s.
Handle(Geom_BSplineCurve) Through(int count, const std::function<gp_Pnt(double)>& at) {
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, count);
  for (int i = 0; i < count; ++i) points->SetValue(i + 1, at(static_cast<double>(i) / (count - 1)));
  GeomAPI_Interpolate fit(points, false, 1e-9);
  fit.Perform();
  return fit.Curve();
}

// A half circle of radius 2 in the plane z = 0, from (2, 0, 0) over (0, 2, 0) to (-2, 0, 0). Its
// 200 samples give it many short spans.
Handle(Geom_BSplineCurve) Hump() {
  return Through(200, [](double s) {
    const double a = std::numbers::pi * s;
    return gp_Pnt(2 * std::cos(a), 2 * std::sin(a), 0);
  });
}

// Two full sine periods while x goes from 0 to 8, with z rising to 0.5, so the curve lies in no
// plane.
Handle(Geom_BSplineCurve) Wave() {
  return Through(60, [](double s) { return gp_Pnt(8 * s, std::sin(4 * std::numbers::pi * s), 0.5 * s * s); });
}

// A rational curve: most of a circle.
Handle(Geom_BSplineCurve) SplineFootArc() {
  const Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(gp_Pnt(1, 1, 0), gp_Dir(0, 0, 1)), 3);
  // The trim keeps 5.3 of the full 6.28 radians, so the curve stays open and has two ends.
  return GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(circle, 0.2, 5.5));
}

// Degree 5 with a loop and a straight stretch.
Handle(Geom_BSplineCurve) Loop() {
  TColgp_Array1OfPnt poles(1, 8);
  const double xyz[8][3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {1, 3, 0}, {1, -1, 0}, {5, -1, 0}, {6, -1, 0}, {7, -1, 0}};
  for (int i = 0; i < 8; ++i) poles.SetValue(i + 1, gp_Pnt(xyz[i][0], xyz[i][1], xyz[i][2]));
  TColStd_Array1OfReal knots(1, 4);
  TColStd_Array1OfInteger mults(1, 4);
  const double k[4] = {0, 0.3, 0.7, 1};
  // The multiplicities must add up to poles + degree + 1, here 6 + 1 + 1 + 6 = 14 = 8 + 5 + 1.
  // Changing the poles or the degree means changing these as well.
  const int m[4] = {6, 1, 1, 6};
  for (int i = 0; i < 4; ++i) knots.SetValue(i + 1, k[i]), mults.SetValue(i + 1, m[i]);
  return new Geom_BSplineCurve(poles, knots, mults, 5);
}

// Poles with clamped uniform knots; an inner knot of full multiplicity
// where asked, which leaves a corner.
Handle(Geom_BSplineCurve) ByPoles(std::initializer_list<gp_Pnt> points, int degree, bool corner) {
  TColgp_Array1OfPnt poles(1, static_cast<int>(points.size()));
  int i = 1;
  for (const gp_Pnt& p : points) poles.SetValue(i++, p);
  // Without a corner the inner knots are simple and their number follows from the poles: 7 poles
  // of degree 3 give 3, and 4 poles give none, a single span. With a corner the one inner knot has
  // multiplicity degree, which fits only when there are 2 * degree + 1 poles, such as 7 for degree
  // 3.
  const int inner = corner ? 1 : poles.Length() - degree - 1;
  TColStd_Array1OfReal knots(1, inner + 2);
  TColStd_Array1OfInteger mults(1, inner + 2);
  for (int k = 1; k <= inner + 2; ++k) {
    knots.SetValue(k, k - 1.0);
    mults.SetValue(k, corner ? degree : 1);
  }
  // The loop gave the end knots the inner multiplicity. Raising both to degree + 1 makes the curve
  // start at the first pole and end at the last.
  mults.SetValue(1, degree + 1);
  mults.SetValue(inner + 2, degree + 1);
  return new Geom_BSplineCurve(poles, knots, mults, degree);
}

Handle(Geom_BSplineCurve) SplineFootStraight() {
  return Through(4, [](double s) { return gp_Pnt(10 * s, 0, 0); });
}

// The edge holds the handle it is given and not a copy, so a later change to the curve's poles
// reaches the body too. Placing and reversing act on the edge alone and leave the curve as it was.
kern::BodyPtr EdgeBody(const Handle(Geom_BSplineCurve)& curve, bool placed, bool reversed) {
  TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve).Edge();
  if (placed) {
    gp_Trsf move;
    move.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 1, 1)), 0.7);
    gp_Trsf shift;
    shift.SetTranslation(gp_Vec(3, -2, 5));
    // The product applies its right factor first: the edge is turned about the origin, then
    // shifted.
    edge.Move(TopLoc_Location(shift * move));
  }
  if (reversed) edge.Reverse();
  return kern::detail::MakeBody(edge, kern::BodyKind::Edge);
}

// The other fields mean something only when ok is true; ExpectSame does not read them otherwise.
struct Foot {
  bool ok = false;
  kern::Pt point, tangent;
  double t = 0;
};

Foot Fast(const kern::Ref& edge, const kern::Pt& p) {
  Foot f;
  f.ok = kern::EdgeClosestPoint(edge, p, f.point, f.tangent, f.t).ok();
  return f;
}

// The reference answer that Fast is measured against.
Foot Full(const kern::Ref& edge, const kern::Pt& p) {
  Foot f;
  f.ok = kern::EdgeClosestPointFullSearch(edge, p, f.point, f.tangent, f.t).ok();
  return f;
}

// Two refusals count as agreement, so callers that need a foot must check for one themselves. The
// ASSERT leaves only this function, and the calling loop goes on to its next point. Tangents are
// compared with their sign, so on a reversed edge both searches must also agree on direction.
void ExpectSame(const Foot& fast, const Foot& full, const kern::Pt& p) {
  SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
  ASSERT_EQ(fast.ok, full.ok);
  if (!fast.ok) return;
  EXPECT_NEAR(fast.point.x, full.point.x, 1e-9);
  EXPECT_NEAR(fast.point.y, full.point.y, 1e-9);
  EXPECT_NEAR(fast.point.z, full.point.z, 1e-9);
  EXPECT_NEAR(fast.t, full.t, 1e-9);
  EXPECT_NEAR(fast.tangent.x, full.tangent.x, 1e-9);
  EXPECT_NEAR(fast.tangent.y, full.tangent.y, 1e-9);
  EXPECT_NEAR(fast.tangent.z, full.tangent.z, 1e-9);
}

// Points on an uneven grid over the box round the curve and half as much
// again on every side, so that none lies on a line of symmetry.
void ForPointsAround(const kern::Ref& edge, const std::function<void(const kern::Pt&)>& visit) {
  const TopoDS_Edge e = TopoDS::Edge(kern::detail::Resolve(edge));
  double first = 0, last = 0;
  // This overload returns the curve with the edge's location applied, so the box and the visited
  // points lie where a placed edge really is.
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(e, first, last);
  // The box starts inside out, so the first sample sets both bounds.
  gp_XYZ low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
  for (int i = 0; i <= 50; ++i) {
    const gp_XYZ p = curve->Value(first + (last - first) * i / 50).XYZ();
    for (int c = 1; c <= 3; ++c) {
      low.SetCoord(c, std::min(low.Coord(c), p.Coord(c)));
      high.SetCoord(c, std::max(high.Coord(c), p.Coord(c)));
    }
  }
  const gp_XYZ span = high - low;
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j)
      for (int k = 0; k < 3; ++k) {
        // The fractions run from about -0.39 to 1.32 in x, -0.33 to 1.39 in y and -0.31 to 1.03 in
        // z, where 0 and 1 are the sides of the box.
        const double fx = -0.5 + 2 * (i + 0.37) / 7, fy = -0.5 + 2 * (j + 0.61) / 7, fz = -0.5 + 2 * (k + 0.29) / 3;
        // A flat curve has no extent in z. Adding 1 still spreads the three layers, to about
        // -0.31, 0.36 and 1.03 for the hump, instead of leaving them all in its plane.
        visit({low.X() + fx * span.X(), low.Y() + fy * span.Y(), low.Z() + fz * (span.Z() + 1)});
      }
}

TEST(KernelSplineFeet, AgreeWithTheWholeCurveProjection) {
  struct Case {
    const char* what;
    Handle(Geom_BSplineCurve) curve;
    bool placed, reversed;
  } const cases[] = {
      {"200-point hump", Hump(), false, false}, {"wave in space", Wave(), false, false},
      {"rational arc", SplineFootArc(), false, false},    {"degree 5 loop", Loop(), false, false},
      {"placed hump", Hump(), true, false},     {"reversed, placed wave", Wave(), true, true},
      {"straight", SplineFootStraight(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kern::BodyPtr body = EdgeBody(c.curve, c.placed, c.reversed);
    const kern::Ref edge = kern::Edges(*body).front();
    int found = 0;
    ForPointsAround(edge, [&](const kern::Pt& p) {
      const Foot fast = Fast(edge, p);
      found += fast.ok ? 1 : 0;
      ExpectSame(fast, Full(edge, p), p);
      // Asked again, from the prepared spans.
      ExpectSame(Fast(edge, p), fast, p);
    });
    // Without this a curve for which both searches refused every point would pass.
    EXPECT_GT(found, 0);
  }
}

// Beyond the end of a straight curve no line meets it at a right angle.
TEST(KernelSplineFeet, NoFootBeyondAStraightEnd) {
  const kern::BodyPtr body = EdgeBody(SplineFootStraight(), false, false);
  const kern::Ref edge = kern::Edges(*body).front();
  // The nearest point is the end (10, 0, 0), but the line to it from (12, 1, 0) is not square to
  // the curve, so both searches must refuse and not fall back on the end.
  EXPECT_FALSE(Fast(edge, {12, 1, 0}).ok);
  EXPECT_FALSE(Full(edge, {12, 1, 0}).ok);
  const Foot inside = Fast(edge, {4, 1, 0});
  ASSERT_TRUE(inside.ok);
  EXPECT_NEAR(inside.point.x, 4, 1e-9);
  // t is a fraction of the way along the edge, not a length: 4 of 10 units gives 0.4.
  EXPECT_NEAR(inside.t, 0.4, 1e-9);
}

// An end counts as a foot where the point lies at it, or where the line
// from the point meets the curve at a right angle there up to rounding.
TEST(KernelSplineFeet, EndsCountAsTheWholeCurveProjectionCountsThem) {
  // The slight bend keeps the tangents at the two ends from being parallel, so the directions
  // below are taken from the derivative at each end.
  const Handle(Geom_BSplineCurve) curve = Through(4, [](double s) { return gp_Pnt(10 * s, 0.3 * s * s, 0); });
  const kern::BodyPtr body = EdgeBody(curve, false, false);
  const kern::Ref edge = kern::Edges(*body).front();
  struct Case {
    const char* what;
    double along, across;
    bool found;
  } const cases[] = {
      {"at the end", 0, 0, true},
      {"a hair beyond the end", 1e-9, 0, true},
      {"just beyond the end", 1e-4, 0, false},
      {"square off the end", 0, 1, true},
      {"off the end, the foot beyond it by rounding", 1e-12, 1, true},
      {"off the end, the foot beyond it", 1e-8, 1, false},
      {"off the end, the foot before it", -1e-8, 1, true},
  };
  for (const bool start : {false, true}) {
    gp_Pnt end;
    gp_Vec d;
    curve->D1(start ? curve->FirstParameter() : curve->LastParameter(), end, d);
    // The derivative points into the curve at its start and out of it at its end. After the sign
    // change, a positive along lies beyond the curve at either end.
    const gp_Vec along = d.Normalized() * (start ? -1 : 1);
    // A quarter turn in the xy plane, which is square to the curve because the curve lies in z =
    // 0. Both vectors have unit length, so the table's numbers are distances.
    const gp_Vec across(-along.Y(), along.X(), 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (start ? " (start)" : " (end)"));
      const gp_Pnt q = end.Translated(along * c.along + across * c.across);
      const kern::Pt p{q.X(), q.Y(), q.Z()};
      const Foot fast = Fast(edge, p);
      // Checked against the table as well as against the full search, so that both being wrong in
      // the same way still fails.
      EXPECT_EQ(fast.ok, c.found);
      ExpectSame(fast, Full(edge, p), p);
    }
  }
}

// Points where feet lie where a span meets the next, where two feet lie
// close together, or where a closed curve meets itself.
TEST(KernelSplineFeet, AgreeAtCornersSeamsAndFlatStretches) {
  // The poles mirror each other about x = 2 and the query point has x = 2, so the middle of the
  // arch is a foot and any other foot has a twin on the far side.
  const Handle(Geom_BSplineCurve) arch = ByPoles({{0, 0, 0}, {0.4, 1.5, -0.1}, {3.6, 1.5, -0.1}, {4, 0, 0}}, 3, false);
  // The inner knot puts the curve on its fourth pole, (3, 0, 0), where the direction jumps from
  // (1, -1, 0) to (0, -1, 1).
  const Handle(Geom_BSplineCurve) corner =
      ByPoles({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {3, -1, 1}, {4, -2, 0}, {5, -2, 0}}, 3, true);
  // First and last pole coincide, so the seam point belongs to both ends of the parameter range.
  // ExpectSame compares t, so both searches must settle on the same end.
  const Handle(Geom_BSplineCurve) closed =
      ByPoles({{0, 0, 0}, {2, -1, 0}, {4, 1, 0}, {3, 4, 0}, {0, 3, 0}, {-1, 1, 0}, {0, 0, 0}}, 3, false);
  struct Case {
    const char* what;
    Handle(Geom_BSplineCurve) curve;
    kern::Pt point;
  } const cases[] = {
      {"three feet close together on a symmetric arch", arch, {2, -2, 1}},
      {"on the corner", corner, {3, 0, 0}},
      {"off the corner", corner, {3.5, 0.7, 0.2}},
      {"at the seam", closed, {0, 0, 0}},
      {"near the seam", closed, {-0.2, -0.1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kern::BodyPtr body = EdgeBody(c.curve, false, false);
    const kern::Ref edge = kern::Edges(*body).front();
    const Foot fast = Fast(edge, c.point);
    EXPECT_TRUE(fast.ok);
    ExpectSame(fast, Full(edge, c.point), c.point);
  }
}

// The spans kept for a curve are not used once it has changed in place.
TEST(KernelSplineFeet, ACurveChangedInPlaceIsSearchedAnew) {
  const Handle(Geom_BSplineCurve) curve = Wave();
  const kern::BodyPtr body = EdgeBody(curve, false, false);
  const kern::Ref edge = kern::Edges(*body).front();
  const kern::Pt p{4.1, 3, 0.2};
  // Asking before the change is what gets spans prepared for the old shape; without it the later
  // questions would have nothing outdated to meet.
  ExpectSame(Fast(edge, p), Full(edge, p), p);
  const int middle = (curve->NbPoles() + 1) / 2;
  // The body's edge shares this curve, so moving the pole reshapes the edge without building a new
  // body or Ref. The pole is moved towards p, which changes the curve near its foot.
  curve->SetPole(middle, curve->Pole(middle).Translated(gp_Vec(0, 4, 0)));
  const Foot moved = Fast(edge, p);
  ExpectSame(moved, Full(edge, p), p);
  ExpectSame(Fast(edge, p), moved, p);
}

}  // namespace
