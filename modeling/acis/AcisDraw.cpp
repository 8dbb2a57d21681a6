/*
 * Turns kernel edges, face isolines and face silhouettes into polylines and passes each one to
 * Emit, which picks its destination. The drawing functions also serve the sampling ones: Gather
 * points a thread-local list at its own result, runs the same drawing code, and Emit collects
 * instead of drawing. Edges are sampled into the point buffer held by globals, so a polyline there
 * lasts until the next edge is sampled. The hooks, that buffer and, for silhouettes, the current
 * view must be in place beforehand, or the functions that need them do nothing.
 */
#include "acis/AcisDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"
#include "kernel/FacetBodies.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

KernelDrawHooks gHooks;
// Set while SampleAcisEdges gathers polylines in place of drawing them.
thread_local std::vector<std::vector<Pt3D>>* gGatheredPolylines = nullptr;

// Gathering comes before both other destinations, so a target passed while a list is set still
// steers the level of detail but receives no points. The list takes its own copy, since the
// caller's points may lie in the shared buffer. A hook that is not installed gives false.
bool Emit(EntData* target, int count, const Pt3D* points) {
  if (gGatheredPolylines) {
    gGatheredPolylines->emplace_back(points, points + count);
    return true;
  }
  if (target) return gHooks.appendDisplayPolyline && gHooks.appendDisplayPolyline(target, count, points);
  return gHooks.drawPolyline && gHooks.drawPolyline(count, points);
}

}  // namespace

void SetKernelDrawHooks(const KernelDrawHooks& hooks) { gHooks = hooks; }

// For example, a spline at level 1 gets 42 / 2 = 21 and an ellipse at level 5 gets 32 * 3 = 96.
// Level 0 gives 4 to both kinds, whatever their base count. Level 2 and levels outside 0 to 5 keep
// the base count, as does a call without an entity.
int CurveSegmentCount(int curveKind, const EntData* entity) {
  int n = 0;
  switch (curveKind) {
    case 1: return 2;
    case 2: n = 32; break;
    case 11: n = 42; break;
    default: return 0;
  }
  if (!entity) return n;
  switch (entity->Header.DisplayLevel) {
    case 0: return 4;
    case 1: return n / 2;
    case 3: return n * 2;
    case 4:
    case 5: return n * 3;
    default: return n;
  }
}

namespace {

// Every sampling shares the program's point buffer: without it nothing is
// drawn or appended.
bool HasPointBuffer() { return globals && globals->PointBuffer && globals->PointBufferSize >= 2; }

constexpr int kEllipseKind = 2;
constexpr int kSplineKind = 11;
// Six halvings let one even step become at most 64 pieces, which bounds the work at a sharp bend.
constexpr int kMostHalvings = 6;
constexpr double kPi = 3.14159265358979323846;

// Distance from p to the chord as a segment, not as an endless line, because t is held within 0
// and 1. With a = (0,0,0), b = (10,0,0) and p = (13,4,0), t is cut from 1.3 to 1 and the result is
// 5, not 4. A chord of no length keeps t at 0 and measures to a.
double OffChord(const Pt3D& a, const Pt3D& b, const Pt3D& p) {
  const Pt3D ab = b - a, ap = p - a;
  const double along = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
  const double t = along > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / along, 0.0, 1.0) : 0.0;
  const Pt3D off = ap - t * ab;
  return std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
}

// A piece of curve still to be judged: its range as fractions of the edge and the points already
// computed at both ends, so a halving evaluates just the inner probes.
struct Stretch {
  double from, to;
  Pt3D start, end;
  int halvings;
};

