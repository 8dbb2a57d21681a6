// Windows placed on the off-screen platform: the enlarge toggle, folding a
// palette to its edge, tiling, and the page setup each drawing window keeps.
#include "windows/system/WindowPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/view/WindowData.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/tests/ShellFixture.h"

namespace {

PlaceRect RectOf(short window) {
  PlaceRect r;
  GetViewWindowRect(window, &r.left, &r.top, &r.right, &r.bottom);
  return r;
}

class WindowPlacementTest : public ShellTest {};

TEST_F(WindowPlacementTest, EnlargingTwiceReturnsToTheFormerRectangle) {
  Window* rec = Window::Get(id);
  ASSERT_NE(rec, nullptr);
  PlaceWindow(rec, 20, 30, 320, 230);
  Drain();
  const PlaceRect before = RectOf(id);
  EXPECT_EQ(before.right - before.left, 300);
  rec->ToggleEnlarge();
  Drain();
  EXPECT_EQ(rec->enlargeState, 2);
  EXPECT_GT(RectOf(id).right - RectOf(id).left, 300);
  Window::OnZoomBox(rec);
  Drain();
  EXPECT_EQ(rec->enlargeState, 1);
  EXPECT_EQ(RectOf(id), before);
  EXPECT_EQ((PlaceRect{rec->left, rec->top, rec->right, rec->bottom}), before);
}

TEST_F(WindowPlacementTest, APaletteFoldsToItsEdgeOnceAndOpensAgain) {
  short palette = -1;
  ASSERT_TRUE(Window::New(400, 100, 440, 300, 3, 0, &palette));
  ShowDocWindow(palette, kShowActivate);
  Drain();
  Window* rec = Window::Get(palette);
  const PlaceRect full = RectOf(palette);
  rec->SetRect(full.left, full.top, full.right, full.bottom);
  rec->RestoreSize();  // not folded: nothing
  EXPECT_EQ(RectOf(palette), full);
  rec->Collapse();  // no edge: nothing
  EXPECT_EQ(rec->collapsed, 0);

  rec->collapseRight = 1;
  Window::CollapseAllBut(id);
  Drain();
  EXPECT_EQ(rec->collapsed, 1);
  const PlaceRect band{static_cast<short>(full.right - kCollapseBand), full.top, full.right, full.bottom};
  EXPECT_EQ(RectOf(palette), band);
  rec->Collapse();
  Drain();
  EXPECT_EQ(RectOf(palette), band) << "folding again changes nothing";
  rec->SetRect(0, 0, 5, 5);
  EXPECT_EQ(rec->right, full.right) << "a folded record keeps its full rectangle";
  Window::CollapseAllBut(palette);
  Drain();
  EXPECT_EQ(rec->collapsed, 0);
  EXPECT_EQ(RectOf(palette), full);
  // Dragged elsewhere, it folds and opens where it was dragged to.
  MoveViewWindow(palette, 300, 150, 0);
  Drain();
  const PlaceRect dragged = RectOf(palette);
  ASSERT_NE(dragged, full);
  rec->Collapse();
  Drain();
  rec->RestoreSize();
  Drain();
  EXPECT_EQ(RectOf(palette), dragged);
}

TEST_F(WindowPlacementTest, ThePaletteMenuMarksAndSetsOneEdgeOfEachPair) {
  short palette = -1;
  ASSERT_TRUE(Window::New(400, 100, 440, 300, 9, 0, &palette));
  Window* rec = Window::Get(palette);
  rec->collapseBottom = 1;
  std::vector<int> checked, enabled;
  int answer = 4;
  PopupMenuBuilder::SetTrackAnswerer([&](const zolMenu* menu, std::int32_t*) {
    checked.clear();
    enabled.clear();
    for (int i = 1; i <= menu->GetItemCount(); ++i) {
      const zolMenuItem* item = menu->GetItem(i);
      if (item && item->IsChecked()) checked.push_back(i);
      if (item && item->IsEnabled()) enabled.push_back(i);
    }
    return answer;
  });
  EXPECT_EQ(PaletteContextMenu(palette, 10, 10), 4);
  EXPECT_EQ(checked, (std::vector<int>{6})) << "the bottom edge was marked";
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), 1), 0) << "no other frame style yet";
  EXPECT_EQ(rec->collapseTop, 1);
  EXPECT_EQ(rec->collapseBottom, 0) << "choosing top clears bottom";
  answer = 1;
  EXPECT_EQ(PaletteContextMenu(palette, 10, 10), 0) << "a disabled item is no choice";
  EXPECT_EQ(rec->collapseTop, 1);
  PopupMenuBuilder::SetTrackAnswerer({});
}

TEST_F(WindowPlacementTest, TilingPlacesTheFirstSixDrawingWindows) {
  short ids[7] = {id};
  for (int i = 1; i < 7; ++i) {
    ids[i] = Window::OpenNew(0);
    ASSERT_GE(ids[i], 0);
  }
  Drain();
  PlaceWindow(Window::Get(ids[6]), 50, 60, 250, 260);
  Drain();
  const PlaceRect seventh = RectOf(ids[6]);
  TileWindows();
  Drain();
  EXPECT_EQ(RectOf(ids[6]), seventh) << "the seventh stays where it was";
  // The first three thirds' windows stand side by side, left to right.
  const PlaceRect w1 = RectOf(ids[0]), w3 = RectOf(ids[2]), w5 = RectOf(ids[4]);
  EXPECT_LT(w1.right, w3.left);
  EXPECT_LT(w3.right, w5.left);
  EXPECT_EQ(w1.left, RectOf(ids[1]).left) << "w1 and w2 share the first third";
  EXPECT_GT(RectOf(ids[0]).top, RectOf(ids[1]).bottom) << "w1 lies below w2";
}

TEST_F(WindowPlacementTest, EachDrawingWindowKeepsItsOwnPageSetup) {
  Window* first = Window::Get(id);
  CurrentPageSetup().SetScale(4);
  EXPECT_DOUBLE_EQ(first->pageSetup().GetScale(), 4);
  EXPECT_EQ(globals->CurPageSetup, &first->pageSetup());
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetScale(), 1) << "a new window has a page setup of its own";
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetHeight(false), -10.5);
  CurrentPdfOptions().index = 7;
  Window::Activate(first, 1);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetScale(), 4);
  EXPECT_EQ(CurrentPdfOptions().index, -1);
  EXPECT_EQ(Window::Get(second)->data.pdf.index, 7);
  Window::Remove(Window::Get(second));
  Window::Remove(Window::Get(id));
  EXPECT_EQ(InstalledWindowData(), nullptr) << "nothing points into a closed window";
  EXPECT_EQ(globals->CurPageSetup, nullptr);
}

}  // namespace
