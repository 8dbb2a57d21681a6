/*
 * Adds knots to curve and surface records without changing their shape, by blending the control
 * points around the new knot. PlanFor checks the parameter and computes the blending factors once,
 * InsertIntoLine applies them to the curve or to each row or column of a surface, and KnotsWith
 * rebuilds knots and flags. Clamping and uniform refinement repeat NURB_SurfInsertKnot on a copy
 * that replaces the original only when the whole series succeeds. The optional log is state shared
 * between calls, fed by surface insertions alone.
 */
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <utility>

#include "cad_entities/surfaces/nurbs/NurbEval.h"

namespace {

// Engaged only between opening and closing the log; it holds parameter values without their
// direction.
std::optional<std::vector<double>> gInsertedKnots;

// One insertion of t into a knot vector of degree p: the span s, the
// multiplicity r of t there and the blending factor of each point from
// s-p+2 up to s-r+1 (the same for every line of a surface).
struct Insertion {
  int p = 0, s = 0, r = 0;
  double t = 0;
  std::vector<double> factors;
};

// Factor a weighs the lower neighbour, point j-1, and 1-a weighs point j; each copy of t already
// present saves one blend. For p=2, knots {0,0,1,1} and t=0.25 the span is s=1 with r=0, so j is 2
// and then 1, both with a=(1-0.25)/(1-0)=0.75. The new points are P0, 0.75 P0 + 0.25 P1, 0.75 P1 +
// 0.25 P2 and P2.
Insertion PlanInsertion(const std::vector<double>& knots, int p, int s, int r, double t) {
  Insertion plan{p, s, r, t, {}};
  plan.factors.resize(static_cast<std::size_t>(std::max(0, p - r)));
  for (int j = s - r + 1; j >= s - p + 2; --j) {
    const double top = knots[static_cast<std::size_t>(p + j - 1)];
    // The divisor is floored at the tolerance, so nearly coincident knots cannot lead to a
    // division by zero.
    plan.factors[static_cast<std::size_t>(j - (s - p + 2))] =
        (top - t) / std::max(top - knots[static_cast<std::size_t>(j - 1)], kNurbTolerance);
  }
  return plan;
}

// The n + 1 points and weights of one line after the insertion; the line is
// read through its accessors, so a surface column needs no copy.
template <class PointAt, class WeightAt>
void InsertIntoLine(const Insertion& plan, int n, bool rational, PointAt point, WeightAt weight, Pt3D* out,
                    double* outWeights) {
  // Since s lies between p-1 and n-2, firstBlended is at least 1 and lastBlended at most n-1,
  // which keeps the reads of points j-1 and j inside the line.
  const int lastBlended = plan.s - plan.r + 1;
  const int firstBlended = plan.s - plan.p + 2;
  for (int j = 0; j < firstBlended; ++j) {
    out[j] = point(j);
    outWeights[j] = rational ? weight(j) : 1.0;
  }
  for (int j = firstBlended; j <= lastBlended; ++j) {
    const double a = plan.factors[static_cast<std::size_t>(j - firstBlended)];
    const Pt3D lower = point(j - 1), upper = point(j);
    if (!rational) {
      out[j] = {a * lower.x + (1 - a) * upper.x, a * lower.y + (1 - a) * upper.y, a * lower.z + (1 - a) * upper.z};
      outWeights[j] = 1.0;
      continue;
    }
    // Rational points are blended in homogeneous form and divided back. With a=0.5 and weights 1
    // and 3 the new weight is 2 and the point is 0.25 lower + 0.75 upper, not the midpoint.
    const double wl = weight(j - 1), wu = weight(j);
    double w = a * wl + (1 - a) * wu;
    const double divisor = std::fabs(w) < kNurbTolerance ? kNurbTolerance : w;
    out[j] = {(a * wl * lower.x + (1 - a) * wu * upper.x) / divisor, (a * wl * lower.y + (1 - a) * wu * upper.y) / divisor,
              (a * wl * lower.z + (1 - a) * wu * upper.z) / divisor};
    // The blended weight is stored as it is; the floored value serves the division only.
    outWeights[j] = w;
  }
  // The tail moves up one place. Point lastBlended is read again here, being both the upper
  // neighbour of the last blend and the first unchanged point.
  for (int j = lastBlended; j < n; ++j) {
    out[j + 1] = point(j);
    outWeights[j + 1] = rational ? weight(j) : 1.0;
  }
}

// Checks t against a direction: 0 with the plan, or the status of
// NURB_CurveInsertKnot (1 outside, 3 full multiplicity, 2 bad knots).
int PlanFor(int p, int n, const std::vector<double>& knots, const std::vector<int>& flags, double t, Insertion* plan) {
  if (int status = NURB_CheckKnots(p, n, knots, flags)) return status;
  // The span search takes a curve record, so one direction of a surface is presented as a curve
  // whose points and weights have the right count but not the real values.
  NurbCurveRec probe;
  probe.degree = p;
  probe.points.resize(static_cast<std::size_t>(n));
  probe.weights.resize(static_cast<std::size_t>(n));
  probe.knots = knots;
  probe.flags = flags;
  int s = 0, r = 0;
  if (NURB_SpanAndMultiplicity(probe, t, &s, &r)) return 1;
  // At r = p no point is left to blend, and one more copy of t would make the run longer than the
  // degree.
  if (r >= p) return NurbStatus::kFullMultiplicity;
  *plan = PlanInsertion(knots, p, s, r, t);
  return NurbStatus::kOk;
}

// Knot s is the last one not above t within the domain's spans, so t placed right after it keeps
// the vector ascending. The flags describe whole runs and are marked afresh instead of being
// patched.
void KnotsWith(const std::vector<double>& knots, int s, double t, std::vector<double>& outKnots,
               std::vector<int>& outFlags) {
  outKnots.reserve(knots.size() + 1);
  outKnots.assign(knots.begin(), knots.begin() + s + 1);
  outKnots.push_back(t);
  outKnots.insert(outKnots.end(), knots.begin() + s + 1, knots.end());
  NURB_MarkKnotRuns(outKnots, kNurbRunTolerance, outFlags);
}

}  // namespace

