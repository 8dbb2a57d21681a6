// A square sheet divided by cutters into one-face sheets: curves above it
// cut along what the view sees, solids along their faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Primitives.h"
#include "kernel/SheetPieces.h"
#include "kernel/Topology.h"
#include "kernel/errors.h"

namespace {

// Splits a 10 by 10 sheet at z = 0 with curves or a solid and compares the areas of the pieces
// with listed ones. The cases share one sheet, and a helper measures and sorts what each split
// returns. A zero view direction comes last and must be refused with no pieces made.
kern::BodyPtr SheetPieceSquare() {
  kern::BodyPtr sheet;
  EXPECT_TRUE(kern::PolygonSheet({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, sheet).ok());
  return sheet;
}

kern::BodyPtr Edge(const kern::Pt& a, const kern::Pt& b) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::InterpolatedEdge({a, b}, nullptr, nullptr, edge).ok());
  return edge;
}

// Sorted, so the order in which pieces come back doesn't matter; expected areas must be listed
// ascending.
std::vector<double> Areas(std::vector<kern::BodyPtr>& pieces) {
  std::vector<double> areas;
  for (kern::BodyPtr& piece : pieces) {
    EXPECT_EQ(kern::Faces(*piece).size(), 1u);
    double area = 0;
    EXPECT_TRUE(kern::Area(*piece, 1e-7, area).ok());
    areas.push_back(area);
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

TEST(KernelSheetPieces, CuttersDivideTheSheet) {
  // Three above the sheet, so it meets it only along the view direction. At x = 4 it leaves 40 and
  // 60; the line at y = 7 divides those into 4 x 3, 6 x 3, 4 x 7 and 6 x 7.
  kern::BodyPtr above = Edge({4, -5, 3}, {4, 15, 3});
  kern::BodyPtr across = Edge({-5, 7, 0}, {15, 7, 0});
  kern::BodyPtr away = Edge({20, -5, 0}, {20, 15, 0});
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({8, -1, -1}, {12, 11, 1}, block).ok());
  struct Case {
    const char* what;
    std::vector<const kern::Body*> cutters;
    std::vector<double> areas;
  } const cases[] = {
      {"a curve seen crossing from above", {above.get()}, {40, 60}},
      {"two crossing curves", {above.get(), across.get()}, {12, 18, 28, 42}},
      {"a solid", {block.get()}, {20, 80}},
      {"a curve that misses", {away.get()}, {100}},
  };
  const kern::BodyPtr sheet = SheetPieceSquare();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::BodyPtr> pieces;
    ASSERT_TRUE(kern::SplitSheetFaces(*sheet, c.cutters, {0, 0, -1}, pieces).ok());
    const std::vector<double> areas = Areas(pieces);
    // A wrong count must stop here, since the loop below indexes both lists.
    ASSERT_EQ(areas.size(), c.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], 1e-6);
  }
  std::vector<kern::BodyPtr> pieces;
  EXPECT_EQ(kern::SplitSheetFaces(*sheet, {above.get()}, {0, 0, 0}, pieces).error, kern::err::BadArgument);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
