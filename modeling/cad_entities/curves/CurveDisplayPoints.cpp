/*
 * Turns a curve into the polyline that is drawn for it. BuildCurveDisplayPoints tries the curve's
 * own shape first, then its kernel edge through FacetCurveEdge, which falls back to
 * SampleCurveEdge when the faceter gives no usable count. Kernel results land in one static work
 * buffer and are copied to the shared point buffer, and only then into the curve's display points.
 * Both buffers are reused by the next curve, so nothing may keep a pointer into them. A count
 * travels in and out through the same pointer: the request on entry, the number written on
 * success.
 */
#include "cad_entities/curves/CurveDisplayPoints.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/CurveEdges.h"
#include "acis/KernelWorkFlags.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/CurveShapeFacets.h"
#include "kernel/CurveEval.h"
#include "kernel/CurveFacets.h"
#include "kernel/ShapeDescriptors.h"

namespace {

constexpr int kMostPoints = kPointBufferSize;
constexpr int kCappedPoints = 3997;
constexpr int kFewestPoints = 2;
constexpr double kFinestTolerance = 0.001;
constexpr double kFarChord = 1e12;

// The shared buffer's room, never more than the work buffers hold.
int SharedRoom() {
  // Without an application buffer the caller supplies its own storage of kMostPoints, so the full
  // size is the right answer here.
  if (!globals || !globals->PointBuffer) return kMostPoints;
  return std::clamp(static_cast<int>(globals->PointBufferSize), kFewestPoints, kMostPoints);
}

// The faceter's work buffers, made on first use and kept.
std::vector<kern::Pt>& WorkPoints() {
  static std::vector<kern::Pt> points(kMostPoints);
  return points;
}

void CopyOut(const kern::Pt* from, int count, Pt3D* to) {
  for (int i = 0; i < count; ++i) to[i] = Pt3D{from[i].x, from[i].y, from[i].z};
}

Pt3D CurveDisplayPointsToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// The height of the middle of three points over the chord of the outer two.
double ChordHeight(const kern::Ref& edge, int count) {
  // The step is that of count evenly spaced parameters from 0 to 1: a count of 11 tests the
  // parameters 0, 0.1 and 0.2, so only the start of the curve is measured.
  const double step = 1.0 / (count - 1);
  kern::Pt p[3], d, k;
  for (int i = 0; i < 3; ++i)
    if (!kern::EdgeDerivatives(edge, i * step, p[i], d, k).ok()) return 0;
  const Pt3D a = CurveDisplayPointsToPt3D(p[0]), m = CurveDisplayPointsToPt3D(p[1]), b = CurveDisplayPointsToPt3D(p[2]);
  const Pt3D chord = b - a;
  const double span = Pt3DDot(chord, chord);
  // When the outer points coincide there is no chord to project onto, and dividing by span would
  // fail; the distance to the middle point stands in for the height.
  if (!(span > 0)) return Pt3DDistance(a, m);
  const Pt3D foot = a + (Pt3DDot(m - a, chord) / span) * chord;
  return Pt3DDistance(m, foot);
}

int BandCount(int base, double tolerance) {
  if (tolerance < 0.002) return base * 3;
  if (tolerance < 0.006) return base * 2;
  return base;
}

}  // namespace

double CurveDisplayTolerance(int level, bool helix) {
  double tolerance = kFinestTolerance;
  switch (level) {
    case 1: tolerance = 0.075; break;
    case 2: tolerance = 0.05; break;
    case 3: tolerance = 0.01; break;
    case 4: return 0.001;
    case 5: tolerance = 0.005; break;
    default: return kFinestTolerance;
  }
  return helix ? tolerance / 5 : tolerance;
}

double CurveFacetTolerance(const EntData* curve) {
  if (!curve) return kFinestTolerance;
  const bool helix = curve->Header.Kind == EntKind::kKernelCurve && curve->Header.SubType == ACurveSubType::kHelix;
  const double level = CurveDisplayTolerance(curve->Header.DisplayLevel, helix);
  const double view = ViewChordTolerance();
  return view > 0 ? std::min(level, view) : level;
}

