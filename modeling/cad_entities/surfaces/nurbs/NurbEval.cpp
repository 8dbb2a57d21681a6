/*
 * Evaluates points and derivatives of curve and surface records by de Boor's triangle, and
 * supplies basis values, edge parameters and small vector operations. An evaluation finds the span
 * of the parameter and combines the p + 1 points that shape it in homogeneous coordinates. A
 * surface is taken first in v along each row that matters, then once in u across the results. Knot
 * vectors are short, so the domain runs from knot p - 1 to knot n - 1. The functions that take a
 * whole record for evaluation check it first; those that take arrays check little more than
 * counts.
 */
#include "cad_entities/surfaces/nurbs/NurbEval.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

double Divisor(double d) { return std::max(d, kNurbTolerance); }

// The first knot of a run carries its length and the repeats carry 0. An index ends a run when it
// is a repeat or a single knot and the next knot starts another: with flags 3 0 0 3 0 0 that is
// index 2, while index 5 has no successor.
bool EndsRun(const std::vector<int>& flags, int a) {
  return (flags[a] == 0 || flags[a] == 1) && a + 1 < static_cast<int>(flags.size()) && flags[a + 1] != 0;
}

// Weighted means that the point has been multiplied by its weight already, as the row results of a
// surface derivative are.
NurbVec4 Homogeneous(const Pt3D& p, double w, bool weighted) {
  if (weighted) return {p.x, p.y, p.z, w};
  return {p.x * w, p.y * w, p.z * w, w};
}

// kNoMemory, or 0 with the Cartesian point of the homogeneous value.
void FromHomogeneous(const NurbVec4& h, int rational, Pt3D* point, double* weight) {
  double w = 1;
  if (rational) {
    w = h[3];
    if (std::fabs(w) < kNurbTolerance) w = kNurbTolerance;
  }
  *point = {h[0] / w, h[1] / w, h[2] / w};
  *weight = rational ? w : 1.0;
}

// The last span whose parameter is the domain's first or last value: a
// derivative along the edge vanishes there when the neighbour edge has
// collapsed.
double Nudged(double t, const NurbKnotDir& dir, int count) {
  const double low = dir.knots[static_cast<std::size_t>(dir.degree - 1)];
  const double high = dir.knots[static_cast<std::size_t>(count - 1)];
  int outside = 0;
  const int a = NURB_FindSpan(t, dir.knots, dir.flags, dir.degree, count, &outside);
  if (a < 0) return t;
  // Stands only if no larger knot follows within the domain; otherwise the loop puts the width of
  // the parameter's own span here.
  double width = high - low;
  for (int i = a + 1; i < count; ++i)
    if (dir.knots[static_cast<std::size_t>(i)] > dir.knots[static_cast<std::size_t>(a)]) {
      width = dir.knots[static_cast<std::size_t>(i)] - dir.knots[static_cast<std::size_t>(a)];
      break;
    }
  // Exact comparison, so only a parameter on the very end moves, by a quarter of its span: with
  // knots 0, 0.5 and 1, the value 0 becomes 0.125 and 1 becomes 0.875.
  if (t == low) return low + width / 4;
  if (t == high) return high - width / 4;
  return t;
}

int SurfaceDerivativeOnce(const NurbSurfRec& s, double u, double v, int uOrder, int vOrder, NurbVec4* out) {
  const int nu = s.UCount(), nv = s.VCount();
  int outside = 0;
  const int au = NURB_FindSpan(u, s.u.knots, s.u.flags, s.u.degree, nu, &outside);
  const int av = NURB_FindSpan(v, s.v.knots, s.v.flags, s.v.degree, nv, &outside);
  if (au < 0 || av < 0) return NurbStatus::kCannotRefine;
  const int pu = s.u.degree;
  // Sized for every row but filled only for those of the span, so that the pass in u can use
  // absolute row indices.
  std::vector<Pt3D> rowPoints(static_cast<std::size_t>(nu));
  std::vector<double> rowWeights(static_cast<std::size_t>(nu));
  for (int i = au - pu + 1; i <= au + 1; ++i) {
    NurbVec4 d{};
    const auto row = static_cast<std::size_t>(i);
    // The derivative in v stays homogeneous, weight included. The weights are used without asking
    // the rational flag, so a nonrational surface needs 1 in each.
    NURB_CurveDerivative(vOrder, av, s.v.degree, false, s.rows[row].data(), s.weightRows[row].data(), s.v.knots, v, &d);
    rowPoints[row] = {d[0], d[1], d[2]};
    rowWeights[row] = d[3];
  }
  // The row results are already homogeneous, hence weighted. The answer is the derivative of the
  // homogeneous surface, not that of the Cartesian one.
  return NURB_CurveDerivative(uOrder, au, pu, true, rowPoints.data(), rowWeights.data(), s.u.knots, u, out);
}

}  // namespace

