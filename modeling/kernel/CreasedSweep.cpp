#include "kernel/src/CreasedSweep.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/src/BodyData.h"
#include "kernel/src/SkinSolid.h"

namespace kern::detail {

namespace {

const char* const kFolds = "The blend's faces cross themselves: the distances are too large for the bends of the edge.";

// Samples along the edge at which its bend and crease are measured.
constexpr int kSamples = 360;

class Edge {
 public:
  explicit Edge(const CreaseSweep& sweep) : curve_(sweep.edge), binormal_(sweep.binormal), sense_(sweep.sense) {
    first_ = curve_.FirstParameter();
    period_ = curve_.LastParameter() - first_;
    closed_ = BRep_Tool::IsClosed(sweep.edge) ||
              curve_.Value(first_).Distance(curve_.Value(curve_.LastParameter())) < Precision::Confusion();
    TopLoc_Location location;
    Handle(Geom_Curve) c = BRep_Tool::Curve(sweep.edge, location, f_, l_);
    curve3d_ = location.IsIdentity() ? c : Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
    for (int i = 0; i <= kCoarse; ++i) {
      coarse_.push_back(curve3d_->Value(f_ + (l_ - f_) * i / kCoarse));
      if (i > 0) chord_ = std::max(chord_, coarse_[i].Distance(coarse_[i - 1]));
    }
  }

  double First() const { return first_; }
  double Period() const { return period_; }
  bool Closed() const { return closed_; }
  double Wrap(double t) const {
    if (!closed_) return std::clamp(t, first_, first_ + period_);
    double s = std::fmod(t - first_, period_);
    if (s < 0) s += period_;
    return first_ + s;
  }
  CreasePlace At(double t) const {
    gp_Pnt p;
    gp_Vec d1, d2;
    const double at = Wrap(t);
    curve_.D2(at, p, d1, d2);
    const double speed = d1.Magnitude();
    gp_Dir normal(gp_Vec(binormal_).Crossed(d1));
    double bend = speed > 0 ? d2.Dot(gp_Vec(normal)) / (speed * speed) : 0.0;
    if (sense_ < 0) normal.Reverse(), bend = -bend;
    return {p, normal, bend, at};
  }

  // Along the normal at t, how far the edge stays the nearest (up to
  // most), and the parameter of the other foot there.
  double Nearest(double t, double most, double& partner) const {
    const CreasePlace place = At(t);
    const auto other = [&](double u, double& at) {
      const gp_Pnt q = place.at.Translated(gp_Vec(place.normal) * u);
      GeomAPI_ProjectPointOnCurve project(q, curve3d_, f_, l_);
      bool found = false;
      for (int i = 1; i <= project.NbPoints(); ++i) {
        double gap = std::fabs(project.Parameter(i) - Wrap(t));
        if (closed_) gap = std::min(gap, period_ - gap);
        if (gap < 1e-9 * period_ || !(project.Distance(i) < u * (1 - 1e-13))) continue;
        at = project.Parameter(i);
        found = true;
      }
      return found || Missed(q, t, u, at);
    };
    double at = 0;
    if (!other(most, at)) return most;
    double in = 0, out = most;
    for (int k = 0; k < 60; ++k) {
      const double half = (in + out) / 2;
      (other(half, at) ? out : in) = half;
    }
    other(out, partner);
    return in;
  }

