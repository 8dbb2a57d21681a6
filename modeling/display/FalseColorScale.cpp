/*
 * Turns measured values into plot colours: RowOf places a value in a row, and ColourForValue looks
 * up that row's colour and adds one to its count. The table is fixed at construction, while the
 * counts gather until ClearCounts, so each new plot should start by clearing them.
 */
#include "display/FalseColorScale.h"

#include <algorithm>
#include <cmath>

std::vector<RGBColor> FalseColorScale::ColourTable(int rows, bool reverse) {
  rows = std::max(rows, 1);
  std::vector<RGBColor> table(static_cast<std::size_t>(rows));
  int j = 0;
  for (int k = 0; k < 4; ++k) {
    // The remainder goes to the first segments: 10 rows split into 3, 3, 2 and 2.
    const int q = rows / 4 + (k < rows % 4 ? 1 : 0);
    for (int i = 0; i < q; ++i, ++j) {
      const auto t = static_cast<std::uint8_t>(i * 255 / q);
      const auto u = static_cast<std::uint8_t>(255 - t);
      RGBColor c;
      switch (k) {
        case 0: c = {0, t, 255}; break;
        case 1: c = {0, 255, u}; break;
        case 2: c = {t, 255, 0}; break;
        default: c = {255, u, 0}; break;
      }
      table[static_cast<std::size_t>(reverse ? rows - 1 - j : j)] = c;
    }
  }
  return table;
}

FalseColorScale::FalseColorScale(int rows, bool reverse)
    : table_(ColourTable(rows, reverse)), counts_(table_.size(), 0) {}

int FalseColorScale::RowOf(double value, double low, double high) const {
  if (std::isnan(value)) return -1;
  const int n = Rows() - 1;
  // Written as a negated test so that a range with a NaN end also takes the middle row.
  if (!(std::fabs(high - low) >= 1e-6)) return n / 2;
  if (value >= high) return n;
  if (value <= low) return 0;
  // Scaling by n, not by the row count, leaves the last row to values at or above high: with 256
  // rows, 0.5 in 0..1 gives 127.5 and so row 127.
  const double at = std::floor(n * (value - low) / (high - low));
  return std::clamp(static_cast<int>(at), 0, n);
}

bool FalseColorScale::ColourForValue(double value, double low, double high, RGBColor* out) {
  const int i = RowOf(value, low, high);
  if (i < 0) return false;
  if (out) *out = i == highlighted_ ? RGBColor{} : table_[static_cast<std::size_t>(i)];
  const std::uint32_t count = ++counts_[static_cast<std::size_t>(i)];
  if (i != 0 && i != Rows() - 1) largest_ = std::max(largest_, count);
  return true;
}

void FalseColorScale::ClearCounts() {
  std::fill(counts_.begin(), counts_.end(), 0U);
  largest_ = 0;
}
