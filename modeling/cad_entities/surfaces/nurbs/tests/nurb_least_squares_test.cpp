// Greville abscissae and the Householder solution of the collocation
// system along an edge.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbLeastSquares.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_records.h"

namespace {

// Each parameter is the mean of degree consecutive knots, and there are knots - degree + 1 of
// them. With {0, 0, 0, 0.5, 1, 1, 1} and degree 3 that makes five; the second is (0 + 0 + 0.5) / 3
// = 1/6. Degree 0 has nothing to average, and two knots under degree 3 leave no parameter, so both
// are refused with an empty list.
TEST(NurbLeastSquares, GrevilleAbscissae) {
  struct Case {
    std::vector<double> knots;
    int degree;
    int status;
    std::vector<double> parameters;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 1}, 3, 0, {0, 1.0 / 3, 2.0 / 3, 1}},
      {{0, 0, 0, 0.5, 1, 1, 1}, 3, 0, {0, 1.0 / 6, 0.5, 5.0 / 6, 1}},
      {{0, 0.5, 1}, 1, 0, {0, 0.5, 1}},
      {{0, 0.5, 1}, 0, NurbStatus::kCannotRefine, {}},
      {{0, 1}, 3, NurbStatus::kCannotRefine, {}},
  };
  for (const Case& c : cases) {
    NurbEdgeKnots record;
    record.knots = c.knots;
    record.degree = c.degree;
    EXPECT_EQ(NURB_GrevillePoints(record), c.status) << c.degree;
    // Must stop the test on a mismatch, as the loop below indexes both lists by the expected size.
    ASSERT_EQ(record.parameters.size(), c.parameters.size());
    for (std::size_t i = 0; i < c.parameters.size(); ++i) EXPECT_NEAR(record.parameters[i], c.parameters[i], 1e-15);
  }
}

// The collocation system at the Greville parameters of the edge, solved
// for the wanted homogeneous values.
int Solve(const NurbSurfRec& surface, int edge, const std::vector<NurbVec4>& wanted, NurbMatrix& solution) {
  NurbEdgeKnots record;
  if (int status = NURB_EdgeKnotRecord(edge, surface, record)) return status;
  if (int status = NURB_GrevillePoints(record)) return status;
  const int n = static_cast<int>(record.parameters.size());
  NurbMatrix matrix, rhs;
  if (int status = NURB_AllocSystem(n, n, 4, matrix, rhs, solution)) return status;
  if (int status = NURB_CollocationMatrix(record.parameters, record.knots, record.degree, matrix)) return status;
  // The wanted values repeat in a cycle, so a single vector sets up a constant and three vectors
  // serve an edge of any count.
  for (int j = 0; j < n; ++j)
    for (int c = 0; c < 4; ++c) rhs[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] = wanted[static_cast<std::size_t>(j % wanted.size())][static_cast<std::size_t>(c)];
  // The factorization works in place: the back substitution below reads the triangle from matrix
  // and the transformed values from rhs, so the two calls belong together in this order.
  if (int status = NURB_HouseholderQR(n, n, matrix, rhs, 4)) return status;
  return NURB_BackSubstitute(n, matrix, rhs, solution, 4);
}

TEST(NurbLeastSquares, InterpolationAlongAnEdge) {
  std::mt19937 rng(7);
  const NurbSurfRec surface = nurbtest::RandomNet(rng, 3, 2, 7, 4, false);
  // Partition of unity: a constant is its own control vector.
  NurbMatrix solution;
  ASSERT_EQ(Solve(surface, 0, {{1, 0, 0, 1}}, solution), 0);
  // Edge 0 runs along u, so its system has one unknown for each of the net's seven u control
  // points.
  ASSERT_EQ(solution.size(), 7u);
  for (const auto& row : solution) {
    EXPECT_NEAR(row[0], 1, 1e-9);
    EXPECT_NEAR(row[1], 0, 1e-9);
    EXPECT_NEAR(row[3], 1, 1e-9);
  }
  // Values that vary: the solved control vectors reproduce them.
  const std::vector<NurbVec4> varying{{1, 2, 0, 1}, {3, -1, 2, 1}, {0, 0, 5, 2}};
  ASSERT_EQ(Solve(surface, 2, varying, solution), 0);
  NurbEdgeKnots record;
  NURB_EdgeKnotRecord(2, surface, record);
  NURB_GrevillePoints(record);
  // Edge 2 runs along v with degree 2 and four parameters; the fourth, j = 3, wraps round to the
  // first wanted value, x = 1.
  for (std::size_t j = 0; j < record.parameters.size(); ++j) {
    double x = 0;
    for (std::size_t i = 0; i < solution.size(); ++i)
      x += NURB_Basis(2, record.knots, static_cast<int>(i), record.parameters[j], static_cast<int>(record.knots.size()) - 2) *
           solution[i][0];
    EXPECT_NEAR(x, varying[j % 3][0], 1e-9) << j;
  }
  EXPECT_EQ(Solve(surface, 4, varying, solution), NurbStatus::kCannotRefine);
}

TEST(NurbLeastSquares, SingularAndMisfitSystems) {
  // The second row is twice the first, so the triangle ends with a zero pivot in its last row,
  // which the back substitution reports as 1.
  NurbMatrix a{{1, 2}, {2, 4}}, b{{1}, {2}}, x{{0}, {0}};
  ASSERT_EQ(NURB_HouseholderQR(2, 2, a, b, 1), 0);
  EXPECT_EQ(NURB_BackSubstitute(2, a, b, x, 1), 1);
  // Here the last pivot is 1 and the first is 0, so the check has to reach row 0 as well.
  NurbMatrix zeroFirst{{0, 1}, {0, 1}};
  EXPECT_EQ(NURB_BackSubstitute(2, zeroFirst, b, x, 1), 1);
  // A count of 3 exceeds the two rows held and is refused by status instead of being read past the
  // end.
  EXPECT_EQ(NURB_BackSubstitute(3, a, b, x, 1), NurbStatus::kCannotRefine);
  EXPECT_EQ(NURB_HouseholderQR(3, 2, a, b, 1), NurbStatus::kCannotRefine);
}

}  // namespace
