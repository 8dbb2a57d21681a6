/*
 * Fills closed boundary loops with hatch segments and reads the dash texts that shape them.
 * GenerateLines replaces groups by their members, SetUpFrame derives the plane, origin and turned
 * axes, and GenerateLayerLines sweeps a probe line across the boundary's box for each layer. The
 * sorted meetings of probe and clipping curves go to EmitDashes, which pairs them and cuts the
 * pairs into dashes with DashAt. The frame must be set before a layer is laid out, because lines
 * and dashes are measured from Origin. Results are appended to one vector, whose size is also the
 * limit the layers share.
 */
#include "drafting/HatchData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/AsciiCase.h"
#include "base/EvalValueText.h"
#include "base/Log.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "kernel/CurveRelations.h"
#include "kernel/Topology.h"
#include "math/CurvePlane.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEndsMeet = 1e-6;
// Must stay below kNudge: a line this close to a vertex is then at least 0.0009 away from it after
// one move, so the same vertex does not reject it again.
constexpr double kClosePoints = 0.0001;
// A hatch line that passes through a vertex is moved this far (model units).
constexpr double kNudge = 0.001;
constexpr int kNudgeTries = 100;
constexpr int kCurveSamples = 32;
constexpr double kSmallestAngle = 0.000036;
// The depth-first search for a closing chain gives up after this many steps.
constexpr long kChainSearchBudget = 200000;
constexpr long kMaxDashesPerStretch = 100000;
// The meetings of a hatch line with one curve are asked for with this much
// room first, doubled while it fills, up to the most.
constexpr int kFirstMeetingRoom = 128;
constexpr int kMostMeetingRoom = 1 << 16;

bool IsPolygon(const EntData* e) { return e && e->Header.Kind == EntKind::kPolygon; }
bool IsLine(const EntData* e) { return e && e->Header.Kind == EntKind::kLine; }

// Gives the two ends that chains are built from: the first and last defining points of a line, or
// the points at parameters 0 and 1 of another curve. On false the outputs may be partly written
// and must not be used.
bool CurveEnds(EntData* e, Pt3D* start, Pt3D* end) {
  if (IsLine(e)) {
    const int n = std::min(e->GetNumDefPoints(), static_cast<int>(e->NumDefPts));
    if (!e->Pts || n < 1) return false;
    *start = e->Pts[0];
    *end = e->Pts[n - 1];
    return true;
  }
  Pt3D tangent;
  return CurveClass::Evaluate(e, 0, 2, start, &tangent) && CurveClass::Evaluate(e, 1, 2, end, &tangent);
}

// Points that stand for the entity's shape: the defining points of lines
// and polygons, samples along any other curve.
void SamplePoints(EntData* e, std::vector<Pt3D>* out) {
  if (!e) return;
  if (IsLine(e) || IsPolygon(e)) {
    // The smaller of the two counts is taken, so the loop stays within both.
    const int n = std::min(e->GetNumDefPoints(), static_cast<int>(e->NumDefPts));
    if (e->Pts)
      for (int i = 0; i < n; ++i) out->push_back(e->Pts[i]);
    return;
  }
  Pt3D p, tangent;
  for (int i = 0; i <= kCurveSamples; ++i)
    if (CurveClass::Evaluate(e, static_cast<double>(i) / kCurveSamples, 2, &p, &tangent)) out->push_back(p);
}

// Turns x towards y within their plane. The matching second axis comes from passing y and minus x:
// at 90 degrees the pair (x, y) becomes (y, -x), so the axes stay perpendicular.
Pt3D Turned(const Pt3D& x, const Pt3D& y, double degrees) {
  const double a = degrees * kPi / 180.0;
  return std::cos(a) * x + std::sin(a) * y;
}

// Walks nested groups in member order and appends the entities that are not groups. The depth
// bound ends the walk when a group contains itself; members nested deeper than 32 levels are
// dropped without a message.
void CollectMembers(EntData* e, std::vector<EntData*>* out, int depth) {
  if (!e || depth > 32) return;
  if (e->Header.Kind == EntKind::kGroup) {
    if (auto* group = dynamic_cast<GroupClass*>(e))
      for (EntData* member : group->Members()) CollectMembers(member, out, depth + 1);
    return;
  }
  out->push_back(e);
}