int NURB_CurveInsertKnot(NurbCurveRec& curve, double t) {
  if (NURB_CheckCurve(curve)) return NurbStatus::kCannotRefine;
  try {
    Insertion plan;
    if (int status = PlanFor(curve.degree, curve.Count(), curve.knots, curve.flags, t, &plan)) return status;
    const int n = curve.Count();
    std::vector<Pt3D> points(static_cast<std::size_t>(n + 1));
    std::vector<double> weights(static_cast<std::size_t>(n + 1));
    InsertIntoLine(
        plan, n, curve.rational != 0, [&](int j) { return curve.points[static_cast<std::size_t>(j)]; },
        [&](int j) { return curve.weights[static_cast<std::size_t>(j)]; }, points.data(), weights.data());
    std::vector<double> knots;
    std::vector<int> flags;
    KnotsWith(curve.knots, plan.s, t, knots, flags);
    // Everything that can throw is done by now, and the swaps cannot fail, so the curve changes as
    // a whole or not at all.
    curve.points.swap(points);
    curve.weights.swap(weights);
    curve.knots.swap(knots);
    curve.flags.swap(flags);
  } catch (const std::bad_alloc&) {
    // Out of memory needs its own value here because 1 already means outside the domain;
    // NURB_SurfInsertKnot reports the same failure as kNoMemory.
    return NurbStatus::kDegenerate;
  }
  return NurbStatus::kOk;
}

