#include "kernel/src/SeamMove.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Surface.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewnShells.h"

namespace kern::detail {

namespace {

constexpr int kBendSamples = 512;
// Steps of the golden section that refines the least sampled bend: the
// bracket of two samples shrinks below 1e-12 of the edge's range.
constexpr int kGoldenSteps = 60;

double Curvature(const BRepAdaptor_Curve& curve, double t) {
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  return speed < 1e-12 ? 0.0 : d1.Crossed(d2).Magnitude() / (speed * speed * speed);
}

// The place across the band of one of its bounds: the v of its curve on
// the band (the band's seam runs along v).
std::optional<double> Across(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (curve.IsNull()) return std::nullopt;
  return curve->Value((first + last) / 2).Y();
}

// Whether the seam runs along v: one u along it.
bool AlongV(const TopoDS_Edge& seam, const TopoDS_Face& face) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(seam, face, first, last);
  if (curve.IsNull()) return false;
  const gp_Pnt2d a = curve->Value(first), b = curve->Value(last);
  return std::fabs(a.X() - b.X()) < 1e-9 && std::fabs(a.Y() - b.Y()) > 1e-9;
}

// Measured finely: the plain measure of a spline or an extrusion's faces
// strays by more than a change of their seams could; a space curve's band
// strays further still at that measure, and is measured again more finely.
double FineVolumeOf(const TopoDS_Shape& shape, double precision = 1e-9) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props, precision);
  return props.Mass();
}

bool SameVolume(const TopoDS_Shape& before, const TopoDS_Shape& after) {
  for (const double precision : {1e-9, 1e-12}) {
    const double was = FineVolumeOf(before, precision);
    if (std::fabs(FineVolumeOf(after, precision) - was) <= 1e-8 * std::max(1.0, std::fabs(was))) return true;
  }
  return false;
}

// The band's seam and its bounds across (closed edges or points), in the
// band taken forward; false for a face of any other make.
struct Band {
  TopoDS_Face face;
  TopoDS_Edge seam;
  std::vector<TopoDS_Edge> bounds;
};

bool BandOf(const TopoDS_Face& face, Band& band) {
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  int wires = 0;
  for (TopExp_Explorer it(forward, TopAbs_WIRE); it.More(); it.Next()) ++wires;
  if (wires != 1) return false;
  band = Band{forward, {}, {}};
  int seamUses = 0;
  for (TopExp_Explorer it(forward, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge e = TopoDS::Edge(it.Current());
    if (BRep_Tool::IsClosed(e, forward) && !BRep_Tool::Degenerated(e)) {
      if (!band.seam.IsNull() && !band.seam.IsSame(e)) return false;
      band.seam = e;
      ++seamUses;
    } else {
      band.bounds.push_back(e);
    }
  }
  return !band.seam.IsNull() && seamUses == 2 && band.bounds.size() == 2 && AlongV(band.seam, forward);
}

// The band on the surface from u round to u + period and from v0 to v1
// across, with its seam at u: the library's faces from bounds put their
// seam at the surface's own.
TopoDS_Face BandFace(const Handle(Geom_Surface)& surface, double u, double period, double v0, double v1) {
  const double tolerance = Precision::Confusion();
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, surface, tolerance);
  TopoDS_Edge seam;
  builder.MakeEdge(seam, surface->UIso(u), tolerance);
  std::vector<TopoDS_Edge> bounds;
  std::vector<TopoDS_Vertex> corners;
  for (const double v : {v0, v1}) {
    TopoDS_Vertex corner;
    builder.MakeVertex(corner, surface->Value(u, v), tolerance);
    corners.push_back(corner);
    const Handle(Geom_Curve) iso = surface->VIso(v);
    TopoDS_Edge bound;
    if (iso->Value(u).Distance(iso->Value(u + period / 2)) < tolerance) {
      builder.MakeEdge(bound);
      builder.Degenerated(bound, Standard_True);
    } else {
      builder.MakeEdge(bound, iso, tolerance);
    }
    builder.UpdateEdge(bound, new Geom2d_Line(gp_Pnt2d(0, v), gp_Dir2d(1, 0)), face, tolerance);
    builder.Add(bound, corner.Oriented(TopAbs_FORWARD));
    builder.Add(bound, corner.Oriented(TopAbs_REVERSED));
    builder.Range(bound, u, u + period);
    bounds.push_back(bound);
  }
  // Run forward the seam is the band's side at u + period, going up.
  builder.UpdateEdge(seam, new Geom2d_Line(gp_Pnt2d(u + period, 0), gp_Dir2d(0, 1)),
                     new Geom2d_Line(gp_Pnt2d(u, 0), gp_Dir2d(0, 1)), face, tolerance);
  builder.Add(seam, corners[0].Oriented(TopAbs_FORWARD));
  builder.Add(seam, corners[1].Oriented(TopAbs_REVERSED));
  builder.Range(seam, v0, v1);
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  builder.Add(wire, bounds[0]);
  builder.Add(wire, seam);
  builder.Add(wire, bounds[1].Reversed());
  builder.Add(wire, seam.Reversed());
  builder.Add(face, wire);
  return face;
}

