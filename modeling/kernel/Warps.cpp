#include "kernel/Warps.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_XYZ.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/HeldStop.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

// The poles follow the mapped geometry within this share of ResFit; the
// sewing of faces and edges afterwards may add as much again.
constexpr double kFitShare = 0.1;
constexpr int kMaxRounds = 14;
constexpr int kMaxPoles = 250000;
constexpr int kLeastDegree = 3;
constexpr double kLengthTolerance = 1e-9;
const double kWarpParameters[] = {0.25, 0.5, 0.75};

// A plane across which a map is continuous but its slope jumps. Splines
// get full-multiplicity knots where they cross it, so that each side is
// fitted on its own.
struct KinkPlane {
  gp_XYZ point, normal;
};

// A map of model space; false for a point it cannot take.
class PointMap {
 public:
  virtual ~PointMap() = default;
  virtual bool Apply(const gp_XYZ& p, gp_XYZ& out) const = 0;
  std::vector<KinkPlane> kinks;
};

double Blend(int continuity, double u) {
  switch (continuity) {
    case 0: return u;
    case 1: return u * u * (3 - 2 * u);
    default: return u * u * u * (10 + u * (-15 + 6 * u));
  }
}

// The greatest slope of the blend over 0..1.
double BlendSlope(int continuity) { return continuity == 0 ? 1.0 : continuity == 1 ? 1.5 : 1.875; }

gp_XYZ RotateAbout(const gp_XYZ& p, const gp_XYZ& origin, const gp_XYZ& axis, double angle) {
  const gp_XYZ v = p - origin;
  const double c = std::cos(angle), s = std::sin(angle);
  return origin + v * c + axis.Crossed(v) * s + axis * (axis.Dot(v) * (1 - c));
}

class BendMap final : public PointMap {
 public:
  BendMap(const gp_XYZ& root, const gp_XYZ& x, const gp_XYZ& y, double radius, double first, double last)
      : root_(root), x_(x), y_(y), z_(x.Crossed(y)), radius_(radius), first_(first), last_(last) {
    kinks = {{root + x * (radius * first), x}, {root + x * (radius * last), x}};
  }

  bool Apply(const gp_XYZ& p, gp_XYZ& out) const override {
    const gp_XYZ v = p - root_;
    const double s = v.Dot(x_), h = v.Dot(y_), w = v.Dot(z_);
    const double turn = std::clamp(s / radius_, first_, last_);
    const bool inside = s / radius_ > first_ && s / radius_ < last_;
    if (inside && h >= radius_ * (1 - kLengthTolerance)) return false;
    const double c = std::cos(turn), sn = std::sin(turn);
    const gp_XYZ centre = root_ + y_ * radius_;
    out = centre + (x_ * sn - y_ * c) * (radius_ - h) + (x_ * c + y_ * sn) * (s - radius_ * turn) + z_ * w;
    return true;
  }

 private:
  gp_XYZ root_, x_, y_, z_;
  double radius_, first_, last_;
};

class TwistMap final : public PointMap {
 public:
  TwistMap(const gp_XYZ& start, const gp_XYZ& axis, double length, double a0, double a1, int continuity)
      : start_(start), axis_(axis), length_(length), a0_(a0), a1_(a1), continuity_(continuity) {
    if (continuity == 0) kinks = {{start, axis}, {start + axis * length, axis}};
  }

  bool Apply(const gp_XYZ& p, gp_XYZ& out) const override {
    const double u = std::clamp((p - start_).Dot(axis_) / length_, 0.0, 1.0);
    out = RotateAbout(p, start_, axis_, a0_ + (a1_ - a0_) * Blend(continuity_, u));
    return true;
  }

 private:
  gp_XYZ start_, axis_;
  double length_, a0_, a1_;
  int continuity_;
};

