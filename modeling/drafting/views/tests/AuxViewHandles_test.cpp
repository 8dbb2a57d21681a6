// Working on a view with the mouse: which view lies under a point, what each
// frame handle does to the frame and the model window, and which way a view
// pulled off a base view is turned.
#include <gtest/gtest.h>

#include <cmath>

#include "drafting/views/AuxViewHandles.h"
#include "drafting/views/tests/ViewFixture.h"

namespace {

class AuxViewHandles : public SheetFixture {
 protected:
  // The camera-plane point shown at a screen point of the view.
  static Pt3D PlaneAt(const AuxViewClass& view, double x, double y) {
    Pt3D p;
    view.data.Camera->ScreenToPlaneD(x, y, &p.x, &p.y, &p.z);
    return p;
  }
};

TEST_F(AuxViewHandles, EachHandleMovesItsEdgesAndKeepsTheContentInPlace) {
  // The frame (10, 60)-(50, 20) is the rectangle (80, 120)-(400, 440) on the
  // screen. A drag of (+16, +24) pixels.
  constexpr short dx = 16, dy = 24;
  const struct {
    short handle;
    short cursor;
    // Expected change of left, right, top, bottom on the screen.
    short dl, dr, dt, db;
    // Moves (the whole frame with its content) rather than resizes.
    bool moves;
  } cases[] = {
      {1, 117, dx, 0, dy, 0, false},  {2, 120, 0, dx, dy, 0, false},  {3, 117, 0, dx, 0, dy, false},
      {4, 120, dx, 0, 0, dy, false},  {5, 118, 0, 0, dy, 0, false},   {6, 119, 0, dx, 0, 0, false},
      {7, 118, 0, 0, 0, dy, false},   {8, 119, dx, 0, 0, 0, false},   {9, 115, 0, 0, dy, dy, true},
      {10, 116, dx, dx, 0, 0, true},  {11, 115, 0, 0, dy, dy, true},  {12, 116, dx, dx, 0, 0, true},
      {13, 0, dx, dx, dy, dy, true},
  };
  for (const double scale : {1.0, 2.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "handle " << c.handle << ", scale " << scale);
      EXPECT_EQ(AuxViewHandleCursor(c.handle, false), c.cursor);
      AuxViewClass* view = AddView(scale);
      view->FitCameraToFrame();
      const ViewClass before = *view->data.Camera;
      // A model point the drag must not move on the screen: under a corner
      // the handle leaves alone, or (moving) under the frame's centre.
      const double fixedX = c.dl == 0 ? before.screenLeft : before.screenRight;
      const double fixedY = c.dt == 0 ? before.screenTop : before.screenBottom;
      const Pt3D shown = PlaneAt(*view, fixedX, fixedY);
      ApplyAuxViewHandle(view, 200, 200, 200 + dx, 200 + dy, c.handle);
      view->FitCameraToFrame();
      const ViewClass& after = *view->data.Camera;
      EXPECT_EQ(after.screenLeft - before.screenLeft, c.dl);
      EXPECT_EQ(after.screenRight - before.screenRight, c.dr);
      EXPECT_EQ(after.screenTop - before.screenTop, c.dt);
      EXPECT_EQ(after.screenBottom - before.screenBottom, c.db);
      if (c.moves) {
        const Pt3D moved = PlaneAt(*view, fixedX + c.dl, fixedY + c.dt);
        EXPECT_NEAR(moved.x, shown.x, 1e-6);
        EXPECT_NEAR(moved.y, shown.y, 1e-6);
      } else {
        const Pt3D kept = PlaneAt(*view, fixedX, fixedY);
        EXPECT_NEAR(kept.x, shown.x, 1e-6);
        EXPECT_NEAR(kept.y, shown.y, 1e-6);
      }
    }
  }
  EXPECT_EQ(AuxViewHandleCursor(6, true), 20) << "Ctrl with a button";
  EXPECT_EQ(AuxViewHandleCursor(0, false), 0);
}

