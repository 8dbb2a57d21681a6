/*
 * Supplies the replacement geometry when a shape is rebuilt with one face on a new surface. That
 * face gets the new surface, edges found in the curve map get their planned curves, and a false
 * answer leaves an item's geometry as it is. Two helpers match vertices to curve ends and bring 2D
 * curves into the right period.
 */
#include "kernel/src/FaceModification.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <gp_Vec2d.hxx>

#include <cmath>

namespace kern::detail {

double EndParameter(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, const PlannedCurve& planned) {
  TopoDS_Vertex v1, v2;
  // Orienting the edge forward makes v1 the curve's start whichever way the edge is used.
  TopExp::Vertices(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), v1, v2);
  // A closed edge has one vertex at both ends, told apart by orientation.
  const bool forward = (vertex.Orientation() == TopAbs_FORWARD) == (edge.Orientation() != TopAbs_REVERSED);
  // An open edge goes by vertex identity. On a closed one, a forward vertex means first on a
  // forward edge but last on a reversed edge.
  return (v1.IsSame(v2) ? forward : vertex.IsSame(v1)) ? planned.first : planned.last;
}

// Moves the 2D curve in place by whole periods until its point at the given parameter is within
// half a period of near. With period 10, a point at u = 1 and near at u = 9, round(0.8) is 1 and
// the curve shifts by 10 to 11.
void ShiftByPeriods(const Handle(Geom2d_Curve)& line, double at, const gp_Pnt2d& near,
                    const Handle(Geom_Surface)& surface, bool u, bool v) {
  const gp_Pnt2d is = line->Value(at);
  double du = 0, dv = 0;
  if (u && surface->IsUPeriodic()) du = surface->UPeriod() * std::round((near.X() - is.X()) / surface->UPeriod());
  if (v && surface->IsVPeriodic()) dv = surface->VPeriod() * std::round((near.Y() - is.Y()) / surface->VPeriod());
  line->Translate(gp_Vec2d(du, dv));
}

Standard_Boolean FaceSurfaceModification::NewSurface(const TopoDS_Face& face, Handle(Geom_Surface)& surface,
                                                     TopLoc_Location& location, Standard_Real& tolerance,
                                                     Standard_Boolean& reverseWires,
                                                     Standard_Boolean& reverseFace) {
  reverseWires = Standard_False;
  reverseFace = Standard_False;
  // IsSame ignores orientation, so the face is recognised in either direction.
  if (!face.IsSame(face_)) return Standard_False;
  surface = surface_;
  location = TopLoc_Location();
  tolerance = tolerance_;
  reverseFace = reverse_;
  return Standard_True;
}

Standard_Boolean FaceSurfaceModification::NewCurve(const TopoDS_Edge& edge, Handle(Geom_Curve)& curve,
                                                   TopLoc_Location& location, Standard_Real& tolerance) {
  const PlannedCurve* planned = curves_.Seek(edge);
  if (!planned) return Standard_False;
  curve = planned->curve;
  // The identity location means the planned curve is used in the coordinates it already has.
  location = TopLoc_Location();
  tolerance = tolerance_;
  return Standard_True;
}

GeomAbs_Shape FaceSurfaceModification::Continuity(const TopoDS_Edge& edge, const TopoDS_Face& f1,
                                                  const TopoDS_Face& f2, const TopoDS_Edge&, const TopoDS_Face&,
                                                  const TopoDS_Face&) {
  // Edges with a planned curve claim only C0, since the smoothness recorded between the old
  // surfaces need not hold on the new one.
  if (curves_.IsBound(edge)) return GeomAbs_C0;
  return BRep_Tool::Continuity(edge, f1, f2);
}

}  // namespace kern::detail
