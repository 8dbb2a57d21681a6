#include "kernel/src/HermitePatch.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <vector>

namespace kern::detail {

namespace {

constexpr int kDegree = 3;

// The clamped uniform knots of the spans, flat.
std::vector<double> FlatKnots(int spans) {
  std::vector<double> knots(kDegree, 0.0);
  for (int k = 0; k <= spans; ++k) knots.push_back(static_cast<double>(k) / spans);
  knots.insert(knots.end(), kDegree, 1.0);
  return knots;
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
  const int samples = 4 * count;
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
  for (int l = 1; l < samples; ++l) {
    const double u = static_cast<double>(l) / samples;
    std::vector<double> n(count);
    for (int i = 0; i < count; ++i) n[i] = Basis(knots, i, kDegree, u);
    gp_XYZ target = f(u) - first * n[0] - last * n[count - 1];
    if (ends) target -= second * n[1] + beforeLast * n[count - 2];
    for (int a = 1; a <= unknowns; ++a) {
      for (int b = 1; b <= unknowns; ++b) normal(a, b) += n[a + held - 1] * n[b + held - 1];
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
  const int count = spans + kDegree;
  const std::vector<double> knots = FlatKnots(spans);
  // The derivative across a side at the side is the degree over the first
  // span times the step from the side's row to the next.
  const double step = 1.0 / (kDegree * spans);
  std::vector<gp_XYZ> at[4], across[4];
  for (int k = 0; k < 4; ++k) {
    if (!Fit(knots, count, [&](double u) { return sides[k].at(u).XYZ(); }, true, at[k]) ||
        !Fit(knots, count, [&](double u) { return sides[k].across(u).XYZ(); }, false, across[k]))
      return nullptr;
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
  const int samples = 3 * count, inner = count - 4;
  math_Matrix basis(1, samples, 1, count, 0.0);
  for (int l = 0; l < samples; ++l)
    for (int i = 0; i < count; ++i) basis(l + 1, i + 1) = Basis(knots, i, kDegree, (l + 0.5) / samples);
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
  std::vector<std::vector<gp_XYZ>> residual(samples, std::vector<gp_XYZ>(samples));
  for (int l = 0; l < samples; ++l)
    for (int m = 0; m < samples; ++m) {
      gp_XYZ held(0, 0, 0);
      for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
          if (i < 2 || i > e - 2 || j < 2 || j > e - 2) held += p[i][j] * (basis(l + 1, i + 1) * basis(m + 1, j + 1));
      residual[l][m] = inside((l + 0.5) / samples, (m + 0.5) / samples).XYZ() - held;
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
  TColStd_Array1OfReal values(1, spans + 1);
  TColStd_Array1OfInteger mults(1, spans + 1);
  for (int k = 0; k <= spans; ++k) values(k + 1) = static_cast<double>(k) / spans, mults(k + 1) = 1;
  mults(1) = mults(spans + 1) = kDegree + 1;
  return new Geom_BSplineSurface(poles, values, values, mults, mults, kDegree, kDegree);
}

}  // namespace kern::detail