// Whether the bound runs round the band at one place across (its curve
// on the band along u at one v).
bool AtOneV(const TopoDS_Edge& bound, const TopoDS_Face& face) {
  if (BRep_Tool::Degenerated(bound)) return true;
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(bound, face, first, last);
  if (curve.IsNull()) return false;
  const double v = curve->Value(first).Y();
  for (int k = 1; k <= 8; ++k)
    if (std::fabs(curve->Value(first + (last - first) * k / 8).Y() - v) > 1e-9 * std::max(1.0, std::fabs(v)))
      return false;
  return true;
}

// The spline from t round to t + (l - f): its piece from t to l, and on
// from there its piece from f to t carried by carry (where the ends meet
// once carried) and its parameters moved on by l - f. Parameters and
// shape are kept, but for the join, which takes the first piece's end.
template <class Spline, class Poles, class Carry>
Handle(Spline) RoundFrom(const Handle(Spline)& curve, double f, double l, double t, const Carry& carry) {
  const double eps = 1e-12 * std::max(1.0, l - f);
  Handle(Spline) after = Handle(Spline)::DownCast(curve->Copy());
  if (t > l - eps) {
    after->Translate(carry);
    TColStd_Array1OfReal knots(1, after->NbKnots());
    after->Knots(knots);
    for (double& k : knots) k += l - f;
    after->SetKnots(knots);
    return after;
  }
  after->Segment(t, l);
  if (t < f + eps) return after;
  Handle(Spline) before = Handle(Spline)::DownCast(curve->Copy());
  before->Segment(f, t);
  before->Translate(carry);
  const int p = after->Degree();
  if (before->Degree() != p) return {};
  const int na = after->NbPoles(), nb = before->NbPoles(), ka = after->NbKnots(), kb = before->NbKnots();
  Poles poles(1, na + nb - 1);
  TColStd_Array1OfReal weights(1, na + nb - 1), knots(1, ka + kb - 1);
  TColStd_Array1OfInteger mults(1, ka + kb - 1);
  const double scale = after->Weight(na) / before->Weight(1);
  for (int i = 1; i <= na; ++i) poles(i) = after->Pole(i), weights(i) = after->Weight(i);
  for (int i = 2; i <= nb; ++i) poles(na + i - 1) = before->Pole(i), weights(na + i - 1) = before->Weight(i) * scale;
  for (int i = 1; i <= ka; ++i) knots(i) = after->Knot(i), mults(i) = after->Multiplicity(i);
  mults(ka) = p;
  for (int i = 2; i <= kb; ++i)
    knots(ka + i - 1) = before->Knot(i) + (l - f), mults(ka + i - 1) = before->Multiplicity(i);
  if (after->IsRational() || before->IsRational()) return new Spline(poles, weights, knots, mults, p);
  return new Spline(poles, knots, mults, p);
}

