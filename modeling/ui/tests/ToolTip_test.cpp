// The tooltip window: placement next to the pointer inside the work area,
// and its life from creation to destruction.
#include <gtest/gtest.h>

#include "plat/screen.h"
#include "plat/test.h"
#include "plat/window.h"
#include "toolkit_fixture.h"
#include "ui/zolToolTip.h"
#include "windows/WindowProcs.h"
#include "windows/system/ProgramWindows.h"

namespace {

// Checks where a tooltip rectangle lands around the pointer and how the tooltip window reacts to
// control codes, messages and the toolkit's calls. Placement is plain arithmetic against the real
// work area. The window tests register the window class first, then create, show, hide and destroy
// through ToolTipControl. The window is shared state, so a destroy follows each of them.
TEST(ToolTipPlacement, StaysNextToThePointerAndOnTheScreen) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  plat::Rect area;
  ASSERT_TRUE(plat::WorkArea(&area));
  const int w = 120, h = 18;
  struct Case {
    const char* name;
    int x, y;
    int left, top;
  };
  // The usual place is 6 right of and 16 below the pointer. Without room below, the bottom edge
  // meets the pointer (y - 18); without room to the right, the right edge does (x - 120). A
  // pointer 50 left of the area would give left - 44, which is raised to left.
  const Case cases[] = {
      {"room below and right: right of and below the pointer", area.left + 100, area.top + 100, area.left + 106,
       area.top + 116},
      {"no room below: above the pointer", area.left + 100, area.bottom - 10, area.left + 106, area.bottom - 10 - h},
      {"no room right: left of the pointer", area.right - 50, area.top + 50, area.right - 50 - w, area.top + 66},
      {"left of the screen: pulled in", area.left - 50, area.top + 50, area.left, area.top + 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the size of the incoming rectangle counts; its corner is overwritten.
    plat::Rect rect{5, 5, 5 + w, 5 + h};
    PlaceToolTipRect(c.x, c.y, &rect);
    EXPECT_EQ(rect.Width(), w);
    EXPECT_EQ(rect.Height(), h);
    EXPECT_EQ(rect.left, c.left);
    EXPECT_EQ(rect.top, c.top);
  }
  PlaceToolTipRect(0, 0, nullptr);
}

class ToolTipWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // The tooltip class as the shell registers it, whatever an earlier test left.
    plat::UnregisterClass(kToolTipClass);
    ASSERT_TRUE(plat::RegisterClass(kToolTipClass, ToolTipWindowProc, 0, 4, 0, 0));
  }
  void TearDown() override {
    // This also runs after a test that has destroyed the window itself, so a second destroy must
    // do nothing.
    ToolTipControl(kToolTipDestroy, 0, 0, nullptr);
    uitest::Drain();
  }
};

TEST_F(ToolTipWindowTest, ShowsHidesAndIgnoresWhatItCannotShow) {
  // Before creation every code but create does nothing.
  ToolTipControl(kToolTipShow, 10, 10, "early");
  EXPECT_EQ(ToolTipWindow(), 0);

  ToolTipControl(kToolTipCreate, 0, 0, nullptr);
  const plat::Wnd tip = ToolTipWindow();
  ASSERT_NE(tip, 0);
  EXPECT_FALSE(plat::IsWindowVisible(tip));

  ToolTipControl(kToolTipShow, 200, 150, "Line tool");
  uitest::Drain();
  EXPECT_TRUE(plat::IsWindowVisible(tip));
  plat::Rect client;
  ASSERT_TRUE(plat::GetClientRect(tip, &client));
  const int shortWidth = client.Width();
  EXPECT_GT(shortWidth, 10);

  // An empty text leaves the tooltip as it was; a longer one widens it.
  ToolTipControl(kToolTipShow, 200, 150, "");
  EXPECT_TRUE(plat::IsWindowVisible(tip));
  const std::string longText(400, 'W');
  ToolTipControl(kToolTipShow, 200, 150, longText.c_str());
  ASSERT_TRUE(plat::GetClientRect(tip, &client));
  EXPECT_GT(client.Width(), shortWidth);

  ToolTipControl(7, 0, 0, "unknown code");
  EXPECT_TRUE(plat::IsWindowVisible(tip));
  // A mouse move reaching the tooltip hides it without any hide code being sent.
  ToolTipMessage(tip, plat::WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(plat::IsWindowVisible(tip));

  ToolTipControl(kToolTipDestroy, 0, 0, nullptr);
  EXPECT_EQ(ToolTipWindow(), 0);
  EXPECT_FALSE(plat::IsWindow(tip));
  // With the window gone, hide has nothing to act on and must simply return.
  ToolTipControl(kToolTipHide, 0, 0, nullptr);
}

TEST_F(ToolTipWindowTest, ToolkitTipsGoThroughTheWindow) {
  ToolTipControl(kToolTipCreate, 0, 0, nullptr);
  ShowToolTip(0, 1, 40, 40, "Circle");
  EXPECT_STREQ(LastToolTip(), "Circle");
  EXPECT_TRUE(plat::IsWindowVisible(ToolTipWindow()));
  HideToolTip(1);
  // Hiding resets the remembered text to an empty string, not null, which this comparison would
  // reject.
  EXPECT_STREQ(LastToolTip(), "");
  EXPECT_FALSE(plat::IsWindowVisible(ToolTipWindow()));
}

}  // namespace