bool Near(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kEndsMeet; }

// A clipping curve and, for the kinds met through kernel edges, its edges,
// made once for every hatch line of a layer.
struct Clipper {
  EntData* curve = nullptr;
  std::unique_ptr<CurveEdgeForms> edges;
};

// Lines, polygons and circle shapes get no edges, and that absence is what sends them through
// IntersectCurves in MeetLine. Other curves get their kernel edges here once, instead of once per
// hatch line and nudge.
Clipper MakeClipper(EntData* e) {
  Clipper c;
  c.curve = e;
  CircleShape shape;
  if (!IsLine(e) && !IsPolygon(e) && !GetCircleShape(e, &shape)) c.edges = std::make_unique<CurveEdgeForms>(e);
  return c;
}

// Appends the meetings of the hatch line (the probe) with one clipping
// curve to out; the same points IntersectCurves gives, as many as there are.
void MeetLine(EntData& probe, const Clipper& c, std::vector<Pt3D>* out) {
  if (!c.edges) {
    std::vector<Pt3D> found(kFirstMeetingRoom);
    for (;;) {
      const int room = static_cast<int>(found.size());
      const int n = IntersectCurves(&probe, c.curve, 0, found.data(), room);
      // A full buffer may have left meetings out: ask again with more room.
      if (n < room || room >= kMostMeetingRoom) {
        // The count is clamped to the buffer, so a negative or too large answer cannot move the
        // end of the copied range outside it.
        out->insert(out->end(), found.begin(), found.begin() + std::clamp(n, 0, room));
        return;
      }
      found.resize(found.size() * 2);
    }
  }
  if (c.edges->Empty()) return;
  const kern::BodyPtr line = PolylineEdge({probe.Pts[0], probe.Pts[1]});
  if (!line) return;
  const kern::Ref along = kern::Edges(*line).front();
  // Repeats are looked for only among this curve's own points, as where two of its edges join. A
  // point shared with another clipping curve must stay in out twice, since such a close pair tells
  // GenerateLayerLines to move the line.
  const std::size_t first = out->size();
  std::vector<kern::Pt> points;
  for (const kern::Ref& edge : c.edges->Edges()) {
    if (!kern::IntersectCurves(along, edge, kEndsMeet, points).ok()) continue;
    for (const kern::Pt& k : points) {
      const Pt3D p{k.x, k.y, k.z};
      bool known = false;
      for (std::size_t i = first; i < out->size() && !known; ++i) known = Pt3DDistance((*out)[i], p) < kEndsMeet;
      if (!known) out->push_back(p);
    }
  }
}

// Depth-first search for a path of touching curves that ends at target. It refers to the caller's
// ends and usable lists, which must outlive it, and used must have the same length as they do.
struct ChainSearch {
  const std::vector<std::pair<Pt3D, Pt3D>>& ends;
  const std::vector<bool>& usable;
  std::vector<bool> used;
  Pt3D target;
  long steps = 0;

  bool Reach(const Pt3D& from) {
    // The count runs over the whole search, not one branch, because backtracking through many
    // touching curves can grow exponentially. When it runs out the chain counts as open.
    if (++steps > kChainSearchBudget) return false;
    if (Near(from, target)) return true;
    for (std::size_t j = 0; j < ends.size(); ++j) {
      if (used[j] || !usable[j]) continue;
      const bool fromStart = Near(ends[j].first, from);
      const bool fromEnd = !fromStart && Near(ends[j].second, from);
      if (!fromStart && !fromEnd) continue;
      // A curve is marked while it is part of the current path and released when that path fails,
      // so another route may still use it.
      used[j] = true;
      if (Reach(fromStart ? ends[j].second : ends[j].first)) return true;
      used[j] = false;
    }
    return false;
  }
};

}  // namespace

// ---- layers

int HatchLayer::DashCount() const {
  int n = 0;
  while (n < kMaxDashes && Dashes[n] > kShortestDash) ++n;
  return n;
}

// A negative scale gives a negative sum, so the callers here pass the absolute value.
double HatchLayer::Period(double scale) const {
  double sum = 0;
  for (int i = 0; i < DashCount(); ++i) sum += Dashes[i];
  return sum * scale;
}

