/*
 * Builds free edge bodies from points, tangents or an existing edge. Arguments are checked first,
 * the modelling calls run inside Guard, and most builders end by handing a curve to EdgeOf. The
 * out body is assigned only once the edge has been made, so a failure leaves it as it was.
 */
#include "kernel/EdgeMakers.h"

#include <Approx_CurvilinearParameter.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"
#include "kernel/src/RunningCurve.h"

namespace kern {

using namespace detail;

namespace {

// The edge spans the curve's whole parameter range, so callers trim or segment the curve
// beforehand.
Outcome EdgeOf(const Handle(Geom_Curve)& curve, BodyPtr& out) {
  BRepBuilderAPI_MakeEdge edge(curve);
  if (!edge.IsDone()) return Fail(err::NotDone);
  out = MakeBody(edge.Edge(), BodyKind::Edge);
  return {};
}

// Segment cuts a spline in place, so the cut is made on a copy; EdgePieceByFractions needs the
// same spline intact for its second cut.
Handle(Geom_BSplineCurve) Segment(const Handle(Geom_BSplineCurve)& spline, double u0, double u1) {
  Handle(Geom_BSplineCurve) piece = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
  piece->Segment(u0, u1);
  return piece;
}

}  // namespace

Outcome LineEdge(const Pt& a, const Pt& b, BodyPtr& out) {
  if (!Finite(a) || !Finite(b) || !(ToPnt(a).Distance(ToPnt(b)) > ResAbs()))
    return Fail(err::BadArgument, "The line's ends coincide.");
  return Guard([&]() -> Outcome {
    BRepBuilderAPI_MakeEdge edge(ToPnt(a), ToPnt(b));
    if (!edge.IsDone()) return Fail(err::NotDone);
    out = MakeBody(edge.Edge(), BodyKind::Edge);
    return {};
  });
}

Outcome ArcThroughPoints(const Pt& a, const Pt& b, const Pt& c, BodyPtr& out) {
  if (!Finite(a) || !Finite(b) || !Finite(c)) return Fail(err::BadArgument, "A point is not a finite number.");
  const gp_Vec ab(ToPnt(a), ToPnt(b)), ac(ToPnt(a), ToPnt(c));
  // The cross product divided by the longer side is the third point's distance from the line along
  // that side, and it must exceed ResAbs. For a (0,0,0), b (1,1,0), c (2,0,0) that is 2 / 2 = 1.
  // If any two points coincide the product is zero, so this test refuses them too.
  if (!(ab.Crossed(ac).Magnitude() > ResAbs() * std::fmax(ab.Magnitude(), ac.Magnitude())))
    return Fail(err::BadArgument, "The three points lie on one line.");
  return Guard([&]() -> Outcome {
    GC_MakeArcOfCircle arc(ToPnt(a), ToPnt(b), ToPnt(c));
    if (!arc.IsDone()) return Fail(err::NotDone);
    return EdgeOf(arc.Value(), out);
  });
}

Outcome ConicEdge(const Pt& start, const Pt& startTangent, const Pt& end, const Pt& endTangent, double rho,
                  BodyPtr& out) {
  if (!Finite(start) || !Finite(end) || !Finite(startTangent) || !Finite(endTangent) || !(rho > 0) || !(rho < 1))
    return Fail(err::BadArgument, "The conic is not described by finite values and a shape value in (0, 1).");
  const gp_Vec t0 = ToVec(startTangent), t1 = ToVec(endTangent);
  if (!(t0.Magnitude() > 1e-12) || !(t1.Magnitude() > 1e-12) || !(ToPnt(start).Distance(ToPnt(end)) > ResAbs()))
    return Fail(err::BadArgument, "The conic's ends or tangents are degenerate.");
  // The apex: where the two tangent lines come closest.
  const gp_Vec u = t0.Normalized(), v = t1.Normalized(), w(ToPnt(end), ToPnt(start));
  // Solves for the distances s and t along the unit tangents at which the two lines come closest;
  // denom falls to zero as they become parallel. With start (0,0,0) heading +X and end (2,2,0)
  // heading -Y, b = 0, d = -2, e = 2, so s = t = 2 and both points land on (2,0,0).
  const double b = u.Dot(v), d = u.Dot(w), e = v.Dot(w), denom = 1 - b * b;
  if (!(denom > 1e-12)) return Fail(err::BadArgument, "The conic's tangents are parallel.");
  const double s = (b * e - d) / denom, t = (e - b * d) / denom;
  const gp_Pnt onStart = ToPnt(start).Translated(s * u), onEnd = ToPnt(end).Translated(t * v);
  const double scale = ToPnt(start).Distance(ToPnt(end));
  // Positive s and t put the apex ahead of both ends. The allowed gap between the lines is 1e-6 up
  // to a chord of 1 and grows with it beyond that: a chord of 50 allows 5e-5.
  if (!(s > ResAbs()) || !(t > ResAbs()) || onStart.Distance(onEnd) > 1e-6 * std::fmax(1.0, scale))
    return Fail(err::BadArgument, "The conic's tangent lines do not meet in front of its ends.");
  const gp_Pnt apex((onStart.XYZ() + onEnd.XYZ()) / 2);
  return Guard([&]() -> Outcome {
    TColgp_Array1OfPnt poles(1, 3);
    poles(1) = ToPnt(start), poles(2) = apex, poles(3) = ToPnt(end);
    TColStd_Array1OfReal weights(1, 3);
    // With end weights of 1, a middle weight w puts the curve's midpoint w / (1 + w) of the way
    // from the chord to the apex, which this choice makes equal to rho. A rho of 0.5 gives w = 1,
    // and 0.75 gives w = 3.
    weights(1) = 1, weights(2) = rho / (1 - rho), weights(3) = 1;
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0, knots(2) = 1;
    TColStd_Array1OfInteger mults(1, 2);
    // A multiplicity of degree + 1 at both knots makes the curve start and end exactly on the
    // outer poles.
    mults(1) = 3, mults(2) = 3;
    return EdgeOf(new Geom_BSplineCurve(poles, weights, knots, mults, 2), out);
  });
}

Outcome ArcLengthEdge(const Ref& edge, double tolerance, BodyPtr& out) {
  if (!(tolerance > 0)) return Fail(err::BadArgument, "The tolerance must be positive.");
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Edge e = TopoDS::Edge(shape);
    Handle(BRepAdaptor_Curve) adaptor = new BRepAdaptor_Curve(e);
    constexpr int kMostDegree = 8, kMostSegments = 400;
    Approx_CurvilinearParameter approx(adaptor, tolerance, GeomAbs_C1, kMostDegree, kMostSegments);
    // The fit is bounded by the degree and segment limits above, so a very small tolerance can end
    // here instead of yielding a curve.
    if (!approx.IsDone() || !approx.HasResult()) return Fail(err::NotDone, "No arc-length form within the tolerance.");
    Handle(Geom_BSplineCurve) curve = approx.Curve3d();
    // The adaptor follows the curve's parameters, not the edge's sense; a
    // B-spline reversed keeps its range.
    if (e.Orientation() == TopAbs_REVERSED) curve->Reverse();
    return EdgeOf(curve, out);
  });
}

