#include "kernel/src/CreasedSweep.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFill.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <math.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/src/BlendMessages.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/FlatHole.h"
#include "kernel/src/HeldStop.h"
#include "kernel/src/Searches.h"
#include "kernel/src/SkinSolid.h"

namespace kern::detail {

namespace {

// Samples along the edge at which its bend and crease are measured.
constexpr int kCreaseSamples = 360;
// How finely a cut asked for alone is resolved (of its reach): far finer
// than the sections are sewn (a millionth). A cut whose other foot is asked
// for is resolved to the last double: that foot, found just past the cut,
// pairs the sections across a crease and moves far faster than the cut near
// the crease's middle.
constexpr double kCutResolved = 1e-9;
// The most the edge's tangent turns between two sections lofted along a
// stretch that does not crease (radians, 3 degrees). A long piece of one
// straight run of the distances, lofted through its few sections, strays
// from their sweep where the edge bends tightly: half a turn of a 5 by 2.5
// oval through 24 sections took 1.9e-5 more than the triangles do.
constexpr double kMostTurn = 3 * std::numbers::pi / 180;
// How near the end of a stretch (of the period) a break of the law is
// taken for the end itself; farther, it splits the stretch's lofts however
// near the end it lies. Taken for the end within an eighth of a sample, a
// break 0.12 of a sample short of a crease's end (level 1.5 over 0.07 of
// the turn either side of the tests' oval's bends, falling to 1.2 over
// 0.005 beyond) was lofted across: the crease's last loft cut the kink of
// the distance short and took 6.8e-4 of the union too little. Within this,
// lofting across a break strays from the triangles by no more than the
// distance's slope times it, over a strip as narrow.
constexpr double kBreakAtEnd = 1e-6;
// The angle (radians) between the normals of a crease's pair below which
// the cut's bisection, which tells distances apart to 1e-13 of them,
// resolves the cut only to more than 1e-10 of it (1e-13 over one less the
// angle's cosine): the pair is then found from the least circle.
constexpr double kNearlyAlong = 0.045;

class Edge {
 public:
  explicit Edge(const CreaseSweep& sweep)
      : curve_(sweep.edge),
        binormal_(sweep.binormal),
        sense_(sweep.sense),
        free_(sweep.free),
        extent_(sweep.extent),
        depth_(sweep.depth) {
    first_ = curve_.FirstParameter();
    period_ = curve_.LastParameter() - first_;
    closed_ = BRep_Tool::IsClosed(sweep.edge) ||
              curve_.Value(first_).Distance(curve_.Value(curve_.LastParameter())) < Precision::Confusion();
    TopLoc_Location location;
    Handle(Geom_Curve) c = BRep_Tool::Curve(sweep.edge, location, f_, l_);
    curve3d_ = location.IsIdentity() ? c : Handle(Geom_Curve)::DownCast(c->Transformed(location.Transformation()));
    project_.Init(curve3d_, f_, l_);
    spans_.Load(curve3d_, f_, l_);
    for (int i = 0; i <= kCoarse; ++i) {
      coarse_.push_back(curve3d_->Value(f_ + (l_ - f_) * i / kCoarse));
      if (i > 0) chord_ = std::max(chord_, coarse_[i].Distance(coarse_[i - 1]));
    }
  }

  double First() const { return first_; }
  // How far along its normal the section at t reaches where it does not
  // crease.
  double Free(double t) const { return extent_ ? extent_(Wrap(t)) : free_; }
  double Period() const { return period_; }
  bool Closed() const { return closed_; }
  double Wrap(double t) const {
    if (!closed_) return std::clamp(t, first_, first_ + period_);
    double s = std::fmod(t - first_, period_);
    if (s < 0) s += period_;
    return first_ + s;
  }
  // How far the edge's normal turns from a to b.
  double Turning(double a, double b) const {
    constexpr int kSteps = 64;
    double turned = 0;
    gp_Dir previous = At(a).normal;
    for (int i = 1; i <= kSteps; ++i) {
      const gp_Dir next = At(a + (b - a) * i / kSteps).normal;
      turned += previous.Angle(next), previous = next;
    }
    return turned;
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

  // Along the normal at t, how far the section there keeps its points (up
  // to most): the edge stays the nearest, or with depths, no other
  // section through a point reaches deeper there; and the parameter of the
  // other foot where it stops.
  double Nearest(double t, double most, double& partner) const { return Nearest(t, most, &partner); }
  // The first place along the normal at t (up to most) where another
  // section takes the point over, found by steps and then halving, and that
  // section's foot there; the centre of the bend if nearer (t its foot),
  // else most, where none does.
  double FirstTaken(double t, double most, double& partner) const {
    // Once the user asked to stop, no cut is measured (the sweep stops).
    if (MeasuringStops()) return most;
    const CreasePlace place = At(t);
    constexpr int kSteps = 64;
    // Just short of the centre of the bend the stretch taken over before the
    // section's own part past it is thinnest (near the tightest bend).
    std::vector<double> places;
    for (int k = 1; k <= kSteps; ++k) places.push_back(most * k / kSteps);
    if (place.bend > 0)
      for (double gap = 1e-1; gap > 1e-10; gap /= 10)
        if ((1 - gap) / place.bend < most) places.push_back((1 - gap) / place.bend);
    std::sort(places.begin(), places.end());
    double in = 0, out = most, at = 0;
    bool found = false;
    for (std::size_t k = 0; k < places.size() && !found; ++k) {
      const double u = places[k];
      if (TakenOver(place, t, u, at))
        out = u, found = true;
      else
        in = u;
    }
    if (!found || (place.bend > 0 && out >= 1 / place.bend)) {
      // No section is lofted past the centre of its bend: its part there is
      // the tongue's.
      if (place.bend > 0 && 1 / place.bend < most) return partner = t, 1 / place.bend;
      return most;
    }
    Bisection cut{place, t, in, out};
    cut.foot = at;
    while (Narrow(cut, 0)) {
    }
    Partner(cut, partner);
    return cut.in;
  }
  // The cut alone, without its other foot.
  double CutAt(double t, double most) const { return Nearest(t, most, nullptr); }
  // Between lo and hi, the foot of the least circle that touches the edge
  // at t (its centre along the normal there) and passes through another of
  // its points, and that circle's radius: where the edge stops being the
  // nearest along the normal at t, found from the circle's radius, which
  // changes with the foot to the second order, not from the distances to
  // the feet, which about the bend's centre of curvature agree to the
  // fourth. The chord from t to the foot is summed from the edge's
  // tangents (Gauss's rule): taken as the difference of the two points it
  // keeps their rounding, which about the middle of a bend 5 from the
  // origin left the chord's offset along the normal good to 2e-9 of it and
  // the foot to 1.5e-5 (with the sections 1e-4 apart).
  double LeastCircle(double t, double lo, double hi, double& radius) const {
    constexpr int kGaussPoints = 8;
    math_Vector nodes(1, kGaussPoints), weights(1, kGaussPoints);
    math::GaussPoints(kGaussPoints, nodes);
    math::GaussWeights(kGaussPoints, weights);
    const CreasePlace place = At(t);
    const auto through = [&](double s) {
      const double mid = (t + s) / 2, half = (s - t) / 2;
      gp_Vec chord(0, 0, 0);
      for (int i = 1; i <= kGaussPoints; ++i) {
        gp_Pnt p;
        gp_Vec d1;
        curve_.D1(Wrap(mid + half * nodes(i)), p, d1);
        chord += d1 * (weights(i) * half);
      }
      const double along = chord.Dot(gp_Vec(place.normal));
      return along > 0 ? chord.SquareMagnitude() / (2 * along) : HUGE_VAL;
    };
    const double foot = LargestBetween(lo, hi, [&](double s) { return -through(s); });
    radius = through(foot);
    return foot;
  }
  // The feet of the normals through q (the edge's parameters).
  std::vector<double> Feet(const gp_Pnt& q) const {
    GeomAPI_ProjectPointOnCurve& project = project_;
    project.Perform(q);
    std::vector<double> feet;
    for (int i = 1; i <= project.NbPoints(); ++i) feet.push_back(project.Parameter(i));
    return feet;
  }
  // Whether the section at t is cut short of most (its cut is less than
  // most exactly when another section takes over its point there).
  bool CutShortOf(double t, double most) const {
    double at = 0;
    return TakenOver(At(t), t, most, at);
  }

 private:
  // Whether another section takes over the point u along the normal of the
  // section at place (at t as asked), and that section's foot.
  bool TakenOver(const CreasePlace& place, double t, double u, double& at) const {
    const gp_Pnt q = place.at.Translated(gp_Vec(place.normal) * u);
    const double own = depth_ ? depth_(place.t, u) : 0;
    GeomAPI_ProjectPointOnCurve& project = project_;
    project.Perform(q);
    bool found = false;
    for (int i = 1; i <= project.NbPoints(); ++i) {
      double gap = std::fabs(project.Parameter(i) - Wrap(t));
      if (closed_) gap = std::min(gap, period_ - gap);
      if (gap < 1e-9 * period_ || !Takes(project.Parameter(i), project.Distance(i), u, own)) continue;
      at = project.Parameter(i);
      found = true;
    }
    return found || Missed(q, t, u, own, at);
  }

  double Nearest(double t, double most, double* partner) const {
    if (MeasuringStops()) return most;
    Bisection cut = Start(t, most);
    if (cut.whole) return most;
    const double resolved = partner ? 0 : kCutResolved * most;
    while (Narrow(cut, resolved)) {
    }
    if (partner) Partner(cut, *partner);
    return cut.in;
  }

 public:
  // A cut's bisection between what the section keeps (in) and what another
  // takes over (out), one projection a step, and the foot of the section
  // that takes out over.
  struct Bisection {
    CreasePlace place;
    double t = 0, in = 0, out = 0;
    int steps = 0;
    bool whole = false;  // not taken over at most: the cut is most
    double foot = 0;
  };
  Bisection Start(double t, double most) const {
    Bisection cut{At(t), t, 0, most};
    cut.whole = !TakenOver(cut.place, t, most, cut.foot);
    return cut;
  }
  // One step, or false once the cut is resolved (to the last double when
  // resolved is 0).
  bool Narrow(Bisection& cut, double resolved) const {
    if (cut.whole || cut.steps >= 60 || !(cut.out - cut.in > resolved)) return false;
    const double half = (cut.in + cut.out) / 2;
    if (half == cut.in || half == cut.out) return false;  // no double lies between them
    ++cut.steps;
    double at = 0;
    if (TakenOver(cut.place, cut.t, half, at))
      cut.out = half, cut.foot = at;
    else
      cut.in = half;
    return true;
  }
  // The other foot of a cut bisected to the end, just past it (found as
  // out was).
  void Partner(const Bisection& cut, double& at) const { at = cut.foot; }

  // Whether the section through the foot s, gap away, takes over the point
  // u along the normal of a section reaching own deep there: a section
  // reaches along its normal no farther than where it does not crease.
  bool Takes(double s, double gap, double u, double own) const {
    if (!depth_) return gap < u * (1 - 1e-13);
    return gap < Free(s) && depth_(Wrap(s), gap) > own + 1e-13 * std::max({1.0, u, std::fabs(own)});
  }

  // The projection can miss a foot on a spline of many spans: the best of
  // the coarse points away from t (the nearest, or the deepest reaching),
  // refined to the nearest point about it, when it takes the point over.
  bool Missed(const gp_Pnt& q, double t, double u, double own, double& at) const {
    const double span = (l_ - f_) / kCoarse, here = Wrap(t);
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i <= kCoarse; ++i) {
      double gap = std::fabs(f_ + span * i - here);
      if (closed_) gap = std::min(gap, period_ - gap);
      if (gap <= 2 * span) continue;
      const double apart = q.Distance(coarse_[i]);
      const double score = depth_ ? depth_(Wrap(f_ + span * i), apart) : -apart;
      if (best < 0 || score > bestScore) best = i, bestScore = score;
    }
    // No point between two coarse ones lies much nearer than the nearer.
    if (best < 0) return false;
    const double near = q.Distance(coarse_[best]) - 2 * chord_;
    if (depth_ ? !(depth_(Wrap(f_ + span * best), std::max(0.0, near)) > own) : near > u) return false;
    double lo = std::max(f_, f_ + span * (best - 1)), hi = std::min(l_, f_ + span * (best + 1));
    const auto distance = [&](double s) { return q.Distance(spans_.Value(s)); };
    // The search stops anywhere in the flat of the distance (about 1e-8 of
    // the parameter). Without depths the foot is the partner that pairs the
    // sections across a crease: made exact, so that the pairs meet exactly.
    // With depths the cut's bisection ends where the depths at the feet as
    // found decide, within the same 1e-8.
    double foot = LargestBetween(lo, hi, [&](double s) { return -distance(s); });
    if (!depth_)
      foot = FallingRootFrom(foot, lo, hi, [&](double s, double& g, double& slope) { OffsetAlong(q, s, g, slope); });
    double gap = std::fabs(foot - here);
    if (closed_) gap = std::min(gap, period_ - gap);
    if (gap < 1e-9 * period_ || !Takes(foot, distance(foot), u, own)) return false;
    // With depths only a section through the point takes it over: the point
    // must lie on the foot's normal, not at an end of the stretch searched.
    if (depth_) {
      gp_Pnt p;
      gp_Vec d1;
      curve3d_->D1(foot, p, d1);
      if (std::fabs(gp_Vec(p, q).Dot(d1)) > 1e-7 * d1.Magnitude() * std::max(1.0, p.Distance(q))) return false;
    }
    at = foot;
    return true;
  }

