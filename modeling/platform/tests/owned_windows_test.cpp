// Windows owned by another top-level window stay above it, and a window
// disabled by a modal dialog takes no input: a press on it brings the
// dialog forward.
#include "window_fixture.h"

#include "plat/message_box.h"

using namespace plat;
using plattest::Drain;
using plattest::Log;

namespace {

class OwnedWindowsTest : public plattest::WindowTest {
 protected:
  Wnd Make(std::uint32_t style, std::uint32_t exStyle, Wnd owner, Rect rect = {60, 60, 200, 160}) {
    const Wnd made = CreateWindow(kClass, "owned", style, exStyle, rect, owner, 0);
    if (made) made_.push_back(made);
    return made;
  }
  void TearDown() override {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) DestroyWindow(*it);
    WindowTest::TearDown();
  }
  int Count(Wnd target, std::uint32_t message) const {
    int n = 0;
    for (const plattest::Logged& l : Log()) n += l.wnd == target && l.message == message;
    return n;
  }

 private:
  std::vector<Wnd> made_;
};

TEST_F(OwnedWindowsTest, OwnedWindowsAreKeptAboveTheirOwner) {
  struct Case {
    const char* what;
    std::uint32_t style, exStyle;
    bool owned;
  };
  const Case cases[] = {
      {"dialog", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, true},
      {"palette", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, true},
      {"frameless pop-up", WS_POPUP, 0, true},
      {"window of its own", WS_POPUP | WS_CAPTION, 0, false},
  };
  for (const Case& c : cases) {
    const Wnd w = Make(c.style | WS_VISIBLE, c.exStyle, c.owned ? wnd : 0);
    ASSERT_NE(w, 0) << c.what;
    Drain();
    EXPECT_EQ(test::KeptAbove(w), c.owned ? wnd : 0) << c.what;
  }
}

TEST_F(OwnedWindowsTest, OnlyCaptionedWindowsAskForAFrame) {
  struct Case {
    const char* what;
    std::uint32_t style, exStyle;
    bool framed;
  };
  const Case cases[] = {
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, true},
      {"palette", WS_POPUP | WS_BORDER | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false},
      {"tip", WS_POPUP | WS_BORDER, WS_EX_TOPMOST, false},
      {"frameless pop-up", WS_POPUP, 0, false},
  };
  for (const Case& c : cases) {
    const Wnd w = Make(c.style, c.exStyle, wnd);
    ASSERT_NE(w, 0) << c.what;
    EXPECT_EQ(test::AsksForFrame(w), c.framed) << c.what;
  }
}

// A window shown without activation is so for that show only; focus given
// to a window of it while it is hidden activates it when it shows.
TEST_F(OwnedWindowsTest, AShowWithoutActivationHoldsForThatShowUnlessTheWindowHasTheFocus) {
  const Wnd dialog = Make(WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, wnd);
  const Wnd field = Make(WS_CHILD | WS_VISIBLE, 0, dialog, {5, 5, 105, 25});
  const Wnd palette = Make(WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wnd);
  ASSERT_NE(dialog, 0);
  ASSERT_NE(field, 0);
  ASSERT_NE(palette, 0);
  const auto show = [](Wnd w, int how) {
    ShowWindow(w, how);
    Drain();
    const bool quiet = test::ShownWithoutActivating(w);
    ShowWindow(w, SW_HIDE);
    Drain();
    return quiet;
  };
  EXPECT_TRUE(show(dialog, SW_SHOWNA)) << "shown without activation";
  EXPECT_FALSE(show(dialog, SW_SHOW)) << "a later plain show activates";
  SetFocus(field);
  EXPECT_FALSE(show(dialog, SW_SHOWNA)) << "its focused field activates it";
  EXPECT_TRUE(show(dialog, SW_SHOWNA)) << "once";
  EXPECT_TRUE(show(palette, SW_SHOW)) << "a window that takes no activation";
}

TEST_F(OwnedWindowsTest, ADisabledWindowTakesNoInput) {
  const Wnd child = Make(WS_CHILD | WS_VISIBLE, 0, wnd, {5, 5, 105, 85});
  const Wnd dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_DLGMODALFRAME, wnd);
  ASSERT_NE(child, 0);
  ASSERT_NE(dialog, 0);
  Drain();
  EnableWindow(wnd, false);
  Drain();
  // The child takes no input, yet its own switch stays on (what a drawing
  // window under a modal dialog is drawn by).
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(IsWindowEnabledItself(child));
  EXPECT_FALSE(IsWindowEnabledItself(wnd));
  Log().clear();
  for (const Wnd target : {wnd, child}) {
    test::Mouse(target, WM_MOUSEMOVE, {20, 20});
    test::Mouse(target, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
    test::Mouse(target, WM_LBUTTONUP, {20, 20});
    test::Key(target, 'A', "a");
    Drain();
    for (const std::uint32_t message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR})
      EXPECT_EQ(Count(target, message), 0) << "message " << message;
  }
  // Enabled again, the same input arrives.
  EnableWindow(wnd, true);
  Drain();
  Log().clear();
  test::Mouse(child, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
  test::Mouse(child, WM_LBUTTONUP, {20, 20});
  Drain();
  EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(child, WM_LBUTTONUP), 1);
}

}  // namespace

namespace {

// A message box stays in front of the window it was asked for, and one asked
// for by no window in front of the program's main window: a box behind the
// windows it disabled would leave the program looking frozen.
TEST_F(OwnedWindowsTest, MessageBoxesAreKeptAboveTheirOwnerOrTheMainWindow) {
  const Wnd frame = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0);
  ASSERT_NE(frame, 0);
  Drain();
  struct Case {
    const char* what;
    Wnd owner, keptAbove;
  };
  const Case cases[] = {{"owned box", wnd, wnd}, {"box of the program", 0, frame}};
  for (const Case& c : cases) {
    Wnd keptAbove = -1;
    test::PressMessageBoxButtonLater(IDOK, 50, &keptAbove);
    EXPECT_EQ(MessageBox(c.owner, "text", "caption", MB_OK), IDOK) << c.what;
    EXPECT_EQ(keptAbove, c.keptAbove) << c.what;
  }
}

}  // namespace
