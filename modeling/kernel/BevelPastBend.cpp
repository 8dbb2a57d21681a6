#include "kernel/src/BevelPastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/src/BevelPastAxis.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SkinSolid.h"

namespace kern::detail {

namespace {

const char* const kFolds = "The blend's faces cross themselves: the distances are too large for the bends of the edge.";
const char* const kFailed = "The bevel's solid could not be made.";
const char* const kChanging =
    "A bevel whose distance changes cannot pass a bend of its edge tighter than the distance: give it one distance "
    "there.";
const char* const kOpen = "A bevel can pass a bend of its edge tighter than its distance only round a closed edge.";

// Samples along the edge at which its bend and crease are measured.
constexpr int kSamples = 360;
// Sections lofted along each stretch of the edge between its places of
// change (the ends of a crease and the middle of one).
constexpr int kSections = 24;

// The edge's point, in-plane normal (binormal x tangent) and its curvature
// towards that normal.
struct Place {
  gp_Pnt at;
  gp_Dir normal;
  double bend = 0;
};

Place PlaceAt(const BRepAdaptor_Curve& curve, const gp_Dir& binormal, double t) {
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  const gp_Dir normal(gp_Vec(binormal).Crossed(d1));
  return {p, normal, speed > 0 ? d2.Dot(gp_Vec(normal)) / (speed * speed) : 0.0};
}

// The closed edge, its frame and the bevel's triangle in the frame of its
// flat leg (towards the bend) and its other leg.
class Crease {
 public:
  Crease(const BendBevel& bevel, double sense, double otherNormal, double otherBinormal, double d)
      : curve_(bevel.edge), binormal_(bevel.binormal), sense_(sense), otherNormal_(otherNormal),
        otherBinormal_(otherBinormal), d_(d), reach_(d), free_(Most()) {
    first_ = curve_.FirstParameter();
    period_ = curve_.LastParameter() - first_;
    TopLoc_Location location;
    Handle(Geom_Curve) c = BRep_Tool::Curve(bevel.edge, location, f_, l_);
    curve3d_ = location.IsIdentity() ? c : Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
  }

  double Period() const { return period_; }
  double Free() const { return free_; }
  // The most the cut may be: past it the section would not stay convex.
  double Most() const { return d_ + reach_ / 2 * (1 - otherNormal_); }
  void SetFree(double free) { free_ = free; }
  double Wrap(double t) const {
    double s = std::fmod(t - first_, period_);
    if (s < 0) s += period_;
    return first_ + s;
  }
  Place At(double t) const {
    Place place = PlaceAt(curve_, binormal_, Wrap(t));
    if (sense_ < 0) place.normal.Reverse();
    place.bend *= sense_;
    return place;
  }

  // Along the normal at t, how far the edge stays the nearest (up to the
  // free cut), and the parameter of the other foot there.
  double Nearest(double t, double& partner) const {
    const Place place = At(t);
    const auto other = [&](double u, double& at) {
      const gp_Pnt q = place.at.Translated(gp_Vec(place.normal) * u);
      GeomAPI_ProjectPointOnCurve project(q, curve3d_, f_, l_);
      bool found = false;
      for (int i = 1; i <= project.NbPoints(); ++i) {
        double gap = std::fabs(project.Parameter(i) - Wrap(t));
        gap = std::min(gap, period_ - gap);
        if (gap < 1e-9 * period_ || !(project.Distance(i) < u * (1 - 1e-13))) continue;
        at = project.Parameter(i);
        found = true;
      }
      return found;
    };
    double at = 0;
    if (!other(free_, at)) return free_;
    double in = 0, out = free_;
    for (int k = 0; k < 60; ++k) {
      const double half = (in + out) / 2;
      (other(half, at) ? out : in) = half;
    }
    other(out, partner);
    return in;
  }

  // The section at t cut at the distance cut along the normal: the back
  // past the corner, the cut's ends behind the corner and on the far side,
  // and the other leg's end.
  TopoDS_Wire Section(double t, double cut, std::optional<TopoDS_Edge>* cutEdge = nullptr) const {
    const Place place = At(t);
    const gp_Vec l(place.normal), b(binormal_);
    const gp_Vec r = l * otherNormal_ + b * otherBinormal_;
    const double a1 = cut + reach_ * otherNormal_, a2 = (cut - d_ * otherNormal_) / (1 - otherNormal_);
    const auto point = [&](double alpha, double beta) { return place.at.Translated(l * alpha + r * beta); };
    BRepBuilderAPI_MakePolygon polygon(point(-reach_, -reach_), point(a1, -reach_), point(a2, d_ - a2), point(0, d_),
                                       Standard_True);
    if (cutEdge) {
      int k = 0;
      for (TopExp_Explorer it(polygon.Wire(), TopAbs_EDGE); it.More(); it.Next(), ++k)
        if (k == 1) *cutEdge = TopoDS::Edge(it.Current());
    }
    return polygon.Wire();
  }