  // The projection can miss a foot on a spline of many spans: the nearest
  // of the coarse points away from t, refined, when nearer than u.
  bool Missed(const gp_Pnt& q, double t, double u, double& at) const {
    const double span = (l_ - f_) / kCoarse, own = Wrap(t);
    int best = -1;
    for (int i = 0; i <= kCoarse; ++i) {
      double gap = std::fabs(f_ + span * i - own);
      if (closed_) gap = std::min(gap, period_ - gap);
      if (gap > 2 * span && (best < 0 || q.SquareDistance(coarse_[i]) < q.SquareDistance(coarse_[best]))) best = i;
    }
    // No point between two coarse ones lies much nearer than the nearer.
    if (best < 0 || q.Distance(coarse_[best]) > u + 2 * chord_) return false;
    double lo = std::max(f_, f_ + span * (best - 1)), hi = std::min(l_, f_ + span * (best + 1));
    const auto distance = [&](double s) { return q.Distance(curve3d_->Value(s)); };
    for (int k = 0; k < 80; ++k) {
      const double a = lo + (hi - lo) * 0.382, b = hi - (hi - lo) * 0.382;
      if (distance(a) < distance(b))
        hi = b;
      else
        lo = a;
    }
    const double foot = (lo + hi) / 2;
    double gap = std::fabs(foot - own);
    if (closed_) gap = std::min(gap, period_ - gap);
    if (gap < 1e-9 * period_ || !(distance(foot) < u * (1 - 1e-13))) return false;
    at = foot;
    return true;
  }

 private:
  BRepAdaptor_Curve curve_;
  Handle(Geom_Curve) curve3d_;
  double f_ = 0, l_ = 0;
  gp_Dir binormal_;
  double sense_;
  double first_ = 0, period_ = 1;
  bool closed_ = true;
  static constexpr int kCoarse = 256;
  std::vector<gp_Pnt> coarse_;
  double chord_ = 0;
};

// The lateral faces of a loft through the sections, less the face of the
// first section's cut edge when asked.
Outcome LoftSides(const std::vector<TopoDS_Wire>& sections, const std::optional<TopoDS_Edge>& cut, const char* failed,
                  std::vector<TopoDS_Face>& sides) {
  BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False, 1e-7);
  loft.CheckCompatibility(Standard_False);
  for (const TopoDS_Wire& w : sections) loft.AddWire(w);
  loft.Build();
  if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, failed);
  TopoDS_Shape skip;
  if (cut) skip = loft.GeneratedFace(*cut);
  for (TopExp_Explorer it(loft.Shape(), TopAbs_FACE); it.More(); it.Next())
    if (skip.IsNull() || !it.Current().IsSame(skip)) sides.push_back(TopoDS::Face(it.Current()));
  return {};
}

}  // namespace

double NearestCut(const CreaseSweep& sweep, double t, double most, double& partner) {
  partner = t;
  return Edge(sweep).Nearest(t, most, partner);
}

double FarthestCut(const CreaseSweep& sweep, double most) {
  const Edge edge(sweep);
  double farthest = 0;
  for (int k = 0; k < kSamples; ++k) {
    double partner = 0;
    farthest = std::max(farthest, edge.Nearest(edge.First() + edge.Period() * k / kSamples, most, partner));
  }
  return farthest;
}

CreasePlace CreasePlaceAt(const CreaseSweep& sweep, double t) { return Edge(sweep).At(t); }

double CreaseCut(const CreaseSweep& sweep, double t, double most, double& partner) {
  partner = t;
  return Edge(sweep).Nearest(t, most, partner);
}

