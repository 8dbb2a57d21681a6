/*
 * Gives the geometry code comparisons that answer 1 or 0, scalar functions that filter tiny or
 * out-of-range arguments before the C library sees them, a small linear solver and switches for
 * floating-point traps. The narrower comparisons reduce to MathDiffersBy or its float twin, and
 * the inverse sine and cosine share MathClampUnit. The two trap functions change the
 * floating-point environment and work as a pair: the set answered by the first goes to the second.
 */
#include "math/MathUtil.h"

#include <cfenv>
#include <cmath>
#include <utility>

// A difference equal to the tolerance counts as different, and a NaN operand answers 0 because the
// comparison fails.
short MathDiffersBy(double a, double b, double tolerance) { return std::fabs(a - b) >= tolerance ? 1 : 0; }
short MathDiffersByF(float a, float b, float tolerance) { return std::fabs(a - b) >= tolerance ? 1 : 0; }
short MathDiffers(double a, double b) { return MathDiffersBy(a, b, MathTol::kEqual); }
short MathIsZero(double a) { return MathDiffers(a, 0) ? 0 : 1; }
short MathDiffersF(float a, float b) { return MathDiffersByF(a, b, MathTol::kEqualF); }
short MathDiffersAngle(double a, double b) { return MathDiffersBy(a, b, 3.6e-5); }
short MathIsZeroF(float a) { return MathDiffersF(a, 0) ? 0 : 1; }
short MathDiffersLoose(double a, double b) { return MathDiffersBy(a, b, MathTol::kLoose); }
short MathIsZeroLoose(double a) { return MathDiffersLoose(a, 0) ? 0 : 1; }
short MathDiffersLooseF(float a, float b) { return MathDiffersByF(a, b, static_cast<float>(MathTol::kLoose)); }
short MathIsZeroLooseF(float a) { return MathDiffersLooseF(a, 0) ? 0 : 1; }

double MathSqrt(double x) { return x < MathTol::kZero ? 0 : std::sqrt(x); }
double MathSin(double x) { return std::fabs(x) < MathTol::kZero ? 0 : std::sin(x); }
double MathCos(double x) { return std::fabs(x) < MathTol::kZero ? 1 : std::cos(x); }
double MathTan(double x) { return std::fabs(x) < MathTol::kZero ? 0 : std::tan(x); }

void MathClampUnit(double* x) {
  if (!x) return;
  if (*x > 1)
    *x = 1;
  else if (*x < -1)
    *x = -1;
  else if (std::fabs(*x) < MathTol::kZero)
    *x = 0;
}

double MathAcos(double x) {
  MathClampUnit(&x);
  return std::acos(x);
}

double MathAsin(double x) {
  MathClampUnit(&x);
  return std::asin(x);
}

double MathAtan(double x) { return std::atan(x); }

double MathAtan2(double y, double x) {
  // A tiny y keeps its side of the x axis instead of becoming 0, so (0, 0) answers pi / 2.
  if (std::fabs(y) < MathTol::kZero) y = y >= 0 ? MathTol::kZero : -MathTol::kZero;
  if (std::fabs(x) < MathTol::kZero) x = 0;
  return std::atan2(y, x);
}

double MathLog(double x) { return std::log(x < MathTol::kZero ? MathTol::kZero : x); }

double MathPow(double base, double exponent) {
  if (std::fabs(base) < MathTol::kZero) base = 0;
  if (std::fabs(exponent) < MathTol::kZero) exponent = 0;
  // std::pow would answer 1 for 0 to the power 0; callers here get 0.
  if (base == 0 && exponent == 0) return 0;
  return std::pow(base, exponent);
}

double MathFloor(double x) { return std::floor(x); }
double MathCeil(double x) { return std::ceil(x); }

double MathModf(double x, double* fraction) {
  double whole = 0;
  const double f = std::modf(x, &whole);
  if (fraction) *fraction = f;
  return whole;
}

double MathRound(double x) { return MathModf(x >= 0 ? x + 0.5 : x - 0.5, nullptr); }

double MathDet2(double a, double b, double c, double d) { return a * d - b * c; }

void MathCosSinTurns(double turns, double* cosine, double* sine) {
  double f = 0;
  MathModf(turns, &f);
  // Folds negative turns into the same range: -0.25 becomes 0.75, which is quadrant 3 with r = 0
  // and gives exactly (0, -1).
  if (f < 0) f += 1;
  int quadrant = 3;
  double r = f - 0.75;
  if (f < 0.25) {
    quadrant = 0;
    r = f;
  } else if (f < 0.5) {
    quadrant = 1;
    r = f - 0.25;
  } else if (f < 0.75) {
    quadrant = 2;
    r = f - 0.5;
  }
  const double a = r * kTwoPi;
  const double c = std::cos(a), s = std::sin(a);
  const double cs[4][2] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
  if (cosine) *cosine = cs[quadrant][0];
  if (sine) *sine = cs[quadrant][1];
}

short SolveLinearSystem(int n, double** rows, double* values) {
  if (n > 8 || n <= 0 || !rows || !values) return 0;
  for (int i = 0; i < n; ++i) {
    double largest = 0;
    // Only the coefficients count, so a row holding just a constant is singular.
    for (int j = 0; j < n; ++j) largest = std::fmax(largest, std::fabs(rows[i][j]));
    if (largest < MathTol::kSingular) return 0;
  }
  for (int s = 0; s < n; ++s) {
    int pivot = s;
    // Dividing by the largest remaining entry of the column limits rounding growth; the swap moves
    // row pointers, not their contents.
    for (int q = s + 1; q < n; ++q)
      if (std::fabs(rows[q][s]) > std::fabs(rows[pivot][s])) pivot = q;
    std::swap(rows[s], rows[pivot]);
    const double a = rows[s][s];
    if (std::fabs(a) < MathTol::kSingular) return 0;
    for (int j = s; j <= n; ++j) rows[s][j] /= a;
    for (int q = s + 1; q < n; ++q) {
      const double f = rows[q][s];
      for (int j = s; j <= n; ++j) rows[q][j] -= f * rows[s][j];
    }
  }
  double x[8];
  for (int s = n - 1; s >= 0; --s) {
    if (std::fabs(rows[s][s]) < MathTol::kSingular) return 0;
    double sum = rows[s][n];
    for (int q = s + 1; q < n; ++q) sum += rows[s][q] * x[q];
    // The constant stands on the left side, hence the sign: 2x - 6 = 0 scales to {1, -3} and gives
    // x = 3.
    x[s] = -sum;
  }
  for (int i = 0; i < n; ++i) values[i] = x[i];
  return 1;
}

int FpuMaskAllExceptions() {
  const int enabled = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  return enabled;
}

void FpuRestoreExceptionMask(int saved) {
  // Flags raised while masked are dropped first, because a pending one could trap once its
  // exception is enabled again.
  std::feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(saved & FE_ALL_EXCEPT);
}