// The curve (on [f, l], its ends meeting once carried) from t round to
// t + (l - f), with the same parameters: as it is where it runs on past l
// by itself (periodic, a line), else as a spline; null where it cannot be
// had with its parameters kept.
template <class Curve, class Spline, class Trimmed, class Poles, class Carry>
Handle(Curve) RoundCurve(const Handle(Curve)& curve, double f, double l, double t, const Carry& carry,
                         Handle(Spline) (*toSpline)(const Handle(Curve)&)) {
  Handle(Curve) basis = curve;
  while (!Handle(Trimmed)::DownCast(basis).IsNull()) basis = Handle(Trimmed)::DownCast(basis)->BasisCurve();
  const double eps = 1e-9 * std::max(1.0, l - f);
  if (basis->IsPeriodic() && std::fabs(basis->Period() - (l - f)) < eps && carry.Magnitude() < eps) return basis;
  Handle(Spline) spline = Handle(Spline)::DownCast(basis);
  if (spline.IsNull()) {
    spline = toSpline(new Trimmed(basis, f, l));
    if (spline.IsNull()) return {};
    for (const double s : {f, (f + l) / 2, l})
      if (spline->Value(s).Distance(basis->Value(s)) > 1e-9 * std::max(1.0, l - f)) return {};
  }
  return RoundFrom<Spline, Poles, Carry>(spline, f, l, t, carry);
}

Handle(Geom2d_BSplineCurve) Spline2d(const Handle(Geom2d_Curve)& c) { return Geom2dConvert::CurveToBSplineCurve(c); }
Handle(Geom_BSplineCurve) Spline3d(const Handle(Geom_Curve)& c) { return GeomConvert::CurveToBSplineCurve(c); }

// The edge's curve on the face from t round to t + (l - f), carried round
// the face's periods where it ends a period on.
Handle(Geom2d_Curve) RoundOnFace(const TopoDS_Edge& edge, const TopoDS_Face& face, double t) {
  double f = 0, l = 0;
  const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, f, l);
  if (curve.IsNull()) return {};
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  gp_Vec2d carry(curve->Value(f), curve->Value(l));
  const auto round = [](double d, bool periodic, double period) {
    return periodic ? std::round(d / period) * period : 0.0;
  };
  const gp_Vec2d rounded(round(carry.X(), surface->IsUPeriodic(), surface->IsUPeriodic() ? surface->UPeriod() : 1),
                         round(carry.Y(), surface->IsVPeriodic(), surface->IsVPeriodic() ? surface->VPeriod() : 1));
  if ((carry - rounded).Magnitude() > 1e-7) return {};
  if (rounded.Magnitude() > 0 && !Handle(Geom2d_Line)::DownCast(curve).IsNull()) return curve;
  return RoundCurve<Geom2d_Curve, Geom2d_BSplineCurve, Geom2d_TrimmedCurve, TColgp_Array1OfPnt2d, gp_Vec2d>(
      curve, f, l, t, rounded, &Spline2d);
}

// The closed edge started again at its point at t: the same curve from t
// round to t, with the same parameters.
TopoDS_Edge Restarted(const TopoDS_Edge& old, double t) {
  double f = 0, l = 0;
  const Handle(Geom_Curve) held = BRep_Tool::Curve(old, f, l);
  if (held.IsNull()) return {};
  const double tolerance = BRep_Tool::Tolerance(old);
  if (held->Value(f).Distance(held->Value(l)) > tolerance) return {};
  const Handle(Geom_Curve) curve =
      RoundCurve<Geom_Curve, Geom_BSplineCurve, Geom_TrimmedCurve, TColgp_Array1OfPnt, gp_Vec>(held, f, l, t, gp_Vec(),
                                                                                               &Spline3d);
  if (curve.IsNull()) return {};
  BRep_Builder builder;
  TopoDS_Edge edge;
  builder.MakeEdge(edge, curve, tolerance);
  TopoDS_Vertex corner;
  builder.MakeVertex(corner, curve->Value(t), tolerance);
  builder.Add(edge, corner.Oriented(TopAbs_FORWARD));
  builder.Add(edge, corner.Oriented(TopAbs_REVERSED));
  builder.Range(edge, t, t + (l - f));
  return edge;
}

