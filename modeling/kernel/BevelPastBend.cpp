#include "kernel/src/BevelPastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/src/BevelPastAxis.h"
#include "kernel/src/BlendMessages.h"
#include "kernel/src/CreasedSweep.h"
#include "kernel/src/InnerEdges.h"
#include "kernel/src/LevelPastBend.h"
#include "kernel/src/Progress.h"
#include "kernel/src/Searches.h"
#include "kernel/src/SelfInterference.h"

namespace kern::detail {

namespace {

const char* const kBevelFailed = "The bevel's solid could not be made.";
const char* const kFolding =
    "A bevel cannot change its distance like this where it passes the tightest of a bend tighter than the distance "
    "(its triangles would fold over their neighbours): give it one distance there.";
const char* const kPeakOff =
    "A bevel that peaks where it passes a bend tighter than its distance must peak at the tightest of the bend (its "
    "triangles would fold over their neighbours): move the peak there.";
const char* const kSeam =
    "A bevel that passes a bend of its closed edge tighter than its distance can step at the edge's seam only where "
    "its triangles do not meet across the bend: end it with the distance it starts with.";
const char* const kBevelOpenAtBend =
    "A bevel that passes a bend of its edge tighter than its distance cannot end where its triangles meet across the "
    "bend: end the edge clear of the bend.";

// Samples along the edge at which its bend is measured.
constexpr int kBevelSamples = 360;
// Panels of Gauss's rule between the law's places and the edge's turns on
// which what the triangles hold is summed: along a spline's many spans 16
// strayed from the union (within 1e-6 of the body taken) by up to 1.3e-5
// of it, 64 by 3.7e-6, 256 by 1.4e-7 (in 5 ms).
constexpr int kHoldsPanels = 256;
// The radius of the pit at a tongue's tip, of the bend's radius there.
constexpr double kTonguePit = 0.002;
// A level bend's pit is fused scaled up to this largest distance where less
// (as the bend's pieces are).
constexpr double kPitFuseSize = 2;
// The library's crossing check meets faces within tolerances of a fixed
// size: a level bend's union is checked scaled up to this largest distance
// where less. On the tests' oval, level over 0.002 of the turn either side
// of the bends, a long face of the crease over the level stretch was found
// crossing itself at its own size and at 2 times it, not at 4 or more (the
// body so made passed every check and was on the union by columns; with
// the pit that crease now takes at its middle, it passes at its size).
constexpr double kCheckedSize = 10;
// How far the start of a part beyond a level bend's tongue leans back
// towards the edge, of its height: the crease's face it crosses there
// stands nearly upright, and started straight across the normal the two
// met so nearly along each other that the fuse took the part for lying
// inside the crease.
constexpr double kBeyondLean = 0.25;

// The edge's point, in-plane normal (binormal x tangent) and its curvature
// towards that normal.
struct BevelPlace {
  gp_Pnt at;
  gp_Dir normal;
  double bend = 0;
};

BevelPlace PlaceAt(const BRepAdaptor_Curve& curve, const gp_Dir& binormal, double t) {
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  const gp_Dir normal(gp_Vec(binormal).Crossed(d1));
  return {p, normal, speed > 0 ? d2.Dot(gp_Vec(normal)) / (speed * speed) : 0.0};
}

// The bevel's triangle at a place, in the frame of its flat leg (towards
// the bend) and its other leg, cut at the distance cut along the normal:
// the back past the corner, the cut's ends behind the corner and on the
// far side, and its long side run on past the other leg's end, so that it
// crosses the other face there rather than standing on it (the cut misses
// a solid whose edge only lies on the face, as a small one's does).
// Its top lies top out along the other leg past the flat face.
TopoDS_Wire Triangle(const CreasePlace& place, const gp_Dir& binormal, double otherNormal, double otherBinormal,
                     double d, double reach, double top, double cut, std::optional<TopoDS_Edge>* cutEdge) {
  const gp_Vec l(place.normal), b(binormal);
  const gp_Vec r = l * otherNormal + b * otherBinormal;
  const double a1 = cut + top * otherNormal, a2 = (cut - d * otherNormal) / (1 - otherNormal);
  const auto point = [&](double alpha, double beta) { return place.at.Translated(l * alpha + r * beta); };
  BRepBuilderAPI_MakePolygon polygon(point(-reach, -top), point(a1, -top), point(a2, d - a2),
                                     point(-reach / 2, d + reach / 2), Standard_True);
  if (cutEdge) {
    int k = 0;
    for (TopExp_Explorer it(polygon.Wire(), TopAbs_EDGE); it.More(); it.Next(), ++k)
      if (k == 1) *cutEdge = TopoDS::Edge(it.Current());
  }
  return polygon.Wire();
}

// The triangle's part past the centre of its bend from start along the
// normal, below its top (as Triangle's): where its long side meets the top.
TopoDS_Wire BackTriangle(const CreasePlace& place, const gp_Dir& binormal, double otherNormal, double otherBinormal,
                         double d, double top, double start, std::optional<TopoDS_Edge>* startEdge) {
  const gp_Vec l(place.normal), b(binormal);
  const gp_Vec r = l * otherNormal + b * otherBinormal;
  const auto point = [&](double alpha, double beta) { return place.at.Translated(l * alpha + r * beta); };
  const double a = (start - d * otherNormal) / (1 - otherNormal);
  BRepBuilderAPI_MakePolygon polygon(point(start + top * otherNormal, -top), point(a, d - a), point(d + top, -top),
                                     Standard_True);
  if (startEdge) {
    TopExp_Explorer it(polygon.Wire(), TopAbs_EDGE);
    *startEdge = TopoDS::Edge(it.Current());
  }
  return polygon.Wire();
}

// The same part from start to end along the normal, below its top: cut
// across the normal at end as at start; at start leaning back towards the
// edge by lean of its height, when given.
TopoDS_Wire BackQuad(const CreasePlace& place, const gp_Dir& binormal, double otherNormal, double otherBinormal,
                     double d, double top, double start, double end, std::optional<TopoDS_Edge>* startEdge,
                     double lean = 0) {
  const gp_Vec l(place.normal), b(binormal);
  const gp_Vec r = l * otherNormal + b * otherBinormal;
  const auto point = [&](double alpha, double beta) { return place.at.Translated(l * alpha + r * beta); };
  const auto side = [&](double at) { return (at - d * otherNormal) / (1 - otherNormal); };
  const double back = lean * (d - side(start) + top);
  BRepBuilderAPI_MakePolygon polygon(point(start + top * otherNormal - back, -top), point(side(start), d - side(start)),
                                     point(side(end), d - side(end)), point(end + top * otherNormal, -top),
                                     Standard_True);
  if (startEdge) {
    TopExp_Explorer it(polygon.Wire(), TopAbs_EDGE);
    *startEdge = TopoDS::Edge(it.Current());
  }
  return polygon.Wire();
}

// The parameter taken onto the edge: round a closed edge's period, else
// held at its ends.
double OnEdge(const TopoDS_Edge& edge, const BRepAdaptor_Curve& curve, double t) {
  const double first = curve.FirstParameter(), period = curve.LastParameter() - first;
  if (!BRep_Tool::IsClosed(edge)) return std::clamp(t, first, first + period);
  const double s = std::fmod(t - first, period);
  return first + (s < 0 ? s + period : s);
}

// Whether the law peaks (a point deeper than its neighbours on both sides)
// on the flank of a bend, off its tightest place, falling from the peak
// through that place, and the triangles pass the bend's centre from
// somewhere between the two on to the tightest place (the peak's own may
// fall short of its centre). Between the peak and the tightest place the
// triangles still deepen towards the peak past their centres, so that
// their own neighbours take them over there as well as the parts across
// the bend: the union is neither a tongue about one middle nor a wall.
bool PeaksOffTightest(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double period = curve.LastParameter() - curve.FirstParameter();
  const bool closed = BRep_Tool::IsClosed(bevel.edge);
  const auto wrap = [&](double t) { return OnEdge(bevel.edge, curve, t); };
  const auto bend = [&](double t) { return std::fabs(PlaceAt(curve, bevel.binormal, wrap(t)).bend); };
  const auto passes = [&](double t) { return bend(t) * DistanceOnLaw(law, wrap(t)) >= 1; };
  const std::size_t n = law.size();
  const double step = period / (2 * kBevelSamples);
  for (std::size_t i = 0; i < n; ++i) {
    const bool wraps = closed && n > 2;
    if ((i == 0 || i + 1 == n) && !wraps) continue;
    const double before = law[i > 0 ? i - 1 : n - 2].second, after = law[i + 1 < n ? i + 1 : 1].second;
    const double t = law[i].first;
    if (!(law[i].second > before && law[i].second > after)) continue;
    // Up the bend to its tightest place, within a step: once the triangles
    // pass their centres they pass on to it, the distance falling all the
    // way and on past it (not a dip there).
    const auto distance = [&](double s) { return DistanceOnLaw(law, wrap(s)); };
    const double way = bend(t + step) > bend(t - step) ? 1 : -1;
    double at = t;
    bool reached = passes(t), inside = true;
    for (int k = 0; k < 2 * kBevelSamples && inside && bend(at + way * step) > bend(at); ++k) {
      inside = distance(at + way * step) <= distance(at);
      at += way * step;
      const bool through = passes(at);
      inside = inside && (through || !reached), reached = reached || through;
    }
    if (!inside || !reached || !(distance(at + way * step) < distance(at))) continue;
    if (std::fabs(LargestBetween(at - step, at + step, bend) - t) > 1e-5 * period) return true;
  }
  return false;
}

// Whether the law is level through the tightest place of the bend at any
// of the tongues' middles (within a sample either side of it).
bool LevelAtTightest(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law,
                     const std::vector<CreaseTongue>& tongues) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double period = curve.LastParameter() - curve.FirstParameter();
  const auto wrap = [&](double t) { return OnEdge(bevel.edge, curve, t); };
  const double step = period / kBevelSamples, h = 1e-5 * period;
  const auto bend = [&](double t) { return std::fabs(PlaceAt(curve, bevel.binormal, wrap(t)).bend); };
  const auto distance = [&](double t) { return DistanceOnLaw(law, wrap(t)); };
  for (const CreaseTongue& tongue : tongues) {
    const double tight = LargestBetween(tongue.middle - step, tongue.middle + step, bend);
    const double at = distance(tight);
    if (std::fabs(distance(tight - h) - at) <= 1e-12 * at && std::fabs(distance(tight + h) - at) <= 1e-12 * at)
      return true;
  }
  return false;
}

// The shape with the edges left inside its faces taken out of them: where
// the walls meet the pit's side nearly tangentially, the fuse may keep
// pieces of their crossing inside the faces beside the pit, which leave
// the solid's faces unjoined along them.
TopoDS_Shape WithoutInnerEdges(const TopoDS_Shape& shape) {
  BRepTools_ReShape reshape;
  bool changed = false;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current().Oriented(TopAbs_FORWARD));
    bool inner = false;
    for (TopoDS_Iterator wire(face); wire.More() && !inner; wire.Next())
      for (TopoDS_Iterator edge(wire.Value()); edge.More() && !inner; edge.Next())
        inner = edge.Value().Orientation() == TopAbs_INTERNAL;
    if (!inner) continue;
    reshape.Replace(face, FaceWithoutEdges(face, [](const TopoDS_Shape& edge) {
                      return edge.Orientation() == TopAbs_INTERNAL;
                    }));
    changed = true;
  }
  return changed ? reshape.Apply(shape) : shape;
}

