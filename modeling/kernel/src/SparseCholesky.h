#pragma once
// Sparse symmetric positive definite systems of any pattern, solved by
// Cholesky factoring within the rows' profile after the unknowns have been
// renumbered (reverse Cuthill-McKee) to keep that profile narrow.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kern::detail {

class SparseCholesky {
 public:
  explicit SparseCholesky(std::size_t n);

  std::size_t Size() const { return n_; }
  // Adds to entry (i, j) and, for i != j, to its mirror (j, i). Only before
  // Factor.
  void Add(std::size_t i, std::size_t j, double value);
  double Diagonal(std::size_t i) const;
  // Factors the matrix; false when it is not positive definite.
  bool Factor();
  // Solves with the factored matrix: b is overwritten by the solution.
  void Solve(std::vector<double>& b) const;
  // Entries kept by the factor (for measuring the ordering).
  std::size_t ProfileSize() const { return values_.size(); }

 private:
  void Order();

  std::size_t n_;
  // Row i holds the entries (i, j), j >= i, while the matrix is assembled.
  std::vector<std::unordered_map<std::size_t, double>> upper_;
  std::vector<std::size_t> order_;  // new number -> unknown
  std::vector<std::size_t> place_;  // unknown -> new number
  // Row r of the factor (new numbers) holds columns first_[r] .. r from
  // values_[start_[r]].
  std::vector<std::size_t> first_, start_;
  std::vector<double> values_;
};

}  // namespace kern::detail
