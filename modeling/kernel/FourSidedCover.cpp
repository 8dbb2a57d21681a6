#include "kernel/FourSidedCover.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <utility>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"

namespace kern {

using namespace detail;

namespace {

// The curves of the wire's edges running with the wire; collapsed edges
// give none.
bool SideCurves(const TopoDS_Wire& wire, const TopoDS_Face& face, std::vector<Handle(Geom_BSplineCurve)>& out) {
  for (BRepTools_WireExplorer e(wire, face); e.More(); e.Next()) {
    const TopoDS_Edge& edge = e.Current();
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return false;
    Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    if (spline.IsNull()) return false;
    if (spline->IsPeriodic()) spline->SetNotPeriodic();
    if (edge.Orientation() == TopAbs_REVERSED) spline->Reverse();
    out.push_back(spline);
  }
  return true;
}

TopoDS_Face Patch(const std::vector<Handle(Geom_BSplineCurve)>& sides) {
  bool rational = false;
  for (const Handle(Geom_BSplineCurve)& side : sides) rational = rational || side->IsRational();
  // The library blends rational sides only in the stretched style.
  const GeomFill_FillingStyle style = rational ? GeomFill_StretchStyle : GeomFill_CoonsStyle;
  GeomFill_BSplineCurves fill;
  if (sides.size() == 4)
    fill.Init(sides[0], sides[1], sides[2], sides[3], style);
  else if (sides.size() == 3)
    fill.Init(sides[0], sides[1], sides[2], style);
  else
    return {};
  const Handle(Geom_BSplineSurface) surface = fill.Surface();
  if (surface.IsNull()) return {};
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  return face.IsDone() ? face.Face() : TopoDS_Face();
}

// The only wire of the face when it holds four edges.
TopoDS_Wire FourEdgeWire(const TopoDS_Face& face) {
  std::vector<TopoDS_Wire> wires;
  for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) wires.push_back(TopoDS::Wire(w.Current()));
  if (wires.size() != 1) return {};
  int edges = 0;
  for (BRepTools_WireExplorer e(wires[0], face); e.More(); e.Next()) ++edges;
  return edges == 4 ? wires[0] : TopoDS_Wire();
}

}  // namespace

Outcome CoverFourSidedFace(const Ref& face, bool& fourSided, BodyPtr& out) {
  fourSided = false;
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face f = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const TopoDS_Wire wire = FourEdgeWire(f);
    if (wire.IsNull()) return Outcome{};
    fourSided = true;
    TopoDS_Face cover;
    BRepBuilderAPI_MakeFace planar(wire, Standard_True);
    if (planar.IsDone()) {
      cover = planar.Face();
    } else {
      std::vector<Handle(Geom_BSplineCurve)> sides;
      if (SideCurves(wire, f, sides)) cover = Patch(sides);
    }
    if (cover.IsNull()) return Fail(err::NotDone, "The four edges of the face cannot be covered.");
    out = OneFaceSheet(cover);
    return {};
  });
}

Outcome FourSidedEdges(const Ref& face, std::vector<BodyPtr>& out) {
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull() || face.kind != RefKind::Face) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Face f = TopoDS::Face(shape.Oriented(TopAbs_FORWARD));
    const TopoDS_Wire wire = FourEdgeWire(f);
    std::vector<BodyPtr> edges;
    if (!wire.IsNull())
      for (BRepTools_WireExplorer e(wire, f); e.More(); e.Next())
        edges.push_back(MakeBody(BRepBuilderAPI_Copy(e.Current()).Shape(), BodyKind::Edge));
    out = std::move(edges);
    return {};
  });
}

}  // namespace kern
