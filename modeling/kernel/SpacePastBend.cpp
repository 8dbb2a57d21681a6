#include "kernel/src/SpacePastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Precision.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "kernel/src/BlendMessages.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/CreasedSweep.h"
#include "kernel/src/QuarterEllipse.h"
#include "kernel/src/Searches.h"
#include "kernel/src/SkinSolid.h"
#include "kernel/src/SpaceBevelLaw.h"

namespace kern::detail {

namespace {

const char* const kBlendFailed = "The blend's solid could not be made.";
const char* const kUnmeasured = "The blend's sections past a bend of its edge could not be measured on its faces.";
// As a flat bevel's open edge says it.
const char* const kTrianglesEndInCrease =
    "A bevel that passes a bend of its edge tighter than its distance cannot end where its triangles meet across the "
    "bend: end the edge clear of the bend.";
const char* const kApart =
    "The blend's sections past a bend of its edge do not meet where they crease: the faces beside the edge leave it "
    "differently on either side of the crease.";

// Places along the edge where the directions into the inner face are
// measured (interpolated between), where the crease is sought, and
// sections lofted along each stretch.
constexpr int kTable = 720;
constexpr int kSpaceSamples = 360;
constexpr int kSpaceSections = 64;
constexpr int kCoarse = 256;
// How many samples past a closed edge's vertex its lofts' joint lies,
// where the edge is whole there and halfway along the whole stretch
// through it lies as near or nearer (see SpacePastBend).
constexpr int kJointPastVertex = 4;
// How many sections next to a crease's middle may be left out where their
// partners are not found across it (see SpacePastBend).
constexpr std::size_t kNearMiddle = kSpaceSections / 8;
// Of the period, how far a fillet's section next to a crease's middle may
// lie from its partner's own partner and still be taken as paired (see
// SpacePastBend): round a saddled oval's rim, paired sections came back
// within 4e-8 of themselves, strayed ones 2e-5 to 3e-4 away.
constexpr double kPairedBack = 1e-6;
// Of the distance, how far apart the sides may still be sewn where they
// do not close at the usual tolerance: the two halves' lofts of a crease
// meet at every section, but between sections their edges along the crease
// strayed 2e-4 apart (round a saddled oval's rim, 1.3 across its roof).
constexpr double kLooseSewing = 1e-3;
// How near a bend's tightest place, of the edge's period, a jump in its
// curvature is taken to lie beside it (the saddled oval's rim has its knots
// within 2e-4 of its tightest places, and the next 0.01 away).
constexpr double kJumpBeside = 1e-3;

// How much closer a closed edge's free stretch lays its sections where it
// meets a crease than evenly (as much farther apart halfway between).
constexpr double kTowardsCrease = 0.1;

// The place (a share of the stretch) of the section a share even along a
// closed edge's free stretch, closer towards its ends at a crease: the one
// after the crease it starts from, the one before the crease it ends at.
// Next to a crease the whole sections' inner contacts lie near their
// centres of curvature and the sections change fastest: lofted through
// sections laid evenly, the blend round a saddled oval's rim 1.3 across
// its roof took 1e-6 of the union too much (4.4e-6 through 48 a stretch),
// 2e-6 with 1.27, and laid so, 5.3e-7 and 9.9e-7. Laid closer still (an
// eighth or more), the booleans cut the region wrongly round that rim 1.5
// or 1.75 down its wall.
double TowardsCreases(double even, bool after, bool before) {
  constexpr double kPi = std::numbers::pi;
  if (after && before) return even - kTowardsCrease * std::sin(2 * kPi * even) / (2 * kPi);
  if (before) return even + kTowardsCrease * std::sin(kPi * even) / kPi;
  if (after) return even - kTowardsCrease * std::sin(kPi * even) / kPi;
  return even;
}

// A loft's span at one end (the first, or the last) parted by sections at
// a half and three quarters of the way towards that end. (Parted finer, to
// a sixteenth, the booleans cut the region wrongly.)
void PartEndSpan(std::vector<double>& spread, bool atFirst) {
  const std::size_t n = spread.size();
  if (n < 2) return;
  const double end = atFirst ? spread[0] : spread[n - 1], other = atFirst ? spread[1] : spread[n - 2];
  const double half = end + (other - end) / 2, quarter = end + (other - end) / 4;
  if (atFirst) {
    spread.insert(spread.begin() + 1, {quarter, half});
  } else {
    spread.insert(spread.end() - 1, {half, quarter});
  }
}

class Rim {
 public:
  explicit Rim(const SpaceBlend& blend) : curve_(blend.edge), blend_(blend) {
    first_ = curve_.FirstParameter();
    period_ = curve_.LastParameter() - first_;
    closed_ = BRep_Tool::IsClosed(blend.edge) ||
              curve_.Value(first_).Distance(curve_.Value(curve_.LastParameter())) < Precision::Confusion();
    TopLoc_Location location;
    Handle(Geom_Curve) c = BRep_Tool::Curve(blend.edge, location, f_, l_);
    if (c.IsNull()) return;
    curve3d_ = location.IsIdentity() ? c : Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
    project_.Init(curve3d_, f_, l_);
    for (int i = 0; i <= kCoarse; ++i) {
      coarse_.push_back(curve3d_->Value(f_ + (l_ - f_) * i / kCoarse));
      if (i > 0) chord_ = std::max(chord_, coarse_[i].Distance(coarse_[i - 1]));
    }
    // An open edge's table takes its end too.
    for (int k = 0; k < (closed_ ? kTable : kTable + 1); ++k) {
      SpaceSection s;
      if (!MeasuredSection(blend_, first_ + period_ * k / kTable, s)) return;
      into_.push_back(gp_Vec(s.corner, s.inner).Normalized());
    }
    // A bevel whose distance changes compares its triangles' depths.
    if (blend.distance) {
      triangles_.emplace(blend, first_, period_, closed_, kTable);
      if (!triangles_->Ok()) return;
      farthest_ = blend.inner;
    }
    ok_ = true;
  }

  bool Ok() const { return ok_; }
  // How far a changing bevel's triangle at t reaches along the inner face:
  // to its contact.
  double Chord(double t, bool exact) const {
    SpaceSection s;
    if (!(exact && triangles_->At(Wrap(t), true, s)) && !triangles_->At(Wrap(t), false, s)) return 0;
    return s.corner.Distance(s.inner);
  }
  // A changing bevel's pair across a crease: the cut along t's inner leg,
  // and the partner (from mate, unwrapped) whose long side meets t's there
  // on the line their planes share, its foot followed from mate by Newton's
  // steps. False where they do not meet: close to the centre of the bend,
  // where the distance rises away from the bend, a partner's foot can be
  // born (at its own centre of curvature) already deeper than t there, and
  // the union is walled there rather than creased.
  bool Meeting(double t, double& mate, double& cut) const {
    SpaceSection own;
    if (!triangles_->At(Wrap(t), true, own)) return false;
    const gp_Vec into = gp_Vec(own.corner, own.inner).Normalized();
    const gp_Vec limit = SharedLimit(t, into);
    const auto deeper = [&](double u, double& s, bool exact) {
      const gp_Pnt q = own.corner.Translated(into * u);
      for (int k = 0; k < 40; ++k) {
        gp_Pnt p;
        gp_Vec d1, d2;
        curve_.D2(Wrap(s), p, d1, d2);
        const gp_Vec r(q, p);
        const double slope = d1.SquareMagnitude() + r.Dot(d2);
        if (!(std::fabs(slope) > 1e-12 * d1.SquareMagnitude())) return std::nan("");
        const double next = s - r.Dot(d1) / slope;
        const bool settled = std::fabs(next - s) < 1e-15 * period_;
        s = next;
        if (settled) break;
      }
      SpaceSection theirs;
      if (Gap(s, t) < 1e-9 * period_ || !triangles_->At(Wrap(s), exact, theirs)) return std::nan("");
      const gp_Vec line = SharedLine(own, theirs, limit);
      return DepthOnLine(theirs, q, line) - DepthOnLine(own, q, line);
    };
    // Where the partner's foot is born already deeper (past the centre of
    // its bend), the two do not meet: a fold, too small to matter below a
    // ten-millionth of the distance. Judged on the table, as the cut was
    // found; refined on the partner's own triangle, as the sections are
    // cut (near a tight bend the table strays by more than they may miss).
    double s1 = mate, g1 = deeper(cut, s1, false);
    if (!std::isfinite(g1) || !(std::fabs(g1) <= 1e-7 * std::max(1.0, cut))) return false;
    s1 = mate, g1 = deeper(cut, s1, true);
    double s0 = mate, u0 = cut * (1 + 1e-6), g0 = deeper(u0, s0, true), u1 = cut;
    for (int k = 0; k < 40 && std::isfinite(g0) && std::isfinite(g1) && std::fabs(g1) > 1e-15 * cut && g1 != g0; ++k) {
      const double u2 = u1 - g1 * (u1 - u0) / (g1 - g0);
      u0 = u1, g0 = g1;
      u1 = u2, g1 = deeper(u1, s1, true);
    }
    // Refined where the secant settles; else the cut as found.
    if (!std::isfinite(g1) || !(std::fabs(g1) <= 1e-12 * std::max(1.0, cut))) return true;
    mate = s1, cut = u1;
    return true;
  }
  // Half the longest leg of a changing bevel's triangles; 0 otherwise.
  double Reach() const { return triangles_ ? triangles_->Reach() : 0; }
  bool Closed() const { return closed_; }
  double First() const { return first_; }
  double Period() const { return period_; }
  double Wrap(double t) const {
    if (!closed_) return std::clamp(t, first_, first_ + period_);
    double s = std::fmod(t - first_, period_);
    if (s < 0) s += period_;
    return first_ + s;
  }
  gp_Pnt Point(double t) const { return curve_.Value(Wrap(t)); }
  gp_Dir Along(double t) const {
    gp_Pnt p;
    gp_Vec d1;
    curve_.D1(Wrap(t), p, d1);
    return gp_Dir(d1);
  }
  // Where the edge bends at t (the centre of curvature's side), and how
  // much.
  double Bend(double t, gp_Dir& towards) const {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve_.D2(Wrap(t), p, d1, d2);
    const double speed2 = d1.SquareMagnitude();
    const gp_Vec n = d2 - d1 * (d2.Dot(d1) / speed2);
    if (n.Magnitude() < 1e-12) return 0;
    towards = gp_Dir(n);
    return n.Magnitude() / speed2;
  }
  // The direction into the inner face across the edge at t, from the table.
  gp_Dir Into(double t, bool exact = false) const {
    if (SpaceSection s; exact && MeasuredSection(blend_, Wrap(t), s)) return gp_Dir(gp_Vec(s.corner, s.inner));
    const double at = (Wrap(t) - first_) / period_ * kTable;
    const int k = std::min(static_cast<int>(at), kTable - 1);
    const double w = at - k;
    gp_Vec v = into_[k] * (1 - w) + into_[(k + 1) % into_.size()] * w;
    const gp_Vec along(Along(t));
    v -= along * v.Dot(along);
    return gp_Dir(v);
  }
  bool Section(double t, SpaceSection& s) const { return MeasuredSection(blend_, Wrap(t), s); }
  // Whether the edge's curvature may jump (at a knot of its spline where
  // the spans join only tangent-continuous, or less) within reach before
  // t, and after it; both where one lies at t itself.
  void JumpsBeside(double t, double reach, bool& before, bool& after) const {
    before = after = false;
    const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve3d_);
    if (spline.IsNull()) return;
    for (int k = 1; k <= spline->NbKnots(); ++k) {
      if (spline->Multiplicity(k) < spline->Degree() - 1) continue;
      const double off = closed_ ? std::remainder(spline->Knot(k) - t, period_) : spline->Knot(k) - t;
      if (std::fabs(off) > reach) continue;
      before = before || off < 1e-9 * period_;
      after = after || off > -1e-9 * period_;
    }
  }

