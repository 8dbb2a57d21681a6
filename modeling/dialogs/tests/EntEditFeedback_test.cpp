// The marks the slab page draws over a drawing window: inverted, so that
// drawing them again takes them away, kept over a repaint, and gone when
// the page is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSlabPage.h"
#include "display/view/ColorPalette.h"
#include "display/view/View.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"
#include "windows/tests/ShellFixture.h"

namespace {

class EntEditFeedbackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {0, 0, 0};
    view.windowMax = {40, 30, 0};
    view.screenLeft = 0;
    view.screenRight = 400;
    view.screenTop = 0;
    view.screenBottom = 300;
    gCurView = &view;
    savedWinView = gWinView;
    gWinView = &view;
    globals->CurDrawWindow = id;
    Window::SetDrawPort(id, 0);
    gEntList = &list;
    gUndo = &undo;
    gSelect = &select;
    UseDialogSettingsFile("");
    if (!ColorPalette::Exists()) ColorPalette::Create();
  }
  void TearDown() override {
    EntEditDlgCommand(0);
    select.DeselectAll(0);
    gSelect = nullptr;
    gUndo = nullptr;
    list.DeleteAll();
    gEntList = nullptr;
    gCurView = nullptr;
    gWinView = savedWinView;
    ShellTest::TearDown();
  }
  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(wnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y));
    return out;
  }
  // Edit Object opened on the slab, selected: its page, or null.
  zolSolSlabEditPage* OpenSlabPage(SlabClass* slab) {
    select.Select(slab, 0, 1, 0);
    if (EntEditDlgCommand(1) != 1) return nullptr;
    RefreshEntEditDlg(0);
    for (zolEntEditCtlPage* p : GetEntEditDlg()->Pages())
      if (p->GetId() == zolSolSlabEditPage::kPageId) return dynamic_cast<zolSolSlabEditPage*>(p);
    return nullptr;
  }
  // The open dialog's pages queue a few hundred messages ahead of the paint:
  // the repaint waits until all of them are handled, as the program's loop.
  void Repaint() {
    plat::InvalidateRect(wnd, nullptr, true);
    for (int i = 0; i < 20 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++i) Drain();
  }

  ViewClass view;
  ViewClass* savedWinView = nullptr;
  EntListClass list;
  UndoManager undo;
  SelectSet select;
};

TEST_F(EntEditFeedbackTest, ASlabVertexMarkLeavesNoTrace) {
  const Pt3D square[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  auto* slab = new SlabClass(4, square, 1.0, 0);
  list.Append(slab);
  plat::InvalidateRect(wnd, nullptr, true);
  Drain();
  const std::vector<std::uint32_t> before = Pixels();

  zolSolSlabEditPage* page = OpenSlabPage(slab);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->CurrentVertex(), 0);
  ASSERT_EQ(page->MarkedPlaces().size(), 1u);
  const std::vector<std::uint32_t> first = Pixels();
  EXPECT_NE(first, before) << "the first vertex is marked";

  auto* vertices = dynamic_cast<zolListControl*>(page->FindControlById(zolSolSlabEditPage::kVertexList));
  auto choose = [&](int line) {
    ASSERT_TRUE(vertices->SetSelection(line));
    zolEvent change(LIST_SELCHANGE, kGroupList, vertices);
    page->HandleEvent(zolSolSlabEditPage::kVertexList, &change);
  };
  choose(1);
  const std::vector<std::uint32_t> second = Pixels();
  EXPECT_NE(second, first);
  EXPECT_NE(second, before);
  choose(0);
  EXPECT_EQ(Pixels(), first) << "the second mark went without a trace";
  page->Activate(0, 0);
  EXPECT_EQ(Pixels(), before) << "hidden: nothing stays";
  page->Activate(1, 0);
  EXPECT_EQ(Pixels(), first) << "shown again, marked again";

  // A repaint (here it also draws the selected slab) keeps the marks, or
  // the end of the redraw puts them back, so that taking them away later
  // still leaves the plain picture.
  Repaint();
  const std::vector<std::uint32_t> marked = Pixels();
  EXPECT_NE(marked, first) << "the repaint drew the slab as selected";
  page->Activate(0, 0);
  const std::vector<std::uint32_t> erased = Pixels();
  EXPECT_NE(marked, erased);
  Repaint();
  EXPECT_EQ(Pixels(), erased) << "no trace after a repaint";
}

// The dialog closed with a vertex marked (its Close button, or the menu's
// switch) takes the mark away with it, and a later repaint draws none.
TEST_F(EntEditFeedbackTest, AClosedDialogLeavesNoMark) {
  const Pt3D square[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  auto* slab = new SlabClass(4, square, 1.0, 0);
  list.Append(slab);
  for (const bool button : {true, false}) {
    SCOPED_TRACE(button ? "the Close button" : "the menu");
    select.DeselectAll(0);
    Repaint();
    const std::vector<std::uint32_t> before = Pixels();
    zolSolSlabEditPage* page = OpenSlabPage(slab);
    ASSERT_NE(page, nullptr);
    zolEntEditDlgC* d = GetEntEditDlg();
    ASSERT_EQ(page->MarkedPlaces().size(), 1u);
    if (button) {
      zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
      d->DispatchEvent(zolEntEditDlgC::kCloseButton, &press);
    } else {
      EXPECT_EQ(EntEditDlgCommand(-1), -1);
    }
    EXPECT_FALSE(IsEntEditDlgOpen());
    EXPECT_TRUE(page->MarkedPlaces().empty());
    select.DeselectAll(0);
    Repaint();
    EXPECT_EQ(Pixels(), before) << "no mark stays on the drawing";
  }
}

}  // namespace
