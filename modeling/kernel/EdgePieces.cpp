/*
 * Makes free edges from the curve of a model edge, either by reusing that curve between two
 * parameters or by interpolating a new spline through samples of it. Reused and new curves alike
 * go through Make, which assigns out only on success. EdgeCopy and EdgeWithEndTangents follow the
 * edge's own direction, while the other two work on the stored curve.
 */
#include "kernel/EdgePieces.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/RunningCurve.h"

namespace kern {

using namespace detail;

namespace {

// Returns the stored curve without applying the edge's orientation. Null covers a stale reference,
// a reference to something other than an edge, and an edge with no 3D curve; callers report them
// all as StaleReference.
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

// The parameters belong to the stored curve; they are not fractions, and they are not clamped to
// the edge's range.
Outcome EdgeOnCurve(const Ref& edge, double t0, double t1, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const Handle(Geom_Curve) curve = CurveOf(edge);
    if (curve.IsNull()) return Fail(err::StaleReference);
    return Make(curve, t0, t1, out);
  });
}

Outcome EdgeCopy(const Ref& edge, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const TopoDS_Shape shape = Resolve(edge);
    if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
    double first = 0, last = 0;
    // RunningCurve supplies the range along with the curve, so first and last must be used with
    // this curve and not with the one from CurveOf.
    const Handle(Geom_Curve) running = RunningCurve(shape, first, last);
    if (running.IsNull()) return Fail(err::BadArgument, "The edge has no curve.");
    return Make(running, first, last, out);
  });
}

Outcome EdgeOnCurveBetweenPoints(const Ref& edge, const Pt& a, const Pt& b, BodyPtr& out) {
  const gp_Pnt pa(a.x, a.y, a.z), pb(b.x, b.y, b.z);
  if (!(pa.Distance(pb) > ResAbs())) return Fail(err::BadArgument, "The points coincide.");
  return Guard([&]() -> Outcome {
    const Handle(Geom_Curve) curve = CurveOf(edge);
    if (curve.IsNull()) return Fail(err::StaleReference);
    GeomAPI_ProjectPointOnCurve onA(pa, curve), onB(pb, curve);
    // A point may have no orthogonal projection on the curve, and asking for the lowest distance
    // would then be invalid.
    if (onA.NbPoints() < 1 || onB.NbPoints() < 1) return Fail(err::NotDone);
    return Make(curve, onA.LowerDistanceParameter(), onB.LowerDistanceParameter(), out);
  });
}

Outcome EdgeWithEndTangents(const Ref& edge, const Pt& startTangent, const Pt& endTangent, BodyPtr& out) {
  constexpr int kSamples = 24;
  const gp_Vec ta(startTangent.x, startTangent.y, startTangent.z), tb(endTangent.x, endTangent.y, endTangent.z);
  if (!(ta.Magnitude() > 1e-12) || !(tb.Magnitude() > 1e-12))
    return Fail(err::BadArgument, "An end tangent has no direction.");
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, kSamples);
  for (int i = 0; i < kSamples; ++i) {
    Pt p;
    // Dividing by kSamples - 1 makes i = 0 give 0 and i = 23 give 1, so both ends are sampled
    // exactly. A sampling failure is passed on unchanged.
    const Outcome sampled = EdgePointAt(edge, static_cast<double>(i) / (kSamples - 1), p);
    if (!sampled.ok()) return sampled;
    points->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
  }
  if (points->Value(1).Distance(points->Value(kSamples)) <= ResAbs())
    return Fail(err::BadArgument, "The edge closes on itself.");
  return Guard([&]() -> Outcome {
    GeomAPI_Interpolate interpolate(points, Standard_False, ResAbs());
    // The last argument lets the interpolator scale the tangents to suit the points. They must be
    // loaded before Perform to have any effect.
    interpolate.Load(ta, tb, Standard_True);
    interpolate.Perform();
    if (!interpolate.IsDone()) return Fail(err::NotDone);
    const Handle(Geom_BSplineCurve) curve = interpolate.Curve();
    return Make(curve, curve->FirstParameter(), curve->LastParameter(), out);
  });
}

}  // namespace kern
