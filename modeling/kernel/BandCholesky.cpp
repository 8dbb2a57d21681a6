/*
 * Solves a symmetric positive definite banded system by factoring it in place into U^T U, storing
 * only the upper triangle. Entries are summed with Add, then Factor runs once, then Solve may run
 * for many right-hand sides, overwriting each with its solution.
 */
#include "kernel/src/BandCholesky.h"

#include <algorithm>
#include <cmath>

namespace kern::detail {

BandCholesky::BandCholesky(std::size_t n, std::size_t band) : n_(n), band_(band), upper_(n * (band + 1), 0.0) {}

void BandCholesky::Add(std::size_t i, std::size_t j, double value) {
  if (i > j) std::swap(i, j);
  if (j >= n_ || j - i > band_) return;
  At(i, j) += value;
}

bool BandCholesky::Factor() {
  for (std::size_t i = 0; i < n_; ++i) {
    const std::size_t last = std::min(n_ - 1, i + band_);
    for (std::size_t j = i; j <= last; ++j) {
      double sum = At(i, j);
      // Column j has nothing stored above row j - band: with band 2 and j = 5 the sum starts at
      // row 3.
      const std::size_t first = j > band_ ? j - band_ : 0;
      for (std::size_t k = first; k < i; ++k) sum -= At(k, i) * At(k, j);
      if (j == i) {
        // The negated test also catches NaN, which compares false with everything.
        if (!(sum > 0) || !std::isfinite(sum)) return false;
        At(i, i) = std::sqrt(sum);
      } else {
        At(i, j) = sum / At(i, i);
      }
    }
  }
  return true;
}

void BandCholesky::Solve(std::vector<double>& b) const {
  // U^T y = b, then U x = y.
  for (std::size_t i = 0; i < n_; ++i) {
    double sum = b[i];
    const std::size_t first = i > band_ ? i - band_ : 0;
    for (std::size_t k = first; k < i; ++k) sum -= At(k, i) * b[k];
    b[i] = sum / At(i, i);
  }
  for (std::size_t i = n_; i-- > 0;) {
    double sum = b[i];
    const std::size_t last = std::min(n_ - 1, i + band_);
    for (std::size_t k = i + 1; k <= last; ++k) sum -= At(i, k) * b[k];
    b[i] = sum / At(i, i);
  }
}

}  // namespace kern::detail
