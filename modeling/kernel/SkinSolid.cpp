#include "kernel/src/SkinSolid.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <optional>

#include "kernel/src/BodyData.h"
#include "kernel/src/OutwardRays.h"
#include "kernel/src/Progress.h"

namespace kern::detail {

namespace {

// Whether the check found the shape at fault (in any shape it lies in).
bool AtFault(const BRepCheck_Analyzer& check, const TopoDS_Shape& shape) {
  const Handle(BRepCheck_Result) result = check.Result(shape);
  if (result.IsNull()) return false;
  for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
    for (const BRepCheck_Status status : result->StatusOnShape())
      if (status != BRepCheck_NoError) return true;
  return false;
}

// The curves on the faces the check rejects (itself or a wire of it) of
// those of their edges that the sewing projected onto them (the sides' own
// boundaries are straight in their parameters) made again by following
// the edge over the face from point to point. Where the face's parameters
// run at no speed along an edge at a corner (a loft's crease leaving its
// middle section), the sewing's projection jumped off the face and back
// beside that corner, and the wire crossed itself. False where none was
// made again.
bool RemakeRejectedCurves(const TopoDS_Shape& shape, double tolerance) {
  const BRepCheck_Analyzer check(shape);
  ShapeFix_Edge fix;
  BRep_Builder builder;
  bool remade = false;
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face face = TopoDS::Face(faces.Current());
    bool rejected = AtFault(check, face);
    for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More() && !rejected; wires.Next())
      rejected = AtFault(check, wires.Current());
    if (!rejected) continue;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
      double first = 0, last = 0;
      const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
      if (curve.IsNull() || curve->IsKind(STANDARD_TYPE(Geom2d_Line)) || BRep_Tool::IsClosed(edge, face)) continue;
      builder.UpdateEdge(edge, Handle(Geom2d_Curve)(), face, BRep_Tool::Tolerance(edge));
      if (!fix.FixAddPCurve(edge, face, Standard_False, tolerance)) return false;
      fix.FixSameParameter(edge, tolerance);
      remade = true;
    }
  }
  return remade;
}

}  // namespace

TopoDS_Shape Outward(const TopoDS_Shape& shape) {
  TopoDS_Shape result = shape;
  // Rays tell most solids' sign in a small share of the work of measuring
  // the volume of their spline sides; the volume tells the rest.
  std::optional<bool> inward = InsideOutByRays(result);
  if (!inward) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(result, props);
    inward = props.Mass() < 0;
  }
  if (*inward) result.Reverse();
  return result;
}

Outcome SewSolid(const std::vector<TopoDS_Face>& faces, BodyPtr& out, double tolerance, bool remakeCurves) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  for (const TopoDS_Face& face : faces) {
    if (face.IsNull()) return Fail(err::NotDone, "A side of the skin could not be made.");
    sewing.Add(face);
  }
  // A construction's sides ask the user's stop while they are sewn, and
  // once more before the body check.
  Handle(InterruptIndicator) progress = new InterruptIndicator(true);
  sewing.Perform(progress->Start());
  if (progress->UserBreak()) return Fail(err::Interrupted);
  TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The sides of the skin do not join.");
  const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The sides of the skin do not close.");
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  if (remakeCurves) BRepLib::SameParameter(solid, tolerance, Standard_True);
  TopoDS_Shape result = Outward(solid);
  if (!BRepCheck_Analyzer(result).IsValid()) {
    const Outcome fails = Fail(err::AlgorithmError, "The skin fails the body check.");
    if (!remakeCurves || !RemakeRejectedCurves(result, tolerance)) return fails;
    result = Outward(solid);
    if (!BRepCheck_Analyzer(result).IsValid()) return fails;
  }
  if (MeasuringStops()) return Fail(err::Interrupted);
  out = MakeBody(result);
  return {};
}

}  // namespace kern::detail
