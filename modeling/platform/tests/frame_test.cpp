/*
 * Feeds simulated toolkit input to a frame window, its MDI client and a drawing window, and checks
 * the numbered messages and window state that come out. Input made by the test helpers waits in
 * the queue, where PeekMessage shows it in order, while the log holds what window procedures
 * really received. Tests of input therefore read the queue, and tests of closing and destruction
 * read the log. Each test starts from the same three nested windows with an emptied log.
 */
#include <algorithm>

#include "plat/control.h"
#include "plat/menu.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "window_fixture.h"

using namespace plat;
using plattest::Drain;
using plattest::Log;

namespace {

// The windows are nested frame, mdi, child, and the drawing window uses the class that asks for
// double clicks. Destroying the frame takes the other two with it, so TearDown names only the
// frame.
class FrameTest : public plattest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    frame = CreateWindow(kClass, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {0, 0, 800, 600}, 0, 0);
    ASSERT_NE(frame, 0);
    mdi = CreateWindow(kMdiClientClass, "", WS_CHILD | WS_VISIBLE, 0, {0, 0, 700, 500}, frame, 1);
    ASSERT_NE(mdi, 0);
    child = CreateWindow(kDblClass, "Drawing 1", WS_CHILD | WS_VISIBLE, 0, {0, 0, 320, 240}, mdi, 0);
    ASSERT_NE(child, 0);
    Drain();
    // Messages caused by creating and showing the windows are dropped, so that tests can compare
    // the log exactly.
    Log().clear();
  }
  void TearDown() override {
    // A test may have destroyed the frame already. Handles are not reused, so the stale one cannot
    // hit another window.
    DestroyWindow(frame);
    WindowTest::TearDown();
  }
  std::vector<std::uint32_t> MessagesFor(Wnd w) const {
    std::vector<std::uint32_t> out;
    for (const auto& l : Log())
      if (l.wnd == w) out.push_back(l.message);
    return out;
  }
  Wnd frame = 0, mdi = 0, child = 0;
};

TEST_F(FrameTest, WindowsHaveFreshHandlesSlotsAndClientAreas) {
  // Handles grow in the order of creation.
  EXPECT_TRUE(frame < mdi && mdi < child);
  char name[32];
  // The result is the length without the terminator: "mdiclient" has 9 letters.
  EXPECT_EQ(GetClassName(mdi, name, sizeof name), 9);
  EXPECT_STREQ(name, "mdiclient");
  EXPECT_EQ(SendMessage(mdi, WM_MDIGETACTIVE, 0, 0), child);
  Rect rc;
  ASSERT_TRUE(GetClientRect(child, &rc));
  EXPECT_GT(rc.Width(), 0);
  const ImageView surface = GetSurface(child);
  EXPECT_EQ(surface.width, rc.Width());
  EXPECT_EQ(surface.height, rc.Height());

  int anchor = 0;
  // The call returns the slot's previous value, which is 0 in a new window.
  EXPECT_EQ(SetWindowLong(wnd, 8, reinterpret_cast<std::intptr_t>(&anchor)), 0);
  EXPECT_EQ(GetWindowLong(wnd, 8), reinterpret_cast<std::intptr_t>(&anchor)) << "a 64-bit pointer fits a slot";
  EXPECT_EQ(SetWindowLong(wnd, 21, 5), 0) << "beyond the class's extra bytes";
  EXPECT_EQ(GetWindowLong(frame, 0), 0);
}

