#include "plat/capture.h"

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

}  // namespace
