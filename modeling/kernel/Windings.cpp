/*
 * Builds three kinds of winding edge from plain points, vectors and sizes. The helix and the
 * spring are straight lines in the parameter plane of a cylinder or cone, which wrap into windings
 * once a 3D curve is fitted to them; the flat spiral is sampled as points and interpolated by a
 * spline. Each builder first refuses degenerate input and sets up a frame, then does its geometry
 * inside Guard. The output body is assigned only as the last step, so a returned failure leaves it
 * unchanged.
 */
#include "kernel/Windings.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kTurn = 2 * M_PI;
// More turns than this are refused: their fits and display would not end.
constexpr double kMostTurns = 1000;

// The frame at base with z along the axis and x along the start direction
// made square to it; false when either is degenerate.
bool WindingFrame(const gp_Pnt& base, const gp_Vec& axis, const gp_Vec& start, gp_Ax3& out) {
  // Written as !(a > b) so that a NaN length is refused along with one too short; normalising a
  // zero vector into a gp_Dir would throw.
  if (!(axis.Magnitude() > ResAbs())) return false;
  const gp_Dir z(axis);
  // Takes away the part of start along z. A start parallel to the axis leaves nothing here and is
  // refused next.
  const gp_Vec x = start - start.Dot(gp_Vec(z)) * gp_Vec(z);
  if (!(x.Magnitude() > ResAbs())) return false;
  out = gp_Ax3(base, z, gp_Dir(x));
  return true;
}

// The straight line from (0, 0) to (du, dv) in the surface's parameters as
// an edge with its 3D curve.
Outcome EdgeOnSurface(const Handle(Geom_Surface)& surface, double du, double dv, BodyPtr& out) {
  // On both surfaces u is the angle round the axis and v the distance along a ruling, so du
  // carries the turns and its sign the handedness.
  const Handle(Geom2d_TrimmedCurve) line = GCE2d_MakeSegment(gp_Pnt2d(0, 0), gp_Pnt2d(du, dv));
  BRepBuilderAPI_MakeEdge made(line, surface);
  if (!made.IsDone()) return Fail(err::NotDone);
  TopoDS_Edge edge = made.Edge();
  // The edge made above has only its parameter-space line, so the 3D curve must be built before
  // the edge is used as a body.
  if (!BRepLib::BuildCurves3d(edge, 1e-7, GeomAbs_C2, 14, 400)) return Fail(err::NotDone, "No winding curve.");
  out = MakeBody(edge, BodyKind::Edge);
  return {};
}

}  // namespace

Outcome HelixEdge(const Pt& base, const Pt& axisEnd, const Pt& startDirection, double radius, double pitch,
                  bool rightHanded, BodyPtr& out) {
  gp_Ax3 frame;
  const gp_Vec axis(ToPnt(base), ToPnt(axisEnd));
  // The frame is made last, after the finite checks have passed.
  if (!Finite(base) || !Finite(axisEnd) || !Finite(startDirection) || !(radius > ResAbs()) || !(pitch > ResAbs()) ||
      !std::isfinite(radius) || !std::isfinite(pitch) || !WindingFrame(ToPnt(base), axis, ToVec(startDirection), frame))
    return Fail(err::BadArgument, "The helix's axis, start, radius or pitch is degenerate.");
  const double height = axis.Magnitude();
  if (height / pitch > kMostTurns) return Fail(err::BadArgument, "The helix has too many turns.");
  return Guard([&]() -> Outcome {
    // Part turns are kept: height 10 with pitch 4 gives 2.5 turns, an angle of 5 pi.
    const double angle = kTurn * height / pitch;
    return EdgeOnSurface(new Geom_CylindricalSurface(frame, radius), rightHanded ? angle : -angle, height, out);
  });
}