bool HatchLayer::AppendDash(double value) {
  // Written as a negated comparison so that a NaN is refused as well.
  if (!(value > kShortestDash)) return false;
  const int n = DashCount();
  if (n >= kMaxDashes) return false;
  // Storing at the counted position relies on the slots behind it being zero; an old value left
  // there would join the list again. ParseDashes therefore clears the array before it appends.
  Dashes[n] = value;
  return true;
}

bool HatchLayer::ParseDashes(const char* text) {
  std::fill(std::begin(Dashes), std::end(Dashes), 0.0);
  std::string spec = text && *text ? text : "SOLID";
  if (spec.size() > 255) spec.resize(255);
  bool result = false;
  std::size_t at = 0;
  while (at <= spec.size()) {
    const std::size_t comma = spec.find(',', at);
    std::string piece = spec.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // Moving past the size ends the loop after the last piece. A trailing comma leaves the
    // position equal to the size, so one more, empty piece is read and the text is refused.
    at = comma == std::string::npos ? spec.size() + 1 : comma + 1;
    const auto first = piece.find_first_not_of(" \t");
    const auto last = piece.find_last_not_of(" \t");
    piece = first == std::string::npos ? std::string() : piece.substr(first, last - first + 1);
    const std::string upper = AsciiUppered(piece);
    double value = 0;
    const char* end = nullptr;
    // The expression must use up the whole piece. Text left behind it sends the piece on to the
    // word tests, which refuse it unless it is SOLID or DASHED.
    if (!piece.empty() && EvalValueText(piece.c_str(), &end, &value, 0) == 1 && end && *end == '\0' &&
        std::isfinite(value)) {
      result = AppendDash(value);
    } else if (upper == "SOLID") {
      result = AppendDash(1.0);
    } else if (upper == "DASHED") {
      result = AppendDash(0.5);
      result = AppendDash(0.5) && result;
    } else {
      return false;
    }
  }
  return result;
}

// Folds t into one period and walks the dashes up to it. With dashes 0.5 and 0.25 at scale 2 the
// period is 1.5; t = -0.2 folds to 1.3, which lies in the second dash (1.0 to 1.5), so the answer
// is index 1, a gap, ending at 0. Without a usable period, everything is drawn.
void HatchLayer::DashAt(double t, double scale, int* index, bool* drawn, double* end) const {
  if (!(std::fabs(scale) > 1e-6)) scale = 1.0;
  const int count = DashCount();
  const double period = Period(std::fabs(scale));
  if (count == 0 || !(period > kShortestDash)) {
    *index = 0;
    *drawn = true;
    *end = t + 1;
    return;
  }
  double within = std::fmod(t, period);
  // fmod keeps the sign of t, and positions before the anchor are negative.
  if (within < 0) within += period;
  double walked = 0;
  for (int j = 0; j < count; ++j) {
    walked += std::fabs(scale) * Dashes[j];
    // The last dash is taken even if rounding leaves the sum just short of the position, so the
    // outputs are set on every path.
    if (walked > within || j == count - 1) {
      *index = j;
      *drawn = j % 2 == 0;
      *end = t + (walked - within);
      return;
    }
  }
}