// A spline's even steps run long where its parameter hurries through a bend.
// Each step is probed at its quarters and halved where the curve strays from
// its chord by more than an ellipse's chords at the same level stray from a
// circle of the same length; the first `count` points of the buffer are the
// even steps, and the refined polyline (never past the buffer) replaces them.
int RefineStrayChords(const kern::Ref& edge, int circleChords, int count) {
  Pt3D* buffer = globals->PointBuffer;
  double length = 0;
  for (int i = 1; i < count; ++i) length += Pt3DDistance(buffer[i - 1], buffer[i]);
  // A circle as long as the polyline has radius length / 2π, and a chord spanning 1/n of it strays
  // by radius * (1 - cos(π / n)). A length of 100 with 32 chords gives about 15.9 * 0.0048, or
  // 0.077.
  const double tolerance = length * (1 - std::cos(kPi / std::max(circleChords, 2))) / (2 * kPi);
  // Written as a negation so that a NaN is caught along with zero, as when all the points
  // coincide; the even steps then stay as they are.
  if (!(tolerance > 0)) return count;
  const auto at = [&](double fraction, Pt3D& out) {
    kern::Pt p;
    if (!kern::EdgePointAt(edge, fraction, p).ok()) return false;
    out = Pt3D(p.x, p.y, p.z);
    return true;
  };
  const std::vector<Pt3D> even(buffer, buffer + count);
  std::vector<Pt3D> out{even.front()};
  const std::size_t room = static_cast<std::size_t>(globals->PointBufferSize);
  std::vector<Stretch> pending;
  // Pushed from last to first, so that the stack hands out the pieces from the start of the curve
  // and `out` grows in curve order.
  for (int i = count - 1; i > 0; --i)
    pending.push_back({static_cast<double>(i - 1) / (count - 1), static_cast<double>(i) / (count - 1), even[i - 1],
                       even[i], 0});
  while (!pending.empty()) {
    const Stretch s = pending.back();
    pending.pop_back();
    Pt3D middle, quarter, threeQuarters;
    const double half = (s.from + s.to) / 2;
    // Every pending piece still adds at least one point, and a split turns the current piece into
    // two, so this sum is the smallest final size after splitting. With 42 even points and a
    // buffer of 42 the first test is 1 + 40 + 2 = 43, so nothing is split and the even steps come
    // back unchanged. The cheap limits are tested before the probes, and a probe that fails leaves
    // the chord whole.
    const bool split = s.halvings < kMostHalvings && out.size() + pending.size() + 2 <= room &&
                       at(half, middle) && at((s.from + half) / 2, quarter) && at((half + s.to) / 2, threeQuarters) &&
                       (OffChord(s.start, s.end, middle) > tolerance || OffChord(s.start, s.end, quarter) > tolerance ||
                        OffChord(s.start, s.end, threeQuarters) > tolerance);
    if (!split) {
      out.push_back(s.end);
      continue;
    }
    // The later half goes in first, so the earlier half is popped next and the curve order holds.
    pending.push_back({half, s.to, middle, s.end, s.halvings + 1});
    pending.push_back({s.from, half, s.start, middle, s.halvings + 1});
  }
  std::copy(out.begin(), out.end(), buffer);
  return static_cast<int>(out.size());
}

}  // namespace

// A point that cannot be evaluated ends the call before Emit, so an edge is never passed on in
// part. The target's display level sets both the even steps and, for a spline, the tolerance of
// the refinement.
short DrawAcisEdge(const kern::Ref& edge, EntData* target, std::int16_t /*flag*/) {
  if (!HasPointBuffer()) return 0;
  const int kind = kern::EdgeCurveKind(edge);
  if (kind == 0) return 0;
  int n = CurveSegmentCount(kind, target);
  if (n < 2) return 0;
  // The count serves as a number of points, so 32 gives 31 chords and a straight line's 2 gives
  // one. HasPointBuffer has ensured room for two points, so n stays at least 2 and the division by
  // n - 1 below is never by zero.
  n = std::min<int>(n, globals->PointBufferSize);
  Pt3D* buffer = globals->PointBuffer;
  for (int i = 0; i < n; ++i) {
    kern::Pt p;
    if (!kern::EdgePointAt(edge, static_cast<double>(i) / (n - 1), p).ok()) return 0;
    buffer[i] = Pt3D(p.x, p.y, p.z);
  }
  if (kind == kSplineKind) n = RefineStrayChords(edge, CurveSegmentCount(kEllipseKind, target), n);
  Emit(target, n, buffer);
  return 1;
}

void GetSurfaceDisplayModes(const EntData* target, short* silhouetteMode, short* uCount, short* vCount) {
  if (uCount) *uCount = 0;
  if (vCount) *vCount = 0;
  if (target) target->KernelDisplaySettings(silhouetteMode, uCount, vCount);
}