 private:
  BRepAdaptor_Curve curve_;
  Handle(Geom_Curve) curve3d_;
  double f_ = 0, l_ = 0;
  gp_Dir binormal_;
  double sense_, otherNormal_, otherBinormal_, d_, reach_, free_;
  double first_ = 0, period_ = 1;
};

// The lateral faces of a loft through the sections, less the face of each
// section's cut edge when asked.
Outcome LoftSides(const std::vector<TopoDS_Wire>& sections, const std::optional<TopoDS_Edge>& cut,
                  std::vector<TopoDS_Face>& sides) {
  BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False, 1e-7);
  loft.CheckCompatibility(Standard_False);
  for (const TopoDS_Wire& w : sections) loft.AddWire(w);
  loft.Build();
  if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, kFailed);
  TopoDS_Shape skip;
  if (cut) skip = loft.GeneratedFace(*cut);
  for (TopExp_Explorer it(loft.Shape(), TopAbs_FACE); it.More(); it.Next())
    if (skip.IsNull() || !it.Current().IsSame(skip)) sides.push_back(TopoDS::Face(it.Current()));
  return {};
}

}  // namespace

bool BevelFolds(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  // The triangle's corners across the normal, per unit of distance: the
  // legs' ends and the point it reaches out to past the corner.
  const double across[] = {bevel.leftNormal, bevel.rightNormal, -(bevel.leftNormal + bevel.rightNormal)};
  for (int k = 0; k <= kSamples * 2; ++k) {
    const double t = first + (last - first) * k / (kSamples * 2);
    const Place place = PlaceAt(curve, bevel.binormal, t);
    const double d = DistanceOnLaw(law, t);
    for (const double u : across)
      if (place.bend * u * d >= 1 - 1e-9) return true;
  }
  return false;
}

