#pragma once
// The colour scale of the false-colour plots: one colour per row of the
// colour bar, blue-cyan-green-yellow-red from the low end (or the reverse),
// and a histogram with one count per row of the values coloured.
#include <cstdint>
#include <vector>

#include "math/RGBColor.h"

class FalseColorScale {
 public:
  // Four segments of rows / 4 rows each, the first rows % 4 of them one row
  // longer; row 0 is the low end (the high end when reversed).
  static std::vector<RGBColor> ColourTable(int rows, bool reverse);

  // A scale of at least one row; the counts are cleared.
  explicit FalseColorScale(int rows = 256, bool reverse = false);

  int Rows() const { return static_cast<int>(table_.size()); }
  // The row a value falls in over low..high (0 at or below low, the last at
  // or above high, the middle for a range narrower than 1e-6); -1 for a
  // value that is not a number.
  int RowOf(double value, double low, double high) const;
  // The row's colour (black for the highlighted row), counted in the
  // histogram. False, with nothing counted, for a value that is not a number.
  bool ColourForValue(double value, double low, double high, RGBColor* out);
  void ClearCounts();

  // -1 for none; rows outside the scale highlight nothing.
  void SetHighlighted(int row) { highlighted_ = row >= 0 && row < Rows() ? row : -1; }
  int Highlighted() const { return highlighted_; }
  const std::vector<RGBColor>& Table() const { return table_; }
  const std::vector<std::uint32_t>& Counts() const { return counts_; }
  // The largest count of the inner rows (the end rows gather everything
  // beyond the range and do not scale the histogram).
  std::uint32_t Largest() const { return largest_; }

 private:
  std::vector<RGBColor> table_;
  std::vector<std::uint32_t> counts_;
  int highlighted_ = -1;
  std::uint32_t largest_ = 0;
};
