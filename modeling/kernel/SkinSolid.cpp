#include "kernel/src/SkinSolid.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_VinertGK.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"

namespace kern::detail {

namespace {

// Of each face's term in the quick measure of the sign.
constexpr double kSignAccuracy = 1e-3;

// Whether the shape's volume is below zero. The adaptive measure (each
// face's cone from one vertex) settles that in a small share of the fixed
// rule's work on swept spline sides; where its error, or the faces' terms
// cancelling, could turn the sign (or a face's measure fails), the fixed
// rule decides.
bool InsideOut(const TopoDS_Shape& shape) {
  TopExp_Explorer vertex(shape, TopAbs_VERTEX);
  if (vertex.More()) {
    const gp_Pnt apex = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
    double volume = 0, terms = 0, error = 0;
    bool settled = true;
    BRepGProp_Face surface;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More() && settled; ex.Next()) {
      const TopoDS_Face& face = TopoDS::Face(ex.Current());
      TopLoc_Location unused;
      if ((face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED) ||
          BRep_Tool::Surface(face, unused).IsNull())
        continue;
      surface.Load(face);
      BRepGProp_VinertGK cone;
      cone.SetLocation(apex);
      double reached = 0;
      if (face.NbChildren() == 0) {
        reached = cone.Perform(surface, kSignAccuracy);
      } else {
        BRepGProp_Domain domain(face);
        reached = cone.Perform(surface, domain, kSignAccuracy);
      }
      settled = reached >= 0 && std::isfinite(cone.Mass());
      volume += cone.Mass();
      terms += std::fabs(cone.Mass());
      error += std::fabs(reached * cone.Mass());
    }
    if (settled && std::fabs(volume) > 2 * error + 10 * kSignAccuracy * terms) return volume < 0;
  }
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass() < 0;
}

}  // namespace

TopoDS_Shape Outward(const TopoDS_Shape& shape) {
  TopoDS_Shape result = shape;
  for (TopExp_Explorer ex(result, TopAbs_SOLID); ex.More(); ex.Next()) {
    TopoDS_Solid solid = TopoDS::Solid(ex.Current());
    BRepLib::OrientClosedSolid(solid);
  }
  if (InsideOut(result)) result.Reverse();
  return result;
}

Outcome SewSolid(const std::vector<TopoDS_Face>& faces, BodyPtr& out, double tolerance) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  for (const TopoDS_Face& face : faces) {
    if (face.IsNull()) return Fail(err::NotDone, "A side of the skin could not be made.");
    sewing.Add(face);
  }
  sewing.Perform();
  TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The sides of the skin do not join.");
  const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The sides of the skin do not close.");
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  const TopoDS_Shape result = Outward(solid);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  out = MakeBody(result);
  return {};
}

}  // namespace kern::detail
