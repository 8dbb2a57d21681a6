#include "kernel/src/LevelPastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <GProp_GProps.hxx>
#include <TopLoc_Location.hxx>
#include <Precision.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>

#include "kernel/src/BevelPastAxis.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Searches.h"
#include "kernel/src/SkinSolid.h"

namespace kern::detail {

namespace {

// Samples along the edge at which the stretches whose triangles pass their
// centres are found.
constexpr int kLevelSamples = 1440;
// Sections lofted between places of change along the crease without
// depths: at the creased sweep's 24 its lofts over-reach the union along a
// level bend's crease by about 1.3e-6 of it, at 32 by 5e-8.
constexpr int kCreaseSections = 32;
// Where the triangles at a level stretch's ends are cut nearer than this
// (of the radius there) to the centres of their bends, the crease is lofted
// through this many: level over 0.0002 to 0.00034 of the turn either side
// of the tests' oval's bends (cut 4.7e-6 to 1.4e-5 short), through 32 its
// lofts under-reached the union by 5.3e-7 to 7.1e-7 of it, through 48 by
// 1.6e-7 to 2e-7, through 64 by under 1.3e-7 either way; over 0.00035
// (1.45e-5) and more 32 were within 1.7e-7 of it, as 64 are.
constexpr double kCloseFold = 2.5e-5;
constexpr int kCloseFoldSections = 64;
// Whether an OrdinaryCloseFolds lives, and how many creases took
// kCloseFoldSections (see CloseFoldsLofted).
thread_local bool ordinaryCloseFolds = false;
thread_local int closeFoldsLofted = 0;
// How far past the place where a part past the centre of its bend stands
// out of the crease it starts, and the least any part starts past its
// centre, of the radius there.
constexpr double kTongueStart = 1e-3;
// Where the parts stand out of the crease at the bend's tightest place by
// less than this of that start past their centres, the tongue has no
// piece of its own where they stand out: that piece runs about as long as
// the level stretch, and its start face, so near the centres, is a sliver
// (level over 0.0005 of the turn either side of the tests' oval's bends,
// where they stand out by 0.015 of the start, 7.8e-6 wide), whose wires the
// fuse with the crease left one inside the other. Over 0.001 either side
// they stand out by 0.06 of it, 0.002 0.24 (the bevel took 3.1 s lofted in
// that piece, 2.4 s without), 0.0023 0.29, 0.003 0.53.
constexpr double kStandsApart = 0.3;
// Such a tongue starts this far past the centres all along (of the radius
// there): its start face across the level stretch is as wide as this of the
// stretch's length. Started a thousandth past, level over 0.00025 either
// side (7.8e-6 wide) and over 0.0005 at a tenth of the size were refused as
// above, two thousandths past, the first still. Three lose a little more of
// the union by the parts' starts (over 0.0005 the bevel's volume is 1.6e-7
// of it over, against 1.9e-7 started at one).
constexpr double kLevelTongueStart = 3e-3;
// Steps along a part's normal in which the place where it stands out of the
// crease is sought, and along the edge from the bend's tightest place in
// which the place is sought where the parts stand out from their centres.
constexpr int kStandingSteps = 64;
constexpr int kOutwardSteps = 100;
// The library's fuse parts faces to tolerances of a fixed size: pieces
// whose largest distance is less are fused scaled up to it. At a fifth of
// the tests' oval a tongue stands out of the crease by less than they
// part, and the fused faces' wires came apart; 1.3 level at half its size
// was fused badly at 1 too.
constexpr double kFuseSize = 2;
// A tongue whose parts all start within this much of the distance (of it)
// is measured for what it takes from the body; what takes less than
// kTongueTakesNothing of the crease's volume is left out.
constexpr double kThinTongue = 1e-2;
constexpr double kTongueTakesNothing = 1e-9;
// Where the crease's triangles at the level stretch's ends are cut nearer
// than this (of the radius there) to the centre of their bend, the
// crease's faces about its middle lie all along so near the centre of
// curvature, where the triangles' long sides fold over each other, that
// fitted they fold too: such a crease has a pit at its middle. On the
// tests' oval, level over 0.001 of the turn either side, the triangles
// there are cut 1.2e-4 of it short of their centres, and the body was found
// crossing itself; over 0.0015 2.7e-4 (so at half the size); over 0.002
// 4.7e-4 (made sound without a pit, but its union was found crossing
// itself at its own size; the check of its two bends took 2.7 s, with
// the pits 1.3 s); over 0.003 about 1.1e-3.
constexpr double kNearFold = 1e-3;
// At a bend's tightest place the point at its centre of curvature has the
// place itself for its nearest foot on the edge, as far off as the centre:
// the depth the crease reaches there and the section's own are one number
// rounded two ways, so there they are compared within this much of the
// distance along the normal. Compared exactly, a pocket's floor level over
// 0.0003 of the turn either side of its bends was found standing out from
// the very centre at one of them, its level bend refused, and the bevel
// made as a peak's tongue took 1.5e-6 of the union too little; of 72
// random ovals level over 0.0003 to 0.01 of the turn about their bends, 12
// were refused so. Elsewhere the comparison stays exact: where the
// tongue's ends are sought, whether the centre is covered decides, and an
// allowance there moved them enough for a tongue's fuse with its crease to
// leave two solids.
constexpr double kSameDepth = 1e-12;

// The tightest place between from and to.
double Tightest(const CreaseSweep& sweep, double from, double to) {
  return LargestBetween(from, to, [&](double t) { return CreasePlaceAt(sweep, t).bend; });
}

// Whether the crease reaches as deep as the section at a place does at u
// along its normal: the nearest section there reaches that point (within
// its cut) as deep, or short of it by no more than slack of u.
class UnderCrease {
 public:
  explicit UnderCrease(const CreaseSweep& sweep) : sweep_(sweep) {
    double first = 0, last = 0;
    TopLoc_Location location;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(sweep.edge, location, first, last);
    if (curve.IsNull()) return;
    if (!location.IsIdentity()) curve = Handle(Geom_Curve)::DownCast(curve->Transformed(location.Transformation()));
    project_.Init(curve, first, last);
    ready_ = true;
  }
  bool operator()(const CreasePlace& place, double u, double slack = 0) {
    if (!ready_) return false;
    project_.Perform(place.at.Translated(gp_Vec(place.normal) * u));
    if (project_.NbPoints() == 0) return false;
    const double foot = project_.LowerDistanceParameter(), gap = project_.LowerDistance();
    return gap < sweep_.extent(foot) && sweep_.depth(foot, gap) >= sweep_.depth(place.t, u) - slack * u;
  }

