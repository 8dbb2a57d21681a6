#include "kernel/TangentCircles.h"

#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2dGcc.hxx>
#include <Geom2dGcc_Circ2d3Tan.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <GccEnt_Position.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAPI.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Vec2d.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kTolerance = 1e-7;

// The edge's curve drawn in the plane's own coordinates.
Handle(Geom2d_Curve) PlaneCurve(const TopoDS_Edge& edge, const gp_Pln& plane) {
  double first = 0, last = 0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return nullptr;
  Handle(Geom_Curve) bounded = new Geom_TrimmedCurve(curve, first, last);
  return GeomAPI::To2d(bounded, plane);
}

// Straight edges and circular ones (which arrive as splines) as the exact
// line or circle, so that every circle touching them is found, not only
// the one a search from the points reaches.
Handle(Geom2d_Curve) Recognised(const Handle(Geom2d_Curve)& curve) {
  constexpr int kSamples = 9;
  const double first = curve->FirstParameter(), last = curve->LastParameter();
  if (!std::isfinite(first) || !std::isfinite(last)) return curve;
  gp_Pnt2d p[kSamples];
  for (int i = 0; i < kSamples; ++i) p[i] = curve->Value(first + (last - first) * i / (kSamples - 1));
  const gp_Vec2d chord(p[0], p[kSamples - 1]);
  const double scale = std::max(chord.Magnitude(), p[0].Distance(p[kSamples / 2]));
  if (scale < 1e-12) return curve;
  bool straight = chord.Magnitude() > 1e-12;
  for (int i = 1; straight && i < kSamples - 1; ++i)
    straight = std::fabs(chord.Crossed(gp_Vec2d(p[0], p[i]))) / chord.Magnitude() <= 1e-9 * scale;
  if (straight) return new Geom2d_Line(p[0], gp_Dir2d(chord));
  // The circle through three samples a third of the way apart (the ends of
  // a full circle coincide).
  const gp_Pnt2d &a = p[0], &b = p[kSamples / 3], &c = p[2 * kSamples / 3];
  const double d = 2 * (a.X() * (b.Y() - c.Y()) + b.X() * (c.Y() - a.Y()) + c.X() * (a.Y() - b.Y()));
  if (std::fabs(d) < 1e-18) return curve;
  const double a2 = a.XY().SquareModulus(), b2 = b.XY().SquareModulus(), c2 = c.XY().SquareModulus();
  const gp_Pnt2d centre((a2 * (b.Y() - c.Y()) + b2 * (c.Y() - a.Y()) + c2 * (a.Y() - b.Y())) / d,
                        (a2 * (c.X() - b.X()) + b2 * (a.X() - c.X()) + c2 * (b.X() - a.X())) / d);
  const double radius = centre.Distance(a);
  for (const gp_Pnt2d& q : p)
    if (std::fabs(centre.Distance(q) - radius) > 1e-9 * std::max(1.0, radius)) return curve;
  return new Geom2d_Circle(gp_Ax2d(centre, gp_Dir2d(1, 0)), radius);
}

}  // namespace

Outcome CircleTangentToThreeEdges(const Ref edges[3], const Pt& planePoint, const Pt& planeNormal, const Pt near[3],
                                  TouchingCircle& out) {
  const gp_Vec normal(planeNormal.x, planeNormal.y, planeNormal.z);
  if (normal.Magnitude() < 1e-12) return Fail(err::BadArgument, "The plane has no normal.");
  TopoDS_Edge shapes[3];
  for (int i = 0; i < 3; ++i) {
    const TopoDS_Shape shape = Resolve(edges[i]);
    if (shape.IsNull()) return Fail(err::StaleReference);
    if (edges[i].kind != RefKind::Edge) return Fail(err::BadArgument);
    shapes[i] = TopoDS::Edge(shape);
  }
  return Guard([&]() -> Outcome {
    const gp_Ax3 frame(ToPnt(planePoint), gp_Dir(normal));
    const gp_Pln plane(frame);
    Handle(Geom2d_Curve) curves[3];
    double start[3];
    gp_Pnt2d wanted[3];
    for (int i = 0; i < 3; ++i) {
      curves[i] = PlaneCurve(shapes[i], plane);
      if (curves[i].IsNull()) return Fail(err::BadArgument, "An edge has no curve.");
      curves[i] = Recognised(curves[i]);
      double u = 0, v = 0;
      ElSLib::Parameters(plane, ToPnt(near[i]), u, v);
      wanted[i] = gp_Pnt2d(u, v);
      Geom2dAPI_ProjectPointOnCurve foot(wanted[i], curves[i]);
      start[i] = foot.NbPoints() > 0 ? foot.LowerDistanceParameter() : curves[i]->FirstParameter();
    }
    const Geom2dGcc_QualifiedCurve q1(Geom2dAdaptor_Curve(curves[0]), GccEnt_unqualified);
    const Geom2dGcc_QualifiedCurve q2(Geom2dAdaptor_Curve(curves[1]), GccEnt_unqualified);
    const Geom2dGcc_QualifiedCurve q3(Geom2dAdaptor_Curve(curves[2]), GccEnt_unqualified);
    const Geom2dGcc_Circ2d3Tan solver(q1, q2, q3, kTolerance, start[0], start[1], start[2]);
    if (!solver.IsDone() || solver.NbSolutions() < 1) return Fail(err::NotDone, "No circle touches the three curves.");
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int k = 1; k <= solver.NbSolutions(); ++k) {
      double distance = 0;
      for (int i = 0; i < 3; ++i) {
        double onSolution = 0, onArgument = 0;
        gp_Pnt2d touch;
        if (i == 0) solver.Tangency1(k, onSolution, onArgument, touch);
        if (i == 1) solver.Tangency2(k, onSolution, onArgument, touch);
        if (i == 2) solver.Tangency3(k, onSolution, onArgument, touch);
        distance += touch.Distance(wanted[i]);
      }
      if (solver.ThisSolution(k).Radius() > kTolerance && distance < bestDistance) {
        bestDistance = distance;
        best = k;
      }
    }
    if (best == 0) return Fail(err::NotDone, "No circle touches the three curves.");
    const gp_Circ2d circle = solver.ThisSolution(best);
    const gp_Pnt centre = ElSLib::Value(circle.Location().X(), circle.Location().Y(), plane);
    out.centre = Pt{centre.X(), centre.Y(), centre.Z()};
    out.radius = circle.Radius();
    for (int i = 0; i < 3; ++i) {
      double onSolution = 0, onArgument = 0;
      gp_Pnt2d touch;
      if (i == 0) solver.Tangency1(best, onSolution, onArgument, touch);
      if (i == 1) solver.Tangency2(best, onSolution, onArgument, touch);
      if (i == 2) solver.Tangency3(best, onSolution, onArgument, touch);
      const gp_Pnt p = ElSLib::Value(touch.X(), touch.Y(), plane);
      out.touch[i] = Pt{p.X(), p.Y(), p.Z()};
    }
    return Outcome{};
  });
}

}  // namespace kern
