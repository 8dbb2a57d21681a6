#include "kernel/src/SkinSolid.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <optional>

#include "kernel/src/BodyData.h"
#include "kernel/src/OutwardRays.h"
#include "kernel/src/Progress.h"

namespace kern::detail {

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
  const TopoDS_Shape result = Outward(solid);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  if (MeasuringStops()) return Fail(err::Interrupted);
  out = MakeBody(result);
  return {};
}

}  // namespace kern::detail
