/*
 * Raises the degree of curve and surface records without changing their shape. The new knots come
 * first, by doubling breakpoints; from old and new knots together a plan of factors is worked out,
 * and the plan is then applied to the points of a curve or to each row or column of a surface net.
 * The record-level entry points wrap this in stripping the end knots before and restoring them
 * after. Results are built in local records and swapped out at the end, so a failed call leaves
 * the caller's record alone.
 */
#include "cad_entities/surfaces/nurbs/NurbElevate.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

// With m = n + p - 1 knots the domain runs from index p - 1 to m - p = n - 1. A run's first knot
// has a nonzero flag and its repeats 0, so the test counts a run once; index p - 1 counts whatever
// its flag, because the run at the domain's start usually begins before it.
bool Counted(const NurbCurveRec& curve, int i) {
  const int p = curve.degree;
  const int m = curve.KnotCount();
  return i == p - 1 || (i > p - 1 && i <= m - p && curve.flags[static_cast<std::size_t>(i)] != 0);
}

// Each new control point as a combination of the p + 1 old points of one
// span: the blossom is linear in the points, so its factors, worked out
// once from the knots, serve every line of a surface alike.
struct ElevationPlan {
  int p = 0;
  std::vector<int> firstSource;
  std::vector<double> factors;  // p + 1 per new point
};

// The factors of the blossom at the values on span a: de Boor's triangle
// run on the unit combinations.
void BlossomFactors(const std::vector<double>& knots, int p, int a, const double* values,
                    std::vector<std::vector<double>>& work, double* out) {
  // Span a is shaped by the p + 1 points first .. a + 1. As spans go from p - 1 to n - 2, both
  // ends are valid point indices.
  const int first = a - p + 1;
  for (int l = 0; l <= p; ++l) {
    // Row l starts as the unit vector of point l, so the triangle yields the share of each old
    // point instead of a coordinate.
    std::fill(work[static_cast<std::size_t>(l)].begin(), work[static_cast<std::size_t>(l)].end(), 0.0);
    work[static_cast<std::size_t>(l)][static_cast<std::size_t>(l)] = 1.0;
  }
  // l runs downward so that row l - 1 still holds level k - 1 when row l reads it; upward, the
  // levels would mix.
  for (int k = 1; k <= p; ++k)
    for (int l = a + 1; l >= first + k; --l) {
      const double top = knots[static_cast<std::size_t>(p + l - k)];
      // For p = 1, knots 0 1 and the value 0.25, f is 0.75 and the result is 0.75 of the first
      // point plus 0.25 of the second. The floor on the divisor keeps a zero-width knot interval
      // from dividing by zero.
      const double f = (top - values[k - 1]) / std::max(top - knots[static_cast<std::size_t>(l - 1)], kNurbTolerance);
      auto& here = work[static_cast<std::size_t>(l - first)];
      const auto& before = work[static_cast<std::size_t>(l - 1 - first)];
      for (int c = 0; c <= p; ++c)
        here[static_cast<std::size_t>(c)] = f * before[static_cast<std::size_t>(c)] + (1 - f) * here[static_cast<std::size_t>(c)];
    }
  // Adds rather than assigns: the caller sums p + 1 blossoms into the same slot and divides
  // afterwards, so the slot must start at zero.
  for (int c = 0; c <= p; ++c) out[c] += work[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)];
}

