/*
 * Spans the sides of a wire with one B-spline surface and returns it as a face. The wire is walked
 * edge by edge, each side becomes a spline running with the wire, and the splines then decide the
 * blending style and go to the filler in that same order. Anything but three or four sides, a side
 * without a curve, or a failed fill gives a null face.
 */
#include "kernel/src/CoonsPatch.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopoDS_Edge.hxx>

#include <vector>

namespace kern::detail {

namespace {

// The curves of the wire's edges running with the wire; collapsed edges
// give none.
bool SideCurves(const TopoDS_Wire& wire, const TopoDS_Face& face, std::vector<Handle(Geom_BSplineCurve)>& out) {
  BRepTools_WireExplorer e;
  if (face.IsNull())
    e.Init(wire);
  else
    e.Init(wire, face);
  for (; e.More(); e.Next()) {
    const TopoDS_Edge& edge = e.Current();
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return false;
    // Trimming keeps the stretch between the edge's ends and works on a copy of the curve, so the
    // reversal below leaves the edge's own geometry alone.
    Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    if (spline.IsNull()) return false;
    if (spline->IsPeriodic()) spline->SetNotPeriodic();
    // The curve is returned without regard to the edge's orientation.
    if (edge.Orientation() == TopAbs_REVERSED) spline->Reverse();
    out.push_back(spline);
  }
  return true;
}

}  // namespace

TopoDS_Face CoonsPatch(const TopoDS_Wire& wire, const TopoDS_Face& face) {
  std::vector<Handle(Geom_BSplineCurve)> sides;
  if (!SideCurves(wire, face, sides)) return {};
  bool rational = false;
  for (const Handle(Geom_BSplineCurve)& side : sides) rational = rational || side->IsRational();
  // The library blends rational sides only in the stretched style, and in
  // the Coons style only sides of degree three or more.
  const GeomFill_FillingStyle style = rational ? GeomFill_StretchStyle : GeomFill_CoonsStyle;
  // Raising the degree keeps the shape: a straight side of degree 1 becomes a cubic along the same
  // line.
  if (style == GeomFill_CoonsStyle)
    for (const Handle(Geom_BSplineCurve)& side : sides)
      if (side->Degree() < 3) side->IncreaseDegree(3);
  GeomFill_BSplineCurves fill;
  // Collapsed edges were left out, so a wire of four edges with one collapsed is filled as three
  // sides.
  if (sides.size() == 4)
    fill.Init(sides[0], sides[1], sides[2], sides[3], style);
  else if (sides.size() == 3)
    fill.Init(sides[0], sides[1], sides[2], style);
  else
    return {};
  const Handle(Geom_BSplineSurface) surface = fill.Surface();
  if (surface.IsNull()) return {};
  // The face is bounded by the surface's own limits and has new edges, not the wire's.
  BRepBuilderAPI_MakeFace made(surface, Precision::Confusion());
  return made.IsDone() ? made.Face() : TopoDS_Face();
}

}  // namespace kern::detail
