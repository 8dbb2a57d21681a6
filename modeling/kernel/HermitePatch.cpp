#include "kernel/src/HermitePatch.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kern::detail {

namespace {

constexpr int kDegree = 3;

// Halvings of the first and last of the equal spans: where two sides meet,
// their derivatives across ask the same corner poles for different twists,
// and the mismatch tilts the patch over the first span only, so that a
// short first span keeps the tilt small.
constexpr int kEndHalvings = 5;

// How well a side's own derivatives across must agree with the shared
// directions (as a cosine) for one factor to take them all.
constexpr double kSharedAgreement = 0.1;

// The clamped knots of the spans, flat: equal spans, the first and last
// each halved again and again towards its end.
std::vector<double> FlatKnots(int spans) {
  const double span = 1.0 / spans;
  std::vector<double> breaks{0.0};
  for (int k = kEndHalvings; k >= 1; --k) breaks.push_back(span / (1 << k));
  for (int k = 1; k < spans; ++k) breaks.push_back(k * span);
  for (int k = 1; k <= kEndHalvings; ++k) breaks.push_back(1.0 - span / (1 << k));
  breaks.push_back(1.0);
  std::vector<double> knots(kDegree, 0.0);
  knots.insert(knots.end(), breaks.begin(), breaks.end());
  knots.insert(knots.end(), kDegree, 1.0);
  return knots;
}

// The spans' count of the knots.
int SpanCount(const std::vector<double>& knots) { return static_cast<int>(knots.size()) - 2 * kDegree - 1; }

// Parameters spread `per` to a span, inside each span, so that every basis
// function, however short its support, is sampled.
std::vector<double> SpanSamples(const std::vector<double>& knots, int per) {
  std::vector<double> at;
  for (int k = 0; k < SpanCount(knots); ++k) {
    const double a = knots[kDegree + k], b = knots[kDegree + k + 1];
    for (int j = 0; j < per; ++j) at.push_back(a + (b - a) * (j + 0.5) / per);
  }
  return at;
}

// The basis function i of the degree at u (Cox-de Boor), the last one
// taking u = 1.
double Basis(const std::vector<double>& knots, int i, int degree, double u) {
  if (degree == 0) {
    const int last = static_cast<int>(knots.size()) - kDegree - 2;
    if (u >= 1.0) return i == last ? 1.0 : 0.0;
    return knots[i] <= u && u < knots[i + 1] ? 1.0 : 0.0;
  }
  double value = 0;
  const double left = knots[i + degree] - knots[i], right = knots[i + degree + 1] - knots[i + 1];
  if (left > 0) value += (u - knots[i]) / left * Basis(knots, i, degree - 1, u);
  if (right > 0) value += (knots[i + degree + 1] - u) / right * Basis(knots, i + 1, degree - 1, u);
  return value;
}

// The control points on the knots whose curve passes through f at 0 and 1
// (with f's own derivatives there, when asked) and nearest it (least
// squares) at samples between.
bool Fit(const std::vector<double>& knots, int count, const std::function<gp_XYZ(double)>& f, bool ends,
         std::vector<gp_XYZ>& out) {
  const int held = ends ? 2 : 1;  // control points held at each end
  const int unknowns = count - 2 * held;
  const gp_XYZ first = f(0), last = f(1);
  gp_XYZ second = first, beforeLast = last;
  if (ends) {
    // One-sided differences of the second order; the first span's
    // derivative is the degree over its length times the first step.
    const double h = 1e-6, span = knots[kDegree + 1] - knots[kDegree];
    const gp_XYZ d0 = (f(h) * 4 - f(2 * h) - first * 3) / (2 * h);
    const gp_XYZ d1 = (last * 3 - f(1 - h) * 4 + f(1 - 2 * h)) / (2 * h);
    second = first + d0 * (span / kDegree);
    beforeLast = last - d1 * (span / kDegree);
  }
  math_Matrix normal(1, unknowns, 1, unknowns, 0.0);
  math_Vector rhs[3] = {math_Vector(1, unknowns, 0.0), math_Vector(1, unknowns, 0.0), math_Vector(1, unknowns, 0.0)};
  for (const double u : SpanSamples(knots, 4)) {
    std::vector<double> n(count);
    for (int i = 0; i < count; ++i) n[i] = Basis(knots, i, kDegree, u);
    gp_XYZ target = f(u) - first * n[0] - last * n[count - 1];
    if (ends) target -= second * n[1] + beforeLast * n[count - 2];
    // Only the basis functions not zero here add to the sums.
    for (int a = 1; a <= unknowns; ++a) {
      if (n[a + held - 1] == 0) continue;
      for (int b = 1; b <= unknowns; ++b)
        if (n[b + held - 1] != 0) normal(a, b) += n[a + held - 1] * n[b + held - 1];
      for (int c = 0; c < 3; ++c) rhs[c](a) += n[a + held - 1] * target.Coord(c + 1);
    }
  }
  math_Gauss solver(normal);
  if (!solver.IsDone()) return false;
  out.assign(count, gp_XYZ());
  out.front() = first, out.back() = last;
  if (ends) out[1] = second, out[count - 2] = beforeLast;
  math_Vector x(1, unknowns);
  for (int c = 0; c < 3; ++c) {
    solver.Solve(rhs[c], x);
    for (int a = 1; a <= unknowns; ++a) out[a + held - 1].SetCoord(c + 1, x(a));
  }
  return true;
}

}  // namespace

