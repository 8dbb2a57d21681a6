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

}  // namespace