// Lays the line from the start along the curve: a point at distance s
// along the line, h along the bend direction and w across both goes to the
// curve's point at arc length s, turned with the least rotation that takes
// the line's direction to the curve's tangent there. Beyond the curve's ends
// the tangent lines carry on.
class CurveMap final : public PointMap {
 public:
  CurveMap(const gp_XYZ& start, const gp_XYZ& along, const gp_XYZ& bend, const TopoDS_Edge& edge)
      : start_(start), along_(along), bend_(bend), across_(along.Crossed(bend)), curve_(edge) {
    first_ = curve_.FirstParameter();
    last_ = curve_.LastParameter();
    length_ = GCPnts_AbscissaPoint::Length(curve_);
  }

  double Length() const { return length_; }

  bool Apply(const gp_XYZ& p, gp_XYZ& out) const override {
    const gp_XYZ v = p - start_;
    const double s = v.Dot(along_), h = v.Dot(bend_), w = v.Dot(across_);
    const double on = std::clamp(s, 0.0, length_);
    double u = on <= 0 ? first_ : on >= length_ ? last_ : first_;
    if (on > 0 && on < length_) {
      GCPnts_AbscissaPoint abscissa(curve_, on, first_, first_ + (last_ - first_) * on / length_);
      if (!abscissa.IsDone()) return false;
      u = abscissa.Parameter();
    }
    gp_Pnt point;
    gp_Vec tangent;
    curve_.D1(u, point, tangent);
    if (tangent.Magnitude() < kLengthTolerance) return false;
    const gp_XYZ t = tangent.XYZ() / tangent.Magnitude();
    // The least rotation taking along_ to t.
    const gp_XYZ axis = along_.Crossed(t);
    const double sine = axis.Modulus(), cosine = along_.Dot(t);
    if (sine < 1e-9 && cosine < 0) return false;
    const auto turn = [&](const gp_XYZ& x) {
      if (sine < 1e-12) return x;
      const gp_XYZ k = axis / sine;
      return x * cosine + k.Crossed(x) * sine + k * (k.Dot(x) * (1 - cosine));
    };
    out = point.XYZ() + t * (s - on) + turn(bend_) * h + turn(across_) * w;
    return true;
  }

 private:
  gp_XYZ start_, along_, bend_, across_;
  BRepAdaptor_Curve curve_;
  double first_ = 0, last_ = 0, length_ = 0;
};

class StretchMap final : public PointMap {
 public:
  StretchMap(const gp_XYZ& start, const gp_XYZ& axis, double length, double d0, double d1, int continuity)
      : start_(start), axis_(axis), length_(length), d0_(d0), d1_(d1), continuity_(continuity) {
    if (continuity == 0) kinks = {{start, axis}, {start + axis * length, axis}};
  }

  bool Apply(const gp_XYZ& p, gp_XYZ& out) const override {
    const double u = std::clamp((p - start_).Dot(axis_) / length_, 0.0, 1.0);
    out = p + axis_ * (d0_ + (d1_ - d0_) * Blend(continuity_, u));
    return true;
  }

 private:
  gp_XYZ start_, axis_;
  double length_, d0_, d1_;
  int continuity_;
};

bool Interrupted() { return UserStops(); }

std::vector<double> DistinctKnots(const TColStd_Array1OfReal& knots) {
  std::vector<double> out(knots.begin(), knots.end());
  return out;
}

// The spline with mapped poles; false when a pole lies outside the map.
bool MapPoles(const Handle(Geom_BSplineCurve)& curve, const PointMap& map, Handle(Geom_BSplineCurve)& out) {
  out = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
  for (int i = 1; i <= curve->NbPoles(); ++i) {
    gp_XYZ p;
    if (!map.Apply(curve->Pole(i).XYZ(), p)) return false;
    out->SetPole(i, gp_Pnt(p));
  }
  return true;
}

bool MapPoles(const Handle(Geom_BSplineSurface)& surface, const PointMap& map, Handle(Geom_BSplineSurface)& out) {
  out = Handle(Geom_BSplineSurface)::DownCast(surface->Copy());
  for (int i = 1; i <= surface->NbUPoles(); ++i)
    for (int j = 1; j <= surface->NbVPoles(); ++j) {
      gp_XYZ p;
      if (!map.Apply(surface->Pole(i, j).XYZ(), p)) return false;
      out->SetPole(i, j, gp_Pnt(p));
    }
  return true;
}