void HatchLayer::EmitDashes(const std::vector<Pt3D>& hits, const Pt3D& origin, double scale,
                            std::vector<Pt3D>* out) const {
  const std::size_t c = hits.size();
  if (c < 2 || !out) return;
  // Must come before the room is computed below, as the unsigned subtraction would wrap once out
  // is over the limit.
  if (out->size() >= HatchData::kMaxHatchPoints) return;
  if (IsUnbroken()) {
    // The room is rounded down to an even number, so the limit cannot split a point pair.
    const std::size_t room = (HatchData::kMaxHatchPoints - out->size()) & ~std::size_t{1};
    out->insert(out->end(), hits.begin(), hits.begin() + static_cast<long>(std::min(c - c % 2, room)));
    return;
  }
  const Pt3D span = hits[c - 1] - hits[0];
  if (span.Length() < 1e-12) return;
  const Pt3D q = span.Normalized();
  // The same fallback to 1 as in DashAt; both must use one scale or the ends that DashAt gives
  // would not match the lengths added below.
  const double step = std::fabs(scale) > 1e-6 ? std::fabs(scale) : 1.0;
  const Pt3D foot = hits[0] + Pt3DDot(origin - hits[0], q) * q;
  // The anchor depends on Origin and not on the first meeting, so the dashes keep their phase
  // whatever the shape of the boundary.
  const Pt3D anchor = foot + (DashOffset * step) * q;
  const int count = DashCount();
  for (std::size_t i = 0; i + 1 < c; i += 2) {
    // Positions are distances from the anchor along q. With a dash of 1, a gap of 0.5 and a
    // stretch from 0.25 to 2, the first dash runs 0.25 to 1, the gap to 1.5, and the next dash is
    // cut at 2 instead of reaching 2.5.
    double t0 = Pt3DDot(hits[i] - anchor, q);
    const double t1 = Pt3DDot(hits[i + 1] - anchor, q);
    int j = 0;
    bool drawn = true;
    double e = 0;
    DashAt(t0, step, &j, &drawn, &e);
    // Each turn moves on by at least a shortest dash; a stretch far longer
    // than its dashes stops at a bound instead of drawing without end.
    for (long piece = 0; t0 < t1 && piece < kMaxDashesPerStretch && out->size() < HatchData::kMaxHatchPoints; ++piece) {
      if (drawn && std::min(e, t1) - t0 > 1e-9) {
        out->push_back(anchor + t0 * q);
        out->push_back(anchor + std::min(e, t1) * q);
      }
      if (t1 < e || count == 0) break;
      j = (j + 1) % count;
      drawn = !drawn;
      t0 = e;
      e += step * Dashes[j];
    }
  }
}

// ---- the whole pattern

void HatchData::SetName(const std::string& name) {
  Name = name.substr(0, std::min(name.size(), kNameBytes - 1));
  const auto nul = Name.find('\0');
  if (nul != std::string::npos) Name.resize(nul);
}

bool HatchData::SetUpFrame(const std::vector<EntData*>& boundary) {
  if (boundary.empty() || !boundary.front()) return false;
  std::vector<Pt3D> samples;
  for (EntData* e : boundary) SamplePoints(e, &samples);
  Pt3D normal;
  if (samples.size() < 3 || !CurvePlaneNormal(samples.data(), static_cast<int>(samples.size()), &normal))
    return false;
  // Planes facing along a negative axis take the positive normal.
  if (normal.z < -0.9999) normal.z = 1.0;
  // Curves drawn the other way round then give the same normal and turn the pattern the same way.
  // Only the one component is replaced, so the vector needs normalizing afterwards.
  if (normal.x < -0.9999) normal.x = 1.0;
  if (normal.y < -0.9999) normal.y = 1.0;
  normal = normal.Normalized();
  Pt3D planePoint;
  EntData* first = boundary.front();
  if (IsPolygon(first) || IsLine(first)) {
    if (!first->Pts || first->NumDefPts < 1) return false;
    planePoint = first->Pts[0];
  } else {
    Pt3D tangent;
    if (!CurveClass::Evaluate(first, 0, 2, &planePoint, &tangent)) return false;
  }
  // The members are written only after all checks have passed, so a failed call leaves the earlier
  // frame as it was.
  Normal = normal;
  // Every point of the plane gives the same origin: for the plane z = 5 and the point (3, 4, 5) it
  // is (0, 0, 5).
  Origin = Pt3DDot(planePoint, normal) * normal;
  Pt3D x, y;
  Pt3DAxesFromDirection(normal, &x, &y);
  XAxis = Turned(x, y, Angle).Normalized();
  YAxis = Turned(y, -1.0 * x, Angle).Normalized();
  return true;
}

// Appends to out without clearing it, so points already there count towards kMaxHatchPoints.
// Groups are expanded first because the later steps read only curves.
void HatchData::GenerateLines(const std::vector<EntData*>& boundary, std::vector<Pt3D>* out) {
  if (!out) return;
  const std::vector<EntData*> curves = ExpandHatchBoundary(boundary);
  if (!SetUpFrame(curves)) return;
  for (const HatchLayer& layer : Layers) GenerateLayerLines(layer, curves, out);
}

