// The box drag: its geometry (corners, squared base, height from the line
// of sight, frame turned for a height below the base) and a scripted drag in
// a view that looks down at the base plane from the front.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "windows/system/ProgramWindows.h"

namespace {

Pt3D operator*(const Pt3D& p, double s) { return s * p; }

const Pt3D kFrame[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

void BoxDragExpectNear(const Pt3D& a, const Pt3D& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class BoxDragTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    SetBoxDragShiftSource([] { return gShiftHeld; });
    gShiftHeld = false;
  }
  void TearDown() override {
    SetBoxDragShiftSource(nullptr);
    SolidToolTest::TearDown();
  }
  // Press at a, drag through the middle to b, release; move to the top
  // point and click there; after the records given, which one playback holds.
  void ScriptDrag(const Pt3D& a, const Pt3D& b, const Pt3D& top, std::vector<JournalRecord> r = {}) {
    int ax, ay, bx, by, tx, ty;
    Screen(a, &ax, &ay);
    Screen(b, &bx, &by);
    Screen(top, &tx, &ty);
    time_ += 5000;
    Add(r, plat::WM_MOUSEMOVE, ax, ay);
    Add(r, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
    Add(r, plat::WM_MOUSEMOVE, (ax + bx) / 2, (ay + by) / 2, plat::MK_LBUTTON);
    Add(r, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, bx, by);
    Add(r, plat::WM_MOUSEMOVE, (bx + tx) / 2, (by + ty) / 2);
    Add(r, plat::WM_MOUSEMOVE, tx, ty);
    time_ += 3000;
    Add(r, plat::WM_LBUTTONDOWN, tx, ty, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, tx, ty);
    JournalPlayRecords(r);
  }
  static inline bool gShiftHeld = false;
};

TEST_F(BoxDragTest, CornersFollowTheFrame) {
  Pt3D box[8];
  BoxDragCorners({1, 1, 0}, {4, 3, 0}, 2, kFrame, box);
  const Pt3D expected[8] = {{1, 1, 0}, {4, 1, 0}, {4, 3, 0}, {1, 3, 0}, {1, 1, 2}, {4, 1, 2}, {4, 3, 2}, {1, 3, 2}};
  for (int i = 0; i < 8; ++i) BoxDragExpectNear(box[i], expected[i], 1e-12);
}

TEST_F(BoxDragTest, ShiftSquaresTheBaseAtTheSmallerExtentInTheDragsDirection) {
  struct Case {
    Pt3D second, squared;
  } const cases[] = {{{4, 2, 0}, {2, 2, 0}}, {{-4, 2, 0}, {-2, 2, 0}}, {{3, -5, 0}, {3, -3, 0}},
                     {{-1, -1, 0}, {-1, -1, 0}}, {{5, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    Pt3D second = c.second;
    SquareBase(kFrame, {0, 0, 0}, &second);
    BoxDragExpectNear(second, c.squared, 1e-12);
  }
}

// The height is read where the line of sight passes the vertical line over
// the nearest base corner; tiny heights leave the top where it was.
TEST_F(BoxDragTest, HeightComesFromTheLineOfSight) {
  LookFromFront();
  struct Case {
    Pt3D cursor;
    Pt3D top;
    double boxTop;  // z of corners 4 to 7 afterwards
  } const cases[] = {
      {{0, 0, 3}, {0, 0, 3}, 3}, {{4, 2, -2}, {4, 2, -2}, -2}, {{0, 0, 0.0005}, {0, 0, 0.0005}, 7}};
  for (const Case& c : cases) {
    Pt3D box[8];
    BoxDragCorners({0, 0, 0}, {4, 2, 0}, 7, kFrame, box);
    // Any point of the line of sight stands for the cursor.
    const Pt3D cursor = c.cursor + view.ViewDirection() * 5.0;
    Pt3D top;
    BoxHeightFromCursor(box, kFrame[2], cursor, &top);
    BoxDragExpectNear(top, c.top, 1e-9);
    for (int i = 4; i < 8; ++i) EXPECT_NEAR(box[i].z, c.boxTop, 1e-9);
  }
}

TEST_F(BoxDragTest, TopBelowTheBaseTurnsTheFrame) {
  Pt3D frame[3] = {kFrame[0], kFrame[1], kFrame[2]};
  const Pt3D above[3] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 2}};
  OrientBoxFrame(above, frame);
  BoxDragExpectNear(frame[0], kFrame[0], 0);
  const Pt3D below[3] = {{0, 0, 0}, {1, 1, 0}, {1, 1, -2}};
  EXPECT_EQ(OrientBoxFrame(below, frame), 1);
  BoxDragExpectNear(frame[0], {-1, 0, 0}, 0);
  BoxDragExpectNear(frame[1], {0, 1, 0}, 0);
  BoxDragExpectNear(frame[2], {0, 0, -1}, 0);
  EXPECT_GT(Pt3DDot(Pt3DCross(frame[0], frame[1]), frame[2]), 0) << "still right-handed";
}

TEST_F(BoxDragTest, ScriptedDragGivesCornersHeightAndFrame) {
  LookFromFront();
  struct Case {
    const char* what;
    bool shift;
    Pt3D top;
    Pt3D second;
    double height;
    double normalZ;
  } const cases[] = {
      {"upward", false, {6, 3, 4}, {6, 3, 0}, 4, 1},
      {"squared", true, {3, 3, 2}, {3, 3, 0}, 2, 1},
      {"below the base", false, {6, 3, -3}, {6, 3, 0}, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gShiftHeld = c.shift;
    ScriptDrag({0, 0, 0}, {6, 3, 0}, c.top);
    Pt3D points[3];
    double height = 1;
    Pt3D frame[3] = {kFrame[0], kFrame[1], kFrame[2]};
    ASSERT_EQ(BoxDragInput(1068, points, &height, frame), 1);
    JournalStopPlayback();
    BoxDragExpectNear(points[0], {0, 0, 0}, 0.15);
    BoxDragExpectNear(points[1], c.second, 0.15);
    EXPECT_NEAR(height, c.height, 0.15);
    EXPECT_NEAR(frame[2].z, c.normalZ, 1e-12);
    EXPECT_NEAR(frame[0].x, c.normalZ, 1e-12) << "x turns with the normal";
    EXPECT_EQ(gBoxDragShown, nullptr);
    EXPECT_EQ(globals->GetMenuCommandHook(), nullptr) << "the hook goes with the drag";
  }
}

// A click without a drag gives a base with no area; the base is asked for
// again and the drag that follows makes the box.
// A click without a drag gives a base with no area: the base is asked for
// again, and the flat box the click drew is not left on the screen (the view
// ends as the same drag leaves it without the click).
TEST_F(BoxDragTest, ABaseWithoutAreaIsAskedForAgainAndLeavesNoBoxDrawn) {
  LookFromFront();
  Pt3D points[3];
  double height = 1;
  const auto run = [&](bool clickFirst) {
    InvalidateViewRect(id, 0, 0, -1, -1);
    plat::UpdateWindow(GetViewWindowHandle(id));
    std::vector<JournalRecord> r;
    if (clickFirst) {
      int x = 0, y = 0;
      Screen({2, 2, 0}, &x, &y);
      time_ += 5000;
      Add(r, plat::WM_MOUSEMOVE, x, y);
      Add(r, plat::WM_LBUTTONDOWN, x, y, plat::MK_LBUTTON);
      // The held press is reported once where it began.
      Add(r, plat::WM_MOUSEMOVE, x, y, plat::MK_LBUTTON);
      Add(r, plat::WM_LBUTTONUP, x, y);
    }
    ScriptDrag({0, 0, 0}, {6, 3, 0}, {6, 3, 4}, std::move(r));
    height = 1;
    Pt3D frame[3] = {kFrame[0], kFrame[1], kFrame[2]};
    EXPECT_EQ(BoxDragInput(1068, points, &height, frame), 1);
    JournalStopPlayback();
    return Pixels();
  };
  const std::vector<std::uint32_t> dragOnly = run(false);
  EXPECT_EQ(run(true), dragOnly) << "no line of the first click's box is left";
  BoxDragExpectNear(points[0], {0, 0, 0}, 0.15);
  BoxDragExpectNear(points[1], {6, 3, 0}, 0.15);
  EXPECT_NEAR(height, 4, 0.15);
}

TEST_F(BoxDragTest, InterruptedDragChangesNothing) {
  std::vector<JournalRecord> r;
  time_ += 5000;
  Add(r, plat::WM_LBUTTONDOWN, 100, 100, plat::MK_LBUTTON);
  Add(r, plat::WM_MOUSEMOVE, 150, 120, plat::MK_LBUTTON);
  r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 27));
  JournalPlayRecords(r);
  Pt3D points[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  double height = 5;
  Pt3D frame[3] = {kFrame[0], kFrame[1], kFrame[2]};
  EXPECT_EQ(BoxDragInput(1068, points, &height, frame), 0);
  JournalStopPlayback();
  EXPECT_EQ(height, 5);
  BoxDragExpectNear(points[0], {7, 7, 7}, 0);
  BoxDragExpectNear(frame[0], kFrame[0], 0);
}

// A menu command (a zoom) during the drag: the hook takes the shown box off
// the screen before the command repaints, once.
TEST_F(BoxDragTest, MenuCommandRemovesTheShownBoxFirst) {
  LookFromFront();
  const std::vector<std::uint32_t> before = Pixels();
  Pt3D box[8];
  BoxDragCorners({0, 0, 0}, {6, 3, 0}, 4, kFrame, box);
  DrawBox(box);
  EXPECT_NE(Pixels(), before) << "the box shows";
  gBoxDragShown = box;
  gBoxDragRedrawn = 0;
  EXPECT_EQ(BoxDragMenuHook(115, 3, 0), 0) << "nothing after the command";
  EXPECT_EQ(BoxDragMenuHook(115, 3, 1), 1);
  EXPECT_EQ(Pixels(), before) << "the box is gone";
  EXPECT_EQ(gBoxDragRedrawn, 1);
  EXPECT_EQ(BoxDragMenuHook(115, 3, 1), 0) << "not drawn back by a second command";
  EXPECT_EQ(Pixels(), before);
  gBoxDragShown = nullptr;
  gBoxDragRedrawn = 0;
}

// A zoom chosen from a menu while the base is dragged: the menu command
// hook takes the box off, the view repaints at the new zoom, the drag goes
// on, and when it ends no box is left on the screen.
TEST_F(BoxDragTest, ZoomDuringTheDragLeavesNoStaleBox) {
  LookFromFront();
  static ViewClass* zoomed = nullptr;
  static short window = -1;
  zoomed = &view;
  window = id;
  ToolInputHooks hooks;
  hooks.typeKey = [](std::uint8_t key) {
    if (key != 'z') return false;
    // What carrying out a View menu zoom does: the hook first, then the
    // view changes and the window repaints.
    globals->CallMenuCommandHook(1, 1, 1);
    zoomed->windowMin = {-10, -7.5, 0};
    zoomed->windowMax = {10, 7.5, 0};
    InvalidateViewRect(window, 0, 0, -1, -1);
    plat::UpdateWindow(GetViewWindowHandle(window));
    return true;
  };
  SetToolInputHooks(hooks);
  int ax, ay, bx, by;
  Screen({0, 0, 0}, &ax, &ay);
  Screen({4, 2, 0}, &bx, &by);
  std::vector<JournalRecord> r;
  time_ += 5000;
  Add(r, plat::WM_MOUSEMOVE, ax, ay);
  Add(r, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
  Add(r, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
  r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 'z'));
  Add(r, plat::WM_MOUSEMOVE, bx + 20, by + 10, plat::MK_LBUTTON);
  Add(r, plat::WM_MOUSEMOVE, bx + 30, by + 12, plat::MK_LBUTTON);
  Add(r, plat::WM_LBUTTONUP, bx + 30, by + 12);
  Add(r, plat::WM_MOUSEMOVE, bx + 30, by - 20);
  time_ += 3000;
  Add(r, plat::WM_LBUTTONDOWN, bx + 30, by - 20, plat::MK_LBUTTON);
  Add(r, plat::WM_LBUTTONUP, bx + 30, by - 20);
  JournalPlayRecords(r);
  Pt3D points[3];
  double height = 1;
  Pt3D frame[3] = {kFrame[0], kFrame[1], kFrame[2]};
  ASSERT_EQ(BoxDragInput(1068, points, &height, frame), 1);
  JournalStopPlayback();
  Drain();
  const std::vector<std::uint32_t> after = Pixels();
  InvalidateViewRect(id, 0, 0, -1, -1);
  Drain();
  EXPECT_EQ(after, Pixels()) << "a repaint finds nothing of the box left to take away";
}

}  // namespace