// The places along the edge where it bends most or least (rising; round a
// closed edge, within one turn from its start): between two the bend rises
// or falls all the way (the middle of a stretch of one bend where it keeps
// that bend to its rounding).
std::vector<double> BendTurns(const BendBevel& bevel) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const double step = (last - first) / kBevelSamples;
  const bool closed = BRep_Tool::IsClosed(bevel.edge);
  const auto wrap = [&](double t) { return OnEdge(bevel.edge, curve, t); };
  const auto bend = [&](double t) { return std::fabs(PlaceAt(curve, bevel.binormal, wrap(t)).bend); };
  std::vector<double> samples;
  double scale = 0;
  for (int k = 0; k <= kBevelSamples; ++k) {
    samples.push_back(bend(first + step * k));
    scale = std::max(scale, samples.back());
  }
  // The way the bend goes from each sample to the next, nought where it
  // keeps its value to its rounding.
  std::vector<int> way;
  for (int k = 0; k < kBevelSamples; ++k) {
    const double rise = samples[k + 1] - samples[k];
    way.push_back(std::fabs(rise) <= 1e-9 * scale ? 0 : rise > 0 ? 1 : -1);
  }
  const int n = kBevelSamples;
  const auto from = std::find_if(way.begin(), way.end(), [](int w) { return w != 0; });
  if (from == way.end()) return {};
  const int start = static_cast<int>(from - way.begin());
  std::vector<double> turns;
  // From the last step that changed the bend (ending at sample since), on
  // to the next that does the other way: a turn between.
  int previous = way[start], since = start + 1;
  const int end = closed ? start + n + 1 : n;
  for (int k = start + 1; k < end; ++k) {
    const int w = way[k % n];
    if (w == 0) continue;
    if (w != previous) {
      double at = first + step * (since + k) / 2;
      if (since == k)
        at = previous > 0 ? LargestBetween(at - step, at + step, bend)
                          : LargestBetween(at - step, at + step, [&](double t) { return -bend(t); });
      turns.push_back(wrap(at));
    }
    previous = w, since = k + 1;
  }
  std::sort(turns.begin(), turns.end());
  return turns;
}

}  // namespace

