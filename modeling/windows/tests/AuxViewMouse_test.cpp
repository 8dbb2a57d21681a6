// Drawing views under the mouse in a drawing window: presses that activate
// and leave views, the handles, the Ctrl-drag that pulls off a projected
// view, and the tool's points inside the active view.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "AuxViewSheet.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/zolAttBomDlgC.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/bom/BomSeams.h"
#include "drafting/bom/BomTable.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/TextClass.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolCursor.h"
#include "testing/test_env.h"
#include "ui/commands/ToolInput.h"
#include "ui/tests/toolkit_fixture.h"
#include "undo/UndoManager.h"
#include "windows/AuxViewMouse.h"
#include "windows/system/EventPumpState.h"

namespace {

using AuxViewMouseTest = AuxViewSheetTest;

TEST_F(AuxViewMouseTest, PressesActivateAndLeaveViews) {
  int menus = 0;
  PopupMenuBuilder::SetTrackAnswerer([&menus](const zolMenu*, std::int32_t*) {
    ++menus;
    return 0;
  });
  enum Start { kNoViews, kNoneActive, kAActive, kATurned, kNoPickOption };
  const struct {
    const char* what;
    Start start;
    short x, y;
    short result;
    int active;  // 0 none, 1 A, 2 B
    int menus;
  } cases[] = {
      {"a sheet without views", kNoViews, 240, 280, 0, 0, 0},
      {"inside A, none active", kNoneActive, 240, 280, 1, 1, 0},
      {"inside the active view: the tool's", kAActive, 240, 280, 0, 1, 0},
      {"the empty sheet leaves A", kAActive, 450, 500, 1, 0, 0},
      {"inside B while A is active", kAActive, 600, 280, 1, 2, 0},
      {"A's tab opens its menu", kAActive, 86, 124, 1, 1, 1},
      {"a turned sheet leaves A", kATurned, 240, 280, 0, 0, 0},
      {"views not picked by presses", kNoPickOption, 600, 280, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSheet();
    AuxViewClass* a = nullptr;
    AuxViewClass* b = nullptr;
    if (c.start != kNoViews) {
      a = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
      b = AddView(Pt3D(60, 60, 0), Pt3D(90, 20, 0));
    }
    if (c.start == kAActive || c.start == kATurned) Activate(a);
    if (c.start == kATurned) gWinView->LookAt({50, 10, 100}, {50, 37.5, 0}, {0, 1, 0});
    if (c.start == kNoPickOption) gSelect->PickDrawingViews = 0;
    menus = 0;
    short buttons = 1;
    EXPECT_EQ(OnSheetMousePress(c.x, c.y, id, &buttons), c.result);
    AuxViewClass* expected = c.active == 1 ? a : c.active == 2 ? b : nullptr;
    EXPECT_EQ(ActiveView(), expected);
    if (a) {
      EXPECT_EQ(a->data.Active != 0, expected == a);
    }
    if (b) {
      EXPECT_EQ(b->data.Active != 0, expected == b);
    }
    EXPECT_EQ(gCurView, expected ? expected->data.Camera : gWinView);
    EXPECT_EQ(menus, c.menus);
    gSelect->PickDrawingViews = 1;
  }
}

TEST_F(AuxViewMouseTest, AToolsClickInsideTheActiveViewMapsThroughItsCamera) {
  AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  // Made active without entering its camera, as a palette or an older
  // road leaves it.
  view->SetActive(1);
  ASSERT_EQ(gCurView, gWinView);
  // The frame's centre: the sheet point (30, 40) shows the model's origin.
  Queue({240, 280, 1});
  short x = 0, y = 0, button = 0, window = -1;
  std::uint8_t key = 0;
  GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
  EXPECT_EQ(button, 1) << "the press is the tool's";
  EXPECT_EQ(gCurView, view->data.Camera);
  ASSERT_NE(gSCData, nullptr);
  const Pt3D p = gSCData->CursorPoint(240, 280, false);
  EXPECT_NEAR(p.x, 0.0, 1e-6);
  EXPECT_NEAR(p.y, 0.0, 1e-6);
}

// A dimension or tolerance-frame tool's first click on a view not yet
// active makes it active and is the tool's click in it; other tools' clicks
// only activate it.
TEST_F(AuxViewMouseTest, ADimensionToolsClickOnAnInactiveViewActivatesItAndIsTheTools) {
  for (const bool dimensionTool : {false, true}) {
    SCOPED_TRACE(dimensionTool ? "dimension tool" : "another tool");
    ResetSheet();
    AuxViewClass* a = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
    AuxViewClass* b = AddView(Pt3D(60, 60, 0), Pt3D(90, 20, 0));
    Activate(a);
    std::optional<ToolClicksIntoActivatedViews> clicks;
    if (dimensionTool) clicks.emplace();
    Queue({600, 280, 1});
    Queue({600, 280, 0});
    short x = 0, y = 0, button = 0, window = -1;
    std::uint8_t key = 0;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    EXPECT_EQ(ActiveView(), b) << "the click makes the view active";
    EXPECT_EQ(button, dimensionTool ? 1 : 0) << "and is the tool's when it asks";
    if (dimensionTool) {
      EXPECT_EQ(gCurView, b->data.Camera) << "the click maps through the view it activated";
    }
  }
}

TEST_F(AuxViewMouseTest, HandlesShowTheirCursorsWhileThePointerRestsOnThem) {
  const struct {
    short x, y, cursor;
    const char* where;
  } cases[] = {
      {400, 280, 119, "right midpoint"}, {80, 120, 117, "upper-left corner"}, {150, 120, 115, "top edge"}, {240, 120, 118, "top midpoint"},
      {80, 200, 116, "left edge"},       {400, 440, 117, "lower-right corner"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ResetSheet();
    AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
    Activate(view);
    SetToolCursorMode(1, kDefaultToolCursor, id);
    // A move along the handle, then one off the frame.
    Queue({c.x, static_cast<short>(c.y + 1), 0});
    Queue({240, 280, 0});
    short buttons = 0;
    EXPECT_EQ(OnSheetMousePress(c.x, c.y, id, &buttons), 0);
    EXPECT_EQ(cursors_, (std::vector<short>{c.cursor, c.cursor}));
    EXPECT_EQ(ShownCursor(), kDefaultToolCursor) << "the tool's cursor comes back";
    EXPECT_EQ(ActiveView(), view);
  }
}

TEST_F(AuxViewMouseTest, AHandleDragMovesTheFrameInOneUndoGroup) {
  AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  Activate(view);
  const Pt3D first = view->Pts[0], second = view->Pts[1];
  const short groups = gUndo->CountUndoGroups();
  // Along the right edge (handle 10) 40 pixels right and 30 down: only
  // the horizontal part moves the view. A paint in between moves nothing.
  QueueNonMouse();
  Queue({440, 330, 1});
  QueueNonMouse();
  Queue({440, 330, 0});
  EXPECT_EQ(DragAuxViewHandle(view, 400, 300, 10), 1);
  EXPECT_NEAR(view->Pts[0].x - first.x, 5.0, 1e-9);
  EXPECT_NEAR(view->Pts[0].y, first.y, 1e-9);
  EXPECT_EQ(view->data.Camera->screenLeft, 120);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(view->Pts[0].x, first.x, 1e-9);
  EXPECT_NEAR(view->Pts[1].x, second.x, 1e-9);
  view->FitCameraToFrame();
  // The right edge's midpoint (handle 6) resizes: a paint, whose position
  // is none, must not pull the edge across the frame on the way.
  QueueNonMouse();
  Queue({460, 280, 1});
  Queue({460, 280, 0});
  DragAuxViewHandle(view, 400, 280, 6);
  EXPECT_EQ(view->data.Camera->screenLeft, 80);
  EXPECT_EQ(view->data.Camera->screenRight, 460);
  gUndo->PerformUndo(0);
  view->FitCameraToFrame();
  // A drag that never moves still leaves its group.
  Queue({400, 300, 0});
  DragAuxViewHandle(view, 400, 300, 10);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_NEAR(view->Pts[0].x, first.x, 1e-9);
}

TEST_F(AuxViewMouseTest, CtrlDragPullsATurnedCopyOffABaseView) {
  const struct {
    const char* what;
    short dx, dy;
    Pt3D sight;
    short frameDx, frameDy;
  } cases[] = {
      {"mostly right", 200, 20, {1, 0, 0}, 200, 0},
      {"mostly left", -60, 10, {-1, 0, 0}, -60, 0},
      {"mostly down", 15, 160, {0, -1, 0}, 0, 160},
      {"mostly up", -8, -100, {0, 1, 0}, 0, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSheet();
    AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
    Activate(view);
    globals->CtrlDownTime = 1;
    const int before = gEntList->Count();
    const short groups = gUndo->CountUndoGroups();
    Queue({static_cast<short>(400 + c.dx), static_cast<short>(280 + c.dy), 1});
    QueueNonMouse();
    Queue({static_cast<short>(400 + c.dx), static_cast<short>(280 + c.dy), 0});
    EXPECT_EQ(DragAuxViewHandle(view, 400, 280, 6), 1);
    globals->CtrlDownTime = 0;
    ASSERT_EQ(gEntList->Count(), before + 1);
    auto* copy = dynamic_cast<AuxViewClass*>(gEntList->Tail()->GetEnt());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ActiveView(), copy);
    EXPECT_EQ(view->data.Active, 0);
    const Pt3D sight = copy->data.Camera->ViewDirection();
    EXPECT_NEAR(sight.x, c.sight.x, 1e-9);
    EXPECT_NEAR(sight.y, c.sight.y, 1e-9);
    EXPECT_NEAR(sight.z, c.sight.z, 1e-9);
    EXPECT_EQ(copy->data.Camera->screenLeft - view->data.Camera->screenLeft, c.frameDx);
    EXPECT_EQ(copy->data.Camera->screenTop - view->data.Camera->screenTop, c.frameDy);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  }
  // Other views give nothing to Ctrl-drags.
  ResetSheet();
  AuxViewClass* section = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  section->Header.SetSubType(AuxSubType::kSection);
  Activate(section);
  globals->CtrlDownTime = 1;
  const int before = gEntList->Count();
  Queue({600, 280, 1});
  Queue({600, 280, 0});
  DragAuxViewHandle(section, 400, 280, 6);
  globals->CtrlDownTime = 0;
  EXPECT_EQ(gEntList->Count(), before);
  EXPECT_EQ(ActiveView(), section);
}

// A tool that asks for a view takes the one clicked, though none was active,
// and the click that places its new view on the empty sheet: the sheet's
// own press handling takes neither.
TEST_F(AuxViewMouseTest, ADerivedViewToolTakesTheClicksThatPickAndPlace) {
  AuxViewClass* a = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  AddView(Pt3D(60, 60, 0), Pt3D(90, 20, 0));
  ASSERT_EQ(ActiveView(), nullptr);
  Queue({240, 280, 0});  // no button held as the tool starts
  Queue({240, 280, 1});
  Queue({240, 280, 0});
  EXPECT_EQ(PickDrawingView(3425, 2), a);
  EXPECT_EQ(ActiveView(), a);
  EXPECT_TRUE(events_.empty());
  AuxViewClass* placed = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  Queue({240, 280, 0});
  Queue({440, 500, 0});
  Queue({440, 500, 1});
  Queue({440, 500, 0});
  PlaceAuxView(placed, Pt3D(0, 0, 0));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(ActiveView(), a) << "the placing click leaves the parent active";
  EXPECT_NEAR((placed->Pts[0].x + placed->Pts[1].x) / 2, 55.0, 0.2);
  EXPECT_NEAR((placed->Pts[0].y + placed->Pts[1].y) / 2, 75 - 500 / 8.0, 0.2);
  // Presses on the sheet outside a tool's pick still activate views.
  ResetSheet();
  AuxViewClass* b = AddView(Pt3D(60, 60, 0), Pt3D(90, 20, 0));
  short buttons = 1;
  EXPECT_EQ(OnSheetMousePress(600, 280, id, &buttons), 1);
  EXPECT_EQ(ActiveView(), b);
}

// A text of a drawing view's content stands upright on the screen however
// the view is turned, and a click on it picks it there.
TEST_F(AuxViewMouseTest, AClickPicksAScreenTextOfTheActiveViewWhereItShows) {
  const struct {
    const char* what;
    bool turned;
  } cases[] = {{"top view", false}, {"turned view", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSheet();
    AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
    Activate(view);
    if (c.turned) view->data.Camera->LookAt({10, -10, 10}, {0, 0, 0}, {0, 0, 1});
    auto* text = new TextClass(Pt3D{0, 0, 0});
    text->SetText("Tray A1");
    text->SetSize(2.0, true);
    text->Header.Owner = view->Header.EntityId;
    gEntList->Append(text);
    ASSERT_EQ(text->Header.SubType, TextClass::kScreen);
    // A little right of and above the insertion point on the screen.
    short x = 0, y = 0;
    ViewClass::ModelToScreen(gCurView, text->Pts[0], &x, &y);
    double rect[4];
    PickRectAt(gCurView, static_cast<short>(x + 6), static_cast<short>(y - 4), 2, rect);
    SelectRequest request;
    PickRecord record;
    EXPECT_EQ(text->Pick(&request, rect, &record), 1);
  }
}

}  // namespace

namespace {

// Place Table of the part attribute dialog after a click on a drawing view
// made it active (and chose the parts it shows): the first click on the
// empty sheet is the table's point, on the sheet, and no press that only
// leaves the view.
TEST_F(AuxViewMouseTest, PlaceTableTakesTheFirstClickOnTheSheetWhileAViewIsActive) {
  const std::string folder = zoltest::MakeTempFolder("placetable");
  ASSERT_TRUE(zoltest::WriteFile(folder + "parts.bom", "Parts\nDesc,string\n"));
  zolAttBomDlgC dialog(folder);
  uitest::OpenShown(dialog);
  ASSERT_NE(dialog.ChosenSet(), nullptr);
  const Pt3D ends[2] = {{20, 30, 0}, {24, 30, 0}};
  auto* rod = new LineClass(ends, 2);
  rod->Regenerate();
  gEntList->Append(rod);
  auto* set = static_cast<AttributeClass*>(dialog.ChosenSet()->Copy(Xform3D().SetIdentity()));
  gEntList->Append(set);
  LINK_AddLink(rod, set, LINK_ATT_BOM, 0, LinkFlag::kDependency);
  AuxViewClass* view = AddView(Pt3D(10, 60, 0), Pt3D(50, 20, 0));
  Activate(view);
  const BomSeams saved = SetBomSeams({[](BomSettings* s) {
                                        s->cornerMode = 4;
                                        return true;
                                      },
                                      nullptr, nullptr});
  // The sheet point (75, 12.5), right of and below the view's frame.
  Queue({600, 500, 1});
  Queue({600, 500, 0});
  dialog.PlaceTable();
  SetBomSeams(saved);
  EXPECT_EQ(ActiveView(), nullptr) << "the table goes on the sheet";
  AttributeClass* table = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* a = dynamic_cast<AttributeClass*>(e->GetEnt()); a && a->Header.SubType == AttributeClass::kSubtypeTable)
      table = a;
  ASSERT_NE(table, nullptr) << "the first click placed the table";
  BomLayout layout;
  ASSERT_TRUE(ReadBomTableLayout(*table, &layout));
  EXPECT_NEAR(layout.insertion.x, 75, 1e-6);
  EXPECT_NEAR(layout.insertion.y, 12.5, 1e-6);
}

}  // namespace