// How far the mapped spline strays from the mapped point; infinite for a
// point outside the map.
double Miss(const PointMap& map, const gp_Pnt& original, const gp_Pnt& mapped) {
  gp_XYZ want;
  if (!map.Apply(original.XYZ(), want)) return Precision::Infinite();
  return (want - mapped.XYZ()).Modulus();
}

enum class Fit { Done, Outside, TooLarge, Interrupted };

constexpr int kKinkSamples = 48;
constexpr int kBisections = 60;

// The parameters in first..last where the signed distance changes sign; a
// sample that lies on the plane is itself the crossing.
template <class Distance>
std::vector<double> Crossings(const Distance& distance, double first, double last) {
  constexpr double kOnPlane = 1e-12;
  std::vector<double> out;
  double before = first, fBefore = distance(first);
  bool haveBefore = std::abs(fBefore) > kOnPlane;
  double onPlane = 0;
  bool sawOnPlane = false;
  for (int i = 1; i <= kKinkSamples; ++i) {
    const double b = first + (last - first) * i / kKinkSamples, fb = distance(b);
    if (std::abs(fb) <= kOnPlane) {
      if (!sawOnPlane) onPlane = b;
      sawOnPlane = true;
      continue;
    }
    if (haveBefore && (fBefore < 0) != (fb < 0)) {
      if (sawOnPlane) {
        out.push_back(onPlane);
      } else {
        double lo = before, hi = b;
        for (int k = 0; k < kBisections; ++k) {
          const double mid = 0.5 * (lo + hi);
          ((distance(mid) < 0) == (fBefore < 0) ? lo : hi) = mid;
        }
        out.push_back(0.5 * (lo + hi));
      }
    }
    before = b;
    fBefore = fb;
    haveBefore = true;
    sawOnPlane = false;
  }
  return out;
}

void SplitAtKinks(const Handle(Geom_BSplineCurve)& curve, double first, double last, const PointMap& map) {
  for (const KinkPlane& kink : map.kinks) {
    const auto distance = [&](double t) { return (curve->Value(t).XYZ() - kink.point).Dot(kink.normal); };
    for (double t : Crossings(distance, first, last))
      curve->InsertKnot(t, curve->Degree(), Precision::PConfusion(), Standard_False);
  }
}

// A kink plane that meets the surface along one parameter line gives a knot
// line there; one that crosses it obliquely is left to the refinement.
void SplitAtKinks(const Handle(Geom_BSplineSurface)& surface, const PointMap& map) {
  double u0, u1, v0, v1;
  surface->Bounds(u0, u1, v0, v1);
  const double sameU = 1e-7 * (u1 - u0), sameV = 1e-7 * (v1 - v0);
  for (const KinkPlane& kink : map.kinks) {
    const auto side = [&](double u, double v) { return (surface->Value(u, v).XYZ() - kink.point).Dot(kink.normal); };
    for (int direction = 0; direction < 2; ++direction) {
      const bool alongU = direction == 0;
      std::vector<double> line;
      bool consistent = true;
      for (int j = 0; j <= 4 && consistent; ++j) {
        const double fixed = alongU ? v0 + (v1 - v0) * j / 4 : u0 + (u1 - u0) * j / 4;
        const std::vector<double> found =
            alongU ? Crossings([&](double u) { return side(u, fixed); }, u0, u1)
                   : Crossings([&](double v) { return side(fixed, v); }, v0, v1);
        if (j == 0) {
          line = found;
        } else if (found.size() != line.size()) {
          consistent = false;
        } else {
          for (std::size_t k = 0; k < found.size(); ++k)
            consistent = consistent && std::abs(found[k] - line[k]) <= (alongU ? sameU : sameV);
        }
      }
      if (!consistent) continue;
      for (double t : line) {
        if (alongU)
          surface->InsertUKnot(t, surface->UDegree(), Precision::PConfusion(), Standard_False);
        else
          surface->InsertVKnot(t, surface->VDegree(), Precision::PConfusion(), Standard_False);
      }
    }
  }
}

