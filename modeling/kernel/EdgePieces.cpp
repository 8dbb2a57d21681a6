#include "kernel/EdgePieces.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

Handle(Geom_Curve) CurveOf(const Ref& edge) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return nullptr;
  double first = 0, last = 0;
  return BRep_Tool::Curve(TopoDS::Edge(shape), first, last);
}

Outcome Make(const Handle(Geom_Curve)& curve, double t0, double t1, BodyPtr& out) {
  BRepBuilderAPI_MakeEdge edge(curve, t0, t1);
  if (!edge.IsDone()) return Fail(err::NotDone);
  out = MakeBody(edge.Edge(), BodyKind::Edge);
  return {};
}

}  // namespace

Outcome EdgeOnCurve(const Ref& edge, double t0, double t1, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const Handle(Geom_Curve) curve = CurveOf(edge);
    if (curve.IsNull()) return Fail(err::StaleReference);
    return Make(curve, t0, t1, out);
  });
}

Outcome EdgeOnCurveBetweenPoints(const Ref& edge, const Pt& a, const Pt& b, BodyPtr& out) {
  const gp_Pnt pa(a.x, a.y, a.z), pb(b.x, b.y, b.z);
  if (!(pa.Distance(pb) > ResAbs())) return Fail(err::BadArgument, "The points coincide.");
  return Guard([&]() -> Outcome {
    const Handle(Geom_Curve) curve = CurveOf(edge);
    if (curve.IsNull()) return Fail(err::StaleReference);
    GeomAPI_ProjectPointOnCurve onA(pa, curve), onB(pb, curve);
    if (onA.NbPoints() < 1 || onB.NbPoints() < 1) return Fail(err::NotDone);
    return Make(curve, onA.LowerDistanceParameter(), onB.LowerDistanceParameter(), out);
  });
}

}  // namespace kern
