#include "plat/capture.h"

#include <algorithm>

#include "window_fixture.h"

using namespace plat;

namespace {

class CaptureTest : public plattest::WindowTest {
 protected:
  void SetUp() override {
    plattest::WindowTest::SetUp();
    other = CreateWindow(kClass, "other", WS_POPUP | WS_VISIBLE, 0, {300, 10, 400, 110}, 0, 0);
    ASSERT_NE(other, 0);
    plattest::Drain();
  }
  void TearDown() override {
    ReleaseCapture();
    DestroyWindow(other);
    plattest::WindowTest::TearDown();
  }
  Msg NextMouse() {
    Msg msg;
    while (GetMessage(msg))
      if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return msg;
    return {};
  }
  Wnd other = 0;
};

TEST_F(CaptureTest, MouseOfAnotherWindowGoesToTheHolderInItsCoordinates) {
  EXPECT_EQ(SetCapture(wnd), 0);
  EXPECT_EQ(GetCapture(), wnd);
  test::Mouse(other, WM_LBUTTONUP, {5, 7});
  const Msg up = NextMouse();
  EXPECT_EQ(up.wnd, wnd) << "the release of a drag that left the window still ends in it";
  EXPECT_EQ(up.message, WM_LBUTTONUP);
  // The other window lies 290 pixels to the right of the holder.
  EXPECT_EQ(PointX(up.lParam), 295);
  EXPECT_EQ(PointY(up.lParam), 7);

  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), 0);
  test::Mouse(other, WM_MOUSEMOVE, {1, 1});
  EXPECT_EQ(NextMouse().wnd, other);
}

TEST_F(CaptureTest, AMissingOrDestroyedWindowHoldsNothing) {
  EXPECT_EQ(SetCapture(987654), 0);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_FALSE(ReleaseCapture());
  SetCapture(other);
  DestroyWindow(other);
  other = 0;
  EXPECT_EQ(GetCapture(), 0);
}

// A window disabled while it or a window inside it holds the capture (a
// modal box opened by a press) would never hear the press's release: the
// holder is told the press ended and the capture goes, so that the box
// itself gets the next presses. A capture outside the disabled window stays,
// and so does one while the window is enabled again.
TEST_F(CaptureTest, DisablingTheHolderOrItsParentCancelsTheCapture) {
  const Wnd child = CreateWindow(kClass, "child", WS_CHILD | WS_VISIBLE, 0, {0, 0, 50, 50}, wnd, 1);
  ASSERT_NE(child, 0);
  const Wnd owned = CreateWindow(kClass, "owned", WS_POPUP | WS_VISIBLE, 0, {400, 10, 450, 60}, wnd, 0);
  ASSERT_NE(owned, 0);
  const auto cancelled = [](Wnd w) {
    return std::count_if(plattest::Log().begin(), plattest::Log().end(),
                         [w](const plattest::Logged& l) { return l.wnd == w && l.message == WM_CANCELMODE; });
  };
  struct Case {
    const char* what;
    Wnd holder, disabled;
    bool cancels;
  } const cases[] = {
      {"the holder itself", wnd, wnd, true},
      {"the holder's parent", child, wnd, true},
      {"another top-level window", other, wnd, false},
      {"a window it owns is not inside it", owned, wnd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plattest::Log().clear();
    SetCapture(c.holder);
    EnableWindow(c.disabled, false);
    EXPECT_EQ(GetCapture(), c.cancels ? 0 : c.holder);
    EXPECT_EQ(cancelled(c.holder), c.cancels ? 1 : 0);
    EnableWindow(c.disabled, true);
    EXPECT_EQ(cancelled(c.holder), c.cancels ? 1 : 0) << "enabling cancels nothing";
    ReleaseCapture();
  }
  // The release that follows reaches the window under the pointer.
  SetCapture(child);
  EnableWindow(wnd, false);
  EnableWindow(wnd, true);
  test::Mouse(other, WM_LBUTTONUP, {5, 7});
  EXPECT_EQ(NextMouse().wnd, other);
  DestroyWindow(owned);
  DestroyWindow(child);
}

}  // namespace