 private:
  const CreaseSweep& sweep_;
  GeomAPI_ProjectPointOnCurve project_;
  bool ready_ = false;
};

// How far along the normal at t the section's part past the centre of its
// bend first stands out of the crease, from its centre out: its centre
// where it does there. Where the distance falls only a little, the
// triangles beside reach over the part's tip again, so it is sought from
// the centre (sought from the cut, the part stood out only at its very tip,
// and the tongue, started past it, turned inside out). The centre is
// covered where the crease reaches short of it by no more than slack of
// the distance there.
double StandsOut(const CreaseSweep& sweep, UnderCrease& under, double t, double slack = 0) {
  const CreasePlace place = CreasePlaceAt(sweep, t);
  const double centre = 1 / place.bend, far = sweep.extent(place.t);
  const auto covered = [&](double u) { return under(place, u); };
  if (!under(place, centre, slack)) return centre;
  double in = centre;
  for (int i = 1; i <= kStandingSteps; ++i) {
    const double u = centre + (far - centre) * i / kStandingSteps;
    if (!covered(u)) return Halve(in, u, covered);
    in = u;
  }
  return far;
}

// The crease's own sweep: cut where the edge stops being the nearest.
CreaseSweep Nearest(const CreaseSweep& sweep) {
  CreaseSweep nearest = sweep;
  nearest.depth = nullptr;
  nearest.back = nullptr;
  nearest.walls = false;
  nearest.unpaired = nullptr;
  return nearest;
}

// The sections from the first of places to the last lofted apart at each
// place between and at the sweep's breaks, closed by their end sections'
// faces, in one solid.
Outcome Lofted(const CreaseSweep& sweep, const std::function<TopoDS_Wire(double)>& section, std::vector<double> pieces,
               double tolerance, const char* folding, TopoDS_Shape& out) {
  const BRepAdaptor_Curve curve(sweep.edge);
  const double period = curve.LastParameter() - curve.FirstParameter();
  const double from = pieces.front(), to = pieces.back();
  for (const double b : sweep.breaks)
    for (const double shift : {-period, 0.0, period, 2 * period})
      if (b + shift > from + 1e-9 * period && b + shift < to - 1e-9 * period) pieces.push_back(b + shift);
  std::sort(pieces.begin(), pieces.end());
  pieces.erase(std::unique(pieces.begin(), pieces.end(), [&](double a, double b) { return b - a < 1e-9 * period; }),
               pieces.end());
  std::vector<TopoDS_Face> sides;
  for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
    std::vector<TopoDS_Wire> sections;
    for (int i = 0; i <= sweep.sections; ++i)
      sections.push_back(section(pieces[p] + (pieces[p + 1] - pieces[p]) * i / sweep.sections));
    if (!LoftSides(sections, std::nullopt, folding, sides, nullptr, sweep.loft).ok())
      return Fail(err::NotDone, folding);
  }
  for (const double end : {from, to}) {
    BRepBuilderAPI_MakeFace face(section(end), Standard_True);
    if (!face.IsDone()) return Fail(err::NotDone, folding);
    sides.push_back(face.Face());
  }
  BodyPtr solid;
  if (!SewSolid(sides, solid, tolerance).ok()) return Fail(err::NotDone, folding);
  out = Data(*solid).shape;
  return {};
}

// The parts past the centres about the bend between from and to, in one
// solid, each started a thousandth of its radius past where it stands out
// of the crease (short of it the two agree closely about the bend's
// tightest place, which no fuse takes), or past its centre where it stands
// out from there.
Outcome Tongue(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law, const CreaseBack& back,
               double from, double to, double tolerance, const char* folding, TopoDS_Shape& out, bool levelAtEnd[2],
               bool& thin) {
  const double tight = Tightest(sweep, from, to);
  // The distance must keep one value about the tightest place; where it
  // still keeps it at an end (where the triangles stop passing their
  // centres), the parts beyond that end are swept apart.
  const double level = DistanceOnLaw(law, tight), h = 1e-3 * (to - from);
  for (const double t : {tight - h, tight + h})
    if (std::fabs(DistanceOnLaw(law, t) - level) > 1e-12 * level) return Fail(err::NotDone, folding);
  for (int end = 0; end < 2; ++end)
    levelAtEnd[end] = !(DistanceOnLaw(law, end == 0 ? from : to) < level * (1 - 1e-12));
  UnderCrease under(sweep);
  const auto beyond = [&](double t) { return StandsOut(sweep, under, t) > 1 / CreasePlaceAt(sweep, t).bend; };
  const double tightCentre = 1 / CreasePlaceAt(sweep, tight).bend;
  const double tightStands = StandsOut(sweep, under, tight, kSameDepth);
  if (!(tightStands > tightCentre)) return Fail(err::NotDone, folding);
  const bool apart = tightStands - tightCentre > kStandsApart * kTongueStart * tightCentre;
  // Out from the tightest place either way to where the parts stand out
  // from their centres (or to the tongue's end, where the distance falls
  // only a little): the pieces are lofted apart there, where their starts
  // turn (where the tongue has such a piece).
  double low = from, high = to;
  for (const double end : {from, to})
    for (int i = 1; i <= kOutwardSteps && apart; ++i) {
      const double t = tight + (end - tight) * i / kOutwardSteps;
      if (beyond(t)) continue;
      (end < tight ? low : high) = Halve(tight + (end - tight) * (i - 1) / kOutwardSteps, t, beyond);
      break;
    }
  // A part started at its very centre has its sloping side's start run
  // along the side itself (the centre moves along the section's normal), a
  // face folded flat onto its own edge: whether the crossing check finds it
  // crossing itself there then depends on the part's size, not its shape.
  // Started a little past the centre, the side leaves its start at an angle.
  const auto startAt = [&](const CreasePlace& p) {
    const double centre = 1 / p.bend;
    const double stands = apart && p.t > low && p.t < high ? std::max(StandsOut(sweep, under, p.t), centre) : centre;
    return stands + (apart ? kTongueStart : kLevelTongueStart) * centre;
  };
  // Where the level stretch runs on well past the tongue's ends, the
  // triangles across the bend reach over every part short of the distance:
  // each part then starts past it, wholly above the flat face, and takes
  // nothing; no tongue is made (out stays empty). Fused all the same, such
  // a tongue, thin about its ends (its start runs nearly along the normals
  // there), was crossed there by the faces where the crease's triangles
  // end, and the fuse left its top faces' wires open.
  bool takes = false;
  thin = true;
  for (int i = 0; i <= 2 * kOutwardSteps && thin; ++i) {
    const CreasePlace p = CreasePlaceAt(sweep, from + (to - from) * i / (2 * kOutwardSteps));
    const double start = startAt(p), d = DistanceOnLaw(law, p.t);
    takes = takes || start < d;
    thin = start > d * (1 - kThinTongue);
  }
  if (!takes) return {};
  const auto section = [&](double t) {
    const CreasePlace p = CreasePlaceAt(sweep, t);
    return back(p, startAt(p), nullptr);
  };
  return Lofted(sweep, section, apart ? std::vector<double>{from, low, high, to} : std::vector<double>{from, to},
                tolerance, folding, out);
}

// How far along the normal at t, sought from the crease's cut there out,
// the section's part past the bend's axis first stands out of the crease,
// or where it is cut where it stands out nowhere. Just past the cut the
// nearest triangle is still the section's own (the crease's face across
// the axis stands nearly upright there), so it is halved between samples
// even where the first stands out.
double StandsOutPastCut(const CreaseSweep& sweep, UnderCrease& under, double t) {
  const CreasePlace place = CreasePlaceAt(sweep, t);
  double partner = 0;
  const double far = sweep.extent(place.t), cut = NearestCut(Nearest(sweep), t, far, partner);
  const auto covered = [&](double u) { return under(place, u); };
  double in = cut;
  for (int i = 1; i <= kStandingSteps; ++i) {
    const double u = cut + (far - cut) * i / kStandingSteps;
    if (!covered(u)) return Halve(in, u, covered);
    in = u;
  }
  return far;
}

// The parts past the bend's axis of the triangles beyond a tongue's end
// (from end on away from the tongue, dir -1 or +1) where the distance is
// still level there: short of their centres, they stand out of the crease
// from about its cut, the nearest triangles across the axis being those
// farther from the bend, where the distance has fallen. Swept from where
// each stands out (a thousandth of its radius past) to halfway between the
// distance and its cut (clear of the crease's faces at the cut), out to
// where the triangles stop reaching the axis below the flat face, with tops
// of their own (so that no faces coincide with the tongue's or the
// crease's); the tongue's end face and this piece's lie in one plane apart
// from each other.
Outcome Beyond(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law, const CreaseBackTo& back,
               double end, double dir, double step, double tolerance, const char* folding, TopoDS_Shape& out) {
  const CreaseSweep nearest = Nearest(sweep);
  const auto reaches = [&](double t) {
    double partner = 0;
    return NearestCut(nearest, t, sweep.extent(t), partner) < DistanceOnLaw(law, t);
  };
  double outer = end;
  for (int i = 1; i <= kOutwardSteps && outer == end; ++i)
    if (!reaches(end + dir * step * i)) outer = Halve(end + dir * step * (i - 1), end + dir * step * i, reaches);
  if (outer == end) return Fail(err::NotDone, folding);
  UnderCrease under(sweep);
  const auto section = [&](double t) {
    const CreasePlace p = CreasePlaceAt(sweep, t);
    const double far = sweep.extent(p.t);
    const double start = std::min(StandsOutPastCut(sweep, under, t), DistanceOnLaw(law, t)) + kTongueStart / p.bend;
    return back(p, start, (DistanceOnLaw(law, t) + far) / 2, nullptr);
  };
  return Lofted(sweep, section, {std::min(end, outer), std::max(end, outer)}, tolerance, folding, out);
}

// How near the triangles at the ends of the level stretch about the
// tightest place between from and to (the law's nearest points either side
// of it, within the two) are cut to the centres of their bends, of the
// radius there: the nearer end's (1 where neither bends).
double FoldNearness(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law, double from,
                    double to) {
  const BRepAdaptor_Curve curve(sweep.edge);
  const double period = curve.LastParameter() - curve.FirstParameter();
  const double tight = Tightest(sweep, from, to);
  const CreaseSweep nearest = Nearest(sweep);
  double nearness = 1;
  for (const double way : {-1.0, 1.0}) {
    double end = way < 0 ? from : to;
    for (const auto& point : law)
      for (const double shift : {-period, 0.0, period}) {
        const double b = point.first + shift;
        if ((b - tight) * way > 1e-9 * period && (end - b) * way > 0) end = b;
      }
    const CreasePlace place = CreasePlaceAt(sweep, end);
    double partner = 0;
    const double cut = NearestCut(nearest, end, sweep.extent(end), partner);
    if (place.bend > 0) nearness = std::min(nearness, 1 - cut * place.bend);
  }
  return nearness;
}

}  // namespace