void HatchData::GenerateLayerLines(const HatchLayer& layer, const std::vector<EntData*>& boundary,
                                   std::vector<Pt3D>* out) const {
  // The curves that clip; polygons need their outline as display points.
  std::vector<EntData*> clipping;
  for (std::size_t i = 0; i < boundary.size(); ++i) {
    EntData* e = boundary[i];
    // Open curves do not clip, since they would upset the even-odd pairing. They still widen the
    // box below through their samples.
    if (!e || !IsInClosedChain(boundary, i)) continue;
    if (IsPolygon(e) && !e->DispPts) e->BuildDisplayPoints(1, 0, 0);
    clipping.push_back(e);
  }
  if (clipping.empty()) return;
  std::vector<Clipper> clippers;
  for (EntData* e : clipping) clippers.push_back(MakeClipper(e));

  Pt3D dir = XAxis, across = YAxis;
  if (std::fabs(layer.Angle) > kSmallestAngle) {
    dir = Turned(XAxis, YAxis, layer.Angle).Normalized();
    across = Turned(YAxis, -1.0 * XAxis, layer.Angle).Normalized();
  }

  // The box of the boundary along dir, across and the normal.
  double low[3] = {1e20, 1e20, 1e20}, high[3] = {-1e20, -1e20, -1e20};
  auto widen = [&](const Pt3D& p) {
    const Pt3D v = p - Origin;
    const double c[3] = {Pt3DDot(v, dir), Pt3DDot(v, across), Pt3DDot(v, Normal)};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], c[k]);
      high[k] = std::max(high[k], c[k]);
    }
  };
  std::vector<Pt3D> samples;
  for (EntData* e : boundary) SamplePoints(e, &samples);
  for (const Pt3D& p : samples) widen(p);
  // Samples can miss the outermost point of a curve, so the corners of its extents widen the box
  // too; the three bits of corner choose Max or Min for x, y and z.
  for (EntData* e : clipping)
    if (e->Extents && !e->Extents->IsUnset())
      for (int corner = 0; corner < 8; ++corner)
        widen(Pt3D{corner & 1 ? e->Extents->Max.x : e->Extents->Min.x, corner & 2 ? e->Extents->Max.y : e->Extents->Min.y,
                   corner & 4 ? e->Extents->Max.z : e->Extents->Min.z});
  if (low[0] > 1e8 || high[0] > 1e8 || low[0] > high[0]) return;

  const double scale = Scale;
  const double step = layer.Spacing * scale;
  // Refuses zero and NaN steps, by which the code below divides.
  if (!(std::fabs(step) > 1e-9) || !std::isfinite(step)) return;
  const double period = layer.Period(std::fabs(scale));
  auto snap = [](double value, double unit) {
    if (!(std::fabs(unit) > 1e-12)) return value;
    const double below = std::floor(value / unit) * unit, above = std::ceil(value / unit) * unit;
    return value - below < above - value ? below : above;
  };
  const double centreDir = snap((low[0] + high[0]) / 2, period);
  // Snapping to whole steps keeps each line at a multiple of the step from Origin, plus its
  // offset. A middle of 7.3 with step 2 becomes 8.
  const double centreAcross = snap((low[1] + high[1]) / 2, std::fabs(step));
  const Pt3D centre = Origin + centreDir * dir + centreAcross * across;
  const Pt3D lowCorner{low[0], low[1], low[2]}, highCorner{high[0], high[1], high[2]};
  const double reach = 0.6 * Pt3DDistance(lowCorner, highCorner);
  const double offset = layer.LineOffset * scale;
  const double inner = layer.LineSpacing * scale;
  const std::int32_t lines = std::clamp(layer.LineCount, 1, kMaxLinesPerGroup);
  // The range is widened by one group at each end, and endK itself is not used. With reach 6,
  // offset 0.5 and step 1, firstK is -7 and endK is 6, so the lines lie from -6.5 to 5.5.
  const double firstK = std::trunc(-(reach + offset) / std::fabs(step)) - 1;
  const double endK = std::trunc((reach - offset) / std::fabs(step)) + 1;
  // Far from the origin whole numbers no longer count one by one.
  if (!std::isfinite(firstK) || !std::isfinite(endK) || std::fabs(firstK) > 1e12 || std::fabs(endK) > 1e12 ||
      (endK - firstK) * lines > kMaxLinesPerLayer) {
    Log::Warning("A hatch layer would need too many lines; it is left out.");
    return;
  }
  const long groups = static_cast<long>(endK - firstK);

  // Vertices of the clipping curves: a hatch line through one of them meets
  // two curves (or one polygon) at one point and is moved.
  std::vector<Pt3D> vertices;
  for (EntData* e : clipping) {
    if (IsLine(e) || IsPolygon(e)) {
      SamplePoints(e, &vertices);
    } else {
      Pt3D s, t;
      if (CurveEnds(e, &s, &t)) {
        vertices.push_back(s);
        vertices.push_back(t);
      }
    }
  }

  EntData probe;
  probe.Header.SetKind(EntKind::kLine);
  std::vector<Pt3D> hits;
  for (long g = 0; g < groups; ++g) {
    const double k = firstK + static_cast<double>(g);
    for (std::int32_t m = 0; m < lines; ++m) {
      const double d = m * inner + offset + k * std::fabs(step);
      Pt3D p = centre + d * across;
      // The moves add up to at most 0.1 model units; a line that still fails after the last try is
      // left out.
      for (int attempt = 0; attempt < kNudgeTries; ++attempt) {
        const Pt3D ends[2] = {p + reach * dir, p - reach * dir};
        probe.AssignPoints(ends, 2);
        hits.clear();
        for (const Clipper& c : clippers) MeetLine(probe, c, &hits);
        // Along dir; ties keep their order.
        std::stable_sort(hits.begin(), hits.end(),
                         [&](const Pt3D& a, const Pt3D& b) { return Pt3DDot(a, dir) < Pt3DDot(b, dir); });
        // A line through a vertex, one that touches a curve, and one with an
        // odd count of meetings (it grazed a curve somewhere) cannot tell
        // inside from outside: it is moved a little and tried again.
        bool moveOn = hits.size() % 2 == 1;
        for (const Pt3D& h : hits)
          for (const Pt3D& v : vertices)
            if (!moveOn && Pt3DDistance(h, v) < kClosePoints) moveOn = true;
        for (std::size_t i = 0; !moveOn && i + 1 < hits.size(); ++i)
          if (Pt3DDistance(hits[i], hits[i + 1]) < kClosePoints) moveOn = true;
        if (moveOn) {
          p = p + kNudge * across;
          continue;
        }
        layer.EmitDashes(hits, Origin, scale, out);
        if (out->size() >= kMaxHatchPoints) {
          Log::Warning("A hatch would need too many dashes; the rest are left out.");
          return;
        }
        break;
      }
    }
  }
}

