#include "kernel/src/SetbackPatch.h"

#include <Adaptor3d_CurveOnSurface.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepFill_CurveConstraint.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomPlate_BuildPlateSurface.hxx>
#include <GeomPlate_PointConstraint.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_XY.hxx>

#include <algorithm>
#include <array>

#include "kernel/src/HermitePatch.h"

namespace kern::detail {

namespace {

// Constraint points along each side of the plate, and the samples of each
// sector's sides in the plate's parameters.
constexpr int kPlatePoints = 15;
constexpr int kSideSamples = 100;

// The surface's unit normal at its point nearest p (no sense applied).
gp_Vec SurfaceNormal(const Handle(Geom_Surface)& surface, const gp_Pnt& p) {
  GeomAPI_ProjectPointOnSurf foot(p, surface);
  double u = 0, v = 0;
  if (foot.IsDone() && foot.NbPoints() > 0) foot.LowerDistanceParameters(u, v);
  gp_Pnt at;
  gp_Vec du, dv;
  surface->D1(u, v, at, du, dv);
  const gp_Vec n = du.Crossed(dv);
  return n.Magnitude() > 0 ? n.Normalized() : n;
}

// The foot of the point on the surface found from parameters near it
// (Gauss-Newton, unbounded: the plate runs on past its bounds, where a
// bounded search stops short of a side on them); false where it does not
// settle within `near` of the point.
bool NearFoot(const Geom_Surface& surface, const gp_Pnt& p, const gp_XY& from, double near, double& u, double& v) {
  u = from.X(), v = from.Y();
  for (int k = 0; k < 12; ++k) {
    gp_Pnt at;
    gp_Vec su, sv;
    surface.D1(u, v, at, su, sv);
    const gp_Vec r(at, p);
    const double a = su.SquareMagnitude(), b = su.Dot(sv), c = sv.SquareMagnitude(), det = a * c - b * b;
    if (!(det > 1e-300)) return false;
    const double x = r.Dot(su), y = r.Dot(sv);
    const double stepU = (c * x - b * y) / det, stepV = (a * y - b * x) / det;
    u += stepU, v += stepV;
    // Settled where the step moves the foot less than a thousandth of the
    // tolerance the sides are measured at.
    if ((su * stepU + sv * stepV).SquareMagnitude() < 1e-12 * near * near)
      return surface.Value(u, v).SquareDistance(p) <= near * near;
  }
  return false;
}

}  // namespace

Handle(GeomPlate_Surface) PlateThrough(const std::vector<std::pair<TopoDS_Edge, TopoDS_Face>>& tangent,
                                       const std::vector<TopoDS_Edge>& touching, const std::vector<TopoDS_Edge>& free,
                                       const std::vector<std::pair<gp_Pnt, TopoDS_Face>>& pinned, double& g0Error) {
  GeomPlate_BuildPlateSurface plate(3, kPlatePoints, 1, 1e-5, kPatchTolerance, kPatchTangency / 10, 0.1,
                                    Standard_False);
  for (const auto& [edge, face] : tangent) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (onFace.IsNull()) return nullptr;
    Handle(BRepAdaptor_Surface) surface = new BRepAdaptor_Surface(face);
    Handle(Geom2dAdaptor_Curve) curve = new Geom2dAdaptor_Curve(onFace, first, last);
    Handle(Adaptor3d_CurveOnSurface) on = new Adaptor3d_CurveOnSurface(curve, surface);
    plate.Add(new BRepFill_CurveConstraint(on, 1, kPlatePoints, kPatchTolerance, kPatchTangency / 10));
  }
  for (const TopoDS_Edge& edge : touching) {
    Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(edge);
    plate.Add(new BRepFill_CurveConstraint(curve, 0, kPlatePoints, kPatchTolerance));
  }
  for (const TopoDS_Edge& edge : free) {
    Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(edge);
    plate.Add(new BRepFill_CurveConstraint(curve, 0, kPlatePoints, kPatchTolerance));
  }
  std::vector<std::pair<gp_Pnt, TopoDS_Face>> points(pinned);
  for (const auto& [edge, face] : tangent)
    for (const TopoDS_Edge& other : touching)
      for (TopExp_Explorer a(edge, TopAbs_VERTEX); a.More(); a.Next())
        for (TopExp_Explorer b(other, TopAbs_VERTEX); b.More(); b.Next())
          if (a.Current().IsSame(b.Current())) points.emplace_back(BRep_Tool::Pnt(TopoDS::Vertex(a.Current())), face);
  for (const auto& [point, face] : points) {
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    GeomAPI_ProjectPointOnSurf foot(point, surface);
    if (!foot.IsDone() || foot.NbPoints() == 0) continue;
    double u = 0, v = 0;
    foot.LowerDistanceParameters(u, v);
    plate.Add(new GeomPlate_PointConstraint(u, v, surface, 1, kPatchTolerance, kPatchTangency / 10));
  }
  plate.Perform();
  if (!plate.IsDone()) return nullptr;
  g0Error = plate.G0Error();
  return plate.Surface();
}

