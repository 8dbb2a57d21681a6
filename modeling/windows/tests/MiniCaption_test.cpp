// The palette caption bar: its parts, drawing, boxes and dragging, driven by
// the pump's mouse messages.
#include <gtest/gtest.h>

#include <vector>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/MiniCaption.h"

using namespace plat;

namespace {

// One message the window procedure took for itself; wParam is kept so that a test can read the
// command id from a WM_COMMAND.
struct Seen {
  std::uint32_t message;
  std::uintptr_t wParam;
};
// Global because the window procedure is a free function with no way to the fixture. SetUp empties
// it, so a test counts only its own messages.
std::vector<Seen> gSeen;

// MiniCaption_RouteClientMouse gets each message first, and what it takes is never recorded. A
// WM_LBUTTONDOWN in gSeen therefore means that the caption code declined the press.
std::intptr_t PaletteProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (std::intptr_t result = 0; MiniCaption_RouteClientMouse(wnd, message, lParam, &result)) return result;
  switch (message) {
    // Creation and destruction are passed on under their non-client names, so the caption code is
    // told of both although this procedure handles the client ones.
    case WM_CREATE: MiniCaptionWndProc(wnd, WM_NCCREATE, 0, 0); return 0;
    case WM_DESTROY: MiniCaptionWndProc(wnd, WM_NCDESTROY, 0, 0); return 0;
    // Recorded and swallowed: WM_CLOSE does not destroy the window here, so a test can go on using
    // it after the close box was clicked.
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_LBUTTONDOWN: gSeen.push_back({message, wParam}); return 0;
    default: return MiniCaptionWndProc(wnd, message, wParam, lParam);
  }
}

constexpr std::uint32_t kBase = WS_POPUP | WS_BORDER;

class MiniCaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnsureApplication());
    RegisterClass("MiniCaptionTestPalette", PaletteProc, 0, 8, 0, 0);
    gSeen.clear();
  }
  // wnd is still 0 if no palette was made. The queue is emptied without dispatching, so that
  // leftover mouse messages cannot reach the next test.
  void TearDown() override {
    if (wnd) DestroyWindow(wnd);
    Msg msg;
    while (PeekMessage(msg)) {
    }
  }
  // A palette whose client area is 100 x 60 at (200, 150).
  Wnd Make(std::uint32_t style, const char* title = "Tools") {
    wnd = CreateWindow("MiniCaptionTestPalette", title, style, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, {200, 150, 300, 210}, 0,
                       0);
    // The adjustment needs an existing window, hence the second step: the wanted client rectangle
    // is grown by the border and bar, and the window is moved to the result.
    Rect r{200, 150, 300, 210};
    MiniCaption_AdjustWindowRect(wnd, &r);
    MoveWindow(wnd, r, false);
    return wnd;
  }
  // The centre of a screen rectangle in client coordinates, the form in which the mouse messages
  // carry their position.
  Point Local(const Rect& screenRect) {
    Point p{(screenRect.left + screenRect.right) / 2, (screenRect.top + screenRect.bottom) / 2};
    ScreenToClient(wnd, &p);
    return p;
  }
  // Sent, not posted: the call returns only after the press has been handled in full, including
  // any tracking that reads the queue. Moves and the release must therefore be queued before it.
  void Press(Point client) { SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(client.x, client.y)); }
  void QueueRelease(Point client) { PostMessage(wnd, WM_LBUTTONUP, 0, MakeLParam(client.x, client.y)); }
  Wnd wnd = 0;
};

TEST_F(MiniCaptionTest, ThicknessComesFromTheSystemCaption) {
  EXPECT_EQ(MiniCaption_ThicknessFor(18), 10);
  Make(kBase | WS_SYSMENU | kMiniCaptionTop);
  // The reported thickness is one more than the 10 rows the bar adds to the window: 60 + 2 + 10 =
  // 72 high.
  EXPECT_EQ(MiniCaption_GetThickness(wnd), 11);
  Rect window;
  ASSERT_TRUE(GetWindowRect(wnd, &window));
  EXPECT_EQ(window.Width(), 100 + 2) << "the border on both sides";
  EXPECT_EQ(window.Height(), 60 + 2 + 10) << "the border and the bar";
}

TEST_F(MiniCaptionTest, HitTestsFindTheBarAndItsBoxes) {
  const Rect window{0, 0, 200, 100};
  const std::uint32_t top = kBase | WS_SYSMENU | kMiniCaptionTop | kMiniCaptionZoomBox;
  const struct {
    std::uint32_t style;
    Point at;
    // The answer handed in for the point; the cases show that HTCLIENT and HTBORDER come back
    // unchanged, while HTNOWHERE over the bar is replaced by a part of it.
    int defaultHit;
    int expected;
  } cases[] = {
      {top, {3, 3}, HTNOWHERE, kHitSysMenu},
      {top, {100, 5}, HTNOWHERE, kHitCaption},
      {top, {195, 5}, HTNOWHERE, kHitMaxButton},
      {top, {100, 50}, HTCLIENT, HTCLIENT},
      {kBase | kMiniCaptionTop, {3, 3}, HTNOWHERE, kHitCaption},  // no close box: the bar drags
      {kBase | WS_SYSMENU | kMiniCaptionLeft, {5, 95}, HTNOWHERE, kHitCaption},
      {kBase | WS_SYSMENU | kMiniCaptionLeft, {5, 3}, HTNOWHERE, kHitSysMenu},
      {kBase, {0, 50}, 10, HTNOWHERE},  // sizing borders are refused
      {kBase, {0, 50}, 17, HTNOWHERE},
      {kBase, {0, 50}, HTBORDER, HTBORDER},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MiniCaption_HitTestFor(window, c.style, 10, c.at, c.defaultHit), c.expected)
        << "style " << std::hex << c.style << " at " << std::dec << c.at.x << "," << c.at.y;
  // For a bar of 10 at the left, the smallest size is 17 wide and 29 high.
  const Point left = MiniCaption_MinTrackSize(WS_THICKFRAME | WS_SYSMENU | kMiniCaptionLeft, 10);
  EXPECT_EQ(left.x, 10 + 2 * 4 - 1);
  EXPECT_EQ(left.y, 9 + 20);
}

