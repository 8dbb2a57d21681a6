// Palette geometry without windows: counts and sizes of every kind, both
// fill orders, hit tests on every cell, on the frame and past the edge, the
// index transposition, and the refusal of bad sizes and indexes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/log_capture.h"
#include "ui/commands/PopUpClass.h"

namespace {

// Builds a palette with no window and no items. The vertical default shifts hit tests by one
// pixel, so tests that need exact cell edges pass orientation 0.
std::unique_ptr<PopUpClass> Palette(std::int32_t kind, short orientation = kVerticalPalette) {
  return std::make_unique<PopUpClass>(orientation, kind, 3, 1, 0, 72);
}

// The icons are numbered from 100 in order, so a test can tell that an item's icon is still the
// one it was given.
void AddTools(PopUpClass& p, int count) {
  for (int i = 0; i < count; ++i) p.AddTool(static_cast<short>(100 + i), "name", "tip", "Name");
}

// One way of laying out a palette with the counts and pixel sizes it must report. Where oneRow is
// 0 or 1, cols and rows are not used, as the items decide the grid.
struct SizeCase {
  const char* what;
  std::int32_t kind;
  short oneRow;  // -1: a fixed grid of cols x rows
  short cols, rows;
  short items;
  short bw, bh;
  short wantCols, wantRows, wantWidth, wantHeight;
};

class PaletteSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PaletteSize, CountsAndPixels) {
  const SizeCase& c = GetParam();
  auto p = Palette(c.kind);
  // SetButtonSize lets the grid grow with the items, in one column for 0 and one row for 1.
  // SetGrid fixes the grid before any item is added.
  if (c.oneRow >= 0)
    p->SetButtonSize(c.oneRow, c.bw, c.bh);
  else
    p->SetGrid(c.cols, c.rows, c.bw, c.bh);
  // Margins and custom cells are accepted by this kind alone, and AddTool serves the others. The
  // four margins differ, so one that is swapped or left out changes a total.
  if (c.kind == POPUP_CUSTOM) {
    p->SetMarginLeft(3);
    p->SetMarginTop(5);
    p->SetMarginRight(7);
    p->SetMarginBottom(11);
    for (int i = 0; i < c.items; ++i) p->AddCustom();
  } else {
    AddTools(*p, c.items);
  }
  // The main palette column has 13 rows of 24, which is 312, and the 4-pixel border makes 316. The
  // custom grid has 20 pixels of cells each way plus 3 + 7 across and 5 + 11 down, giving 30 by
  // 36. An empty column keeps its width of 34 but has no rows, so just the border's 4 pixels of
  // height remain.
  EXPECT_EQ(p->GetNumCols(), c.wantCols);
  EXPECT_EQ(p->GetNumRows(), c.wantRows);
  EXPECT_EQ(p->GetPixelWidth(), c.wantWidth);
  EXPECT_EQ(p->GetHeight(), c.wantHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PaletteSize,
    ::testing::Values(SizeCase{"main palette column", POPUP_SKINNED, 0, 0, 0, 13, 30, 24, 1, 13, 34, 316},
                      SizeCase{"one row", POPUP_ICONS, 1, 0, 0, 5, 20, 20, 5, 1, 104, 24},
                      SizeCase{"fixed grid", POPUP_ICONS_BOXED, -1, 3, 2, 6, 10, 12, 3, 2, 34, 28},
                      SizeCase{"custom adds its margins", POPUP_CUSTOM, -1, 2, 2, 4, 10, 10, 2, 2, 30, 36},
                      SizeCase{"empty column", POPUP_INERT, 0, 0, 0, 0, 30, 24, 1, 0, 34, 4}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores, so "one row" becomes "one_row".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The row count a palette placed under another reads: a fixed count as it
// is, or with none (-1) the rows its items fill.
TEST(PaletteRows, FixedOrFilledByTheItems) {
  struct Case {
    const char* what;
    short cols, rows, items, want;
  } cases[] = {
      {"7 items in 3 columns", 3, -1, 7, 3},
      {"6 items in 3 columns", 3, -1, 6, 2},
      {"a fixed count", 3, 5, 7, 5},
      {"no columns", 0, -1, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = Palette(POPUP_ICONS);
    AddTools(*p, c.items);
    // The counts are written straight into the fields, because SetGrid refuses the 0 and -1 that
    // two of these cases need.
    p->NumCols = c.cols;
    p->NumRows = c.rows;
    // Rows are rounded up: 7 items in 3 columns need a third row for the last one, while 6 fill
    // exactly 2. With no columns the answer is 0 and nothing is divided by them.
    EXPECT_EQ(PopUpClass::GetRowCount(p.get()), c.want);
  }
  EXPECT_EQ(PopUpClass::GetRowCount(nullptr), 0);
}

// The frame style: a palette starts in the style of its kind code and may be
// laid out again in another; style 1 adds nothing, style 2 the palette's
// margins (the grid starts past the left and top ones), any other style a
// 4-pixel border. A 3 x 2 grid of 10 x 8 buttons, margins 3, 5, 7, 11.
TEST(PaletteFrame, StylesSizeTheWindowAndPlaceTheGrid) {
  struct Case {
    const char* what;
    std::int32_t kind;
    short relayout;  // 0: as built
    short wantStyle, wantWidth, wantHeight, wantLeft, wantTop;
  };
  const Case cases[] = {
      {"icons are built with a border", POPUP_ICONS, 0, 0, 34, 20, 0, 0},
      {"skinned icons too", POPUP_SKINNED, 0, 6, 34, 20, 0, 0},
      {"custom cells are built with margins", POPUP_CUSTOM, 0, 2, 40, 32, 3, 5},
      {"icons laid out with margins", POPUP_ICONS, 2, 2, 40, 32, 3, 5},
      {"icons laid out with a border", POPUP_ICONS_RAISED, 3, 3, 34, 20, 0, 0},
      {"custom cells laid out with a border", POPUP_CUSTOM, 3, 3, 34, 20, 0, 0},
      {"custom cells laid out without a frame", POPUP_CUSTOM, 1, 1, 30, 16, 0, 0},
  };
  for (const Case& c : cases) {
    auto p = Palette(c.kind, 0);
    p->SetGrid(3, 2, 10, 8);
    // Set through the field because SetMarginLeft and its like refuse icon palettes, and one case
    // lays icons out with margins. The other styles must ignore these values.
    p->Margin = {3, 5, 7, 11};
    if (c.kind == POPUP_CUSTOM) {
      for (int i = 0; i < 6; ++i) p->AddCustom();
    } else {
      AddTools(*p, 6);
    }
    if (c.relayout) p->Relayout(c.relayout);  // no window: only the style changes
    EXPECT_EQ(p->FrameStyle, c.wantStyle) << c.what;
    // The cells take 30 by 16 pixels. A border makes that 34 by 20, the margins 30 + 3 + 7 by 16 +
    // 5 + 11, which is 40 by 32, and style 1 leaves it as it is.
    EXPECT_EQ(p->GetPixelWidth(), c.wantWidth) << c.what;
    EXPECT_EQ(p->GetHeight(), c.wantHeight) << c.what;
    short x = -1, y = -1;
    // Item 4 of the 3 x 2 grid is in column 1, row 1, so it starts 10 and 8 pixels past the grid's
    // own start. With a border the grid still starts at 0, so the border's pixels lie past its
    // right and bottom edges.
    p->ItemOrigin(4, &x, &y);
    EXPECT_EQ(x, c.wantLeft + 10) << c.what;
    EXPECT_EQ(y, c.wantTop + 8) << c.what;
    EXPECT_EQ(p->HitTest(x, y), 4) << c.what;
    // With the check before it, this tests the first and the last pixel of the 10 x 8 cell.
    EXPECT_EQ(p->HitTest(static_cast<short>(x + 9), static_cast<short>(y + 7)), 4) << c.what;
    if (c.wantLeft) {
      // One pixel left of the grid is margin, which belongs to no item although it is inside the
      // window.
      EXPECT_EQ(p->HitTest(static_cast<short>(c.wantLeft - 1), y), -1) << c.what << ": left margin";
    }
  }
}

// A tall grid of 2 columns and 3 rows fills column by column, a wide one of
// 3 columns and 2 rows row by row; the hit test finds each item inside every
// pixel of its own cell.
struct FillCase {
  short cols, rows;
  short item;
  short wantCol, wantRow;
};

class PaletteFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(PaletteFill, OriginAndHitTestAgree) {
  const FillCase& c = GetParam();
  auto p = Palette(POPUP_ICONS, 0);
  p->SetGrid(c.cols, c.rows, 10, 8);
  AddTools(*p, c.cols * c.rows);
  short x = -1, y = -1;
  // Item 3 shows the two orders: with 2 columns and 3 rows it heads the second column at (10, 0),
  // with 3 columns and 2 rows it starts the second row at (0, 8). The square grid goes row by row,
  // so its item 2 is at (0, 8).
  p->ItemOrigin(c.item, &x, &y);
  EXPECT_EQ(x, c.wantCol * 10);
  EXPECT_EQ(y, c.wantRow * 8);
  for (short dy = 0; dy < 8; ++dy)
    for (short dx = 0; dx < 10; ++dx) ASSERT_EQ(p->HitTest(static_cast<short>(x + dx), static_cast<short>(y + dy)), c.item);
}

INSTANTIATE_TEST_SUITE_P(Orders, PaletteFill,
                         ::testing::Values(FillCase{2, 3, 0, 0, 0}, FillCase{2, 3, 2, 0, 2}, FillCase{2, 3, 3, 1, 0},
                                           FillCase{2, 3, 4, 1, 1}, FillCase{2, 3, 5, 1, 2}, FillCase{3, 2, 1, 1, 0},
                                           FillCase{3, 2, 3, 0, 1}, FillCase{3, 2, 5, 2, 1}, FillCase{2, 2, 2, 0, 1}));

TEST(PaletteHitTest, FrameAndEdges) {
  struct Case {
    const char* what;
    short cols, rows, items;
    short x, y;
    short want;
  };
  // Grids of 10 x 8 buttons with the 4-pixel frame; the selection is 1.
  const Case cases[] = {
      {"right frame of a wide grid picks no item of the next row", 3, 2, 6, 31, 2, -1},
      {"bottom frame of a tall grid picks no item of the next column", 2, 3, 6, 2, 25, -1},
      {"right frame of a tall grid", 2, 3, 6, 21, 2, -1},
      {"past the width gives the selection", 3, 2, 6, 35, 2, 1},
      {"past the height gives the selection", 3, 2, 6, 2, 21, 1},
      {"empty cell of the last row", 3, 2, 5, 25, 10, -1},
      {"empty cell of the last column", 2, 3, 5, 15, 18, -1},
      {"left of the grid", 3, 2, 6, -1, 2, -1},
  };
  // The 3 x 2 cells end at x 29 and the window at 34. At x 31 a plain division gives column 3,
  // which would be item 3 of the next row, so the frame has to be ruled out first. The point (25,
  // 10) is column 2, row 1, so item 5, which a palette of 5 items does not have.
  for (const Case& c : cases) {
    auto p = Palette(POPUP_ICONS, 0);
    p->SetGrid(c.cols, c.rows, 10, 8);
    AddTools(*p, c.items);
    // A selection other than -1 tells the two answers apart: a point past the window gives the
    // selection, while one on the frame or an empty cell gives -1.
    p->Selection = 1;
    EXPECT_EQ(p->HitTest(c.x, c.y), c.want) << c.what;
  }
}

TEST(PaletteHitTest, OrientationShiftsThePoint) {
  auto vertical = Palette(POPUP_SKINNED, kVerticalPalette);
  vertical->SetButtonSize(0, 30, 24);
  AddTools(*vertical, 13);
  EXPECT_EQ(vertical->HitTest(5, 24), 0);  // y is taken one pixel higher
  EXPECT_EQ(vertical->HitTest(5, 25), 1);
  auto horizontal = Palette(POPUP_SKINNED, kHorizontalPalette);
  horizontal->SetButtonSize(1, 30, 24);
  AddTools(*horizontal, 13);
  // Here x is taken one pixel lower: 30 counts as 29, still in the first button, and 31 as 30, the
  // start of the second.
  EXPECT_EQ(horizontal->HitTest(30, 5), 0);
  EXPECT_EQ(horizontal->HitTest(31, 5), 1);
}

TEST(PaletteTranspose, RoundTripsEveryIndex) {
  struct Case {
    short cols, rows;
  };
  // Tall, wide, single column, single row and square grids are covered, as the fill order depends
  // on the shape.
  for (const Case c : {Case{2, 3}, Case{3, 2}, Case{1, 13}, Case{13, 1}, Case{3, 3}}) {
    auto p = Palette(POPUP_ICONS, 0);
    p->SetGrid(c.cols, c.rows, 10, 10);
    AddTools(*p, c.cols * c.rows);
    for (short i = 0; i < p->GetNumItems(); ++i) {
      const short t = p->TransposeIndex(i);
      // The range is checked as well as the round trip, since two mappings that both left the grid
      // could still undo each other.
      EXPECT_GE(t, 0);
      EXPECT_LT(t, p->GetNumItems());
      EXPECT_EQ(p->UntransposeIndex(t), i) << c.cols << "x" << c.rows << " item " << i;
    }
  }
  auto tall = Palette(POPUP_ICONS, 0);
  tall->SetGrid(2, 3, 10, 10);
  AddTools(*tall, 6);
  // In the tall grid item 4 is in column 1, row 1. Counted row by row that cell is 1 * 2 + 1 = 3,
  // and the way back gives 4 again.
  EXPECT_EQ(tall->TransposeIndex(4), 3);
  EXPECT_EQ(tall->UntransposeIndex(3), 4);
  zoltest::LogCapture log;
  // This form writes its result through a pointer, and a null one is reported in the log. The
  // capture must exist before the call to see the report.
  tall->TransposeIndex(4, nullptr);
  EXPECT_TRUE(log.Contains("0!=newItem"));
}

TEST(PaletteBuilding, BadSizesAreRefusedAndTheOldSizeKept) {
  struct Case {
    short nc, nr, bw, bh;
    const char* report;
  };
  const Case cases[] = {{0, 2, 10, 10, "i_nc > 0"}, {2, -1, 10, 10, "i_nr > 0"}, {2, 2, 0, 10, "i_bw > 0"},
                        {2, 2, 10, -3, "i_bh > 0"}};
  for (const Case& c : cases) {
    auto p = Palette(POPUP_ICONS, 0);
    // A valid grid comes first, so there is an old size to fall back on. Each case then has one
    // bad value among good ones, and the good ones must not be taken over either.
    p->SetGrid(2, 2, 30, 24);
    AddTools(*p, 4);
    zoltest::LogCapture log;
    p->SetGrid(c.nc, c.nr, c.bw, c.bh);
    EXPECT_TRUE(log.Contains(c.report)) << c.report;
    EXPECT_EQ(p->ButtonWidth, 30);
    EXPECT_EQ(p->ButtonHeight, 24);
    EXPECT_EQ(p->GetNumItems(), 4) << "the items stay";
    // With the old width of 30, x 35 is in the second column and gives item 1. The button width of
    // 10 passed in most cases would put it elsewhere.
    EXPECT_EQ(p->HitTest(35, 5), 1);
  }
  auto p = Palette(POPUP_ICONS, 0);
  p->SetButtonSize(0, 30, 24);
  zoltest::LogCapture log;
  p->SetButtonSize(0, 0, 24);
  EXPECT_TRUE(log.Contains("i_bw > 0"));
  EXPECT_EQ(p->ButtonWidth, 30);
}

TEST(PaletteBuilding, ItemListsStayParallel) {
  auto p = Palette(POPUP_ICONS, 0);
  p->SetButtonSize(0, 30, 24);
  AddTools(*p, 3);
  // The selection points at the third item, so clearing the items must reset it to -1 or it would
  // name an item that is gone.
  p->Selection = 2;
  p->ClearItems();
  EXPECT_EQ(p->Selection, -1);
  p->AddTool(7, "seven", "tip seven", "Seven");
  ASSERT_EQ(p->GetNumItems(), 1);
  // The item's index is used in all of these lists, so one that was not cleared, or not added to,
  // would shift or miss its entries.
  for (const std::size_t n : {p->Labels.size(), p->ToolTips.size(), p->ItemNames.size(), p->CommandNames.size(),
                              p->Icons.size(), p->ItemData.size(), p->ItemValues.size(), p->ChildId.size()})
    EXPECT_EQ(n, 1u);
  EXPECT_EQ(p->GetIcon(0), 7);
  EXPECT_EQ(p->GetItemName(0), "seven");
  EXPECT_EQ(p->GetItemValue(0), -1);
  EXPECT_EQ(p->GetChildId(0), -1);

  auto custom = Palette(POPUP_CUSTOM, 0);
  custom->SetGrid(1, 1, 10, 10);
  custom->AddCustom();
  // A custom cell adds no English name, so this list is shorter than the item count, and reading
  // the name must check its length first.
  EXPECT_EQ(custom->CommandNames.size(), 0u);
  EXPECT_EQ(custom->GetCommandName(0), "") << "a missing English name reads empty";
}

TEST(PaletteBuilding, WrongKindsAndIndexesAreReportedAndChangeNothing) {
  struct Case {
    const char* report;
    void (*act)(PopUpClass&);
  };
  const Case cases[] = {
      {"kind == POPUP_STRS", [](PopUpClass& p) { p.AddString("row", 0, "n", "t", "N"); }},
      {"kind == POPUP_CUSTOM", [](PopUpClass& p) { p.AddCustom(); }},
      {"POPUP_CUSTOM==kind", [](PopUpClass& p) { p.SetMarginLeft(4); }},
      {"i_item<GetNumItems()", [](PopUpClass& p) { p.SetItemValue(2, 5); }},
      {"i_id<GetNumItems()", [](PopUpClass& p) { p.SetIcon(-1, 5); }},
      {"i_id<GetNumItems()", [](PopUpClass& p) { p.SetItemData(9, 1.0); }},
      {"-1!=i_MenuId", [](PopUpClass& p) { p.SetMenuId(-1); }},
  };
  for (const Case& c : cases) {
    auto p = Palette(POPUP_ICONS, 0);
    p->SetButtonSize(0, 30, 24);
    AddTools(*p, 2);
    // A known menu id is set beforehand, so the refused -1 can be seen to have left it alone.
    p->SetMenuId(7);
    zoltest::LogCapture log;
    c.act(*p);
    EXPECT_TRUE(log.Contains(c.report)) << c.report;
    // The same state is checked after each case, so a refused call that changed something other
    // than its own target is caught too. With 2 items, index 2 is the first one past the end and
    // -1 the first one below.
    EXPECT_EQ(p->GetNumItems(), 2) << c.report;
    EXPECT_EQ(p->MenuId, 7) << c.report;
    EXPECT_EQ(p->Margin[0], 0) << c.report;
    EXPECT_EQ(p->ItemValues[0], -1) << c.report;
    EXPECT_EQ(p->Icons[0], 100) << c.report;
  }
  auto strs = Palette(POPUP_STRS, 0);
  zoltest::LogCapture log;
  // The reverse of the first case: string palettes take AddString and refuse AddTool, leaving no
  // half-added item.
  strs->AddTool(5, "n", "t", "N");
  EXPECT_TRUE(log.Contains("kind != POPUP_STRS"));
  EXPECT_EQ(strs->GetNumItems(), 0);
}

}  // namespace