namespace {

// The isolines and silhouettes of every face that the target asks for.
void DrawFaceExtras(kern::Body& body, EntData* target) {
  short mode = 0, u = 0, v = 0;
  GetSurfaceDisplayModes(target, &mode, &u, &v);
  // The last two digits of the mode choose the silhouettes, so 100 asks for none and 101 acts like
  // 1. DrawFaceSilhouettes reduces the mode in the same way, which is why it is passed on whole.
  if (u <= 0 && v <= 0 && mode % 100 == 0) return;
  for (const kern::Ref& face : kern::Faces(body)) {
    if (u > 0 || v > 0) DrawFaceIsolines(face, target, std::max<int>(u, 0), std::max<int>(v, 0));
    if (mode % 100 != 0) DrawFaceSilhouettes(face, target, mode);
  }
}

}  // namespace

void DrawEntityTopology(kern::Body* body, EntData* target) {
  if (!body) return;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  for (const kern::Ref& edge : edges) DrawAcisEdge(edge, target, 0);
  if (target) DrawFaceExtras(*body, target);
  // The markers call their hook directly and bypass Emit, so they are neither appended to the
  // target nor gathered.
  if (!edges.empty() || !gHooks.drawArrowAt) return;
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok()) gHooks.drawArrowAt(Pt3D(p.x, p.y, p.z));
  }
}

short DrawAcisPointMarker(const Pt3D& point) {
  if (!gHooks.drawArrowAt) return 0;
  if (gHooks.beginHighlight) gHooks.beginHighlight();
  gHooks.drawArrowAt(point);
  if (gHooks.endHighlight) gHooks.endHighlight();
  return 1;
}

// With no target the edges take the base segment counts. A face answers 1 as soon as one of its
// edges could be sampled, even if others could not.
short DrawAcisItem(const kern::Ref& item) {
  if (!kern::IsValid(item)) return 0;
  switch (item.kind) {
    case kern::RefKind::Edge:
      return DrawAcisEdge(item, nullptr, 0);
    case kern::RefKind::Face: {
      short drawn = 0;
      for (const kern::Ref& edge : kern::FaceEdges(item))
        if (DrawAcisEdge(edge, nullptr, 0)) drawn = 1;
      return drawn;
    }
    default:
      return 0;
  }
}

namespace {

// Runs the drawing with every polyline gathered into the returned list.
template <typename Draw>
std::vector<std::vector<Pt3D>> Gather(Draw draw) {
  std::vector<std::vector<Pt3D>> out;
  // The list in force is kept and put back afterwards, so a gathering started inside another one
  // does not cut the outer one short. No draw or append hook is needed while a list is set.
  std::vector<std::vector<Pt3D>>* outer = gGatheredPolylines;
  gGatheredPolylines = &out;
  draw();
  gGatheredPolylines = outer;
  return out;
}

}  // namespace

std::vector<std::vector<Pt3D>> SampleAcisEdges(kern::Body* body, EntData* target) {
  if (!body) return {};
  return Gather([&] {
    for (const kern::Ref& edge : kern::Edges(*body)) DrawAcisEdge(edge, target, 0);
  });
}

std::vector<std::vector<Pt3D>> SampleAcisEntity(kern::Body* body, EntData* target) {
  if (!body) return {};
  return Gather([&] {
    for (const kern::Ref& edge : kern::Edges(*body)) DrawAcisEdge(edge, target, 0);
    if (target) DrawFaceExtras(*body, target);
  });
}

// A polyline of n points becomes 2 * (n - 1) points, the inner ones repeated: A, B, C gives A, B,
// B, C. The polylines can then lie in one flat list without a false segment joining the end of one
// to the start of the next.
std::vector<Pt3D> AcisEntitySegments(kern::Body* body, EntData* target) {
  std::vector<Pt3D> pairs;
  for (const auto& line : SampleAcisEntity(body, target)) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      pairs.push_back(line[i]);
      pairs.push_back(line[i + 1]);
    }
  }
  return pairs;
}