std::vector<EntData*> ExpandHatchBoundary(const std::vector<EntData*>& boundary) {
  std::vector<EntData*> out;
  for (EntData* e : boundary) CollectMembers(e, &out, 0);
  return out;
}

// Expects groups to be expanded already. Polygons count as closed by themselves and never serve as
// links between other curves.
bool IsInClosedChain(const std::vector<EntData*>& boundary, std::size_t index) {
  if (index >= boundary.size() || !boundary[index]) return false;
  if (IsPolygon(boundary[index])) return true;
  std::vector<std::pair<Pt3D, Pt3D>> ends(boundary.size());
  std::vector<bool> usable(boundary.size(), false);
  for (std::size_t i = 0; i < boundary.size(); ++i)
    usable[i] = boundary[i] && !IsPolygon(boundary[i]) && CurveEnds(boundary[i], &ends[i].first, &ends[i].second);
  if (!usable[index]) return false;
  if (Near(ends[index].first, ends[index].second)) return true;
  ChainSearch search{ends, usable, std::vector<bool>(boundary.size(), false), ends[index].first};
  // Without this mark the search could walk back along the curve itself to its start, and every
  // open curve would count as closed. For lines (0,0)-(1,0), (1,1)-(1,0) and (1,1)-(0,0), the
  // first is left at (1,0), the second is followed backwards to (1,1), and the third reaches the
  // start.
  search.used[index] = true;
  return search.Reach(ends[index].second);
}
