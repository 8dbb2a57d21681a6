#include "kernel/src/TurnedSections.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kern::detail {

namespace {

constexpr int kEdgeSamples = 16;

// The section's points, its corners and along its edges, by their signed
// distance from the axis across the plane (positive on the side of the
// point farthest from it).
std::vector<double> Across(const TopoDS_Shape& section, const gp_Ax1& axis) {
  std::vector<gp_Pnt> points;
  for (TopExp_Explorer it(section, TopAbs_EDGE); it.More(); it.Next()) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
    for (int k = 0; k <= kEdgeSamples; ++k)
      points.push_back(curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kEdgeSamples));
  }
  const gp_Lin line(axis);
  const auto outward = [&](const gp_Pnt& p) {
    const gp_Vec v(axis.Location(), p);
    return v - gp_Vec(axis.Direction()) * v.Dot(gp_Vec(axis.Direction()));
  };
  gp_Vec farthest;
  for (const gp_Pnt& p : points)
    if (outward(p).Magnitude() > farthest.Magnitude()) farthest = outward(p);
  std::vector<double> out;
  if (farthest.Magnitude() < 1e-12) return out;
  const gp_Vec radial = farthest.Normalized();
  for (const gp_Pnt& p : points) out.push_back(outward(p).Dot(radial));
  return out;
}

bool Turn(const TopoDS_Shape& face, const gp_Ax1& axis, double angle, BRep_Builder& builder, TopoDS_Compound& into) {
  BRepPrimAPI_MakeRevol turned(face, axis, angle, Standard_True);
  if (!turned.IsDone() || turned.Shape().IsNull()) return false;
  for (TopExp_Explorer it(turned.Shape(), TopAbs_SOLID); it.More(); it.Next()) {
    TopoDS_Shape solid = it.Current();
    GProp_GProps props;
    BRepGProp::VolumeProperties(solid, props);
    if (props.Mass() < 0) solid.Reverse();
    builder.Add(into, solid);
  }
  return true;
}

}  // namespace

bool TurnedSection(const TopoDS_Shape& section, const gp_Ax1& axis, double angle, TopoDS_Shape& out) {
  const std::vector<double> across = Across(section, axis);
  if (across.empty()) return false;
  Bnd_Box box;
  BRepBndLib::Add(section, box);
  const double size = std::sqrt(box.SquareExtent());
  BRep_Builder builder;
  TopoDS_Compound solids;
  builder.MakeCompound(solids);
  if (*std::min_element(across.begin(), across.end()) > -1e-9 * size) {
    if (!Turn(section, axis, angle, builder, solids)) return false;
    out = solids;
    return true;
  }
  // Cut along the axis, through the whole section.
  const gp_Lin line(axis);
  const double along = gp_Vec(axis.Location(), box.CornerMin()).Dot(gp_Vec(axis.Direction()));
  const gp_Pnt from = axis.Location().Translated(gp_Vec(axis.Direction()) * (along - 2 * size - line.Distance(box.CornerMin())));
  const gp_Pnt to = from.Translated(gp_Vec(axis.Direction()) * (6 * size + 2 * line.Distance(box.CornerMin())));
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(section);
  tools.Append(BRepBuilderAPI_MakeEdge(from, to).Edge());
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  if (!splitter.IsDone() || splitter.HasErrors()) return false;
  int pieces = 0;
  for (TopExp_Explorer it(splitter.Shape(), TopAbs_FACE); it.More(); it.Next(), ++pieces)
    if (!Turn(it.Current(), axis, angle, builder, solids)) return false;
  if (pieces < 2) return false;
  out = solids;
  return true;
}

}  // namespace kern::detail
