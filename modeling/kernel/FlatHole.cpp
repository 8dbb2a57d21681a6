/*
 * Sews the given faces and, when the free edges left over form a single closed loop lying in one
 * plane, returns a flat face that fills it. Each stage feeds the next, from sewing to free edges,
 * wire, plane and face. A stage whose check does not hold ends the search with nullopt, so the
 * caller gets a whole face or nothing.
 */
#include "kernel/src/FlatHole.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

namespace kern::detail {

namespace {

// Points a free edge is checked at for lying in the hole's plane.
constexpr int kHolePlaneChecks = 16;

}  // namespace

std::optional<TopoDS_Face> FlatHole(const std::vector<TopoDS_Face>& sides, double tolerance) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  for (const TopoDS_Face& side : sides) {
    if (side.IsNull()) return std::nullopt;
    sewing.Add(side);
  }
  sewing.Perform();
  // With no free edge the faces already close and there is no hole; a multiple edge is one shared
  // by more than two faces.
  if (sewing.NbFreeEdges() == 0 || sewing.NbMultipleEdges() != 0) return std::nullopt;
  Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
  for (int i = 1; i <= sewing.NbFreeEdges(); ++i) edges->Append(sewing.FreeEdge(i));
  Handle(TopTools_HSequenceOfShape) wires;
  ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, tolerance, Standard_False, wires);
  // Two separate holes, or edges that do not chain within the tolerance, give more than one wire.
  if (wires.IsNull() || wires->Length() != 1) return std::nullopt;
  const TopoDS_Wire wire = TopoDS::Wire(wires->Value(1));
  if (!BRep_Tool::IsClosed(wire) && !wire.Closed()) return std::nullopt;
  BRepLib_FindSurface found(wire, tolerance, Standard_True);
  if (!found.Found()) return std::nullopt;
  Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(found.Surface());
  if (plane.IsNull()) return std::nullopt;
  // The plane is fitted to the edges: each must lie on it all along, not
  // only at the points it was fitted through.
  const gp_Pln flat = plane->Pln();
  for (int i = 1; i <= edges->Length(); ++i) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(edges->Value(i)));
    // Both ends count, so 17 points are tested: over parameters 0 to 8 they fall at 0, 0.5, 1 and
    // so on.
    for (int k = 0; k <= kHolePlaneChecks; ++k) {
      const double u = curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * k / kHolePlaneChecks;
      if (flat.Distance(curve.Value(u)) > tolerance) return std::nullopt;
    }
  }
  BRepBuilderAPI_MakeFace face(flat, wire, Standard_True);
  if (!face.IsDone()) return std::nullopt;
  return face.Face();
}

}  // namespace kern::detail