// Answers the index of the last knot at or before t that starts a nonempty span, or -1 when the
// counts do not fit. A t beyond the domain sets outside but still gets the first or last span, so
// evaluations extend the end pieces.
int NURB_FindSpan(double t, const std::vector<double>& knots, const std::vector<int>& flags, int p, int n,
                  int* outside) {
  *outside = 1;
  if (p < 1 || n < p + 1 || static_cast<long>(knots.size()) < static_cast<long>(n) + p - 1 ||
      flags.size() != knots.size())
    return -1;
  int a = p - 1;
  while (a < n - 1 && !EndsRun(flags, a)) ++a;
  const auto at = [&](int i) { return knots[static_cast<std::size_t>(i)]; };
  *outside = (t < at(a) || t > at(n - 1)) ? 1 : 0;
  // With p = 3, n = 5 and knots 0 0 0 0.5 1 1 1 the search starts at 2; t = 0.4 stays there, t =
  // 0.5 moves on to 3, and t = 1 also gets 3 because the loop ends at n - 2.
  for (int i = a + 1; i <= n - 2; ++i) {
    if (!EndsRun(flags, i)) continue;
    if (t < at(i)) break;
    a = i;
  }
  // Keeps a + 1 a valid point and a + p a valid knot even when no run ends inside the domain.
  return std::min(a, n - 2);
}

int NURB_SpanAndMultiplicity(const NurbCurveRec& curve, double t, int* span, int* multiplicity) {
  *span = -1;
  *multiplicity = 0;
  if (NURB_CheckCurve(curve) != NurbStatus::kOk) return 1;
  int outside = 0;
  const int a = NURB_FindSpan(t, curve.knots, curve.flags, curve.degree, curve.Count(), &outside);
  // Unlike the evaluations, this refuses a parameter outside the domain.
  if (a < 0 || outside) return 1;
  *span = a;
  if (std::fabs(t - curve.knots[static_cast<std::size_t>(a)]) < 10 * kNurbTolerance) {
    // The span starts at the last knot of its run, so the walk goes back over the zero flags to
    // the first, which holds the length: from index 2 of 0 0 0 0.5 to index 0 and its 3.
    int first = a;
    while (first > 0 && curve.flags[static_cast<std::size_t>(first)] == 0) --first;
    *multiplicity = curve.flags[static_cast<std::size_t>(first)];
  }
  return 0;
}

