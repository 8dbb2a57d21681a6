// The pop-up grid: its size from rows, columns and cells, the order items
// fill it in, picks with the mouse and Escape, and what its items draw.
#include <gtest/gtest.h>

#include <memory>

#include "display/DisplaySettings.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolPopupMgrDlg.h"

namespace {

using uitest::ToolkitTest;

std::unique_ptr<zolPopupItem> Pic(std::int32_t id) { return std::make_unique<zolPicPopupItem>(id, 0, 0, 0, "pic"); }

zolSize ClientSize(zolDialog& dialog) {
  plat::Rect r;
  EXPECT_TRUE(plat::GetClientRect(dialog.GetSysObj(), &r));
  return {static_cast<std::int16_t>(r.Width()), static_cast<std::int16_t>(r.Height())};
}

// A mouse event at a client point of the grid, as the window delivers it.
std::int16_t SendMouse(zolPopupMgrDlg& grid, std::int16_t reason, std::uint32_t modifiers, int x, int y) {
  zolPoint at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  grid.ClientToScreen(at);
  zolEvent event(reason, kGroupInput, nullptr);
  event.cursorX = at.x;
  event.cursorY = at.y;
  event.modifiers = modifiers;
  grid.DoDialog(kIdDialog, &event);
  return event.handled;
}

TEST_F(ToolkitTest, PopupGridSizesAndFillOrder) {
  const struct {
    std::int16_t rows, columns;
    int wantRows, wantColumns, width, height;
    // ids expected at (0, 1) and (1, 0) with items 1..n added
    std::int32_t atRow0Col1, atRow1Col0;
  } cases[] = {
      {0, 0, 5, 1, 22, 106, 0, 2},   // defaults: one column of five
      {-3, -1, 5, 1, 22, 106, 0, 2},
      {2, 3, 2, 3, 64, 43, 3, 2},    // more columns: filled column by column
      {3, 2, 3, 2, 43, 64, 2, 3},    // more rows: filled row by row
      {1, 1, 1, 1, 22, 22, 0, 0},
  };
  for (const auto& c : cases) {
    zolPopupMgrDlg grid(10, 10, c.rows, c.columns, nullptr, nullptr, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(grid.GetSysObj());
    EXPECT_EQ(grid.GetRows(), c.wantRows);
    EXPECT_EQ(grid.GetColumns(), c.wantColumns);
    const zolSize size = ClientSize(grid);
    EXPECT_EQ(size.width, c.width) << c.rows << "x" << c.columns;
    EXPECT_EQ(size.height, c.height) << c.rows << "x" << c.columns;
    for (int id = 1; id <= c.wantRows * c.wantColumns; ++id) ASSERT_TRUE(grid.AddItem(Pic(id)));
    const zolPopupItem* a = grid.ItemAt(0, 1);
    const zolPopupItem* b = grid.ItemAt(1, 0);
    EXPECT_EQ(a ? a->GetId() : 0, c.atRow0Col1) << c.rows << "x" << c.columns;
    EXPECT_EQ(b ? b->GetId() : 0, c.atRow1Col0) << c.rows << "x" << c.columns;
    EXPECT_EQ(grid.ItemAt(c.wantRows, 0), nullptr);
    EXPECT_EQ(grid.ItemAt(0, c.wantColumns), nullptr);
  }
}

TEST_F(ToolkitTest, PopupGridCellsHitsAndItems) {
  zolPopupMgrDlg grid(0, 0, 2, 3, nullptr, nullptr, kDlgModal | kDlgNoOwner);
  EXPECT_EQ(grid.SetCellSize(20, -1), 0) << "nothing changed";
  EXPECT_NE(grid.SetCellSize(30, 40), 0);
  EXPECT_EQ(ClientSize(grid).width, 1 + 3 * 41);
  EXPECT_EQ(ClientSize(grid).height, 1 + 2 * 31);
  EXPECT_NE(grid.SetMargins(-1, 4), 0);
  EXPECT_EQ(ClientSize(grid).width, 4 + 3 * 44);
  zolRect cell;
  grid.CellRect(1, 2, &cell);
  EXPECT_EQ(cell.left, 4 + 2 * 44);
  EXPECT_EQ(cell.right, cell.left + 40);
  EXPECT_EQ(cell.top, 1 + 31);
  EXPECT_EQ(cell.bottom, cell.top + 30);

  EXPECT_FALSE(grid.AddItem(Pic(0))) << "id 0";
  for (int id : {7, 8, 9}) EXPECT_TRUE(grid.AddItem(Pic(id)));
  EXPECT_FALSE(grid.AddItem(Pic(8))) << "an id already used";
  EXPECT_EQ(grid.GetItemCount(), 3);
  EXPECT_EQ(grid.FindItem(8)->GetId(), 8);
  EXPECT_EQ(grid.FindItem(5), nullptr);

  // By columns: items 7 and 8 fill column 0, item 9 starts column 1.
  const struct {
    int x, y;
    std::int32_t id;
  } hits[] = {{4, 1, 7}, {44, 31, 7}, {4 + 44, 1, 9}, {4, 32, 8}, {2, 10, 0}, {4 + 2 * 44, 1, 0}, {500, 500, 0}};
  for (const auto& h : hits) {
    const zolPopupItem* item = grid.HitTest({static_cast<std::int16_t>(h.x), static_cast<std::int16_t>(h.y)});
    EXPECT_EQ(item ? item->GetId() : 0, h.id) << h.x << "," << h.y;
  }

  EXPECT_EQ(grid.FirstCheckedId(), 0);
  grid.CheckItem(9);
  grid.CheckItem(8);
  EXPECT_EQ(grid.FirstCheckedId(), 8);
  EXPECT_FALSE(grid.FindItem(9)->IsChecked()) << "one item checked at a time";
  grid.CheckItem(0);
  EXPECT_EQ(grid.FirstCheckedId(), 0);
}

TEST_F(ToolkitTest, PopupGridLarge) {
  zolPopupMgrDlg grid(0, 0, 100, 10, nullptr, nullptr, kDlgModal | kDlgNoOwner);
  for (int id = 1; id <= 1000; ++id) ASSERT_TRUE(grid.AddItem(Pic(id)));
  EXPECT_EQ(ClientSize(grid).height, 1 + 100 * 21);
  EXPECT_EQ(grid.ItemAt(99, 9)->GetId(), 1000);
  zolRect last;
  grid.CellRect(99, 9, &last);
  EXPECT_EQ(grid.HitTest({last.right, last.bottom})->GetId(), 1000);
}

TEST_F(ToolkitTest, PopupGridPicksWithTheMouseAndEscape) {
  zolPopupMgrDlg grid(50, 50, 2, 2, nullptr, nullptr, kDlgModal | kDlgNoOwner);
  for (int id : {1, 2, 3}) grid.AddItem(Pic(id));
  uitest::OpenShown(grid);
  grid.CheckItem(1);

  // Moving over a cell highlights its item; over the empty cell nothing.
  EXPECT_TRUE(SendMouse(grid, MOUSEMOVE, 0, 25, 5));
  EXPECT_EQ(grid.GetHighlightedId(), 2);
  SendMouse(grid, MOUSEMOVE, 0, 25, 25);
  EXPECT_EQ(grid.GetHighlightedId(), 0);
  // A press alone picks nothing.
  EXPECT_FALSE(SendMouse(grid, MOUSEBTN, kModPrimaryDown, 5, 25));
  EXPECT_FALSE(grid.IsDone());
  // The release picks the item and ends with 1.
  SendMouse(grid, MOUSEMOVE, 0, 5, 25);
  EXPECT_TRUE(SendMouse(grid, MOUSEBTN, kModPrimaryUp, 5, 25));
  EXPECT_EQ(grid.GetResult(), 1);
  EXPECT_EQ(grid.FirstCheckedId(), 3);
  EXPECT_EQ(grid.GetHighlightedId(), 0);

  // A release over the empty cell ends with 1 and checks nothing new.
  zolPopupMgrDlg again(50, 50, 2, 2, nullptr, nullptr, kDlgModal | kDlgNoOwner);
  for (int id : {1, 2, 3}) again.AddItem(Pic(id));
  uitest::OpenShown(again);
  again.CheckItem(2);
  SendMouse(again, MOUSEBTN, kModPrimaryUp, 30, 30);
  EXPECT_EQ(again.GetResult(), 1);
  EXPECT_EQ(again.FirstCheckedId(), 2);

  zolPopupMgrDlg escaped(50, 50, 2, 2, nullptr, nullptr, kDlgModal | kDlgNoOwner);
  escaped.AddItem(Pic(1));
  uitest::OpenShown(escaped);
  escaped.CheckItem(1);
  zolEventDlg escape(DLG_CLOSEREQ);
  escaped.DoDialog(kIdDialog, &escape);
  EXPECT_TRUE(escape.handled);
  EXPECT_EQ(escaped.GetResult(), 0);
  EXPECT_EQ(escaped.FirstCheckedId(), 1);
}

TEST(PopupItemColours, DarkenedComponents) {
  const struct {
    std::uint8_t in, out;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {128, 63}, {255, 127}};
  for (const auto& c : cases) {
    const RGBColor dark = DarkenPopupColor(RGBColor{c.in, c.in, c.in});
    EXPECT_EQ(dark.r, c.out) << int(c.in);
    EXPECT_EQ(dark.b, c.out) << int(c.in);
  }
  const zolTextPopupItem item(5, "Abc", 0, 12, RGBColor{0, 100, 255}, RGBColor{10, 0, 1}, RGBColor{9, 9, 9},
                              zolTextPopupItem::kFrameFilled, 0, "text");
  EXPECT_EQ(item.TextColor(0), (RGBColor{0, 100, 255}));
  EXPECT_EQ(item.TextColor(2), (RGBColor{0, 49, 127}));
  EXPECT_EQ(item.TextColor(3), (RGBColor{4, 0, 0}));
  EXPECT_EQ(item.FrameColor(3), (RGBColor{9, 9, 9}));
}

// Each test picture is one solid colour: id 10 red, 11 green, 12 blue.
plat::Bitmap SolidPicture(int id) {
  if (id < 10 || id > 12) return 0;
  std::uint32_t pixels[64];
  for (std::uint32_t& p : pixels) p = id == 10 ? 0xFF0000u : id == 11 ? 0x00FF00u : 0x0000FFu;
  plat::ImageView view;
  view.width = view.height = 8;
  view.stride = 32;
  view.bits = reinterpret_cast<std::uint8_t*>(pixels);
  return plat::CreateBitmapFromPixels(view);
}

TEST_F(ToolkitTest, PopupItemsDrawTheirStatesPicture) {
  DisplaySettings display;  // a colour display: pens keep their colours
  DisplaySettings* const savedDisplay = gDisplaySettings;
  gDisplaySettings = &display;
  SetBitmapResourceSource(SolidPicture);
  const plat::Bitmap canvas = plat::CreateBitmap(40, 40);
  const plat::Dc dc = plat::CreateMemoryDc(canvas);
  const plat::Dc previous = SetCurrentDC(dc);
  const auto centre = [&] { return plat::BitmapPixels(canvas).Pixel(20, 20) & 0xFFFFFF; };
  zolRect cell;
  cell.Set(5, 5, 35, 35);

  zolPicPopupItem item(4, 10, 0, 0, "pic");  // no highlighted picture: the inactive one stands in
  item.SetBitmap(3, 12);
  const struct {
    bool active, checked;
    std::int32_t highlighted;
    std::uint32_t colour;
  } cases[] = {{true, false, 0, 0xFF0000},  {true, true, 0, 0x0000FF}, {true, false, 4, 0x0000FF},
               {true, false, 9, 0xFF0000},  {false, false, 0, 0xFF0000}, {false, true, 0, 0x0000FF}};
  for (const auto& c : cases) {
    item.SetActive(c.active);
    item.SetChecked(c.checked);
    item.Draw(cell, c.highlighted, kPopupDrawOwnState);
    EXPECT_EQ(centre(), c.colour) << c.active << c.checked << c.highlighted;
    EXPECT_EQ(plat::BitmapPixels(canvas).Pixel(5, 20) & 0xFFFFFF, 0u) << "the black frame";
  }
  // Without its own state the flags give it: a pop box's pressed face.
  item.SetActive(true);
  item.SetChecked(false);
  item.Draw(cell, 0, kPopupItemActive | kPopupItemChecked);
  EXPECT_EQ(centre(), 0x0000FFu);

  const zolTextPopupItem filled(6, "", 0, 12, RGBColor{0, 0, 0}, RGBColor{0, 0, 0}, RGBColor{0, 200, 0},
                                zolTextPopupItem::kFrameFilled, 0, "text");
  filled.Draw(cell, 0, kPopupDrawOwnState);
  EXPECT_EQ(centre(), 0x00C800u);

  SetCurrentDC(previous);
  plat::DeleteDc(dc);
  plat::DeleteBitmap(canvas);
  SetBitmapResourceSource(nullptr);
  gDisplaySettings = savedDisplay;
}

}  // namespace
