// Undo of a modified view: each recorded action keeps a block and picture
// of its own, the view keeps its camera and comes back inactive, and
// dropping the redo history frees what the actions held.
#include <gtest/gtest.h>

#include <functional>

#include "drafting/PictClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/tests/ViewFixture.h"
#include "undo/UndoManager.h"

namespace {

class AuxViewUndo : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    gUndo = &undo_;
  }
  void TearDown() override {
    undo_.ClearAll();
    gUndo = nullptr;
    SheetFixture::TearDown();
  }
  // One modification: the snapshot, then the change.
  void Modify(AuxViewClass* view, double scale, std::uint8_t shade) {
    ASSERT_TRUE(undo_.BeginGroup("change view", 1));
    view->UndoAction(6, 0);
    view->data.Scale = scale;
    delete view->data.Image;
    view->data.Image = new PictClass(shade, shade, shade);
    undo_.CloseGroup();
  }
  static std::uint8_t Shade(const AuxViewClass* view) {
    return view->data.Image && !view->data.Image->Pixels.empty() ? view->data.Image->Pixels[0] : 0;
  }

  UndoManager undo_;
};

TEST_F(AuxViewUndo, EachActionGivesBackItsOwnBlockAndPicture) {
  AuxViewClass* view = AddView(1.0);
  view->data.Image = new PictClass(10, 10, 10);
  ViewClass* camera = view->data.Camera;
  Modify(view, 2.0, 20);
  Modify(view, 3.0, 30);
  view->SetActive(1);
  ASSERT_EQ(Shade(view), 30);

  undo_.PerformUndo(0);
  EXPECT_EQ(view->data.Scale, 2.0);
  EXPECT_EQ(Shade(view), 20);
  EXPECT_EQ(view->data.Camera, camera) << "the view keeps its own camera";
  EXPECT_EQ(view->data.Active, 0);
  EXPECT_EQ(ActiveView(), nullptr) << "undo leaves it inactive";
  undo_.PerformUndo(0);
  EXPECT_EQ(view->data.Scale, 1.0);
  EXPECT_EQ(Shade(view), 10) << "the first action's picture was not lost to the second";

  undo_.PerformRedo(0);
  EXPECT_EQ(view->data.Scale, 2.0);
  EXPECT_EQ(Shade(view), 20);

  // A new change drops the redo history, and the pictures it held with it.
  Modify(view, 4.0, 40);
  EXPECT_TRUE(undo_.IsRedoEmpty());
  undo_.PerformUndo(0);
  EXPECT_EQ(view->data.Scale, 2.0);
  EXPECT_EQ(Shade(view), 20);
}

TEST_F(AuxViewUndo, ReplayRefusesOtherEntitiesAndBadCommandsRecordNothing) {
  AuxViewClass* view = AddView();
  ASSERT_TRUE(undo_.BeginGroup("nothing", 1));
  view->UndoAction(0, 0);
  view->UndoAction(16, 0);
  view->UndoAction(7, 0);
  EXPECT_FALSE(undo_.CloseGroup()) << "an empty group is dropped";
}

// Whatever is recorded as created while a view is active (a curve, a text
// placed with the Text tool) becomes part of it and is drawn through its
// camera; undoing the creation takes it away again.
TEST_F(AuxViewUndo, WhatIsMadeInTheActiveViewJoinsIt) {
  AuxViewClass* view = AddView(0.5);
  LineClass* before = AddLine({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(undo_.BeginGroup("line", 1));
  before->UndoAction(3, 0);
  undo_.CloseGroup();
  EXPECT_EQ(before->Header.Owner, 0) << "no view active";

  view->SetActive(1);
  const std::function<EntData*()> makers[] = {
      [this] { return AddLine({0, 0, 0}, {2, 0, 0}); },
      [] {
        auto* text = new TextClass(Pt3D(1, 1, 0), "NOTE");
        gEntList->Append(text);
        return text;
      },
  };
  for (const auto& make : makers) {
    EntData* made = make();
    SCOPED_TRACE(made->Header.Kind);
    ASSERT_TRUE(undo_.BeginGroup("made", 1));
    made->UndoAction(3, 0);
    undo_.CloseGroup();
    EXPECT_EQ(made->Header.Owner, view->Header.EntityId);
    EXPECT_EQ(CameraForEntity(made), view->data.Camera);
    zolList held;
    view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &held);
    ASSERT_EQ(held.Count(), 1);
    EXPECT_EQ(held.Get(0), made);

    undo_.PerformUndo(0);
    zolList after;
    view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &after);
    EXPECT_EQ(after.Count(), 0) << "the undone entity is no longer the view's";
  }
}

}  // namespace