// The band made again with its seam at u where a bound does not run at one
// v across it (a closed space curve on the band): each bound started again
// where it crosses u (the edge at its parameter), its curves on the band
// and on the face beyond the same curves from there round (on the band
// moved a period along u to start at u), the seam the surface's line along
// v at u between them. The old bounds' images are put in reshape.
bool Rebound(const Band& band, const Handle(Geom_Surface)& surface, const TopoDS_Edge& edge, double parameter,
             double u, double period, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
             TopoDS_Face& remade, BRepTools_ReShape& reshape, BRepTools_History& history,
             std::vector<TopoDS_Edge>& newBounds) {
  const double tolerance = Precision::Confusion();
  BRep_Builder builder;
  builder.MakeFace(remade, surface, tolerance);
  struct Bound {
    TopoDS_Edge old, image;
    TopoDS_Vertex corner;
    double v = 0;
    bool upward = false;
  };
  std::vector<Bound> bounds;
  for (const TopoDS_Edge& old : band.bounds) {
    if (BRep_Tool::Degenerated(old)) return false;
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onBand = BRep_Tool::CurveOnSurface(old, band.face, first, last);
    if (onBand.IsNull()) return false;
    const double x0 = onBand->Value(first).X(), x1 = onBand->Value(last).X();
    if (std::fabs(std::fabs(x1 - x0) - period) > 1e-7 * period) return false;
    const bool rising = x1 > x0;
    // How far round from its start the bound crosses u.
    const auto run = [&](double s) { return rising ? onBand->Value(s).X() - x0 : x0 - onBand->Value(s).X(); };
    double at = parameter;
    if (!old.IsSame(edge)) {
      const double wanted = std::fmod(std::fmod(rising ? u - x0 : x0 - u, period) + period, period);
      double lo = first, hi = last;
      for (int k = 0; k < 60; ++k) {
        const double half = (lo + hi) / 2;
        (run(half) < wanted ? lo : hi) = half;
      }
      at = (lo + hi) / 2;
    }
    Bound bound{old, Restarted(old, at), {}, 0, rising == (old.Orientation() == TopAbs_FORWARD)};
    if (bound.image.IsNull()) return false;
    // On the band the curve starts at u or, running back along u, a
    // period beyond it.
    const Handle(Geom2d_Curve) round = RoundOnFace(old, band.face, at);
    if (round.IsNull()) return false;
    const gp_Pnt2d start = round->Value(at);
    const double target = rising ? u : u + period;
    const double shift = std::round((target - start.X()) / period) * period;
    if (std::fabs(start.X() + shift - target) > 1e-6 * std::max(1.0, period)) return false;
    const Handle(Geom2d_Curve) moved = Handle(Geom2d_Curve)::DownCast(round->Copy());
    moved->Translate(gp_Vec2d(shift, 0));
    builder.UpdateEdge(bound.image, moved, remade, BRep_Tool::Tolerance(old));
    // And on the faces beyond.
    const TopTools_ListOfShape* holders = edgeFaces.Seek(old);
    if (holders == nullptr) return false;
    for (const TopoDS_Shape& held : *holders) {
      const TopoDS_Face beyond = TopoDS::Face(held);
      if (beyond.IsSame(band.face)) continue;
      if (BRep_Tool::IsClosed(old, beyond)) return false;
      const Handle(Geom2d_Curve) there = RoundOnFace(old, beyond, at);
      if (there.IsNull()) return false;
      builder.UpdateEdge(bound.image, there, beyond, BRep_Tool::Tolerance(old));
    }
    bound.v = start.Y();
    bound.corner = TopExp::FirstVertex(bound.image);
    bounds.push_back(bound);
  }
  if (bounds.size() != 2 || bounds[0].upward == bounds[1].upward) return false;
  // The bound run towards +u in the band's boundary lies below.
  const Bound& lower = bounds[0].upward ? bounds[0] : bounds[1];
  const Bound& upper = bounds[0].upward ? bounds[1] : bounds[0];
  if (!(lower.v < upper.v)) return false;
  TopoDS_Edge seam;
  builder.MakeEdge(seam, surface->UIso(u), tolerance);
  builder.UpdateEdge(seam, new Geom2d_Line(gp_Pnt2d(u + period, 0), gp_Dir2d(0, 1)),
                     new Geom2d_Line(gp_Pnt2d(u, 0), gp_Dir2d(0, 1)), remade, tolerance);
  builder.Add(seam, lower.corner.Oriented(TopAbs_FORWARD));
  builder.Add(seam, upper.corner.Oriented(TopAbs_REVERSED));
  builder.Range(seam, lower.v, upper.v);
  for (const Bound* b : {&lower, &upper}) {
    const double gap = BRep_Tool::Pnt(b->corner).Distance(surface->Value(u, b->v));
    builder.UpdateVertex(b->corner, std::max(BRep_Tool::Tolerance(b->corner), 2 * gap + tolerance));
  }
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  builder.Add(wire, lower.image.Oriented(lower.old.Orientation()));
  builder.Add(wire, seam);
  builder.Add(wire, upper.image.Oriented(upper.old.Orientation()));
  builder.Add(wire, seam.Reversed());
  builder.Add(remade, wire);
  for (const Bound& b : bounds) {
    reshape.Replace(b.old.Oriented(TopAbs_FORWARD), b.image);
    history.AddModified(b.old, b.image);
    TopoDS_Vertex a, c;
    TopExp::Vertices(b.old, a, c);
    history.AddModified(a, b.corner);
    newBounds.push_back(b.image);
  }
  return true;
}

}  // namespace

