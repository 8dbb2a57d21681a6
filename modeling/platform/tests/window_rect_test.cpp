// A window placed with MoveWindow reads back the same rectangle from
// GetWindowRect, for every kind of window, before and after it is shown, so
// that a window put back where it was read stays put.
#include <string>

#include "plat/control.h"
#include "window_fixture.h"

using namespace plat;
using plattest::Drain;

namespace {

struct Kind {
  const char* name;
  std::uint32_t style;
  std::uint32_t exStyle;
  bool child;  // placed in the client coordinates of the test's pop-up window
};

constexpr Kind kKinds[] = {
    {"frame", WS_OVERLAPPEDWINDOW, 0, false},
    {"captioned pop-up", WS_POPUP | WS_CAPTION, 0, false},
    {"frameless pop-up", WS_POPUP, 0, false},
    {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false},
    {"child", WS_CHILD, 0, true},
};

class WindowRectTest : public plattest::WindowTest {
 protected:
  Wnd Make(const Kind& k, Rect rect) {
    const Wnd made = CreateWindow(kClass, k.name, k.style, k.exStyle, rect, k.child ? wnd : 0, 0);
    if (made) made_.push_back(made);
    return made;
  }
  void TearDown() override {
    for (const Wnd w : made_) DestroyWindow(w);
    WindowTest::TearDown();
  }
  // The rectangle GetWindowRect reads for a window placed at rect.
  Rect Expected(const Kind& k, Rect rect) const {
    if (!k.child) return rect;
    Point origin{0, 0};
    ClientToScreen(wnd, &origin);
    return {origin.x + rect.left, origin.y + rect.top, origin.x + rect.right, origin.y + rect.bottom};
  }
  static void Settle() {
    test::ProcessToolkitEvents();
    Drain();
  }

 private:
  std::vector<Wnd> made_;
};

void ExpectRect(const Rect& want, const Rect& got, const std::string& what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST_F(WindowRectTest, MovedWindowsReadTheirRectangleBack) {
  for (const Kind& k : kKinds) {
    const Rect created{30, 40, 230, 190};
    const Wnd w = Make(k, created);
    ASSERT_NE(w, 0) << k.name;
    Rect read;
    ASSERT_TRUE(GetWindowRect(w, &read)) << k.name;
    ExpectRect(Expected(k, created), read, std::string(k.name) + ": as created");

    const Rect hidden{50, 60, 310, 250};
    ASSERT_TRUE(MoveWindow(w, hidden, true)) << k.name;
    ASSERT_TRUE(GetWindowRect(w, &read));
    ExpectRect(Expected(k, hidden), read, std::string(k.name) + ": moved while hidden");

    ShowWindow(w, SW_SHOWNA);
    Settle();
    const Rect shown{70, 45, 390, 285};
    ASSERT_TRUE(MoveWindow(w, shown, true)) << k.name;
    Settle();
    ASSERT_TRUE(GetWindowRect(w, &read));
    ExpectRect(Expected(k, shown), read, std::string(k.name) + ": moved while shown");
  }
}

// Reading a window's rectangle and placing it there again, as saving and
// restoring a layout does, leaves the window where it was.
TEST_F(WindowRectTest, PuttingAWindowBackWhereItWasReadDoesNotCreep) {
  for (const Kind& k : kKinds) {
    if (k.child) continue;  // read in screen, placed in parent coordinates
    const Wnd w = Make(k, {120, 90, 420, 330});
    ASSERT_NE(w, 0) << k.name;
    ShowWindow(w, SW_SHOWNA);
    Settle();
    Rect first;
    ASSERT_TRUE(GetWindowRect(w, &first));
    for (int round = 0; round < 3; ++round) {
      Rect read;
      ASSERT_TRUE(GetWindowRect(w, &read));
      ASSERT_TRUE(MoveWindow(w, read, true));
      Settle();
    }
    Rect last;
    ASSERT_TRUE(GetWindowRect(w, &last));
    ExpectRect(first, last, k.name);
    Rect normal;
    if (GetNormalWindowRect(w, &normal)) ExpectRect(last, normal, std::string(k.name) + ": normal place");
  }
}

// A point of a window's client area is on the screen where the window was
// last placed, at once: a pop-up hidden and moved, or moved while shown,
// is hit-tested and painted at its new place before the display has
// confirmed the move.
TEST_F(WindowRectTest, ClientPointsFollowAMoveAtOnce) {
  for (const Kind& k : kKinds) {
    const Wnd w = Make(k, {30, 40, 230, 190});
    ASSERT_NE(w, 0) << k.name;
    ShowWindow(w, SW_SHOWNA);
    Settle();
    struct Step {
      const char* what;
      bool shown;
      Rect to;
    };
    const Step steps[] = {{"moved while hidden", false, {250, 300, 450, 450}},
                          {"moved while shown", true, {90, 120, 290, 270}}};
    for (const Step& step : steps) {
      ShowWindow(w, step.shown ? SW_SHOWNA : SW_HIDE);
      Settle();
      Rect before;
      ASSERT_TRUE(GetWindowRect(w, &before));
      Point client0{0, 0};
      ClientToScreen(w, &client0);
      ASSERT_TRUE(MoveWindow(w, step.to, false));
      Rect after;
      ASSERT_TRUE(GetWindowRect(w, &after));
      Point client1{0, 0};
      ClientToScreen(w, &client1);
      const std::string what = std::string(k.name) + ": " + step.what;
      EXPECT_EQ(client1.x - client0.x, after.left - before.left) << what;
      EXPECT_EQ(client1.y - client0.y, after.top - before.top) << what;
      Point back = client1;
      ScreenToClient(w, &back);
      EXPECT_EQ(back.x, 0) << what;
      EXPECT_EQ(back.y, 0) << what;
    }
  }
}

}  // namespace
