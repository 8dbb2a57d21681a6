/*
 * Builds one new curve from two by comparing their end points and choosing which ends to join.
 * MergeTwoCurves and MergeTwoCurvesStrict pick the route: pairs of lines go through the
 * point-based merges, other pairs through JoinCurvesIntoCurve, which checks the gap before handing
 * over to JoinTwoCurves. Each entry point clears *out first, so a 0 answer leaves it null when out
 * was given.
 */
#include "cad_entities/curves/CurveMerge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/LineClass.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"

namespace {

// The curve evaluations here need only the points.
Pt3D curveMergeUnusedTangent;

constexpr double kEndsMeet = 0.0001;

bool CurveMergeIsLine(const EntData* e) { return e && e->Header.Kind == EntKind::kLine && e->Pts && e->NumDefPts >= 2; }

// Both ends must evaluate; after a failure the outputs are not to be used.
bool Ends(EntData* curve, Pt3D* start, Pt3D* end) {
  return CurveClass::Evaluate(curve, 0.0, 1, start, &curveMergeUnusedTangent) && CurveClass::Evaluate(curve, 1.0, 1, end, &curveMergeUnusedTangent);
}

}  // namespace

std::int16_t JoinCurvesIntoCurve(EntData* a, EntData* b, double tolerance, EntData** out, std::int16_t smoothOnly) {
  if (out) *out = nullptr;
  if (!a || !b || !out || a == b || a->HasCurveBlock() != 1 || b->HasCurveBlock() != 1) return 0;
  Pt3D a0, a1, b0, b1;
  if (!Ends(a, &a0, &a1) || !Ends(b, &b0, &b1)) return 0;
  // All four end pairings are measured, so the directions in which the curves run do not matter.
  const double gap = std::min({(a0 - b0).Length(), (a0 - b1).Length(), (a1 - b0).Length(), (a1 - b1).Length()});
  // With tolerance 0 a gap of 0.00005 still passes, since the limit does not go below 0.0001.
  // Written as a negation, the test also refuses a gap that is NaN.
  if (!(gap <= std::max(tolerance, kEndsMeet))) return 0;
  EntData* joined = nullptr;
  if (!JoinTwoCurves(a, b, std::max(tolerance, kEndsMeet), &joined, smoothOnly) || !joined) return 0;
  *out = joined;
  return 1;
}

std::int16_t MergeCollinearLines(EntData* a, EntData* b, EntData** out) {
  if (out) *out = nullptr;
  if (!out || !CurveMergeIsLine(a) || !CurveMergeIsLine(b) || a->NumDefPts != 2 || b->NumDefPts != 2) return 0;
  const Pt3D a0 = a->Pts[0], a1 = a->Pts[1], b0 = b->Pts[0], b1 = b->Pts[1];
  if (!Pt3DCollinear(a0, a1, b0) || !Pt3DCollinear(a0, a1, b1)) return 0;
  struct Pair {
    Pt3D p, q, first, second;
  };
  // Each row holds the two ends that may touch, then the free end of a and the free end of b. For
  // a from x 0 to 5 and b from 5 to 8 the first row matches and the new line runs from 0 to 8.
  const std::array<Pair, 4> pairs{{{a1, b0, a0, b1}, {a1, b1, a0, b0}, {a0, b0, a1, b1}, {a0, b1, a1, b0}}};
  const Pair* match = nullptr;
  for (const Pair& pair : pairs)
    if ((pair.p - pair.q).Length() < kEndsMeet) match = &pair;
  if (!match) return 0;
  // Ends that coincide leave nothing to draw.
  if ((match->first - match->second).Length() < kEndsMeet) return 0;
  const Pt3D points[2] = {match->first, match->second};
  auto* line = new LineClass(points, 2);
  line->Regenerate();
  *out = line;
  return 1;
}

std::int16_t MergePolylines(EntData* a, EntData* b, EntData** out, int capacity) {
  if (out) *out = nullptr;
  if (!out || !CurveMergeIsLine(a) || !CurveMergeIsLine(b)) return 0;
  const int na = a->NumDefPts;
  const int nb = b->NumDefPts;
  if (capacity < 0) capacity = kPointBufferSize;
  // The total is checked before duplicates go: lines of 3 and 2 points need a capacity of 5 even
  // if a shared end later leaves 4.
  if (na + nb > capacity) return 0;
  const Pt3D a0 = a->Pts[0], aL = a->Pts[na - 1], b0 = b->Pts[0], bL = b->Pts[nb - 1];
  const double dL0 = (aL - b0).Length();
  const double dLL = (aL - bL).Length();
  const double d00 = (a0 - b0).Length();
  const double d0L = (a0 - bL).Length();
  const double least = std::min({dL0, dLL, d00, d0L});
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(na + nb));
  const auto forward = [&](const EntData* e) { points.insert(points.end(), e->Pts, e->Pts + e->NumDefPts); };
  const auto backward = [&](const EntData* e) {
    for (int i = e->NumDefPts - 1; i >= 0; --i) points.push_back(e->Pts[i]);
  };
  // On a tie the earlier case wins, so a keeps its direction where possible. When the starts are
  // nearest, a is reversed: a from x 0 to 5 and b from 0 to -3 give 5, 0, 0, -3, and the repeated
  // 0 is then removed.
  if (dL0 <= least) {
    forward(a), forward(b);
  } else if (dLL <= least) {
    forward(a), backward(b);
  } else if (d00 <= least) {
    backward(a), forward(b);
  } else if (d0L <= least) {
    forward(b), forward(a);
  } else {
    // The least value is one of the four distances, so this is reached only when a distance is
    // NaN.
    Beep(0);
    return 0;
  }
  int kept = 0;
  Pt3DRemoveDuplicates(points.data(), static_cast<int>(points.size()), &kept);
  // Fewer than two distinct points make no line.
  if (kept < 2) return 0;
  auto* line = new LineClass(points.data(), kept);
  line->Regenerate();
  *out = line;
  return 1;
}

std::int16_t MergeTwoCurves(EntData* a, EntData* b, double tolerance, EntData** out) {
  if (out) *out = nullptr;
  if (!a || !b || !out || a == b) return 0;
  // The collinear merge goes first so that two touching segments in line become a two-point line,
  // not a polyline with a needless middle point.
  if (CurveMergeIsLine(a) && CurveMergeIsLine(b) && (MergeCollinearLines(a, b, out) || MergePolylines(a, b, out))) return 1;
  return JoinCurvesIntoCurve(a, b, tolerance, out, 1);
}

std::int16_t MergeTwoCurvesStrict(EntData* a, EntData* b, double tolerance, EntData** out) {
  if (out) *out = nullptr;
  if (!a || !b || !out || a == b) return 0;
  // For two lines the polyline merge has the last word, and the tolerance plays no part.
  if (CurveMergeIsLine(a) && CurveMergeIsLine(b)) return MergeCollinearLines(a, b, out) ? 1 : MergePolylines(a, b, out);
  return JoinCurvesIntoCurve(a, b, tolerance, out, 1);
}
