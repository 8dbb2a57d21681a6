// The drawing window's scroll bars: their positions follow the view's box
// against the shown entities, and moving them scrolls the view.
#include <gtest/gtest.h>

#include "cad_entities/curves/LineClass.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/ViewScrollBars.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ShellFixture.h"

namespace {

class ViewScrollBarsTest : public ShellTest {
 protected:
  void ShowBox(double x0, double y0, double x1, double y1) {
    gWinView->windowMin = {x0, y0, gWinView->windowMin.z};
    gWinView->windowMax = {x1, y1, gWinView->windowMax.z};
  }
  int Horizontal() const { return plat::GetScrollPos(wnd, plat::SB_HORZ); }
  int Vertical() const { return plat::GetScrollPos(wnd, plat::SB_VERT); }
  void Scroll(std::uint32_t message, std::uint16_t code, std::uint16_t position = 0) const {
    plat::SendMessage(wnd, message, code | (static_cast<std::uintptr_t>(position) << 16), 0);
  }
};

TEST_F(ViewScrollBarsTest, TheBarsShowTheBoxAmongTheEntities) {
  ASSERT_NE(gWinView, nullptr);
  // Nothing shown: the entities' box is the origin.
  ShowBox(-500, 0, 1500, 1000);
  UpdateScrollBars();
  EXPECT_EQ(Horizontal(), 75);
  EXPECT_EQ(Vertical(), 0);

  const Pt3D ends[2] = {{0, 0, 0}, {100, 100, 0}};
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
  struct Case {
    double x0, y0, x1, y1;
    int horizontal, vertical;
  };
  // Boxes smaller than the entities run the bars over their whole range;
  // a box as wide as the entities leaves a bar in the middle.
  const Case cases[] = {
      {0, 0, 50, 50, 0, 100},    {50, 50, 100, 100, 100, 0}, {25, 0, 75, 50, 50, 100},
      {0, 25, 100, 75, 50, 50},  {-100, -100, 200, 200, 50, 50},
  };
  for (const Case& c : cases) {
    ShowBox(c.x0, c.y0, c.x1, c.y1);
    UpdateScrollBars();
    EXPECT_EQ(Horizontal(), c.horizontal) << c.x0 << " " << c.y0;
    EXPECT_EQ(Vertical(), c.vertical) << c.x0 << " " << c.y0;
  }
}

TEST_F(ViewScrollBarsTest, MovingABarScrollsTheViewAndTheBarFollows) {
  const Pt3D ends[2] = {{0, 0, 0}, {100, 100, 0}};
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
  // The box fitted to the window's shape, as scrolling keeps it.
  gWinView->SetWindowFromBox(25, 25, 0, 75, 75, 0);
  gCurView = gWinView;
  const double width = gWinView->windowMax.x - gWinView->windowMin.x;
  const double left = gWinView->windowMin.x, bottom = gWinView->windowMin.y;
  ASSERT_LT(width, 100);

  Scroll(plat::WM_HSCROLL, plat::SB_ENDSCROLL);
  EXPECT_DOUBLE_EQ(gWinView->windowMin.x, left) << "the end of a scroll moves nothing";

  Scroll(plat::WM_HSCROLL, plat::SB_PAGEDOWN);
  EXPECT_NEAR(gWinView->windowMin.x, left + 0.1 * width, 1e-6) << "a page right";
  Scroll(plat::WM_HSCROLL, plat::SB_LINEUP);
  EXPECT_NEAR(gWinView->windowMin.x, left + 0.08 * width, 1e-6) << "a line left";
  Scroll(plat::WM_VSCROLL, plat::SB_PAGEUP);
  EXPECT_NEAR(gWinView->windowMin.y, bottom + 0.1 * (gWinView->windowMax.y - gWinView->windowMin.y), 1e-6);

  // The thumb puts the box where the bar's position says among the entities
  // (0 to 100), keeping the scale; the bars follow.
  Scroll(plat::WM_HSCROLL, plat::SB_THUMBPOSITION, 30);
  EXPECT_NEAR(gWinView->windowMin.x, 0.3 * (100 - width), 1e-6);
  EXPECT_NEAR(gWinView->windowMax.x - gWinView->windowMin.x, width, 1e-6) << "scrolling keeps the scale";
  EXPECT_EQ(Horizontal(), 30);
  Scroll(plat::WM_VSCROLL, plat::SB_THUMBPOSITION, 80);
  EXPECT_EQ(Vertical(), 80);
  Scroll(plat::WM_HSCROLL, plat::SB_TOP);
  EXPECT_NEAR(gWinView->windowMin.x, 0, 1e-6) << "top: the left end";
  EXPECT_EQ(Horizontal(), 0);
  Scroll(plat::WM_HSCROLL, plat::SB_BOTTOM);
  EXPECT_NEAR(gWinView->windowMax.x, 100, 1e-6) << "bottom: the right end";
  EXPECT_EQ(Horizontal(), 100);
  // Tracking shows where the thumb is dragged without moving the view yet.
  Scroll(plat::WM_HSCROLL, plat::SB_THUMBTRACK, 10);
  EXPECT_NEAR(gWinView->windowMax.x, 100, 1e-6);
}

// Switching the window view to a stored view sets the bars for the box it
// shows, as the View menu's marks are set.
TEST_F(ViewScrollBarsTest, SwitchingTheViewSetsTheBars) {
  const Pt3D ends[2] = {{0, 0, 0}, {100, 100, 0}};
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
  SetWindowScrollBar(id, 1, 7);
  SetWindowScrollBar(id, 2, 7);
  ASSERT_EQ(SwitchView(1, 3, nullptr), 3);
  const int horizontal = Horizontal(), vertical = Vertical();
  EXPECT_FALSE(horizontal == 7 && vertical == 7);
  UpdateScrollBars();
  EXPECT_EQ(Horizontal(), horizontal);
  EXPECT_EQ(Vertical(), vertical);
}

// Switching to another drawing window sets that window's bars for its view.
TEST_F(ViewScrollBarsTest, SwitchingTheWindowSetsItsBars) {
  const Pt3D ends[2] = {{0, 0, 0}, {100, 100, 0}};
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
  const short first = id;
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  SetWindowScrollBar(first, 1, 7);
  SetWindowScrollBar(first, 2, 7);
  Window::Activate(Window::Get(first), 1);
  ASSERT_EQ(globals->CurDrawWindow, first);
  const int horizontal = Horizontal(), vertical = Vertical();
  EXPECT_FALSE(horizontal == 7 && vertical == 7);
  UpdateScrollBars();
  EXPECT_EQ(Horizontal(), horizontal);
  EXPECT_EQ(Vertical(), vertical);
}

}  // namespace