TEST_F(FrameTest, CloseBoxAsksTheProgramAndDestroyRunsParentFirst) {
  const Wnd drawing = child;
  test::CloseBox(drawing);
  EXPECT_TRUE(IsWindow(drawing)) << "the close box only asks";
  Msg msg;
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_CLOSE);
  DispatchMessage(msg);  // default handling destroys
  EXPECT_FALSE(IsWindow(drawing));
  // WM_CLOSE is logged once although it was queued first: the log records delivery, and the
  // destruction happens inside that delivery.
  EXPECT_EQ(MessagesFor(drawing), (std::vector<std::uint32_t>{WM_CLOSE, WM_DESTROY}));

  const Wnd second = CreateWindow(kClass, "Drawing 2", WS_CHILD | WS_VISIBLE, 0, {0, 0, 100, 100}, mdi, 0);
  EXPECT_GT(second, drawing) << "handles are never reused";
  Log().clear();
  const Wnd mdiBefore = mdi;
  DestroyWindow(frame);
  EXPECT_FALSE(IsWindow(mdiBefore));
  EXPECT_FALSE(IsWindow(second));
  // The MDI client is destroyed too but leaves no entry, as its class is built in and does not
  // write to the test's log. The first drawing window went earlier.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].wnd, frame);
  EXPECT_EQ(Log()[1].wnd, second);
}

TEST_F(FrameTest, MouseInputBecomesNumberedMessages) {
  const struct {
    std::uint32_t sent;
    std::uintptr_t mk;
    std::uint32_t expected;
  } cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, WM_LBUTTONDOWN},
      {WM_LBUTTONUP, MK_SHIFT, WM_LBUTTONUP},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, WM_LBUTTONDBLCLK},  // the drawing class asks for double clicks
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, WM_RBUTTONDOWN},
      {WM_MBUTTONUP, 0, WM_MBUTTONUP},
  };
  for (const auto& c : cases) {
    // The x of -3 lies left of the client area, as during a drag. It travels as the 16-bit word
    // 0xFFFD and must come back with its sign.
    test::Mouse(child, c.sent, {-3, 40}, c.mk);
    Msg msg;
    ASSERT_TRUE(PeekMessage(msg));
    EXPECT_EQ(msg.wnd, child);
    EXPECT_EQ(msg.message, c.expected);
    EXPECT_EQ(msg.wParam, c.mk);
    EXPECT_EQ(PointX(msg.lParam), -3);
    EXPECT_EQ(PointY(msg.lParam), 40);
  }
  test::Mouse(wnd, WM_LBUTTONDBLCLK, {1, 1}, MK_LBUTTON);
  // Both inputs are queued before either is read, so the order of arrival is checked as well.
  test::Wheel(child, {5, 5}, -240);
  Msg msg;
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_LBUTTONDOWN) << "a class without double clicks gets a second press";
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_MOUSEWHEEL);
  // The wheel's turn is a signed value in the high word: -240 is stored as 0xFF10 and would read
  // as 65296 without the cast.
  EXPECT_EQ(static_cast<std::int16_t>(HiWord(msg.wParam)), -240);
}

TEST_F(FrameTest, KeyMessagesCarryRepeatAndTransitionBits) {
  test::Key(child, VK_F5, "", true);
  test::KeyUp(child, VK_F5);
  test::Key(child, VK_OEM_4, "[");
  Msg down, up, bracket;
  ASSERT_TRUE(PeekMessage(down));
  ASSERT_TRUE(PeekMessage(up));
  ASSERT_TRUE(PeekMessage(bracket));
  EXPECT_EQ(down.message, WM_KEYDOWN);
  EXPECT_EQ(down.wParam, std::uintptr_t(VK_F5));
  // The low 16 bits count repeats; bit 30 says the key was already down, and bit 31 marks a
  // release.
  EXPECT_EQ(down.lParam & 0xFFFF, 1);
  EXPECT_NE(down.lParam & (1L << 30), 0) << "auto-repeat";
  EXPECT_EQ(up.message, WM_KEYUP);
  EXPECT_NE(up.lParam & (1L << 31), 0);
  EXPECT_EQ(bracket.wParam, std::uintptr_t(VK_OEM_4));
  // F5 has been released, but no release was sent yet for the bracket key, so only that one reads
  // as down.
  EXPECT_EQ(AsyncKeyState(VK_F5), 0);
  EXPECT_EQ(AsyncKeyState(VK_OEM_4), 0x8000);
  // Key state belongs to no single window, so a key left down could be seen by a later test.
  test::KeyUp(child, VK_OEM_4);
}