 private:
  // The offset of q from the curve at s along its tangent, and its slope
  // (falling through nought at a nearest foot).
  void OffsetAlong(const gp_Pnt& q, double s, double& offset, double& slope) const {
    gp_Pnt p;
    gp_Vec d1, d2;
    spans_.D2(s, p, d1, d2);
    const gp_Vec to(p, q);
    offset = to.Dot(d1), slope = to.Dot(d2) - d1.SquareMagnitude();
  }

  BRepAdaptor_Curve curve_;
  Handle(Geom_Curve) curve3d_;
  // The same curve evaluated span by span (its polynomial kept): the
  // missed foot's search weighs many points within two spans.
  GeomAdaptor_Curve spans_;
  double f_ = 0, l_ = 0;
  // Loaded once: the bisections project hundreds of points on one curve.
  mutable GeomAPI_ProjectPointOnCurve project_;
  gp_Dir binormal_;
  double sense_;
  double first_ = 0, period_ = 1;
  bool closed_ = true;
  double free_ = 0;
  std::function<double(double)> extent_;
  std::function<double(double, double)> depth_;
  static constexpr int kCoarse = 256;
  std::vector<gp_Pnt> coarse_;
  double chord_ = 0;
};

// A wall over the curve of centres of a bend where the sections on one side
// of its tightest place fold: the places and cuts of the pairs standing on
// it (the folding side's section, cut at its own centre, and the section
// across through that centre), from the tightest place to its end.
struct Wall {
  bool made = false;
  double tight = 0, end = 0;
  std::vector<std::pair<double, double>> places, cuts;
};

// Why a crease has no wall: no section of it folds (an ordinary crease).
const char* const kNoWall = "no wall";
const char* const kWallFails = "the wall cannot be made";

// The wall of the crease between creaseFrom and creaseTo (its samples j to
// e of those from origin), where some of its samples are taken over only by
// their own neighbours; kNoWall where none is, another reason where the
// union is no wall and crease.
const char* FindWall(const Edge& edge, const CreaseSweep& sweep, const std::vector<double>& cuts,
                     const std::vector<double>& partners, int start, int j, int e, double step, double creaseFrom,
                     double creaseTo, Wall& wall) {
  const double period = edge.Period(), origin = edge.First() + step * start;
  const auto unwrap = [&](double p, double t) { return p + std::round((t - p) / period) * period; };
  // The samples cut at their own centres by a neighbour: at most one (at
  // the crease's middle) where the sections crease without folding.
  std::vector<double> folding;
  for (int i = j; i < e; ++i) {
    const double t = origin + step * i, centre = 1 / edge.At(t).bend;
    const std::size_t at = static_cast<std::size_t>((start + i) % kCreaseSamples);
    if (std::fabs(unwrap(partners[at], t) - t) < step && std::fabs(cuts[at] - centre) < 1e-9 * centre)
      folding.push_back(t);
  }
  if (folding.size() < 2) return kNoWall;
  // The tightest place of the crease.
  const int n = 8 * static_cast<int>(std::ceil((creaseTo - creaseFrom) / step));
  double tight = creaseFrom, most = -1;
  for (int k = 0; k <= n; ++k) {
    const double t = creaseFrom + (creaseTo - creaseFrom) * k / n, bend = edge.At(t).bend;
    if (bend > most) most = bend, tight = t;
  }
  double lo = tight - (creaseTo - creaseFrom) / n, hi = tight + (creaseTo - creaseFrom) / n;
  tight = LargestBetween(lo, hi, [&](double s) { return edge.At(s).bend; });
  const double side = std::fabs(folding.front() - tight) > std::fabs(folding.back() - tight)
                          ? (folding.front() > tight ? 1 : -1)
                          : (folding.back() > tight ? 1 : -1);
  for (const double t : folding)
    if ((t - tight) * side < -step) return kWallFails;
  // The pair on the wall at t: the section cut at its centre, and the
  // deepest section across the tightest place through that centre.
  const auto pair = [&](double t, double& mate, double& cut, double& mateCut) {
    const CreasePlace place = edge.At(t);
    cut = 1 / place.bend;
    const gp_Pnt centre = place.at.Translated(gp_Vec(place.normal) * cut);
    bool found = false;
    double best = 0;
    for (const double foot : edge.Feet(centre)) {
      const double f = unwrap(foot, tight);
      if ((f - tight) * side >= 0 || f < creaseFrom - step || f > creaseTo + step) continue;
      const double gap = edge.At(f).at.Distance(centre), depth = sweep.depth(edge.Wrap(f), gap);
      if (!found || depth > best) found = true, best = depth, mate = f, mateCut = gap;
    }
    return found && cut <= edge.Free(t);
  };
  // How much deeper the folding section reaches at its centre than the one
  // across (below zero once they have met).
  const auto height = [&](double t, bool& ok) {
    double mate = 0, cut = 0, mateCut = 0;
    ok = pair(t, mate, cut, mateCut);
    return ok ? sweep.depth(edge.Wrap(t), cut) - sweep.depth(edge.Wrap(mate), mateCut) : 0.0;
  };
  double inside = tight, outside = tight;
  bool ok = true;
  for (double t = tight + side * step / 4; (t - creaseFrom) * (creaseTo - t) > 0; t += side * step / 4) {
    if (!(height(t, ok) > 0)) {
      if (!ok) return kWallFails;
      outside = t;
      break;
    }
    inside = t;
  }
  if (outside == tight || inside == tight) return kWallFails;
  for (int k = 0; k < 60; ++k) {
    const double half = (inside + outside) / 2;
    if (half == inside || half == outside) break;
    (height(half, ok) > 0 && ok ? inside : outside) = half;
  }
  const double end = inside;
  for (const double t : folding)
    if ((t - tight) * side > (end - tight) * side + step) return kWallFails;
  for (const double b : sweep.breaks)
    for (const double shift : {-period, 0.0, period})
      if ((b + shift - tight) * side > step / 8 && (end - b - shift) * side > step / 8) return kWallFails;
  Wall found{true, tight, end, {{tight, tight}}, {{1 / edge.At(tight).bend, 1 / edge.At(tight).bend}}};
  // A tall wall (the distance falling fast through the bend) is drawn
  // through as many pairs as the crease past its end: through as few as a
  // stretch's sections, falling 0.3 over a ninth of the turn past the
  // tests' oval's bend, its loft took 1.4e-5 of the union too little, and
  // through twice as many, falling so over a sixth, 9e-7 of it at each
  // bend.
  double tallest = 0;
  for (int i = 1; i <= sweep.sections; ++i)
    tallest = std::max(tallest, height(tight + (end - tight) * i / sweep.sections, ok));
  const int pairs = tallest * edge.At(tight).bend > 1.0 / 16 ? 4 * sweep.sections : sweep.sections;
  for (int i = 1; i <= pairs; ++i) {
    const double t = tight + (end - tight) * i / pairs;
    double mate = 0, cut = 0, mateCut = 0;
    if (!pair(t, mate, cut, mateCut) || !((found.places.back().second - mate) * side > 0)) return kWallFails;
    // The section across is cut nowhere short of the wall.
    if (std::fabs(edge.CutAt(mate, edge.Free(mate)) - mateCut) > 1e-6 * std::max(1.0, mateCut)) return kWallFails;
    found.places.emplace_back(t, mate), found.cuts.emplace_back(cut, mateCut);
  }
  wall = std::move(found);
  return nullptr;
}

// The wall's face: ruled between the lower edges of the two halves' faces
// left out along it (their upper edges are one), from nothing at either
// end.
Outcome WallFace(const std::vector<TopoDS_Shape>& cuts, const char* failed, std::vector<TopoDS_Face>& sides) {
  if (cuts.size() != 2 || cuts[0].IsNull() || cuts[1].IsNull()) return Fail(err::NotDone, failed);
  std::vector<TopoDS_Edge> rails[2];
  for (int h = 0; h < 2; ++h)
    for (TopExp_Explorer it(cuts[h], TopAbs_EDGE); it.More(); it.Next()) {
      const TopoDS_Edge rail = TopoDS::Edge(it.Current());
      if (!BRep_Tool::Degenerated(rail)) rails[h].push_back(rail);
    }
  const auto middle = [](const TopoDS_Edge& rail) {
    BRepAdaptor_Curve curve(rail);
    return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
  };
  const auto ends = [](const TopoDS_Edge& rail) {
    return std::pair{BRep_Tool::Pnt(TopExp::FirstVertex(rail)), BRep_Tool::Pnt(TopExp::LastVertex(rail))};
  };
  // Edges of the two halves with the same ends: the upper are one, the
  // lower part along the wall.
  std::optional<TopoDS_Edge> first, second;
  double widest = 0;
  for (const TopoDS_Edge& a : rails[0])
    for (const TopoDS_Edge& b : rails[1]) {
      const auto [p, q] = ends(a);
      const auto [r, t] = ends(b);
      const double apart = middle(a).Distance(middle(b));
      if (std::min(p.Distance(r) + q.Distance(t), p.Distance(t) + q.Distance(r)) < 1e-6 && apart > widest)
        first = a, second = b, widest = apart;
    }
  if (!first) return Fail(err::NotDone, failed);
  // Both run the same way.
  const auto [p, q] = ends(*first);
  const auto [r, t] = ends(*second);
  if (p.Distance(t) + q.Distance(r) < p.Distance(r) + q.Distance(t)) second = TopoDS::Edge(second->Reversed());
  const TopoDS_Face face = BRepFill::Face(*first, *second);
  if (face.IsNull()) return Fail(err::NotDone, failed);
  sides.push_back(face);
  return {};
}

}  // namespace

Outcome LoftSides(const std::vector<TopoDS_Wire>& sections, const std::optional<TopoDS_Edge>& cut, const char* failed,
                  std::vector<TopoDS_Face>& sides, TopoDS_Shape* left, double tolerance) {
  BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False, tolerance);
  loft.CheckCompatibility(Standard_False);
  for (const TopoDS_Wire& w : sections) loft.AddWire(w);
  loft.Build();
  if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::NotDone, failed);
  TopoDS_Shape skip;
  if (cut) skip = loft.GeneratedFace(*cut);
  if (left) *left = skip;
  for (TopExp_Explorer it(loft.Shape(), TopAbs_FACE); it.More(); it.Next())
    if (skip.IsNull() || !it.Current().IsSame(skip)) sides.push_back(TopoDS::Face(it.Current()));
  return {};
}

