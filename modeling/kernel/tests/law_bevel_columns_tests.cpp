// The columns reference of the bevels by points past a bend, against the
// slices where those hold (no triangle's part past its centre of curvature
// reaching deepest anywhere, and the distance changing slowly), and against
// the union worked out more slowly where they do not.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

#include "law_bevel_bands.h"
#include "law_bevel_columns.h"

namespace {

// The law by fractions of the turn from the end of the minor axis of the
// 5 x 2.5 ellipse, by its angle.
std::vector<std::pair<double, double>> ColumnsLaw(const std::vector<std::pair<double, double>>& fractions) {
  std::vector<std::pair<double, double>> law;
  for (const auto& [fraction, distance] : fractions)
    law.emplace_back(std::numbers::pi / 2 + 2 * std::numbers::pi * fraction, distance);
  return law;
}

// The distance at the bends (a quarter and three quarters round) and a
// twelfth of the turn either side of them and between.
std::vector<std::pair<double, double>> ColumnsDips(double atBends, double between) {
  return ColumnsLaw({{0, between}, {1.0 / 6, between}, {0.25, atBends}, {1.0 / 3, between}, {2.0 / 3, between},
                     {0.75, atBends}, {5.0 / 6, between}, {1, between}});
}

struct ColumnsRow {
  const char* name;
  std::vector<std::pair<double, double>> law;
  double taken;  // 0: the slices'
  double within;
};

TEST(LawBevelColumns, TakesTheUnionOfTheTriangles) {
  const ColumnsRow rows[] = {
      // The slices hold to about 1e-10 here.
      {"one distance past the bends", ColumnsLaw({{0, 1.5}, {1, 1.5}}), 0, 1e-9},
      {"rising unevenly from the bends", ColumnsLaw({{0, 1.55}, {0.25, 1.4}, {0.5, 1.6}, {0.75, 1.4}, {1, 1.55}}), 0,
       1e-9},
      {"short of the bends", ColumnsLaw({{0, 1.6}, {0.25, 1.1}, {0.5, 1.6}, {0.75, 1.1}, {1, 1.6}}), 0, 1e-9},
      {"dipping at the bends, slowly", ColumnsDips(1.4, 1.5), 0, 1e-9},
      // Dipping fast, a triangle just off the bend is taken over by its own
      // deeper neighbours, which the slices' one loop a depth does not see:
      // they take 1e-7 too much (1.8e-6 for 1.7 either side; the midpoint
      // rule on 8000 x 2000 columns comes within 3e-8 of this, from below).
      {"dipping at the bends", ColumnsDips(1.4, 1.6), 0, 2e-7},
      // Where the distance falls away from the bend or changes at its
      // tightest place, parts past the centres reach deepest and the slices
      // are 1e-5 off; against columns summed more slowly (feet by 720
      // samples a point, which leaves out pairs closer than that: a few 1e-7
      // too little; the midpoint rule on columns agrees with this to 2e-8).
      {"ramp through the bends", ColumnsLaw({{0, 1.3}, {0.5, 1.6}, {1, 1.3}}), 22.3569452414, 5e-7},
      {"narrow plateau at the bends",
       ColumnsLaw({{0, 1.3}, {0.2, 1.3}, {0.24, 1.5}, {0.26, 1.5}, {0.3, 1.3}, {0.7, 1.3}, {0.74, 1.5}, {0.76, 1.5},
                   {0.8, 1.3}, {1, 1.3}}),
       18.4268274061, 5e-7},
      {"peak at the bends", ColumnsDips(1.5, 1.2), 16.2331278077, 5e-7},
  };
  for (const ColumnsRow& row : rows) {
    SCOPED_TRACE(row.name);
    const double taken = row.taken > 0 ? row.taken : kerntest::LawBevelBand(5, 2.5, row.law).Taken();
    EXPECT_NEAR(kerntest::LawBevelColumns(5, 2.5, row.law).Taken(1e-9), taken, row.within * taken);
  }
}

}  // namespace