// Escape out of a menu leaves the bar, or the frame itself, holding the
// keyboard: Ctrl+O typed then still reaches the program as the frame's key,
// with its Ctrl.
TEST_F(FrameTest, ACtrlKeyTypedWhileTheFrameOrItsMenuBarHoldsTheKeyboardIsQueued) {
  const Menu bar = CreateMenu(false), file = CreateMenu(true);
  ASSERT_TRUE(AppendMenuItem(file, 2, "&Open...\tCtrl+O", 0));
  ASSERT_TRUE(AppendMenuItem(bar, 0, "&File", 0, file));
  ASSERT_TRUE(SetFrameMenu(frame, bar, nullptr, 0));
  for (bool onMenuBar : {true, false}) {
    Drain();
    // Whatever is still queued from the menu's setup or the previous round is thrown away, so that
    // only the typed keys are collected.
    for (Msg drop; PeekMessage(drop);) {
    }
    test::CtrlKeyOnFrame(frame, 'O', onMenuBar);
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> keys;
    for (Msg m; PeekMessage(m);)
      if (m.wnd == frame && (m.message == WM_KEYDOWN || m.message == WM_KEYUP)) keys.emplace_back(m.message, m.wParam);
    // Ctrl has to go down before O and come up after it, or a program that looks at Ctrl when O
    // arrives would miss the shortcut.
    EXPECT_EQ(keys, (std::vector<std::pair<std::uint32_t, std::uintptr_t>>{
                        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'O'}, {WM_KEYUP, 'O'}, {WM_KEYUP, VK_CONTROL}}))
        << (onMenuBar ? "the menu bar" : "the frame");
  }
  DestroyMenu(bar);
  DestroyMenu(file);
}

TEST_F(FrameTest, PaintComesUntilValidated) {
  Rect part{10, 10, 30, 20};
  InvalidateRect(child, &part, false);
  Msg msg;
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_PAINT);
  // Looking at WM_PAINT does not use it up: it comes again for as long as part of the window needs
  // painting. Only the BeginPaint and EndPaint pair below ends it.
  EXPECT_TRUE(PeekMessage(msg)) << "not validated yet";
  Rect update;
  const Dc dc = BeginPaint(child, &update);
  EXPECT_NE(dc, 0);
  // The update rectangle is the invalidated part, not the whole client area.
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.bottom, 20);
  EXPECT_EQ(WindowFromDC(dc), child);
  EXPECT_TRUE(EndPaint(child, dc));
  EXPECT_FALSE(PeekMessage(msg));
}

TEST_F(FrameTest, MessageBoxAnswersThroughTheScriptedSeam) {
  MessageBoxRequest seen;
  SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
    seen = r;
    return IDNO;
  });
  EXPECT_EQ(MessageBox(0, "Could not connect to Server.", "Info", MB_YESNO | MB_TOPMOST | MB_TASKMODAL), IDNO);
  // The answerer refers to the local variable seen, so it is removed before that goes out of
  // scope.
  SetMessageBoxAnswerer(nullptr);
  EXPECT_EQ(seen.text, "Could not connect to Server.");
  EXPECT_EQ(seen.caption, "Info");
  // The flags also carry the topmost and modality bits, so the button set is masked out before
  // comparing.
  EXPECT_EQ(seen.flags & MB_TYPEMASK, MB_YESNO);
}