int NURB_SurfInsertKnot(int direction, NurbSurfRec& surface, double t) {
  if ((direction != 0 && direction != 1) || NURB_CheckSurface(surface)) return NurbStatus::kCannotRefine;
  NurbKnotDir& dir = surface.Dir(direction);
  const int nu = surface.UCount(), nv = surface.VCount();
  const int n = direction == 0 ? nu : nv;
  try {
    Insertion plan;
    if (PlanFor(dir.degree, n, dir.knots, dir.flags, t, &plan)) return NurbStatus::kCannotRefine;
    const bool rational = surface.rational != 0;
    const std::size_t newRows = static_cast<std::size_t>(direction == 0 ? nu + 1 : nu);
    const std::size_t newColumns = static_cast<std::size_t>(direction == 0 ? nv : nv + 1);
    std::vector<std::vector<Pt3D>> rows(newRows, std::vector<Pt3D>(newColumns));
    std::vector<std::vector<double>> weightRows(newRows, std::vector<double>(newColumns));
    // Along v a line is one row of the net, so the result is written straight into the new row.
    if (direction == 1) {
      for (std::size_t i = 0; i < newRows; ++i) {
        const auto& row = surface.rows[i];
        const auto& weights = surface.weightRows[i];
        InsertIntoLine(
            plan, n, rational, [&](int j) { return row[static_cast<std::size_t>(j)]; },
            [&](int j) { return weights[static_cast<std::size_t>(j)]; }, rows[i].data(), weightRows[i].data());
      }
    } else {
      // Along u a line crosses the rows, so its n+1 results go to a scratch line first and are
      // then spread over column j.
      std::vector<Pt3D> line(static_cast<std::size_t>(n + 1));
      std::vector<double> lineWeights(static_cast<std::size_t>(n + 1));
      for (std::size_t j = 0; j < newColumns; ++j) {
        InsertIntoLine(
            plan, n, rational, [&](int i) { return surface.rows[static_cast<std::size_t>(i)][j]; },
            [&](int i) { return surface.weightRows[static_cast<std::size_t>(i)][j]; }, line.data(), lineWeights.data());
        for (std::size_t i = 0; i < newRows; ++i) {
          rows[i][j] = line[i];
          weightRows[i][j] = lineWeights[i];
        }
      }
    }
    std::vector<double> knots;
    std::vector<int> flags;
    KnotsWith(dir.knots, plan.s, t, knots, flags);
    // This comes before the swaps because push_back may throw; a failure here leaves both the
    // surface and the log as they were.
    if (gInsertedKnots) gInsertedKnots->push_back(t);
    surface.rows.swap(rows);
    surface.weightRows.swap(weightRows);
    dir.knots.swap(knots);
    dir.flags.swap(flags);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

// A run as long as the degree puts the outermost line of control points on the edge curve itself.
// The insertions go to a copy, so a failure halfway leaves the surface as it was.
int NURB_ClampEdge(int edge, NurbSurfRec& surface) {
  if (edge < 0 || edge > 3 || NURB_CheckSurface(surface)) return NurbStatus::kCannotRefine;
  const int direction = edge < 2 ? 1 : 0;
  const NurbKnotDir& dir = surface.Dir(direction);
  const int p = dir.degree;
  const bool low = edge == 0 || edge == 2;
  // With n+p-1 knots, b is knot p-1 at the low end of the domain and knot n-1 at the high end.
  const int b = low ? p - 1 : dir.KnotCount() - p;
  int start = b;
  // A run's length is read from the flag at its first knot; a zero flag means b lies further along
  // its run, so the search walks back. For p=3, knots {0,0,0,1,1,1} and flags {3,0,0,3,0,0}, the
  // low end has b=2 and start=0, and nothing is missing.
  if (dir.flags[static_cast<std::size_t>(b)] == 0) {
    start = -1;
    for (int i = b - 1; i >= 0 && start < 0; --i)
      if (dir.flags[static_cast<std::size_t>(i)] != 0) start = i;
    if (start < 0) return NurbStatus::kCannotRefine;
  }
  const double value = dir.knots[static_cast<std::size_t>(b)];
  const int missing = p - dir.flags[static_cast<std::size_t>(start)];
  if (missing <= 0) return NurbStatus::kOk;
  NurbSurfRec work;
  if (NURB_CopySurfRec(surface, work)) return NurbStatus::kNoMemory;
  for (int k = 0; k < missing; ++k)
    if (NURB_SurfInsertKnot(direction, work, value)) return NurbStatus::kNoMemory;
  std::swap(surface, work);
  return NurbStatus::kOk;
}

// Opening again while a log is open drops what it held.
void NURB_OpenInsertedKnotLog() { gInsertedKnots.emplace(); }

// With no log open the answer is empty, just as for a log that received nothing.
std::vector<double> NURB_CloseInsertedKnotLog() {
  std::vector<double> knots;
  if (gInsertedKnots) knots.swap(*gInsertedKnots);
  gInsertedKnots.reset();
  return knots;
}

// The pointer holds only until the log is closed or opened again.
const std::vector<double>* NURB_InsertedKnotLog() { return gInsertedKnots ? &*gInsertedKnots : nullptr; }

namespace {

// The source's copy with its end knots stripped, changed by `insert`, its
// end knots restored.
template <typename Insert>
int ChangeStrippedCopy(const NurbSurfRec& source, NurbSurfRec& result, Insert insert) {
  NurbSurfRec work;
  if (NURB_CopySurfRec(source, work)) return NurbStatus::kNoMemory;
  int strippedU = 0, strippedV = 0;
  if (NURB_StripEndKnots(work.u.degree, work.UCount(), work.u.knots, work.u.flags, &strippedU) ||
      NURB_StripEndKnots(work.v.degree, work.VCount(), work.v.knots, work.v.flags, &strippedV))
    return NurbStatus::kCannotRefine;
  if (int status = insert(work)) return status;
  // The counts are asked for again because the insertions have added control points since the
  // stripping.
  if (NURB_GrowSurfKnots(work) ||
      NURB_RestoreEndKnots(work.u.degree, work.UCount(), work.u.knots, work.u.flags, strippedU) ||
      NURB_RestoreEndKnots(work.v.degree, work.VCount(), work.v.knots, work.v.flags, strippedV))
    return NurbStatus::kNoMemory;
  std::swap(result, work);
  return NurbStatus::kOk;
}

}  // namespace

int NURB_AddKnotToSurfRec(const NurbSurfRec& source, int direction, double t, NurbSurfRec& result) {
  return ChangeStrippedCopy(source, result, [&](NurbSurfRec& work) { return NURB_SurfInsertKnot(direction, work, t); });
}

int NURB_AddUniformKnotsToSurfRec(const NurbSurfRec& source, int intervals, NurbSurfRec& result) {
  if (intervals > 0)
    return ChangeStrippedCopy(source, result,
                              [&](NurbSurfRec& work) { return NURB_SurfInsertUniformKnots(work, intervals); });
  return ChangeStrippedCopy(source, result, [](NurbSurfRec& work) {
    for (int direction = 0; direction < 2; ++direction) {
      const NurbKnotDir& dir = work.Dir(direction);
      const int last = dir.KnotCount() - dir.degree;
      if (dir.degree < 1 || last < dir.degree - 1 || last >= dir.KnotCount())
        return static_cast<int>(NurbStatus::kCannotRefine);
      // For p=2 and knots {0,0,1,1}, last is 2 and the middle 0.5. A middle that is already a knot
      // lengthens its run, and at full multiplicity the whole change fails.
      const double middle =
          (dir.knots[static_cast<std::size_t>(dir.degree - 1)] + dir.knots[static_cast<std::size_t>(last)]) / 2;
      if (int status = NURB_SurfInsertKnot(direction, work, middle)) return status;
    }
    return 0;
  });
}

int NURB_SurfInsertUniformKnots(NurbSurfRec& surface, int intervals) {
  // Working on a copy means that a failure in v also discards the knots already added in u.
  NurbSurfRec refined = surface;
  for (int direction = 0; direction < 2; ++direction) {
    const NurbKnotDir& dir = refined.Dir(direction);
    const int last = dir.KnotCount() - dir.degree;
    if (dir.degree < 1 || last < dir.degree - 1 || last >= dir.KnotCount()) return NurbStatus::kCannotRefine;
    // Both ends are copied before the loop, because each insertion replaces the knot vector and
    // shifts the index of the high end. From 0 to 1 with 4 intervals the new knots are 0.25, 0.5
    // and 0.75.
    const double low = dir.knots[static_cast<std::size_t>(dir.degree - 1)];
    const double high = dir.knots[static_cast<std::size_t>(last)];
    for (int k = 1; k < intervals; ++k) {
      const int status = NURB_SurfInsertKnot(direction, refined, low + (high - low) * k / intervals);
      if (status != 0) return status;
    }
  }
  surface = std::move(refined);
  return 0;
}
