#pragma once
// Where a blend across an edge meets the faces beside it: the direction
// into a face across the edge, and the point of a face a chord's length from
// the edge in the plane across it.
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace kern::detail {

// The projector onto the whole surface, as GeomAPI_ProjectPointOnSurf
// (point, surface) sets it up, kept for many points: over a free-form
// surface its grid of starting points is then built once.
void ProjectOntoWhole(const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector);

// The parameters of a periodic surface, which a projection gives in the
// surface's own period, moved by whole periods into the face's range (a
// closed edge of a file's part may start anywhere round its curve).
void InFaceRange(const TopoDS_Face& face, const Geom_Surface& surface, double& u, double& v);

// The direction across the edge at the point, in the face's tangent plane,
// into the face (probed a step away), and the face's outward normal there.
bool IntoCurvedFace(const TopoDS_Face& face, const gp_Pnt& at, const gp_Dir& along, double step, gp_Dir& into,
                    gp_Dir& normal);

// The point of the face in the plane across the edge at the corner (normal
// along) whose chord from the corner is distance long, found from the
// direction into the face at the corner, with the face's outward normal
// there. False where the face does not reach that far in that plane. With
// anyStart the projection's parameters are moved into the face's range
// first (a periodic face may start anywhere round its period).
bool ContactOnFace(const TopoDS_Face& face, const gp_Pnt& corner, const gp_Dir& along, const gp_Dir& into,
                   double distance, gp_Pnt& contact, gp_Dir& normal, bool anyStart = false);

// The contact as ContactOnFace finds it, and where the face ends before the
// distance, on a face next to it (other than the edge's other face): the
// blend then meets that face tangentially instead.
bool ContactBeside(const TopoDS_Face& face, const TopoDS_Face& other,
                   const TopTools_IndexedDataMapOfShapeListOfShape* edgeFaces, const gp_Pnt& corner,
                   const gp_Dir& along, const gp_Dir& into, double distance, gp_Pnt& contact, gp_Dir& normal,
                   bool anyStart = false);

}  // namespace kern::detail
