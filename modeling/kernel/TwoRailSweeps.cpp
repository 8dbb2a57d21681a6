#include "kernel/TwoRailSweeps.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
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
// Sections of a sweep whose rails pair across the first rail, and samples of
// the second rail searched for each section's plane.
constexpr int kStations = 24;
constexpr int kCrossingSamples = 200;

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

// Where the plane through the point across the direction meets the rail:
// the first crossing along it.
bool PlaneCrossing(const BRepAdaptor_CompCurve& rail, const gp_Pnt& point, const gp_Vec& across, gp_Pnt& out) {
  const double first = rail.FirstParameter(), last = rail.LastParameter();
  const auto side = [&](double u) { return gp_Vec(point, rail.Value(u)).Dot(across); };
  double u0 = first, f0 = side(first);
  for (int i = 1; i <= kCrossingSamples; ++i) {
    const double u1 = first + (last - first) * i / kCrossingSamples, f1 = side(u1);
    if (f0 == 0) {
      out = rail.Value(u0);
      return true;
    }
    if ((f0 < 0) != (f1 < 0) || f1 == 0) {
      double a = u0, b = u1, fa = f0;
      for (int k = 0; k < 60; ++k) {
        const double m = (a + b) / 2, fm = side(m);
        if ((fa < 0) == (fm < 0)) {
          a = m, fa = fm;
        } else {
          b = m;
        }
      }
      out = rail.Value((a + b) / 2);
      return true;
    }
    u0 = u1, f0 = f1;
  }
  return false;
}

// The frame of a station: at the first rail's point, along its tangent,
// towards the second rail's point in the plane across it.
bool StationFrame(const gp_Pnt& p, const gp_Vec& tangent, const gp_Pnt& q, gp_Ax3& frame, double& width) {
  gp_Vec towards(p, q);
  width = towards.Magnitude();
  if (width < 1e-12 || tangent.Magnitude() < 1e-12) return false;
  const gp_Dir along(tangent);
  towards -= gp_Vec(along) * towards.Dot(gp_Vec(along));
  if (towards.Magnitude() < 1e-12) return false;
  frame = gp_Ax3(p, along, gp_Dir(towards));
  return true;
}

// The section carried to stations along the first rail, turned and scaled
// so that it spans from the first rail to where the plane across the first
// rail meets the second, and lofted through them.
Outcome LoftAcrossRails(const TopoDS_Wire& section, const TopoDS_Wire& spine, const TopoDS_Wire& guide,
                        bool closed, TopoDS_Shape& out) {
  BRepAdaptor_CompCurve first(spine), second(guide);
  const double length = GCPnts_AbscissaPoint::Length(first);
  if (!(length > ResAbs())) return Fail(err::BadArgument, "The first rail has no length.");
  // The stations run from the end of the first rail the section lies at.
  const gp_Pnt head = first.Value(first.FirstParameter()), tail = first.Value(first.LastParameter());
  BRepExtrema_DistShapeShape toHead(BRepBuilderAPI_MakeVertex(head).Vertex(), section);
  BRepExtrema_DistShapeShape toTail(BRepBuilderAPI_MakeVertex(tail).Vertex(), section);
  const bool backwards = toHead.IsDone() && toTail.IsDone() && toTail.Value() < toHead.Value();
  const double from = backwards ? first.LastParameter() : first.FirstParameter();
  const double step = backwards ? -length / kStations : length / kStations;
  BRepOffsetAPI_ThruSections loft(closed ? Standard_True : Standard_False, Standard_False, 1e-6);
  loft.CheckCompatibility(Standard_False);
  gp_Ax3 start;
  double startWidth = 0;
  for (int i = 0; i <= kStations; ++i) {
    const double u = i == 0 ? from : GCPnts_AbscissaPoint(first, step * i, from).Parameter();
    gp_Pnt p, q;
    gp_Vec t;
    first.D1(u, p, t);
    if (backwards) t.Reverse();
    gp_Ax3 frame;
    double width = 0;
    if (!PlaneCrossing(second, p, t, q) || !StationFrame(p, t, q, frame, width))
      return Fail(err::NotDone, "The plane across the first rail does not meet the second rail everywhere.");
    if (i == 0) {
      start = frame;
      startWidth = width;
    }
    gp_Trsf move, scale;
    move.SetDisplacement(start, frame);
    scale.SetScale(p, width / startWidth);
    BRepBuilderAPI_Transform carried(section, scale * move, Standard_True);
    if (!carried.IsDone()) return Fail(err::NotDone, "The section could not be carried along the rails.");
    loft.AddWire(TopoDS::Wire(carried.Shape()));
  }
  loft.Build();
  if (!loft.IsDone()) return Fail(err::NotDone, "The section could not be swept along the two rails.");
  out = loft.Shape();
  return {};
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
  return Guard([&]() -> Outcome {
    TopoDS_Wire spine, guide, wire;
    if (!RailOf(Data(rail1).shape, spine)) return Fail(err::BadArgument, "The first rail has no edges.");
    if (!RailOf(Data(rail2).shape, guide)) return Fail(err::BadArgument, "The second rail has no edges.");
    if (!SectionOf(profile, wire)) return Fail(err::BadArgument, "The section has no wire.");
    const bool closed = BRep_Tool::IsClosed(wire);
    TopoDS_Shape swept;
    if (pairing == RailPairing::ByLength) {
      BRepOffsetAPI_MakePipeShell pipe(spine);
      pipe.SetMode(guide, Standard_True, BRepFill_ContactOnBorder);
      pipe.Add(wire, Standard_False, Standard_False);
      pipe.Build();
      if (!pipe.IsDone()) return Fail(err::NotDone, "The section could not be swept along the two rails.");
      if (closed && !pipe.MakeSolid()) return Fail(err::NotDone, "The sweep could not be closed into a solid.");
      swept = pipe.Shape();
    } else if (Outcome lofted = LoftAcrossRails(wire, spine, guide, closed, swept); !lofted.ok()) {
      return lofted;
    }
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