// Refines the curve over first..last until its mapped poles follow the
// mapped curve within the tolerance; out is the mapped spline.
Fit FitCurve(Handle(Geom_BSplineCurve) curve, double first, double last, const PointMap& map, double tolerance,
             Handle(Geom_BSplineCurve)& out) {
  if (curve->Degree() < kLeastDegree) curve->IncreaseDegree(kLeastDegree);
  SplitAtKinks(curve, first, last, map);
  for (int round = 0; round < kMaxRounds; ++round) {
    if (Interrupted()) return Fit::Interrupted;
    if (!MapPoles(curve, map, out)) return Fit::Outside;
    const std::vector<double> knots = DistinctKnots(curve->Knots());
    std::vector<double> splits;
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
      const double a = std::max(knots[k], first), b = std::min(knots[k + 1], last);
      if (b <= a) continue;
      for (double f : kWarpParameters) {
        const double t = a + (b - a) * f;
        if (Miss(map, curve->Value(t), out->Value(t)) > tolerance) {
          splits.push_back(0.5 * (knots[k] + knots[k + 1]));
          break;
        }
      }
    }
    if (splits.empty()) return Fit::Done;
    if (curve->NbPoles() + static_cast<int>(splits.size()) > kMaxPoles) return Fit::TooLarge;
    for (double t : splits) curve->InsertKnot(t, 1, Precision::PConfusion());
  }
  return Fit::TooLarge;
}

Fit FitSurface(Handle(Geom_BSplineSurface) surface, const PointMap& map, double tolerance,
               Handle(Geom_BSplineSurface)& out) {
  surface->IncreaseDegree(std::max(surface->UDegree(), kLeastDegree), std::max(surface->VDegree(), kLeastDegree));
  SplitAtKinks(surface, map);
  for (int round = 0; round < kMaxRounds; ++round) {
    if (Interrupted()) return Fit::Interrupted;
    if (!MapPoles(surface, map, out)) return Fit::Outside;
    const std::vector<double> us = DistinctKnots(surface->UKnots()), vs = DistinctKnots(surface->VKnots());
    const std::size_t nu = us.size() - 1, nv = vs.size() - 1;
    // Evaluated through the spans' polynomial forms, each span's points one
    // after another, so that each form is made once.
    const GeomAdaptor_Surface original(surface), mapped(out);
    auto missAt = [&](double u, double v) { return Miss(map, original.Value(u, v), mapped.Value(u, v)); };
    // The largest miss at the fractions along each span's edges, each edge
    // measured once for the two spans it bounds: across[a][b] on v = vs[b]
    // from us[a] to us[a + 1], down[a][b] on u = us[a] from vs[b] to vs[b + 1].
    std::vector<double> across(nu * (nv + 1), 0.0), down((nu + 1) * nv, 0.0), inside(nu * nv, 0.0);
    const auto measureAcross = [&](std::size_t a, std::size_t b) {
      double most = 0;
      for (double f : kWarpParameters) most = std::max(most, missAt(us[a] + (us[a + 1] - us[a]) * f, vs[b]));
      across[a * (nv + 1) + b] = most;
    };
    const auto measureDown = [&](std::size_t a, std::size_t b) {
      double most = 0;
      for (double f : kWarpParameters) most = std::max(most, missAt(us[a], vs[b] + (vs[b + 1] - vs[b]) * f));
      down[a * nv + b] = most;
    };
    for (std::size_t a = 0; a < nu; ++a)
      for (std::size_t b = 0; b < nv; ++b) {
        measureAcross(a, b);
        measureDown(a, b);
        double& most = inside[a * nv + b];
        for (double f : kWarpParameters)
          for (double g : kWarpParameters)
            most = std::max(most, missAt(us[a] + (us[a + 1] - us[a]) * f, vs[b] + (vs[b + 1] - vs[b]) * g));
      }
    for (std::size_t a = 0; a < nu; ++a) measureAcross(a, nv);
    for (std::size_t b = 0; b < nv; ++b) measureDown(nu, b);
    std::vector<char> splitU(us.size(), 0), splitV(vs.size(), 0);
    bool any = false;
    for (std::size_t a = 0; a < nu; ++a)
      for (std::size_t b = 0; b < nv; ++b) {
        const bool u = std::max(across[a * (nv + 1) + b], across[a * (nv + 1) + b + 1]) > tolerance;
        const bool v = std::max(down[a * nv + b], down[(a + 1) * nv + b]) > tolerance;
        const bool both = !u && !v && inside[a * nv + b] > tolerance;
        if (u || both) splitU[a] = 1;
        if (v || both) splitV[b] = 1;
        any = any || u || v || both;
      }
    if (!any) return Fit::Done;
    const auto added = [](const std::vector<char>& marks) {
      return static_cast<int>(std::count(marks.begin(), marks.end(), 1));
    };
    if ((surface->NbUPoles() + added(splitU)) * (surface->NbVPoles() + added(splitV)) > kMaxPoles)
      return Fit::TooLarge;
    for (std::size_t a = 0; a + 1 < us.size(); ++a)
      if (splitU[a]) surface->InsertUKnot(0.5 * (us[a] + us[a + 1]), 1, Precision::PConfusion());
    for (std::size_t b = 0; b + 1 < vs.size(); ++b)
      if (splitV[b]) surface->InsertVKnot(0.5 * (vs[b] + vs[b + 1]), 1, Precision::PConfusion());
  }
  return Fit::TooLarge;
}

