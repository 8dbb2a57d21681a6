#pragma once
// The arithmetic of the render library window's thumbnail grid: cells of
// 70 pixels, the two layouts (horizontal with the controls on one line
// under the grid, vertical with them stacked), the size a window snaps to,
// the scroll range and which entry a cell shows.
#include <cstdint>
#include <string>

#include "ui/zolRect.h"

class zolRenderSpec;

namespace renderlib {

constexpr int kCellSize = 70;
constexpr std::int32_t kHorizontal = 105, kVertical = 104;

struct GridCells {
  int rows = 0, columns = 0;
  // The client size the window snaps to for these cells.
  int width = 0, height = 0;
};

// The layout a "Layout" setting names: a value beginning with a capital H
// is horizontal, any other vertical; no value keeps the horizontal one.
std::int32_t LayoutFromSetting(const std::string& value);

GridCells CellsForSize(std::int32_t layout, int height, int width);
// The cells for the size; a horizontal layout taller than wide in cells
// turns vertical and a vertical one wider than tall turns horizontal.
GridCells FitLayout(std::int32_t* layout, int height, int width);
// The proposed rectangle (client terms) moved to the snapped size w by h:
// a dragged edge moves, the other axis grows or shrinks at its right or
// bottom. Edge bits: 1 left, 2 right, 4 top, 8 bottom.
zolRect SnapSizingRect(const zolRect& proposed, std::uint32_t edges, int width, int height);

struct ScrollSetup {
  int first = 0, last = 1, page = 0, line = 0;
  bool enabled = false;
};
// The scroll bar of the layout over count entries in rows by columns cells;
// its position is the index of the first entry shown.
ScrollSetup ScrollFor(std::int32_t layout, int rows, int columns, int count);
// The entry of a cell, counted from the first entry shown: row by row in the
// vertical layout, column by column in the horizontal one.
int CellIndex(std::int32_t layout, int rows, int columns, int row, int column);

// Category filters: 0 every spec, 1 system-defined ones, 2 the user's, a
// higher one the spec whose category is the text (case aside). The "<None>"
// spec passes every filter.
constexpr int kFilterAll = 0, kFilterSystem = 1, kFilterUser = 2;
bool PassesFilter(const zolRenderSpec& spec, int filter, const std::string& category);

// The decal file name of a category and a name as the user typed them: a
// plain name inside the decals folder, ending ".twd". Characters that would
// name another folder or device ('/', '\', ':', control characters) become
// '_', and so do a leading '.' and every "..".
std::string DecalFileName(const std::string& category, const std::string& name);

}  // namespace renderlib
