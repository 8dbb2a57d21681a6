#include "kernel/PlaneProjection.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// A projection shorter than this has collapsed to a point.
constexpr double kShortest = 1e-9;

}  // namespace

Outcome ProjectEdgeOnPlane(const Ref& edge, const Pt& point, const Pt& normal, BodyPtr& out) {
  out.reset();
  const double size = std::hypot(normal.x, normal.y, normal.z);
  if (!(size > 1e-12) || !std::isfinite(size)) return Fail(err::BadArgument, "The plane normal must not be zero.");
  if (edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge& e = TopoDS::Edge(shape);
    TopLoc_Location place;
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(e, place, first, last);
    if (curve.IsNull()) return Fail(err::BadArgument, "The edge has no curve.");
    if (!place.IsIdentity()) curve = Handle(Geom_Curve)::DownCast(curve->Transformed(place.Transformation()));
    const gp_Dir along(normal.x, normal.y, normal.z);
    const Handle(Geom_Plane) plane = new Geom_Plane(gp_Pnt(point.x, point.y, point.z), along);
    const Handle(Geom_Curve) projected = GeomProjLib::ProjectOnPlane(curve, plane, along, Standard_True);
    if (projected.IsNull()) return Fail(err::NotDone, "The curve has no projection.");
    const double pfirst = std::max(first, projected->FirstParameter());
    const double plast = std::min(last, projected->LastParameter());
    if (!(plast > pfirst) || GCPnts_AbscissaPoint::Length(GeomAdaptor_Curve(projected, pfirst, plast)) < kShortest)
      return Fail(err::NotDone, "The curve collapses onto the plane.");
    BRepBuilderAPI_MakeEdge made(projected, pfirst, plast);
    if (!made.IsDone()) return Fail(err::NotDone, "The projection gives no edge.");
    TopoDS_Shape result = made.Edge();
    if (e.Orientation() == TopAbs_REVERSED) result.Reverse();
    out = MakeBody(result, BodyKind::Edge);
    return {};
  });
}

}  // namespace kern