Outcome SpringEdge(const Pt& base, const Pt& axis, const Pt& startPoint, double taper, bool rightHanded,
                   double turnAngle, BodyPtr& out) {
  gp_Ax3 frame;
  const gp_Vec start(ToPnt(base), ToPnt(startPoint));
  if (!Finite(base) || !Finite(axis) || !Finite(startPoint) || !std::isfinite(taper) ||
      !(std::fabs(taper) < M_PI / 2 - 1e-6) || !(turnAngle > 0) || !(turnAngle / kTurn <= kMostTurns) ||
      !WindingFrame(ToPnt(base), ToVec(axis), start, frame))
    return Fail(err::BadArgument, "The spring's axis, start, taper or turns are degenerate.");
  // Only the distance from the axis counts: a start point 3 out and 4 up gives radius 3, and the
  // edge still begins level with base.
  const double radius = (start - start.Dot(gp_Vec(frame.Direction())) * gp_Vec(frame.Direction())).Magnitude();
  const double height = ToVec(axis).Magnitude();
  // The end radius is radius + height * tan(taper) and must stay positive. With radius 5, height
  // 10 and taper -0.5 it would be about -0.46, so that is refused.
  if (height * std::tan(taper) < -radius + ResAbs()) return Fail(err::BadArgument, "The spring tapers to its axis.");
  return Guard([&]() -> Outcome {
    const double du = rightHanded ? turnAngle : -turnAngle;
    // Geom_ConicalSurface throws on a zero half-angle, so an untapered spring needs the cylinder.
    if (std::fabs(taper) < 1e-12) return EdgeOnSurface(new Geom_CylindricalSurface(frame, radius), du, height, out);
    // The cone's v runs along its rulings.
    return EdgeOnSurface(new Geom_ConicalSurface(frame, taper, radius), du, height / std::cos(taper), out);
  });
}

// The squared-up startVector sets both the starting direction and the starting radius; width is
// the radial growth per full turn.
Outcome SpiralEdge(const Pt& centre, const Pt& normal, const Pt& startVector, double width, double angle,
                   bool rightHanded, BodyPtr& out) {
  gp_Ax3 frame;
  if (!Finite(centre) || !Finite(normal) || !Finite(startVector) || !(width > ResAbs()) || !std::isfinite(width) ||
      !(angle > 0) || !(angle / kTurn <= kMostTurns) || !WindingFrame(ToPnt(centre), ToVec(normal), ToVec(startVector), frame))
    return Fail(err::BadArgument, "The spiral's centre, normal, start, width or angle is degenerate.");
  const gp_Vec z(frame.Direction()), along = ToVec(startVector) - ToVec(startVector).Dot(z) * z;
  const double r0 = along.Magnitude();
  return Guard([&]() -> Outcome {
    // Enough points per turn that the fit stays within ResFit of the
    // spiral at this size.
    const int perTurn = std::clamp(static_cast<int>(std::ceil(kTurn * std::sqrt((r0 + width * angle / kTurn) /
                                                                                  (8 * ResFit())))),
                                   24, 720);
    // One more point than intervals, as both ends are sampled: a quarter turn at 24 per turn gives
    // 6 + 1 = 7.
    const int n = std::max(4, static_cast<int>(std::ceil(perTurn * angle / kTurn)) + 1);
    const gp_Vec x(frame.XDirection()), y(rightHanded ? frame.YDirection() : -frame.YDirection());
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, n);
    for (int i = 0; i < n; ++i) {
      // With r0 2, width 3 and two turns, the radius runs from 2 to 8.
      const double a = angle * i / (n - 1), r = r0 + width * a / kTurn;
      points->SetValue(i + 1, ToPnt(centre).Translated(r * std::cos(a) * x + r * std::sin(a) * y));
    }
    GeomAPI_Interpolate fit(points, Standard_False, ResAbs());
    fit.Perform();
    if (!fit.IsDone()) return Fail(err::NotDone);
    BRepBuilderAPI_MakeEdge edge(fit.Curve());
    if (!edge.IsDone()) return Fail(err::NotDone);
    out = MakeBody(edge.Edge(), BodyKind::Edge);
    return {};
  });
}

}  // namespace kern
