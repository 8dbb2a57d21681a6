// The thumbnail grid's arithmetic: cells and snapped sizes of both layouts,
// the layout a shape turns to, edge snapping, the scroll range, the filters
// and decal file names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dialogs/RenderLibraryGrid.h"
#include "rurarivadev/zolRenderSpec.h"

namespace {

using namespace renderlib;

TEST(RenderLibraryGrid, SizesGiveCellsAndTheLayoutThatSuitsTheShape) {
  struct Case {
    std::int32_t layout;
    int width, height;
    std::int32_t fitted;
    int columns, rows, snappedWidth, snappedHeight;
  };
  const Case cases[] = {
      {kHorizontal, 440, 300, kHorizontal, 6, 4, 440, 321},
      {kHorizontal, 150, 500, kVertical, 2, 6, 181, 482},
      {kHorizontal, 440, 111, kHorizontal, 6, 1, 440, 111},
      {kHorizontal, 10, 10, kHorizontal, 5, 1, 370, 111},  // the smallest horizontal grid
      {kVertical, 10, 10, kVertical, 1, 3, 111, 272},       // the smallest vertical grid
      {kVertical, 200, 400, kVertical, 2, 5, 181, 412},
      {kVertical, 600, 240, kHorizontal, 8, 3, 580, 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::int32_t layout = c.layout;
    const GridCells cells = FitLayout(&layout, c.height, c.width);
    EXPECT_EQ(layout, c.fitted);
    EXPECT_EQ(cells.columns, c.columns);
    EXPECT_EQ(cells.rows, c.rows);
    EXPECT_EQ(cells.width, c.snappedWidth);
    EXPECT_EQ(cells.height, c.snappedHeight);
  }
}

TEST(RenderLibraryGrid, OnlyACapitalHNamesTheHorizontalLayout) {
  EXPECT_EQ(LayoutFromSetting("Horizontal"), kHorizontal);
  EXPECT_EQ(LayoutFromSetting("H"), kHorizontal);
  EXPECT_EQ(LayoutFromSetting(""), kHorizontal);
  EXPECT_EQ(LayoutFromSetting("horizontal"), kVertical);
  EXPECT_EQ(LayoutFromSetting("Vertical"), kVertical);
  EXPECT_EQ(LayoutFromSetting("\x01garbage"), kVertical);
}

TEST(RenderLibraryGrid, TheDraggedEdgeMovesAndTheOtherAxisGrowsAtItsFarEdge) {
  zolRect proposed;
  proposed.Set(100, 100, 499, 299);
  struct Case {
    std::uint32_t edges;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {2, 100, 100, 539, 420},  // right
      {1, 60, 100, 499, 420},   // left
      {8, 100, 100, 539, 420},  // bottom
      {4, 100, -21, 539, 299},  // top
      {5, 60, 100, 499, 420},   // top-left corner: the top stays, the bottom moves
      {10, 100, 100, 539, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edges);
    const zolRect r = SnapSizingRect(proposed, c.edges, 440, 321);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.bottom, c.bottom);
  }
}

TEST(RenderLibraryGrid, TheScrollRangeCountsWholeLinesOfCells) {
  struct Case {
    std::int32_t layout;
    int rows, columns, count;
    int last, page, line;
    bool enabled;
  };
  const Case cases[] = {
      {kHorizontal, 2, 5, 20, 10, 10, 2, true},
      {kHorizontal, 2, 5, 8, 1, 5, 5, false},
      {kHorizontal, 2, 5, 10, 1, 5, 5, false},
      {kHorizontal, 2, 5, 11, 2, 10, 2, true},
      {kVertical, 3, 2, 7, 2, 6, 2, true},
      {kVertical, 3, 2, 2000, 1994, 6, 2, true},
      {kVertical, 3, 2, 0, 1, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.rows) + " x " + std::to_string(c.columns));
    const ScrollSetup s = ScrollFor(c.layout, c.rows, c.columns, c.count);
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.last, c.last);
    EXPECT_EQ(s.page, c.page);
    EXPECT_EQ(s.line, c.line);
    EXPECT_EQ(s.enabled, c.enabled);
  }
  // Row by row when vertical, column by column when horizontal.
  EXPECT_EQ(CellIndex(kVertical, 3, 2, 1, 1), 3);
  EXPECT_EQ(CellIndex(kHorizontal, 3, 2, 1, 1), 4);
}

class FilteredSpec : public zolRenderSpec {
 public:
  FilteredSpec(const char* category, bool system) {
    std::snprintf(Category, sizeof Category, "%s", category);
    std::snprintf(Name, sizeof Name, "%s", "item");
    SysDefined = system ? 1 : 0;
  }
};

TEST(RenderLibraryGrid, FiltersPassByOriginOrCategoryAndNonePassesAll) {
  const FilteredSpec metal("Metals", true), wood("Wood", false), none(kSpecNone, true);
  struct Case {
    int filter;
    const char* category;
    bool metal, wood;
  };
  const Case cases[] = {{kFilterAll, "", true, true},          {kFilterSystem, "", true, false},
                        {kFilterUser, "", false, true},        {3, "metals", true, false},
                        {4, "Wood", false, true},              {5, "Stone", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(PassesFilter(metal, c.filter, c.category), c.metal);
    EXPECT_EQ(PassesFilter(wood, c.filter, c.category), c.wood);
    EXPECT_TRUE(PassesFilter(none, c.filter, c.category));
  }
}

TEST(RenderLibraryGrid, DecalFileNamesStayPlainNamesOfTheFolder) {
  struct Case {
    const char* category;
    const char* name;
    const char* file;
  };
  const Case cases[] = {{"Logos", "Star", "LogosStar.twd"},     {"../..", "x", "_____x.twd"},
                        {"a/b", "c\\d", "a_bc_d.twd"},          {"C:", "name", "C_name.twd"},
                        {".hidden", "n", "_hiddenn.twd"},       {"Tab\t", "\n", "Tab__.twd"},
                        {"Dots", "a..b", "Dotsa__b.twd"}};
  for (const Case& c : cases) EXPECT_EQ(DecalFileName(c.category, c.name), c.file) << c.category;
}

}  // namespace