// Works out, for each new control point, which old points it draws on and with what factors. Only
// knots, flags and counts are read, so the destination needs its knots but no points yet.
int PlanElevation(const NurbCurveRec& source, const NurbCurveRec& elevated, ElevationPlan& plan) {
  const int p = source.degree, q = p + 1;
  const int n = source.Count();
  const int m2 = elevated.KnotCount();
  // The count of points in a short vector is knots - degree + 1, here m2 - (p + 1) + 1. Eight
  // knots at degree 4 give 5 points.
  const int n2 = m2 - p;
  const auto& k2 = elevated.knots;
  plan.p = p;
  plan.firstSource.assign(static_cast<std::size_t>(n2), -1);
  plan.factors.assign(static_cast<std::size_t>(n2) * static_cast<std::size_t>(q), 0.0);
  std::vector<std::vector<double>> work(static_cast<std::size_t>(q), std::vector<double>(static_cast<std::size_t>(q)));
  std::vector<double> values(static_cast<std::size_t>(p));
  for (int i = q - 1; i <= m2 - q - 1; ++i) {
    // A zero flag on the next knot means that i is not the last of its run and the span after it
    // is empty.
    if (elevated.flags[static_cast<std::size_t>(i + 1)] == 0) continue;
    int outside = 0;
    const int s = NURB_FindSpan(k2[static_cast<std::size_t>(i)], source.knots, source.flags, p, n, &outside);
    if (s < 0) return NurbStatus::kCannotRefine;
    for (int j = 0; j <= q; ++j) {
      // g runs over the q + 1 new points that shape elevated span i. Neighbouring spans share
      // points, so one that already has its source is skipped; a second visit would add to
      // finished factors.
      const int g = i + j - p;
      if (g < 0 || g >= n2 || plan.firstSource[static_cast<std::size_t>(g)] >= 0) continue;
      double* out = &plan.factors[static_cast<std::size_t>(g) * static_cast<std::size_t>(q)];
      // New point g belongs to the q knots k2[g] .. k2[g + p], and each pass leaves one of them
      // out. For a line with knots 0 1, the new knots are 0 0 1 1; point 1 has the knots 0 and 1,
      // its two blossoms are the end points, and their average is the midpoint.
      for (int k = 1; k <= q; ++k) {
        int v = 0;
        for (int mm = 0; mm <= p; ++mm)
          if (mm != k - 1) values[static_cast<std::size_t>(v++)] = k2[static_cast<std::size_t>(i + j - p + mm)];
        BlossomFactors(source.knots, p, s, values.data(), work, out);
      }
      for (int c = 0; c < q; ++c) out[c] /= q;
      plan.firstSource[static_cast<std::size_t>(g)] = s - p + 1;
    }
  }
  // A point that no span reached has no factors, and applying the plan would read from index -1.
  for (int g : plan.firstSource)
    if (g < 0) return NurbStatus::kCannotRefine;
  return NurbStatus::kOk;
}

// Applies the plan to one line of points read through two callables, so that a curve, a row and a
// column share the code.
template <class PointAt, class WeightAt>
void ElevateLine(const ElevationPlan& plan, bool rational, PointAt point, WeightAt weight, Pt3D* out, double* outWeights) {
  const std::size_t q = static_cast<std::size_t>(plan.p + 1);
  for (std::size_t g = 0; g < plan.firstSource.size(); ++g) {
    const double* f = &plan.factors[g * q];
    const int first = plan.firstSource[g];
    double x = 0, y = 0, z = 0, w = 0;
    for (std::size_t c = 0; c < q; ++c) {
      const Pt3D pt = point(first + static_cast<int>(c));
      // Stored points are Cartesian, so they are multiplied by their weights before they are
      // combined and divided again below.
      const double pw = rational ? weight(first + static_cast<int>(c)) : 1.0;
      x += f[c] * pw * pt.x;
      y += f[c] * pw * pt.y;
      z += f[c] * pw * pt.z;
      w += f[c] * pw;
    }
    if (!rational) {
      out[g] = {x, y, z};
      outWeights[g] = 1.0;
      continue;
    }
    // The floor serves the division alone; the weight is stored as it came out.
    const double divisor = std::fabs(w) < kNurbTolerance ? kNurbTolerance : w;
    out[g] = {x / divisor, y / divisor, z / divisor};
    outWeights[g] = w;
  }
}

// The knots of a direction as a curve record without points, for planning.
NurbCurveRec KnotCurve(const NurbKnotDir& dir, int count, int rational) {
  NurbCurveRec curve;
  curve.degree = dir.degree;
  curve.rational = rational;
  // The points keep their default values, since the knot check and the span search need only their
  // number.
  curve.points.resize(static_cast<std::size_t>(count));
  curve.weights.assign(static_cast<std::size_t>(count), 1.0);
  curve.knots = dir.knots;
  curve.flags = dir.flags;
  return curve;
}

