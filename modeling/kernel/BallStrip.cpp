#include "kernel/src/BallStrip.h"

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Cylinder.hxx>
#include <vector>
#include <Bnd_Box.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Curve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/Kernel.h"

namespace kern::detail {

namespace {

constexpr int kStripSamples = 200;
constexpr int kBisections = 40;

// Tells where a ball touches one face: the projection onto its surface and
// the classifier of its parameters, made once.
class Toucher {
 public:
  explicit Toucher(const BallSide& side) : classifier_(side.face, Precision::Confusion()) {
    ProjectAround(side.face, side.surface, projector_);
  }

  // The foot of the ball centred at c on the face at the radius, inside the
  // face (a fine tolerance: the strip ends on the boundary it leaves by).
  std::optional<gp_Pnt> Contact(const gp_Pnt& c, double radius) {
    projector_.Perform(c);
    if (!projector_.IsDone() || projector_.NbPoints() == 0) return std::nullopt;
    if (std::fabs(projector_.LowerDistance() - radius) > 1e-4 * std::max(radius, 1.0)) return std::nullopt;
    double u = 0, v = 0;
    projector_.LowerDistanceParameters(u, v);
    const TopAbs_State state = classifier_.Perform(gp_Pnt2d(u, v));
    if (state != TopAbs_IN && state != TopAbs_ON) return std::nullopt;
    return projector_.NearestPoint();
  }

 private:
  GeomAPI_ProjectPointOnSurf projector_;
  BRepTopAdaptor_FClass2d classifier_;
};

// The offset of the face's surface towards where the ball rolls: the side
// of the help point, else the face's normal side.
Handle(Geom_Surface) OffsetTowards(const BallSide& side, double radius, const Pt* help) {
  double sign = side.face.Orientation() == TopAbs_REVERSED ? -1 : 1;
  if (help) {
    const gp_Pnt h(help->x, help->y, help->z);
    GeomAPI_ProjectPointOnSurf projection(h, side.surface);
    if (projection.IsDone() && projection.NbPoints() > 0) {
      double u = 0, v = 0;
      projection.LowerDistanceParameters(u, v);
      GeomLProp_SLProps props(side.surface, u, v, 1, Precision::Confusion());
      if (props.IsNormalDefined()) {
        const gp_Vec towards(projection.NearestPoint(), h);
        sign = towards.Dot(gp_Vec(props.Normal())) < 0 ? -1 : 1;
      }
    }
  }
  // An offset plane, cylinder, cone, sphere or torus is one of those again,
  // which the intersection of the spines takes exactly.
  const Handle(Geom_OffsetSurface) offset = new Geom_OffsetSurface(side.surface, sign * radius);
  const Handle(Geom_Surface) same = offset->Surface();
  return same.IsNull() ? Handle(Geom_Surface)(offset) : same;
}

BallContact At(const Handle(Geom_Curve)& spine, double t, Toucher& a, Toucher& b, double radius) {
  BallContact valid;
  valid.centre = spine->Value(t);
  const std::optional<gp_Pnt> p = a.Contact(valid.centre, radius);
  const std::optional<gp_Pnt> q = p ? b.Contact(valid.centre, radius) : std::nullopt;
  if (!p || !q) return valid;
  valid.first = *p;
  valid.second = *q;
  valid.ok = true;
  return valid;
}

// The last parameter between a valid one and an invalid one that is valid.
double ValidEnd(const Handle(Geom_Curve)& spine, double valid, double invalid, Toucher& a, Toucher& b,
            double radius) {
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (valid + invalid) / 2;
    (At(spine, mid, a, b, radius).ok ? valid : invalid) = mid;
  }
  return valid;
}

// The spine's parameter range to search: its own when bounded, else a
// stretch around the faces' box.
bool SearchRange(const Handle(Geom_Curve)& spine, const Bnd_Box& box, double& low, double& high) {
  low = spine->FirstParameter();
  high = spine->LastParameter();
  if (!Precision::IsInfinite(low) && !Precision::IsInfinite(high)) return true;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  const double reach = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1));
  GeomAPI_ProjectPointOnCurve projection(centre, spine);
  if (projection.NbPoints() == 0) return false;
  const double middle = projection.LowerDistanceParameter();
  low = std::max(low, middle - reach);
  high = std::min(high, middle + reach);
  return high > low;
}

// The rational quadratic arc of the ball's circle from one contact to the
// other, the short way: its middle pole where the tangents at its ends meet,
// weighted by the cosine of half its angle.
struct Arc {
  gp_Pnt centre, first, middle, second;
  double weight = 1;
};