bool BevelFolds(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  // The triangle's corners across the normal, per unit of distance: the
  // legs' ends and the point it reaches out to past the corner.
  const double across[] = {bevel.leftNormal, bevel.rightNormal, -(bevel.leftNormal + bevel.rightNormal)};
  for (int k = 0; k <= kBevelSamples * 2; ++k) {
    const double t = first + (last - first) * k / (kBevelSamples * 2);
    const BevelPlace place = PlaceAt(curve, bevel.binormal, t);
    const double d = DistanceOnLaw(law, t);
    for (const double u : across)
      if (place.bend * u * d >= 1 - 1e-9) return true;
  }
  return false;
}

namespace {

Outcome UnionPastBend(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out,
                      bool* fineJoin, bool* levelBend) {
  if (fineJoin) *fineJoin = false;
  if (levelBend) *levelBend = false;
  // The leg in the edge's plane runs towards the bend (sense +1 along the
  // normal, or -1); the other leg's share along it.
  const bool leftFlat = std::fabs(bevel.leftBinormal) < 1e-9, rightFlat = std::fabs(bevel.rightBinormal) < 1e-9;
  if (leftFlat == rightFlat) return Fail(err::NotDone, kBlendFacesCross);
  const double sense = (leftFlat ? bevel.leftNormal : bevel.rightNormal) > 0 ? 1 : -1;
  const double otherNormal = sense * (leftFlat ? bevel.rightNormal : bevel.leftNormal);
  const double otherBinormal = leftFlat ? bevel.rightBinormal : bevel.leftBinormal;
  if (otherNormal >= 1 - 1e-9) return Fail(err::NotDone, kBlendFacesCross);
  double d = 0, least = law.front().second;
  for (const auto& point : law) d = std::max(d, point.second), least = std::min(least, point.second);
  // The most the cut may be: past it the largest section would not stay
  // convex; the triangles reach back past the corner so far that the
  // smallest keeps as much short of that as the largest.
  const double most = d + d / 2 * (1 - otherNormal);
  const double reach = std::max(d, (most - least) / (1 - otherNormal) + d / 2);
  // The other leg's end reaches the bend along the normal; the triangle's
  // back lies outside the bend.
  CreaseSweep sweep{bevel.edge, bevel.binormal, sense, most, otherNormal * d};
  sweep.failed = kBevelFailed;
  // An open edge's bevel ends at its end triangles, as an ordinary one does.
  sweep.creasedEnd = kBevelOpenAtBend;
  sweep.unpaired = kFolding;
  sweep.walls = true;
  // Where the distance changes, the triangle reaching deepest on the line
  // across the edge's plane takes a point over: the long side's depth there
  // falls by as much as the distance along the normal, from the distance.
  if (least < d) sweep.depth = [&law](double t, double u) { return DistanceOnLaw(law, t) - u; };
  // The cut where the triangles do not crease lies past the far corner and
  // short of the crease where it is farthest from the edge: the bevel
  // creases in stretches between places where it does not.
  SampleCuts measured;
  const double farthest = FarthestCut(sweep, most, &measured);
  if (!(farthest > d * (1 + 1e-3)))
    return Fail(err::NotDone, "The bevel would take the whole face inside its edge.");
  if (farthest < most) sweep.free = (d + farthest) / 2;
  // Every triangle reaches as far past its corner as the largest, so that
  // it meets no triangle far across the body there, and two that meet
  // where their reaches end meet at one depth.
  if (least < d) sweep.extent = [&law, past = sweep.free - d](double t) { return DistanceOnLaw(law, t) + past; };
  if (least < d) {
    // Round a closed edge the triangles of its start and end may step.
    if (std::fabs(law.front().second - law.back().second) > 1e-12 * d) sweep.stepsAtSeam = kSeam;
    for (const auto& point : law) sweep.breaks.push_back(point.first);
  }
  double top = reach;
  const CreaseSection triangle = [&](const CreasePlace& place, double cut, std::optional<TopoDS_Edge>* cutEdge) {
    return Triangle(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), reach, top, cut,
                    cutEdge);
  };
  Outcome made = CreasedSweepSolid(sweep, triangle, 1e-6 * std::max(1.0, d), out, &measured);
  if (made.ok() || made.text != kFolding) return made;
  // Where the distance falls away from a bend tighter than it, the parts of
  // the triangles past their centres reach deepest about the bend: the
  // union is swept as a sheet of the triangles from the edge, a tongue of
  // those parts, and walls between them. Above the body every triangle is
  // cut short (what lies there takes nothing), so that they meet only where
  // they take material.
  const double margin = d / 20;
  top = 2 * margin;
  sweep.free = d + margin;
  sweep.extent = [&law, margin](double t) { return DistanceOnLaw(law, t) + margin; };
  sweep.back = [&](const CreasePlace& place, double start, std::optional<TopoDS_Edge>* startEdge) {
    return BackTriangle(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), top, start,
                        startEdge);
  };
  sweep.backTo = [&](const CreasePlace& place, double start, double end, std::optional<TopoDS_Edge>* startEdge) {
    return BackQuad(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), top, start, end,
                    startEdge);
  };
  // The point u along the normal at a place and depth into the body.
  const auto below = [&](const CreasePlace& place, double u, double depth) {
    return place.at.Translated(gp_Vec(place.normal) * u + gp_Vec(bevel.binormal) * (otherBinormal > 0 ? depth : -depth));
  };
  // A tongue refused for folding, its sweep made or not, says to move a
  // peak off the tightest place there.
  const auto folding = [&]() { return PeaksOffTightest(bevel, law) ? kPeakOff : kFolding; };
  // The frame of the flat face at the edge's start, z into the body.
  const CreasePlace start = CreasePlaceAt(sweep, BRepAdaptor_Curve(bevel.edge).FirstParameter());
  const gp_Pnt corner = below(start, 0, 0);
  const gp_Dir into(gp_Vec(corner, below(start, 0, 1)));
  const gp_Vec x(start.normal), y = gp_Vec(into).Crossed(x), z(into);
  // A box about the bounds with a margin, in the frame of the flat face,
  // cut at the face: what lies across it from the triangles' tops (none
  // where nothing does).
  const auto underFace = [&](const Bnd_Box& bounds) -> std::optional<TopoDS_Shape> {
    double xmin, ymin, zmin, xmax, ymax, zmax;
    bounds.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const double px : {xmin, xmax})
      for (const double py : {ymin, ymax})
        for (const double pz : {zmin, zmax}) {
          const gp_Vec v(corner, gp_Pnt(px, py, pz));
          const double along[3] = {v.Dot(x), v.Dot(y), v.Dot(z)};
          for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], along[i]), high[i] = std::max(high[i], along[i]);
        }
    for (int i = 0; i < 3; ++i) low[i] -= margin, high[i] += margin;
    low[2] = std::max(low[2], 0.0);
    if (!(high[2] > low[2])) return std::nullopt;
    const gp_Ax2 frame(corner.Translated(x * low[0] + y * low[1] + z * low[2]), into, start.normal);
    return BRepPrimAPI_MakeBox(frame, high[0] - low[0], high[1] - low[1], high[2] - low[2]).Shape();
  };
  // The volume of a piece inside the body (all of it where not measured).
  const auto taken = [&](const TopoDS_Shape& piece) {
    Bnd_Box bounds;
    BRepBndLib::Add(piece, bounds);
    const std::optional<TopoDS_Shape> box = underFace(bounds);
    if (!box) return 0.0;
    Handle(InterruptIndicator) progress = new InterruptIndicator(true);
    BRepAlgoAPI_Common inside(piece, *box, progress->Start());
    if (progress->Broken() || !inside.IsDone() || inside.HasErrors()) return HUGE_VAL;
    GProp_GProps props;
    BRepGProp::VolumeProperties(inside.Shape(), props);
    return std::fabs(props.Mass());
  };
  std::vector<CreaseTongue> tongues;
  // The tightest places of the level bends whose creases take a pit.
  std::vector<double> pits;
  TopoDS_Shape swept;
  bool level = false;
  made = CreasedSweepSolid(sweep, triangle, 1e-6 * std::max(1.0, d), swept, nullptr, &tongues);
  // Level through the tightest place of a bend, the peak's tongue made
  // there meets its walls wherever in the level stretch the mates meet
  // first, not at the tightest place (level over 0.0003 of the turn either
  // side of the tests' oval's bends, 2.2e-4 rad off it, the bevel took
  // 1.3e-6 of the union too little, as level 6.6e-7, and along the pocket's
  // floor 1.3e-6 and 7.1e-7): it is made as a level bend, and kept
  // where that is not made (over 0.0001 either side, 6.3e-4 rad off, 3.8e-7
  // too little).
  std::optional<std::pair<TopoDS_Shape, std::vector<CreaseTongue>>> asPeak;
  if (made.ok() && LevelAtTightest(bevel, law, tongues)) {
    asPeak.emplace(swept, tongues);
    made = Fail(err::NotDone, kFolding);
  }
  if (!made.ok()) {
    if (made.text == kFolding && PeaksOffTightest(bevel, law)) return Fail(err::NotDone, kPeakOff);
    // Level about each bend before falling, the triangles about its middle
    // meet as an ordinary crease and the tongue stands only past them: the
    // two are made apart and fused, along a convex edge or a pocket's floor
    // alike (the fill there is the same union). The tongue's tops lie below
    // the triangles' so that no faces of the two coincide.
    if (made.text != kFolding) return made;
    const double backTop = 1.5 * margin;
    const CreaseBack lowBack = [&](const CreasePlace& place, double start, std::optional<TopoDS_Edge>* startEdge) {
      return BackTriangle(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), backTop,
                          start, startEdge);
    };
    // The parts beyond a tongue still level at its end, their tops apart
    // from both.
    const double beyondTop = 1.25 * margin;
    const CreaseBackTo beyondBack = [&](const CreasePlace& place, double start, double end,
                                        std::optional<TopoDS_Edge>* startEdge) {
      return BackQuad(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), beyondTop, start,
                      end, startEdge, kBeyondLean);
    };
    std::vector<Bnd_Box> bounds;
    bool beyondMade = false;
    // Its pieces' lofts are fitted as closely for their size as at a unit
    // distance.
    sweep.loft = kLoftTolerance * std::min(1.0, d);
    made = LevelPastBend(sweep, law, triangle, lowBack, beyondBack, taken, 1e-6 * std::max(1.0, d), kFolding, swept,
                         bounds, beyondMade, pits);
    if (!made.ok() && (!asPeak || made.error == err::Interrupted)) return made;
    if (made.ok()) {
      // Its tongues are checked for crossings below the flat face as a
      // peak's are, scaled up where small.
      level = true;
      if (fineJoin) *fineJoin = beyondMade;
      if (levelBend) *levelBend = true;
      tongues.clear();
      for (const Bnd_Box& box : bounds) tongues.push_back({0, box});
    } else {
      std::tie(swept, tongues) = *asPeak;
      pits.clear();
      made = {};
    }
  }
  // The walls of a tongue meet tangentially over the centre of the bend at
  // its middle: a small pit there, down past the deepest the triangles
  // reach about it, parts them. It takes no more than its radius cubed
  // (about) that the triangles leave. So does a level bend's crease whose
  // triangles are all cut about the centre of their bend (a short level
  // stretch), where their long sides fold over each other: fused at its
  // size, the pit was not joined to the body at a fifth of the tests' oval,
  // so it is fused scaled up as the level bend's pieces are.
  const double slope = std::fabs(otherBinormal) / (1 - otherNormal);
  const auto fusePit = [&](double middle, Bnd_Box& bounds) -> Outcome {
    const CreasePlace place = CreasePlaceAt(sweep, middle);
    if (!(place.bend > 0)) return Fail(err::NotDone, folding());
    const double radius = 1 / place.bend, pit = kTonguePit * radius;
    const double floor = slope * (DistanceOnLaw(law, place.t) - radius + 2 * pit);
    const gp_Pnt bottom = below(place, radius, floor), rim = below(place, radius, -margin * slope);
    const gp_Vec up(bottom, rim);
    if (up.Magnitude() < pit) return Fail(err::NotDone, kBevelFailed);
    // Its seam runs across the plane where the crease's halves meet, not in
    // it: there the check found it meeting the edges where the halves' faces
    // meet (a peak 0.0002 to 0.0003 of the turn past the tests' oval's bend).
    BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(bottom, gp_Dir(up), gp_Dir(gp_Vec(place.normal).Crossed(up))), pit,
                                      up.Magnitude());
    BRepBndLib::Add(cylinder.Shape(), bounds);
    gp_Trsf scale;
    if (level && d < kPitFuseSize) scale.SetScale(corner, kPitFuseSize / d);
    const auto scaled = [](const TopoDS_Shape& shape, const gp_Trsf& by) {
      return by.Form() == gp_Identity ? shape : BRepBuilderAPI_Transform(shape, by, Standard_True).Shape();
    };
    Handle(InterruptIndicator) progress = new InterruptIndicator(true);
    BRepAlgoAPI_Fuse joined(scaled(swept, scale), scaled(cylinder.Shape(), scale), progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!joined.IsDone() || joined.HasErrors()) return Fail(err::NotDone, kBevelFailed);
    swept = scaled(WithoutInnerEdges(joined.Shape()), scale.Inverted());
    return {};
  };
  // A level bend's tongue starts clear of the cusp.
  if (!level)
    for (CreaseTongue& tongue : tongues)
      if (Outcome fused = fusePit(tongue.middle, tongue.bounds); !fused.ok()) return fused;
  // A level bend's pit is checked with the tongue beside it, in one box
  // holding both (any crossing of the pit's faces lies in its own box).
  for (const double middle : pits) {
    Bnd_Box pit;
    if (Outcome fused = fusePit(middle, pit); !fused.ok()) return fused;
    Bnd_Box near = pit;
    near.Enlarge(margin);
    const auto beside = std::find_if(tongues.begin(), tongues.end(),
                                     [&](const CreaseTongue& tongue) { return !tongue.bounds.IsOut(near); });
    if (beside == tongues.end())
      tongues.push_back({middle, pit});
    else
      beside->bounds.Add(pit);
  }
  // Where the distance falls away slowly the tongue runs long and its walls
  // may meet the sheet from the edge elsewhere than where they are sewn.
  // Only what lies across the flat face from the triangles' tops counts
  // (above it the tops meet as they may), and only about each tongue: a
  // face of the tongue's parts past the centres, its walls, ends or pit
  // meets another only inside its own box, which the box taken there holds
  // with a margin (the sections' parts before the tongue meet the rest as
  // an ordinary crease's sections do).
  gp_Trsf up;
  if (level && d < kCheckedSize) up.SetScale(corner, kCheckedSize / d);
  for (const CreaseTongue& tongue : tongues) {
    if (tongue.bounds.IsVoid()) return Fail(err::NotDone, kBevelFailed);
    const std::optional<TopoDS_Shape> box = underFace(tongue.bounds);
    if (!box) continue;
    Handle(InterruptIndicator) progress = new InterruptIndicator(true);
    BRepAlgoAPI_Common inside(swept, *box, progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (!inside.IsDone() || inside.HasErrors()) return Fail(err::NotDone, kBevelFailed);
    const TopoDS_Shape boxed =
        up.Form() == gp_Identity ? inside.Shape() : BRepBuilderAPI_Transform(inside.Shape(), up, Standard_True).Shape();
    if (SelfInterferes(boxed)) return Fail(err::NotDone, folding());
  }
  out = swept;
  return made;
}

}  // namespace