TEST_F(MiniCaptionTest, BarIsDrawnWithRaisedBoxes) {
  Make(kBase | WS_SYSMENU | kMiniCaptionTop | kMiniCaptionZoomBox);
  SendMessage(wnd, WM_NCPAINT, 0, 0);
  // Fetched once and read again after the pressed box is drawn, so the view has to show the live
  // pixels, not a copy.
  const ImageView view = GetSurface(wnd);
  ASSERT_NE(view.bits, nullptr);
  Rect close, zoom, bar;
  ASSERT_TRUE(MiniCaption_GetCloseBoxRect(wnd, &close));
  ASSERT_TRUE(MiniCaption_GetZoomBoxRect(wnd, &zoom));
  ASSERT_TRUE(MiniCaption_GetCaptionRect(wnd, &bar));
  const Point c = Local(close);
  EXPECT_EQ(view.Pixel(c.x, c.y) & 0xFFFFFF, 0xC0C0C0u) << "the close box face";
  // The light edge is looked for one pixel inside the close box, but on the very corner of the
  // zoom box below.
  Point closeCorner{close.left + 1, close.top + 1};
  ScreenToClient(wnd, &closeCorner);
  EXPECT_EQ(view.Pixel(closeCorner.x, closeCorner.y) & 0xFFFFFF, 0xFFFFFFu) << "raised: light top-left edge";
  Point zoomCorner{zoom.left, zoom.top};
  ScreenToClient(wnd, &zoomCorner);
  EXPECT_EQ(view.Pixel(zoomCorner.x, zoomCorner.y) & 0xFFFFFF, 0xFFFFFFu);
  Point face{zoom.left - 2, bar.top};  // clear of the centred title
  ScreenToClient(wnd, &face);
  EXPECT_EQ(view.Pixel(face.x, face.y) & 0xFFFFFF, 0x0A246Au) << "the bar face";

  MiniCaption_DrawCloseBox(wnd, true);
  EXPECT_EQ(view.Pixel(closeCorner.x, closeCorner.y) & 0xFFFFFF, 0x808080u) << "pressed: dark top-left edge";
}

TEST_F(MiniCaptionTest, ZoomBoxCommandsOnlyWhenReleasedInside) {
  Make(kBase | WS_SYSMENU | kMiniCaptionTop | kMiniCaptionZoomBox);
  Rect zoom;
  ASSERT_TRUE(MiniCaption_GetZoomBoxRect(wnd, &zoom));
  const Point inside = Local(zoom);

  // 40 left of and 30 below the box's centre, which is well off a box in so thin a bar.
  QueueRelease({inside.x - 40, inside.y + 30});
  Press(inside);
  EXPECT_TRUE(gSeen.empty()) << "released outside: no command";

  QueueRelease(inside);
  Press(inside);
  // Exactly one entry also shows that the press on the box was not passed on as a client press,
  // and that the abandoned press before it left nothing behind.
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_COMMAND);
  EXPECT_EQ(LoWord(gSeen[0].wParam), kZoomBoxCommand);
}

TEST_F(MiniCaptionTest, CloseBoxClosesAndClientPressesStayClientPresses) {
  Make(kBase | WS_SYSMENU | kMiniCaptionLeft);
  Rect close;
  ASSERT_TRUE(MiniCaption_GetCloseBoxRect(wnd, &close));
  const Point inside = Local(close);
  QueueRelease(inside);
  Press(inside);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_CLOSE);

  gSeen.clear();
  Rect client;
  GetClientRect(wnd, &client);
  // Ten pixels in from the bottom right corner, far from the bar on the left edge.
  Press({client.right - 10, client.bottom - 10});
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_LBUTTONDOWN);
}

// The window has to follow the last pointer position: moves of (20, 10) and then (50, 30) from the
// grab point end at 50 and 30, not at their sum of 70 and 40.
TEST_F(MiniCaptionTest, DraggingTheBarMovesTheWindowWithThePointer) {
  Make(kBase | WS_SYSMENU | kMiniCaptionTop);
  Rect before, bar;
  ASSERT_TRUE(GetWindowRect(wnd, &before));
  ASSERT_TRUE(MiniCaption_GetCaptionRect(wnd, &bar));
  const Point grab = Local(bar);
  PostMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(grab.x + 20, grab.y + 10));
  PostMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(grab.x + 50, grab.y + 30));
  QueueRelease({grab.x + 50, grab.y + 30});
  Press(grab);
  Rect after;
  ASSERT_TRUE(GetWindowRect(wnd, &after));
  EXPECT_EQ(after.left - before.left, 50);
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_TRUE(gSeen.empty());
}

}  // namespace