int StripBoth(NurbSurfRec& s, int* strippedU, int* strippedV) {
  if (NURB_StripEndKnots(s.u.degree, s.UCount(), s.u.knots, s.u.flags, strippedU)) return NurbStatus::kCannotRefine;
  return NURB_StripEndKnots(s.v.degree, s.VCount(), s.v.knots, s.v.flags, strippedV) ? NurbStatus::kCannotRefine
                                                                                        : NurbStatus::kOk;
}

int RestoreBoth(NurbSurfRec& s, int strippedU, int strippedV) {
  // The numbers taken from StripBoth have to go back to the direction they came from, and the
  // restore uses the raised degree and the new count.
  if (NURB_GrowSurfKnots(s) || NURB_RestoreEndKnots(s.u.degree, s.UCount(), s.u.knots, s.u.flags, strippedU) ||
      NURB_RestoreEndKnots(s.v.degree, s.VCount(), s.v.knots, s.v.flags, strippedV))
    return NurbStatus::kNoMemory;
  return NurbStatus::kOk;
}

}  // namespace

int NURB_CountBreakpoints(const NurbCurveRec& curve) {
  if (NURB_CheckKnots(curve.degree, curve.Count(), curve.knots, curve.flags)) return 0;
  int count = 0;
  for (int i = curve.degree - 1; i <= curve.KnotCount() - curve.degree; ++i) count += Counted(curve, i) ? 1 : 0;
  return count;
}

