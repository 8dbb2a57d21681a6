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

#include <memory>

namespace kern::detail {

// The projector onto the whole surface, as GeomAPI_ProjectPointOnSurf
// (point, surface) sets it up, kept for many points: over a free-form
// surface its grid of starting points is then built once.
void ProjectOntoWhole(const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector);

// While one lives on this thread, the projectors onto the faces' whole
// surfaces that the contacts below use are kept, one per face (its
// location, whatever its orientation), for every contact searched until
// the outermost is gone: a blend measures hundreds of sections on the same
// few faces, and a free-form face's grid of starting points costs far more
// than the points projected from it. A kept projector gives what a new one
// would.
class KeptProjectors {
 public:
  KeptProjectors();
  ~KeptProjectors();
  KeptProjectors(const KeptProjectors&) = delete;
  KeptProjectors& operator=(const KeptProjectors&) = delete;

 private:
  bool outermost_;
};

// The foot of a point on a face's whole surface, as the projector onto
// it (ProjectOntoWhole) finds it: that of the face kept while a
// KeptProjectors lives, else one of its own. On a spline of very many
// spans (a warp's fitted face), where every point projected from the grid
// costs as much as thousands of the surface's points, a kept face's search
// starts from the last foot found on it instead (the projector finding the
// first, and any the local search misses).
struct KeptProjector;
class FaceFoot {
 public:
  FaceFoot(const TopoDS_Face& face, const Handle(Geom_Surface)& surface);
  ~FaceFoot();
  FaceFoot(const FaceFoot&) = delete;
  FaceFoot& operator=(const FaceFoot&) = delete;
  // False where none is found.
  bool Find(const gp_Pnt& point);
  double u = 0, v = 0, distance = 0;
  gp_Pnt foot;

 private:
  std::unique_ptr<KeptProjector> own_;
  KeptProjector* used_ = nullptr;
};

// How many projectors onto a face's surface have been set up on this
// thread (kept or not): what the contacts' searches cost.
long ProjectorsSetUp();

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
// blend then meets that face tangentially instead. A face next to it that
// lies in the plane across the edge (an end face square to the edge, at its
// end) gives no contact: where one holds the point, the contact is the
// face's own, taken only where it lies on the border the two share.
bool ContactBeside(const TopoDS_Face& face, const TopoDS_Face& other,
                   const TopTools_IndexedDataMapOfShapeListOfShape* edgeFaces, const gp_Pnt& corner,
                   const gp_Dir& along, const gp_Dir& into, double distance, gp_Pnt& contact, gp_Dir& normal,
                   bool anyStart = false);

}  // namespace kern::detail
