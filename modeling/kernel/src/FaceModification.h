#pragma once
// The part of a shape modification that gives one face a new surface and
// some of its edges new curves, shared by face replacement and element
// moves.
#include <BRepTools_Modification.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt2d.hxx>

namespace kern::detail {

// A new curve of an edge, its range running the edge's forward way.
struct PlannedCurve {
  Handle(Geom_Curve) curve;
  double first = 0;
  double last = 0;
};
using PlannedCurves = NCollection_DataMap<TopoDS_Shape, PlannedCurve, TopTools_ShapeMapHasher>;

// The planned curve's parameter at an end of the edge.
double EndParameter(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, const PlannedCurve& planned);

// The line in the surface's parameters moved by whole periods (in u and in
// v, where asked and the surface has them) so that its point at `at` lies
// nearest `near`.
void ShiftByPeriods(const Handle(Geom2d_Curve)& line, double at, const gp_Pnt2d& near,
                    const Handle(Geom_Surface)& surface, bool u, bool v);

class FaceSurfaceModification : public BRepTools_Modification {
 public:
  FaceSurfaceModification(const TopoDS_Face& face, const Handle(Geom_Surface)& surface, bool reverse,
                          const PlannedCurves& curves, double tolerance)
      : face_(face), surface_(surface), reverse_(reverse), curves_(curves), tolerance_(tolerance) {}

  Standard_Boolean NewSurface(const TopoDS_Face& face, Handle(Geom_Surface)& surface, TopLoc_Location& location,
                              Standard_Real& tolerance, Standard_Boolean& reverseWires,
                              Standard_Boolean& reverseFace) override;
  Standard_Boolean NewCurve(const TopoDS_Edge& edge, Handle(Geom_Curve)& curve, TopLoc_Location& location,
                            Standard_Real& tolerance) override;
  GeomAbs_Shape Continuity(const TopoDS_Edge& edge, const TopoDS_Face& f1, const TopoDS_Face& f2,
                           const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override;

 protected:
  const TopoDS_Face& face_;
  const Handle(Geom_Surface)& surface_;
  const bool reverse_;
  const PlannedCurves& curves_;
  const double tolerance_;
};

}  // namespace kern::detail