// Cox-de Boor recursion for short knots: function i of degree p lives on k(i - 1) .. k(i + p). The
// missing outermost knots count as no bound. lastIndex is the index of the domain's end knot and
// passes unchanged through the recursion.
double NURB_Basis(int p, const std::vector<double>& knots, int i, double t, int lastIndex) {
  const int m = static_cast<int>(knots.size());
  if (p < 0 || i < 0 || i + p > m) return 0;
  const auto k = [&](int j) { return knots[static_cast<std::size_t>(j)]; };
  // Supports that end at the domain's end are closed there with the slack.
  const double slack = i + p >= lastIndex ? 5e-6 : 0.0;
  if (i > 0 && t < k(i - 1)) return 0;
  if (i + p < m && t > k(i + p) + slack) return 0;
  if (p == 0) {
    if (i >= m) return 0;
    const bool fromLeft = i == 0 || k(i - 1) <= t;
    if (!fromLeft) return 0;
    // The last span includes its right end; otherwise no function would be nonzero at the domain's
    // end and the last row of a collocation matrix would vanish.
    if (i == lastIndex) return t <= k(i) + 5e-6 ? 1 : 0;
    return t < k(i) ? 1 : 0;
  }
  double sum = 0;
  // A term over repeated knots has no width and counts as zero, which avoids 0 / 0; the same holds
  // for the second term.
  if (i >= 1 && k(i + p - 1) - k(i - 1) >= 1e-8)
    sum += NURB_Basis(p - 1, knots, i, t, lastIndex) * (t - k(i - 1)) / (k(i + p - 1) - k(i - 1));
  if (i + p < m && k(i + p) - k(i) >= 1e-8)
    sum += NURB_Basis(p - 1, knots, i + 1, t, lastIndex) * (k(i + p) - t) / (k(i + p) - k(i));
  return sum;
}