// Moves the geometry of a shape whose curves and surfaces are splines by
// moving their poles; the parameters stay, so the curves on the faces are
// kept as they are.
class WarpModification final : public BRepTools_Modification {
 public:
  WarpModification(const PointMap& map, double tolerance) : map_(map), tolerance_(tolerance) {}

  Standard_Boolean NewSurface(const TopoDS_Face& face, Handle(Geom_Surface)& surface, TopLoc_Location& location,
                              Standard_Real& tolerance, Standard_Boolean& reverseWires,
                              Standard_Boolean& reverseFace) override {
    reverseWires = reverseFace = Standard_False;
    if (!ok()) return Standard_False;
    Handle(Geom_Surface) original = BRep_Tool::Surface(face, location);
    if (original.IsNull()) return Standard_False;
    if (!location.IsIdentity())
      original = Handle(Geom_Surface)::DownCast(original->Transformed(location.Transformation()));
    Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(original->Copy());
    if (spline.IsNull()) {
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      spline = GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(original, u0, u1, v0, v1));
    }
    Handle(Geom_BSplineSurface) mapped;
    if (!Take(FitSurface(spline, map_, tolerance_, mapped))) return Standard_False;
    surface = mapped;
    location = TopLoc_Location();
    tolerance = BRep_Tool::Tolerance(face) + tolerance_;
    return Standard_True;
  }

  Standard_Boolean NewCurve(const TopoDS_Edge& edge, Handle(Geom_Curve)& curve, TopLoc_Location& location,
                            Standard_Real& tolerance) override {
    if (!ok()) return Standard_False;
    double first = 0, last = 0;
    Handle(Geom_Curve) original = BRep_Tool::Curve(edge, location, first, last);
    if (original.IsNull()) return Standard_False;  // degenerate edges have none
    if (!location.IsIdentity())
      original = Handle(Geom_Curve)::DownCast(original->Transformed(location.Transformation()));
    Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(original->Copy());
    if (spline.IsNull()) spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(original, first, last));
    Handle(Geom_BSplineCurve) mapped;
    if (!Take(FitCurve(spline, first, last, map_, tolerance_, mapped))) return Standard_False;
    curve = mapped;
    location = TopLoc_Location();
    tolerance = BRep_Tool::Tolerance(edge) + tolerance_;
    return Standard_True;
  }

  Standard_Boolean NewPoint(const TopoDS_Vertex& vertex, gp_Pnt& point, Standard_Real& tolerance) override {
    gp_XYZ p;
    if (!ok() || !map_.Apply(BRep_Tool::Pnt(vertex).XYZ(), p)) {
      Take(Fit::Outside);
      return Standard_False;
    }
    point = gp_Pnt(p);
    tolerance = BRep_Tool::Tolerance(vertex) + tolerance_;
    return Standard_True;
  }

  Standard_Boolean NewCurve2d(const TopoDS_Edge& edge, const TopoDS_Face& face, const TopoDS_Edge&,
                              const TopoDS_Face&, Handle(Geom2d_Curve)& curve, Standard_Real& tolerance) override {
    double first = 0, last = 0;
    Handle(Geom2d_Curve) original = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (original.IsNull()) return Standard_False;
    curve = Handle(Geom2d_Curve)::DownCast(original->Copy());
    tolerance = BRep_Tool::Tolerance(edge) + tolerance_;
    return Standard_True;
  }

  Standard_Boolean NewParameter(const TopoDS_Vertex&, const TopoDS_Edge&, Standard_Real&, Standard_Real&) override {
    return Standard_False;
  }

  GeomAbs_Shape Continuity(const TopoDS_Edge& edge, const TopoDS_Face& f1, const TopoDS_Face& f2,
                           const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
    return BRep_Tool::Continuity(edge, f1, f2);
  }

  bool ok() const { return fit_ == Fit::Done; }
  Fit result() const { return fit_; }

 private:
  bool Take(Fit fit) {
    if (fit != Fit::Done && fit_ == Fit::Done) fit_ = fit;
    return fit == Fit::Done;
  }

  const PointMap& map_;
  double tolerance_;
  Fit fit_ = Fit::Done;
};

