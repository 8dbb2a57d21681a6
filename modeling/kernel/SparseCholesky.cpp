/*
 * Solves symmetric positive definite linear systems whose matrix is mostly zero. Entries gather in
 * a map per row of the upper triangle; Factor renumbers the unknowns so that nonzeros lie near the
 * diagonal and computes the lower factor L in place, and Solve runs two triangular substitutions
 * with it. Call Add for all entries, then Factor once, then Solve as often as needed. Factor
 * empties the maps, so Add and Diagonal must not follow it, and Solve needs a Factor that returned
 * true.
 */
#include "kernel/src/SparseCholesky.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kern::detail {

SparseCholesky::SparseCholesky(std::size_t n) : n_(n), upper_(n) {}

// Entries (5, 2) and (2, 5) both land in upper_[2][5], so a symmetric pair is given once; giving
// both halves would double it. After the swap j is the larger index, so one test drops both kinds
// of index out of range.
void SparseCholesky::Add(std::size_t i, std::size_t j, double value) {
  if (i > j) std::swap(i, j);
  if (j >= n_ || value == 0) return;
  upper_[i][j] += value;
}

double SparseCholesky::Diagonal(std::size_t i) const {
  const auto found = upper_[i].find(i);
  return found == upper_[i].end() ? 0.0 : found->second;
}

// Reverse Cuthill-McKee numbering. It leaves order_ (row to unknown), its inverse place_, and the
// layout of the stored rows in first_ and start_.
void SparseCholesky::Order() {
  std::vector<std::vector<std::size_t>> adjacent(n_);
  for (std::size_t i = 0; i < n_; ++i)
    for (const auto& [j, value] : upper_[i])
      if (j != i && value != 0) {
        adjacent[i].push_back(j);
        adjacent[j].push_back(i);
      }
  for (auto& list : adjacent) std::sort(list.begin(), list.end());
  const auto degree = [&](std::size_t i) { return adjacent[i].size(); };
  std::vector<char> seen(n_, 0);
  std::vector<std::size_t> level(n_, 0);
  order_.clear();
  order_.reserve(n_);
  // Breadth first from a start, neighbours taken by rising degree; appends
  // the component to order_ and returns the last node reached.
  const auto sweep = [&](std::size_t start, bool keep) {
    const std::size_t from = order_.size();
    order_.push_back(start);
    seen[start] = 1;
    for (std::size_t k = from; k < order_.size(); ++k) {
      const std::size_t node = order_[k];
      std::vector<std::size_t> next;
      for (const std::size_t other : adjacent[node])
        if (!seen[other]) {
          // Marked when found, not when visited, so a node with two visited neighbours is queued
          // once.
          seen[other] = 1;
          level[other] = level[node] + 1;
          next.push_back(other);
        }
      std::stable_sort(next.begin(), next.end(), [&](std::size_t a, std::size_t b) { return degree(a) < degree(b); });
      order_.insert(order_.end(), next.begin(), next.end());
    }
    // The node of least degree on the deepest level.
    std::size_t last = order_.back();
    for (std::size_t k = from; k < order_.size(); ++k)
      if (level[order_[k]] == level[last] && degree(order_[k]) < degree(last)) last = order_[k];
    // A trial sweep takes back its marks, levels and entries, so the next sweep over the component
    // starts afresh.
    if (!keep) {
      for (std::size_t k = from; k < order_.size(); ++k) seen[order_[k]] = 0, level[order_[k]] = 0;
      order_.resize(from);
    }
    return last;
  };
  for (std::size_t i = 0; i < n_; ++i) {
    if (seen[i]) continue;
    // A start far out on the component: two trial sweeps from the node of
    // least degree.
    std::size_t start = i;
    for (int trial = 0; trial < 2; ++trial) start = sweep(start, false);
    sweep(start, true);
  }
  std::reverse(order_.begin(), order_.end());
  place_.assign(n_, 0);
  for (std::size_t r = 0; r < n_; ++r) place_[order_[r]] = r;
  // Row r is stored from its leftmost nonzero column to the diagonal. If row 5 has neighbours at 2
  // and 4, first_[5] is 2 and the row takes 5 - 2 + 1 = 4 values. Elimination fills in nothing
  // left of first_.
  first_.assign(n_, 0);
  for (std::size_t r = 0; r < n_; ++r) first_[r] = r;
  for (std::size_t i = 0; i < n_; ++i)
    for (const std::size_t j : adjacent[i]) {
      const std::size_t r = std::max(place_[i], place_[j]), c = std::min(place_[i], place_[j]);
      first_[r] = std::min(first_[r], c);
    }
  start_.assign(n_ + 1, 0);
  for (std::size_t r = 0; r < n_; ++r) start_[r + 1] = start_[r] + (r - first_[r] + 1);
}

bool SparseCholesky::Factor() {
  Order();
  values_.assign(start_[n_], 0.0);
  const auto at = [&](std::size_t r, std::size_t c) -> double& { return values_[start_[r] + (c - first_[r])]; };
  for (std::size_t i = 0; i < n_; ++i)
    for (const auto& [j, value] : upper_[i]) {
      const std::size_t r = std::max(place_[i], place_[j]), c = std::min(place_[i], place_[j]);
      at(r, c) += value;
    }
  upper_.clear();
  upper_.shrink_to_fit();
  for (std::size_t r = 0; r < n_; ++r) {
    double* row = &values_[start_[r]];
    for (std::size_t c = first_[r]; c <= r; ++c) {
      // Left of this column at least one of the two rows is zero, so those products are left out.
      const std::size_t from = std::max(first_[r], first_[c]);
      const double* other = &values_[start_[c]];
      double sum = row[c - first_[r]];
      for (std::size_t k = from; k < c; ++k) sum -= row[k - first_[r]] * other[k - first_[c]];
      if (c < r) {
        // Row c was finished earlier, so its last stored value is already the root on the
        // diagonal. For the matrix 4, 2; 2, 5 the rows of L become 2 and 1, 2.
        row[c - first_[r]] = sum / other[c - first_[c]];
      } else {
        // Written as a negation so that NaN fails too. On false, values_ is left half factored.
        if (!(sum > 0) || !std::isfinite(sum)) return false;
        row[r - first_[r]] = std::sqrt(sum);
      }
    }
  }
  return true;
}

// Replaces b, which must hold at least n_ values, by the solution in the caller's numbering.
void SparseCholesky::Solve(std::vector<double>& b) const {
  std::vector<double> y(n_);
  for (std::size_t i = 0; i < n_; ++i) y[place_[i]] = b[i];
  // L y' = y, then L^T x = y'.
  for (std::size_t r = 0; r < n_; ++r) {
    const double* row = &values_[start_[r]];
    double sum = y[r];
    for (std::size_t k = first_[r]; k < r; ++k) sum -= row[k - first_[r]] * y[k];
    y[r] = sum / row[r - first_[r]];
  }
  for (std::size_t r = n_; r-- > 0;) {
    const double* row = &values_[start_[r]];
    y[r] /= row[r - first_[r]];
    // The rows of L are the columns of its transpose, so each finished unknown is subtracted from
    // the earlier ones instead of gathering a sum.
    for (std::size_t k = first_[r]; k < r; ++k) y[k] -= row[k - first_[r]] * y[r];
  }
  for (std::size_t i = 0; i < n_; ++i) b[i] = y[place_[i]];
}

}  // namespace kern::detail