  // How far along the direction into the inner face at t the edge stays
  // the nearest (up to most), and the parameter of the other foot where it
  // stops.
  // A changing bevel's triangles are compared by depth, not distance.
  double Nearest(double t, double most, double& partner, bool exact = false) const {
    Probe probe;
    partner = t;
    if (!ProbeAt(t, exact, probe)) return most;
    const auto other = [&](double u, double& foot) { return TakenOver(probe, t, u, foot); };
    double foot = t;
    if (!other(most, foot)) return most;
    double in = 0, out = most;
    for (int k = 0; k < 60; ++k) {
      const double half = (in + out) / 2;
      if (half == in || half == out) break;  // no double lies between them
      (other(half, foot) ? out : in) = half;
    }
    other(out, partner);
    return in;
  }
  // Whether the section at t is cut short of most (Nearest's cut is less
  // than most exactly when the edge stops being the nearest there).
  bool CutShortOf(double t, double most, bool exact = false) const {
    Probe probe;
    double foot = t;
    return ProbeAt(t, exact, probe) && TakenOver(probe, t, most, foot);
  }

 private:
  // What a section's points are measured from: the point on the edge, the
  // direction into the inner face and, for a changing bevel, the section's
  // own triangle and the line it would share at the bend.
  struct Probe {
    gp_Pnt at;
    gp_Vec into;
    SpaceSection own;
    gp_Vec limit;
  };
  // False where a changing bevel has no triangle at t.
  bool ProbeAt(double t, bool exact, Probe& probe) const {
    probe.at = Point(t);
    if (!triangles_) {
      probe.into = gp_Vec(Into(t, exact));
      return true;
    }
    if (!(exact && triangles_->At(Wrap(t), true, probe.own)) && !triangles_->At(Wrap(t), false, probe.own))
      return false;
    probe.into = gp_Vec(probe.own.corner, probe.own.inner).Normalized();
    probe.limit = SharedLimit(t, probe.into);
    return true;
  }
  // The line two triangles' planes share at t when they are one: the
  // bend's binormal, or across into where the edge runs straight.
  gp_Vec SharedLimit(double t, const gp_Vec& into) const {
    gp_Dir towards;
    return Bend(t, towards) > 0 ? gp_Vec(Along(t)).Crossed(gp_Vec(towards)) : gp_Vec(Along(t)).Crossed(into);
  }
  // Whether the point u into the section at t lies nearer another part of
  // the edge (for a changing bevel, deeper in another triangle), and the
  // foot there.
  bool TakenOver(const Probe& probe, double t, double u, double& foot) const {
    const gp_Pnt q = probe.at.Translated(probe.into * u);
    const auto takes = [&](double s, double gap) {
      if (!triangles_) return gap < u * (1 - 1e-13);
      SpaceSection theirs;
      if (!triangles_->At(Wrap(s), false, theirs) || !(gap < 1.5 * theirs.corner.Distance(theirs.inner))) return false;
      const gp_Vec line = SharedLine(probe.own, theirs, probe.limit);
      if (line.Magnitude() < 1e-12) return false;
      const double mine = DepthOnLine(probe.own, q, line);
      return DepthOnLine(theirs, q, line) > mine + 1e-13 * std::max(1.0, std::fabs(mine));
    };
    project_.Perform(q);
    bool found = false;
    for (int i = 1; i <= project_.NbPoints(); ++i) {
      if (Gap(project_.Parameter(i), t) < 1e-9 * period_ || !takes(project_.Parameter(i), project_.Distance(i)))
        continue;
      foot = project_.Parameter(i);
      found = true;
    }
    return found || Missed(q, t, triangles_ ? 1.5 * farthest_ : u, takes, foot);
  }
  double Gap(double s, double t) const {
    const double gap = std::fabs(Wrap(s) - Wrap(t));
    return closed_ ? std::min(gap, period_ - gap) : gap;
  }
  // The projection can miss a foot on a spline of many spans: the nearest
  // of the coarse points away from t, refined about it.
  bool Missed(const gp_Pnt& q, double t, double u, const std::function<bool(double, double)>& takes,
              double& foot) const {
    const double span = (l_ - f_) / kCoarse;
    int best = -1;
    double nearest = 0;
    for (int i = 0; i <= kCoarse; ++i) {
      if (Gap(f_ + span * i, t) <= 2 * span) continue;
      const double apart = q.Distance(coarse_[i]);
      if (best < 0 || apart < nearest) best = i, nearest = apart;
    }
    if (best < 0 || nearest - 2 * chord_ > u) return false;
    double lo = std::max(f_, f_ + span * (best - 1)), hi = std::min(l_, f_ + span * (best + 1));
    const auto distance = [&](double s) { return q.Distance(curve3d_->Value(s)); };
    // The foot exact: where it decides a depth, not the search's rounding.
    const double s = FallingRootFrom(LargestBetween(lo, hi, [&](double at) { return -distance(at); }), lo, hi,
                                     [&](double at, double& g, double& slope) {
                                       gp_Pnt p;
                                       gp_Vec d1, d2;
                                       curve3d_->D2(at, p, d1, d2);
                                       const gp_Vec to(p, q);
                                       g = to.Dot(d1), slope = to.Dot(d2) - d1.SquareMagnitude();
                                     });
    if (Gap(s, t) < 1e-9 * period_ || !takes(s, distance(s))) return false;
    // On an open edge the search may stop at an end, which is no foot: no
    // section there reaches the point. So may it at an end of its stretch
    // beside t on a closed one, where a changing bevel's neighbouring
    // triangle, a hair deeper, would take the point over.
    if (!closed_ || triangles_) {
      gp_Pnt p;
      gp_Vec d1;
      curve3d_->D1(s, p, d1);
      if (std::fabs(gp_Vec(p, q).Dot(d1)) > 1e-7 * d1.Magnitude() * std::max(1.0, p.Distance(q))) return false;
    }
    foot = s;
    return true;
  }

