#include "kernel/src/EdgeContacts.h"

#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>

namespace kern::detail {

void ProjectOntoWhole(const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(u0, u1, v0, v1);
  projector.Init(surface, u0, u1, v0, v1, Precision::Confusion());
}

void InFaceRange(const TopoDS_Face& face, const Geom_Surface& surface, double& u, double& v) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  if (surface.IsUPeriodic()) u = ElCLib::InPeriod(u, u0, u0 + surface.UPeriod());
  if (surface.IsVPeriodic()) v = ElCLib::InPeriod(v, v0, v0 + surface.VPeriod());
}

bool IntoCurvedFace(const TopoDS_Face& face, const gp_Pnt& at, const gp_Dir& along, double step, gp_Dir& into,
                    gp_Dir& normal) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  GeomAPI_ProjectPointOnSurf foot;
  ProjectOntoWhole(surface, foot);
  foot.Perform(at);
  if (!foot.IsDone() || foot.NbPoints() == 0) return false;
  double u = 0, v = 0;
  foot.LowerDistanceParameters(u, v);
  gp_Pnt p;
  gp_Vec n;
  BRepGProp_Face(face).Normal(u, v, p, n);
  if (n.Magnitude() < 1e-12) return false;
  normal = gp_Dir(n);
  gp_Vec across = n.Crossed(gp_Vec(along));
  if (across.Magnitude() < 1e-12) return false;
  across.Normalize();
  // A probe on a seam of the face is on its boundary, not in it: such a
  // side is taken when neither side is clearly in. A probe past the end
  // of a bounded surface falls back onto its edge, well off the probe.
  for (TopAbs_State wanted : {TopAbs_IN, TopAbs_ON})
    for (int sign : {1, -1}) {
      foot.Perform(at.Translated(across * (sign * step)));
      if (!foot.IsDone() || foot.NbPoints() == 0 || foot.LowerDistance() > 0.1 * step) continue;
      double pu = 0, pv = 0;
      foot.LowerDistanceParameters(pu, pv);
      InFaceRange(face, *surface, pu, pv);
      BRepClass_FaceClassifier classifier(face, gp_Pnt2d(pu, pv), Precision::Confusion(), Standard_True);
      if (classifier.State() == wanted) {
        into = gp_Dir(across * sign);
        return true;
      }
    }
  return false;
}

bool ContactOnFace(const TopoDS_Face& face, const gp_Pnt& corner, const gp_Dir& along, const gp_Dir& into,
                   double distance, gp_Pnt& contact, gp_Dir& normal, bool anyStart) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return false;
  const double tolerance = 1e-7 * std::max(1.0, distance);
  gp_Pnt target = corner.Translated(gp_Vec(into) * distance);
  double u = 0, v = 0;
  GeomAPI_ProjectPointOnSurf foot;
  ProjectOntoWhole(surface, foot);
  for (int k = 0; k < 60; ++k) {
    foot.Perform(target);
    if (!foot.IsDone() || foot.NbPoints() == 0) return false;
    foot.LowerDistanceParameters(u, v);
    const gp_Pnt onSurface = foot.NearestPoint();
    gp_Vec inPlane(corner, onSurface);
    inPlane -= gp_Vec(along) * inPlane.Dot(gp_Vec(along));
    if (inPlane.Magnitude() < 1e-12) return false;
    const gp_Pnt next = corner.Translated(inPlane.Normalized() * distance);
    const bool settled = next.Distance(target) <= tolerance && foot.LowerDistance() <= tolerance;
    target = next;
    if (settled) break;
    if (k == 59) return false;
  }
  if (anyStart) InFaceRange(face, *surface, u, v);
  BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), Precision::Confusion(), Standard_True);
  if (classifier.State() == TopAbs_OUT) return false;
  gp_Pnt p;
  gp_Vec n;
  BRepGProp_Face(face).Normal(u, v, p, n);
  if (n.Magnitude() < 1e-12) return false;
  contact = target;
  normal = gp_Dir(n);
  return true;
}

bool ContactBeside(const TopoDS_Face& face, const TopoDS_Face& other,
                   const TopTools_IndexedDataMapOfShapeListOfShape* edgeFaces, const gp_Pnt& corner,
                   const gp_Dir& along, const gp_Dir& into, double distance, gp_Pnt& contact, gp_Dir& normal,
                   bool anyStart) {
  if (ContactOnFace(face, corner, along, into, distance, contact, normal, anyStart)) return true;
  if (!edgeFaces) return false;
  TopTools_IndexedMapOfShape tried;
  tried.Add(face);
  tried.Add(other);
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const int index = edgeFaces->FindIndex(it.Current());
    if (index == 0) continue;
    for (const TopoDS_Shape& next : edgeFaces->FindFromIndex(index)) {
      if (tried.Contains(next)) continue;
      tried.Add(next);
      if (ContactOnFace(TopoDS::Face(next), corner, along, into, distance, contact, normal, anyStart)) return true;
    }
  }
  return false;
}

}  // namespace kern::detail