void AssignKernelDisplayPoints(EntData* target, kern::Body* body) {
  if (!target) return;
  const std::vector<Pt3D> pairs = AcisEntitySegments(body, target);
  // The count passed is of points, twice the number of segments.
  target->AssignDisplayPoints(pairs.empty() ? nullptr : pairs.data(), kDispSegments, static_cast<int>(pairs.size()));
}

// The lines go out from a local vector; the shared buffer is merely required to exist. A line of
// fewer than two points is dropped, and the answer is 1 even if the kernel returned no lines.
short DrawFaceIsolines(const kern::Ref& face, EntData* target, int uCount, int vCount) {
  if (!HasPointBuffer()) return 0;
  std::vector<std::vector<kern::Pt>> lines;
  if (!kern::Isolines(face, uCount, vCount, lines).ok()) return 0;
  std::vector<Pt3D> points;
  for (const auto& line : lines) {
    points.clear();
    for (const kern::Pt& p : line) points.emplace_back(p.x, p.y, p.z);
    if (points.size() >= 2) Emit(target, static_cast<int>(points.size()), points.data());
  }
  return 1;
}

// The result depends on the eye, target and perspective of the current view at the time of the
// call, so segments appended to a target do not follow a later change of view. Each segment goes
// out as its own polyline of two points.
short DrawFaceSilhouettes(const kern::Ref& face, EntData* target, short mode) {
  const short m = static_cast<short>(mode % 100);
  if (m == 0 || !gCurView || !HasPointBuffer()) return 0;
  if (m == 1) {
    const int kind = kern::FaceSurfaceKind(face);
    if (kind != 2 && kind != 3 && kind != 4) return 0;
  }
  const ViewClass& view = *gCurView;
  std::vector<std::array<kern::Pt, 2>> segments;
  if (!kern::Silhouettes(face, {view.eye.x, view.eye.y, view.eye.z}, {view.target.x, view.target.y, view.target.z},
                         view.perspective != 0, segments)
           .ok())
    return 0;
  for (const auto& s : segments) {
    const Pt3D pair[2] = {Pt3D(s[0].x, s[0].y, s[0].z), Pt3D(s[1].x, s[1].y, s[1].z)};
    Emit(target, 2, pair);
  }
  return 1;
}

// The fractions run from 0/19 to 19/19, so both ends of the edge are included. The points are kept
// in a local vector, so this works without the shared point buffer, and one failed point gives up
// the whole wire.
kern::BodyPtr EdgePolylineWire(const kern::Ref& edge) {
  constexpr int kSamples = 20;
  if (kern::EdgeCurveKind(edge) == 0) return nullptr;
  std::vector<kern::Pt> points;
  points.reserve(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    kern::Pt p;
    if (!kern::EdgePointAt(edge, static_cast<double>(i) / (kSamples - 1), p).ok()) return nullptr;
    points.push_back(p);
  }
  kern::BodyPtr wire;
  if (!kern::PolylineWire(points, wire).ok()) return nullptr;
  return wire;
}

int ShowKernelBusy() {
  ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
  return 0;
}

short DrawTopologyById(int id, EntData* entity, short highlight) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  kern::Ref item;
  for (const kern::Ref& face : kern::Faces(*body))
    if (GetTopologyId(face) == id) {
      item = face;
      break;
    }
  if (item.IsNull())
    for (const kern::Ref& edge : kern::Edges(*body))
      if (GetTopologyId(edge) == id) {
        item = edge;
        break;
      }
  if (item.IsNull()) return 0;
  // The colour is switched only when both hooks exist, since starting without being able to end
  // would leave the pen in the selection colour.
  const bool colour = highlight != 0 && gHooks.beginHighlight && gHooks.endHighlight;
  if (colour) gHooks.beginHighlight();
  DrawAcisItem(item);
  if (colour) gHooks.endHighlight();
  return 1;
}

// The entity is deliberately not passed on as the target: the body is then drawn in the window
// rather than appended, at the base segment counts and without isolines or silhouettes.
short DrawBoundKernelEntity(EntData* entity) {
  if (kern::Body* body = GetAcisEntity(entity)) DrawEntityTopology(body, nullptr);
  return 0;
}