  BRepAdaptor_Curve curve_;
  const SpaceBlend& blend_;
  Handle(Geom_Curve) curve3d_;
  double f_ = 0, l_ = 0, first_ = 0, period_ = 1;
  bool closed_ = false, ok_ = false;
  mutable GeomAPI_ProjectPointOnCurve project_;
  std::vector<gp_Vec> into_;
  std::vector<gp_Pnt> coarse_;
  double chord_ = 0;
  std::optional<SpaceTriangles> triangles_;
  double farthest_ = 0;
};

// Where the whole section's inner contact at a crease's end moves slower
// than this against the edge, the spans of the free stretch next to it
// are lofted as a piece of their own, through sections laid evenly (a
// fillet's only; a chamfer's triangles keep their pieces). Round a saddled
// oval's rim the contact moves at 0.036 of the edge's speed there with
// 1.27 across its roof, 0.08 with 1.3, 0.21 with 1.4, 0.31 with 1.5 and
// 0.52 with 1.82. In one piece, even with its sections laid closer towards
// the creases, the blend 1.27 across and 0.17 down its wall took 1.2e-6 of
// the union too much, 1.3 and 0.3 5.2e-7, 1.35 and 0.3 2.8e-7 (laid evenly,
// 2.4e-6 and 1.0e-6 with the first two); in pieces of 8 spans at the ends,
// within 7e-8. From 1.45 across one piece takes within 3.2e-8 as well, and
// in pieces one blend (1.49 across, 0.96 down) came out with faces that
// cross and was refused. What is taken follows the loft's own fitting, not
// smoothly the pieces' length: with 6, 7, 10 or 12 spans the blend 1.27 and
// 0.17 took 4e-7 to 1.4e-6 too much, and with 9 up to 7.6e-5, in twice as
// many faces.
constexpr double kSlowContact = 0.25;
constexpr std::size_t kCreaseEndSpans = 8;

// How fast the whole section's inner contact at t moves against the edge,
// towards t + dt (1 where either section cannot be measured).
double ContactSpeed(const Rim& rim, double t, double dt) {
  SpaceSection a, b;
  if (!rim.Section(t, a) || !rim.Section(t + dt, b)) return 1;
  const double along = a.corner.Distance(b.corner);
  return along > 0 ? a.inner.Distance(b.inner) / along : 1;
}

// Of the places between the first and the last, the one nearest at (the
// first of equals).
std::size_t NearestInside(const std::vector<double>& places, double at) {
  std::size_t nearest = 1;
  for (std::size_t i = 1; i + 1 < places.size(); ++i)
    if (std::fabs(places[i] - at) < std::fabs(places[nearest] - at)) nearest = i;
  return nearest;
}

// A section's cut: the line in its plane through the point on it, the
// part of the section beyond the line (towards the inner contact) left out.
struct Cut {
  gp_Pnt at;
  gp_Dir line;
};

// The line across the section at t through at, in the plane across the
// edge there and in the other plane (across the edge at s) when s differs
// from t; its limit (the bend's binormal) when they are one.
Cut CutLine(const Rim& rim, double t, double s, const gp_Pnt& at) {
  const gp_Vec a(rim.Along(t)), b(rim.Along(s));
  gp_Vec line = a.Crossed(b);
  if (line.Magnitude() < 1e-9) {
    gp_Dir towards;
    line = rim.Bend(t, towards) > 0 ? a.Crossed(gp_Vec(towards)) : a.Crossed(gp_Vec(rim.Into(t)));
  }
  return {at, gp_Dir(line)};
}

// The closed wire of the section cut along the line: down the line from
// above the inner face to the quarter ellipse, along it to the outer
// contact, back from there away from the material and round behind the
// corner to the line's top. The cut's edge comes first; where it meets
// the ellipse, when asked.
bool CutWire(const SpaceSection& s, Cut cut, double reach, TopoDS_Wire& out, std::optional<TopoDS_Edge>* cutEdge,
             gp_Pnt* meets = nullptr, bool flat = false, bool bevel = false) {
  const gp_Vec into(s.corner, s.inner);
  gp_Vec line(cut.line);
  // Flat, the wire lies in the plane across the edge (an open edge's end
  // section closes its stretch as a face): the directions away from the
  // material are taken in that plane.
  gp_Vec awayInner(s.awayInner), awayOuter(s.awayOuter);
  if (flat) {
    const gp_Vec along(s.along);
    awayInner -= along * awayInner.Dot(along);
    awayOuter -= along * awayOuter.Dot(along);
    if (awayInner.Magnitude() < 1e-9 || awayOuter.Magnitude() < 1e-9) return false;
    awayInner.Normalize(), awayOuter.Normalize();
  }
  if (line.Dot(awayInner) < 0) line.Reverse();
  gp_Vec across = gp_Vec(s.along).Crossed(line);
  if (across.Dot(into) < 0) across.Reverse();
  across.Normalize();
  // A bevel's triangle has the line between the contacts for its arc.
  Handle(Geom_BezierCurve) arc;
  if (bevel) {
    TColgp_Array1OfPnt ends(1, 2);
    ends(1) = s.inner, ends(2) = s.outer;
    arc = new Geom_BezierCurve(ends);
  } else {
    arc = QuarterEllipse(s.inner, s.pole, s.outer);
  }
  const auto share = [&](double w) { return gp_Vec(cut.at, arc->Value(w)).Dot(across); };
  const double tolerance = 1e-9 * std::max(1.0, into.Magnitude());
  if (share(0) > tolerance) {
    if (!(share(1) < 0)) return false;
    double lo = 0, hi = 1;
    for (int k = 0; k < 60; ++k) {
      const double half = (lo + hi) / 2;
      (share(half) > 0 ? lo : hi) = half;
    }
    arc->Segment((lo + hi) / 2, 1);
  }
  const gp_Pnt onCut = arc->StartPoint(), onOuter = arc->EndPoint();
  if (meets) *meets = onCut;
  // The top lies reach past the arc along the line, and at least a tenth
  // of reach past the cut's point (on the inner leg, just under the inner
  // face), eased in smoothly: where the cut meets the arc deeper than reach
  // (a crease's middle, 2.2 across the half of a saddled rim's roof), the
  // top fell under the face and the wire to behind the corner left an
  // island of material under it uncut; lifted abruptly, the lofts through
  // the tops bulged and crossed.
  const double over = gp_Vec(cut.at, onCut).Dot(line) + reach, least = 0.1 * reach, ease = 0.2 * reach;
  const double lacking = ease - (over - least);
  const double lift = AbruptCreaseTops() ? std::max(over, 2 * least)
                     : lacking > 0        ? over + lacking * lacking / (4 * ease)
                                          : over;
  const gp_Pnt top = cut.at.Translated(line * lift);
  const gp_Pnt back = onOuter.Translated(awayOuter * reach);
  const gp_Pnt behind = s.corner.Translated((awayInner + awayOuter) * reach);
  const TopoDS_Vertex vTop = BRepBuilderAPI_MakeVertex(top), vCut = BRepBuilderAPI_MakeVertex(onCut),
                      vOuter = BRepBuilderAPI_MakeVertex(onOuter), vBack = BRepBuilderAPI_MakeVertex(back),
                      vBehind = BRepBuilderAPI_MakeVertex(behind);
  BRepBuilderAPI_MakeWire wire;
  wire.Add(BRepBuilderAPI_MakeEdge(vTop, vCut).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(arc), vCut, vOuter).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vOuter, vBack).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vBack, vBehind).Edge());
  wire.Add(BRepBuilderAPI_MakeEdge(vBehind, vTop).Edge());
  if (!wire.IsDone()) return false;
  out = wire.Wire();
  if (cutEdge) *cutEdge = TopoDS::Edge(TopExp_Explorer(out, TopAbs_EDGE).Current());
  return true;
}

// The tightest place of the edge between from and to (golden sections
// about the tightest of samples there); with least, where it bends least.
double TightestBetween(const Rim& rim, double from, double to, bool least = false) {
  constexpr int kTries = 64;
  gp_Dir towards;
  const double sense = least ? -1 : 1;
  double tight = from, most = -HUGE_VAL;
  for (int k = 0; k <= kTries; ++k) {
    const double t = from + (to - from) * k / kTries, bend = sense * rim.Bend(t, towards);
    if (bend > most) most = bend, tight = t;
  }
  return LargestBetween(std::max(from, tight - (to - from) / kTries), std::min(to, tight + (to - from) / kTries),
                        [&](double t) { return sense * rim.Bend(t, towards); });
}

// The solid of lofts through pieces of sections (each piece's first the
// last of the one before), closed by the faces of the first and the last.
bool PiecesSolid(const std::vector<std::vector<TopoDS_Wire>>& pieces, double tolerance, TopoDS_Shape& out) {
  std::vector<TopoDS_Face> sides;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    for (const bool first : {true, false}) {
      if (first ? p != 0 : p + 1 != pieces.size()) continue;
      BRepBuilderAPI_MakeFace cap(first ? pieces[p].front() : pieces[p].back(), Standard_True);
      if (!cap.IsDone()) return false;
      sides.push_back(cap.Face());
    }
    if (!LoftSides(pieces[p], std::nullopt, kBlendFailed, sides).ok()) return false;
  }
  BodyPtr solid;
  if (!SewSolid(sides, solid, tolerance).ok()) return false;
  out = Data(*solid).shape;
  return true;
}

// A peak's tongue (see SweptApart): the triangles' parts cut on lines
// past their polar lines, at first by 0.08 of the deepest part's reach
// past its own, ending where they pass their cut by a twentieth of that
// reach. (Started at 0.065 of it, the bodies of some peaks on the tests'
// oval failed the checks; at a tenth, the union about a peak of 1.6
// falling to 1.35 half a radian either side came out 1e-6 short; at a
// fifth, 1.6e-6 about one of 1.5.)
constexpr double kTongueMargin = 0.08, kTongueEnd = 0.05;
constexpr int kTongueSections = 16;
// The pit about the polar line at the peak: as wide either side of its
// plane and under the long side as a five-hundredth of the bend's radius,
// three times that short of the line, and four times that past the line
// (on the tests' oval, reaching only a five-hundredth past it, a lopsided
// peak left an edge open there up to a two-hundredth of the radius past
// the line); when asked, six times that past it (there one lopsided peak
// whose body came out unsound with the usual pit, taken at the finer
// resolution, was taken cleanly). Reaching only a five-hundredth short of
// the line, the pit's edge under the long side, across the sides' sweeps'
// ends, ran within a fifth of that of their faces there: the booleans left
// an edge shorter than its vertices' tolerances together (or an edge
// through a face) there, and the bodies of most gentle peaks on the tests'
// oval were refused whichever way their pieces were taken.
constexpr double kPitHalf = 0.002, kPitShort = 0.006, kPitPast = 0.008, kDeeperPitPast = 0.012;
// The least the tongue's cuts keep clear of the sweeps' polar lines: one and
// a half times the booleans' resolution for a swept region of a unit's
// distance. About the tightest place of the saddled half rim, a peak of
// 1.37 falling to 1.29 and 1.21 a third of a radian either side came within
// 6.3e-5 of them at the first margin (its faces ran along the sweeps' within
// 7e-5 to 5e-4 over most of their area), and the tongue's cut ran for many
// minutes; one of 1.5 falling to 1.35 half a radian either side keeps 1.8e-4.
constexpr double kTongueClearance = 1.5e-4;
// The polar lines the clearance is measured to across the stretch, the
// points along each part's cut, and the golden sections about the nearest.
constexpr int kClearanceLines = 24, kClearancePoints = 4, kClearanceSteps = 12;
constexpr double kGoldenCut = 0.38196601125010515;

// The part of a triangle past a line across it along the binormal, deeper
// than its polar line by margin: from where that line meets the long side,
// along it to the inner contact, on along the binormal away from the
// material and back to the line; and the plane it lies in.
struct TonguePart {
  std::array<gp_Pnt, 4> corners;
  gp_Pnt at;
  gp_Vec along;
};

// The triangle at t, the directions towards the centre of its bend and
// along the binormal away from the material, the bend, and where the line
// across the triangle along the binormal, deeper than its polar line by
// margin, meets its long side; false where it misses it.
struct PolarCut {
  SpaceSection triangle;
  gp_Vec towards, up;
  double bend = 0;
  gp_Pnt onLongSide;
};

