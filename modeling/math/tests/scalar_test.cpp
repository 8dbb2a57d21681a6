/*
 * Checks the scalar helpers: tolerant comparisons, elementary functions guarded near zero and
 * outside their domain, a small linear solver and the floating-point exception mask. Exact
 * comparison is used where a guard must return a fixed value, and a tolerance where real
 * arithmetic is involved.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "math/MathUtil.h"

namespace {

TEST(Scalar, ComparisonsPutTheToleranceOnTheDifferingSide) {
  EXPECT_EQ(MathDiffers(1.0, 1.0 + 1e-9), 0);
  EXPECT_EQ(MathDiffers(1.0, 1.0 + 1.1e-8), 1);
  // A difference equal to the tolerance already counts as differing.
  EXPECT_EQ(MathDiffersBy(0.0, 0.5, 0.5), 1);
  EXPECT_EQ(MathDiffersF(1.0f, 1.00005f), 0);
  EXPECT_EQ(MathIsZeroLoose(3e-5), 1);
  EXPECT_EQ(MathIsZeroLooseF(4e-5f), 0);
}

TEST(Scalar, GuardedFunctionsGiveTheirValueAtZero) {
  struct Case {
    double got, expected;
  };
  // The rows sit on either side of the guards: the root of 5e-15 is 0 but that of 1e-14 is 1e-7.
  // Arguments just outside [-1, 1] are clamped instead of giving NaN, 0 to the power 0 is 0 where
  // std::pow gives 1, and halves round away from zero.
  const Case cases[] = {
      {MathSqrt(-4), 0},
      {MathSqrt(5e-15), 0},
      {MathSqrt(1e-14), 1e-7},
      {MathCos(1e-15), 1},
      {MathSin(-1e-15), 0},
      {MathTan(1e-15), 0},
      {MathAcos(1.0000001), 0},
      {MathAcos(-1.0000001), kPi},
      {MathAcos(1e-15), kPi / 2},
      {MathAsin(2), kPi / 2},
      {MathAtan2(0, 0), kPi / 2},
      {MathPow(0, 0), 0},
      {MathPow(1e-15, 2), 0},
      {MathPow(2, 1e-15), 1},
      {MathRound(-2.5), -3},
      {MathRound(2.5), 3},
      {MathRound(2.4999), 2},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
  EXPECT_NEAR(MathAtan2(0, -1), kPi, 1e-13);
  // The plain quotient would be -5e-21. The expected -5e-15 equals -1e-14 / 2: a tiny y is raised
  // to 1e-14 in size and keeps its sign.
  const double tiny = MathAtan2(-1e-20, 2);
  EXPECT_LT(tiny, 0);
  EXPECT_NEAR(tiny, -5e-15, 1e-20);
  double fraction = 0;
  // Returns the whole part and stores the fraction, the reverse of std::modf; both keep the sign.
  EXPECT_EQ(MathModf(-1.25, &fraction), -1);
  EXPECT_EQ(fraction, -0.25);
}

TEST(Scalar, CosSinTurnsIsExactAtQuarterTurns) {
  struct Case {
    double turns, c, s;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{0.25, 0, 1}, Case{0.5, -1, 0}, Case{-0.25, 0, -1}, Case{1.75, 0, -1}}) {
    double cosine = 9, sine = 9;
    MathCosSinTurns(c.turns, &cosine, &sine);
    // Exact equality matters here: a cosine computed from a rounded quarter turn comes out near
    // 6e-17, not 0.
    EXPECT_EQ(cosine, c.c) << c.turns;
    EXPECT_EQ(sine, c.s) << c.turns;
  }
  double cosine = 0, sine = 0;
  MathCosSinTurns(0.125, &cosine, &sine);
  EXPECT_NEAR(cosine, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(sine, std::sqrt(0.5), 1e-15);
}

TEST(Scalar, LinearSystemSolvesOrReportsSingular) {
  // Each row holds the coefficients and then the constant on the left-hand side: x + y - 3 = 0 and
  // x - y - 1 = 0 give (2, 1).
  double r0[] = {1, 1, -3}, r1[] = {1, -1, -1};
  double* rows[] = {r0, r1};
  double x[2] = {7, 7};
  ASSERT_EQ(SolveLinearSystem(2, rows, x), 1);
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(x[1], 1, 1e-12);

  double z0[] = {1, 2, 3}, z1[] = {0, 0, 5};
  double* zeroRow[] = {z0, z1};
  x[0] = x[1] = 7;
  EXPECT_EQ(SolveLinearSystem(2, zeroRow, x), 0);
  double s0[] = {1, 2, 3}, s1[] = {2, 4, 1};
  double* dependent[] = {s0, s1};
  EXPECT_EQ(SolveLinearSystem(2, dependent, x), 0);
  EXPECT_EQ(x[0], 7);  // untouched on failure
  // All nine row pointers are null, so the size has to be refused before a row is read.
  double* nine[9] = {};
  EXPECT_EQ(SolveLinearSystem(9, nine, x), 0);
}

TEST(Scalar, FloatingPointExceptionMaskIsRestored) {
  // The process starts with every exception masked, so a restore that did
  // nothing would look right: one exception is unmasked first.
  const int original = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO);
  const int before = FpuMaskAllExceptions();
  EXPECT_EQ(before, FE_DIVBYZERO);
  EXPECT_EQ(fegetexcept(), 0) << "masking leaves no exception enabled";
  FpuRestoreExceptionMask(before);
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
  EXPECT_EQ(FpuMaskAllExceptions(), FE_DIVBYZERO);
  // The mask belongs to the running thread, not to the test, so it is put back for whatever runs
  // next.
  FpuRestoreExceptionMask(original);
  EXPECT_EQ(fegetexcept(), original);
}

}  // namespace
