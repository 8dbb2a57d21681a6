#include "kernel/TrimmedFaces.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <ShapeFix_Edge.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// The closed wires the loop's edges make; false when an edge cannot be made
// or a wire stays open.
bool LoopWires(const std::vector<NurbsCurve>& loop, double tolerance, std::vector<TopoDS_Wire>& out) {
  Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
  for (const NurbsCurve& curve : loop) {
    BRepBuilderAPI_MakeEdge edge(SplineOfForm(curve));
    if (!edge.IsDone()) return false;
    edges->Append(edge.Edge());
  }
  Handle(TopTools_HSequenceOfShape) wires;
  ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, tolerance, Standard_False, wires);
  if (wires.IsNull() || wires->IsEmpty()) return false;
  for (int i = 1; i <= wires->Length(); ++i) {
    const TopoDS_Wire wire = TopoDS::Wire(wires->Value(i));
    if (!BRep_Tool::IsClosed(wire)) return false;
    out.push_back(wire);
  }
  return true;
}

double FaceArea(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return std::abs(props.Mass());
}

}  // namespace

Outcome TrimmedFaceFromNurbs(const NurbsSurface& surface, const std::vector<std::vector<NurbsCurve>>& loops,
                             double tolerance, BodyPtr& out) {
  const std::string problem = NurbsSurfaceProblem(surface);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS surface is inconsistent: " + problem + ".");
  if (!std::isfinite(tolerance) || !(tolerance > 0)) return Fail(err::BadArgument, "The tolerance is not positive.");
  for (const std::vector<NurbsCurve>& loop : loops) {
    if (loop.empty()) return Fail(err::BadArgument, "A trimming loop has no curve.");
    for (const NurbsCurve& curve : loop) {
      const std::string bad = NurbsProblem(curve);
      if (!bad.empty()) return Fail(err::BadArgument, "A trimming curve is inconsistent: " + bad + ".");
    }
  }
  return Guard([&]() -> Outcome {
    const Handle(Geom_BSplineSurface) spline = SplineOfSurfaceForm(surface);
    if (loops.empty()) {
      BRepBuilderAPI_MakeFace whole(spline, Precision::Confusion());
      if (!whole.IsDone()) return Fail(err::AlgorithmError, "The spline face could not be made.");
      out = OneFaceSheet(whole.Face());
      return {};
    }
    std::vector<TopoDS_Wire> wires;
    for (const std::vector<NurbsCurve>& loop : loops)
      if (!LoopWires(loop, tolerance, wires)) return Fail(err::NotDone, "A trimming loop does not close.");
    // The wires go onto an empty copy of the whole face once their edges
    // carry curves in its parameter plane. Each is first turned to run as an
    // outer boundary; the one enclosing most bounds the face and the others,
    // turned back, are its holes, whichever way and order the file gave them.
    BRepBuilderAPI_MakeFace whole(spline, Precision::Confusion());
    if (!whole.IsDone()) return Fail(err::AlgorithmError, "The spline face could not be made.");
    const TopoDS_Face natural = whole.Face();
    BRep_Builder builder;
    ShapeFix_Edge edgeFix;
    // One analysis of the surface for every edge: its projections start
    // from what the edges before found.
    const Handle(ShapeAnalysis_Surface) analysis = new ShapeAnalysis_Surface(spline);
    std::size_t outer = 0;
    double largest = -1;
    for (std::size_t i = 0; i < wires.size(); ++i) {
      for (TopExp_Explorer ex(wires[i], TopAbs_EDGE); ex.More(); ex.Next())
        edgeFix.FixAddPCurve(TopoDS::Edge(ex.Current()), natural, Standard_False, analysis, tolerance);
      TopoDS_Face alone = TopoDS::Face(natural.EmptyCopied());
      builder.Add(alone, wires[i]);
      if (!ShapeAnalysis::IsOuterBound(alone)) wires[i].Reverse();
      TopoDS_Face turned = TopoDS::Face(natural.EmptyCopied());
      builder.Add(turned, wires[i]);
      const double area = FaceArea(turned);
      if (area > largest) {
        largest = area;
        outer = i;
      }
    }
    TopoDS_Face bounded = TopoDS::Face(natural.EmptyCopied());
    for (std::size_t i = 0; i < wires.size(); ++i) builder.Add(bounded, i == outer ? wires[i] : TopoDS::Wire(wires[i].Reversed()));
    ShapeFix_Face fix(bounded);
    fix.SetPrecision(tolerance);
    fix.SetMaxTolerance(std::max(tolerance * 10.0, Precision::Confusion()));
    fix.FixOrientationMode() = 1;
    fix.Perform();
    TopoDS_Face face = fix.Face();
    BRepLib::SameParameter(face, tolerance, Standard_True);
    BRepLib::UpdateTolerances(face);
    if (face.IsNull() || !BRepCheck_Analyzer(face).IsValid())
      return Fail(err::NotDone, "The trimmed face is not sound.");
    out = OneFaceSheet(face);
    return {};
  });
}

}  // namespace kern
