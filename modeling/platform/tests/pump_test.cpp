#include <functional>
#include <atomic>
#include <chrono>
#include <thread>

#include "plat/menu.h"
#include "window_fixture.h"

using namespace plat;
using plattest::Drain;
using plattest::Log;

namespace {

class PumpTest : public plattest::WindowTest {};

std::vector<std::uint32_t> NextMessages(int count) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < count; ++i) {
    Msg msg;
    if (!GetMessage(msg)) break;
    out.push_back(msg.message);
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  return out;
}

void WaitPast(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  test::ProcessToolkitEvents();
}

TEST_F(PumpTest, CharacterFollowsItsKeyDownBeforeLaterInput) {
  test::Key(wnd, 'A', "a");
  test::Mouse(wnd, WM_MOUSEMOVE, {5, 6});
  Msg msg;
  ASSERT_TRUE(GetMessage(msg));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(msg.wParam, std::uintptr_t{'A'});
  EXPECT_TRUE(TranslateMessage(msg));
  DispatchMessage(msg);
  ASSERT_TRUE(GetMessage(msg));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, std::uintptr_t{'a'});
  DispatchMessage(msg);
  ASSERT_TRUE(GetMessage(msg));
  EXPECT_EQ(msg.message, WM_MOUSEMOVE);
  EXPECT_EQ(PointX(msg.lParam), 5);
  EXPECT_EQ(PointY(msg.lParam), 6);
}

// A character whose key has no key number (a key of the keyboard layout's
// own, typed through it) reaches the window as its character alone.
TEST_F(PumpTest, ACharacterWithoutAKeyNumberComesAsItsCharacter) {
  test::Key(wnd, 0, "\xC2\xB0");
  test::Key(wnd, 0, "\xC3\x9F");
  Msg msg;
  for (const std::uintptr_t code : {std::uintptr_t{0xB0}, std::uintptr_t{0xDF}}) {
    ASSERT_TRUE(GetMessage(msg));
    EXPECT_EQ(msg.message, WM_CHAR);
    EXPECT_EQ(msg.wParam, code);
    DispatchMessage(msg);
  }
  EXPECT_FALSE(PeekMessage(msg)) << "no key message of its own";
}

// Nothing else is heard of a pointer that leaves for the desktop.
TEST_F(PumpTest, ThePointerLeavingTheWindowIsQueued) {
  test::Leave(wnd);
  Msg msg;
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_MOUSELEAVE);
  EXPECT_EQ(msg.wnd, wnd);
}

