// Knot runs, the end knots stripped and restored, records that do not fit
// their counts, and evaluation on the records.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbEval.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_records.h"

namespace {

using nurbtest::Curve;

TEST(NurbKnotRuns, RunsByTolerance) {
  struct Case {
    std::vector<double> knots;
    double tolerance;
    std::vector<int> flags;
  };
  const Case cases[] = {
      {{0, 0, 0, 0.5, 1, 1, 1}, kNurbRunTolerance, {3, 0, 0, 1, 3, 0, 0}},
      {{0, 0.0004, 1}, kNurbRunTolerance, {2, 0, 1}},
      {{0, 0.0004, 1}, kNurbEntityRunTolerance, {2, 0, 1}},
      {{0, 0.0007, 1}, kNurbEntityRunTolerance, {2, 0, 1}},
      {{0, 0.0007, 1}, kNurbRunTolerance, {1, 1, 1}},
      // Measured from the run's first knot, not from its neighbour.
      {{0, 0.0003, 0.0006, 0.0009}, kNurbRunTolerance, {2, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> flags;
    NURB_MarkKnotRuns(c.knots, c.tolerance, flags);
    EXPECT_EQ(flags, c.flags) << c.knots[1] << " under " << c.tolerance;
  }
}

TEST(NurbKnotRuns, EndKnotsStrippedAndRestoredGrowingTheVector) {
  std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<int> flags;
  int stripped = 0;
  ASSERT_EQ(NURB_StripEndKnots(3, 4, knots, flags, &stripped), 0);
  EXPECT_EQ(stripped, 1);
  EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(flags, (std::vector<int>{3, 0, 0, 3, 0, 0}));
  // A short vector is left alone.
  ASSERT_EQ(NURB_StripEndKnots(3, 4, knots, flags, &stripped), 0);
  EXPECT_EQ(stripped, 0);
  EXPECT_EQ(knots.size(), 6u);
  // No room kept: the restore makes its own.
  knots.shrink_to_fit();
  ASSERT_EQ(NURB_RestoreEndKnots(3, 4, knots, flags, 1), 0);
  EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(flags, (std::vector<int>{4, 0, 0, 0, 4, 0, 0, 0}));
  // A count that fits neither form.
  std::vector<double> odd{0, 0, 0, 1, 1};
  EXPECT_EQ(NURB_StripEndKnots(3, 4, odd, flags, &stripped), NurbStatus::kCannotRefine);
  EXPECT_EQ(odd.size(), 5u);
}

TEST(NurbChecks, RecordsThatDoNotFitAreRefusedBeforeAnyArithmetic) {
  const NurbCurveRec good = Curve(3, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, {0, 0, 0, 1, 1, 1});
  ASSERT_EQ(NURB_CheckCurve(good), 0);
  struct Case {
    const char* name;
    NurbCurveRec curve;
  };
  std::vector<Case> cases;
  NurbCurveRec c = good;
  c.degree = 0;
  cases.push_back({"degree 0", c});
  c = good;
  c.knots = {0, 0, 1, 0.5, 1, 1};
  cases.push_back({"decreasing knots", c});
  c = good;
  c.knots.pop_back();
  c.flags.pop_back();
  cases.push_back({"too few knots", c});
  c = good;
  c.weights.pop_back();
  cases.push_back({"a weight missing", c});
  c = good;
  c.knots[4] = std::nan("");
  cases.push_back({"a knot not a number", c});
  c = good;
  c.points.resize(3);
  c.weights.resize(3);
  cases.push_back({"fewer points than the degree needs", c});
  for (Case& k : cases) {
    const NurbCurveRec before = k.curve;
    Pt3D p;
    double w = 0;
    EXPECT_EQ(NURB_CheckCurve(k.curve), NurbStatus::kCannotRefine) << k.name;
    EXPECT_EQ(NURB_CurvePoint(k.curve, 0.5, &p, &w), NurbStatus::kCannotRefine) << k.name;
    int span = 0, multiplicity = 0;
    EXPECT_EQ(NURB_SpanAndMultiplicity(k.curve, 0.5, &span, &multiplicity), 1) << k.name;
    EXPECT_EQ(k.curve.knots.size(), before.knots.size()) << k.name;
  }
  NurbSurfRec ragged;
  std::mt19937 rng(3);
  ragged = nurbtest::RandomNet(rng, 2, 2, 4, 4, false);
  ragged.rows[2].pop_back();
  Pt3D p;
  double w = 0;
  EXPECT_EQ(NURB_SurfacePoint(ragged, 0.5, 0.5, &p, &w), NurbStatus::kCannotRefine);
}

TEST(NurbEval, SpansBasisAndPoints) {
  // Cubic with a double knot at 0.5: the parameter at the end of the
  // domain lands in the last non-empty span and evaluates to the last point.
  const NurbCurveRec c = Curve(3, {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}, {4, 1, 0}, {5, 0, 0}},
                               {0, 0, 0, 0.5, 0.5, 1, 1, 1});
  struct Case {
    double t;
    int span;
    int multiplicity;
  };
  for (const Case& k : {Case{0, 2, 3}, Case{0.25, 2, 0}, Case{0.5, 4, 2}, Case{0.75, 4, 0}, Case{1, 4, 0}}) {
    int span = 0, multiplicity = 0;
    EXPECT_EQ(NURB_SpanAndMultiplicity(c, k.t, &span, &multiplicity), 0) << k.t;
    EXPECT_EQ(span, k.span) << k.t;
    EXPECT_EQ(multiplicity, k.multiplicity) << k.t;
  }
  int span = 0, multiplicity = 0;
  EXPECT_EQ(NURB_SpanAndMultiplicity(c, 1.01, &span, &multiplicity), 1);
  EXPECT_EQ(NURB_SpanAndMultiplicity(c, -0.01, &span, &multiplicity), 1);
  Pt3D p;
  double w = 0;
  ASSERT_EQ(NURB_CurvePoint(c, 1.0, &p, &w), 0);
  EXPECT_NEAR(p.x, 5, 1e-12);
  EXPECT_NEAR(p.y, 0, 1e-12);
  // The point is the sum of the basis functions times the control points;
  // the last basis function reaches 1 a little beyond the end knot too.
  const int m = c.KnotCount();
  for (double t : {0.0, 0.1, 0.5, 0.6, 0.999, 1.0}) {
    double x = 0, sum = 0;
    for (int i = 0; i < c.Count(); ++i) {
      const double b = NURB_Basis(3, c.knots, i, t, m - 3);
      sum += b;
      x += b * c.points[static_cast<std::size_t>(i)].x;
    }
    ASSERT_EQ(NURB_CurvePoint(c, t, &p, &w), 0);
    EXPECT_NEAR(sum, 1, 1e-12) << t;
    EXPECT_NEAR(x, p.x, 1e-12) << t;
  }
  EXPECT_NEAR(NURB_Basis(3, c.knots, 5, 1.0 + 4e-6, m - 3), 1, 1e-4);
  EXPECT_EQ(NURB_Basis(3, c.knots, 5, 1.0 + 1e-5, m - 3), 0);
  // A zero-length span adds nothing and divides by nothing.
  const double atDouble = NURB_Basis(3, c.knots, 3, 0.5, m - 3);
  EXPECT_TRUE(std::isfinite(atDouble));
  EXPECT_EQ(NURB_Basis(0, c.knots, 4, 0.5, m - 3), 0);
}

TEST(NurbEval, DerivativesOfCurvesAndSurfaces) {
  const NurbCurveRec quadratic = Curve(2, {{0, 0, 0}, {1, 3, 0}, {3, 1, 2}, {4, 0, 0}}, {0, 0, 0.4, 1, 1});
  NurbVec4 d{};
  int outside = 0;
  const int s = NURB_FindSpan(0.6, quadratic.knots, quadratic.flags, 2, 4, &outside);
  ASSERT_EQ(NURB_CurveDerivative(3, s, 2, false, quadratic.points.data(), quadratic.weights.data(), quadratic.knots,
                                 0.6, &d),
            0);
  EXPECT_EQ(d, (NurbVec4{0, 0, 0, 0}));
  // The first derivative against a central difference.
  ASSERT_EQ(NURB_CurveDerivative(1, s, 2, false, quadratic.points.data(), quadratic.weights.data(), quadratic.knots,
                                 0.6, &d),
            0);
  Pt3D a, b;
  double w = 0;
  NURB_CurvePoint(quadratic, 0.6 - 1e-6, &a, &w);
  NURB_CurvePoint(quadratic, 0.6 + 1e-6, &b, &w);
  EXPECT_NEAR(d[0], (b.x - a.x) / 2e-6, 1e-5);
  EXPECT_NEAR(d[1], (b.y - a.y) / 2e-6, 1e-5);
  EXPECT_NEAR(d[3], 0, 1e-12);

  std::mt19937 rng(11);
  NurbSurfRec net = nurbtest::RandomNet(rng, 3, 2, 6, 5, false);
  NurbVec4 du{};
  ASSERT_EQ(NURB_SurfaceDerivative(0, net, 0.3, 0.7, 1, 0, &du), 0);
  Pt3D p, q;
  NURB_SurfacePoint(net, 0.3 - 1e-6, 0.7, &p, &w);
  NURB_SurfacePoint(net, 0.3 + 1e-6, 0.7, &q, &w);
  EXPECT_NEAR(du[2], (q.z - p.z) / 2e-6, 1e-4);
  // The u = 0 row collapsed to one point: across edge 0 at its corner the
  // derivative is taken a quarter span inside and says so.
  for (auto& point : net.rows[0]) point = {1, 2, 3};
  NurbVec4 dv{};
  EXPECT_EQ(NURB_SurfaceDerivative(0, net, 0.0, 0.0, 0, 1, &dv), NurbStatus::kDegenerate);
  EXPECT_GT(std::fabs(dv[0]) + std::fabs(dv[1]) + std::fabs(dv[2]), 1e-3);
  EXPECT_EQ(NURB_SurfaceDerivative(0, net, 0.5, 0.0, 0, 1, &dv), 0);
}

TEST(NurbEval, EdgesAndVectorHelpers) {
  std::mt19937 rng(5);
  const NurbSurfRec net = nurbtest::RandomNet(rng, 2, 3, 4, 5, true);
  std::vector<Pt3D> points;
  ASSERT_EQ(NURB_EdgePoints({0.0, 1.0}, 3, net, points), 0);
  ASSERT_EQ(points.size(), 2u);
  // Edge 3 is u at its maximum: the corners are the last row's ends.
  EXPECT_NEAR(NURB_Distance(points[0], net.rows[3][0]), 0, 1e-12);
  EXPECT_NEAR(NURB_Distance(points[1], net.rows[3][4]), 0, 1e-12);
  double u = 0, v = 0;
  NURB_EdgeParam(1, 0.25, net, &u, &v);
  EXPECT_EQ(u, 0.25);
  EXPECT_EQ(v, 1.0);
  EXPECT_NEAR(NURB_Length3(NURB_Normalize3({3, 4, 0})), 1, 1e-15);
  EXPECT_NEAR(NURB_Length3(NURB_Normalize3({0, 0, 0})), 0, 1e-15);
  const Pt3D z = NURB_Cross({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(z.z, 1);
  double alpha = 0, beta = 0;
  const NurbVec4 fit = NURB_FitTwoVectors({1, 0, 0, 0}, {0, 1, 0, 0}, {2, 3, 4, 0}, &alpha, &beta);
  EXPECT_NEAR(alpha, 2, 1e-12);
  EXPECT_NEAR(beta, 3, 1e-12);
  EXPECT_EQ(fit[2], 0);
}

}  // namespace