double LoosestBend(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter(), step = (last - first) / kBendSamples;
  double best = first, least = HUGE_VAL;
  for (int k = 0; k < kBendSamples; ++k) {
    const double t = first + step * k;
    const double bend = Curvature(curve, t);
    if (bend < least) least = bend, best = t;
  }
  // The least bend between the samples either side (round through the
  // edge's vertex): a seam moved to the sample nearest it, 7e-4 radians
  // short of the minor axis of a 5 by 2.5 oval seamed 0.013 short of its
  // tightest bend, left the blend past that bend with a face crossing
  // itself at the other one.
  const auto onEdge = [&](double t) { return t < first ? t + (last - first) : t > last ? t - (last - first) : t; };
  const auto bendAt = [&](double t) { return Curvature(curve, onEdge(t)); };
  constexpr double kGolden = 0.6180339887498949;
  double lo = best - step, hi = best + step;
  double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo), fa = bendAt(a), fb = bendAt(b);
  for (int i = 0; i < kGoldenSteps; ++i) {
    if (fa < fb) {
      hi = b, b = a, fb = fa, a = hi - kGolden * (hi - lo), fa = bendAt(a);
    } else {
      lo = a, a = b, fa = fb, b = lo + kGolden * (hi - lo), fb = bendAt(b);
    }
  }
  const double refined = onEdge((lo + hi) / 2);
  return bendAt(refined) <= least ? refined : best;
}

double BendAtVertex(const TopoDS_Edge& edge) {
  const BRepAdaptor_Curve curve(edge);
  const double bend = Curvature(curve, curve.FirstParameter());
  return bend > 0 ? 1 / bend : HUGE_VAL;
}