Handle(Geom_BSplineSurface) HermitePatch(const PatchSide sides[4], const std::function<gp_Pnt(double, double)>& inside,
                                         int spans) {
  const std::vector<double> knots = FlatKnots(spans);
  const int count = SpanCount(knots) + kDegree;
  // The derivative across a side at the side is the degree over the first
  // span times the step from the side's row to the next (the last span is
  // as long as the first).
  const double step = (knots[kDegree + 1] - knots[kDegree]) / kDegree;
  std::vector<gp_XYZ> at[4], across[4];
  for (int k = 0; k < 4; ++k) {
    if (!Fit(knots, count, [&](double u) { return sides[k].across(u).XYZ(); }, false, across[k])) return nullptr;
    if (!Fit(knots, count, [&](double u) { return sides[k].at(u).XYZ(); }, true, at[k])) return nullptr;
    if (sides[k].shared) {
      // The shared directions scaled by the one factor nearest the side's
      // own derivatives across.
      std::vector<gp_XYZ> shared;
      if (!Fit(knots, count, [&](double u) { return sides[k].shared(u).XYZ(); }, false, shared)) return nullptr;
      double dot = 0, square = 0, own = 0;
      for (int i = 0; i < count; ++i) {
        dot += across[k][i].Dot(shared[i]);
        square += shared[i].SquareModulus();
        own += across[k][i].SquareModulus();
      }
      if (!(std::fabs(dot) > kSharedAgreement * std::sqrt(square * own))) return nullptr;
      for (int i = 0; i < count; ++i) across[k][i] = shared[i] * (dot / square);
    }
  }
  const int e = count - 1;
  std::vector<std::vector<gp_XYZ>> p(count, std::vector<gp_XYZ>(count));
  std::vector<std::vector<int>> set(count, std::vector<int>(count, 0));
  // Rows next to the sides (where two meet, their mean), then the sides'
  // own rows, which keep the sides' curves where they meet those.
  const auto put = [&](int i, int j, const gp_XYZ& v) {
    if (set[i][j]) p[i][j] = (p[i][j] * set[i][j] + v) / (set[i][j] + 1);
    else p[i][j] = v;
    ++set[i][j];
  };
  for (int i = 0; i < count; ++i) {
    put(i, 1, at[0][i] + across[0][i] * step);       // t = 0
    put(i, e - 1, at[2][i] - across[2][i] * step);   // t = 1
    put(e - 1, i, at[1][i] - across[1][i] * step);   // s = 1
    put(1, i, at[3][i] + across[3][i] * step);       // s = 0
  }
  for (int i = 0; i < count; ++i) {
    p[i][0] = at[0][i], p[i][e] = at[2][i], p[e][i] = at[1][i], p[0][i] = at[3][i];
  }
  // Inside: nearest the shape given (least squares over a grid of its
  // points, the rows at the sides held). The design is the product of one
  // matrix each way, and so is its solution.
  const std::vector<double> where = SpanSamples(knots, 3);
  const int samples = static_cast<int>(where.size()), inner = count - 4;
  math_Matrix basis(1, samples, 1, count, 0.0);
  for (int l = 0; l < samples; ++l)
    for (int i = 0; i < count; ++i) basis(l + 1, i + 1) = Basis(knots, i, kDegree, where[l]);
  math_Matrix a(1, samples, 1, inner);
  for (int l = 1; l <= samples; ++l)
    for (int i = 1; i <= inner; ++i) a(l, i) = basis(l, i + 2);
  math_Matrix normal = a.Transposed() * a;
  math_Gauss solver(normal);
  if (!solver.IsDone()) return nullptr;
  math_Matrix pseudo(1, inner, 1, samples);  // (A'A)^-1 A'
  {
    math_Vector column(1, inner), x(1, inner);
    for (int l = 1; l <= samples; ++l) {
      for (int i = 1; i <= inner; ++i) column(i) = a(l, i);
      solver.Solve(column, x);
      for (int i = 1; i <= inner; ++i) pseudo(i, l) = x(i);
    }
  }
  // The basis functions not zero at each sample (at most the degree's
  // count and one), rising: the terms left out would each add nothing.
  std::vector<std::vector<int>> live(samples);
  for (int l = 0; l < samples; ++l)
    for (int i = 0; i < count; ++i)
      if (basis(l + 1, i + 1) != 0) live[l].push_back(i);
  std::vector<std::vector<gp_XYZ>> residual(samples, std::vector<gp_XYZ>(samples));
  for (int l = 0; l < samples; ++l)
    for (int m = 0; m < samples; ++m) {
      gp_XYZ held(0, 0, 0);
      for (const int i : live[l])
        for (const int j : live[m])
          if (i < 2 || i > e - 2 || j < 2 || j > e - 2) held += p[i][j] * (basis(l + 1, i + 1) * basis(m + 1, j + 1));
      residual[l][m] = inside(where[l], where[m]).XYZ() - held;
    }
  for (int c = 1; c <= 3; ++c) {
    math_Matrix r(1, samples, 1, samples);
    for (int l = 0; l < samples; ++l)
      for (int m = 0; m < samples; ++m) r(l + 1, m + 1) = residual[l][m].Coord(c);
    const math_Matrix x = pseudo * r * pseudo.Transposed();
    for (int i = 1; i <= inner; ++i)
      for (int j = 1; j <= inner; ++j) p[i + 1][j + 1].SetCoord(c, x(i, j));
  }
  TColgp_Array2OfPnt poles(1, count, 1, count);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j) poles(i + 1, j + 1) = gp_Pnt(p[i][j]);
  const int breaks = SpanCount(knots) + 1;
  TColStd_Array1OfReal values(1, breaks);
  TColStd_Array1OfInteger mults(1, breaks);
  for (int k = 0; k < breaks; ++k) values(k + 1) = knots[kDegree + k], mults(k + 1) = 1;
  mults(1) = mults(breaks) = kDegree + 1;
  return new Geom_BSplineSurface(poles, values, values, mults, mults, kDegree, kDegree);
}

}  // namespace kern::detail