Outcome BevelPastBend(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const bool closed =
      BRep_Tool::IsClosed(bevel.edge) || curve.Value(first).Distance(curve.Value(last)) < Precision::Confusion();
  bool constant = true;
  for (const auto& point : law)
    constant = constant && std::fabs(point.second - law.front().second) <= 1e-12 * std::max(1.0, point.second);
  if (!closed) return Fail(err::NotDone, kOpen);
  if (!constant) return Fail(err::NotDone, kChanging);
  // The leg in the edge's plane runs towards the bend (sense +1 along the
  // normal, or -1); the other leg's share along it.
  const bool leftFlat = std::fabs(bevel.leftBinormal) < 1e-9, rightFlat = std::fabs(bevel.rightBinormal) < 1e-9;
  if (leftFlat == rightFlat) return Fail(err::NotDone, kFolds);
  const double sense = (leftFlat ? bevel.leftNormal : bevel.rightNormal) > 0 ? 1 : -1;
  const double otherNormal = sense * (leftFlat ? bevel.rightNormal : bevel.leftNormal);
  const double otherBinormal = leftFlat ? bevel.rightBinormal : bevel.leftBinormal;
  if (otherNormal >= 1 - 1e-9) return Fail(err::NotDone, kFolds);
  const double d = law.front().second;
  Crease crease(bevel, sense, otherNormal, otherBinormal, d);
  const double period = crease.Period();
  // An edge that bends the other way somewhere, or whose other leg or the
  // triangle's back reaches past a bend, is not taken.
  std::vector<double> nearest(kSamples);
  for (int k = 0; k < kSamples; ++k) {
    const double t = first + period * k / kSamples, bend = crease.At(t).bend;
    if (!(bend > 0) || bend * otherNormal * d >= 1 - 1e-6 || -bend * d * (1 + otherNormal) >= 1 - 1e-6)
      return Fail(err::NotDone, kFolds);
    double partner = 0;
    nearest[k] = crease.Nearest(t, partner);
  }
  // The cut where the triangles do not crease lies past the far corner and
  // short of the crease where it is farthest from the edge: the bevel
  // creases in stretches between places where it does not.
  const double farthest = *std::max_element(nearest.begin(), nearest.end());
  if (!(farthest > d * (1 + 1e-3)))
    return Fail(err::NotDone, "The bevel would take the whole face inside its edge.");
  if (farthest < crease.Most()) crease.SetFree((d + farthest) / 2);
  // The creases: runs of samples where a triangle is cut short of the free
  // cut; the sweep starts in a sample without one.
  int start = -1;
  for (int k = 0; k < kSamples && start < 0; ++k)
    if (nearest[k] >= crease.Free()) start = k;
  if (start < 0) return Fail(err::NotDone, kFolds);
  const double step = period / kSamples;
  const auto cutAt = [&](double t) {
    double partner = 0;
    return crease.Nearest(t, partner);
  };
  // Where the cut first or last reaches the free cut, between two samples.
  const auto edgeOfCrease = [&](double in, double out) {
    for (int k = 0; k < 50; ++k) {
      const double half = (in + out) / 2;
      (cutAt(half) < crease.Free() ? in : out) = half;
    }
    return out;
  };
  // The unwrapped parameter of a partner found near t.
  const auto near = [&](double partner, double t) {
    return partner + std::round((t - partner) / period) * period;
  };
  std::vector<TopoDS_Face> sides;
  const double origin = first + step * start;
  double from = origin;
  int k = 0;
  for (;;) {
    // The free stretch up to the next crease.
    int j = k;
    while (j < kSamples && nearest[(start + j) % kSamples] >= crease.Free()) ++j;
    const double creaseFrom = j < kSamples ? edgeOfCrease(origin + step * j, origin + step * (j - 1)) : origin + period;
    {
      std::vector<TopoDS_Wire> sections;
      for (int i = 0; i <= kSections; ++i) sections.push_back(crease.Section(from + (creaseFrom - from) * i / kSections, crease.Free()));
      if (Outcome made = LoftSides(sections, std::nullopt, sides); !made.ok()) return made;
    }
    if (j >= kSamples) break;
    int e = j;
    while (e < kSamples && nearest[(start + e) % kSamples] < crease.Free()) ++e;
    const double creaseTo = edgeOfCrease(origin + step * (e - 1), origin + step * e);
    // The middle of the crease: where a triangle's other foot is its own.
    double lo = creaseFrom, hi = creaseTo;
    for (int i = 0; i < 60; ++i) {
      const double half = (lo + hi) / 2;
      double partner = half;
      crease.Nearest(half, partner);
      (near(partner, half) > half ? lo : hi) = half;
    }
    const double middle = (lo + hi) / 2;
    // The second half's sections, and the first half's through their other
    // feet, so that both halves' cut edges meet on the crease.
    std::vector<double> after, before;
    for (int i = 0; i <= kSections; ++i) after.push_back(middle + (creaseTo - middle) * i / kSections);
    before.push_back(middle);
    for (int i = 1; i < kSections; ++i) {
      double partner = 0;
      crease.Nearest(after[static_cast<std::size_t>(i)], partner);
      const double t = near(partner, middle);
      if (!(t < before.back() && t > creaseFrom)) return Fail(err::NotDone, kFolds);
      before.push_back(t);
    }
    before.push_back(creaseFrom);
    std::reverse(before.begin(), before.end());
    for (const std::vector<double>* half : {&before, &after}) {
      std::vector<TopoDS_Wire> sections;
      std::optional<TopoDS_Edge> cutEdge;
      for (std::size_t i = 0; i < half->size(); ++i) {
        const double t = (*half)[i];
        const double cut = i == 0 || i + 1 == half->size() ? std::min(cutAt(t), crease.Free()) : cutAt(t);
        sections.push_back(crease.Section(t, cut, i == 0 ? &cutEdge : nullptr));
      }
      if (Outcome made = LoftSides(sections, cutEdge, sides); !made.ok()) return made;
    }
    from = creaseTo;
    k = e;
  }
  BodyPtr solid;
  if (!SewSolid(sides, solid, 1e-6 * std::max(1.0, d)).ok()) return Fail(err::NotDone, kFailed);
  out = Data(*solid).shape;
  return {};
}

bool RefusedPastBend(const Outcome& outcome) { return outcome.text == kChanging || outcome.text == kOpen; }

}  // namespace kern::detail