int NURB_CollocationMatrix(const std::vector<double>& parameters, const std::vector<double>& knots, int p,
                           NurbMatrix& out) {
  const int m = static_cast<int>(knots.size());
  const int count = static_cast<int>(parameters.size());
  // A square matrix needs as many parameters as control points, m - p + 1: seven knots at degree 3
  // need five. Row j belongs to parameter j, column i to basis function i.
  if (p < 1 || count != m - p + 1) return NurbStatus::kCannotRefine;
  try {
    NurbMatrix matrix(static_cast<std::size_t>(count), std::vector<double>(static_cast<std::size_t>(count)));
    for (int j = 0; j < count; ++j)
      for (int i = 0; i < count; ++i)
        matrix[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] =
            NURB_Basis(p, knots, i, parameters[static_cast<std::size_t>(j)], m - p);
    out.swap(matrix);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_CurvePoint(int rational, int p, int n, const Pt3D* points, const double* weights,
                    const std::vector<double>& knots, const std::vector<int>& flags, double t, Pt3D* point,
                    double* weight) {
  int outside = 0;
  const int a = NURB_FindSpan(t, knots, flags, p, n, &outside);
  if (a < 0) return NurbStatus::kCannotRefine;
  try {
    std::vector<NurbVec4> work(static_cast<std::size_t>(p + 1));
    const int first = a - p + 1;
    for (int l = 0; l <= p; ++l)
      work[static_cast<std::size_t>(l)] = Homogeneous(points[first + l], rational ? weights[first + l] : 1.0, false);
    // For a cubic with knots 0 0 0 1 1 1 and t = 0.5 each g is 0.5, and three levels give (P0 + 3
    // P1 + 3 P2 + P3) / 8. l runs downward so that the neighbour is still of the level before.
    for (int k = 1; k <= p; ++k)
      for (int l = a + 1; l >= first + k; --l) {
        const double top = knots[static_cast<std::size_t>(p + l - k)];
        const double g = (top - t) / Divisor(top - knots[static_cast<std::size_t>(l - 1)]);
        NurbVec4& here = work[static_cast<std::size_t>(l - first)];
        const NurbVec4& before = work[static_cast<std::size_t>(l - 1 - first)];
        for (int c = 0; c < 4; ++c) here[c] = g * before[c] + (1 - g) * here[c];
      }
    FromHomogeneous(work[static_cast<std::size_t>(p)], rational, point, weight);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_CurvePoint(const NurbCurveRec& curve, double t, Pt3D* point, double* weight) {
  if (int status = NURB_CheckCurve(curve)) return status;
  return NURB_CurvePoint(curve.rational, curve.degree, curve.Count(), curve.points.data(), curve.weights.data(),
                         curve.knots, curve.flags, t, point, weight);
}

int NURB_CurveDerivative(int k, int span, int p, bool weighted, const Pt3D* points, const double* weights,
                         const std::vector<double>& knots, double t, NurbVec4* out) {
  *out = {0, 0, 0, 0};
  // The triangle reads knots up to span + p and points from span - p + 1, so both have to exist.
  if (k < 0 || p < 1 || span < p - 1 || span + p + 1 > static_cast<int>(knots.size())) return NurbStatus::kCannotRefine;
  // A derivative above the degree is zero, which is a valid answer and not a failure.
  if (p < k) return NurbStatus::kOk;
  try {
    std::vector<NurbVec4> work(static_cast<std::size_t>(p + 1));
    const int first = span - p + 1;
    for (int l = 0; l <= p; ++l) work[static_cast<std::size_t>(l)] = Homogeneous(points[first + l], weights[first + l], weighted);
    for (int j = 1; j <= p; ++j)
      for (int l = span + 1; l >= first + j; --l) {
        const double top = knots[static_cast<std::size_t>(p + l - j)];
        const double width = Divisor(top - knots[static_cast<std::size_t>(l - 1)]);
        NurbVec4& here = work[static_cast<std::size_t>(l - first)];
        const NurbVec4& before = work[static_cast<std::size_t>(l - 1 - first)];
        // The first p - k levels interpolate at t and the last k take differences, whose factors j
        // multiply to p (p - 1) .. (p - k + 1). For a quadratic with knots 0 0 1 1, t = 0.5 and k
        // = 1, level 1 gives the two midpoints and level 2 twice their difference, P2 - P0.
        if (j > p - k) {
          for (int c = 0; c < 4; ++c) here[c] = j * (here[c] - before[c]) / width;
        } else {
          const double g = (top - t) / width;
          for (int c = 0; c < 4; ++c) here[c] = g * before[c] + (1 - g) * here[c];
        }
      }
    *out = work[static_cast<std::size_t>(p)];
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

int NURB_SurfacePoint(const NurbSurfRec& surface, double u, double v, Pt3D* point, double* weight) {
  if (int status = NURB_CheckSurface(surface)) return status;
  try {
    const int nu = surface.UCount(), nv = surface.VCount();
    std::vector<Pt3D> rowPoints(static_cast<std::size_t>(nu));
    std::vector<double> rowWeights(static_cast<std::size_t>(nu), 1.0);
    int outside = 0;
    const int au = NURB_FindSpan(u, surface.u.knots, surface.u.flags, surface.u.degree, nu, &outside);
    // Only the rows that shape the span in u are evaluated; the others stay unset and are not
    // read.
    for (int i = au - surface.u.degree + 1; i <= au + 1; ++i) {
      const auto row = static_cast<std::size_t>(i);
      if (int status = NURB_CurvePoint(surface.rational, surface.v.degree, nv, surface.rows[row].data(),
                                       surface.weightRows[row].data(), surface.v.knots, surface.v.flags, v,
                                       &rowPoints[row], &rowWeights[row]))
        return status;
    }
    // The row points come back divided by their weights, so this pass multiplies the weights in
    // again before combining.
    return NURB_CurvePoint(surface.rational, surface.u.degree, nu, rowPoints.data(), rowWeights.data(),
                           surface.u.knots, surface.u.flags, u, point, weight);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
}

int NURB_SurfaceDerivative(int edge, const NurbSurfRec& surface, double u, double v, int uOrder, int vOrder,
                           NurbVec4* out) {
  *out = {0, 0, 0, 0};
  if (edge < 0 || edge >= kNurbEdgeCount || uOrder < 0 || vOrder < 0) return NurbStatus::kDegenerate;
  if (int status = NURB_CheckSurface(surface)) return status;
  try {
    if (int status = SurfaceDerivativeOnce(surface, u, v, uOrder, vOrder, out)) return status;
    // Mixed derivatives are answered as they are; the retry below is for derivatives in one
    // direction.
    if (uOrder != 0 && vOrder != 0) return NurbStatus::kOk;
    if (std::fabs((*out)[0]) >= 1e-6 || std::fabs((*out)[1]) >= 1e-6 || std::fabs((*out)[2]) >= 1e-6)
      return NurbStatus::kOk;
    // Edges 0 and 1 run along u, 2 and 3 along v. The parameter moves along the edge, so the point
    // stays on it.
    const bool alongU = edge < 2;
    const double moved = alongU ? Nudged(u, surface.u, surface.UCount()) : Nudged(v, surface.v, surface.VCount());
    if (moved != (alongU ? u : v)) {
      if (int status = SurfaceDerivativeOnce(surface, alongU ? moved : u, alongU ? v : moved, uOrder, vOrder, out))
        return status;
    }
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  // Not a plain failure: out then holds the derivative at the moved parameter, or the tiny one
  // found first when the parameter was not at an end. A bad edge or a negative order gives the
  // same status with zeros.
  return NurbStatus::kDegenerate;
}

void NURB_EdgeParam(int edge, double t, const NurbSurfRec& surface, double* u, double* v) {
  // The ends of a short vector's domain are knots degree - 1 and count - 1; an index outside the
  // vector gives 0.
  const auto end = [](const NurbKnotDir& dir, int count, bool high) {
    const int i = high ? count - 1 : dir.degree - 1;
    return i >= 0 && i < dir.KnotCount() ? dir.knots[static_cast<std::size_t>(i)] : 0.0;
  };
  switch (edge) {
    case 0: *u = t; *v = end(surface.v, surface.VCount(), false); break;
    case 1: *u = t; *v = end(surface.v, surface.VCount(), true); break;
    case 2: *u = end(surface.u, surface.UCount(), false); *v = t; break;
    default: *u = end(surface.u, surface.UCount(), true); *v = t; break;
  }
}

int NURB_EdgePoints(const std::vector<double>& parameters, int edge, const NurbSurfRec& surface,
                    std::vector<Pt3D>& points) {
  if (edge < 0 || edge >= kNurbEdgeCount) return NurbStatus::kDegenerate;
  // An empty parameter list succeeds with no points and without the surface being checked; on
  // failure the caller's points stay.
  try {
    std::vector<Pt3D> result(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      double u = 0, v = 0, w = 1;
      NURB_EdgeParam(edge, parameters[i], surface, &u, &v);
      if (int status = NURB_SurfacePoint(surface, u, v, &result[i], &w)) return status;
    }
    points.swap(result);
  } catch (const std::bad_alloc&) {
    return NurbStatus::kNoMemory;
  }
  return NurbStatus::kOk;
}

Pt3D NURB_Cross(const Pt3D& a, const Pt3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double NURB_Length3(const Pt3D& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

double NURB_Distance(const Pt3D& a, const Pt3D& b) { return NURB_Length3({a.x - b.x, a.y - b.y, a.z - b.z}); }

Pt3D NURB_Normalize3(const Pt3D& a) {
  // A vector shorter than the tolerance is divided by the tolerance, so zero stays zero and the
  // result is then not of unit length.
  const double length = std::max(NURB_Length3(a), kNurbTolerance);
  return {a.x / length, a.y / length, a.z / length};
}

// Least-squares fit of c by alpha a + beta b over four components, from the normal equations. With
// a = (1,0,0,0), b = (1,1,0,0) and c = (3,2,5,0), det is 1, alpha 1 and beta 2, and the fit is
// (3,2,0,0).
NurbVec4 NURB_FitTwoVectors(const NurbVec4& a, const NurbVec4& b, const NurbVec4& c, double* alpha, double* beta) {
  double aa = 0, ab = 0, bb = 0, ac = 0, bc = 0;
  for (int i = 0; i < 4; ++i) {
    aa += a[i] * a[i];
    ab += a[i] * b[i];
    bb += b[i] * b[i];
    ac += a[i] * c[i];
    bc += b[i] * c[i];
  }
  double det = aa * bb - ab * ab;
  // Parallel or zero vectors make det vanish, and both numerators with it up to rounding; the
  // floor keeps the quotients finite.
  if (std::fabs(det) < kNurbTolerance) det = kNurbTolerance;
  *alpha = (ac * bb - ab * bc) / det;
  *beta = (bc * aa - ac * ab) / det;
  NurbVec4 fit{};
  for (int i = 0; i < 4; ++i) fit[i] = *alpha * a[i] + *beta * b[i];
  return fit;
}
