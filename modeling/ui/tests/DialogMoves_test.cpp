// A dialog window moved or sized by the user (past the program) hears of it
// as DLG_MOVING / DLG_SIZING, may change the rectangle, and then DLG_MOVED.
#include <vector>

#include "toolkit_fixture.h"

using namespace uitest;

namespace {

class MovedDialog : public zolDialog {
 public:
  MovedDialog() : zolDialog(100, "Moves", Box(200, 150, 400, 300), kDlgNoOwner | kDlgResizable) {}
  void DoDialog(std::int32_t, zolEvent* e) override {
    auto* dlg = dynamic_cast<zolEventDlg*>(e);
    if (!dlg) return;
    reasons.push_back(e->reason);
    if (e->reason == DLG_MOVING) {
      proposed = dlg->windowRect;
      dlg->windowRect.Offset(0, 7);  // keeps the dialog a little lower
      e->handled = 1;
    }
  }
  void LimitWidth(std::uint16_t width) { minWidth = width; }
  std::vector<std::int16_t> reasons;
  zolRect proposed;
};

TEST_F(ToolkitTest, UserMoveOfADialogArrivesAsMovingWithAChangeableRectangle) {
  MovedDialog dlg;
  ASSERT_EQ(dlg.RunLoop(), 1);
  Drain();
  dlg.reasons.clear();
  plat::Rect before;
  ASSERT_TRUE(plat::GetWindowRect(dlg.GetSysObj(), &before));

  plat::test::UserPlaceWindow(dlg.GetSysObj(), {before.left + 40, before.top + 30, before.right + 40, before.bottom + 30});
  Drain();
  ASSERT_FALSE(dlg.reasons.empty());
  EXPECT_EQ(dlg.reasons.front(), DLG_MOVING);
  EXPECT_EQ(dlg.proposed.left, before.left + 40);
  EXPECT_EQ(dlg.proposed.top, before.top + 30);
  plat::Rect after;
  ASSERT_TRUE(plat::GetWindowRect(dlg.GetSysObj(), &after));
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 37) << "the handler's rectangle is applied";
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(dlg.reasons.back(), DLG_MOVED);

  dlg.reasons.clear();
  dlg.SetPosition(zolPoint{50, 60}, 0);
  Drain();
  for (std::int16_t r : dlg.reasons) EXPECT_NE(r, DLG_MOVING) << "the program's own move is no user move";
  dlg.Close();
}

TEST_F(ToolkitTest, UserResizeOfADialogKeepsItsMinimumSize) {
  MovedDialog dlg;
  dlg.LimitWidth(180);
  ASSERT_EQ(dlg.RunLoop(), 1);
  Drain();
  plat::Rect before;
  ASSERT_TRUE(plat::GetWindowRect(dlg.GetSysObj(), &before));
  plat::test::UserPlaceWindow(dlg.GetSysObj(), {before.left, before.top, before.left + 100, before.bottom});
  Drain();
  plat::Rect after;
  ASSERT_TRUE(plat::GetWindowRect(dlg.GetSysObj(), &after));
  EXPECT_GE(after.Width(), 180) << "DLG_SIZING's limit is applied";
  dlg.Close();
}

// A dialog's client area stands where it was asked for, inside the window
// manager's frame; a rectangle read and put back leaves the dialog where it
// was, and a client rectangle given places the client area.
TEST_F(ToolkitTest, ADialogIsPlacedByItsClientAreaOrItsWindowRectangleWithoutCreeping) {
  MovedDialog dlg;
  ASSERT_EQ(dlg.RunLoop(), 1);
  Drain();
  const plat::Wnd window = dlg.GetSysObj();
  const auto clientOrigin = [window] {
    plat::Point origin{0, 0};
    plat::ClientToScreen(window, &origin);
    return origin;
  };
  EXPECT_EQ(clientOrigin().x, 200);
  EXPECT_EQ(clientOrigin().y, 150);

  zolRect first;
  ASSERT_TRUE(dlg.GetRect(first, 0));
  for (int round = 0; round < 3; ++round) {
    zolRect read;
    ASSERT_TRUE(dlg.GetRect(read, 0));
    dlg.SetRect(read, 0, 0);
    Drain();
  }
  zolRect last;
  ASSERT_TRUE(dlg.GetRect(last, 0));
  EXPECT_TRUE(last.Equals(first)) << last.left << " " << last.top << " from " << first.left << " " << first.top;

  dlg.SetPosition(zolPoint{50, 60}, 0);
  Drain();
  plat::Rect outer;
  ASSERT_TRUE(plat::GetWindowRect(window, &outer));
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 60);

  dlg.SetRect(Box(120, 90, 320, 240), 0, 1);
  Drain();
  EXPECT_EQ(clientOrigin().x, 120);
  EXPECT_EQ(clientOrigin().y, 90);
  dlg.Close();
}

}  // namespace