TEST_F(AuxViewHandles, OnlyShownTopLevelViewsOfAFlatSheetAreHit) {
  AuxViewClass* lower = AddView();
  AuxViewClass* upper = AddView();
  lower->FitCameraToFrame();
  upper->FitCameraToFrame();
  EXPECT_EQ(PointInAuxViewFrame(upper, 80, 120), 1) << "edges count";
  EXPECT_EQ(PointInAuxViewFrame(upper, 79, 120), 0);
  EXPECT_EQ(AuxViewUnderCursor(200, 200), upper) << "the last one listed";
  upper->Header.Shown = 0;
  EXPECT_EQ(AuxViewUnderCursor(200, 200), lower);
  lower->Header.Member = 1;
  EXPECT_EQ(AuxViewUnderCursor(200, 200), nullptr);
  lower->Header.Member = 0;
  lower->Header.Deleted = 1;
  EXPECT_EQ(AuxViewUnderCursor(200, 200), nullptr);
  lower->Header.Deleted = 0;
  // The sheet turned a little: no view can be hit.
  window_.LookAt({50, 30, 100}, {50, 37.5, 0}, {0, 1, 0});
  EXPECT_EQ(PointInAuxViewFrame(lower, 200, 200), 0);
  EXPECT_EQ(AuxViewUnderCursor(200, 200), nullptr);
}

TEST(AuxViewProjected, TheDragSnapsToItsLargerComponent) {
  const struct {
    short x, y, ex, ey;
  } cases[] = {{130, 90, 130, 100}, {90, 130, 100, 130}, {120, 120, 120, 100}};
  for (const auto& c : cases) {
    short x = c.x, y = c.y;
    SnapToLargerComponent(100, 100, &x, &y);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
  }
}

TEST(AuxViewProjected, PullDirectionTurnsTheCopy) {
  // A top view: x right, y up on the screen, looking down.
  ViewClass top;
  top.LookAt({0, 0, 500}, {0, 0, 0}, {0, 1, 0});
  const struct {
    double dx, dy;  // on the screen, y down
    short axis;
    double degrees;
    Pt3D eye;  // where the copy looks from (unit)
    Pt3D up;
    const char* what;
  } cases[] = {
      {100, 10, 2, 90, {1, 0, 0}, {0, 1, 0}, "right: seen from the right"},
      {-100, -10, 2, -90, {-1, 0, 0}, {0, 1, 0}, "left: seen from the left"},
      {5, 100, 1, 90, {0, -1, 0}, {0, 0, 1}, "down: seen from the front"},
      {-5, -100, 1, -90, {0, 1, 0}, {0, 0, -1}, "up: seen from behind"},
      {100, 100, 0, 0, {0, 0, 1}, {0, 1, 0}, "diagonal: not turned"},
      {100, -90, 0, 0, {0, 0, 1}, {0, 1, 0}, "up and right, 42 degrees: not turned"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProjectedTurn turn = ProjectedTurnForDrag(c.dx, c.dy);
    EXPECT_EQ(turn.axis, c.axis);
    EXPECT_EQ(turn.degrees, c.degrees);
    ViewClass copy = top;
    EXPECT_EQ(TurnProjectedCamera(top, turn, &copy), c.axis != 0);
    const Pt3D sight = copy.ViewDirection();
    EXPECT_NEAR(sight.x, c.eye.x, 1e-9);
    EXPECT_NEAR(sight.y, c.eye.y, 1e-9);
    EXPECT_NEAR(sight.z, c.eye.z, 1e-9);
    Pt3D o, u;
    ViewClass::TransformPoint(&copy, 0, 0, 0, &o.x, &o.y, &o.z);
    ViewClass::TransformPoint(&copy, 0, 1, 0, &u.x, &u.y, &u.z);
    EXPECT_NEAR(u.x - o.x, c.up.x, 1e-9);
    EXPECT_NEAR(u.y - o.y, c.up.y, 1e-9);
    EXPECT_NEAR(u.z - o.z, c.up.z, 1e-9);
  }
  // The bands' edges: 30 degrees turns, 45 does not, 330 turns.
  EXPECT_EQ(ProjectedTurnForDrag(std::cos(0.5235), -std::sin(0.5235)).axis, 2);
  EXPECT_EQ(ProjectedTurnForDrag(1, -1).axis, 0);
  EXPECT_EQ(ProjectedTurnForDrag(std::cos(0.5235), std::sin(0.5235)).axis, 2);
  EXPECT_EQ(ProjectedTurnForDrag(std::cos(0.5237), std::sin(0.5237)).axis, 0);
  EXPECT_EQ(ProjectedTurnForDrag(0, 0).axis, 0);
}

}  // namespace
