// Faults of single edges and faces.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <functional>

#include "kernel/ItemCheck.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

using kern::ItemFault;

// A degree-1 spline through the points.
Handle(Geom_BSplineCurve) ItemCheckPolyline(std::initializer_list<gp_Pnt> points) {
  const int n = static_cast<int>(points.size());
  TColgp_Array1OfPnt poles(1, n);
  int i = 1;
  // OpenCASCADE's arrays here are numbered from 1, hence i starting at 1.
  for (const gp_Pnt& p : points) poles(i++) = p;
  TColStd_Array1OfReal knots(1, n);
  TColStd_Array1OfInteger mults(1, n);
  for (int k = 1; k <= n; ++k) {
    // Knots one apart make the speed on each stretch equal to the distance between its points: 0,
    // 1, 3 along x runs at speed 1, then 2, which is how the table gets a jump in speed without a
    // corner.
    knots(k) = k - 1;
    // The multiplicities must add up to poles + degree + 1: three points give 2 + 1 + 2 = 5 = 3 +
    // 1 + 1, and two give 2 + 2 = 4. Doubled end knots make the curve start and end on its outer
    // points.
    mults(k) = (k == 1 || k == n) ? 2 : 1;
  }
  return new Geom_BSplineCurve(poles, knots, mults, 1);
}

// An edge on the curve between two vertices at its ends, built without the
// checks of the edge maker.
TopoDS_Shape RawEdge(const Handle(Geom_Curve)& curve) {
  BRep_Builder builder;
  TopoDS_Edge edge;
  if (curve.IsNull()) {
    builder.MakeEdge(edge);
  } else {
    builder.MakeEdge(edge, curve, 1e-7);
  }
  TopoDS_Vertex start, end;
  // The start vertex is put at the origin whatever the curve, so the points given must begin
  // there, as those in the table do.
  builder.MakeVertex(start, gp_Pnt(0, 0, 0), 1e-7);
  builder.MakeVertex(end, curve.IsNull() ? gp_Pnt(0, 0, 0) : curve->Value(curve->LastParameter()), 1e-7);
  // Orientation tells the ends apart: the forward vertex belongs to the first parameter, the
  // reversed one to the last.
  builder.Add(edge, start.Oriented(TopAbs_FORWARD));
  builder.Add(edge, end.Oriented(TopAbs_REVERSED));
  if (!curve.IsNull()) builder.Range(edge, curve->FirstParameter(), curve->LastParameter());
  return edge;
}

kern::BodyPtr Boxed() {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(2, 2, 2, body).ok());
  return body;
}

// One row of the table. The fault lists are compared whole, so expected must name the faults in
// the order the check reports them.
struct CheckCase {
  const char* name;
  std::function<kern::BodyPtr()> make;
  bool face;  // check the first face, else the first edge
  std::vector<ItemFault> expected;
};

TEST(KernelItemCheck, FaultsOfEdgesAndFaces) {
  // The spline rows differ by one property at a time: even steps in line give no fault, a turn at
  // equal speed gives only NotG1, and a change of speed in line gives only NotC1.
  const CheckCase cases[] = {
      {"box edge", Boxed, false, {}},
      {"box face", Boxed, true, {}},
      {"sphere pole, marked degenerate",
       [] {
         kern::BodyPtr body;
         EXPECT_TRUE(kern::Sphere({0, 0, 0}, 1, body).ok());
         return body;
       },
       true,
       {}},
      {"straight spline",
       [] { return kern::detail::MakeBody(RawEdge(ItemCheckPolyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {}},
      {"spline of no length",
       [] { return kern::detail::MakeBody(RawEdge(ItemCheckPolyline({{0, 0, 0}, {0, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::CoincidentPoints, ItemFault::BadDegeneracy}},
      {"spline with a corner",
       [] { return kern::detail::MakeBody(RawEdge(ItemCheckPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::NotG1}},
      {"spline changing speed",
       [] { return kern::detail::MakeBody(RawEdge(ItemCheckPolyline({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::NotC1}},
      {"edge without a curve",
       [] { return kern::detail::MakeBody(RawEdge(Handle(Geom_Curve)()), kern::BodyKind::Edge); },
       false,
       {ItemFault::NoGeometry}},
  };
  for (const CheckCase& c : cases) {
    kern::BodyPtr body = c.make();
    // Only items[0] is checked, so a row's shape must show its fault on the first face or edge.
    const std::vector<kern::Ref> items = c.face ? kern::Faces(*body) : kern::Edges(*body);
    ASSERT_FALSE(items.empty()) << c.name;
    // A fresh list for each row, so that no faults carry over from the row before.
    std::vector<ItemFault> faults;
    const kern::Outcome outcome = c.face ? kern::CheckFace(items[0], faults) : kern::CheckEdge(items[0], faults);
    ASSERT_TRUE(outcome.ok()) << c.name;
    EXPECT_EQ(faults, c.expected) << c.name;
  }

  kern::BodyPtr box = Boxed();
  std::vector<ItemFault> faults;
  // A face handed to the edge check is refused as a bad argument, while for a null reference any
  // error will do.
  EXPECT_EQ(kern::CheckEdge(kern::Faces(*box)[0], faults).error, kern::err::BadArgument);
  EXPECT_TRUE(kern::CheckFace(kern::Ref{}, faults).error != kern::err::Success);
}

TEST(KernelItemCheck, ProblemCoedgesCountEachFailingUse) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 2}, 1, 1, 1, nullptr, body).ok());
  std::vector<kern::Ref> found;
  ASSERT_TRUE(kern::ProblemCoedges(*body, found).ok());
  EXPECT_TRUE(found.empty()) << "a sound cylinder";

  std::vector<kern::Ref> circles;
  // The circles and the side face are picked while the body is still sound, since the kind of an
  // edge is asked of the curve that is taken away below.
  for (const kern::Ref& edge : kern::Edges(*body))
    if (kern::EdgeCurveKind(edge) == 2) circles.push_back(edge);
  ASSERT_EQ(circles.size(), 2u);
  kern::Ref side;
  for (const kern::Ref& face : kern::Faces(*body))
    if (kern::FaceSurfaceKind(face) != 1) side = face;
  ASSERT_FALSE(side.IsNull());
  // The first circle loses its curve on the side face: only that use fails.
  // The second loses its own curve: both its uses fail.
  BRep_Builder builder;
  // Copies of a TopoDS shape share the underlying geometry, so the builder's changes to these
  // edges show in the body itself, with no need to put them back.
  const TopoDS_Edge first = TopoDS::Edge(kern::detail::Resolve(circles[0]));
  const TopoDS_Edge second = TopoDS::Edge(kern::detail::Resolve(circles[1]));
  builder.UpdateEdge(first, Handle(Geom2d_Curve)(), TopoDS::Face(kern::detail::Resolve(side)), 1e-7);
  builder.UpdateEdge(second, Handle(Geom_Curve)(), 1e-7);
  ASSERT_TRUE(kern::ProblemCoedges(*body, found).ok());
  // The same reference is listed once for each failing use: one for the first circle and two for
  // the second, which lies on both the side and a cap. The total of 3 then shows that no other
  // edge, the seam included, was reported.
  EXPECT_EQ(std::count(found.begin(), found.end(), circles[0]), 1);
  EXPECT_EQ(std::count(found.begin(), found.end(), circles[1]), 2);
  EXPECT_EQ(found.size(), 3u);
}

}  // namespace
