// Sparse systems solved after renumbering: the solution satisfies the
// system whatever the pattern, and a matrix that is not positive definite
// is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/src/SparseCholesky.h"

namespace {

using kern::detail::SparseCholesky;

struct Entry {
  std::size_t i, j;
  double value;
};

// Two chains of springs numbered in a scattered order, one of them closed
// into a ring, with a lone unknown between: three components whose profile
// depends wholly on the renumbering.
std::vector<Entry> Pattern(std::size_t n) {
  std::vector<Entry> entries;
  const auto node = [n](std::size_t k) { return (k * 7) % n; };  // n prime to 7
  for (std::size_t k = 0; k + 1 < n / 2; ++k) entries.push_back({node(k), node(k + 1), -1});
  for (std::size_t k = n / 2; k + 2 < n; ++k) entries.push_back({node(k), node(k + 1), -1});
  entries.push_back({node(n - 2), node(n / 2), -1});
  for (std::size_t k = 0; k < n; ++k) entries.push_back({k, k, 2.5 + 0.01 * static_cast<double>(k)});
  return entries;
}

TEST(SparseCholeskyTest, SolvesAnyPatternInAnyNumbering) {
  for (const std::size_t n : {3u, 10u, 57u, 401u}) {
    SCOPED_TRACE(n);
    const std::vector<Entry> entries = Pattern(n);
    SparseCholesky matrix(n);
    for (const Entry& e : entries) matrix.Add(e.j, e.i, e.value);
    std::vector<double> b(n);
    for (std::size_t k = 0; k < n; ++k) b[k] = std::sin(static_cast<double>(k) + 1.0);
    std::vector<double> x = b;
    ASSERT_TRUE(matrix.Factor());
    matrix.Solve(x);
    std::vector<double> product(n, 0.0);
    for (const Entry& e : entries) {
      product[e.i] += e.value * x[e.j];
      if (e.i != e.j) product[e.j] += e.value * x[e.i];
    }
    for (std::size_t k = 0; k < n; ++k) EXPECT_NEAR(product[k], b[k], 1e-12);
    // Chains keep a profile of about one entry a row once renumbered.
    EXPECT_LE(matrix.ProfileSize(), 3 * n);
  }
}

TEST(SparseCholeskyTest, RefusesWhatIsNotPositiveDefinite) {
  SparseCholesky matrix(3);
  matrix.Add(0, 0, 1);
  matrix.Add(1, 1, 1);
  matrix.Add(0, 1, 2);
  matrix.Add(2, 2, 1);
  EXPECT_FALSE(matrix.Factor());
  SparseCholesky empty(2);
  empty.Add(0, 0, 1);
  EXPECT_FALSE(empty.Factor());
}

}  // namespace
