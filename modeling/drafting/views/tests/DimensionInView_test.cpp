// Dimensions made while a drawing view is edited: they belong to the view
// from the moment they are made, measure the model's edges in a plane the
// view shows them in, also after a redraw of the sheet, and keep the sheet's
// sizes whatever the view's scale.
#include <gtest/gtest.h>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "drafting/views/tests/ViewFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kHorizontal = 77, kVertical = 78;
const Pt3D kTopEye{0, 0, 100}, kFrontEye{0, -100, 0}, kIsometricEye{100, -100, 100};

class DimensionInViewTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    savedPlane_ = gWorkPlane;
    gWorkPlane = &plane_;
    gUndo = &undo_;
    LoadDimensionDefaultsFrom(nullptr);
  }
  void TearDown() override {
    undo_.ClearAll();
    gUndo = nullptr;
    gWorkPlane = savedPlane_;
    SheetFixture::TearDown();
  }
  // A view looking at the model origin from the eye.
  AuxViewClass* ViewFrom(const Pt3D& eye, double scale = 1.0) {
    AuxViewClass* view = AddView(scale);
    const Pt3D up = eye.z != 0 && eye.x == 0 && eye.y == 0 ? Pt3D{0, 1, 0} : Pt3D{0, 0, 1};
    view->data.Camera->LookAt(eye, {0, 0, 0}, up);
    view->FitCameraToFrame();
    return view;
  }
  // The sheet's views drawn as a redraw draws them: the window's view
  // current meanwhile.
  void RedrawSheet() {
    const CurrentViewScope sheet(&window_);
    context_.Printing = 1;
    RedrawAuxViews(31);
    context_.Printing = 0;
  }
  // A view made active and entered as a click on it does, then the sheet
  // redrawn.
  AuxViewClass* EditView(const Pt3D& eye, double scale = 1.0) {
    AuxViewClass* view = ViewFrom(eye, scale);
    view->SetActive(1);
    SwitchViewContext(1);
    RedrawSheet();
    return view;
  }
  static DimenClass* Dimension(std::uint8_t subtype, const Pt3D& a, const Pt3D& b, bool recorded = false) {
    const Pt3D points[2] = {a, b};
    return CreateLinearDim(subtype, recorded, points, 2, 0);
  }

  CPClass plane_{0};
  UndoManager undo_;

 private:
  CPClass* savedPlane_ = nullptr;
};

// Placing a dimension draws it before its creation is recorded: the window
// draws it through the view only when it is part of the view already.
TEST_F(DimensionInViewTest, ANewDimensionIsPartOfTheViewWhileItIsPlaced) {
  AuxViewClass* view = EditView(kTopEye);
  DimenClass* d = Dimension(kHorizontal, {0, 0, 0}, {10, 0, 0});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Header.Owner, view->Header.EntityId);
  EXPECT_TRUE(LINK_FindLink(d, view, LINK_AUXVIEW_VIEWDEPEND));
  gCurView = &window_;
  EXPECT_EQ(CameraForEntity(d), view->data.Camera);
  AuxViewClass::DeactivateAll();
  DimenClass* onSheet = Dimension(kHorizontal, {0, 0, 0}, {10, 0, 0});
  ASSERT_NE(onSheet, nullptr);
  EXPECT_EQ(onSheet->Header.Owner, 0) << "no view edited: the dimension stays on the sheet";
}

// A block's edges seen in a top, front and isometric view: each dimension
// measures the edge's true length, an edge along the work plane's normal
// included.
TEST_F(DimensionInViewTest, AnEdgeMeasuresItsTrueLengthInEveryView) {
  const struct Case {
    const char* view;
    Pt3D eye;
    std::uint8_t subtype;
    Pt3D a, b;
    double length;
  } cases[] = {
      {"top, along x", kTopEye, kHorizontal, {0, 0, 0}, {10, 0, 0}, 10},
      {"front, upright", kFrontEye, kVertical, {10, 0, 0}, {10, 0, 4}, 4},
      {"front, along x", kFrontEye, kHorizontal, {0, 0, 4}, {10, 0, 4}, 10},
      {"isometric, upright", kIsometricEye, kVertical, {10, 0, 0}, {10, 0, 4}, 4},
      {"isometric, upright downwards", kIsometricEye, kVertical, {0, 6, 4}, {0, 6, 0}, 4},
      {"isometric, along x", kIsometricEye, kHorizontal, {0, 0, 0}, {10, 0, 0}, 10},
      {"isometric, along y", kIsometricEye, kVertical, {10, 0, 0}, {10, 6, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    EditView(c.eye);
    DimenClass* d = Dimension(c.subtype, c.a, c.b);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->GetMeasuredValue(), c.length, 1e-9);
    const Pt3D toward = (gCurView->eye - gCurView->target).Normalized();
    EXPECT_GT(Pt3DDot(d->Style.ZAxis, toward), 0) << "the dimension reads from the viewer's side";
    AuxViewClass::DeactivateAll();
  }
}

// Drawing a view that is not being edited leaves the sheet's work plane as
// it was.
TEST_F(DimensionInViewTest, DrawingAViewLeavesTheSheetsWorkPlane) {
  ViewFrom(kFrontEye);
  RedrawSheet();
  EXPECT_NEAR(plane_.GetXAxis().x, 1, 1e-12);
  EXPECT_NEAR(plane_.GetYAxis().y, 1, 1e-12);
  DimenClass* d = Dimension(kHorizontal, {0, 0, 0}, {10, 0, 0});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Header.Owner, 0);
  EXPECT_NEAR(d->Style.ZAxis.z, 1, 1e-12) << "a sheet dimension lies on the sheet";
}

// The dimension's size menus show its sizes times the view's scale: a
// dimension made in a view of any scale shows the default sizes there.
TEST_F(DimensionInViewTest, ADimensionKeepsTheSheetsSizesInAScaledView) {
  for (double scale : {1.0, 0.5, 4.0}) {
    SCOPED_TRACE(scale);
    EditView(kTopEye, scale);
    DimenClass* d = Dimension(kHorizontal, {0, 0, 0}, {10, 0, 0}, true);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->GetLength(&DimStyle::FontHeight, false), DefaultDimStyle.FontHeight, 1e-9);
    EXPECT_NEAR(d->GetLength(&DimStyle::ArrowLength, false), DefaultDimStyle.ArrowLength, 1e-9);
    EXPECT_NEAR(d->GetMeasuredValue(), 10, 1e-9) << "the model's length, whatever the scale";
    // Told to keep its own size it takes the nominal sizes in the model's
    // units (drawn at the view's scale), and back the sheet's again.
    const double height = DefaultDimStyle.FontHeight;
    EXPECT_NEAR(d->GetLength(&DimStyle::FontHeight, true), height / scale, 1e-9);
    FollowDrawingScale(d, scale, false);
    EXPECT_NEAR(d->GetLength(&DimStyle::FontHeight, true), height, 1e-9);
    FollowDrawingScale(d, scale, true);
    EXPECT_NEAR(d->GetLength(&DimStyle::FontHeight, true), height / scale, 1e-9);
    AuxViewClass::DeactivateAll();
  }
}

}  // namespace
