#include "kernel/TwoRailSweeps.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Points of each rail the result must pass through.
constexpr int kRailSamples = 8;
// Allowed distance of a rail from the result, as a share of the model's size.
constexpr double kRailReach = 1e-4;

// The wire of a rail body: its wire, or its edges joined in their order.
bool RailOf(const TopoDS_Shape& rail, TopoDS_Wire& wire) {
  TopExp_Explorer wires(rail, TopAbs_WIRE);
  if (wires.More()) {
    wire = TopoDS::Wire(wires.Current());
    return true;
  }
  BRepBuilderAPI_MakeWire made;
  for (TopExp_Explorer ex(rail, TopAbs_EDGE); ex.More(); ex.Next()) made.Add(TopoDS::Edge(ex.Current()));
  if (!made.IsDone()) return false;
  wire = made.Wire();
  return true;
}

// The outer wire of the section's first face, else its first wire.
bool SectionOf(const TopoDS_Shape& section, TopoDS_Wire& wire) {
  TopExp_Explorer faces(section, TopAbs_FACE);
  if (faces.More()) {
    wire = BRepTools::OuterWire(TopoDS::Face(faces.Current()));
    return !wire.IsNull();
  }
  return RailOf(section, wire);
}

bool Follows(const TopoDS_Shape& result, const TopoDS_Wire& rail, double reach) {
  BRepAdaptor_CompCurve curve(rail);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (int i = 0; i <= kRailSamples; ++i) {
    const gp_Pnt p = curve.Value(first + (last - first) * i / kRailSamples);
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Vertex(), result);
    if (!distance.IsDone() || distance.Value() > reach) return false;
  }
  return true;
}

bool InsideOut(const TopoDS_Shape& shape) {
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) {
    BRepClass3d_SolidClassifier classifier(ex.Current());
    classifier.PerformInfinitePoint(Precision::Confusion());
    if (classifier.State() == TopAbs_IN) return true;
  }
  return false;
}

}  // namespace

Outcome SweepAlongTwoRails(const Body& section, const Body& rail1, const Body& rail2, RailPairing pairing,
                           BodyPtr& out) {
  const TopoDS_Shape& profile = Data(section).shape;
  if (profile.IsNull() || Data(rail1).shape.IsNull() || Data(rail2).shape.IsNull()) return Fail(err::EmptyBody);
  // The pipe shell keeps the section on the second rail only when the
  // rails' points pair by length; paired by plane it cannot stretch it.
  if (pairing != RailPairing::ByLength)
    return Fail(err::NotDone, "A sweep whose rails pair across the first rail cannot be made.");
  return Guard([&]() -> Outcome {
    TopoDS_Wire spine, guide, wire;
    if (!RailOf(Data(rail1).shape, spine)) return Fail(err::BadArgument, "The first rail has no edges.");
    if (!RailOf(Data(rail2).shape, guide)) return Fail(err::BadArgument, "The second rail has no edges.");
    if (!SectionOf(profile, wire)) return Fail(err::BadArgument, "The section has no wire.");
    BRepOffsetAPI_MakePipeShell pipe(spine);
    pipe.SetMode(guide, Standard_True, BRepFill_ContactOnBorder);
    pipe.Add(wire, Standard_False, Standard_False);
    pipe.Build();
    if (!pipe.IsDone()) return Fail(err::NotDone, "The section could not be swept along the two rails.");
    const bool closed = BRep_Tool::IsClosed(wire);
    if (closed && !pipe.MakeSolid()) return Fail(err::NotDone, "The sweep could not be closed into a solid.");
    TopoDS_Shape swept = pipe.Shape();
    Bnd_Box box;
    BRepBndLib::Add(swept, box);
    BRepBndLib::Add(spine, box);
    BRepBndLib::Add(guide, box);
    const double reach = std::max(ResAbs(), kRailReach * std::sqrt(box.SquareExtent()));
    if (!Follows(swept, spine, reach) || !Follows(swept, guide, reach))
      return Fail(err::NotDone, "The sweep does not follow both rails.");
    if (closed && InsideOut(swept)) swept.Reverse();
    out = MakeBody(BRepBuilderAPI_Copy(swept, Standard_False, Standard_False).Shape());
    return {};
  });
}

}  // namespace kern