double NearestCut(const CreaseSweep& sweep, double t, double most, double& partner) {
  partner = t;
  return Edge(sweep).Nearest(t, most, partner);
}

double FarthestCut(const CreaseSweep& sweep, double most, SampleCuts* measured) {
  const Edge edge(sweep);
  if (measured) *measured = {most, {}, {}};
  std::vector<Edge::Bisection> cuts;
  bool someWhole = false;
  for (int k = 0; k < kCreaseSamples; ++k) {
    cuts.push_back(edge.Start(edge.First() + edge.Period() * k / kCreaseSamples, most));
    someWhole = someWhole || cuts.back().whole;
  }
  // The samples' cuts and partners stand for a sweep cut at most, without
  // depths: only then are they kept, each bisected to the end.
  if (measured && someWhole && !sweep.depth) {
    for (Edge::Bisection& cut : cuts) {
      double partner = 0;
      if (!cut.whole) {
        while (edge.Narrow(cut, 0)) {
        }
        edge.Partner(cut, partner);
      }
      measured->cuts.push_back(cut.whole ? most : cut.in), measured->partners.push_back(partner);
    }
    return most;
  }
  if (someWhole) return most;
  // Otherwise the largest cut alone: the bisections run side by side, and
  // one whose cut can no longer pass the largest kept so far stops.
  std::vector<Edge::Bisection*> open, still;
  for (Edge::Bisection& cut : cuts) open.push_back(&cut);
  while (!open.empty()) {
    double kept = 0;
    for (const Edge::Bisection& cut : cuts) kept = std::max(kept, cut.in);
    still.clear();
    for (Edge::Bisection* cut : open)
      if (cut->out > kept && edge.Narrow(*cut, 0)) still.push_back(cut);
    open.swap(still);
  }
  double farthest = 0;
  for (const Edge::Bisection& cut : cuts) farthest = std::max(farthest, cut.in);
  return farthest;
}

bool SomeCutPasses(const CreaseSweep& sweep, double most, double past) {
  const Edge edge(sweep);
  for (int k = 0; k < kCreaseSamples; ++k)
    if (edge.CutAt(edge.First() + edge.Period() * k / kCreaseSamples, most) > past) return true;
  return false;
}

CreasePlace CreasePlaceAt(const CreaseSweep& sweep, double t) { return Edge(sweep).At(t); }

double CreaseCut(const CreaseSweep& sweep, double t, double most, double& partner) {
  partner = t;
  return Edge(sweep).Nearest(t, most, partner);
}