bool MakeArc(const BallContact& at, Arc& arc) {
  const gp_Vec a(at.centre, at.first), b(at.centre, at.second);
  const gp_Vec bisector = a.Normalized() + b.Normalized();
  if (bisector.Magnitude() < 1e-9) return false;
  const double half = a.Angle(b) / 2;
  arc.centre = at.centre;
  arc.first = at.first;
  arc.second = at.second;
  arc.weight = std::cos(half);
  arc.middle = at.centre.Translated(bisector.Normalized() * (a.Magnitude() / arc.weight));
  return arc.weight > 1e-6;
}

// Interpolates the values at even parameters; all rows share the knots.
Handle(Geom_BSplineCurve) Row(const std::vector<gp_Pnt>& values) {
  const int n = static_cast<int>(values.size());
  Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, n);
  Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, n);
  for (int i = 0; i < n; ++i) {
    points->SetValue(i + 1, values[static_cast<std::size_t>(i)]);
    params->SetValue(i + 1, static_cast<double>(i) / (n - 1));
  }
  GeomAPI_Interpolate interpolate(points, params, Standard_False, Precision::Confusion());
  interpolate.Perform();
  return interpolate.IsDone() ? interpolate.Curve() : Handle(Geom_BSplineCurve)();
}

// The piece of the cylinder through two like arcs, one moved along the
// axis from the other.
TopoDS_Shape Cylinder(const Arc& from, const Arc& to) {
  const gp_Vec axis(from.centre, to.centre), x(from.centre, from.first), towards(from.centre, from.second);
  if (axis.Magnitude() < Precision::Confusion() || x.Magnitude() < Precision::Confusion()) return {};
  gp_Dir along(axis);
  if (x.Crossed(towards).Dot(gp_Vec(along)) < 0) along.Reverse();
  const double length = axis.Dot(gp_Vec(along));
  const gp_Cylinder cylinder(gp_Ax3(from.centre, along, gp_Dir(x)), x.Magnitude());
  BRepBuilderAPI_MakeFace face(cylinder, 0, x.Angle(towards), std::min(0.0, length), std::max(0.0, length));
  return face.IsDone() ? TopoDS_Shape(face.Face()) : TopoDS_Shape();
}

// The strip through the arcs: exact at each, and between them rational
// interpolation of their poles and weights, so arcs that do not change
// along the spine make an exact cylinder or cone of them.
TopoDS_Shape StripThrough(std::vector<Arc> arcs) {
  // Arcs that only move on evenly along a line make a strip straight along
  // it: a piece of a cylinder.
  const std::size_t count = arcs.size();
  bool straight = count > 2;
  for (std::size_t i = 1; straight && i + 1 < count; ++i) {
    const double share = static_cast<double>(i) / static_cast<double>(count - 1);
    const auto between = [&](const gp_Pnt& a, const gp_Pnt& b) { return gp_Pnt(a.XYZ() * (1 - share) + b.XYZ() * share); };
    const Arc& a = arcs[i];
    straight = a.first.Distance(between(arcs.front().first, arcs.back().first)) < Precision::Confusion() &&
               a.middle.Distance(between(arcs.front().middle, arcs.back().middle)) < Precision::Confusion() &&
               a.second.Distance(between(arcs.front().second, arcs.back().second)) < Precision::Confusion() &&
               std::fabs(a.weight - arcs.front().weight) < 1e-12;
  }
  if (straight) return Cylinder(arcs.front(), arcs.back());
  std::vector<gp_Pnt> rows[4];
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    const Arc& a = arcs[i];
    rows[0].push_back(a.first);
    rows[1].push_back(gp_Pnt(a.middle.XYZ() * a.weight));
    rows[2].push_back(a.second);
    // Distinct points, which the interpolation needs; only x is a weight.
    rows[3].push_back(gp_Pnt(a.weight, static_cast<double>(i), 0));
  }
  Handle(Geom_BSplineCurve) curves[4];
  for (int k = 0; k < 4; ++k) {
    curves[k] = Row(rows[k]);
    if (curves[k].IsNull() || curves[k]->NbPoles() != curves[0]->NbPoles()) return {};
  }
  const int n = curves[0]->NbPoles();
  TColgp_Array2OfPnt poles(1, n, 1, 3);
  TColStd_Array2OfReal weights(1, n, 1, 3);
  for (int i = 1; i <= n; ++i) {
    const double w = curves[3]->Pole(i).X();
    if (!(w > 1e-9)) return {};
    poles.SetValue(i, 1, curves[0]->Pole(i));
    poles.SetValue(i, 2, gp_Pnt(curves[1]->Pole(i).XYZ() / w));
    poles.SetValue(i, 3, curves[2]->Pole(i));
    weights.SetValue(i, 1, 1);
    weights.SetValue(i, 2, w);
    weights.SetValue(i, 3, 1);
  }
  TColStd_Array1OfReal vKnots(1, 2);
  TColStd_Array1OfInteger vMults(1, 2);
  vKnots.SetValue(1, 0);
  vKnots.SetValue(2, 1);
  vMults.SetValue(1, 3);
  vMults.SetValue(2, 3);
  const Handle(Geom_BSplineSurface) surface =
      new Geom_BSplineSurface(poles, weights, curves[0]->Knots(), vKnots, curves[0]->Multiplicities(), vMults,
                              curves[0]->Degree(), 2);
  BRepBuilderAPI_MakeFace face(surface, Precision::Confusion());
  return face.IsDone() ? TopoDS_Shape(face.Face()) : TopoDS_Shape();
}

}  // namespace