namespace {

// MoveSeam's work; with start, the band is made from there round (a place
// of the new seam, a whole number of periods away from where the edge's
// curve on the band puts it).
bool MoveSeamFrom(BodyData& body, const TopoDS_Edge& edge, double parameter, std::optional<double> start) {
  const Outcome moved = Guard([&]() -> Outcome {
    const Outcome no = Fail(err::NotDone);
    if (!BRep_Tool::IsClosed(edge)) return no;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexEdges;
    TopExp::MapShapesAndUniqueAncestors(body.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    TopExp::MapShapesAndUniqueAncestors(body.shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    const TopTools_ListOfShape* faces = edgeFaces.Seek(edge);
    if (faces == nullptr || faces->Extent() != 2) return no;
    Band band;
    TopoDS_Face original;
    for (const TopoDS_Shape& f : *faces) {
      Band found;
      if (band.face.IsNull() && BandOf(TopoDS::Face(f), found)) band = found, original = TopoDS::Face(f);
    }
    if (band.face.IsNull()) return no;
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(band.face);
    if (surface.IsNull() || !surface->IsUPeriodic()) return no;
    const double period = surface->UPeriod();
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(band.face, u0, u1, v0, v1);
    if (std::fabs(u1 - u0 - period) > 1e-9 * std::max(1.0, period)) return no;
    // Only the seam and a bound may meet at the seam's ends.
    TopoDS_Vertex seamStart, seamEnd;
    TopExp::Vertices(band.seam, seamStart, seamEnd);
    for (const TopoDS_Vertex& v : {seamStart, seamEnd}) {
      const TopTools_ListOfShape* edges = vertexEdges.Seek(v);
      if (edges == nullptr) return no;
      for (const TopoDS_Shape& e : *edges) {
        const TopoDS_Edge& other = TopoDS::Edge(e);
        const bool bound = band.bounds[0].IsSame(other) || band.bounds[1].IsSame(other);
        if (!other.IsSame(band.seam) && !(bound && (BRep_Tool::IsClosed(other) || BRep_Tool::Degenerated(other))))
          return no;
      }
    }
    // The new seam's place on the band.
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) onBand = BRep_Tool::CurveOnSurface(edge, band.face, first, last);
    if (onBand.IsNull()) return no;
    double u = onBand->Value(parameter).X();
    u = u0 + std::fmod(std::fmod(u - u0, period) + period, period);
    if (start) {
      const double turns = (u - *start) / period;
      if (std::fabs(turns - std::round(turns)) > 1e-9) return no;
      u = *start;
    }
    TopoDS_Face remade;
    BRepTools_ReShape reshape;
    BRepTools_History history;
    std::vector<TopoDS_Edge> newBounds;
    if (!AtOneV(band.bounds[0], band.face) || !AtOneV(band.bounds[1], band.face)) {
      if (!Rebound(band, surface, edge, parameter, u, period, edgeFaces, remade, reshape, history, newBounds))
        return no;
    } else {
      remade = BandFace(surface, u, period, v0, v1);
      // Each old bound's image: the new face's bound at the same place across.
      for (const TopoDS_Edge& old : band.bounds) {
        const std::optional<double> at = Across(old, band.face);
        if (!at) return no;
        TopoDS_Edge image;
        for (TopExp_Explorer it(remade, TopAbs_EDGE); it.More(); it.Next()) {
          const TopoDS_Edge e = TopoDS::Edge(it.Current());
          if (BRep_Tool::IsClosed(e, remade) && !BRep_Tool::Degenerated(e)) continue;
          const std::optional<double> there = Across(e, remade);
          if (there && std::fabs(*there - *at) < 1e-9 * std::max(1.0, std::fabs(v1 - v0))) image = e;
        }
        if (image.IsNull() || BRep_Tool::Degenerated(image) != BRep_Tool::Degenerated(old)) return no;
        if (BRep_Tool::Degenerated(old)) continue;
        // Both run round the band the way its boundary does.
        reshape.Replace(old, image);
        history.AddModified(old, image);
        TopoDS_Vertex a, b, c, d;
        TopExp::Vertices(old, a, b);
        TopExp::Vertices(image, c, d);
        history.AddModified(a, c);
        newBounds.push_back(image);
      }
    }
    reshape.Replace(band.face, remade);
    history.AddModified(original, remade);
    TopoDS_Shape shape = reshape.Apply(body.shape);
    // The faces beyond the bounds hold the new edges: their curves on them.
    TopTools_IndexedDataMapOfShapeListOfShape newEdgeFaces;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, newEdgeFaces);
    ShapeFix_Edge fix;
    for (const TopoDS_Edge& e : newBounds) {
      const TopTools_ListOfShape* holders = newEdgeFaces.Seek(e);
      if (holders == nullptr || holders->Extent() != 2) return no;
      for (const TopoDS_Shape& f : *holders) {
        const TopoDS_Face face = TopoDS::Face(f);
        if (face.IsSame(remade)) continue;
        if (BRep_Tool::CurveOnSurface(e, face, first, last).IsNull())
          fix.FixAddPCurve(e, face, Standard_False, Precision::Confusion());
      }
    }
    BRepLib::SameParameter(shape, Precision::Confusion(), Standard_True);
    BRepLib::UpdateTolerances(shape);
    if (!BRepCheck_Analyzer(shape).IsValid() || !EveryShellClosed(shape) || !SameVolume(body.shape, shape)) return no;
    // The faces rebuilt round the new edges keep their surfaces.
    TopTools_IndexedMapOfShape kept;
    TopExp::MapShapes(shape, TopAbs_FACE, kept);
    for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More(); it.Next()) {
      if (kept.Contains(it.Current()) || it.Current().IsSame(original)) continue;
      TopLoc_Location where;
      const Handle(Geom_Surface)& held = BRep_Tool::Surface(TopoDS::Face(it.Current()), where);
      for (int i = 1; i <= kept.Extent(); ++i) {
        TopLoc_Location there;
        if (BRep_Tool::Surface(TopoDS::Face(kept(i)), there) == held && there.IsEqual(where))
          history.AddModified(it.Current(), kept(i));
      }
    }
    SetShapeCarried(body, shape, &history);
    return {};
  });
  return moved.ok();
}

