#include "kernel/GuidedSkin.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include "kernel/NetSurface.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

std::vector<NetCurve> Family(const std::vector<const Body*>& bodies) {
  std::vector<NetCurve> family;
  family.reserve(bodies.size());
  for (const Body* body : bodies) family.push_back({body, {}});
  return family;
}

// The open sides of the skin, which are its end sections, each covered by
// a flat face; an end that is not flat refuses the solid.
Outcome Caps(const TopoDS_Shape& skin, double tolerance, std::vector<TopoDS_Face>& caps) {
  ShapeAnalysis_FreeBounds bounds(skin, tolerance, Standard_False, Standard_False);
  int count = 0;
  for (TopExp_Explorer ex(bounds.GetClosedWires(), TopAbs_WIRE); ex.More(); ex.Next(), ++count) {
    BRepBuilderAPI_MakeFace cap(TopoDS::Wire(ex.Current()), Standard_True);
    if (!cap.IsDone()) return Fail(err::BadArgument, "An end section of the guided skin is not flat.");
    caps.push_back(cap.Face());
  }
  TopExp_Explorer open(bounds.GetOpenWires(), TopAbs_EDGE);
  if (count != 2 || open.More())
    return Fail(err::BadArgument, "A solid guided skin needs closed sections at both ends.");
  return {};
}

Outcome CloseIntoSolid(const TopoDS_Shape& skin, double tolerance, BodyPtr& out) {
  std::vector<TopoDS_Face> caps;
  if (Outcome capped = Caps(skin, tolerance, caps); !capped.ok()) return capped;
  BRepBuilderAPI_Sewing sewing(tolerance);
  sewing.Add(skin);
  for (const TopoDS_Face& cap : caps) sewing.Add(cap);
  sewing.Perform();
  TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The guided skin and its caps do not join.");
  const TopoDS_Shell shell = TopoDS::Shell(shells.Current());
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The guided skin and its caps do not close.");
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  BRepLib::OrientClosedSolid(solid);
  TopoDS_Shape result = solid;
  GProp_GProps props;
  BRepGProp::VolumeProperties(result, props);
  if (props.Mass() < 0) result.Reverse();
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The guided skin fails the body check.");
  out = MakeBody(result);
  return {};
}

}  // namespace

Outcome GuidedSkinWires(const std::vector<const Body*>& sections, const std::vector<const Body*>& guides,
                        bool solid, double tolerance, BodyPtr& out) {
  out.reset();
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  if (guides.empty()) return Fail(err::BadArgument, "A guided skin needs a guide curve.");
  if (guides.size() < 2) return Fail(err::BadArgument, "A guided skin needs two guide curves or more.");
  BodyPtr sheet;
  if (Outcome made = NetSurface(Family(sections), Family(guides), tolerance, sheet); !made.ok()) return made;
  if (!solid) {
    out = std::move(sheet);
    return {};
  }
  return Guard([&]() -> Outcome { return CloseIntoSolid(Data(*sheet).shape, tolerance, out); });
}

}  // namespace kern
