// The active drawing view: which entities are in the active context, how
// new entities join the active view, the cameras and scales the lower
// layers ask for, and switching the context.
#include <gtest/gtest.h>

#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "drafting/AuxViewSourceCurve.h"
#include "drafting/views/AuxViewSource.h"
#include "drafting/views/tests/ViewFixture.h"

namespace {

using ActiveViewTest = SheetFixture;

TEST_F(ActiveViewTest, TheActiveContextIsDecidedByOwnerId) {
  AuxViewClass* view = AddView();
  AuxViewClass* other = AddView();
  LineClass* sheetLine = AddLine({0, 0, 0}, {1, 0, 0});
  LineClass* own = AddContent(view, {0, 0, 0}, {1, 1, 0});
  LineClass* foreign = AddContent(other, {0, 0, 0}, {2, 1, 0});
  // A generated curve carries the mark; the context is the owner, not the mark.
  own->Header.SetBits(EntBits::kDrawingViewMark);
  const struct {
    const char* state;
    AuxViewClass* active;
    std::uint8_t activeDeleted;
    bool sheet, ownIn, foreignIn;
  } cases[] = {
      {"no active view", nullptr, 0, true, false, false},
      {"view active", view, 0, false, true, false},
      {"other active", other, 0, false, false, true},
      {"active view deleted", view, 2, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    context_.ActiveAuxView = c.active;
    if (c.active) c.active->Header.Deleted = c.activeDeleted;
    EXPECT_EQ(IsEntityInActiveContext(sheetLine), c.sheet);
    EXPECT_EQ(IsEntityInActiveContext(own), c.ownIn);
    EXPECT_EQ(IsEntityInActiveContext(foreign), c.foreignIn);
    EXPECT_EQ(IsDrawingContextActive(), c.active != nullptr);
    if (c.active) c.active->Header.Deleted = 0;
  }
  EXPECT_FALSE(IsEntityInActiveContext(nullptr));
}

TEST_F(ActiveViewTest, NewEntitiesJoinTheActiveViewWithTheirGroupMembers) {
  AuxViewClass* view = AddView();
  LineClass* loose = AddLine({0, 0, 0}, {1, 0, 0});
  AttachToActiveView(loose);
  EXPECT_EQ(loose->Header.Owner, 0) << "no view is active";

  view->SetActive(1);
  ASSERT_EQ(ActiveView(), view);
  AttachToActiveView(loose);
  EXPECT_EQ(loose->Header.Owner, view->Header.EntityId);
  EXPECT_EQ(CameraForEntity(loose), view->data.Camera) << "held by the view, drawn through its camera";
  EXPECT_TRUE(IsEntityInActiveContext(loose));
  EXPECT_FALSE(IsAuxViewContent(loose)) << "added, not generated";

  zolList members;
  LineClass* a = AddLine({0, 0, 0}, {0, 1, 0});
  LineClass* b = AddLine({0, 0, 0}, {0, 2, 0});
  members.Add(a);
  members.Add(b);
  GroupClass* group = GroupClass::CreateFromList(&members);
  ASSERT_NE(group, nullptr);
  list_.Append(group);
  AttachToActiveView(group);
  for (EntData* e : {static_cast<EntData*>(group), static_cast<EntData*>(a), static_cast<EntData*>(b)})
    EXPECT_EQ(e->Header.Owner, view->Header.EntityId);

  AuxViewClass* other = AddView();
  EXPECT_FALSE(AttachEntityToActiveView(other)) << "a view never joins another";
  EXPECT_EQ(other->Header.Owner, 0);
}

TEST_F(ActiveViewTest, LowerLayersGetTheViewsCameraAndScale) {
  AuxViewClass* view = AddView(0.5);
  LineClass* content = AddContent(view, {0, 0, 0}, {1, 0, 0});
  LineClass* sheetLine = AddLine({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(CameraForEntity(content), view->data.Camera);
  EXPECT_EQ(CameraForEntity(sheetLine), gCurView);
  EXPECT_EQ(FindOwnerSheetView(content), view->data.Camera);
  EXPECT_EQ(FindOwnerSheetView(sheetLine), nullptr);
  EXPECT_TRUE(IsAuxViewContent(content));
  EXPECT_DOUBLE_EQ(GetDrawingScale(view), 0.5);
  EXPECT_DOUBLE_EQ(GetDrawingScale(nullptr), 1.0) << "no view active";
  view->SetActive(1);
  EXPECT_DOUBLE_EQ(GetDrawingScale(nullptr), 0.5);
  EXPECT_DOUBLE_EQ(GetDrawingScale(sheetLine), 1.0) << "not a view";
}

TEST_F(ActiveViewTest, DeactivateAllLeavesNoViewActive) {
  AuxViewClass* a = AddView();
  AuxViewClass* b = AddView();
  a->data.Active = 1;
  b->SetActive(1);
  gCurView = b->data.Camera;
  AuxViewClass::DeactivateAll();
  EXPECT_EQ(a->data.Active, 0);
  EXPECT_EQ(b->data.Active, 0);
  EXPECT_EQ(ActiveView(), nullptr);
  EXPECT_EQ(gCurView, &window_) << "back to the window's view";
}

TEST_F(ActiveViewTest, SetActiveOffOnlyClearsItsOwnActivation) {
  AuxViewClass* a = AddView();
  AuxViewClass* b = AddView();
  a->SetActive(1);
  b->SetActive(0);
  EXPECT_EQ(ActiveView(), a);
  a->SetActive(0);
  EXPECT_EQ(ActiveView(), nullptr);
}

TEST_F(ActiveViewTest, SwitchViewContextCodes) {
  EXPECT_EQ(SwitchViewContext(1), 0) << "no active view to enter";
  EXPECT_EQ(SwitchViewContext(5), 0);
  AuxViewClass* view = AddView();
  view->SetActive(1);
  ASSERT_EQ(SwitchViewContext(1), 1);
  EXPECT_EQ(gCurView, view->data.Camera);
  EXPECT_EQ(gWinView, &window_);
  ASSERT_EQ(SwitchViewContext(1), 1) << "entering again keeps the window view";
  EXPECT_EQ(gWinView, &window_) << "a drawing view's camera never becomes the window view";
  ASSERT_EQ(SwitchViewContext(3), 1);
  EXPECT_EQ(ActiveView(), nullptr);
  EXPECT_EQ(gCurView, &window_);
  EXPECT_EQ(SuspendedView(), view);
  ASSERT_EQ(SwitchViewContext(4), 1);
  EXPECT_EQ(ActiveView(), view);
  EXPECT_EQ(gCurView, view->data.Camera);
  ASSERT_EQ(SwitchViewContext(2), 1);
  EXPECT_EQ(gCurView, &window_);
  EXPECT_EQ(ActiveView(), view) << "the view stays active";
  ASSERT_EQ(SwitchViewContext(5), 1);
  EXPECT_EQ(ActiveView(), nullptr);
  EXPECT_EQ(view->data.Active, 0);
  EXPECT_EQ(SwitchViewContext(9), 0);
}

TEST_F(ActiveViewTest, AViewThatGoesIsNoLongerActiveNorPutAside) {
  AuxViewClass* view = AddView();
  view->SetActive(1);
  SwitchViewContext(3);
  list_.RemoveEnt(view);
  delete view;
  EXPECT_EQ(SuspendedView(), nullptr);
  EXPECT_EQ(SwitchViewContext(4), 1);
  EXPECT_EQ(ActiveView(), nullptr);
}

}  // namespace

namespace {

using SourceQueries = SheetFixture;

TEST_F(SourceQueries, AViewsCurveFindsTheSolidItWasMadeFrom) {
  AuxViewClass* view = AddView();
  LineClass* sheetLine = AddLine({0, 0, 0}, {1, 0, 0});
  LineClass* content = AddContent(view, {0, 0, 0}, {1, 0, 0});
  content->edgeId = 12;
  EXPECT_EQ(AuxViewSourceSolid(sheetLine), sheetLine) << "no owner";
  EXPECT_EQ(AuxViewSourceSolid(content), content) << "no solid looked at";
  EXPECT_EQ(AuxViewSourceSolid(nullptr), nullptr);

  // A solid source without the edge is the fallback; curves and deleted
  // sources are not looked at.
  auto* solid = new SolidClass;
  list_.Append(solid);
  LineClass* curveSource = AddLine({0, 0, 0}, {0, 1, 0});
  LINK_AddLink(curveSource, view, LINK_AUXVIEW_PARENT, 0, 2);
  LINK_AddLink(solid, view, LINK_AUXVIEW_PARENT, 0, 2);
  EXPECT_EQ(AuxViewSourceSolid(content), solid);
  solid->Header.Deleted = 2;
  EXPECT_EQ(AuxViewSourceSolid(content), content);
  solid->Header.Deleted = 0;

  // A detail view asks its parent's sources.
  AuxViewClass* detail = AddView();
  detail->Header.SetSubType(AuxSubType::kDetail);
  LINK_AddLink(view, detail, LINK_AUXVIEW_PARENT, 0, 1);
  LineClass* detailLine = AddContent(detail, {0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(AuxViewSourceSolid(detailLine), solid) << "through the parent view's sources";
  AuxViewClass* orphan = AddView();
  orphan->Header.SetSubType(AuxSubType::kDetail);
  LineClass* orphanLine = AddContent(orphan, {0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(AuxViewSourceSolid(orphanLine), orphanLine) << "a detail view without parent";

  // The edge query answers only for lines with an edge that a body holds.
  Pt3D centre(1, 1, 1);
  double radius = 5;
  EXPECT_EQ(AuxViewSourceEdgeData(content, &centre, &radius, nullptr, nullptr), 0) << "the solid has no body";
  EXPECT_EQ(radius, 0) << "outputs cleared";
  EXPECT_EQ(centre.x, 0);
  EXPECT_EQ(AuxViewSourceEdgeData(sheetLine, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(AuxViewSourceEdgeData(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
