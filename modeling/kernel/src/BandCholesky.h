#pragma once
// Symmetric positive definite systems whose entries lie within a band of
// the diagonal, solved by Cholesky factoring inside the band.
#include <cstddef>
#include <vector>

namespace kern::detail {

class BandCholesky {
 public:
  // n unknowns; entry (i, j) may be non-zero only for |i - j| <= band.
  BandCholesky(std::size_t n, std::size_t band);

  std::size_t Size() const { return n_; }
  std::size_t Band() const { return band_; }
  // Adds to entry (i, j) and, for i != j, to its mirror (j, i); an entry
  // outside the band is a caller's mistake and is ignored.
  void Add(std::size_t i, std::size_t j, double value);
  double Diagonal(std::size_t i) const { return At(i, i); }
  // Factors the matrix in place; false when it is not positive definite.
  bool Factor();
  // Solves with the factored matrix: b is overwritten by the solution.
  void Solve(std::vector<double>& b) const;

 private:
  double& At(std::size_t i, std::size_t j) { return upper_[i * (band_ + 1) + (j - i)]; }
  double At(std::size_t i, std::size_t j) const { return upper_[i * (band_ + 1) + (j - i)]; }

  std::size_t n_, band_;
  // Row i holds entries (i, i) ... (i, i + band).
  std::vector<double> upper_;
};

}  // namespace kern::detail