OrdinaryCloseFolds::OrdinaryCloseFolds() { ordinaryCloseFolds = true; }

OrdinaryCloseFolds::~OrdinaryCloseFolds() { ordinaryCloseFolds = false; }

int CloseFoldsLofted() { return closeFoldsLofted; }

Outcome LevelPastBend(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law,
                      const CreaseSection& triangle, const CreaseBack& back, const CreaseBackTo& beyond,
                      const std::function<double(const TopoDS_Shape&)>& taken, double tolerance, const char* folding,
                      TopoDS_Shape& out, std::vector<Bnd_Box>& bounds, bool& beyondMade, std::vector<double>& pits) {
  beyondMade = false;
  const BRepAdaptor_Curve curve(sweep.edge);
  const double first = curve.FirstParameter(), period = curve.LastParameter() - first;
  // Made round a closed edge only: an open one's tongue would run off its ends.
  const bool closed = BRep_Tool::IsClosed(sweep.edge) ||
                      curve.Value(first).Distance(curve.Value(first + period)) < Precision::Confusion();
  if (!closed || !sweep.extent || !sweep.depth || !back) return Fail(err::NotDone, folding);
  // The stretches whose triangles pass their centres within their cut.
  const auto passes = [&](double t) {
    const CreasePlace p = CreasePlaceAt(sweep, t);
    return p.bend > 0 && 1 / p.bend < sweep.extent(p.t);
  };
  const auto at = [&](int k) { return first + period * k / kLevelSamples; };
  int start = 0;
  while (start < kLevelSamples && passes(at(start))) ++start;
  if (start == kLevelSamples) return Fail(err::NotDone, folding);
  std::vector<TopoDS_Shape> tongues;
  // Where the tongues that barely reach below the flat face lie in tongues.
  std::vector<std::size_t> thinTongues;
  bool closeFold = false;
  for (int k = start; k < start + kLevelSamples; ++k) {
    if (passes(at(k)) || !passes(at(k + 1))) continue;
    int e = k + 1;
    while (passes(at(e))) ++e;
    const double from = Halve(at(k + 1), at(k), passes), to = Halve(at(e - 1), at(e), passes);
    const double nearness = FoldNearness(sweep, law, from, to);
    if (nearness < kNearFold) pits.push_back(Tightest(sweep, from, to));
    closeFold = closeFold || nearness < kCloseFold;
    TopoDS_Shape tongue;
    bool levelAtEnd[2] = {false, false}, thin = false;
    if (Outcome made = Tongue(sweep, law, back, from, to, tolerance, folding, tongue, levelAtEnd, thin); !made.ok())
      return made;
    bounds.emplace_back();
    if (!tongue.IsNull()) {
      if (thin) thinTongues.push_back(tongues.size());
      tongues.push_back(tongue);
      BRepBndLib::AddOptimal(tongue, bounds.back(), Standard_False);
    }
    for (int end = 0; end < 2; ++end) {
      if (!levelAtEnd[end]) continue;
      if (!beyond) return Fail(err::NotDone, folding);
      TopoDS_Shape piece;
      if (Outcome made = Beyond(sweep, law, beyond, end == 0 ? from : to, end == 0 ? -1 : 1, (to - from) / kOutwardSteps,
                                tolerance, folding, piece);
          !made.ok())
        return made;
      tongues.push_back(piece);
      BRepBndLib::AddOptimal(piece, bounds.back(), Standard_False);
      beyondMade = true;
    }
    if (bounds.back().IsVoid()) bounds.pop_back();
    k = e - 1;
  }
  if (tongues.empty()) return Fail(err::NotDone, folding);
  // The triangles cut where the edge stops being the nearest to them.
  CreaseSweep nearest = Nearest(sweep);
  nearest.sections = closeFold && !ordinaryCloseFolds ? kCloseFoldSections : kCreaseSections;
  if (nearest.sections == kCloseFoldSections) ++closeFoldsLofted;
  TopoDS_Shape crease;
  if (!CreasedSweepSolid(nearest, triangle, tolerance, crease).ok()) return Fail(err::NotDone, folding);
  // A tongue that reaches below the flat face only where its parts start
  // about the centres of curvature, the distance there about the bend's
  // radius, takes next to nothing (its footprint on the face a sliver
  // along the cusp of the triangles' ends there): fused, the joined body's
  // faces were left open about it (1.4 level over 0.05 of the turn either
  // side of the tests' oval's bends, its parts within 0.0024 of the
  // distance). Such a tongue is left out (its box kept, for the crossing
  // check of the pieces beyond it).
  if (!thinTongues.empty()) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(crease, props);
    const double least = kTongueTakesNothing * std::fabs(props.Mass());
    for (auto it = thinTongues.rbegin(); it != thinTongues.rend(); ++it)
      if (taken(tongues[*it]) < least) tongues.erase(tongues.begin() + static_cast<std::ptrdiff_t>(*it));
    if (tongues.empty()) return Fail(err::NotDone, folding);
  }
  double largest = 0;
  for (const auto& point : law) largest = std::max(largest, point.second);
  gp_Trsf up;
  if (largest > 0 && largest < kFuseSize) up.SetScale(curve.Value(first), kFuseSize / largest);
  const auto scaled = [](const TopoDS_Shape& shape, const gp_Trsf& by) {
    return by.Form() == gp_Identity ? shape : BRepBuilderAPI_Transform(shape, by, Standard_True).Shape();
  };
  TopTools_ListOfShape arguments, tools;
  arguments.Append(scaled(crease, up));
  for (const TopoDS_Shape& tongue : tongues) tools.Append(scaled(tongue, up));
  BRepAlgoAPI_Fuse joined;
  joined.SetArguments(arguments);
  joined.SetTools(tools);
  // Most of the crease's edges whose boxes meet a tongue's face lie apart
  // from it, and up to half of its faces: boxes along the shapes part them
  // before they are intersected.
  joined.SetUseOBB(Standard_True);
  joined.Build();
  if (!joined.IsDone() || joined.HasErrors()) return Fail(err::NotDone, folding);
  std::optional<TopoDS_Shape> solid;
  for (TopExp_Explorer it(joined.Shape(), TopAbs_SOLID); it.More(); it.Next()) {
    if (solid) return Fail(err::NotDone, folding);
    solid = scaled(it.Current(), up.Inverted());
  }
  if (!solid) return Fail(err::NotDone, folding);
  // Where the pieces meet badly the fuse leaves faces that do not pass the
  // check.
  if (!BRepCheck_Analyzer(*solid).IsValid()) return Fail(err::NotDone, folding);
  out = *solid;
  return {};
}

}  // namespace kern::detail