class WarpBuilder final : public BRepBuilderAPI_ModifyShape {
 public:
  WarpBuilder(const TopoDS_Shape& shape, const Handle(BRepTools_Modification)& modification)
      : BRepBuilderAPI_ModifyShape(modification) {
    DoModif(shape);
  }
};

Outcome FitFailure(Fit fit, const char* outsideText) {
  switch (fit) {
    case Fit::Outside: return Fail(err::BadArgument, outsideText);
    case Fit::Interrupted: return Fail(err::Interrupted);
    default: return Fail(err::NotDone, "The deformed body cannot be fitted within the modelling tolerance.");
  }
}

double LargestEdgeTolerance(const TopoDS_Shape& shape) {
  double largest = 0;
  for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
  return largest;
}

Outcome Warp(Body& body, const PointMap& map,
             const char* outsideText = "The body reaches past the centre of the bend: the radius is too small.") {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  Outcome folded = FoldTransform(body);
  if (!folded.ok()) return folded;
  const double fit = kFitShare * ResFit();
  return Guard([&]() -> Outcome {
    const TopoDS_Shape source = data.shape;
    BRepBuilderAPI_NurbsConvert convert(source, Standard_True);
    if (!convert.IsDone()) return Fail(err::NotDone, "The body cannot be turned into splines.");
    BodyData splines;
    CarryModified(data, source, convert, splines);

    Handle(WarpModification) modification = new WarpModification(map, fit);
    WarpBuilder warp(splines.shape, modification);
    if (!modification->ok()) return FitFailure(modification->result(), outsideText);
    if (!warp.IsDone()) return Fail(err::NotDone);
    BodyData result;
    CarryModified(splines, splines.shape, warp, result);

    BRepLib::SameParameter(result.shape, fit, Standard_True);
    BRepLib::UpdateTolerances(result.shape);
    if (LargestEdgeTolerance(result.shape) > ResFit())
      return Fail(err::NotDone, "The faces of the deformed body do not meet within the modelling tolerance.");
    if (!BRepCheck_Analyzer(result.shape).IsValid())
      return Fail(err::AlgorithmError, "The deformed body fails the check.");
    data.SetShape(result.shape);
    data.items = std::move(result.items);
    return {};
  });
}

// The unit vector; false for one too short to give a direction.
bool Unit(const Pt& v, gp_XYZ& out) {
  out = ToXYZ(v);
  const double length = out.Modulus();
  if (!(length > kLengthTolerance)) return false;
  out /= length;
  return true;
}

