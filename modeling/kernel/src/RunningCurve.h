#pragma once
// The curve of an edge as the edge runs: reversed for a reversed edge, with
// the edge's range carried across.
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

namespace kern::detail {

// Null when the edge has no 3D curve; first and last get its range.
inline Handle(Geom_Curve) RunningCurve(const TopoDS_Shape& edge, double& first, double& last) {
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(edge), first, last);
  if (curve.IsNull() || edge.Orientation() != TopAbs_REVERSED) return curve;
  Handle(Geom_Curve) running = curve->Reversed();
  const double f = running->ReversedParameter(last), l = running->ReversedParameter(first);
  first = f, last = l;
  return running;
}

}  // namespace kern::detail
