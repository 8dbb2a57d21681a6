/*
 * Builds one closed section wire of five edges, four straight and one along the inner curve, from
 * a place on the swept edge. Neighbouring edges share a vertex, which is what joins them into one
 * wire.
 */
#include "kernel/src/CreaseSectionWire.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

namespace kern::detail {

TopoDS_Wire SectionRoundTheCorner(const CreasePlace& place, const Handle(Geom_Curve)& inner, double reach,
                                  const gp_Vec& lift, std::optional<TopoDS_Edge>* cutEdge) {
  const gp_Vec l(place.normal);
  const gp_Pnt onCut = inner->Value(inner->FirstParameter()), onOther = inner->Value(inner->LastParameter());
  // The top point lies as far along the normal as the inner curve's start: with that start 3 along
  // it from the place, the top is 3 along it too, moved by the lift.
  const gp_Pnt cutTop = place.at.Translated(l * gp_Vec(place.at, onCut).Dot(l) + lift);
  const gp_Pnt backTop = place.at.Translated(-l * reach + lift), back = onOther.Translated(-l * reach);
  const TopoDS_Vertex vCut = BRepBuilderAPI_MakeVertex(onCut), vOther = BRepBuilderAPI_MakeVertex(onOther),
                      vBack = BRepBuilderAPI_MakeVertex(back), vBackTop = BRepBuilderAPI_MakeVertex(backTop),
                      vCutTop = BRepBuilderAPI_MakeVertex(cutTop);
  BRepBuilderAPI_MakeWire wire;
  // This edge must be added first, because the cut edge is read back below as the first edge of
  // the wire.
  wire.Add(BRepBuilderAPI_MakeEdge(vCutTop, vCut).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(inner, vCut, vOther).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vOther, vBack).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vBack, vBackTop).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vBackTop, vCutTop).Edge());
  const TopoDS_Wire made = wire.Wire();
  // Taken from the finished wire, which may hold a copy of the edge that was added.
  if (cutEdge) *cutEdge = TopoDS::Edge(TopExp_Explorer(made, TopAbs_EDGE).Current());
  return made;
}

}  // namespace kern::detail