bool FiniteAll(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

Outcome Bend(Body& body, const Pt& root, const Pt& neutralAxis, const Pt& direction, double radius, double angle,
             bool centred) {
  if (!FiniteAll({root.x, root.y, root.z, radius, angle}))
    return Fail(err::BadArgument, "The bend's values are not numbers.");
  gp_XYZ x, y;
  if (!Unit(neutralAxis, x)) return Fail(err::BadArgument, "The bend has no neutral axis.");
  if (!Unit(direction, y)) return Fail(err::BadArgument, "The bend direction is zero.");
  y -= x * x.Dot(y);
  if (y.Modulus() < 1e-6) return Fail(err::BadArgument, "The bend direction runs along the neutral axis.");
  y.Normalize();
  if (!(radius > 0)) return Fail(err::BadArgument, "The bend radius must be greater than zero.");
  if (angle == 0) return Data(body).shape.IsNull() ? Fail(err::EmptyBody) : Outcome{};
  if (angle < 0) {
    y.Reverse();
    angle = -angle;
  }
  const BendMap map(ToXYZ(root), x, y, radius, centred ? -angle / 2 : 0, centred ? angle / 2 : angle);
  return Warp(body, map);
}

Outcome Twist(Body& body, const Pt& start, const Pt& end, double startAngle, double endAngle, int continuity) {
  if (!FiniteAll({start.x, start.y, start.z, end.x, end.y, end.z, startAngle, endAngle}))
    return Fail(err::BadArgument, "The twist's values are not numbers.");
  gp_XYZ axis;
  if (!Unit(Pt{end.x - start.x, end.y - start.y, end.z - start.z}, axis))
    return Fail(err::BadArgument, "The two points of the twist axis coincide.");
  const double length = (ToXYZ(end) - ToXYZ(start)).Modulus();
  const TwistMap map(ToXYZ(start), axis, length, startAngle, endAngle, std::clamp(continuity, 0, kWarpContinuityMax));
  return Warp(body, map);
}

Outcome Stretch(Body& body, const Pt& start, const Pt& end, double firstDistance, double secondDistance,
                int continuity) {
  if (!FiniteAll({start.x, start.y, start.z, end.x, end.y, end.z, firstDistance, secondDistance}))
    return Fail(err::BadArgument, "The stretch's values are not numbers.");
  gp_XYZ axis;
  if (!Unit(Pt{end.x - start.x, end.y - start.y, end.z - start.z}, axis))
    return Fail(err::BadArgument, "The two points of the stretch axis coincide.");
  const double length = (ToXYZ(end) - ToXYZ(start)).Modulus();
  continuity = std::clamp(continuity, 0, kWarpContinuityMax);
  if (1 + (secondDistance - firstDistance) * BlendSlope(continuity) / length <= kLengthTolerance)
    return Fail(err::BadArgument, "The stretch would fold the body over itself.");
  const StretchMap map(ToXYZ(start), axis, length, firstDistance, secondDistance, continuity);
  return Warp(body, map);
}

}  // namespace kern

namespace kern {

Outcome BendToCurve(Body& body, const Pt& start, const Pt& end, const Pt& direction, const Ref& curve) {
  if (!FiniteAll({start.x, start.y, start.z, end.x, end.y, end.z, direction.x, direction.y, direction.z}))
    return Fail(err::BadArgument, "The bend's values are not numbers.");
  gp_XYZ along, bend;
  if (!Unit(Pt{end.x - start.x, end.y - start.y, end.z - start.z}, along))
    return Fail(err::BadArgument, "The start and end of the bend coincide.");
  if (!Unit(direction, bend)) return Fail(err::BadArgument, "The bend direction is zero.");
  bend -= along * along.Dot(bend);
  if (bend.Modulus() < 1e-6) return Fail(err::BadArgument, "The bend direction runs along the line to bend.");
  bend.Normalize();
  const TopoDS_Shape edge = Resolve(curve);
  if (edge.IsNull() || edge.ShapeType() != TopAbs_EDGE) return Fail(err::BadArgument, "The bend has no curve.");
  return Guard([&]() -> Outcome {
    if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return Fail(err::BadArgument, "The bend has no curve.");
    const CurveMap map(ToXYZ(start), along, bend, TopoDS::Edge(edge));
    if (!(map.Length() > kLengthTolerance)) return Fail(err::BadArgument, "The bend's curve has no length.");
    return Warp(body, map, "The curve turns back against the line to bend.");
  });
}

}  // namespace kern
