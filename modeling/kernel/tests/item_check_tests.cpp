// Faults of single edges and faces.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <functional>

#include "kernel/ItemCheck.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

using kern::ItemFault;

// A degree-1 spline through the points.
Handle(Geom_BSplineCurve) Polyline(std::initializer_list<gp_Pnt> points) {
  const int n = static_cast<int>(points.size());
  TColgp_Array1OfPnt poles(1, n);
  int i = 1;
  for (const gp_Pnt& p : points) poles(i++) = p;
  TColStd_Array1OfReal knots(1, n);
  TColStd_Array1OfInteger mults(1, n);
  for (int k = 1; k <= n; ++k) {
    knots(k) = k - 1;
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
  builder.MakeVertex(start, gp_Pnt(0, 0, 0), 1e-7);
  builder.MakeVertex(end, curve.IsNull() ? gp_Pnt(0, 0, 0) : curve->Value(curve->LastParameter()), 1e-7);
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

struct CheckCase {
  const char* name;
  std::function<kern::BodyPtr()> make;
  bool face;  // check the first face, else the first edge
  std::vector<ItemFault> expected;
};

TEST(KernelItemCheck, FaultsOfEdgesAndFaces) {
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
       [] { return kern::detail::MakeBody(RawEdge(Polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {}},
      {"spline of no length",
       [] { return kern::detail::MakeBody(RawEdge(Polyline({{0, 0, 0}, {0, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::CoincidentPoints, ItemFault::BadDegeneracy}},
      {"spline with a corner",
       [] { return kern::detail::MakeBody(RawEdge(Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::NotG1}},
      {"spline changing speed",
       [] { return kern::detail::MakeBody(RawEdge(Polyline({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}})), kern::BodyKind::Edge); },
       false,
       {ItemFault::NotC1}},
      {"edge without a curve",
       [] { return kern::detail::MakeBody(RawEdge(Handle(Geom_Curve)()), kern::BodyKind::Edge); },
       false,
       {ItemFault::NoGeometry}},
  };
  for (const CheckCase& c : cases) {
    kern::BodyPtr body = c.make();
    const std::vector<kern::Ref> items = c.face ? kern::Faces(*body) : kern::Edges(*body);
    ASSERT_FALSE(items.empty()) << c.name;
    std::vector<ItemFault> faults;
    const kern::Outcome outcome = c.face ? kern::CheckFace(items[0], faults) : kern::CheckEdge(items[0], faults);
    ASSERT_TRUE(outcome.ok()) << c.name;
    EXPECT_EQ(faults, c.expected) << c.name;
  }

  kern::BodyPtr box = Boxed();
  std::vector<ItemFault> faults;
  EXPECT_EQ(kern::CheckEdge(kern::Faces(*box)[0], faults).error, kern::err::BadArgument);
  EXPECT_TRUE(kern::CheckFace(kern::Ref{}, faults).error != kern::err::Success);
}

}  // namespace