void ProjectAround(const TopoDS_Face& face, const Handle(Geom_Surface)& surface, GeomAPI_ProjectPointOnSurf& projector) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0, su0 = 0, su1 = 0, sv0 = 0, sv1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  surface->Bounds(su0, su1, sv0, sv1);
  // Room beyond the face, so that a foot near its boundary is found as the
  // surface's own and not clipped to the box, within the surface's own
  // parameters (a sphere's end at its poles).
  const double du = surface->IsUPeriodic() ? 0 : (u1 - u0) / 4, dv = surface->IsVPeriodic() ? 0 : (v1 - v0) / 4;
  projector.Init(surface, std::max(u0 - du, su0), std::min(u1 + du, su1), std::max(v0 - dv, sv0), std::min(v1 + dv, sv1),
                 Precision::Confusion());
}

double BallTolerance() { return std::max(ResAbs(), 1e-7) * 10; }

Outcome MakeBallStrip(const BallSide& first, const BallSide& second, double radius, const Pt* help, int sections,
                      BallStrip& out, double trim) {
  sections = std::max(sections, 3);
  Toucher one(first), two(second);
  GeomAPI_IntSS spines(OffsetTowards(first, radius, help), OffsetTowards(second, radius, help), BallTolerance());
  if (!spines.IsDone() || spines.NbLines() == 0)
    return Fail(err::AlgorithmError, "No ball of this radius touches both faces.");
  Bnd_Box box;
  BRepBndLib::Add(first.face, box);
  BRepBndLib::Add(second.face, box);
  // The longest stretch of a spine along which the ball touches both
  // faces inside their boundaries.
  Handle(Geom_Curve) best;
  double bestLow = 0, bestHigh = 0;
  for (int n = 1; n <= spines.NbLines(); ++n) {
    const Handle(Geom_Curve) spine = spines.Line(n);
    double low = 0, high = 0;
    if (spine.IsNull() || !SearchRange(spine, box, low, high)) continue;
    const double step = (high - low) / kStripSamples;
    // A closed spine's runs through its seam are one: the run that ends at
    // its end goes on into the one that starts at its start.
    const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(spine);
    const Handle(Geom_Curve) basis = trimmed.IsNull() ? spine : trimmed->BasisCurve();
    const bool periodic = basis->IsPeriodic() && std::fabs(basis->Period() - (high - low)) < 1e-9 * (high - low);
    std::vector<std::pair<double, double>> runs;
    bool fromStart = false, toEnd = false;
    int runStart = -1;
    for (int i = 0; i <= kStripSamples + 1; ++i) {
      const bool ok = i <= kStripSamples && At(spine, low + i * step, one, two, radius).ok;
      if (ok && runStart < 0) runStart = i;
      if (ok || runStart < 0) continue;
      double from = low + runStart * step, to = low + (i - 1) * step;
      if (runStart > 0) from = ValidEnd(spine, from, from - step, one, two, radius);
      else fromStart = true;
      if (i <= kStripSamples) to = ValidEnd(spine, to, to + step, one, two, radius);
      else toEnd = true;
      runs.emplace_back(from, to);
      runStart = -1;
    }
    if (periodic && fromStart && toEnd && runs.size() > 1) {
      runs.back().second = runs.front().second + (high - low);
      runs.erase(runs.begin());
    }
    for (const auto& [from, to] : runs)
      if (best.IsNull() || to - from > bestHigh - bestLow) {
        best = spine;
        bestLow = from;
        bestHigh = to;
      }
  }
  if (best.IsNull() || bestHigh - bestLow < BallTolerance())
    return Fail(err::AlgorithmError, "No ball of this radius touches both faces.");
  const double cut = (bestHigh - bestLow) * trim;
  bestLow += cut;
  bestHigh -= cut;
  std::vector<Arc> arcs;
  for (int i = 0; i < sections; ++i) {
    const BallContact at = At(best, bestLow + (bestHigh - bestLow) * i / (sections - 1), one, two, radius);
    Arc arc;
    if (!at.ok || !MakeArc(at, arc)) return Fail(err::AlgorithmError, "The faces leave no room for a round between them.");
    arcs.push_back(arc);
    if (i == 0) out.start = at;
    if (i == sections / 2) out.middle = at;
    if (i == sections - 1) out.end = at;
  }
  out.shape = StripThrough(arcs);
  if (out.shape.IsNull()) return Fail(err::AlgorithmError, "The blend could not be made.");
  return {};
}

}  // namespace kern::detail