bool PolarCutAt(const Rim& rim, double t, double margin, PolarCut& cut) {
  gp_Dir towards;
  if (!rim.Section(t, cut.triangle)) return false;
  cut.bend = rim.Bend(t, towards);
  if (!(cut.bend > 0)) return false;
  const SpaceSection& s = cut.triangle;
  cut.towards = gp_Vec(towards);
  cut.up = gp_Vec(s.along).Crossed(cut.towards);
  if (cut.up.Dot(gp_Vec(s.awayInner)) < 0) cut.up.Reverse();
  const gp_Pnt at = s.corner.Translated(cut.towards * (1 / cut.bend + margin));
  const double fi = gp_Vec(at, s.inner).Dot(cut.towards), fo = gp_Vec(at, s.outer).Dot(cut.towards);
  if (!(fi > 0) || !(fo < 0)) return false;
  cut.onLongSide = s.inner.Translated(gp_Vec(s.inner, s.outer) * (fi / (fi - fo)));
  return true;
}

bool TonguePartAt(const Rim& rim, double t, double margin, TonguePart& part) {
  PolarCut cut;
  if (!PolarCutAt(rim, t, margin, cut)) return false;
  const gp_Pnt& h = cut.onLongSide;
  const gp_Pnt above = cut.triangle.inner.Translated(cut.up * rim.Reach());
  part.corners = {h, cut.triangle.inner, above, h.Translated(cut.up * gp_Vec(h, above).Dot(cut.up))};
  part.at = cut.triangle.corner, part.along = gp_Vec(cut.triangle.along);
  return true;
}

// Whether two parts (convex, each in its own plane) meet: where each
// crosses the other's plane, along the line the planes share.
bool PartsMeet(const TonguePart& p, const TonguePart& q) {
  const gp_Vec line = p.along.Crossed(q.along);
  if (line.Magnitude() < 1e-12) return false;
  const auto across = [&](const TonguePart& own, const TonguePart& other, double& lo, double& hi) {
    lo = HUGE_VAL, hi = -HUGE_VAL;
    for (std::size_t i = 0; i < own.corners.size(); ++i) {
      const gp_Pnt& a = own.corners[i];
      const gp_Pnt& b = own.corners[(i + 1) % own.corners.size()];
      const double fa = gp_Vec(other.at, a).Dot(other.along), fb = gp_Vec(other.at, b).Dot(other.along);
      if ((fa > 0) == (fb > 0)) continue;
      const double u = gp_Vec(a.XYZ() + (b.XYZ() - a.XYZ()) * (fa / (fa - fb))).Dot(line);
      lo = std::min(lo, u), hi = std::max(hi, u);
    }
    return lo <= hi;
  };
  double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  return across(p, q, a0, a1) && across(q, p, b0, b1) && a0 <= b1 && b0 <= a1;
}

TopoDS_Wire PartWire(const TonguePart& part) {
  std::array<TopoDS_Vertex, 4> v;
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = BRepBuilderAPI_MakeVertex(part.corners[i]);
  BRepBuilderAPI_MakeWire wire;
  for (std::size_t i = 0; i < v.size(); ++i) wire.Add(BRepBuilderAPI_MakeEdge(v[i], v[(i + 1) % v.size()]).Edge());
  return wire.Wire();
}

// How far the inner contact at t lies past the triangle's polar line.
double PastPolar(const Rim& rim, double t) {
  SpaceSection s;
  gp_Dir towards;
  if (!rim.Section(t, s)) return std::nan("");
  const double bend = rim.Bend(t, towards);
  if (!(bend > 0)) return -HUGE_VAL;
  return gp_Vec(s.corner.Translated(gp_Vec(towards) / bend), s.inner).Dot(gp_Vec(towards));
}

// How near the tongue's parts' cuts (from the long side along the
// binormal) come to the polar lines of the triangles that pass them about
// place (where the sweeps either side are cut): the line at a part's cut
// runs close beside those of its neighbours, nearer the smaller the
// margin, and the sweeps' faces there run along the tongue's.
double TongueClearance(const Rim& rim, double place, const std::vector<TonguePart>& parts) {
  const double step = rim.Period() / kSpaceSamples;
  double reach[2];
  for (int side = 0; side < 2; ++side) {
    double in = place, outside = place;
    for (int k = 1; k <= kSpaceSamples / 2; ++k) {
      outside = place + (side == 0 ? -step : step) * k;
      if (!(PastPolar(rim, outside) > 0)) break;
      in = outside;
    }
    reach[side] = Halve(in, outside, [&](double t) { return PastPolar(rim, t) > 0; });
  }
  const auto gapTo = [&](const gp_Pnt& p, double t) {
    PolarCut cut;
    if (!PolarCutAt(rim, t, 0, cut)) return HUGE_VAL;
    const gp_Vec up = cut.up.Normalized();
    const double along = std::clamp(gp_Vec(cut.onLongSide, p).Dot(up), 0.0, 2 * rim.Reach());
    return p.Distance(cut.onLongSide.Translated(up * along));
  };
  const double width = (reach[1] - reach[0]) / kClearanceLines;
  double least = HUGE_VAL;
  for (const TonguePart& part : parts)
    for (int q = 0; q <= kClearancePoints; ++q) {
      const double u = static_cast<double>(q) / kClearancePoints;
      const gp_Pnt p = part.corners[0].Translated(gp_Vec(part.corners[0], part.corners[3]) * u);
      double nearest = HUGE_VAL, at = reach[0];
      for (int n = 0; n <= kClearanceLines; ++n) {
        const double t = reach[0] + width * n, gap = gapTo(p, t);
        if (gap < nearest) nearest = gap, at = t;
      }
      // Golden sections about the nearest line (to a few thousandths of
      // the lines' spacing).
      double lo = std::max(reach[0], at - width), hi = std::min(reach[1], at + width);
      for (int k = 0; k < kClearanceSteps; ++k) {
        const double a = lo + (hi - lo) * kGoldenCut, b = hi - (hi - lo) * kGoldenCut;
        const double ga = gapTo(p, a), gb = gapTo(p, b);
        nearest = std::min({nearest, ga, gb});
        (ga < gb ? hi : lo) = ga < gb ? b : a;
      }
      least = std::min(least, nearest);
    }
  return least;
}

// The tongue about a peak at place, its parts lofted in pieces at the law's
// breaks, the margin raised while any two of them meet (the loft would
// cross itself) or while their cuts run closer beside the sweeps' than the
// booleans can part; false where it cannot be made.
bool PeakTongue(const Rim& rim, const SpaceBlend& blend, double place, double tolerance, TopoDS_Shape& out,
                TongueSpan& span) {
  const double period = rim.Period(), deepest = PastPolar(rim, place), step = period / kSpaceSamples;
  if (!(deepest > 0)) return false;
  std::vector<std::vector<TonguePart>> pieces;
  for (double margin = kTongueMargin * deepest;; margin *= 1.2) {
    if (margin > 0.5 * deepest) return false;
    const double least = margin + kTongueEnd * deepest;
    double ends[2];
    for (int side = 0; side < 2; ++side) {
      double in = place, outside = place;
      for (int k = 1; k <= kSpaceSamples / 2; ++k) {
        outside = place + (side == 0 ? -step : step) * k;
        const double here = PastPolar(rim, outside);
        if (std::isnan(here)) return false;
        if (here < least) break;
        in = outside;
      }
      ends[side] = Halve(in, outside, [&](double t) { return PastPolar(rim, t) >= least; });
    }
    std::vector<double> splits{ends[0], ends[1]};
    for (const double b : blend.breaks)
      for (const double shift : {-period, 0.0, period})
        if (b + shift > ends[0] + 1e-9 * period && b + shift < ends[1] - 1e-9 * period) splits.push_back(b + shift);
    std::sort(splits.begin(), splits.end());
    pieces.clear();
    std::vector<TonguePart> all;
    for (std::size_t p = 0; p + 1 < splits.size(); ++p) {
      std::vector<TonguePart> parts;
      for (int n = 0; n <= kTongueSections; ++n) {
        const double u = (1 - std::cos(std::numbers::pi * n / kTongueSections)) / 2;
        const double t = n == kTongueSections ? splits[p + 1] : splits[p] + (splits[p + 1] - splits[p]) * u;
        TonguePart part;
        if (!TonguePartAt(rim, t, margin, part)) return false;
        parts.push_back(part);
        if (n > 0 || p == 0) all.push_back(part);
      }
      pieces.push_back(std::move(parts));
    }
    bool meet = false;
    for (std::size_t i = 0; i < all.size() && !meet; ++i)
      for (std::size_t j = i + 1; j < all.size() && !meet; ++j) meet = PartsMeet(all[i], all[j]);
    if (meet ||
        (!TongueAtFirstMargin() && TongueClearance(rim, place, all) < kTongueClearance * std::min(1.0, blend.inner)))
      continue;
    span = {ends[0], ends[1], margin};
    break;
  }
  std::vector<std::vector<TopoDS_Wire>> wires;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    wires.emplace_back();
    for (std::size_t n = 0; n < pieces[p].size(); ++n)
      wires.back().push_back(n == 0 && p > 0 ? wires[p - 1].back() : PartWire(pieces[p][n]));
  }
  return PiecesSolid(wires, tolerance, out);
}

// The pit about the peak's polar line: a box from under the long side of
// the triangle at place up past the inner face, across its plane; deeper,
// when asked, past the line.
bool PeakPit(const Rim& rim, double place, bool deeper, TopoDS_Shape& out) {
  PolarCut cut;
  if (!PolarCutAt(rim, place, 0, cut)) return false;
  const gp_Vec n = cut.towards, up = cut.up, along(cut.triangle.along);
  const gp_Pnt& h = cut.onLongSide;
  const double bend = cut.bend;
  const SpaceSection& s = cut.triangle;
  // Past the line no farther than a quarter of the way to the contact.
  const double half = kPitHalf / bend, shortOf = kPitShort / bend;
  const double past = std::min((deeper ? kDeeperPitPast : kPitPast) / bend, 0.25 * PastPolar(rim, place));
  const gp_Pnt base = h.Translated(up * -half).Translated(n * -shortOf).Translated(along * -half);
  const double height = gp_Vec(h, s.inner.Translated(up * rim.Reach())).Dot(up) + half;
  BRepPrimAPI_MakeBox box(gp_Ax2(base, gp_Dir(up), gp_Dir(n)), shortOf + past, 2 * half, height);
  box.Build();
  if (!box.IsDone()) return false;
  out = box.Shape();
  return true;
}

