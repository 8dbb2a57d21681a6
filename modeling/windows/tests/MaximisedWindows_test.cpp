// Drawing windows while one of them fills the MDI client: opening, switching
// and closing documents settle, and the message queue goes idle.
#include <gtest/gtest.h>

#include "display/view/ModelWindowData.h"
#include "display/view/View.h"
#include "plat/window.h"
#include "windows/tests/ShellFixture.h"

namespace {

class MaximisedWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    plat::ShowWindow(wnd, plat::SW_SHOWMAXIMIZED);
    ASSERT_TRUE(Settles());
    ASSERT_TRUE(plat::IsZoomed(wnd));
  }
  // Whether the queue runs dry within a few hundred rounds of the pump.
  static bool Settles() {
    for (int i = 0; i < 400; ++i) {
      if (!(plat::QueueStatus() & plat::QS_ALLEVENTS)) return true;
      GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
    }
    return false;
  }
};

TEST_F(MaximisedWindowsTest, NewDocumentsSettleAndTheNewestStaysCurrentAndMaximised) {
  short newest = id;
  for (int round = 0; round < 3; ++round) {
    newest = Window::OpenNew(0);
    ASSERT_GE(newest, 0);
    ASSERT_TRUE(Settles()) << "round " << round << ": the sizes keep changing";
    EXPECT_EQ(globals->CurDrawWindow, newest) << "round " << round;
    EXPECT_TRUE(plat::IsZoomed(GetViewWindowHandle(newest))) << "round " << round;
  }
  // What is shown now stays put: a further pump moves nothing.
  short width = 0, height = 0;
  GetViewWindowSize(newest, &width, &height);
  for (int i = 0; i < 20; ++i) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  short laterWidth = 0, laterHeight = 0;
  GetViewWindowSize(newest, &laterWidth, &laterHeight);
  EXPECT_EQ(laterWidth, width);
  EXPECT_EQ(laterHeight, height);
  EXPECT_GT(width, 0);
  // Every document's views, its stored ones too, keep to its own window's
  // size, current or not.
  for (const short window : {id, newest}) {
    short w = 0, h = 0;
    GetViewWindowSize(window, &w, &h);
    const WindowDocument& document = Window::Get(window)->document;
    EXPECT_EQ(document.view->screenRight - document.view->screenLeft, w) << "window " << window;
    ASSERT_FALSE(document.views->views.empty());
    for (const ViewData& stored : document.views->views) {
      EXPECT_EQ(stored.screenRight - stored.screenLeft, w) << "window " << window << ", view " << stored.Name();
      EXPECT_EQ(stored.screenBottom - stored.screenTop, h) << "window " << window << ", view " << stored.Name();
    }
  }
}

TEST_F(MaximisedWindowsTest, SwitchingAndClosingSettleOnTheChosenDocument) {
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  ASSERT_TRUE(Settles());
  Window::ActivateById(id, 2);
  ASSERT_TRUE(Settles());
  EXPECT_EQ(globals->CurDrawWindow, id);
  ASSERT_TRUE(CloseDocumentWindow(id));
  ASSERT_TRUE(Settles());
  EXPECT_EQ(globals->CurDrawWindow, second);
}

// The documents are shown maximized until the user restores one: closing
// the front one leaves the next maximized too.
TEST_F(MaximisedWindowsTest, ClosingAMaximisedDocumentLeavesTheNextMaximised) {
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  ASSERT_TRUE(Settles());
  ASSERT_TRUE(plat::IsZoomed(GetViewWindowHandle(second)));
  ASSERT_TRUE(CloseDocumentWindow(second));
  ASSERT_TRUE(Settles());
  EXPECT_EQ(globals->CurDrawWindow, id);
  EXPECT_TRUE(plat::IsZoomed(GetViewWindowHandle(id))) << "the next document stays maximized";
}

}  // namespace