Outcome EdgePieceByFractions(const Ref& edge, double f0, double f1, BodyPtr& out) {
  // Going from 1 to 0 would cross the start with nothing on either side, so it is refused like
  // equal fractions. The negated range test also catches NaN.
  if (!(f0 >= 0 && f0 <= 1 && f1 >= 0 && f1 <= 1) || f0 == f1 || (f0 == 1 && f1 == 0))
    return Fail(err::BadArgument, "The fractions must differ and lie in [0, 1].");
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    double first = 0, last = 0;
    const Handle(Geom_Curve) running = RunningCurve(shape, first, last);
    if (running.IsNull()) return Fail(err::BadArgument, "The edge has no curve.");
    // Fractions are of the parameter range, not of length: over 2 to 10, a fraction of 0.25 gives
    // 4.
    const double u0 = first + f0 * (last - first), u1 = first + f1 * (last - first);
    if (f1 > f0) return EdgeOf(new Geom_TrimmedCurve(running, u0, u1), out);
    // From here on f1 is below f0, so the piece has to pass through the point where the edge's
    // ends meet.
    if (running->Value(first).Distance(running->Value(last)) > ResAbs())
      return Fail(err::BadArgument, "Only a closed edge runs on across its start.");
    // A periodic curve over one whole period trims across its seam itself.
    if (running->IsPeriodic() && std::fabs(last - first - running->Period()) < 1e-9)
      return EdgeOf(new Geom_TrimmedCurve(running, u0, u1), out);
    const Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(running, first, last));
    if (spline.IsNull()) return Fail(err::NotDone);
    // With f0 at 1 the part before the start is empty, and with f1 at 0 the part after it is. Each
    // case returns its one real piece, since a zero-length segment could not be cut.
    if (f0 == 1) return EdgeOf(Segment(spline, first, u1), out);
    if (f1 == 0) return EdgeOf(Segment(spline, u0, last), out);
    // The tail comes first, then the head, to keep the running direction. Over a range of 0 to 8,
    // fractions 0.75 and 0.25 join 6..8 with 0..2. The joining tolerance is wider than the closure
    // test above, so ends that passed it are close enough here.
    GeomConvert_CompCurveToBSplineCurve joined(Segment(spline, u0, last));
    if (!joined.Add(Segment(spline, first, u1), 10 * ResAbs())) return Fail(err::NotDone);
    return EdgeOf(joined.BSplineCurve(), out);
  });
}

Outcome PointVertexCheck(const Pt& point) {
  return Finite(point) ? Outcome{} : Fail(err::BadArgument, "The point is not a finite number.");
}

}  // namespace kern