TEST_F(PumpTest, KeyWithoutStoredEventIsRebuilt) {
  PostMessage(wnd, WM_KEYDOWN, VK_RETURN, 1);
  PostMessage(wnd, WM_KEYDOWN, VK_F1, 1);
  EXPECT_EQ(NextMessages(3), (std::vector<std::uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
  ASSERT_GE(Log().size(), 2u);
  EXPECT_EQ(Log()[1].message, WM_CHAR);
  EXPECT_EQ(Log()[1].wParam, std::uintptr_t{13});
  Msg msg;
  EXPECT_FALSE(PeekMessage(msg)) << "F1 makes no character";
}

TEST_F(PumpTest, QueuedThenPaintThenTimer) {
  ASSERT_NE(SetTimer(wnd, 7, 1, nullptr), 0u);
  WaitPast(20);
  InvalidateRect(wnd, nullptr, false);
  PostMessage(wnd, WM_USER, 0, 0);
  EXPECT_EQ(QueueStatus() & (QS_POSTMESSAGE | QS_PAINT | QS_TIMER), QS_POSTMESSAGE | QS_PAINT | QS_TIMER);
  const auto got = NextMessages(3);
  KillTimer(wnd, 7);
  EXPECT_EQ(got, (std::vector<std::uint32_t>{WM_USER, WM_PAINT, WM_TIMER}));
}

// The messages the queue makes up carry the pointer's place as input does:
// a tool reading the cursor from a repaint finds it where it was last seen,
// not at the screen's corner.
TEST_F(PumpTest, PaintsAndTimersCarryThePointersLastPlace) {
  test::Mouse(wnd, WM_MOUSEMOVE, {25, 36});
  Msg move;
  ASSERT_TRUE(GetMessage(move));
  ASSERT_EQ(move.message, WM_MOUSEMOVE);
  DispatchMessage(move);
  ASSERT_NE(SetTimer(wnd, 8, 1, nullptr), 0u);
  WaitPast(20);
  InvalidateRect(wnd, nullptr, false);
  for (const std::uint32_t kind : {WM_PAINT, WM_TIMER}) {
    Msg msg;
    ASSERT_TRUE(GetMessage(msg));
    EXPECT_EQ(msg.message, kind);
    EXPECT_EQ(msg.pt.x, move.pt.x) << kind;
    EXPECT_EQ(msg.pt.y, move.pt.y) << kind;
    DispatchMessage(msg);
  }
  KillTimer(wnd, 8);
}

std::atomic<int> gTicks{0};
Wnd gTickTarget = 0;
void CountTick() {
  if (++gTicks == 3) PostMessage(gTickTarget, WM_USER + 1, 0, 0);
}

TEST_F(PumpTest, TimerTicksWhileWaitingAndNeverEndsTheWait) {
  gTicks = 0;
  gTickTarget = wnd;
  const std::uint32_t id = SetTimer(0, 0, 16, CountTick);
  ASSERT_NE(id, 0u);
  Msg msg;
  int timerMessages = 0;
  while (GetMessage(msg)) {
    if (msg.message != WM_TIMER) break;
    EXPECT_EQ(msg.wnd, 0);
    ++timerMessages;
    DispatchMessage(msg);
  }
  KillTimer(0, id);
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_EQ(gTicks, 3);
  EXPECT_EQ(timerMessages, 3);
}

TEST_F(PumpTest, EmptyPeekReportsIdleWithoutWaiting) {
  Msg msg;
  msg.message = 0xBEEF;
  EXPECT_FALSE(PeekMessage(msg));
  EXPECT_EQ(msg.message, 0xBEEFu) << "an empty peek leaves the record alone";
  EXPECT_EQ(QueueStatus(), 0u);
}

TEST_F(PumpTest, PeekRangeTakesOnlyMatchingMessages) {
  PostMessage(wnd, WM_USER, 0, 0);
  test::Key(wnd, VK_ESCAPE, "\x1b");
  Msg msg;
  ASSERT_TRUE(PeekMessage(msg, WM_KEYDOWN, WM_KEYDOWN, false));
  EXPECT_EQ(msg.wParam, std::uintptr_t{VK_ESCAPE});
  ASSERT_TRUE(PeekMessage(msg, WM_KEYDOWN, WM_KEYDOWN, true));
  EXPECT_FALSE(PeekMessage(msg, WM_KEYDOWN, WM_KEYDOWN, true));
  ASSERT_TRUE(PeekMessage(msg));
  EXPECT_EQ(msg.message, WM_USER);
}

// Escape closing a pop-up menu is the menu's: its release does not reach the
// window below as a key of its own, while a later Escape there does.
TEST_F(PumpTest, TheReleaseOfAKeyAPopupMenuTookIsNotQueued) {
  EXPECT_EQ(test::TrackMenuPlaying(wnd, [] { test::KeyInPopup(VK_ESCAPE); }), 0u);
  test::KeyUp(wnd, VK_ESCAPE);
  Msg msg;
  EXPECT_FALSE(PeekMessage(msg, WM_KEYUP, WM_KEYUP, true)) << "the menu's Escape";

  test::Key(wnd, VK_ESCAPE, "\x1b");
  test::KeyUp(wnd, VK_ESCAPE);
  ASSERT_TRUE(PeekMessage(msg, WM_KEYUP, WM_KEYUP, true));
  EXPECT_EQ(msg.wParam, std::uintptr_t{VK_ESCAPE});
}

// Alt pressed over the window opens a menu and is let go there: it is up
// for the program's windows too, or every later Ctrl key would be read as
// Ctrl+Alt and every digit as Alt with it.
TEST_F(PumpTest, AKeyLetGoOverAMenuIsUpForThePrograms) {
  test::Key(wnd, VK_MENU, "");
  EXPECT_NE(AsyncKeyState(VK_MENU) & 0x8000, 0);
  EXPECT_EQ(test::TrackMenuPlaying(wnd,
                                   [] {
                                     test::KeyUpInPopup(VK_MENU);
                                     test::KeyInPopup(VK_ESCAPE);
                                   }),
            0u);
  EXPECT_EQ(AsyncKeyState(VK_MENU) & 0x8000, 0);
  Drain();
}

// Ctrl let go while a box was being shown (the window system gave the
// release to no window of the program) is up at the next key or button
// event, which comes with the modifiers really held; a Ctrl still held stays
// down.
TEST_F(PumpTest, ACtrlLetGoUnseenIsUpAtTheNextEvent) {
  test::ModifiersComeWithEvents(1);
  struct Case {
    const char* what;
    std::function<void()> next;
    bool ctrlStillHeld;
  } const cases[] = {
      {"a key, Ctrl up", [this] { test::KeyWithModifiers(wnd, 'A', true, false); }, false},
      {"a key, Ctrl held", [this] { test::KeyWithModifiers(wnd, 'A', true, true); }, true},
      {"a click, Ctrl up", [this] { test::Mouse(wnd, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::KeyWithModifiers(wnd, VK_CONTROL, true, true);
    EXPECT_NE(AsyncKeyState(VK_CONTROL) & 0x8000, 0);
    c.next();
    EXPECT_EQ((AsyncKeyState(VK_CONTROL) & 0x8000) != 0, c.ctrlStillHeld);
    test::KeyWithModifiers(wnd, 'A', false, c.ctrlStillHeld);
    test::KeyWithModifiers(wnd, VK_CONTROL, false, false);
    test::Mouse(wnd, WM_LBUTTONUP, {5, 5});
    Drain();
  }
  test::ModifiersComeWithEvents(-1);
}

TEST_F(PumpTest, SentMessageRunsAtOnceAndPostedKeepTheirOrder) {
  PostMessage(wnd, WM_USER + 1, 1, 0);
  PostMessage(wnd, WM_USER + 2, 2, 0);
  EXPECT_EQ(SendMessage(wnd, WM_USER + 3, 3, 0), 0);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].message, WM_USER + 3);
  EXPECT_EQ(NextMessages(2), (std::vector<std::uint32_t>{WM_USER + 1, WM_USER + 2}));
  EXPECT_FALSE(PostMessage(999999, WM_USER, 0, 0)) << "no such window";
}

TEST_F(PumpTest, PostFromAnotherThreadWakesAWaitingGet) {
  std::thread poster([w = wnd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessage(w, WM_USER + 5, 55, 0);
  });
  Msg msg;
  ASSERT_TRUE(GetMessage(msg));
  poster.join();
  EXPECT_EQ(msg.message, WM_USER + 5);
  EXPECT_EQ(msg.wParam, 55u);
}

TEST(TickCount, MonotonicSixtyFourBitWallTime) {
  static_assert(sizeof(TickCount64()) == 8);
  const std::uint64_t a = TickCount64();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // sleeping uses no processor time
  const std::uint64_t b = TickCount64();
  EXPECT_GE(b - a, 30u);
  std::uint64_t last = b;
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t now = TickCount64();
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