// Where a changing bevel's distance runs through the tightest place of a
// bend tighter than it, its triangles cut at their own polar lines (the
// line through the centre of curvature along the binormal, where the
// planes of neighbouring triangles meet) lose nothing of the union: what
// lies past a triangle's polar line lies short of a deeper neighbour's.
// Cut so, the triangles on either side of a bend's tightest place do not
// fold over one another: each side is swept on its own, from one tightest
// place to the next (or the edge's end), closed by its end triangles, and
// the sweeps (the region's solids) cross where the union creases.
// Where the distance peaks at a tightest place (among peaks), the parts
// past the polar lines of the triangles about it reach deeper than any
// neighbour's short of its own: those parts past a line a little deeper
// are swept as a tongue across the place (between its polar lines and
// that line the parts lie short of the polar lines of neighbours farther
// from the place), and a pit about the polar line there is taken, where
// both sides' sweeps end on the triangle's plane tangent to their faces
// along that line (their faces were found crossing there).
Outcome SweptApart(const Rim& rim, const SpaceBlend& blend, const std::vector<double>& tight,
                   const std::vector<double>& peaks, TopoDS_Shape& out) {
  const double first = rim.First(), period = rim.Period(), tolerance = 1e-6 * std::max(1.0, blend.inner);
  std::vector<double> ends = tight;
  std::sort(ends.begin(), ends.end());
  if (rim.Closed()) {
    // Round a closed edge each sweep from one tightest place to the next
    // is split where the edge bends least between them (no crease there),
    // so that each piece crosses another at one end only; the last runs on
    // through the seam.
    const std::size_t count = ends.size();
    for (std::size_t i = 0; i < count; ++i) {
      const double from = ends[i], to = i + 1 < count ? ends[i + 1] : ends[0] + period;
      ends.push_back(TightestBetween(rim, from, to, true));
    }
    std::sort(ends.begin(), ends.end());
    if (ends.back() > ends[0] + period - 1e-9 * period) return Fail(err::NotDone, kBlendFailed);
    ends.push_back(ends[0] + period);
  } else {
    ends.insert(ends.begin(), first);
    ends.push_back(first + period);
  }
  // How far the triangle at t reaches past its polar line along the normal
  // (below zero where it stops short of it), and the centre it passes.
  const auto past = [&](double t, SpaceSection& section, gp_Pnt& centre) {
    if (!rim.Section(t, section)) return std::nan("");
    gp_Dir towards;
    const double bend = rim.Bend(t, towards);
    if (!(bend > 0)) return -HUGE_VAL;
    centre = section.corner.Translated(gp_Vec(towards) / bend);
    return gp_Vec(centre, section.inner).Dot(gp_Vec(towards));
  };
  const auto beyond = [&](double t) {
    SpaceSection section;
    gp_Pnt centre;
    return past(t, section, centre);
  };
  // Every wire lies in its plane across the edge, as the end ones that
  // close the sweeps must (with the directions away from the material out
  // of the planes, taking the second sweep from the body went wrong).
  // Where it passes, cut short of its polar line by up to margin.
  const auto wire = [&](double t, double margin, TopoDS_Wire& w) {
    SpaceSection section;
    gp_Pnt centre;
    const double passes = past(t, section, centre);
    if (std::isnan(passes)) return false;
    if (gp_Dir towards; passes > 0 && margin > 0 && rim.Bend(t, towards) > 0)
      centre.Translate(gp_Vec(towards) * -std::min(margin, passes));
    return CutWire(section, CutLine(rim, t, t, passes > 0 ? centre : section.inner), rim.Reach(), w, nullptr, nullptr,
                   true, true);
  };
  // Round a closed edge, cut on their polar lines, the sections of the
  // pieces that end at a bend's tightest place meet along the cut, where
  // the lofted long sides' face, tangent to their planes, can fold over
  // with the slightest waver of the edge's curvature (a spline's jumps at
  // its knots). Where the distance ramps through the bend, the deeper piece
  // takes that fold off; where it is held level, or peaks (neither side is
  // deeper), the fold is left in the bevel's face: those pieces are cut
  // short by the blend's margin (round the saddled oval's rim a peak of 1.5
  // falling to 1.35 half a radian either side, its pieces cut on their
  // polar lines, was refused whichever way they were taken). What
  // that leaves uncut lies where the planes nearly meet (it grows with the
  // margin's square). Where the curvature jumps beside the place on one
  // side only, only the piece on that side is cut short: the other's
  // sections run smoothly into the place, and cut short too (round the
  // saddled oval's rim, a knot 1.5e-4 of the period before the place),
  // the pieces were taken wrongly.
  struct LevelEnd {
    double place;
    bool before, after;  // the piece ending there is cut short; the one starting there
  };
  std::vector<LevelEnd> level;
  if (rim.Closed() && blend.levelMargin > 0)
    for (const double place : tight) {
      const double step = period / kSpaceSamples;
      const bool peak = std::find(peaks.begin(), peaks.end(), place) != peaks.end();
      if (!peak && std::fabs(blend.distance(rim.Wrap(place + step)) - blend.distance(rim.Wrap(place - step))) >
                       1e-12 * std::max(1.0, blend.inner))
        continue;
      bool before = false, after = false;
      rim.JumpsBeside(place, kJumpBeside * period, before, after);
      const bool oneSide = before != after;
      for (const double shift : {-period, 0.0, period})
        level.push_back({place + shift, !oneSide || before, !oneSide || after});
    }
  if (!level.empty() && blend.cutShort) *blend.cutShort = true;
  // Whether the piece from `from` to `to` is cut short at either end.
  const auto cutShort = [&](double from, double to) {
    return std::any_of(level.begin(), level.end(), [&](const LevelEnd& end) {
      return (end.after && std::fabs(from - end.place) < 1e-9 * period) ||
             (end.before && std::fabs(to - end.place) < 1e-9 * period);
    });
  };
  // Each sweep's pieces: between the law's breaks and the places where the
  // triangles start to pass their polar lines (their cut appears there).
  std::vector<std::vector<double>> pieces;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double from = ends[i], to = ends[i + 1];
    std::vector<double> splits{from, to};
    for (const double b : blend.breaks)
      for (const double shift : {-period, 0.0, period})
        if (b + shift > from + 1e-9 * period && b + shift < to - 1e-9 * period) splits.push_back(b + shift);
    constexpr int kProbes = 128;
    for (int k = 0; k < kProbes; ++k) {
      double lo = from + (to - from) * k / kProbes, hi = from + (to - from) * (k + 1) / kProbes;
      const double a = beyond(lo), b = beyond(hi);
      if (std::isnan(a) || std::isnan(b)) return Fail(err::NotDone, kUnmeasured);
      if ((a > 0) == (b > 0)) continue;
      splits.push_back(Halve(lo, hi, [&](double t) { return (beyond(t) > 0) == (a > 0); }));
    }
    std::sort(splits.begin(), splits.end());
    splits.erase(std::unique(splits.begin(), splits.end(), [&](double x, double y) { return y - x < 1e-9 * period; }),
                 splits.end());
    pieces.push_back(std::move(splits));
  }
  // Whether the sweep (of pieces) ends at a peak.
  const auto atPeak = [&](std::size_t sweep) {
    const std::vector<double>& splits = pieces[sweep];
    return std::any_of(peaks.begin(), peaks.end(), [&](double place) {
      return std::fabs(std::remainder(splits.front() - place, period)) < 1e-9 * period ||
             std::fabs(std::remainder(splits.back() - place, period)) < 1e-9 * period;
    });
  };
  // The sweeps lofted through so many sections a piece, each closed by its
  // end triangles; false where one cannot be made.
  const auto attempt = [&](int sections, TopoDS_Compound& sweeps) {
    BRep_Builder builder;
    builder.MakeCompound(sweeps);
    for (const std::vector<double>& splits : pieces) {
      std::vector<std::vector<TopoDS_Wire>> wires;
      for (std::size_t p = 0; p + 1 < splits.size(); ++p) {
        wires.emplace_back();
        const double margin = cutShort(splits[p], splits[p + 1]) ? blend.levelMargin : 0;
        for (int n = 0; n <= sections; ++n) {
          // Closer towards the piece's ends, where the loft has no span
          // beyond to hold its end sections to the sweep.
          const double u = (1 - std::cos(std::numbers::pi * n / sections)) / 2;
          const double t = n == sections ? splits[p + 1] : splits[p] + (splits[p + 1] - splits[p]) * u;
          TopoDS_Wire w;
          if (n == 0 && p > 0) {
            w = wires[p - 1].back();
          } else if (!wire(t, margin, w)) {
            return false;
          }
          wires.back().push_back(w);
        }
      }
      TopoDS_Shape solid;
      if (!PiecesSolid(wires, tolerance, solid)) return false;
      builder.Add(sweeps, solid);
    }
    return true;
  };
  // The sweeps are taken from the body one after the other, not fused:
  // fusing them first, along the triangles' tops crossing outside the
  // material, went wrong at some counts of sections where taking them did
  // not. Their faces' spans cost the booleans more as they grow.
  for (const int sections : {32, 28, 36}) {
    TopoDS_Compound sweeps;
    if (!attempt(sections, sweeps)) continue;
    if (peaks.empty()) {
      out = sweeps;
      return {};
    }
    // The pits are taken first and the tongues last (the sweeps taken
    // before the pit, about half the peaks probed on the tests' oval were
    // cut wrongly or left an edge open; taken after it, a third).
    std::vector<TopoDS_Shape> pits, tongues;
    for (const double place : peaks) {
      TopoDS_Shape tongue, pit;
      TongueSpan span;
      if (!PeakTongue(rim, blend, place, tolerance, tongue, span) || !PeakPit(rim, place, blend.deeperPit, pit))
        return Fail(err::NotDone, kBlendFailed);
      pits.push_back(pit);
      tongues.push_back(tongue);
      if (blend.tongues) blend.tongues->push_back(span);
    }
    std::vector<std::pair<TopoDS_Shape, bool>> sides;  // each sweep, and whether it ends at a peak
    std::size_t sweep = 0;
    for (TopExp_Explorer it(sweeps, TopAbs_SOLID); it.More(); it.Next(), ++sweep)
      sides.emplace_back(it.Current(), atPeak(sweep));
    if (blend.sweepsReversed) std::reverse(sides.begin(), sides.end());
    // Round a closed edge the sweeps that end at no peak are taken first,
    // at the ring's coarser resolution, and the peaks' pieces after them at
    // a finer one of their own (the region's last solids). About the
    // saddled oval's rim, a peak of 1.5 falling to 1.35 half a radian
    // either side and the far bend held level: all taken in turn at the
    // coarser, the tongue's cut left a sliver of a solid apart; the peak's
    // pieces at the swept resolution left two vertices beside its polar
    // line 6.6e-4 apart, within each other's tolerance (7e-4), which the
    // crossing check refuses; at 1e-5, none. Along an open edge all are
    // taken alike, in turn.
    const bool closed = rim.Closed();
    BRep_Builder builder;
    TopoDS_Compound ordered;
    builder.MakeCompound(ordered);
    if (closed)
      for (const auto& side : sides)
        if (!side.second) builder.Add(ordered, side.first);
    int peakPieces = 0;
    const auto add = [&](const TopoDS_Shape& piece) {
      builder.Add(ordered, piece);
      ++peakPieces;
    };
    for (const TopoDS_Shape& pit : pits) add(pit);
    for (const auto& side : sides)
      if (!closed || side.second) add(side.first);
    for (const TopoDS_Shape& tongue : tongues) add(tongue);
    if (blend.peakPieces && closed) *blend.peakPieces = peakPieces;
    out = ordered;
    return {};
  }
  return Fail(err::NotDone, kBlendFailed);
}

}  // namespace