// A box answered while the toolkit's events are taken in returns at once,
// not at the next input (which its disabled windows would never get).
TEST_F(FrameTest, MessageBoxReturnsAsSoonAsItIsAnswered) {
  // The timer's callback captures nothing, so the flag must be static; it is cleared by hand
  // because it outlives a repeated run of the test.
  static bool lateWake = false;
  lateWake = false;
  // The press is scheduled first because MessageBox does not return until it is answered.
  test::PressMessageBoxButtonLater(IDOK, 50);
  // The timer is the next event a box stuck after its answer would wake to. The answer comes at 50
  // ms and the timer at 3000, so a set flag means the box slept on.
  const std::uint32_t watchdog = SetTimer(0, 0, 3000, [] { lateWake = true; });
  EXPECT_EQ(MessageBox(0, "The value could not be evaluated.", "Data Entry", MB_OK | MB_TASKMODAL), IDOK);
  EXPECT_FALSE(lateWake) << "the box waited for another message after its answer";
  KillTimer(0, watchdog);
  EXPECT_TRUE(IsWindowEnabled(frame)) << "the windows the box disabled are enabled again";
}

// Vertical tiling puts the drawing windows side by side, horizontal tiling
// one above the other: the two requests must not give the same layout.
TEST_F(FrameTest, TilingSplitsTheAreaByTheAskedDirection) {
  // It starts at another place and size than the first window, so equal edges afterwards can only
  // come from the tiling.
  const Wnd second = CreateWindow(kDblClass, "Drawing 2", WS_CHILD | WS_VISIBLE, 0, {30, 30, 200, 150}, mdi, 0);
  ASSERT_NE(second, 0);
  Drain();
  const struct {
    std::uintptr_t flag;
    bool sideBySide;
  } cases[] = {{MDITILE_VERTICAL, true}, {MDITILE_HORIZONTAL, false}};
  for (const auto& c : cases) {
    SendMessage(mdi, WM_MDITILE, c.flag, 0);
    Drain();
    Rect a, b;
    ASSERT_TRUE(GetWindowRect(child, &a));
    ASSERT_TRUE(GetWindowRect(second, &b));
    if (c.sideBySide) {
      EXPECT_EQ(a.top, b.top) << c.flag;
      EXPECT_EQ(a.Height(), b.Height()) << c.flag;
      EXPECT_NE(a.left, b.left) << c.flag;
      // Two spans are apart when the smaller end is not past the larger start. Columns 0 to 350
      // and 350 to 700 give 350 <= 350, so touching edges pass.
      EXPECT_LE(std::min(a.right, b.right), std::max(a.left, b.left)) << "columns do not overlap";
    } else {
      EXPECT_EQ(a.left, b.left) << c.flag;
      EXPECT_EQ(a.Width(), b.Width()) << c.flag;
      EXPECT_NE(a.top, b.top) << c.flag;
      EXPECT_LE(std::min(a.bottom, b.bottom), std::max(a.top, b.top)) << "rows do not overlap";
    }
  }
}

// The keyboard goes to the parent when the window holding it goes, so that
// keys keep reaching the program's windows (and its shortcuts answer).
TEST_F(FrameTest, DestroyingTheFocusedWindowGivesTheKeyboardToItsParent) {
  const Wnd edit = CreateWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 0, {10, 10, 90, 30}, child, 5);
  ASSERT_NE(edit, 0);
  struct Case {
    const char* what;
    Wnd focused, destroyed, expected;
  };
  // The order matters: the text box lies inside the drawing window, which the second case
  // destroys.
  const Case cases[] = {{"a text box of a drawing window", edit, edit, child},
                        {"the last drawing window", child, child, mdi}};
  for (const Case& c : cases) {
    test::ProcessToolkitEvents();
    ASSERT_TRUE(SetFocus(c.focused)) << c.what;
    Drain();
    // The focus must really be on the window about to go, or the check after its destruction would
    // prove nothing.
    ASSERT_EQ(GetFocusWindow(), c.focused) << c.what;
    DestroyWindow(c.destroyed);
    Drain();
    EXPECT_EQ(GetFocusWindow(), c.expected) << c.what;
  }
}

}  // namespace
