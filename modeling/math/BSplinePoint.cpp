#include "math/BSplinePoint.h"

#include <algorithm>
#include <cmath>

BSplinePoint::BSplinePoint(int degree, std::span<const double> knots, std::span<const Pt3D> controlPoints,
                           std::span<const double> weights)
    : degree_(degree), knots_(knots), points_(controlPoints), weights_(weights) {
  const std::size_t n = points_.size();
  if (degree_ < 1 || degree_ > kMostDegree || n < static_cast<std::size_t>(degree_) + 1) return;
  if (knots_.size() != n + static_cast<std::size_t>(degree_) + 1) return;
  for (std::size_t i = 0; i < knots_.size(); ++i)
    if (!std::isfinite(knots_[i]) || (i > 0 && knots_[i] < knots_[i - 1])) return;
  // The first and the last span are not empty.
  const auto p = static_cast<std::size_t>(degree_);
  if (!(knots_[p] < knots_[p + 1]) || !(knots_[n - 1] < knots_[n])) return;
  if (!weights_.empty() && weights_.size() != n) return;
  for (double w : weights_)
    if (!(w > 0) || !std::isfinite(w)) return;
  sound_ = true;
}

double BSplinePoint::First() const { return sound_ ? knots_[static_cast<std::size_t>(degree_)] : 0; }

double BSplinePoint::Last() const { return sound_ ? knots_[points_.size()] : 0; }

std::vector<double> BSplinePoint::Breaks() const {
  std::vector<double> breaks;
  if (!sound_) return breaks;
  for (std::size_t i = static_cast<std::size_t>(degree_); i <= points_.size(); ++i)
    if (breaks.empty() || knots_[i] > breaks.back()) breaks.push_back(knots_[i]);
  return breaks;
}

bool BSplinePoint::At(double t, Pt3D& point, Pt3D& derivative, bool below) const {
  if (!sound_ || !std::isfinite(t)) return false;
  const int p = degree_;
  const std::size_t n = points_.size();
  const double* U = knots_.data();
  const double u = std::clamp(t, First(), Last());
  // The span i with U[i] <= u < U[i + 1], or U[i] < u <= U[i + 1] from
  // below (the last one that is not empty at the range's end, the first at
  // its start).
  const double* found = below ? std::lower_bound(U + p + 1, U + n, u) : std::upper_bound(U + p, U + n, u);
  auto i = static_cast<std::size_t>(found - U) - 1;
  while (i > static_cast<std::size_t>(p) && !(U[i] < U[i + 1])) --i;
  // The basis functions of the span, degree by degree; those of degree
  // p - 1 kept for the derivatives.
  double basis[kMostDegree + 1], lower[kMostDegree + 1];
  double left[kMostDegree + 1], right[kMostDegree + 1];
  basis[0] = 1;
  lower[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[i + 1 - static_cast<std::size_t>(j)];
    right[j] = U[i + static_cast<std::size_t>(j)] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double temp = basis[r] / (right[r + 1] + left[j - r]);
      basis[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    basis[j] = saved;
    if (j == p - 1) std::copy(basis, basis + p, lower);
  }
  Pt3D a, da;
  double w = 0, dw = 0;
  const std::size_t base = i - static_cast<std::size_t>(p);
  for (int r = 0; r <= p; ++r) {
    const std::size_t k = base + static_cast<std::size_t>(r);
    // N'(k, p) = p (N(k, p - 1) / (U[k + p] - U[k]) - N(k + 1, p - 1) / (U[k + p + 1] - U[k + 1])).
    const double rising = r >= 1 ? lower[r - 1] / (U[k + static_cast<std::size_t>(p)] - U[k]) : 0.0;
    const double falling = r <= p - 1 ? lower[r] / (U[k + static_cast<std::size_t>(p) + 1] - U[k + 1]) : 0.0;
    const double slope = p * (rising - falling);
    const double weight = weights_.empty() ? 1.0 : weights_[k];
    const Pt3D& q = points_[k];
    a = a + (basis[r] * weight) * q;
    da = da + (slope * weight) * q;
    w += basis[r] * weight;
    dw += slope * weight;
  }
  if (!(std::abs(w) > 0)) return false;
  point = (1 / w) * a;
  derivative = (1 / w) * (da - dw * point);
  return true;
}
