/*
 * Turns window sizes into whole grid cells and back, and decides what the cells show.
 * CellsForSize() is the base: FitLayout() runs it once or twice to settle the layout, and
 * SnapSizingRect() applies a width and height of that kind to a rectangle being dragged.
 * ScrollFor() and CellIndex() must agree on the direction of the lines, since an entry's number is
 * the scroll position plus the cell index. The functions keep no state of their own.
 */
#include "dialogs/RenderLibraryGrid.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "rurarivadev/zolRenderSpec.h"

namespace renderlib {

std::int32_t LayoutFromSetting(const std::string& value) {
  return value.empty() || value[0] == 'H' ? kHorizontal : kVertical;
}

// Rounds to the nearest cell count, because each divisor offset is the margin less half a cell (20
// - 35 = -15). In the horizontal layout a width of 405 gives 420 / 70 = 6 columns and snaps to
// 440, while 404 gives 5 columns and 370. A snapped size maps to itself.
GridCells CellsForSize(std::int32_t layout, int height, int width) {
  GridCells cells;
  if (layout == kHorizontal) {
    cells.columns = std::max((width + 15) / kCellSize, 5);
    cells.rows = std::max((height - 6) / kCellSize, 1);
    cells.width = cells.columns * kCellSize + 20;
    cells.height = cells.rows * kCellSize + 41;
  } else {
    cells.columns = std::max((width - 6) / kCellSize, 1);
    cells.rows = std::max((height - 27) / kCellSize, 3);
    cells.width = cells.columns * kCellSize + 41;
    cells.height = cells.rows * kCellSize + 62;
  }
  return cells;
}

// The layout flips at most once, and equal counts keep it. Horizontal at 800 high and 500 wide
// gives 7 columns by 11 rows, so it turns vertical; the cells are then computed again because
// margins and minimums differ.
GridCells FitLayout(std::int32_t* layout, int height, int width) {
  GridCells cells = CellsForSize(*layout, height, width);
  if (*layout == kHorizontal && cells.columns < cells.rows) {
    *layout = kVertical;
    cells = CellsForSize(*layout, height, width);
  } else if (*layout == kVertical && cells.rows < cells.columns) {
    *layout = kHorizontal;
    cells = CellsForSize(*layout, height, width);
  }
  return cells;
}

zolRect SnapSizingRect(const zolRect& proposed, std::uint32_t edges, int width, int height) {
  zolRect r = proposed;
  // Right and bottom are inclusive, hence the -1: left 100 with width 440 ends at 539.
  const auto span = [](int from, int size) { return static_cast<std::int16_t>(from + size - 1); };
  if (edges & 2) {
    r.right = span(r.left, width);
    r.bottom = span(r.top, height);
  } else if (edges & 1) {
    r.left = static_cast<std::int16_t>(r.right - width + 1);
    r.bottom = span(r.top, height);
  }
  if (edges & 8) {
    r.bottom = span(r.top, height);
    r.right = span(r.left, width);
  } else if (edges & 4) {
    r.top = static_cast<std::int16_t>(r.bottom - height + 1);
    r.right = span(r.left, width);
  }
  return r;
}

ScrollSetup ScrollFor(std::int32_t layout, int rows, int columns, int count) {
  ScrollSetup setup;
  if (rows * columns < count) {
    const int along = layout == kVertical ? rows : columns;
    const int across = layout == kVertical ? columns : rows;
    const int lines = (count + across - 1) / across;
    setup.last = (lines - along) * across;
    setup.page = along * across;
    setup.line = across;
    setup.enabled = setup.last != 0;
  } else {
    setup.last = 1;
    setup.page = setup.line = columns;
  }
  return setup;
}

int CellIndex(std::int32_t layout, int rows, int columns, int row, int column) {
  return layout == kVertical ? column + row * columns : row + column * rows;
}

bool PassesFilter(const zolRenderSpec& spec, int filter, const std::string& category) {
  if (spec.IsNoneSpec()) return true;
  switch (filter) {
    case kFilterAll: return true;
    case kFilterSystem: return spec.IsSysDefined() != 0;
    case kFilterUser: return spec.IsSysDefined() == 0;
    default: return AsciiEqualNoCase(spec.GetCategory(), category.c_str());
  }
}

std::string DecalFileName(const std::string& category, const std::string& name) {
  std::string file = category + name;
  // The cast to unsigned keeps bytes above 0x7F from counting as control characters where char is
  // signed. Category "A/" with name "..b" becomes "A_..b" here and "A___b.twd" in the end.
  for (char& c : file)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == '.' && file[i + 1] == '.') file[i] = file[i + 1] = '_';
  if (!file.empty() && file.front() == '.') file.front() = '_';
  return file + ".twd";
}

}  // namespace renderlib