Handle(Geom_BSplineSurface) SectorOnPlate(const Handle(GeomPlate_Surface)& plate, const SectorSide sides[4],
                                          double near, int spans) {
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  plate->RealBounds(u1, u2, v1, v2);
  const double du = (u2 - u1) * 0.1, dv = (v2 - v1) * 0.1;
  const Handle(Geom_Surface) surface(plate);
  // The sides in the plate's parameters, each point found from the one
  // before it (the search over the whole plate is dear).
  std::array<std::vector<gp_XY>, 4> uv;
  // Each side but the first starts where one found already starts or ends.
  for (const int k : {0, 1, 3, 2})
    for (int i = 0; i <= kSideSamples; ++i) {
      const gp_Pnt p = sides[k].at(static_cast<double>(i) / kSideSamples);
      double u = 0, v = 0;
      bool found = false;
      if (i > 0) found = NearFoot(*plate, p, uv[k].back(), near, u, v);
      else if (k > 0) found = NearFoot(*plate, p, k == 1 ? uv[0].back() : k == 3 ? uv[0].front() : uv[3].back(), near, u, v);
      if (!found) {
        GeomAPI_ProjectPointOnSurf foot(p, surface, u1 - du, u2 + du, v1 - dv, v2 + dv);
        if (!foot.IsDone() || foot.NbPoints() == 0 || foot.LowerDistance() > near) return nullptr;
        foot.LowerDistanceParameters(u, v);
      }
      uv[k].emplace_back(u, v);
    }
  // Between the samples a cubic through the four nearest (one-sided at the
  // ends): the derivatives across the sides come from the map's, which a
  // broken line would leave jumping from sample to sample.
  const auto along = [&](int k, double f) {
    const double x = std::clamp(f, 0.0, 1.0) * kSideSamples;
    const int i = std::min(static_cast<int>(x), kSideSamples - 1);
    const int first = std::clamp(i - 1, 0, kSideSamples - 3);
    const double r = x - first;
    const gp_XY& a = uv[k][first];
    const gp_XY& b = uv[k][first + 1];
    const gp_XY& c = uv[k][first + 2];
    const gp_XY& d = uv[k][first + 3];
    // Lagrange's cubic through the samples at 0, 1, 2 and 3.
    return a * (-(r - 1) * (r - 2) * (r - 3) / 6) + b * (r * (r - 2) * (r - 3) / 2) + c * (-r * (r - 1) * (r - 3) / 2) +
           d * (r * (r - 1) * (r - 2) / 6);
  };
  const gp_XY c00 = uv[0].front(), c10 = uv[0].back(), c11 = uv[1].back(), c01 = uv[2].front();
  const auto map = [&](double s, double t) {
    return along(0, s) * (1 - t) + along(2, s) * t + along(3, t) * (1 - s) + along(1, t) * s -
           (c00 * ((1 - s) * (1 - t)) + c10 * (s * (1 - t)) + c11 * (s * t) + c01 * ((1 - s) * t));
  };
  // The patch's derivative on the plate: the plate's own tangents along the
  // map's derivative.
  const auto derivative = [&](double s, double t, bool alongT) {
    const double h = 1e-5;
    const double lo = std::max(0.0, (alongT ? t : s) - h), hi = std::min(1.0, (alongT ? t : s) + h);
    const gp_XY d = ((alongT ? map(s, hi) : map(hi, t)) - (alongT ? map(s, lo) : map(lo, t))) / (hi - lo);
    const gp_XY at = map(s, t);
    gp_Pnt p;
    gp_Vec dU, dV;
    plate->D1(at.X(), at.Y(), p, dU, dV);
    return dU * d.X() + dV * d.Y();
  };
  const auto across = [&](int k, const gp_Vec& d, double f) {
    if (sides[k].tangentTo.IsNull()) return d;
    const gp_Vec n = SurfaceNormal(BRep_Tool::Surface(sides[k].tangentTo), sides[k].at(f));
    return d - n * d.Dot(n);
  };
  // Across a shared side: the plate's normal crossed with the side's
  // tangent, both sectors taking the same (up to sense).
  const auto sharedAcross = [&](int k, bool alongT) -> std::function<gp_Vec(double)> {
    if (!sides[k].shared) return {};
    return [&, k, alongT](double f) {
      const double h = 1e-6, lo = std::max(0.0, f - h), hi = std::min(1.0, f + h);
      const gp_Vec tangent(sides[k].at(lo), sides[k].at(hi));
      const auto plateNormal = [&] {
        const gp_XY on = alongT ? map(k == 3 ? 0 : 1, f) : map(f, k == 0 ? 0 : 1);
        gp_Pnt p;
        gp_Vec dU, dV;
        plate->D1(on.X(), on.Y(), p, dU, dV);
        return dU.Crossed(dV);
      };
      const gp_Vec normal = sides[k].normal ? sides[k].normal(f) : plateNormal();
      if (normal.Magnitude() == 0 || tangent.Magnitude() == 0) return gp_Vec(0, 0, 0);
      return normal.Normalized().Crossed(tangent / (hi - lo));
    };
  };
  const PatchSide data[4] = {
      {sides[0].at, [&](double s) { return across(0, derivative(s, 0, true), s); }, sharedAcross(0, false)},
      {sides[1].at, [&](double t) { return across(1, derivative(1, t, false), t); }, sharedAcross(1, true)},
      {sides[2].at, [&](double s) { return across(2, derivative(s, 1, true), s); }, sharedAcross(2, false)},
      {sides[3].at, [&](double t) { return across(3, derivative(0, t, false), t); }, sharedAcross(3, true)},
  };
  return HermitePatch(
      data, [&](double s, double t) {
        const gp_XY at = map(s, t);
        return plate->Value(at.X(), at.Y());
      },
      spans);
}

}  // namespace kern::detail