int NURB_ElevatedKnots(const NurbCurveRec& source, NurbCurveRec& destination) {
  try {
    std::vector<double> knots;
    // Only a size hint: the count is 0 for knots that do not check, which costs reallocations but
    // loses no knot.
    knots.reserve(source.knots.size() + static_cast<std::size_t>(NURB_CountBreakpoints(source)));
    for (int i = 0; i < source.KnotCount(); ++i) {
      knots.push_back(source.knots[static_cast<std::size_t>(i)]);
      // The cubic knots 0 0 0 0.5 1 1 1 have breakpoints at indices 2, 3 and 4 and become 0 0 0 0
      // 0.5 0.5 1 1 1 1. The extra copy of 0.5 keeps the continuity there: a single knot at degree
      // 3 and a double one at degree 4 both give C2.
      if (Counted(source, i)) knots.push_back(source.knots[static_cast<std::size_t>(i)]);
    }
    std::vector<int> flags;
    // The runs have grown and moved, so the old flags no longer fit and are marked afresh.
    NURB_MarkKnotRuns(knots, kNurbRunTolerance, flags);
    destination.knots.swap(knots);
    destination.flags.swap(flags);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_ElevatedControlPoints(const NurbCurveRec& source, NurbCurveRec& destination) {
  try {
    ElevationPlan plan;
    if (int status = PlanElevation(source, destination, plan)) return status;
    const std::size_t n2 = plan.firstSource.size();
    std::vector<Pt3D> points(n2);
    std::vector<double> weights(n2);
    ElevateLine(
        plan, source.rational != 0, [&](int j) { return source.points[static_cast<std::size_t>(j)]; },
        [&](int j) { return source.weights[static_cast<std::size_t>(j)]; }, points.data(), weights.data());
    destination.points.swap(points);
    destination.weights.swap(weights);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_CurveBlossom(bool keepHomogeneous, const NurbCurveRec& curve, const double* values, int span,
                      NurbVec4* out) {
  const int p = curve.degree;
  // The span must leave p + 1 points from span - p + 1 to span + 1, which the range p - 1 .. count
  // - 2 ensures.
  if (NURB_CheckCurve(curve) || span < p - 1 || span > curve.Count() - 2) return NurbStatus::kCannotRefine;
  try {
    std::vector<NurbVec4> work(static_cast<std::size_t>(p + 1));
    const int first = span - p + 1;
    for (int l = 0; l <= p; ++l) {
      const Pt3D& pt = curve.points[static_cast<std::size_t>(first + l)];
      const double w = curve.rational ? curve.weights[static_cast<std::size_t>(first + l)] : 1.0;
      work[static_cast<std::size_t>(l)] = {pt.x * w, pt.y * w, pt.z * w, w};
    }
    for (int k = 1; k <= p; ++k)
      for (int l = span + 1; l >= first + k; --l) {
        const double top = curve.knots[static_cast<std::size_t>(p + l - k)];
        const double f = (top - values[k - 1]) / std::max(top - curve.knots[static_cast<std::size_t>(l - 1)], kNurbTolerance);
        NurbVec4& here = work[static_cast<std::size_t>(l - first)];
        const NurbVec4& before = work[static_cast<std::size_t>(l - 1 - first)];
        for (int c = 0; c < 4; ++c) here[c] = f * before[c] + (1 - f) * here[c];
      }
    NurbVec4 result = work[static_cast<std::size_t>(p)];
    // The combinations sum to 1, so the weight of a nonrational curve can differ from 1 by
    // rounding only; it is set exactly.
    if (!curve.rational) result[3] = 1.0;
    if (curve.rational && !keepHomogeneous) {
      // Only x, y and z are divided; the fourth component still carries the weight.
      const double w = std::fabs(result[3]) < kNurbTolerance ? kNurbTolerance : result[3];
      for (int c = 0; c < 3; ++c) result[c] /= w;
    }
    *out = result;
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_CurveElevate(const NurbCurveRec& source, NurbCurveRec& out) {
  if (NURB_CheckCurve(source)) return NurbStatus::kCannotRefine;
  NurbCurveRec elevated;
  elevated.degree = source.degree + 1;
  elevated.rational = source.rational;
  if (int status = NURB_ElevatedKnots(source, elevated)) return status;
  // Has to follow the knots, because the plan reads them from the destination.
  if (int status = NURB_ElevatedControlPoints(source, elevated)) return status;
  std::swap(out, elevated);
  return NurbStatus::kOk;
}

int NURB_SurfElevate(int direction, const NurbSurfRec& source, NurbSurfRec& out) {
  if ((direction != 0 && direction != 1) || NURB_CheckSurface(source)) return NurbStatus::kCannotRefine;
  const int nu = source.UCount(), nv = source.VCount();
  try {
    const NurbKnotDir& dir = source.Dir(direction);
    const NurbCurveRec line = KnotCurve(dir, direction == 0 ? nu : nv, source.rational);
    NurbCurveRec elevated;
    elevated.degree = dir.degree + 1;
    if (int status = NURB_ElevatedKnots(line, elevated)) return status;
    ElevationPlan plan;
    // One plan serves the whole net, as its factors depend on the knots of this direction and not
    // on the points.
    if (int status = PlanElevation(line, elevated, plan)) return status;
    const std::size_t n2 = plan.firstSource.size();
    NurbSurfRec result;
    result.rational = source.rational;
    result.spare = source.spare;
    result.Dir(1 - direction) = source.Dir(1 - direction);
    // The knots are moved out here, which is possible only because the plan has already read them.
    result.Dir(direction) = {dir.degree + 1, std::move(elevated.knots), std::move(elevated.flags)};
    // Raising u adds rows and raising v adds columns; the other size stays.
    const std::size_t rows = direction == 0 ? n2 : static_cast<std::size_t>(nu);
    const std::size_t columns = direction == 0 ? static_cast<std::size_t>(nv) : n2;
    result.rows.assign(rows, std::vector<Pt3D>(columns));
    result.weightRows.assign(rows, std::vector<double>(columns));
    const bool rational = source.rational != 0;
    if (direction == 1) {
      for (std::size_t i = 0; i < rows; ++i) {
        const auto& row = source.rows[i];
        const auto& weights = source.weightRows[i];
        ElevateLine(
            plan, rational, [&](int j) { return row[static_cast<std::size_t>(j)]; },
            [&](int j) { return weights[static_cast<std::size_t>(j)]; }, result.rows[i].data(),
            result.weightRows[i].data());
      }
    } else {
      // The net is stored by rows, so a raised column is gathered in a buffer and then spread over
      // the rows.
      std::vector<Pt3D> column(n2);
      std::vector<double> columnWeights(n2);
      for (std::size_t j = 0; j < columns; ++j) {
        ElevateLine(
            plan, rational, [&](int i) { return source.rows[static_cast<std::size_t>(i)][j]; },
            [&](int i) { return source.weightRows[static_cast<std::size_t>(i)][j]; }, column.data(),
            columnWeights.data());
        for (std::size_t i = 0; i < rows; ++i) {
          result.rows[i][j] = column[i];
          result.weightRows[i][j] = columnWeights[i];
        }
      }
    }
    std::swap(out, result);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_RaiseToCubic(NurbSurfRec& surface) {
  NurbSurfRec work;
  if (NURB_CopySurfRec(surface, work)) return NurbStatus::kNoMemory;
  // Both directions short before any step: a step checks the whole record.
  int stripped[2] = {0, 0};
  for (int direction = 0; direction < 2; ++direction) {
    NurbKnotDir& dir = work.Dir(direction);
    if (NURB_StripEndKnots(dir.degree, direction == 0 ? work.UCount() : work.VCount(), dir.knots, dir.flags,
                           &stripped[direction]))
      return NurbStatus::kCannotRefine;
  }
  for (int direction = 0; direction < 2; ++direction)
    while (work.Dir(direction).degree < 3) {
      // Each pass raises by one, so degree 1 takes two passes, degree 2 takes one, and degree 3 or
      // more takes none.
      NurbSurfRec raised;
      if (int status = NURB_SurfElevate(direction, work, raised)) return status;
      std::swap(work, raised);
    }
  if (NURB_GrowSurfKnots(work)) return NurbStatus::kNoMemory;
  for (int direction = 0; direction < 2; ++direction) {
    NurbKnotDir& dir = work.Dir(direction);
    if (NURB_RestoreEndKnots(dir.degree, direction == 0 ? work.UCount() : work.VCount(), dir.knots, dir.flags,
                             stripped[direction]))
      return NurbStatus::kNoMemory;
  }
  std::swap(surface, work);
  return NurbStatus::kOk;
}

int NURB_ElevateSurfRec(const NurbSurfRec& source, NurbSurfRec& result) {
  if (source.u.degree > kNurbHighestElevatedSurfaceDegree || source.v.degree > kNurbHighestElevatedSurfaceDegree)
    return -1;
  NurbSurfRec work;
  if (NURB_CopySurfRec(source, work)) return NurbStatus::kNoMemory;
  int strippedU = 0, strippedV = 0;
  if (int status = StripBoth(work, &strippedU, &strippedV)) return status;
  NurbSurfRec raisedU;
  if (int status = NURB_SurfElevate(0, work, raisedU)) return status;
  // Writing back into work is fine, since this step reads raisedU and swaps its result in only on
  // success.
  if (int status = NURB_SurfElevate(1, raisedU, work)) return status;
  if (int status = RestoreBoth(work, strippedU, strippedV)) return status;
  std::swap(result, work);
  return NurbStatus::kOk;
}

int NURB_ElevateCurveRec(const NurbCurveRec& source, NurbCurveRec& result) {
  if (source.degree > kNurbHighestElevatedCurveDegree) return -1;
  NurbCurveRec work;
  try {
    work = source;
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  int stripped = 0;
  if (NURB_StripEndKnots(work.degree, work.Count(), work.knots, work.flags, &stripped)) return NurbStatus::kCannotRefine;
  NurbCurveRec raised;
  if (int status = NURB_CurveElevate(work, raised)) return status;
  // Uses the raised record's own degree and count, as its knot vector is longer than the one that
  // was stripped.
  if (NURB_RestoreEndKnots(raised.degree, raised.Count(), raised.knots, raised.flags, stripped))
    return NurbStatus::kNoMemory;
  std::swap(result, raised);
  return NurbStatus::kOk;
}
