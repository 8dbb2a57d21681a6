#include "cad_entities/core/commands/SelectionClipboard.h"

#include "display/view/View.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class ClipboardTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    SetPasteAnchorArmed(false);
    gCurView = nullptr;
    SelectionCommandTest::TearDown();
  }
  static std::vector<EntData*> Pasted(const std::vector<EntData*>& before) {
    std::vector<EntData*> out;
    for (EntData* e : Order())
      if (std::find(before.begin(), before.end(), e) == before.end()) out.push_back(e);
    return out;
  }
};

TEST_F(ClipboardTest, PasteInPlaceLandsOnTheCurrentLayerSelectedAndOneUndoRemovesIt) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({2, 2, 0}, {3, 3, 0});
  Line({9, 9, 0}, {9, 8, 0});
  const LayerId layer = gLayers->CreateLayer("Target", 0, false);
  gLayers->SetCurrentLayer(layer);
  Select({a, b});
  ClipboardCopy(0);
  ASSERT_EQ(globals->Clipboard->Count(), 2);
  EXPECT_EQ(globals->Clipboard->FirstEntity()->TagId, a->Header.EntityId) << "copies name their source";
  EXPECT_TRUE((menuStates[{kEditMenuId, kPasteItem}]));

  const std::vector<EntData*> before = Order();
  EXPECT_EQ(ClipboardPaste(1), 2);
  const std::vector<EntData*> pasted = Pasted(before);
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0]->Pts[1].x, 1.0) << "in place";
  EXPECT_EQ(pasted[1]->Pts[0].y, 2.0);
  for (EntData* p : pasted) {
    EXPECT_EQ(p->GetLayer(), static_cast<short>(layer));
    EXPECT_EQ(p->Header.Selected, 1);
    EXPECT_NE(p->Header.EntityId, a->Header.EntityId);
  }
  EXPECT_EQ(a->Header.Selected, 0) << "the selection is the pasted copies";
  EXPECT_EQ(gSelect->Count(), 2);
  EXPECT_EQ(ToolChanged, 1);

  EXPECT_EQ(ClipboardPaste(1), 2) << "the clipboard keeps its copies";
  EXPECT_EQ(LiveCount(), 7);
  EXPECT_EQ(globals->Clipboard->Count(), 2);
  DoUndoCommand(0);
  EXPECT_EQ(LiveCount(), 5) << "one undo removes one whole paste";
  DoUndoCommand(0);
  EXPECT_EQ(LiveCount(), 3);
}

TEST_F(ClipboardTest, AClickAfterTheCopyCentresThePasteThereOnTheWorkPlane) {
  // 10 pixels a unit; client (0, 300) is the model origin.
  ViewClass view;
  view.eye = {0, 0, 10};
  view.up = {0, 1, 0};
  view.windowMax = {40, 30, 0};
  view.screenRight = 400;
  view.screenBottom = 300;
  gCurView = &view;
  EntData* a = Line({0, 0, 0}, {2, 2, 0});
  Select({a});
  globals->LastCursorX = 100;
  globals->LastCursorY = 100;
  ClipboardCopy(0);
  EXPECT_EQ(globals->LastCursorX, -1) << "only a click after the copy places the paste";
  const std::vector<EntData*> before = Order();
  ClipboardPaste(1);
  ASSERT_EQ(Pasted(before).size(), 1u);
  EXPECT_DOUBLE_EQ(Pasted(before)[0]->Pts[0].x, 0.0) << "no click: in place";

  globals->LastCursorX = 200;  // client (200, 150) is the model point (20, 15)
  globals->LastCursorY = 150;
  const std::vector<EntData*> before2 = Order();
  ClipboardPaste(1);
  const std::vector<EntData*> moved = Pasted(before2);
  ASSERT_EQ(moved.size(), 1u);
  double mx = 0, my = 0, mz = 0;
  ViewClass::ScreenToModel(&view, 200, 150, &mx, &my, &mz);
  EXPECT_NEAR(mx, 20.0, 1e-6);
  EXPECT_NEAR(my, 15.0, 1e-6);
  EXPECT_NEAR((moved[0]->Pts[0].x + moved[0]->Pts[1].x) / 2, 20.0, 1e-6);
  EXPECT_NEAR((moved[0]->Pts[0].y + moved[0]->Pts[1].y) / 2, 15.0, 1e-6);
  EXPECT_NEAR(moved[0]->Pts[0].z, 0.0, 1e-9);
}

TEST_F(ClipboardTest, CopyInOneWindowPastesIntoTheSecondWindowsListAndHistory) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  Select({a});
  ClipboardCopy(0);
  gSelect->DeselectAll(0);
  second.MakeCurrent();
  EXPECT_EQ(ClipboardPaste(1), 1);
  EXPECT_EQ(second.list.Count(), 1);
  EXPECT_EQ(doc.list.Count(), 1);
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  EXPECT_FALSE(second.undo.IsUndoEmpty());
  DoUndoCommand(0);
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(ClipboardTest, OnlyVisibleSelectedEntitiesAreCopiedAndAnEmptyCopyKeepsTheAnchor) {
  EntData* shown = Line({0, 0, 0}, {1, 0, 0});
  EntData* hidden = Line({0, 1, 0}, {1, 1, 0});
  hidden->Header.Shown = 0;
  Select({shown, hidden});
  ClipboardCopy(0);
  EXPECT_EQ(globals->Clipboard->Count(), 1);

  gSelect->DeselectAll(0);
  hidden->Header.Selected = 1;
  globals->LastCursorX = 7;
  ClipboardCopy(0);
  EXPECT_EQ(globals->Clipboard->Count(), 0) << "the list is cleared anyway";
  EXPECT_EQ(globals->LastCursorX, 7);
  EXPECT_EQ(ClipboardPaste(1), 0) << "nothing to paste and no system paste installed";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
}

TEST_F(ClipboardTest, TheSystemClipboardIsUsedWhenTheListIsEmpty) {
  static EntData* made = nullptr;
  made = nullptr;
  SetSystemClipboardPaste([]() -> EntData* { return nullptr; });
  EXPECT_EQ(ClipboardPaste(1), 0) << "nothing usable: nothing pasted, no group";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  SetSystemClipboardPaste([]() -> EntData* {
    made = new EntData;
    made->Header.SetKind(EntKind::kPicture);
    gEntList->Append(made);
    return made;
  });
  EXPECT_EQ(ClipboardPaste(1), 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Header.Selected, 1);
  DoUndoCommand(0);
  EXPECT_EQ(LiveCount(), 0);
  SetSystemClipboardPaste(nullptr);
}

}  // namespace
