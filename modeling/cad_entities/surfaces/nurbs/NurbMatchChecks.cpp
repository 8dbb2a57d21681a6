/*
 * Finds where the working surface departs most from the target along the matched edge and names a
 * knot span to refine there. Check drives both continuity tests: it takes the middles between
 * consecutive edge parameters, projects them onto the target's edge curve, measures each pair of
 * places and turns the worst one into the middle of a knot span. The inserted-knot log, state kept
 * outside this code, filters the candidates, so a check during a run depends on the knots inserted
 * before it. The projection and the derivative helpers also serve the correction steps, and the
 * net-centring pair must be used together to keep the model in place.
 */
#include "cad_entities/surfaces/nurbs/NurbMatchChecks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"

namespace {

// Also the stride of the coarse search in ProjectOne. SampleEdge puts the start of every usable
// span at a multiple of this index, so the two must change together.
constexpr int kSamplesPerSpan = 19;
// Bisection steps of a projection at most; each halves the interval.
constexpr int kMaxRefineSteps = 60;

// Edges 0 and 1 run along u at the low and high end of v; edges 2 and 3 run along v at the low and
// high end of u.
bool AlongU(int edge) { return edge < 2; }
double Along(int edge, NurbParamPair uv) { return AlongU(edge) ? uv.u : uv.v; }

double Dot3(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

NurbVec4 Sum(const NurbVec4& a, const NurbVec4& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }

// A weight near zero is replaced by the positive tolerance, whatever its sign, so the division
// stays finite.
Pt3D Cartesian(const NurbVec4& h) {
  const double w = std::fabs(h[3]) < kNurbTolerance ? kNurbTolerance : h[3];
  return {h[0] / w, h[1] / w, h[2] / w};
}

// One place on the target's edge in three forms: the edge curve's parameter, the surface
// parameters it maps to and the point in space.
struct Sample {
  double t = 0;
  NurbParamPair uv;
  Pt3D point;
};

// The target's point at parameter t of its edge curve.
int SampleAt(const NurbSurfRec& target, const NurbCurveRec& edge, double t, Sample* out) {
  Pt3D uv;
  double w = 1;
  if (NURB_CurvePoint(edge, t, &uv, &w) != NurbStatus::kOk) return 1;
  out->t = t;
  out->uv = {uv.x, uv.y};
  return NURB_SurfacePoint(target, uv.x, uv.y, &out->point, &w) == NurbStatus::kOk ? 0 : 1;
}

// Success gives at least 20 samples, which ProjectOne relies on when it reads sample 0 without a
// test.
int SampleEdge(const NurbSurfRec& target, const NurbCurveRec& edge, std::vector<Sample>& samples) {
  if (NURB_CheckCurve(edge) != NurbStatus::kOk || NURB_CheckSurface(target) != NurbStatus::kOk) return 1;
  const int p = edge.degree, n = edge.Count();
  // With short knot vectors the domain runs from knot p - 1 to knot n - 1, hence the spans p - 1
  // to n - 2.
  const auto knot = [&](int i) { return edge.knots[static_cast<std::size_t>(i)]; };
  int last = -1;
  for (int i = p - 1; i <= n - 2; ++i)
    if (knot(i + 1) - knot(i) > kNurbTolerance) last = i;
  if (last < 0) return 1;
  for (int i = p - 1; i <= last; ++i) {
    const double width = knot(i + 1) - knot(i);
    if (width <= kNurbTolerance) continue;
    // The last usable span gets one more sample, at the end of the domain. Two spans give 19 + 20
    // = 39 samples, with the breaks at 0, 19 and 38.
    const int count = i == last ? kSamplesPerSpan + 1 : kSamplesPerSpan;
    for (int g = 0; g < count; ++g) {
      Sample sample;
      if (SampleAt(target, edge, knot(i) + g * width / kSamplesPerSpan, &sample)) return 1;
      samples.push_back(sample);
    }
  }
  return 0;
}

// Bisection between the curve parameters of two samples; the last middle's
// target parameters, or false when the curve or surface fails.
bool RefineProjection(double tolerance, const NurbSurfRec& target, const NurbCurveRec& edge, const Pt3D& point,
                      Sample a, Sample b, NurbParamPair* out) {
  double distanceA = NURB_Distance(a.point, point), distanceB = NURB_Distance(b.point, point);
  double previous = 0;
  for (int step = 0; step < kMaxRefineSteps; ++step) {
    Sample middle;
    if (SampleAt(target, edge, (a.t + b.t) / 2, &middle)) return false;
    const double distance = NURB_Distance(middle.point, point);
    *out = middle.uv;
    // The search ends when the distance stops changing, even if it is still large: a point well
    // off the edge never comes within the tolerance. In the first step previous is 0, so both
    // tests are the same.
    if (distance < tolerance || std::fabs(distance - previous) < tolerance) break;
    previous = distance;
    // The end farther from the point is given up; on a tie b moves.
    if (distanceA > distanceB) {
      a = middle;
      distanceA = distance;
    } else {
      b = middle;
      distanceB = distance;
    }
  }
  return true;
}

NurbParamPair ProjectOne(double tolerance, const NurbSurfRec& target, const NurbCurveRec& edge,
                         const std::vector<Sample>& samples, const Pt3D& point) {
  const int count = static_cast<int>(samples.size());
  const auto distance = [&](int i) { return NURB_Distance(samples[static_cast<std::size_t>(i)].point, point); };
  int best = 0;
  double bestDistance = distance(0);
  // The coarse pass looks at the span breaks alone; the fine pass then covers one span's worth of
  // samples on either side of the best break.
  for (int i = kSamplesPerSpan; i < count; i += kSamplesPerSpan)
    if (distance(i) < bestDistance) best = i, bestDistance = distance(i);
  // The centre of the search is fixed here because best changes while the samples are scanned.
  const int pivot = best;
  const auto search = [&](int step) {
    for (int k = 1; k <= kSamplesPerSpan; ++k) {
      // Indices wrap round, so on a closed edge the search crosses the seam. The second modulo is
      // for negative values: pivot 0, step -1, k 1 and count 39 give 38.
      const int i = ((pivot + step * k) % count + count) % count;
      if (distance(i) < bestDistance) best = i, bestDistance = distance(i);
    }
  };
  search(1);
  // A single span has 20 samples, and 19 steps forward with wrapping already reach all the others.
  if (count > kSamplesPerSpan + 1) search(-1);
  const NurbParamPair found = samples[static_cast<std::size_t>(best)].uv;
  const double fine = tolerance / 10;
  if (bestDistance < fine) return found;
  const bool hasBefore = best > 0, hasAfter = best + 1 < count;
  if (!hasBefore && !hasAfter) return found;
  // The bisection runs towards the nearer neighbour, the one before on a tie. Here the ends do not
  // wrap, so the first and last sample have one neighbour.
  int neighbour = hasBefore ? best - 1 : best + 1;
  if (hasBefore && hasAfter && distance(best + 1) < distance(best - 1)) neighbour = best + 1;
  NurbParamPair refined;
  if (!RefineProjection(fine, target, edge, point, samples[static_cast<std::size_t>(best)],
                        samples[static_cast<std::size_t>(neighbour)], &refined))
    return found;
  return refined;
}

// The worst bad point of a check and the span to refine it in.
using Measure = std::function<int(NurbParamPair tuv, NurbParamPair suv, double* value, bool* bad)>;
using Worse = std::function<bool(double value, double worst)>;

// The shared scan of both checks. Measure gives the value at one place and whether it is bad;
// worse orders two bad values. The result is cleared first, so an early return leaves it saying
// that nothing needs refining.
int Check(const NurbMatchTarget& target, const NurbEdgeKnots& record, const NurbSurfRec& working, int direction,
          const Measure& measure, const Worse& worse, NurbCheckResult* result) {
  *result = {};
  const int k = static_cast<int>(record.parameters.size());
  const int edge = target.edge;
  if (edge < 0 || edge >= kNurbEdgeCount || !target.surface || !target.edgeCurve ||
      NURB_CheckSurface(working) != NurbStatus::kOk)
    return 1;
  // One parameter has no middle to test, which counts as matched.
  if (k < 2) return 0;
  try {
    std::vector<NurbParamPair> places(static_cast<std::size_t>(k - 1));
    std::vector<Pt3D> points(places.size());
    for (int i = 0; i + 1 < k; ++i) {
      NurbParamPair a, b;
      NURB_EdgeParam(edge, record.parameters[static_cast<std::size_t>(i)], working, &a.u, &a.v);
      NURB_EdgeParam(edge, record.parameters[static_cast<std::size_t>(i + 1)], working, &b.u, &b.v);
      NurbParamPair& place = places[static_cast<std::size_t>(i)];
      place = {(a.u + b.u) / 2, (a.v + b.v) / 2};
      double w = 1;
      if (NURB_SurfacePoint(working, place.u, place.v, &points[static_cast<std::size_t>(i)], &w)) return 1;
    }
    std::vector<NurbParamPair> onTarget;
    // All middles are projected in one call so that the target's edge is sampled once per check.
    if (NURB_ProjectToTarget(target.projectionTolerance, *target.surface, *target.edgeCurve, points, onTarget))
      return 1;
    int worstIndex = -1;
    double worst = 0;
    for (int s = 0; s + 1 < k; ++s) {
      // The direction matters for equal values: worse is strict, so the first bad point met is
      // kept, and scanning backward picks the other end of a symmetric edge.
      const int i = direction >= 0 ? s : k - 2 - s;
      double value = 0;
      bool bad = false;
      const NurbParamPair place = places[static_cast<std::size_t>(i)];
      if (measure(onTarget[static_cast<std::size_t>(i)], place, &value, &bad)) return 1;
      // A bad point beside a knot inserted earlier is passed over. When all bad points are like
      // that, the check ends as matched.
      if (!bad || !NURB_FarFromInsertedKnots(edge, place)) continue;
      if (worstIndex < 0 || worse(value, worst)) worstIndex = i, worst = value;
    }
    if (worstIndex < 0) return 0;
    const NurbKnotDir& dir = working.Dir(AlongU(edge) ? 0 : 1);
    const int n = AlongU(edge) ? working.UCount() : working.VCount();
    NurbParamPair refine = places[static_cast<std::size_t>(worstIndex)];
    int outside = 0;
    int span = NURB_FindSpan(Along(edge, refine), dir.knots, dir.flags, dir.degree, n, &outside);
    if (span < 0) return 2;
    const auto width = [&](int a) {
      return dir.knots[static_cast<std::size_t>(a + 1)] - dir.knots[static_cast<std::size_t>(a)];
    };
    const int start = span;
    // Spans that are too narrow to split are stepped over, wrapping round the domain. Coming back
    // to the start means no span is wide enough; an index outside the domain is left unchanged by
    // the step and ends here too.
    while (width(span) < 10 * kNurbTolerance) {
      if (NURB_NextRefinableSpan(&span, dir.flags, dir.degree, dir.KnotCount()) || span == start) return 2;
    }
    // The span's middle is returned, not the worst point itself: a worst point at 0.3 in a span
    // from 0 to 1 gives 0.5. With the width test above, the new knot stays at least five
    // tolerances from its neighbours.
    const double middle = (dir.knots[static_cast<std::size_t>(span)] + dir.knots[static_cast<std::size_t>(span + 1)]) / 2;
    (AlongU(edge) ? refine.u : refine.v) = middle;
    *result = {1, refine};
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

}  // namespace

int NURB_PickEdge(const NurbCurveRec& edgeCurve, const NurbSurfRec& surface, int* edge) {
  if (NURB_CheckCurve(edgeCurve) != NurbStatus::kOk || NURB_CheckSurface(surface) != NurbStatus::kOk)
    return NurbStatus::kCannotRefine;
  const Pt3D& first = edgeCurve.points.front();
  const Pt3D& last = edgeCurve.points.back();
  // The mean of the end points is used because either end alone may lie in a corner, where two
  // edges are equally near. Ends (0, 0) and (1, 0) on a unit domain give (0.5, 0): the u ratio is
  // 0.5, the v ratio 0, and edge 0 is picked.
  const double u = (first.x + last.x) / 2, v = (first.y + last.y) / 2;
  const auto ends = [](const NurbKnotDir& dir, int count, double* low, double* high) {
    *low = dir.knots[static_cast<std::size_t>(dir.degree - 1)];
    *high = dir.knots[static_cast<std::size_t>(count - 1)];
  };
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  ends(surface.u, surface.UCount(), &u0, &u1);
  ends(surface.v, surface.VCount(), &v0, &v1);
  // Dividing by the domain's length makes u and v comparable when their ranges differ; the floor
  // avoids a division by zero.
  const double uRatio = std::min(std::fabs(u - u0), std::fabs(u - u1)) / std::max(u1 - u0, kNurbTolerance);
  const double vRatio = std::min(std::fabs(v - v0), std::fabs(v - v1)) / std::max(v1 - v0, kNurbTolerance);
  if (uRatio >= vRatio)
    *edge = std::fabs(v - v0) < std::fabs(v - v1) ? 0 : 1;
  else
    *edge = std::fabs(u - u0) < std::fabs(u - u1) ? 2 : 3;
  return NurbStatus::kOk;
}

// One box is taken over both nets and both move by the same vector, so their relative position is
// kept. The caller must hand the returned centre to NURB_UncentreNets to undo the move.
Pt3D NURB_CentreNets(NurbSurfRec& a, NurbSurfRec& b) {
  constexpr double kHuge = std::numeric_limits<double>::max();
  Pt3D low{kHuge, kHuge, kHuge}, high{-kHuge, -kHuge, -kHuge};
  for (const NurbSurfRec* net : {&a, &b})
    for (const auto& row : net->rows)
      for (const Pt3D& p : row) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
  // The box is still inside out when neither net has a point; then nothing is moved.
  if (low.x > high.x) return {0, 0, 0};
  const Pt3D centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  NURB_UncentreNets({-centre.x, -centre.y, -centre.z}, {&a, &b});
  return centre;
}

// Adds the centre to the Cartesian points and leaves the weights alone. NURB_CentreNets calls it
// with the negated centre. The pointers must not be null.
void NURB_UncentreNets(const Pt3D& centre, std::initializer_list<NurbSurfRec*> nets) {
  for (NurbSurfRec* net : nets)
    for (auto& row : net->rows)
      for (Pt3D& p : row) p = {p.x + centre.x, p.y + centre.y, p.z + centre.z};
}

int NURB_UsableDerivative(int edge, const NurbSurfRec& surface, NurbParamPair uv, int uOrder, int vOrder,
                          NurbVec4* out) {
  const int status = NURB_SurfaceDerivative(edge, surface, uv.u, uv.v, uOrder, vOrder, out);
  return status == NurbStatus::kOk || status == NurbStatus::kDegenerate ? 0 : 1;
}

// The difference is a chord, parallel to the true derivative but scaled by w / (w + dw). For H =
// (2, 0, 0, 1) and D = (1, 0, 0, 1) it gives 1.5 - 2 = -0.5, where the quotient rule gives -1.
// With no change of weight the two agree.
Pt3D NURB_CartesianDirection(const NurbVec4& point, const NurbVec4& derivative) {
  const Pt3D moved = Cartesian(Sum(point, derivative)), here = Cartesian(point);
  return {moved.x - here.x, moved.y - here.y, moved.z - here.z};
}

int NURB_NormalAngleCos(int edge, const NurbSurfRec& target, NurbParamPair tuv, const NurbSurfRec& surface,
                        NurbParamPair suv, double* value) {
  *value = 1;
  Pt3D normals[2];
  const NurbSurfRec* surfaces[2] = {&target, &surface};
  const NurbParamPair places[2] = {tuv, suv};
  for (int s = 0; s < 2; ++s) {
    NurbVec4 h{}, du{}, dv{};
    if (NURB_UsableDerivative(edge, *surfaces[s], places[s], 0, 0, &h) ||
        NURB_UsableDerivative(edge, *surfaces[s], places[s], 1, 0, &du) ||
        NURB_UsableDerivative(edge, *surfaces[s], places[s], 0, 1, &dv))
      return 1;
    normals[s] = NURB_Normalize3(NURB_Cross(NURB_CartesianDirection(h, du), NURB_CartesianDirection(h, dv)));
    // A vanishing normal leaves the value at 1, so a degenerate place cannot make the G1 check
    // fail.
    if (NURB_Length3(normals[s]) < kNurbTolerance) return 0;
  }
  *value = std::clamp(Dot3(normals[0], normals[1]), -1.0, 1.0);
  return 0;
}

int NURB_CurvatureMismatch(double cosineTolerance, int edge, const NurbSurfRec& target, NurbParamPair tuv,
                           const NurbSurfRec& surface, NurbParamPair suv, double* value) {
  *value = 0;
  // Derivative orders across the edge: (0, 1) and (0, 2) when the edge runs along u, (1, 0) and
  // (2, 0) when it runs along v.
  const int uCross = AlongU(edge) ? 0 : 1, vCross = 1 - uCross;
  NurbVec4 tu{}, tv{}, tuu{}, tuv2{}, tvv{}, h{}, d1{}, d2{};
  if (NURB_UsableDerivative(edge, target, tuv, 1, 0, &tu) || NURB_UsableDerivative(edge, target, tuv, 0, 1, &tv) ||
      NURB_UsableDerivative(edge, target, tuv, 2, 0, &tuu) || NURB_UsableDerivative(edge, target, tuv, 1, 1, &tuv2) ||
      NURB_UsableDerivative(edge, target, tuv, 0, 2, &tvv) || NURB_UsableDerivative(edge, surface, suv, 0, 0, &h) ||
      NURB_UsableDerivative(edge, surface, suv, uCross, vCross, &d1) ||
      NURB_UsableDerivative(edge, surface, suv, 2 * uCross, 2 * vCross, &d2))
    return 1;
  double alpha = 0, beta = 0;
  // The working surface's cross derivative is expressed in the target's two tangents, so that both
  // curvatures are taken in about the same direction.
  NURB_FitTwoVectors(tu, tv, d1, &alpha, &beta);
  NurbVec4 t1{}, t2{};
  for (int c = 0; c < 4; ++c) {
    t1[c] = alpha * tu[c] + beta * tv[c];
    // The chain rule for the second derivative along the parameter direction (alpha, beta); tuv2
    // is the mixed derivative, tuv the place.
    t2[c] = alpha * alpha * tuu[c] + 2 * alpha * beta * tuv2[c] + beta * beta * tvv[c];
  }
  // The curvature of a curve, |a x b| / |a|^3, with a floor under the divisor for a vanishing
  // first derivative. Both sides are converted at the working surface's point h.
  const auto curvature = [&](const NurbVec4& first, const NurbVec4& second) {
    const Pt3D a = NURB_CartesianDirection(h, first), b = NURB_CartesianDirection(h, second);
    const double length = NURB_Length3(a);
    return NURB_Length3(NURB_Cross(a, b)) / std::max(length * length * length, kNurbTolerance);
  };
  const double k1 = curvature(t1, t2), k2 = curvature(d1, d2);
  const double difference = std::fabs(k1 - k2), sum = k1 + k2;
  // The value lies between 0 and 1. Curvatures 0.03 and 0.01 give 0.02 / 0.04 = 0.5. The first
  // test avoids dividing by zero where both sides are flat; the second ignores small absolute
  // differences, below about 0.00076 for a cosine of 1 degree.
  if (sum >= kNurbTolerance && difference >= 5 * (1 - cosineTolerance)) *value = difference / sum;
  return 0;
}

int NURB_FarFromInsertedKnots(int edge, NurbParamPair uv) {
  const std::vector<double>* log = NURB_InsertedKnotLog();
  if (!log) return 1;
  const double t = Along(edge, uv);
  // The distance is in plain parameter units, not relative to the domain's length.
  for (double knot : *log)
    if (std::fabs(t - knot) < 0.01) return 0;
  return 1;
}

int NURB_NextRefinableSpan(int* span, const std::vector<int>& flags, int degree, int knotCount) {
  if (degree < 1 || knotCount != static_cast<int>(flags.size())) return 1;
  // A run end is the last index of a group of equal knots, read from the flags: 0 or 1 here and
  // not 0 at the next index. For degree 3 and flags 3 0 0 1 3 0 0 the run ends are 2 and 3, so
  // span 2 steps to 3 and span 3 wraps to 2.
  const auto endsRun = [&](int a) {
    return a >= 0 && a + 1 < knotCount && (flags[static_cast<std::size_t>(a)] == 0 || flags[static_cast<std::size_t>(a)] == 1) &&
           flags[static_cast<std::size_t>(a + 1)] != 0;
  };
  const int lastIndex = knotCount - degree - 1;
  int first = -1, last = -1;
  for (int a = degree - 1; a <= lastIndex; ++a)
    if (endsRun(a)) {
      if (first < 0) first = a;
      last = a;
    }
  if (first < 0) return 1;
  if (*span < first || *span > last) return 0;
  int next = *span + 1;
  while (next <= last && !endsRun(next)) ++next;
  if (next > last) next = first;
  // The wrap has come back to the same span, so it is the domain's only one.
  if (next == *span) return 1;
  *span = next;
  return 0;
}

int NURB_ProjectToTarget(double tolerance, const NurbSurfRec& target, const NurbCurveRec& targetEdge,
                         const std::vector<Pt3D>& points, std::vector<NurbParamPair>& out) {
  try {
    std::vector<Sample> samples;
    if (SampleEdge(target, targetEdge, samples)) return 1;
    std::vector<NurbParamPair> result;
    result.reserve(points.size());
    for (const Pt3D& point : points) result.push_back(ProjectOne(tolerance, target, targetEdge, samples, point));
    // The output is replaced after all points succeed; on failure the caller's vector keeps its
    // contents.
    out.swap(result);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

// The absolute cosine is compared, so normals that point in opposite directions match too: the two
// surfaces may be parametrised with opposite orientation. A smaller cosine is worse.
int NURB_CheckG1(const NurbMatchTarget& target, double cosineTolerance, const NurbEdgeKnots& record,
                 const NurbSurfRec& working, int direction, NurbCheckResult* result) {
  const Measure measure = [&](NurbParamPair tuv, NurbParamPair suv, double* value, bool* bad) {
    if (NURB_NormalAngleCos(target.edge, *target.surface, tuv, working, suv, value)) return 1;
    *value = std::fabs(*value);
    *bad = *value < cosineTolerance;
    return 0;
  };
  return Check(target, record, working, direction, measure, [](double value, double worst) { return value < worst; },
               result);
}

// The cosine tolerance serves here to set the curvature difference that is ignored; the normals
// are not tested again. A larger mismatch is worse.
int NURB_CheckG2(const NurbMatchTarget& target, double cosineTolerance, double curvatureTolerance,
                 const NurbEdgeKnots& record, const NurbSurfRec& working, int direction, NurbCheckResult* result) {
  const Measure measure = [&](NurbParamPair tuv, NurbParamPair suv, double* value, bool* bad) {
    if (NURB_CurvatureMismatch(cosineTolerance, target.edge, *target.surface, tuv, working, suv, value)) return 1;
    *bad = *value > curvatureTolerance;
    return 0;
  };
  return Check(target, record, working, direction, measure, [](double value, double worst) { return value > worst; },
               result);
}