// The parameter of the closed edge where the band beside it (a face closed
// round along it) would start at its surface's own start round the period,
// and that start; nothing where the face is no such band or already starts
// there.
std::optional<std::pair<double, double>> SurfaceStartOn(const TopoDS_Face& face, const TopoDS_Edge& edge) {
  Band band;
  if (!BandOf(face, band)) return {};
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(band.face);
  if (surface.IsNull() || !surface->IsUPeriodic()) return {};
  const double period = surface->UPeriod();
  double s0 = 0, s1 = 0, v0 = 0, v1 = 0;
  surface->Bounds(s0, s1, v0, v1);
  double u0 = 0, u1 = 0;
  BRepTools::UVBounds(band.face, u0, u1, v0, v1);
  const double turns = (u0 - s0) / period;
  if (std::fabs(turns - std::round(turns)) < 1e-9) return {};
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) onBand = BRep_Tool::CurveOnSurface(edge, band.face, first, last);
  if (onBand.IsNull()) return {};
  // Round the band the edge's curve runs from x0 one period on or back: the
  // surface's start lies once between.
  const double x0 = onBand->Value(first).X(), x1 = onBand->Value(last).X();
  if (std::fabs(std::fabs(x1 - x0) - period) > 1e-7 * period) return {};
  const bool rising = x1 > x0;
  const double wanted = std::fmod(std::fmod(rising ? s0 - x0 : x0 - s0, period) + period, period);
  const auto run = [&](double t) { return rising ? onBand->Value(t).X() - x0 : x0 - onBand->Value(t).X(); };
  double lo = first, hi = last;
  for (int k = 0; k < 60; ++k) {
    const double half = (lo + hi) / 2;
    (run(half) < wanted ? lo : hi) = half;
  }
  return std::pair{(lo + hi) / 2, s0};
}

}  // namespace

bool MoveSeam(BodyData& body, const TopoDS_Edge& edge, double parameter) {
  return MoveSeamFrom(body, edge, parameter, std::nullopt);
}

bool SeamOffSurfaceStart(const TopoDS_Face& face, const TopoDS_Edge& edge) {
  return SurfaceStartOn(face, edge).has_value();
}

bool MoveSeamToSurfaceStart(BodyData& body, const TopoDS_Edge& edge) {
  std::optional<std::pair<double, double>> start;
  for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More() && !start; it.Next())
    for (TopExp_Explorer e(it.Current(), TopAbs_EDGE); e.More() && !start; e.Next())
      if (e.Current().IsSame(edge)) start = SurfaceStartOn(TopoDS::Face(it.Current()), edge);
  return start && MoveSeamFrom(body, edge, start->first, start->second);
}

}  // namespace kern::detail
