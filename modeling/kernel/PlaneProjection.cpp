/*
 * Projects one edge onto a plane by moving it along the plane's normal, and hands back the result
 * as a body of its own. Arguments are checked first; then the edge's curve is fetched and brought
 * to the edge's place. Lines are rebuilt from their two end points through Foot, and other curves
 * go through the library's projection at unchanged parameters. Projections that shrink to nothing
 * are refused before an edge is made, and out is filled only at the very end.
 */
#include "kernel/PlaneProjection.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>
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
// A conic whose axis is this near square to the normal is seen edge-on.
constexpr double kEdgeOn = 1e-9;

// Takes the signed distance from the plane, measured along its unit normal, off the point. With
// the plane z = 2 and the point (1, 1, 5) the distance is 3, so the foot is (1, 1, 2); a point
// below the plane has a negative distance and moves up.
gp_Pnt Foot(const gp_Pln& plane, const gp_Pnt& p) {
  const gp_Vec n(plane.Axis().Direction());
  return p.Translated(-gp_Vec(plane.Location(), p).Dot(n) * n);
}

}  // namespace

Outcome ProjectEdgeOnPlane(const Ref& edge, const Pt& point, const Pt& normal, BodyPtr& out) {
  out.reset();
  const double size = std::hypot(normal.x, normal.y, normal.z);
  // Written as a negated comparison so that a NaN length is refused too. gp_Dir below raises an
  // exception for a vector without length.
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
    // Transformed gives a new curve, so the one that the edge shares with other shapes stays as it
    // is.
    if (!place.IsIdentity()) curve = Handle(Geom_Curve)::DownCast(curve->Transformed(place.Transformation()));
    const gp_Dir along(normal.x, normal.y, normal.z);
    const gp_Pln onto(gp_Pnt(point.x, point.y, point.z), along);
    TopoDS_Shape result;
    if (GeomAdaptor_Curve(curve).GetType() == GeomAbs_Line) {
      // A line's projection is the segment between its ends' feet (the
      // library would keep its parameter by a B-spline).
      const gp_Pnt a = Foot(onto, curve->Value(first)), b = Foot(onto, curve->Value(last));
      if (a.Distance(b) < kShortest) return Fail(err::NotDone, "The line stands square on the plane.");
      BRepBuilderAPI_MakeEdge made(a, b);
      if (!made.IsDone()) return Fail(err::NotDone, "The projection gives no edge.");
      result = made.Edge();
    } else {
      // A conic seen edge-on flattens into a segment run back and forth.
      const Handle(Geom_Conic) conic = Handle(Geom_Conic)::DownCast(
          curve->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)) ? Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve()
                                                           : curve);
      // The length test further down would miss this case, because the back-and-forth run still
      // has a length of its own.
      if (!conic.IsNull() && std::abs(conic->Axis().Direction().Dot(along)) < kEdgeOn)
        return Fail(err::NotDone, "The curve stands square on the plane.");
      const Handle(Geom_Plane) plane = new Geom_Plane(onto);
      const Handle(Geom_Curve) projected = GeomProjLib::ProjectOnPlane(curve, plane, along, Standard_True);
      if (projected.IsNull()) return Fail(err::NotDone, "The curve has no projection.");
      if (GCPnts_AbscissaPoint::Length(GeomAdaptor_Curve(projected, first, last)) < kShortest)
        return Fail(err::NotDone, "The curve collapses onto the plane.");
      BRepBuilderAPI_MakeEdge made(projected, first, last);
      if (!made.IsDone()) return Fail(err::NotDone, "The projection gives no edge.");
      result = made.Edge();
    }
    // The new edge runs with the rising parameter, which is against a reversed edge's direction,
    // so the flag is carried over.
    if (e.Orientation() == TopAbs_REVERSED) result.Reverse();
    out = MakeBody(result, BodyKind::Edge);
    return {};
  });
}

}  // namespace kern
