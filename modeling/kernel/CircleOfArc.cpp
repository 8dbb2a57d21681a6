#include "kernel/src/CircleOfArc.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <ElCLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Vec.hxx>

#include <cmath>

namespace kern::detail {

namespace {

// How nearly the legs, the weight and the far end must agree with a circle,
// relative: the rational quadratic of a circle holds them to rounding.
constexpr double kCircleAgrees = 1e-9;

}  // namespace

TopoDS_Edge CircleOfArc(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_BSplineCurve) return {};
  const Handle(Geom_BSplineCurve) arc = curve.BSpline();
  if (arc->Degree() != 2 || arc->NbPoles() != 3 || arc->NbKnots() != 2 || !arc->IsRational()) return {};
  const double span = arc->LastParameter() - arc->FirstParameter();
  if (std::fabs(curve.FirstParameter() - arc->FirstParameter()) > kCircleAgrees * span ||
      std::fabs(curve.LastParameter() - arc->LastParameter()) > kCircleAgrees * span)
    return {};
  const gp_Pnt start = arc->Pole(1), pole = arc->Pole(2), end = arc->Pole(3);
  const double w0 = arc->Weight(1), w1 = arc->Weight(2), w2 = arc->Weight(3);
  if (!(w0 > 0) || std::fabs(w2 - w0) > kCircleAgrees * w0) return {};
  const gp_Vec in(pole, start), out(pole, end);
  const double leg = in.Magnitude();
  if (!(leg > 0) || std::fabs(out.Magnitude() - leg) > kCircleAgrees * leg) return {};
  // The pole's angle between the legs is pi less the arc's sweep; the
  // middle weight of a circle is the cosine of half the sweep.
  const double atPole = in.Angle(out), sweep = M_PI - atPole;
  if (!(sweep > 0) || std::fabs(w1 / w0 - std::cos(sweep / 2)) > kCircleAgrees) return {};
  const gp_Vec tangent(start, pole);
  const gp_Vec towards = gp_Vec(start, end) - tangent.Normalized() * gp_Vec(start, end).Dot(tangent.Normalized());
  if (towards.Magnitude() < kCircleAgrees * leg) return {};
  const double radius = leg * std::tan(atPole / 2);
  const gp_Pnt centre = start.Translated(towards.Normalized() * radius);
  const gp_Vec normal = gp_Vec(centre, start).Crossed(tangent);
  if (normal.Magnitude() < kCircleAgrees * leg * radius) return {};
  const gp_Circ circle(gp_Ax2(centre, gp_Dir(normal), gp_Dir(gp_Vec(centre, start))), radius);
  if (ElCLib::Value(sweep, circle).Distance(end) > 10 * kCircleAgrees * radius) return {};
  BRepBuilderAPI_MakeEdge made(circle, 0, sweep);
  if (!made.IsDone()) return {};
  TopoDS_Edge round = made.Edge();
  round.Orientation(edge.Orientation());
  return round;
}

}  // namespace kern::detail
