#include "kernel/src/TurnedCuts.h"

#include <GeomAPI_IntCS.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <gp_Lin.hxx>

namespace kern::detail {

std::vector<Handle(Geom_Curve)> TurnedCuts(const Handle(Geom_Surface)& surface, const Handle(Geom_Surface)& other) {
  const auto turned = Handle(Geom_SurfaceOfRevolution)::DownCast(surface);
  if (turned.IsNull() || other.IsNull()) return {};
  const gp_Ax1 axis = turned->Axis();
  const gp_Lin line(axis);
  const GeomAdaptor_Surface adaptor(other);
  const bool across = adaptor.GetType() == GeomAbs_Plane && adaptor.Plane().Axis().IsParallel(axis, 1e-12);
  const bool about = adaptor.GetType() == GeomAbs_Cylinder && adaptor.Cylinder().Axis().IsParallel(axis, 1e-12) &&
                     line.Distance(adaptor.Cylinder().Location()) < 1e-9;
  if (!across && !about) return {};
  GeomAPI_IntCS meet(turned->BasisCurve(), other);
  std::vector<Handle(Geom_Curve)> circles;
  if (!meet.IsDone()) return circles;
  for (int i = 1; i <= meet.NbPoints(); ++i) {
    const gp_Pnt p = meet.Point(i);
    const double radius = line.Distance(p);
    if (radius < 1e-9) continue;
    const gp_Pnt foot = axis.Location().Translated(gp_Vec(axis.Direction()) * gp_Vec(axis.Location(), p).Dot(gp_Vec(axis.Direction())));
    circles.push_back(new Geom_Circle(gp_Ax2(foot, axis.Direction(), gp_Dir(gp_Vec(foot, p))), radius));
  }
  return circles;
}

}  // namespace kern::detail