Outcome CreasedSweepSolid(const CreaseSweep& sweep, const CreaseSection& section, double tolerance, TopoDS_Shape& out,
                          const SampleCuts* measured, std::vector<CreaseTongue>* tongues) {
  const Edge edge(sweep);
  const bool closed = edge.Closed();
  if ((!closed && !sweep.creasedEnd) || !(sweep.free > 0)) return Fail(err::NotDone, kBlendFacesCross);
  const double first = edge.First(), period = edge.Period();
  // An edge that bends the other way somewhere, or whose sections reach
  // back past a bend, is not taken; an open one is sampled at both ends.
  const int samples = closed ? kCreaseSamples : kCreaseSamples + 1;
  std::vector<double> nearest(static_cast<std::size_t>(samples)), limit(nearest), partners(nearest);
  for (int k = 0; k < samples; ++k) {
    const double t = first + period * k / kCreaseSamples, bend = edge.At(t).bend;
    if (!(bend > 0) || bend * sweep.across >= 1 - 1e-6) return Fail(err::NotDone, kBlendFacesCross);
    limit[k] = edge.Free(t);
    const std::size_t at = static_cast<std::size_t>(k);
    if (measured && !sweep.depth && at < measured->cuts.size() && measured->most == limit[k])
      nearest[k] = measured->cuts[at], partners[k] = measured->partners[at];
    else if (sweep.back)
      nearest[k] = edge.FirstTaken(t, limit[k], partners[k]);
    else
      nearest[k] = edge.Nearest(t, limit[k], partners[k]);
  }
  if (StopHeld()) return Fail(err::Interrupted);
  int start = -1;
  for (int k = 0; k < kCreaseSamples && start < 0; ++k)
    if (nearest[k] >= limit[k]) start = k;
  if (start < 0) return Fail(err::NotDone, kBlendFacesCross);
  // A step at a closed edge's seam is closed where the sections are whole.
  const bool steps = closed && sweep.stepsAtSeam;
  if (steps && start != 0) return Fail(err::NotDone, sweep.stepsAtSeam);
  // An open edge's stretches run from its start to its end, which must lie
  // where the sections are whole.
  if (!closed && (start != 0 || nearest.back() < limit.back())) return Fail(err::NotDone, sweep.creasedEnd);
  const double step = period / kCreaseSamples, atEnd = kBreakAtEnd * period;
  const auto cutAt = [&](double t) { return edge.CutAt(t, edge.Free(t)); };
  // Where the cut first or last reaches the free cut, between two samples.
  const auto edgeOfCrease = [&](double in, double outside) {
    for (int k = 0; k < 50; ++k) {
      const double half = (in + outside) / 2;
      if (half == in || half == outside) break;
      double partner = half;
      const bool creased = sweep.back ? edge.FirstTaken(half, edge.Free(half), partner) < edge.Free(half)
                                      : edge.CutShortOf(half, edge.Free(half));
      (creased ? in : outside) = half;
    }
    return outside;
  };
  // The unwrapped parameter of a partner found near t.
  const auto near = [&](double partner, double t) { return partner + std::round((t - partner) / period) * period; };
  // A section taken over by one on its own side of a crease's middle: by
  // its neighbours, past the centre of its bend, where the sections change
  // faster along the edge than the edge bends (a fold, not a crease), or by
  // a third stretch. Their union is then no pair of stretches meeting.
  const auto Unpaired = [&]() { return sweep.depth && sweep.unpaired ? sweep.unpaired : kBlendFacesCross; };
  std::vector<TopoDS_Face> sides;
  // The tongues' walls ruled on their neighbours' rails, by their places
  // among the sides.
  std::vector<std::pair<std::size_t, TopoDS_Face>> railedWalls;
  // The box of the last tongue's parts past the centres, walls and ends.
  Bnd_Box tongueBounds;
  // How far short of a section's centre a part is still born there.
  constexpr double kBorn = 1e-5;
  // Whether the sections a sixteenth to fifteen sixteenths of the way out
  // from a crease's middle are each first taken over by one across the
  // middle short of that one's centre: they meet as an ordinary crease's,
  // no part past a centre reaching deeper.
  const auto meetsShortOfCentres = [&](double middle, double creaseFrom, double creaseTo) {
    for (const double end : {creaseTo, creaseFrom})
      for (int i = 1; i < 16; ++i) {
        const double t = middle + (end - middle) * i / 16;
        double partner = t;
        const double u = edge.FirstTaken(t, edge.Free(t), partner), mate = near(partner, middle);
        const CreasePlace place = edge.At(t), other = edge.At(mate);
        const double from = gp_Vec(other.at, place.at.Translated(gp_Vec(place.normal) * u)).Dot(gp_Vec(other.normal));
        if (!((mate - middle) * (end - middle) < 0) || !(from * other.bend < 1 - kBorn)) return false;
      }
    return true;
  };
  // A tongue about a crease's middle: each half's sections are cut first
  // where the part of one across the middle past the centre of its bend is
  // born deeper (over that centre: a wall stands there between the two),
  // then where they crease with such parts, up to the crease's end. The
  // tongue's sections start where those cut them and end where their long
  // sides meet their tops; its end faces close it where the crease ends.
  // Where past the wall's end the parts cutting the sections turn back
  // towards the middle (on both halves), the parts born on the wall end
  // where the sections past its end cut them (TurnedBack below).
  const auto Tongue = [&](double middle, double creaseFrom, double creaseTo) -> Outcome {
    if (StopHeld()) return Fail(err::Interrupted);
    const char* const folds = Unpaired();
    // The law's breaks inside the crease, unwrapped (the middle's own aside).
    std::vector<double> inside;
    for (const double b : sweep.breaks)
      for (const double shift : {-period, 0.0, period}) {
        const double at = b + shift;
        if (at > creaseFrom + step / 8 && at < creaseTo - step / 8 && std::fabs(at - middle) > step / 8)
          inside.push_back(at);
      }
    const auto vertexOf = [](const TopoDS_Edge& e, bool last) {
      TopoDS_Vertex a, b;
      TopExp::Vertices(e, a, b, Standard_True);
      return BRep_Tool::Pnt(last ? b : a);
    };
    // Where the section at t is cut, by whose part (unwrapped near the
    // middle), how far along that one's normal, and that one's bend there.
    struct Cut {
      double u = 0, mate = 0, from = 0, bend = 0;
    };
    // About the centre of a bend two normals of the edge nearly meet
    // through a point (on the curve of centres they touch): the projection
    // resolves such a double foot only to about the root of its precision,
    // and the foot it finds may hold the point short of its centre, or past
    // it, where the part born at the point lies at much the same depth. The
    // feet about the one found are found apart, where the point's offset
    // along the tangent changes sign (halved to the last double), or where
    // that offset is least if it changes none (the point lies on the curve
    // of centres within the projection's reach): of those holding the point
    // past their centres (but for kBorn), the one whose part is born
    // nearest it; else the one found, made exact, where it is a foot; else
    // the one nearest to holding the point past its centre.
    const auto polishFoot = [&](const gp_Pnt& p, Cut& c) {
      const auto along = [&](double s) {
        const CreasePlace at = edge.At(s);
        return gp_Vec(at.at, p).Dot(gp_Vec(sweep.binormal).Crossed(gp_Vec(at.normal)));
      };
      const auto root = [&](double a, double b) {
        const bool first = along(a) > 0;
        return Halve(a, b, [&](double s) { return (along(s) > 0) == first; });
      };
      const double h = step / 256;
      std::vector<double> feet;
      const bool simple = (along(c.mate - h / 8) > 0) != (along(c.mate + h / 8) > 0);
      if (simple) feet.push_back(root(c.mate - h / 8, c.mate + h / 8));
      for (const double way : {-1.0, 1.0}) {
        double lo = c.mate + way * h / 8;
        for (int k = 1; k <= 16; ++k) {
          const double hi = c.mate + way * h * k;
          if ((along(hi) > 0) != (along(lo) > 0)) {
            feet.push_back(root(lo, hi));
            break;
          }
          lo = hi;
        }
      }
      if (!simple) {
        const double sign = along(c.mate) > 0 ? 1 : -1;
        const double foot =
            LargestBetween(c.mate - 8 * h, c.mate + 8 * h, [&](double s) { return -(sign * along(s)); });
        // On the curve of centres the least offset is nought but for its
        // rounding, of either sign, wherever in its flat the search stops:
        // a touching pair there, as where it is clear of nought.
        if (!(sign * along(foot) < -1e-9 * std::max(1.0, p.Distance(edge.At(foot).at)))) feet.push_back(foot);
      }
      // Only feet on the found one's side of the middle: across it lies the
      // section's own.
      const double side = c.mate - middle;
      std::vector<Cut> held;
      int pick = -1, found = -1;
      const auto hold = [&](double at) {
        const CreasePlace foot = edge.At(at);
        held.push_back({c.u, at, gp_Vec(foot.at, p).Dot(gp_Vec(foot.normal)), foot.bend});
      };
      for (std::size_t i = 0; i < feet.size(); ++i) {
        if ((feet[i] - middle) * side <= 0) continue;
        if (simple && i == 0) found = static_cast<int>(held.size());
        hold(feet[i]);
      }
      double least = HUGE_VAL, most = -HUGE_VAL;
      const auto bornNearest = [&]() {
        for (std::size_t i = 0; i < held.size(); ++i)
          if (const double reach = held[i].from * held[i].bend; reach >= 1 - kBorn && reach < least)
            least = reach, pick = static_cast<int>(i);
      };
      bornNearest();
      // Where the feet close by hold the point only short of their centres,
      // the projection may have found a foot farther off than the pair that
      // touches on the curve of centres (with 1.25 six degrees either side
      // of a peak of 1.5 on the tests' oval, 2.9e-3 off, 16 times as far as
      // those looked at): the feet within a sample either side are found as
      // above, a touching pair where the offset is least between its
      // neighbours and nought to its precision.
      if (pick < 0 && !held.empty()) {
        double before = along(c.mate - 256 * h), here = along(c.mate - 255 * h);
        for (int k = -254; k <= 256; ++k) {
          const double previous = c.mate + h * (k - 2), at = c.mate + h * (k - 1), next = along(c.mate + h * k);
          if ((at - middle) * side > 0) {
            if ((here > 0) != (before > 0)) hold(root(previous, at));
            if ((here > 0) == (before > 0) && (here > 0) == (next > 0) && std::fabs(here) < std::fabs(before) &&
                std::fabs(here) < std::fabs(next)) {
              const double sign = here > 0 ? 1 : -1;
              const double foot = LargestBetween(previous, at + h, [&](double s) { return -(sign * along(s)); });
              if (std::fabs(along(foot)) < 1e-9 * std::max(1.0, p.Distance(edge.At(foot).at))) hold(foot);
            }
          }
          before = here, here = next;
        }
        bornNearest();
      }
      if (pick < 0) pick = found;
      for (std::size_t i = 0; i < held.size() && found < 0; ++i)
        if (const double reach = held[i].from * held[i].bend; reach > most) most = reach, pick = static_cast<int>(i);
      if (pick >= 0) c = held[static_cast<std::size_t>(pick)];
    };
    const auto cutOf = [&](double t, bool end, double h) {
      Cut c;
      if (t == middle) {
        c.u = 1 / edge.At(middle).bend, c.mate = middle;
      } else {
        const double asked = end ? t - h * 1e-7 * step : t;
        double partner = asked;
        c.u = edge.FirstTaken(asked, edge.Free(asked), partner);
        if (end) c.u = edge.Free(t);
        c.mate = near(partner, middle);
      }
      const CreasePlace place = edge.At(t), other = edge.At(c.mate);
      const gp_Pnt p = place.at.Translated(gp_Vec(place.normal) * c.u);
      c.from = gp_Vec(other.at, p).Dot(gp_Vec(other.normal));
      c.bend = other.bend;
      if (t != middle) polishFoot(p, c);
      return c;
    };
    // Where the parts turn back: the sections on the wall from the place
    // whose part the crease's end is cut by up to the wall's end, with the
    // wall and the parts born on it up to where the sections past the
    // wall's end cut them (nothing at the wall's end, where the wall and
    // the parts end in a point), and those sections, their cuts' faces left
    // out where they meet the parts' ends.
    const auto TurnedBack = [&](const std::vector<double>& creasedAt, const std::vector<Cut>& creased,
                                const std::vector<double>& walledAt, const std::vector<Cut>& walled,
                                double h) -> Outcome {
      const std::size_t m = creased.size() - 1;
      std::vector<TopoDS_Wire> wallFronts, creaseFronts;
      std::vector<TopoDS_Edge> wallCuts, creaseCuts;
      std::vector<gp_Pnt> cutPoints, folded, tops, reaches, reachTops;
      for (std::size_t i = 0; i <= m; ++i) {
        std::optional<TopoDS_Edge> cutEdge, creaseEdge, startEdge;
        wallFronts.push_back(section(edge.At(walledAt[i]), walled[i].u, &cutEdge));
        creaseFronts.push_back(section(edge.At(creasedAt[i]), creased[i].u, &creaseEdge));
        const CreasePlace mate = edge.At(walled[i].mate);
        const TopoDS_Wire part = i == 0 ? sweep.back(mate, walled[i].from, &startEdge)
                                        : sweep.backTo(mate, walled[i].from, creased[i].from, &startEdge);
        if (!cutEdge || !creaseEdge || !startEdge) return Fail(err::NotDone, sweep.failed);
        wallCuts.push_back(*cutEdge), creaseCuts.push_back(*creaseEdge);
        cutPoints.push_back(vertexOf(*cutEdge, true));
        tops.push_back(vertexOf(*startEdge, false)), folded.push_back(vertexOf(*startEdge, true));
        if (i > 0) {
          std::vector<gp_Pnt> corners;
          for (TopExp_Explorer it(part, TopAbs_EDGE); it.More(); it.Next())
            corners.push_back(vertexOf(TopoDS::Edge(it.Current()), false));
          if (corners.size() != 4) return Fail(err::NotDone, sweep.failed);
          reaches.push_back(corners[2]), reachTops.push_back(corners[3]);
          const gp_Vec down(tops.back(), folded.back()), wall(cutPoints.back(), folded.back());
          if (!(wall.Dot(down) > tolerance) || wall.Crossed(down).Magnitude() > tolerance * down.Magnitude())
            return Fail(err::NotDone, folds);
        }
      }
      // Both stretches of sections rising along the edge.
      std::vector<TopoDS_Wire> rising = wallFronts;
      std::vector<TopoDS_Edge> risingCuts = wallCuts;
      if (h > 0) std::reverse(rising.begin(), rising.end()), std::reverse(risingCuts.begin(), risingCuts.end());
      if (Outcome made = LoftSides(rising, risingCuts.front(), sweep.failed, sides, nullptr, sweep.loft); !made.ok())
        return made;
      rising = creaseFronts, risingCuts = creaseCuts;
      if (h < 0) std::reverse(rising.begin(), rising.end()), std::reverse(risingCuts.begin(), risingCuts.end());
      if (Outcome made = LoftSides(rising, risingCuts.front(), sweep.failed, sides, nullptr, sweep.loft); !made.ok())
        return made;
      // The wall, the parts' long sides and their tops, each from the
      // place whose part the crease's end is cut by to a point at the
      // wall's end.
      const std::size_t past = sides.size();
      const auto ruled = [&](const std::vector<gp_Pnt>& from, const std::vector<gp_Pnt>& to, std::size_t skip,
                             const gp_Pnt& tip) -> Outcome {
        BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False, sweep.loft);
        loft.CheckCompatibility(Standard_False);
        for (std::size_t i = m; i >= 1; --i)
          loft.AddWire(
              BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(from[i - skip], to[i - skip]).Edge()).Wire());
        loft.AddVertex(BRepBuilderAPI_MakeVertex(tip).Vertex());
        loft.Build();
        if (!loft.IsDone()) return Fail(err::NotDone, sweep.failed);
        for (TopExp_Explorer it(loft.Shape(), TopAbs_FACE); it.More(); it.Next())
          sides.push_back(TopoDS::Face(it.Current()));
        return {};
      };
      std::vector<gp_Pnt> depths(folded.begin() + 1, folded.end()), starts(tops.begin() + 1, tops.end());
      if (Outcome made = ruled(cutPoints, folded, 0, folded.front()); !made.ok()) return made;
      if (Outcome made = ruled(depths, reaches, 1, folded.front()); !made.ok()) return made;
      if (Outcome made = ruled(starts, reachTops, 1, tops.front()); !made.ok()) return made;
      for (std::size_t i = past; i < sides.size(); ++i) BRepBndLib::Add(sides[i], tongueBounds);
      return {};
    };
    // Each half's wall end, and whether past it the parts that cut the
    // sections turn back towards the middle: born on the wall, they then
    // run under the sections past its end before their own ends.
    const double ends[2] = {creaseTo, creaseFrom};
    double wallEnds[2] = {creaseTo, creaseFrom};
    bool turns[2] = {false, false};
    for (int halfAt = 0; halfAt < 2; ++halfAt) {
      const double end = ends[halfAt];
      const double h = end > middle ? 1 : -1;
      // Every section of the half is cut by a part past its centre across
      // the middle.
      for (int i = 1; i < 16; ++i) {
        const Cut c = cutOf(middle + (end - middle) * i / 16, false, h);
        if (!((c.mate - middle) * h < 0) || c.from * c.bend < 1 - kBorn) return Fail(err::NotDone, folds);
      }
      // Where the wall ends: past it the parts are not born where they cut.
      double in = middle, out = end;
      if (const Cut close = cutOf(middle + (end - middle) / 64, false, h); close.from * close.bend > 1 + kBorn)
        return Fail(err::NotDone, folds);
      for (int i = 0; i < 50; ++i) {
        const double half = (in + out) / 2;
        const Cut c = cutOf(half, false, h);
        (c.from * c.bend > 1 + kBorn ? out : in) = half;
      }
      const double wallEnd = std::fabs(end - in) < step / 8 ? end : in;
      wallEnds[halfAt] = wallEnd;
      if (wallEnd == end || !sweep.backTo) continue;
      double previous = cutOf(wallEnd, false, h).mate;
      bool back = true;
      for (int k = 1; k <= 4 && back; ++k) {
        const double mate = cutOf(wallEnd + (end - wallEnd) * k / 4, k == 4, h).mate;
        back = (mate - previous) * h > 0;
        previous = mate;
      }
      turns[halfAt] = back;
    }
    const bool turning = turns[0] || turns[1];
    if (turning && !(turns[0] && turns[1])) return Fail(err::NotDone, folds);
    for (int halfAt = 0; halfAt < 2; ++halfAt) {
      const double end = ends[halfAt], wallEnd = wallEnds[halfAt];
      const double h = end > middle ? 1 : -1;
      // The half's pieces: lofted apart where its own sections change
      // abruptly, and where the parts they are cut by do (their mates' breaks
      // across the middle, whose images are found along the half).
      std::vector<double> splits{middle, wallEnd, end};
      const double mateAtEnd = cutOf(end, true, h).mate;
      for (const double at : inside) {
        if ((at - middle) * h > 0) {
          if ((end - at) * h > step / 8) splits.push_back(at);
          continue;
        }
        if (!((mateAtEnd - at) * h < 0)) continue;  // no section of the half is cut by that one
        double lo = middle, hi = end;
        for (int i = 0; i < 60; ++i) {
          const double half = (lo + hi) / 2;
          if (half == lo || half == hi) break;
          ((cutOf(half, false, h).mate - at) * h > 0 ? lo : hi) = half;
        }
        const double image = (lo + hi) / 2;
        if (std::fabs(cutOf(image, false, h).mate - at) > step / 8) return Fail(err::NotDone, folds);
        if ((image - middle) * h > step / 8 && (end - image) * h > step / 8) splits.push_back(image);
      }
      std::sort(splits.begin(), splits.end(), [h](double x, double y) { return (x - y) * h < 0; });
      const auto together = [&](double x, double y) { return std::fabs(y - x) < step / 8; };
      splits.erase(std::unique(splits.begin(), splits.end(), together), splits.end());
      // The wall's end and the crease's end kept as they are.
      for (double& at : splits)
        for (const double keep : {wallEnd, end})
          if (std::fabs(at - keep) < step / 8) at = keep;
      // Where the parts turn back, the sections past the wall's end at
      // even steps, the parts cutting them, and the sections on the wall cut
      // where those parts are born (the foot on this half of each one's
      // centre): the three stand on one another, the wall's from the place
      // whose part the crease's end is cut by up to the wall's end.
      std::vector<double> creasedAt, onWallAt;
      std::vector<Cut> creased, onWall;
      if (turning) {
        if (splits.size() != 3) return Fail(err::NotDone, folds);
        const int m = sweep.sections;
        for (int i = 0; i <= m; ++i) {
          creasedAt.push_back(i == m ? end : wallEnd + (end - wallEnd) * i / m);
          creased.push_back(cutOf(creasedAt.back(), i == m, h));
          if (i > 0 && !((creased[i].mate - creased[i - 1].mate) * h > 0)) return Fail(err::NotDone, folds);
        }
        onWallAt.push_back(wallEnd), onWall.push_back(creased.front());
        for (int i = 1; i <= m; ++i) {
          const CreasePlace mate = edge.At(creased[i].mate);
          const gp_Pnt centre = mate.at.Translated(gp_Vec(mate.normal) / mate.bend);
          bool found = false;
          double foot = 0;
          for (const double f : edge.Feet(centre)) {
            const double g = near(f, middle);
            if ((g - middle) * h > 0 && (wallEnd - g) * h > -step / 8 &&
                (!found || std::fabs(g - onWallAt.back()) < std::fabs(foot - onWallAt.back())))
              found = true, foot = g;
          }
          if (!found || !((foot - onWallAt.back()) * h < 0)) return Fail(err::NotDone, folds);
          const CreasePlace place = edge.At(foot);
          onWallAt.push_back(foot);
          onWall.push_back({gp_Vec(place.at, centre).Dot(gp_Vec(place.normal)), creased[i].mate, 1 / mate.bend,
                            mate.bend});
        }
        splits = {middle, onWallAt.back()};
      }
      for (std::size_t piece = 0; piece + 1 < splits.size(); ++piece) {
        const double a = splits[piece], b = splits[piece + 1];
        if (b == a) continue;
        const bool walled = (wallEnd - a) * h > 0;
        // The sections of the walled stretch, or of the stretch past it,
        // shared among its pieces as along it whole: drawn more densely, a
        // piece's lofted cut runs off the curve of centres where it leaves
        // that curve's cusp at the middle. Where the parts turn back, the
        // walled stretch short of the turn is drawn as densely as the turned
        // one: drawn sparsely there, the fuse with the pit at the cusp kept
        // the walls' pieces inside it.
        const double whole = turning ? b - a : walled ? wallEnd - middle : end - wallEnd;
        const int n = std::max(4, static_cast<int>(std::ceil(sweep.sections * (b - a) / whole - 1e-9)));
        const bool last = b == end;
        std::vector<TopoDS_Wire> fronts, backs;
        std::vector<TopoDS_Edge> cutEdges, startEdges;
        std::vector<gp_Pnt> cutPoints, folded;
        for (int i = 0; i <= n; ++i) {
          const double t = i == n ? b : a + (b - a) * i / n;
          const bool onTurn = turning && i == n;
          const Cut c = onTurn ? onWall.back() : cutOf(t, last && i == n, h);
          std::optional<TopoDS_Edge> cutEdge, startEdge;
          fronts.push_back(section(edge.At(t), c.u, &cutEdge));
          if (turning)
            backs.push_back(sweep.backTo(edge.At(c.mate), c.from, onTurn ? creased.back().from : edge.Free(c.mate),
                                         &startEdge));
          else
            backs.push_back(sweep.back(edge.At(c.mate), c.from, &startEdge));
          if (!cutEdge || !startEdge) return Fail(err::NotDone, sweep.failed);
          cutEdges.push_back(*cutEdge), startEdges.push_back(*startEdge);
          cutPoints.push_back(vertexOf(*cutEdge, true)), folded.push_back(vertexOf(*startEdge, true));
          if (walled && (i > 0 || a != middle) && (i < n || b != wallEnd)) {
            const gp_Vec down(vertexOf(*startEdge, false), folded.back()), wall(cutPoints.back(), folded.back());
            if (!(wall.Dot(down) > tolerance) || wall.Crossed(down).Magnitude() > tolerance * down.Magnitude())
              return Fail(err::NotDone, folds);
          }
        }
        // Each piece's sections rising along the edge, the faces where they
        // meet left out.
        const bool frontsFall = h < 0, backsFall = h > 0;
        if (frontsFall) std::reverse(fronts.begin(), fronts.end()), std::reverse(cutEdges.begin(), cutEdges.end());
        if (backsFall) std::reverse(backs.begin(), backs.end()), std::reverse(startEdges.begin(), startEdges.end());
        TopoDS_Shape frontCut, backStart;
        if (Outcome made = LoftSides(fronts, cutEdges.front(), sweep.failed, sides, &frontCut, sweep.loft); !made.ok())
          return made;
        const std::size_t past = sides.size();
        if (Outcome made = LoftSides(backs, startEdges.front(), sweep.failed, sides, &backStart, sweep.loft);
            !made.ok())
          return made;
        if (walled) {
          BRepOffsetAPI_ThruSections wall(Standard_False, Standard_False, sweep.loft);
          wall.CheckCompatibility(Standard_False);
          if (a == middle)
            wall.AddVertex(BRepBuilderAPI_MakeVertex(folded.front()).Vertex());
          else
            wall.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(cutPoints[0], folded[0]).Edge()).Wire());
          for (int i = 1; i < n; ++i)
            wall.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(cutPoints[i], folded[i]).Edge()).Wire());
          if (b != wallEnd || last)
            wall.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(cutPoints[n], folded[n]).Edge()).Wire());
          else
            wall.AddVertex(BRepBuilderAPI_MakeVertex(folded.back()).Vertex());
          wall.Build();
          if (!wall.IsDone()) return Fail(err::NotDone, sweep.failed);
          const std::size_t first = sides.size();
          for (TopExp_Explorer it(wall.Shape(), TopAbs_FACE); it.More(); it.Next())
            sides.push_back(TopoDS::Face(it.Current()));
          // Where the walls stay low about the middle, the rails of a wall
          // lofted through its own segments may leave the cusp of the curve
          // of centres along curves apart from the faces' beside it: ruled
          // between the fronts' rail through their cut points and the backs'
          // rail through their folded points it shares both, kept for a
          // second sewing.
          const auto railOf = [&](const TopoDS_Shape& face, const gp_Pnt& p, const gp_Pnt& q) {
            std::optional<TopoDS_Edge> found;
            for (TopExp_Explorer it(face, TopAbs_EDGE); it.More() && !found; it.Next()) {
              const TopoDS_Edge rail = TopoDS::Edge(it.Current());
              const gp_Pnt u = vertexOf(rail, false), v = vertexOf(rail, true);
              if (!BRep_Tool::Degenerated(rail) &&
                  std::min(u.Distance(p) + v.Distance(q), u.Distance(q) + v.Distance(p)) < 10 * tolerance)
                found = u.Distance(p) + v.Distance(q) <= u.Distance(q) + v.Distance(p) ? rail
                                                                                         : TopoDS::Edge(rail.Reversed());
            }
            return found;
          };
          const std::optional<TopoDS_Edge> upper = railOf(frontCut, cutPoints.front(), cutPoints.back());
          const std::optional<TopoDS_Edge> lower = railOf(backStart, folded.front(), folded.back());
          if (sides.size() == first + 1 && upper && lower)
            if (const TopoDS_Face ruled = BRepFill::Face(*upper, *lower); !ruled.IsNull())
              railedWalls.emplace_back(first, ruled);
        }
        if (last) {
          // The tongue's end, its edge at start split where the wall ends.
          const TopoDS_Wire& closing = backsFall ? backs.front() : backs.back();
          std::vector<gp_Pnt> corners;
          for (TopExp_Explorer it(closing, TopAbs_EDGE); it.More(); it.Next())
            corners.push_back(vertexOf(TopoDS::Edge(it.Current()), false));
          if (corners.size() != 3) return Fail(err::NotDone, sweep.failed);
          BRepBuilderAPI_MakePolygon outline;
          outline.Add(corners[0]);
          if (walled) outline.Add(cutPoints[n]);
          outline.Add(corners[1]);
          outline.Add(corners[2]);
          outline.Close();
          BRepBuilderAPI_MakeFace cap(outline.Wire(), Standard_True);
          if (!cap.IsDone()) return Fail(err::NotDone, sweep.failed);
          sides.push_back(cap.Face());
        }
        for (std::size_t i = past; i < sides.size(); ++i) BRepBndLib::Add(sides[i], tongueBounds);
      }
      if (turning)
        if (Outcome made = TurnedBack(creasedAt, creased, onWallAt, onWall, h); !made.ok()) return made;
    }
    return Outcome{};
  };
  const double origin = first + step * start;
  // The section at the edge's end, its own where it steps at the seam.
  const auto closing = [&]() {
    CreasePlace place = edge.At(first + period);
    place.t = first + period;
    return section(place, sweep.extent ? sweep.extent(place.t) : sweep.free, nullptr);
  };
  double from = origin;
  int k = 0;
  for (;;) {
    if (MeasuringStops()) return Fail(err::Interrupted);
    // The free stretch up to the next crease.
    int j = k;
    while (j < kCreaseSamples && nearest[(start + j) % kCreaseSamples] >= limit[(start + j) % kCreaseSamples]) ++j;
    const double creaseFrom = j < kCreaseSamples ? edgeOfCrease(origin + step * j, origin + step * (j - 1)) : origin + period;
    // Lofted in pieces between the breaks within it.
    std::vector<double> pieces{from};
    for (const double b : sweep.breaks)
      for (const double shift : {-period, 0.0, period})
        if (b + shift > from + atEnd && b + shift < creaseFrom - atEnd) pieces.push_back(b + shift);
    std::sort(pieces.begin(), pieces.end());
    pieces.push_back(creaseFrom);
    for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
      std::vector<TopoDS_Wire> sections;
      const double turned = edge.Turning(pieces[p], pieces[p + 1]);
      const int n = std::max(sweep.sections, static_cast<int>(std::ceil(turned / kMostTurn)));
      for (int i = 0; i <= n; ++i) {
        const double t = pieces[p] + (pieces[p + 1] - pieces[p]) * i / n;
        const bool last = steps && j >= kCreaseSamples && p + 2 == pieces.size() && i == n;
        sections.push_back(last ? closing() : section(edge.At(t), edge.Free(t), nullptr));
      }
      if (Outcome made = LoftSides(sections, std::nullopt, sweep.failed, sides, nullptr, sweep.loft); !made.ok())
        return made;
    }
    if (j >= kCreaseSamples) {
      // The open edge's ends are closed by their whole sections.
      if (!closed)
        for (const double t : {origin, origin + period}) {
          BRepBuilderAPI_MakeFace end(section(edge.At(t), edge.Free(t), nullptr), Standard_True);
          if (!end.IsDone()) return Fail(err::NotDone, sweep.failed);
          sides.push_back(end.Face());
        }
      // A step at the seam: the faces between the start's section and the
      // end's (each one's part outside the other).
      if (steps) {
        BRepBuilderAPI_MakeFace begins(section(edge.At(origin), edge.Free(origin), nullptr), Standard_True),
            ends(closing(), Standard_True);
        if (!begins.IsDone() || !ends.IsDone()) return Fail(err::NotDone, sweep.failed);
        for (const bool outsideEnd : {false, true}) {
          BRepAlgoAPI_Cut part(outsideEnd ? begins.Face() : ends.Face(), outsideEnd ? ends.Face() : begins.Face());
          if (!part.IsDone() || part.HasErrors()) return Fail(err::NotDone, sweep.failed);
          for (TopExp_Explorer it(part.Shape(), TopAbs_FACE); it.More(); it.Next()) sides.push_back(TopoDS::Face(it.Current()));
        }
      }
      break;
    }
    int e = j;
    while (e < kCreaseSamples && nearest[(start + e) % kCreaseSamples] < limit[(start + e) % kCreaseSamples]) ++e;
    const double creaseTo = edgeOfCrease(origin + step * (e - 1), origin + step * e);
    // The middle of the crease: where a section's other foot is its own.
    double lo = creaseFrom, hi = creaseTo;
    for (int i = 0; i < 60; ++i) {
      const double half = (lo + hi) / 2;
      if (half == lo || half == hi) break;
      double partner = half;
      if (sweep.back)
        edge.FirstTaken(half, edge.Free(half), partner);
      else
        edge.Nearest(half, edge.Free(half), partner);
      (near(partner, half) > half ? lo : hi) = half;
    }
    double middle = (lo + hi) / 2;
    // Where the sections change their shape abruptly at their shallowest,
    // within a sample of the middle found (rising faster away on one side
    // than on the other), the crease's middle lies at that break: only there
    // do sections nearby on either side meet at one depth.
    if (sweep.depth)
      for (const double b : sweep.breaks)
        for (const double shift : {-period, 0.0, period}) {
          const double at = b + shift, h = step / 4;
          if (std::fabs(at - middle) < step && at > creaseFrom && at < creaseTo &&
              sweep.depth(edge.Wrap(at - h), 0) > sweep.depth(edge.Wrap(at), 0) &&
              sweep.depth(edge.Wrap(at + h), 0) > sweep.depth(edge.Wrap(at), 0))
            middle = at;
        }
    // Where the sections peak at a break off the tightest place within a
    // sample of the middle found (with back parts), the middle lies at the
    // peak: between it and the tightest place the sections are taken over at
    // their own centres by their neighbours towards the peak, whose feet lie
    // either side of them but for their rounding, so that the middle was
    // found at the peak or at the tightest place by the edge's sense (a peak
    // 0.0002 of the turn off the tests' oval's bend: made about the tightest
    // place, the bevel left out those sections' parts past their centres
    // and took 3.7e-7 of the union too little; at 0.0003 the tongue was
    // refused).
    if (sweep.depth && sweep.back) {
      const double tight = LargestBetween(middle - step, middle + step, [&](double t) { return edge.At(t).bend; });
      const double apart = 1e-6 * period;
      for (const double b : sweep.breaks)
        for (const double shift : {-period, 0.0, period}) {
          const double at = b + shift;
          if (std::fabs(at - middle) < step && std::fabs(at - middle) > apart && std::fabs(at - tight) > apart &&
              at > creaseFrom && at < creaseTo &&
              sweep.depth(edge.Wrap(at - apart), 0) < sweep.depth(edge.Wrap(at), 0) &&
              sweep.depth(edge.Wrap(at + apart), 0) < sweep.depth(edge.Wrap(at), 0))
            middle = at;
        }
    }
    // Where the sections change through the tightest place of the bend,
    // those on one side of it may reach their own centres of curvature,
    // taken over there only by their own neighbours (the union folds), while
    // the other side's stop where they meet those centres, shallower: a wall
    // stands over the curve of centres between them, from the tightest place
    // to where both reach it at one depth; past that they crease. Each
    // bend's crease is taken on its own: with back parts (the distance peaks
    // at some other bend) a crease that is no wall may be a tongue.
    Wall wall;
    if (sweep.depth && sweep.walls) {
      const char* failed = FindWall(edge, sweep, nearest, partners, start, j, e, step, creaseFrom, creaseTo, wall);
      if (failed && failed != kNoWall && !sweep.back) return Fail(err::NotDone, Unpaired());
      if (!failed) middle = wall.tight;
    }
    // A crease whose middle section passes the centre of its bend only
    // above the body (where it takes nothing), or whose sections meet those
    // across short of their centres (the distance dips at the bend), holds
    // no tongue.
    const CreasePlace centre = edge.At(middle);
    if (!wall.made && sweep.back && sweep.depth && centre.bend > 0 && sweep.depth(centre.t, 1 / centre.bend) > 0 &&
        !meetsShortOfCentres(middle, creaseFrom, creaseTo)) {
      tongueBounds.SetVoid();
      if (Outcome made = Tongue(middle, creaseFrom, creaseTo); !made.ok()) return made;
      if (tongues) tongues->push_back({edge.Wrap(middle), tongueBounds});
      from = creaseTo;
      k = e;
      continue;
    }
    // Every sample of the crease is taken over from across its middle (but
    // those whose centres the wall stands over).
    for (int i = j; i < e; ++i) {
      const double t = origin + step * i, mate = near(partners[(start + i) % kCreaseSamples], middle);
      if (wall.made && (t - wall.tight) * (wall.end - t) >= 0) continue;
      if ((t - middle) * (mate - middle) > 0 && std::fabs(t - middle) > step && std::fabs(mate - middle) > step)
        return Fail(err::NotDone, Unpaired());
    }
    // Both halves' places and cuts, paired, from the middle out (along the
    // wall first, where there is one); where each half's pieces end.
    const double middleCut = wall.made ? wall.cuts.front().first : cutAt(middle);
    std::vector<double> after{middle}, before{middle}, afterCuts{middleCut}, beforeCuts{middleCut};
    std::vector<std::size_t> ends;
    if (wall.made) {
      const bool driven = wall.end > wall.tight;  // the folding side is the second half
      for (std::size_t i = 1; i < wall.places.size(); ++i) {
        const auto& [own, mate] = wall.places[i];
        const auto& [ownCut, mateCut] = wall.cuts[i];
        after.push_back(driven ? own : mate), afterCuts.push_back(driven ? ownCut : mateCut);
        before.push_back(driven ? mate : own), beforeCuts.push_back(driven ? mateCut : ownCut);
      }
      ends.push_back(after.size() - 1);
    }
    // The second half's sections, and the first half's through their other
    // feet, so that both halves' cut edges meet on the crease: lofted in
    // pieces between the places, on either half, where the sections change
    // abruptly (and their partners on the other).
    const double pairedFrom = after.back(), pairedBefore = before.back();
    std::vector<double> splits{pairedFrom};
    for (const double b : sweep.breaks)
      for (const double shift : {-period, 0.0, period}) {
        const double at = b + shift;
        if (at > pairedFrom + step / 8 && at < creaseTo - atEnd) {
          splits.push_back(at);
        } else if (at > creaseFrom + atEnd && at < pairedBefore - step / 8) {
          double partner = 0;
          edge.Nearest(at, edge.Free(at), partner);
          const double image = near(partner, middle);
          if (image > pairedFrom + step / 8 && image < creaseTo - atEnd) splits.push_back(image);
        }
      }
    std::sort(splits.begin(), splits.end());
    splits.erase(std::unique(splits.begin(), splits.end(), [&](double a, double b) { return b - a < step / 8; }),
                 splits.end());
    splits.push_back(creaseTo);
    // Past a wall's end the partners move fast along the first half: its
    // pairs are drawn four times as densely.
    const int pairs = wall.made ? 4 * sweep.sections : sweep.sections;
    for (std::size_t p = 0; p + 1 < splits.size(); ++p) {
      // Where the partners move faster than the sections they pair with
      // (the distance rising faster away on the first half), the piece is
      // drawn more densely, evenly, so that the first half's sections lie
      // no farther apart than the second's did: else the halves' lofts part
      // near the crease's middle.
      // The cuts and mates at the even steps, kept for the pairing when it
      // keeps those steps.
      std::vector<std::pair<double, double>> even;
      double previous = before.back(), most = 0;
      for (int i = 1; i < pairs; ++i) {
        const double t = splits[p] + (splits[p + 1] - splits[p]) * i / pairs;
        double other = 0;
        const double cut = edge.Nearest(t, edge.Free(t), other);
        const double mate = near(other, middle);
        even.emplace_back(cut, mate);
        most = std::max(most, std::fabs(previous - mate)), previous = mate;
      }
      const double spread = most * pairs / (splits[p + 1] - splits[p]);
      int steps = pairs;
      if (spread > 1.25) steps = std::max(pairs, sweep.sections * std::min(4, static_cast<int>(std::ceil(spread))));
      // Where the pair's normals nearly agree (about the crease's middle,
      // both sections reaching about the centre of the bend) the distances
      // to the feet about the mate differ by less than the cut's bisection
      // tells apart: it overshoots, and the foot it finds may lie farther
      // from the true mate than the sections lie apart (level 1.5 over
      // 0.0015 of the turn either side of the tests' oval's bends, the
      // first mates came out of order). Where the mates so found do not
      // run on in order, the piece is paired again with those pairs found
      // as the least circles', which both sections reach to.
      const std::size_t kept = after.size();
      bool paired = false;
      for (const bool circles : {false, true}) {
        if (paired || (circles && sweep.depth)) break;
        after.resize(kept), before.resize(kept), afterCuts.resize(kept), beforeCuts.resize(kept);
        paired = true;
        for (int i = 1; i <= steps && paired; ++i) {
          const double t = splits[p] + (splits[p + 1] - splits[p]) * i / steps;
          if (p + 2 == splits.size() && i == steps) {
            after.push_back(creaseTo), before.push_back(creaseFrom);
            afterCuts.push_back(edge.Free(creaseTo)), beforeCuts.push_back(edge.Free(creaseFrom));
            break;
          }
          double cut = 0, mate = 0;
          if (steps == pairs && i < pairs) {
            std::tie(cut, mate) = even[i - 1];
          } else {
            double other = 0;
            cut = edge.Nearest(t, edge.Free(t), other);
            mate = near(other, middle);
          }
          bool circled = false;
          if (circles && edge.At(t).normal.Angle(edge.At(mate).normal) < kNearlyAlong) {
            const double reach = std::fabs(mate - middle) + std::fabs(t - middle);
            double radius = 0;
            const double foot = edge.LeastCircle(t, mate - reach, std::min(middle, mate + reach), radius);
            if (radius < edge.Free(t)) mate = foot, cut = radius, circled = true;
          }
          paired = mate < before.back() && mate > creaseFrom;
          after.push_back(t), before.push_back(mate);
          // The partner's own cut, along its own normal.
          afterCuts.push_back(cut), beforeCuts.push_back(circled ? cut : cutAt(mate));
        }
      }
      if (!paired) return Fail(err::NotDone, Unpaired());
      ends.push_back(after.size() - 1);
    }
    std::vector<TopoDS_Shape> wallCuts;
    for (const bool second : {false, true}) {
      const std::vector<double>& places = second ? after : before;
      const std::vector<double>& cuts = second ? afterCuts : beforeCuts;
      std::size_t begin = 0;
      for (const std::size_t end : ends) {
        // Each piece's sections rising along the edge; the face of their
        // cut edges lies on the crease and is left out.
        std::vector<TopoDS_Wire> sections;
        std::optional<TopoDS_Edge> cutEdge;
        for (std::size_t i = 0; i <= end - begin; ++i) {
          const std::size_t at = second ? begin + i : end - i;
          sections.push_back(section(edge.At(places[at]), cuts[at], i == 0 ? &cutEdge : nullptr));
        }
        TopoDS_Shape left;
        if (Outcome made = LoftSides(sections, cutEdge, sweep.failed, sides, &left, sweep.loft); !made.ok())
          return made;
        if (wall.made && begin == 0) wallCuts.push_back(left);
        begin = end;
      }
    }
    if (wall.made)
      if (Outcome made = WallFace(wallCuts, sweep.failed, sides); !made.ok()) return made;
    from = creaseTo;
    k = e;
  }
  BodyPtr solid;
  if (const Outcome sewn = SewSolid(sides, solid, tolerance); !sewn.ok()) {
    if (sewn.error == err::Interrupted) return sewn;
    // Cut only where the edge stops being the nearest, a crease's halves
    // meet on the surface between them, their sections paired across it.
    // Where the distance falls unevenly beyond the crease, its ends (where
    // each half's sections first reach that surface) lie at places not
    // across from each other: the end sections reach it at points apart,
    // and the halves' cuts leave a flat sliver of it open between them
    // (7e-5 wide, level 1.58 about the bend of a 5.5 by 2.64 oval).
    std::optional<TopoDS_Face> hole;
    if (!sweep.depth) hole = FlatHole(sides, tolerance);
    if (hole) sides.push_back(*hole);
    if (hole && SewSolid(sides, solid, tolerance).ok()) {
      out = Data(*solid).shape;
      return {};
    }
    if (hole) sides.pop_back();
    if (railedWalls.empty()) return Fail(err::NotDone, sweep.failed);
    for (const auto& [at, ruled] : railedWalls) sides[at] = ruled;
    if (!SewSolid(sides, solid, tolerance).ok()) return Fail(err::NotDone, sweep.failed);
  }
  out = Data(*solid).shape;
  return {};
}

}  // namespace kern::detail