Outcome BevelPastBend(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out,
                      bool* fineJoin, bool* levelBend) {
  const Outcome made = UnionPastBend(bevel, law, out, fineJoin, levelBend);
  // Only a peak at the tightest place of a bend (or next to it) is made:
  // one farther off whose union could not be made at all is refused as
  // such, not as a solid that failed (which let the blend go on to loft
  // sections that fold over one another past the bend and say only that).
  if (!made.ok() && made.error == err::NotDone && made.text == kBevelFailed && PeaksOffTightest(bevel, law))
    return Fail(err::NotDone, kPeakOff);
  return made;
}

std::optional<HeldBounds> BevelPastBendHolds(const BendBevel& bevel,
                                             const std::vector<std::pair<double, double>>& law) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  // The triangle BevelPastBend sweeps, its legs straight along the faces.
  const auto at = [&](double t) -> std::optional<HeldPlace> {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(t, p, d1, d2);
    const double speed = d1.Magnitude();
    if (!(speed > 0)) return std::nullopt;
    const gp_Vec tangent = d1 / speed, up(bevel.binormal), normal = up.Crossed(tangent);
    const gp_Dir left(normal * bevel.leftNormal + up * bevel.leftBinormal);
    const gp_Dir right(normal * bevel.rightNormal + up * bevel.rightBinormal);
    const double d = DistanceOnLaw(law, t);
    HeldPlace place;
    HeldSection& section = place.section;
    section.corner = section.pole = p;
    section.along = gp_Dir(tangent);
    section.intoLeft = left, section.intoRight = right;
    section.onLeft = p.Translated(gp_Vec(left) * d), section.onRight = p.Translated(gp_Vec(right) * d);
    section.normalLeft = gp_Dir(tangent.Crossed(gp_Vec(left)));
    section.normalRight = gp_Dir(tangent.Crossed(gp_Vec(right)));
    section.line = true;
    place.bend = (d2 - tangent * d2.Dot(tangent)) / (speed * speed);
    place.speed = speed;
    return place;
  };
  std::vector<double> cuts{first, last};
  for (const auto& point : law)
    if (point.first > first && point.first < last) cuts.push_back(point.first);
  std::sort(cuts.begin(), cuts.end());
  const bool closed = BRep_Tool::IsClosed(bevel.edge);
  std::optional<HeldBounds> held = HeldAcrossCreases(at, cuts, BendTurns(bevel), closed, kHoldsPanels);
  // Along an open edge its end triangles may reach past where the body
  // ends beside them (a shaft's rim cut off across its major axis: the
  // bevel took from 0.16% to 0.4% under the least), and its first and last
  // stretches, open at their ends, subtract all of each other's parts
  // (the least then from 3% to 27% under what was taken): only the most
  // holds there.
  if (held && !closed) held->least = 0;
  return held;
}

bool RefusedPastBend(const Outcome& outcome) {
  return outcome.text == kFolding || outcome.text == kPeakOff || outcome.text == kBevelOpenAtBend ||
         outcome.text == kSeam;
}

}  // namespace kern::detail