int DisplaySampleCount(int requested, double length, double tolerance,
                       const std::function<double(int count)>& chordHeight) {
  auto clamp = [](double n) { return static_cast<int>(std::clamp(n, double{kFewestPoints}, double{kMostPoints})); };
  // A negative request skips the length bands and the chord test: -25 gives 25 points whatever the
  // tolerance.
  if (requested < 0) return clamp(-static_cast<double>(requested));
  if (requested == 0) requested = 10;
  const int n = clamp(requested);
  if (length == 0 || !std::isfinite(length)) return n;
  if (length > 0.25 && length < 0.5) return BandCount(30, tolerance);
  if (length > 0.1 && length < 0.25) return BandCount(20, tolerance);
  if (length < 0.1) return BandCount(10, tolerance);
  const double h = chordHeight ? chordHeight(n) : 0;
  // Written as negated comparisons so that a height that is not a number also keeps the requested
  // count.
  if (!(h > tolerance) || !(h < kFarChord)) return n;
  // The ratio is rounded to the nearest whole number. With 10 points, a height of 0.05 and a
  // tolerance of 0.01 the result is 10 * 5 = 50; a height of 5 would give 5000, which becomes
  // 3997.
  const double product = n * std::floor(h / tolerance + 0.5);
  return product > kMostPoints ? kCappedPoints : clamp(product);
}

short SampleCurveEdge(const kern::Ref& edge, Pt3D* points, int* count, double tolerance, short /*evaluationHint*/,
                      short byLength) {
  if (edge.kind != kern::RefKind::Edge || !points || !count) return 0;
  // The view can ask for a much finer tolerance than the levels do; this floor keeps the height
  // ratio from inflating the count.
  tolerance = std::max(tolerance, kFinestTolerance);
  const QuietKernelWork quiet(false);
  double length = 0;
  if (!kern::EdgeLength(edge, length).ok()) return 0;
  const int n = DisplaySampleCount(*count, length, tolerance, [&](int at) { return ChordHeight(edge, at); });
  std::vector<kern::Pt>& work = WorkPoints();
  if (!kern::SampleEdgeCurve(edge, n, byLength != 0, work.data()).ok()) return 0;
  CopyOut(work.data(), n, points);
  *count = n;
  return 1;
}

short FacetCurveEdge(const kern::Ref& edge, Pt3D* points, int* count, double tolerance, short evaluationHint,
                     short ownSampling) {
  if (edge.kind != kern::RefKind::Edge || !points || !count) return 0;
  if (ownSampling) return SampleCurveEdge(edge, points, count, tolerance, evaluationHint, 1);
  const int room = SharedRoom();
  std::vector<kern::Pt>& work = WorkPoints();
  int n = 0;
  kern::Outcome faceted = kern::FacetEdgeCurve(edge, tolerance, room, work.data(), nullptr, n);
  // A count that just fills the room is retried as well, at twice the tolerance. With a room of
  // 4000, a first result of 4000 is faceted again, and a second result of 4000 is then accepted.
  if (faceted.ok() && n > room - 1) faceted = kern::FacetEdgeCurve(edge, 2 * tolerance, room, work.data(), nullptr, n);
  // The count still holds the caller's request here, because the faceter wrote to n; the sampler
  // depends on that.
  if (!faceted.ok() || n > room || n == 0) return SampleCurveEdge(edge, points, count, tolerance, evaluationHint, 0);
  CopyOut(work.data(), n, points);
  *count = n;
  return 1;
}

short BuildCurveDisplayPoints(EntData* curve) {
  if (!curve) return 0;
  auto* owner = dynamic_cast<CurveClass*>(curve);
  // A curve marked as sampled skips both its shape and the kernel's faceter.
  const short own = owner && owner->IsSampledDisplay() ? 1 : 0;
  const int room = SharedRoom();
  const double tolerance = CurveFacetTolerance(curve);
  static std::vector<Pt3D> spare;
  Pt3D* shared = globals && globals->PointBuffer ? globals->PointBuffer : nullptr;
  if (!shared) {
    spare.resize(kMostPoints);
    shared = spare.data();
  }
  int count = 0;
  // A curve that knows its shape needs no edge to be shown.
  if (own || !FacetCurveShape(curve, tolerance, room, shared, &count)) {
    const kern::Ref edge = GetCurveEdge(curve);
    if (edge.kind != kern::RefKind::Edge) return 0;
    // The sign is kept, since a negative resolution is an exact count for the sampler.
    count = std::clamp(static_cast<int>(curve->GetDisplayResolution()), -room, room);
    const int level = curve->Header.DisplayLevel;
    if (!FacetCurveEdge(edge, shared, &count, tolerance, level != 4 ? 1 : 0, own)) return 1;
  }
  // Called without source points, this only has to provide storage for count points; the check
  // below catches a failed allocation before the loop converts each point into it.
  curve->AssignDisplayPoints(nullptr, kDispPolyline, count);
  if (!curve->DispPts || curve->NumDispPts != count) return 0;
  for (int i = 0; i < count; ++i) curve->DispPts[i].FromDouble(shared[i]);
  if (owner) {
    owner->displayChordTolerance = 0;
    owner->displayFacetTolerance = tolerance;
  }
  return 1;
}