bool MeasuredSection(const SpaceBlend& blend, double parameter, SpaceSection& out) {
  // A place that cannot be measured is kept as such (no section).
  const auto [known, fresh] = blend.measured->try_emplace(std::bit_cast<std::uint64_t>(parameter));
  if (fresh) {
    SpaceSection s;
    if (blend.section(parameter, s)) known->second = s;
  }
  if (!known->second) return false;
  out = *known->second;
  return true;
}

bool SpacePassesBend(const SpaceBlend& blend) {
  BRepAdaptor_Curve curve(blend.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (int k = 0; k < kSpaceSamples; ++k) {
    const double t = first + (last - first) * k / kSpaceSamples;
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(t, p, d1, d2);
    const double speed2 = d1.SquareMagnitude();
    if (speed2 < 1e-24) continue;
    const gp_Vec n = d2 - d1 * (d2.Dot(d1) / speed2);
    SpaceSection s;
    if (n.Magnitude() < 1e-12 || !MeasuredSection(blend, t, s)) continue;
    const double bend = n.Magnitude() / speed2;
    if (gp_Vec(s.corner, s.inner).Dot(n.Normalized()) * bend >= 1 - 1e-9) return true;
  }
  return false;
}

Outcome SpacePastBend(const SpaceBlend& blend, TopoDS_Shape& out) {
  const Rim rim(blend);
  if (!rim.Ok()) return Fail(err::NotDone, kUnmeasured);
  const double first = rim.First(), period = rim.Period(), most = blend.inner, step = period / kSpaceSamples;
  // An open edge is sampled at both ends; its stretches run from its start
  // to its end, which must lie where the sections are whole, and its end
  // sections close them.
  const bool closed = rim.Closed();
  const int count = closed ? kSpaceSamples : kSpaceSamples + 1;
  // How far each section reaches along the inner face: its own distance
  // where a bevel's changes.
  const auto reachOf = [&](double t, bool exact = false) { return blend.distance ? rim.Chord(t, exact) : most; };
  // Folding past the bend: for a changing bevel, because its distance changes there.
  const char* const folds = blend.distance ? kSpaceBevelFolds : kBlendSectionsFold;
  std::vector<double> nearest(count), partners(count), reaches(count);
  for (int k = 0; k < count; ++k) {
    reaches[k] = reachOf(first + step * k);
    nearest[k] = rim.Nearest(first + step * k, reaches[k], partners[k]);
  }
  const auto whole = [&](int k) { return nearest[k] >= reaches[k]; };
  int start = -1;
  for (int k = 0; k < kSpaceSamples && start < 0; ++k)
    if (whole(k)) start = k;
  if (start < 0) {
    // A section whose contact is taken over though it stops short of the
    // centre of its own bend is taken over by one from the edge's far side
    // across the face: the two sides' contacts cross there.
    for (int k = 0; k < count; ++k) {
      const double t = first + step * k;
      SpaceSection section;
      gp_Dir towards;
      const double bend = rim.Bend(t, towards);
      if (rim.Section(t, section) && !(gp_Vec(section.corner, section.inner).Dot(gp_Vec(towards)) * bend >= 1))
        return Fail(err::NotDone, kBlendContactsCross);
    }
    return Fail(err::NotDone, kBlendSectionsFold);
  }
  // Round a closed edge the walk, and with it the lofts' joint, starts
  // halfway along the whole stretch through the vertex, or after it where
  // the vertex lies in a crease, so that the two stretches either side of
  // the joint are alike. Where halfway lies within a few samples of a whole
  // vertex, the joint lies that few samples past it, not on it: at the
  // vertex the joint's section lay across the faces' own seams, and round a
  // saddled oval's rim seamed a few thousandths from where it bends least
  // (the joint's contact 3e-4 beside the wall's seam) the booleans cut the
  // region wrongly (six times what the sections hold) or not at all. Where
  // the vertex lies in a crease and the walk started at the crease's end,
  // the crease came last and ran on past the walk's end, refused as folding
  // (round the saddled oval's rim seamed 0.1 past its tightest bend, 1.27
  // across the roof: the vertex bends wider than the distance, so its seam
  // stays, but its section is cut short); four samples past its end, the
  // stretch from there round to the joint was so short that its sections
  // turned from the crease's line to the binormal within it, and the blend
  // took 6.9e-6 too much where the rim seamed elsewhere takes 4.8e-6
  // (seamed 0.08 past that bend, 1.27 across and 0.1 down). So it went with
  // the joint a few samples past a whole vertex just past a crease's end:
  // seamed 0.17 past the bend, 1.27 across and 0.16 down, the stretch from
  // the crease to the joint was a sample long and the blend took 4.0e-6 too
  // much; seamed 0.21 past it, 1.33 across and 0.71 down, the vertex ended
  // its whole stretch and the joint lay on it (2.8e-6 too much; seamed 0.11
  // to 0.26 past either tightest bend, up to 1.1e-5 either way). Halfway,
  // all within 4e-8.
  if (closed) {
    int run = 0;
    while (run < kSpaceSamples && whole((start + run) % kSpaceSamples)) ++run;
    if (run < kSpaceSamples && start > 0) {
      start += run / 2;
    } else if (run < kSpaceSamples) {
      // The whole stretch through the vertex runs back before it too.
      int back = 0;
      while (whole(kSpaceSamples - 1 - back)) ++back;
      const int halfway = (run - back) / 2;
      if (halfway > kJointPastVertex) {
        start = halfway;
      } else if (halfway < -kJointPastVertex) {
        start = kSpaceSamples + halfway;
      } else {
        start = std::min(run / 2, kJointPastVertex);
      }
    }
  }
  if (!closed && (start != 0 || !whole(count - 1)))
    return Fail(err::NotDone, blend.bevel ? kTrianglesEndInCrease : kBlendOpenAtBend);
  // The sample i along the walk from start.
  const auto sample = [&](int i) { return closed ? (start + i) % kSpaceSamples : i; };
  // A changing bevel's bends: where its distance runs through the tightest
  // place of one its triangles pass (changing one way all along the
  // creases about it), the union is swept apart either side of each
  // tightest place whose triangles crease. Round a closed edge the samples
  // run on through its seam.
  if (blend.distance) {
    const auto d = [&](double t) { return blend.distance(rim.Wrap(t)); };
    const auto at = [&](int i) { return static_cast<std::size_t>(closed ? ((i % count) + count) % count : i); };
    std::vector<double> bends(count);
    gp_Dir towards;
    for (int k = 0; k < count; ++k) bends[k] = rim.Bend(first + step * k, towards);
    std::vector<double> tight, peakPlaces;
    bool ramps = false, peaks = false;
    for (int k = closed ? 0 : 1; closed ? k < count : k + 1 < count; ++k) {
      if (!(bends[at(k)] > bends[at(k - 1)] && bends[at(k)] >= bends[at(k + 1)])) continue;
      // The bend's stretch between the places it bends least either side,
      // and the creases' samples within it.
      int lo = k, hi = k;
      while ((closed ? lo > k - count / 2 : lo > 0) && bends[at(lo - 1)] < bends[at(lo)]) --lo;
      while ((closed ? hi < k + count / 2 : hi < count - 1) && bends[at(hi + 1)] < bends[at(hi)]) ++hi;
      int from = hi + 1, to = lo - 1;
      for (int i = lo; i <= hi; ++i)
        if (!whole(static_cast<int>(at(i)))) from = std::min(from, i), to = std::max(to, i);
      if (from > to) continue;
      const double place = TightestBetween(rim, first + step * (k - 1), first + step * (k + 1));
      tight.push_back(place);
      // The distance along the creases, at their ends and breaks.
      std::vector<double> places{first + step * (from - 1), first + step * (to + 1)};
      for (const double b : blend.breaks)
        for (const double shift : {-period, 0.0, period})
          if (b + shift > places[0] && b + shift < places[1]) places.push_back(b + shift);
      std::sort(places.begin(), places.end());
      bool rises = true, falls = true;
      for (std::size_t n = 1; n < places.size(); ++n) {
        const double change = d(places[n]) - d(places[n - 1]);
        rises = rises && change > -1e-12 * most, falls = falls && change < 1e-12 * most;
      }
      const double before = d(place - step), after = d(place + step), here = d(place);
      if ((before - here) * (here - after) > 0 && std::fabs(after - before) > 1e-12 * most && rises != falls)
        ramps = true;
      // Falling away from its tightest place both ways: a peak.
      if (before < here - 1e-12 * most && after < here - 1e-12 * most) peaks = true, peakPlaces.push_back(place);
    }
    // A peak is swept apart so too, with its tongue; round a closed edge
    // only where a bend without one is swept too (round the saddled oval's
    // rim, a peak of 1.5 falling to 1.2 half a radian either side, the far
    // bend passed by no triangle, came 1.4e-5 of itself short with every
    // piece taken as a peak's is, within the guard's bounds; taken at the
    // ring's resolution it was refused after 93 s).
    if ((ramps && !peaks) || (peaks && (!closed || tight.size() > peakPlaces.size()))) {
      if (blend.sweptApart) *blend.sweptApart = true;
      return SweptApart(rim, blend, tight, peaks ? peakPlaces : std::vector<double>{}, out);
    }
  }
  const auto cutAt = [&](double t, double& partner) { return rim.Nearest(t, reachOf(t, true), partner, true); };
  const auto edgeOfCrease = [&](double in, double outside) {
    for (int k = 0; k < 50; ++k) {
      const double half = (in + outside) / 2;
      if (half == in || half == outside) break;
      (rim.CutShortOf(half, reachOf(half, true), true) ? in : outside) = half;
    }
    return outside;
  };
  const auto near = [&](double partner, double t) {
    return closed ? partner + std::round((t - partner) / period) * period : partner;
  };
  // How far a section's wire reaches away from the material: a changing
  // bevel's all alike, so that partners' tops meet.
  const auto reachAway = [&](const SpaceSection& section) {
    return rim.Reach() > 0 ? rim.Reach()
                           : 0.5 * std::max(section.corner.Distance(section.inner), section.corner.Distance(section.outer));
  };
  // Where a crease's section stays whole, its cut runs through its inner
  // contact along the line its partner there shares (so that the stretch
  // beside it ends on the crease's end section).
  const auto wire = [&](double t, double s, const gp_Pnt& at, std::optional<TopoDS_Edge>* cutEdge, TopoDS_Wire& w,
                        gp_Pnt* meets) {
    SpaceSection section;
    if (!rim.Section(t, section)) return false;
    return CutWire(section, CutLine(rim, t, s, at), reachAway(section), w, cutEdge, meets, false, blend.bevel);
  };
  const auto wholeWire = [&](double t, TopoDS_Wire& w, bool flat) {
    SpaceSection section;
    if (!rim.Section(t, section)) return false;
    return CutWire(section, CutLine(rim, t, t, section.inner), reachAway(section), w, nullptr, nullptr, flat,
                   blend.bevel);
  };
  // A whole section cut through its inner contact along the bend's
  // binormal leaned towards the lines its plane shares with the planes at
  // the places given, by their weights.
  const auto leaningWire = [&](double t, const std::vector<std::pair<double, double>>& leans, bool flat,
                               TopoDS_Wire& w) {
    SpaceSection section;
    if (!rim.Section(t, section)) return false;
    const gp_Vec binormal(CutLine(rim, t, t, section.inner).line);
    gp_Vec line = binormal;
    for (const auto& [mate, weight] : leans) {
      gp_Vec shared(CutLine(rim, t, mate, section.inner).line);
      if (shared.Dot(binormal) < 0) shared.Reverse();
      line += (shared - binormal) * weight;
    }
    if (line.Magnitude() < 1e-9) return false;
    return CutWire(section, {section.inner, gp_Dir(line)}, reachAway(section), w, nullptr, nullptr, flat, blend.bevel);
  };
  std::vector<TopoDS_Face> sides;
  const double origin = first + step * start;
  double from = origin;
  // The wire ending the last crease (starting the next free stretch).
  std::optional<TopoDS_Wire> opening;
  // Where that end section's partner lies.
  double openingMate = 0;
  std::optional<TopoDS_Wire> firstOpening;
  int k = 0;
  for (;;) {
    int j = k;
    while (j < kSpaceSamples && whole(sample(j))) ++j;
    const double creaseFrom = j < kSpaceSamples ? edgeOfCrease(origin + step * j, origin + step * (j - 1)) : origin + period;
    // The crease's end sections, whole, partners of each other: both cut
    // along the line their planes share through their inner contacts
    // (which meet there).
    std::optional<TopoDS_Wire> closing;
    TopoDS_Wire farEnd;
    int e = j;
    double creaseTo = creaseFrom;
    if (j < kSpaceSamples) {
      while (e < kSpaceSamples && !whole(sample(e))) ++e;
      if (e >= kSpaceSamples && closed) return Fail(err::NotDone, folds);
      creaseTo = edgeOfCrease(origin + step * (e - 1), origin + step * e);
      SpaceSection a, b;
      TopoDS_Wire w;
      if (!rim.Section(creaseFrom, a) || !rim.Section(creaseTo, b)) return Fail(err::NotDone, kUnmeasured);
      // A changing bevel's ends of a crease meet unless its triangles fold.
      if (a.inner.Distance(b.inner) > 1e-6 * std::max(1.0, most))
        return Fail(err::NotDone, blend.distance ? kSpaceBevelFolds : kApart);
      const gp_Pnt meet((a.inner.XYZ() + b.inner.XYZ()) / 2);
      if (!wire(creaseFrom, creaseTo, meet, nullptr, w, nullptr) || !wire(creaseTo, creaseFrom, meet, nullptr, farEnd, nullptr))
        return Fail(err::NotDone, kUnmeasured);
      closing = w;
    }
    {
      std::vector<TopoDS_Wire> sections;
      std::vector<double> places;
      // Towards an open edge's own end the sections lie closer: the loft
      // has no span beyond the end to hold its first one to the sweep.
      const bool startsOpen = !closed && !opening, endsOpen = !closed && j >= kSpaceSamples;
      // Next to a crease where the sections change fastest, a closed edge's
      // stretch is lofted in pieces (see kSlowContact).
      const bool pieces = closed && !blend.bevel;
      const bool slowAfter = pieces && opening && ContactSpeed(rim, from, step / 8) < kSlowContact;
      const bool slowBefore = pieces && closing && ContactSpeed(rim, creaseFrom, -step / 8) < kSlowContact;
      std::vector<double> spread;
      for (int i = 0; i <= kSpaceSections; ++i) {
        const double even = static_cast<double>(i) / kSpaceSections;
        double u = even;
        if (startsOpen && endsOpen) u = (1 - std::cos(std::numbers::pi * even)) / 2;
        else if (startsOpen) u = 1 - std::cos(std::numbers::pi * even / 2);
        else if (endsOpen) u = std::sin(std::numbers::pi * even / 2);
        // (A chamfer's triangles keep their places, as below.)
        else if (closed && !blend.bevel && !slowAfter && !slowBefore)
          u = TowardsCreases(even, opening.has_value(), j < kSpaceSamples);
        spread.push_back(u);
      }
      // Nor beyond its end at a crease, where the sections lie farthest
      // apart: along an open edge the arcs' spans there took 5e-7 of the
      // blend too little each (the half of a saddled rim, 2.0 across the
      // roof); they are parted closer towards the crease. (A chamfer's
      // triangles keep their spans: a law's breaks take the nearest
      // places, and parted so, a law rising unevenly took 3e-6 too much.)
      if (!closed && !blend.bevel) {
        if (closing) PartEndSpan(spread, false);
        if (opening) PartEndSpan(spread, true);
      }
      // A fillet's sections beside a crease are cut along lines that lean
      // from the binormal towards the one the crease's end section is cut
      // along (its plane's line with its partner's), wholly at that end,
      // less and less away from it. Cut along the binormal, the loft's first
      // span from that end section turned the line by 6 degrees, its top
      // moving ten times as far as its contact: along the half of a saddled
      // oval's rim, 2.0 across its roof, the loft's contact ran on 5e-3 past
      // the crease's end and back, reaching 2.4e-3 into the other side's
      // blend, and the two sides' faces crossed; round the whole rim the
      // blend took up to 9e-7 of it too little, 3e-7 leaning. A chamfer's
      // triangles lean alike: 2.1 across that half rim, its two sides'
      // faces crossed in a loop 1.1e-3 long at the crease's end on the roof.
      const bool leans = opening || closing;
      const auto stretchWire = [&](double t, bool flat, TopoDS_Wire& w) {
        if (!leans) return wholeWire(t, w, flat);
        const double u = (t - from) / (creaseFrom - from);
        std::vector<std::pair<double, double>> towards;
        if (opening) towards.emplace_back(openingMate, (1 - u) * (1 - u));
        if (closing) towards.emplace_back(creaseTo, u * u);
        return leaningWire(t, towards, flat, w);
      };
      const int count = static_cast<int>(spread.size()) - 1;
      for (int i = 0; i <= count; ++i) {
        const double t = from + (creaseFrom - from) * spread[static_cast<std::size_t>(i)];
        // An open edge's own ends.
        const bool end = !closed && ((i == 0 && !opening) || (i == count && j >= kSpaceSamples));
        TopoDS_Wire w;
        if (i == 0 && opening) {
          w = *opening;
        } else if (i == count && closing) {
          w = *closing;
        } else if (!stretchWire(t, end, w)) {
          return Fail(err::NotDone, kUnmeasured);
        }
        if (i == 0 && !firstOpening) firstOpening = w;
        const double runOn = !end ? 0 : i == 0 ? blend.runOn.start : blend.runOn.end;
        if (runOn > 0) {
          // Carried on past the end as it is, and closed there.
          gp_Vec past(rim.Along(t));
          if (i == 0) past.Reverse();
          gp_Trsf shift;
          shift.SetTranslation(past * runOn);
          const TopoDS_Wire moved = TopoDS::Wire(BRepBuilderAPI_Transform(w, shift, Standard_True).Shape());
          if (Outcome made = LoftSides({w, moved}, std::nullopt, kBlendFailed, sides); !made.ok()) return made;
          BRepBuilderAPI_MakeFace cap(moved, Standard_True);
          if (!cap.IsDone()) return Fail(err::NotDone, kBlendFailed);
          sides.push_back(cap.Face());
        } else if (end) {
          BRepBuilderAPI_MakeFace cap(w, Standard_True);
          if (!cap.IsDone()) return Fail(err::NotDone, kBlendFailed);
          sides.push_back(cap.Face());
        }
        sections.push_back(w);
        places.push_back(t);
      }
      if (closed && j >= kSpaceSamples && firstOpening && opening) sections.back() = *firstOpening;
      // Lofted in pieces at the breaks of a changing bevel's law within the
      // stretch (its triangles change abruptly there), each break's own
      // section in place of the nearest.
      std::vector<std::size_t> ends;
      for (const double b : blend.breaks)
        for (const double shift : {-period, 0.0, period}) {
          const double at = b + shift;
          if (!(at > from + step / 8 && at < creaseFrom - step / 8)) continue;
          const std::size_t nearestAt = NearestInside(places, at);
          TopoDS_Wire w;
          if (!stretchWire(at, false, w)) return Fail(err::NotDone, kUnmeasured);
          places[nearestAt] = at, sections[nearestAt] = w;
          ends.push_back(nearestAt);
        }
      if (sections.size() > 2 * kCreaseEndSpans + 1) {
        if (slowAfter) ends.push_back(kCreaseEndSpans);
        if (slowBefore) ends.push_back(sections.size() - 1 - kCreaseEndSpans);
      }
      std::sort(ends.begin(), ends.end());
      ends.push_back(sections.size() - 1);
      std::size_t begin = 0;
      for (const std::size_t end : ends) {
        if (end <= begin) continue;
        const std::vector<TopoDS_Wire> piece(sections.begin() + static_cast<std::ptrdiff_t>(begin),
                                             sections.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        if (Outcome made = LoftSides(piece, std::nullopt, kBlendFailed, sides); !made.ok()) return made;
        begin = end;
      }
    }
    if (j >= kSpaceSamples) break;
    double lo = creaseFrom, hi = creaseTo;
    for (int i = 0; i < 60; ++i) {
      const double half = (lo + hi) / 2;
      if (half == lo || half == hi) break;
      double partner = half;
      cutAt(half, partner);
      (near(partner, half) > half ? lo : hi) = half;
    }
    const double middle =
        MiddleAtBreak(blend, (lo + hi) / 2, step, creaseFrom, creaseTo, period, [&](double t) { return rim.Wrap(t); });
    // A changing bevel's distance must not fall away from the crease's
    // middle on either side: its triangles there would fold over their
    // neighbours (as along a flat edge).
    if (blend.distance) {
      const auto d = [&](double t) { return blend.distance(rim.Wrap(t)); };
      for (const double sense : {-1.0, 1.0}) {
        std::vector<double> places{middle, sense > 0 ? creaseTo : creaseFrom};
        for (const double b : blend.breaks)
          for (const double shift : {-period, 0.0, period})
            if ((b + shift - middle) * sense > 0 && (b + shift - places[1]) * sense < 0) places.push_back(b + shift);
        std::sort(places.begin(), places.end(), [&](double x, double y) { return (x - y) * sense < 0; });
        for (std::size_t i = 1; i < places.size(); ++i)
          if (d(places[i]) < d(places[i - 1]) - 1e-12 * most) return Fail(err::NotDone, kSpaceBevelFolds);
      }
    }
    for (int i = j; i < e; ++i) {
      const double t = origin + step * i, mate = near(partners[sample(i)], middle);
      if ((t - middle) * (mate - middle) > 0 && std::fabs(t - middle) > step && std::fabs(mate - middle) > step)
        return Fail(err::NotDone, folds);
    }
    // Both halves' sections, paired from the middle out: each pair cut
    // along the line their planes share, through the point where the edge
    // stops being the nearest.
    // A changing bevel's halves are lofted in pieces at its law's breaks
    // on the second half and at its partners of those on the first, each
    // in place of the nearest of the pairs.
    std::vector<double> places;
    const int spans = blend.creaseSpans > 0 ? blend.creaseSpans : kSpaceSections;
    for (int i = 0; i <= spans; ++i) places.push_back(middle + (creaseTo - middle) * i / spans);
    // Next to the middle a section's partner is found from how deep their
    // cut lies, which changes there only as the square of their distance
    // apart: where the edge's curvature is not smooth to the last digits
    // (a fitted curve), the partners of the first few may come out on
    // their own side of the middle (2e-4 of the period past it, round a
    // saddled oval's rim 1.3 across its roof). Those are left out, the
    // loft's first span reaching from the middle to the first one paired
    // across it. So are a fillet's whose partners come out across the
    // middle but astray, their own partners not the section: round the
    // saddled rim seamed 3.1 round, 1.33 across and 0.71 down, three of
    // them by 1e-4 to 1.7e-4 of the period, and the half lofted through
    // them crossed itself.
    std::size_t unpaired = 0;
    std::vector<bool> astray(kNearMiddle + 1, false);
    for (std::size_t i = 1; i <= kNearMiddle; ++i) {
      double other = places[i];
      cutAt(places[i], other);
      const double mate = near(other, middle);
      if (!(mate < middle && mate > creaseFrom)) {
        unpaired = i;
      } else if (!blend.bevel) {
        double back = mate;
        cutAt(mate, back);
        astray[i] = std::fabs(near(back, middle) - places[i]) > kPairedBack * period;
      }
    }
    std::vector<double> paired{places.front()};
    for (std::size_t i = unpaired + 1; i < places.size(); ++i)
      if (i > kNearMiddle || !astray[i]) paired.push_back(places[i]);
    places = std::move(paired);
    // A changing bevel's first half is paired from its own side too: where
    // its distance falls more steeply than the second's towards the middle,
    // its triangles fold over their partners though every one of the second
    // half meets its own (taken as made, the union strayed by 3.6e-6 and by
    // 5.5e-6). Next to the middle, where the partners are found least
    // surely, they may fold by less than the booleans part (by 6e-9 with
    // the two pairs next to it folding): those are not asked.
    if (blend.distance)
      for (std::size_t i = kNearMiddle + 1; i < kSpaceSections; ++i) {
        const double t = middle - (middle - creaseFrom) * static_cast<double>(i) / kSpaceSections;
        double other = t;
        double cut = cutAt(t, other);
        double mate = near(other, middle);
        if (!(mate > middle && mate < creaseTo) || !rim.Meeting(t, mate, cut)) return Fail(err::NotDone, folds);
      }
    const int sectionsAfter = static_cast<int>(places.size()) - 1;
    std::vector<std::size_t> ends;
    for (const double b : blend.breaks)
      for (const double shift : {-period, 0.0, period}) {
        double at = b + shift;
        if (at > creaseFrom + step / 8 && at < middle - step / 8) {
          double partner = at;
          cutAt(at, partner);
          at = near(partner, middle);
        }
        if (!(at > middle + step / 8 && at < creaseTo - step / 8)) continue;
        const std::size_t nearestAt = NearestInside(places, at);
        places[nearestAt] = at;
        ends.push_back(nearestAt);
      }
    std::sort(ends.begin(), ends.end());
    ends.push_back(places.size() - 1);
    std::vector<TopoDS_Wire> after, before;
    std::optional<TopoDS_Edge> afterCut, beforeCut;
    for (int i = 0; i <= sectionsAfter; ++i) {
      const double t = places[static_cast<std::size_t>(i)];
      TopoDS_Wire a, b;
      if (i == sectionsAfter) {
        a = farEnd;
        b = *closing;
      } else {
        double other = t;
        double cut = cutAt(t, other);
        double mate = i == 0 ? middle : near(other, middle);
        if (i > 0 && blend.distance && !rim.Meeting(t, mate, cut)) return Fail(err::NotDone, folds);
        if (i > 0 && !(mate < middle && mate > creaseFrom)) return Fail(err::NotDone, folds);
        const gp_Pnt at = rim.Point(t).Translated(gp_Vec(rim.Into(t, true)) * cut);
        gp_Pnt meetsA, meetsB;
        if (!wire(t, mate, at, i == 0 ? &afterCut : nullptr, a, &meetsA) ||
            !wire(mate, t, at, i == 0 ? &beforeCut : nullptr, b, &meetsB))
          return Fail(err::NotDone, kUnmeasured);
        if (meetsA.Distance(meetsB) > 1e-6 * std::max(1.0, most)) return Fail(err::NotDone, kApart);
      }
      after.push_back(a), before.push_back(b);
    }
    // The crease's far end starts the next free stretch.
    opening = after.back();
    openingMate = creaseFrom;
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
      if (end <= begin) continue;
      for (const std::vector<TopoDS_Wire>* half : {&after, &before}) {
        const std::vector<TopoDS_Wire> piece(half->begin() + static_cast<std::ptrdiff_t>(begin),
                                             half->begin() + static_cast<std::ptrdiff_t>(end) + 1);
        // The face of the cut edges, on the crease, is left out.
        std::optional<TopoDS_Edge> cut = begin == 0 ? (half == &after ? afterCut : beforeCut)
                                                    : std::optional<TopoDS_Edge>(TopoDS::Edge(
                                                          TopExp_Explorer(piece.front(), TopAbs_EDGE).Current()));
        if (Outcome made = LoftSides(piece, cut, kBlendFailed, sides); !made.ok()) return made;
      }
      begin = end;
    }
    from = creaseTo;
    k = e;
  }
  // The crease's points move as the square of the distance from its middle,
  // so its edge leaves the middle section at no speed. Sewn, the edge the
  // two sides share there may keep a curve on one side's face that lags it
  // by more than its tolerance beside that corner (3.5e-6 with 2.3 across
  // the half rim's roof and 0.8 to 1.35 down the wall), and the check finds
  // the face's boundary crossing itself: the curves are then made again.
  BodyPtr solid;
  const double tolerance = 1e-6 * std::max(1.0, most);
  if (const Outcome sewn = SewSolid(sides, solid, tolerance); !sewn.ok()) {
    if (sewn.error == err::Interrupted) return sewn;
    if (!SewSolid(sides, solid, tolerance, true).ok() &&
        !SewSolid(sides, solid, kLooseSewing * std::max(1.0, most), true).ok())
      return Fail(err::NotDone, kBlendFailed);
  }
  out = Data(*solid).shape;
  return {};
}

}  // namespace kern::detail
