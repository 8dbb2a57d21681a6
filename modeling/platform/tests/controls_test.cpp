// Built-in controls driven as the user drives them.
#include <gtest/gtest.h>

#include <vector>

#include "plat/control.h"
#include "window_fixture.h"

namespace {

using plattest::WindowTest;

class ControlsTest : public WindowTest {
 protected:
  // A click on the box, as the user makes it.
  void Click(plat::Wnd box) {
    plat::test::Mouse(box, plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
    plat::test::Mouse(box, plat::WM_LBUTTONUP, {5, 5}, 0);
    plattest::Drain();
  }
  int State(plat::Wnd box) { return static_cast<int>(plat::SendMessage(box, plat::BM_GETCHECK, 0, 0)); }
  plat::Wnd Box(std::uint32_t kind) {
    return plat::CreateWindow(plat::kButtonClass, "box", plat::WS_CHILD | plat::WS_VISIBLE | kind, 0,
                              {5, 5, 120, 25}, wnd, 301);
  }
};

TEST_F(ControlsTest, CheckBoxesStepInTheNativeOrder) {
  const plat::Wnd three = Box(plat::BS_AUTO3STATE);
  ASSERT_NE(three, 0);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Click(three);
    seen.push_back(State(three));
  }
  // Cleared, checked, indeterminate, cleared again.
  const std::vector<int> threeOrder{plat::BST_CHECKED, plat::BST_INDETERMINATE, plat::BST_UNCHECKED,
                                    plat::BST_CHECKED};
  EXPECT_EQ(seen, threeOrder);
  plat::DestroyWindow(three);

  // A two-state box the program set to indeterminate is cleared by a click.
  const plat::Wnd two = Box(plat::BS_AUTOCHECKBOX);
  plat::SendMessage(two, plat::BM_SETCHECK, plat::BST_INDETERMINATE, 0);
  ASSERT_EQ(State(two), static_cast<int>(plat::BST_INDETERMINATE));
  Click(two);
  EXPECT_EQ(State(two), static_cast<int>(plat::BST_UNCHECKED));
  Click(two);
  EXPECT_EQ(State(two), static_cast<int>(plat::BST_CHECKED));
  Click(two);
  EXPECT_EQ(State(two), static_cast<int>(plat::BST_UNCHECKED));
  plat::DestroyWindow(two);
}

// Multi-line edits: the selection decides where typing goes, and the
// alignment styles are taken.
TEST_F(ControlsTest, MultiLineEditTypesAtTheSelection) {
  struct Case {
    const char* name;
    std::intptr_t start, end;
    const char* typed;
  };
  const Case cases[] = {
      {"caret at the end", 3, 3, "abcd"},
      {"caret at the start", 0, 0, "dabc"},
      {"selection replaced", 1, 2, "adc"},
      {"end beyond the text", 3, 99, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const plat::Wnd edit = plat::CreateWindow(plat::kEditClass, "abc",
                                              plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_MULTILINE | 0x0001, 0,
                                              {5, 5, 120, 45}, wnd, 302);
    ASSERT_NE(edit, 0);
    plat::SendMessage(edit, plat::EM_SETSEL, static_cast<std::uintptr_t>(c.start), c.end);
    plat::SendMessage(edit, plat::WM_CHAR, 'd', 0);
    char text[16] = {};
    plat::GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, c.typed);
    plat::DestroyWindow(edit);
  }
}

// A multi-line edit keeps its limit as a line edit does: typing and set
// texts stop at it, and a lower limit cuts the text already there.
TEST_F(ControlsTest, MultiLineEditKeepsItsLimit) {
  const plat::Wnd edit = plat::CreateWindow(plat::kEditClass, "abcdef",
                                            plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_MULTILINE, 0,
                                            {5, 5, 120, 45}, wnd, 303);
  ASSERT_NE(edit, 0);
  EXPECT_EQ(plat::SendMessage(edit, plat::EM_GETLIMITTEXT, 0, 0), 30000);
  plat::SendMessage(edit, plat::EM_LIMITTEXT, 4, 0);
  EXPECT_EQ(plat::SendMessage(edit, plat::EM_GETLIMITTEXT, 0, 0), 4);
  char text[16] = {};
  plat::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "abcd");
  plat::SetWindowText(edit, "12345678");
  plat::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "1234");
  plat::SendMessage(edit, plat::EM_SETSEL, 4, 4);
  plat::SendMessage(edit, plat::WM_CHAR, 'x', 0);
  plat::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "1234");
  plat::DestroyWindow(edit);
}

}  // namespace

namespace {

// Controls moved and shown inside a window are drawn by the toolkit: a
// paint request for one is answered once, so the queue empties instead of
// asking for paints forever (which would starve every other input).
TEST_F(ControlsTest, MovedControlsAskForPaintOnlyOnce) {
  const char* const classes[] = {plat::kEditClass, plat::kStaticClass, plat::kButtonClass};
  std::vector<plat::Wnd> controls;
  for (const char* cls : classes) {
    const plat::Wnd control = plat::CreateWindow(cls, "x", plat::WS_CHILD, 0, {0, 0, 10, 10}, wnd, 0);
    ASSERT_NE(control, 0) << cls;
    plat::MoveWindow(control, {5, 5, 70, 25}, true);
    plat::ShowWindow(control, plat::SW_SHOW);
    controls.push_back(control);
  }
  int messages = 0;
  plat::Msg msg;
  while (messages < 500 && plat::PeekMessage(msg)) {
    ++messages;
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  EXPECT_LT(messages, 500) << "the queue never emptied";
  for (const plat::Wnd control : controls) {
    plat::Rect update{};
    EXPECT_FALSE(plat::GetUpdateRect(control, &update));
    plat::DestroyWindow(control);
  }
}

// A drop-down list is made with a rectangle that also holds its dropped
// list: the closed box stays at the top with a box's height, so the controls
// laid out below it are not covered, and its chosen text shows inside it.
TEST_F(ControlsTest, ADropDownListKeepsItsClosedHeight) {
  const plat::Wnd combo = plat::CreateWindow(plat::kComboBoxClass, "", plat::WS_CHILD | plat::WS_VISIBLE |
                                             plat::CBS_DROPDOWNLIST | plat::CBS_HASSTRINGS, 0, {10, 20, 200, 140},
                                             wnd, 302);
  ASSERT_NE(combo, 0);
  plat::Rect placed{};
  ASSERT_TRUE(plat::GetClientRect(combo, &placed));
  EXPECT_EQ(placed.Width(), 190);
  EXPECT_GT(placed.Height(), 10);
  EXPECT_LT(placed.Height(), 60);
  plat::MoveWindow(combo, {10, 20, 200, 220}, true);
  ASSERT_TRUE(plat::GetClientRect(combo, &placed));
  EXPECT_LT(placed.Height(), 60);
  plat::DestroyWindow(combo);
}

}  // namespace