Outcome CreasedSweepSolid(const CreaseSweep& sweep, const CreaseSection& section, double tolerance, TopoDS_Shape& out) {
  const Edge edge(sweep);
  const bool closed = edge.Closed();
  if ((!closed && !sweep.creasedEnd) || !(sweep.free > 0)) return Fail(err::NotDone, kFolds);
  const double first = edge.First(), period = edge.Period(), free = sweep.free;
  // An edge that bends the other way somewhere, or whose sections reach
  // back past a bend, is not taken; an open one is sampled at both ends.
  const int samples = closed ? kSamples : kSamples + 1;
  std::vector<double> nearest(static_cast<std::size_t>(samples));
  for (int k = 0; k < samples; ++k) {
    const double t = first + period * k / kSamples, bend = edge.At(t).bend;
    if (!(bend > 0) || bend * sweep.across >= 1 - 1e-6) return Fail(err::NotDone, kFolds);
    double partner = 0;
    nearest[k] = edge.Nearest(t, free, partner);
  }
  int start = -1;
  for (int k = 0; k < kSamples && start < 0; ++k)
    if (nearest[k] >= free) start = k;
  if (start < 0) return Fail(err::NotDone, kFolds);
  // An open edge's stretches run from its start to its end, which must lie
  // where the sections are whole.
  if (!closed && (start != 0 || nearest.back() < free)) return Fail(err::NotDone, sweep.creasedEnd);
  const double step = period / kSamples;
  const auto cutAt = [&](double t) {
    double partner = 0;
    return edge.Nearest(t, free, partner);
  };
  // Where the cut first or last reaches the free cut, between two samples.
  const auto edgeOfCrease = [&](double in, double outside) {
    for (int k = 0; k < 50; ++k) {
      const double half = (in + outside) / 2;
      (cutAt(half) < free ? in : outside) = half;
    }
    return outside;
  };
  // The unwrapped parameter of a partner found near t.
  const auto near = [&](double partner, double t) { return partner + std::round((t - partner) / period) * period; };
  std::vector<TopoDS_Face> sides;
  const double origin = first + step * start;
  double from = origin;
  int k = 0;
  for (;;) {
    // The free stretch up to the next crease.
    int j = k;
    while (j < kSamples && nearest[(start + j) % kSamples] >= free) ++j;
    const double creaseFrom = j < kSamples ? edgeOfCrease(origin + step * j, origin + step * (j - 1)) : origin + period;
    // Lofted in pieces between the breaks within it.
    std::vector<double> pieces{from};
    for (const double b : sweep.breaks)
      for (const double shift : {-period, 0.0, period})
        if (b + shift > from + step / 8 && b + shift < creaseFrom - step / 8) pieces.push_back(b + shift);
    std::sort(pieces.begin(), pieces.end());
    pieces.push_back(creaseFrom);
    for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
      std::vector<TopoDS_Wire> sections;
      for (int i = 0; i <= sweep.sections; ++i)
        sections.push_back(
            section(edge.At(pieces[p] + (pieces[p + 1] - pieces[p]) * i / sweep.sections), free, nullptr));
      if (Outcome made = LoftSides(sections, std::nullopt, sweep.failed, sides); !made.ok()) return made;
    }
    if (j >= kSamples) {
      // The open edge's ends are closed by their whole sections.
      if (!closed)
        for (const double t : {origin, origin + period}) {
          BRepBuilderAPI_MakeFace end(section(edge.At(t), free, nullptr), Standard_True);
          if (!end.IsDone()) return Fail(err::NotDone, sweep.failed);
          sides.push_back(end.Face());
        }
      break;
    }
    int e = j;
    while (e < kSamples && nearest[(start + e) % kSamples] < free) ++e;
    const double creaseTo = edgeOfCrease(origin + step * (e - 1), origin + step * e);
    // The middle of the crease: where a section's other foot is its own.
    double lo = creaseFrom, hi = creaseTo;
    for (int i = 0; i < 60; ++i) {
      const double half = (lo + hi) / 2;
      double partner = half;
      edge.Nearest(half, free, partner);
      (near(partner, half) > half ? lo : hi) = half;
    }
    const double middle = (lo + hi) / 2;
    // The second half's sections, and the first half's through their other
    // feet, so that both halves' cut edges meet on the crease.
    std::vector<double> after, before;
    for (int i = 0; i <= sweep.sections; ++i) after.push_back(middle + (creaseTo - middle) * i / sweep.sections);
    before.push_back(middle);
    for (int i = 1; i < sweep.sections; ++i) {
      double partner = 0;
      edge.Nearest(after[static_cast<std::size_t>(i)], free, partner);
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
        const double cut = i == 0 || i + 1 == half->size() ? std::min(cutAt(t), free) : cutAt(t);
        sections.push_back(section(edge.At(t), cut, i == 0 ? &cutEdge : nullptr));
      }
      if (Outcome made = LoftSides(sections, cutEdge, sweep.failed, sides); !made.ok()) return made;
    }
    from = creaseTo;
    k = e;
  }
  BodyPtr solid;
  if (!SewSolid(sides, solid, tolerance).ok()) return Fail(err::NotDone, sweep.failed);
  out = Data(*solid).shape;
  return {};
}

}  // namespace kern::detail
