// The drawing target follows SelectDrawWindow only while drawing is allowed
// and only onto windows that exist.
#include "windows/system/DrawTarget.h"

#include <gtest/gtest.h>

#include "display/view/View.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Opens a further window before each test and makes it the draw target, so a target that moved
// reads as a number different from other.
class DrawTargetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    other = Window::OpenNew(0);
    ASSERT_GE(other, 0);
    Drain();
    // SelectDrawWindow leaves the target alone while this flag is set, so it is saved and cleared
    // before the call below.
    savedSuppress = SuppressDrawing;
    SuppressDrawing = 0;
    SelectDrawWindow(other);
  }
  void TearDown() override {
    SuppressDrawing = savedSuppress;
    ShellTest::TearDown();
  }
  short other = -1;
  // If SetUp stops at its assertion, TearDown still runs and writes this initial 1 into
  // SuppressDrawing.
  short savedSuppress = 1;
};

TEST_F(DrawTargetTest, OnlyAnExistingWindowBecomesTheTargetWhileDrawingIsAllowed) {
  ASSERT_EQ(CurrentDrawPort(), other);
  struct {
    const char* what;
    short suppress;
    std::uint8_t printing;
    // -2 and -3 are replaced by id, which is known only at run time, and -3 also picks the call
    // with extra arguments. Other numbers are passed as they stand.
    short number;
    bool moves;
  } cases[] = {
      {"a window", 0, 0, -2, true},
      {"extra arguments are ignored", 0, 0, -3, true},
      {"no window", 0, 0, -1, false},
      {"a number past the table", 0, 0, 9999, false},
      {"a free slot", 0, 0, 98, false},
      {"drawing suppressed", 1, 0, -2, false},
      {"printing", 0, 1, -2, false},
  };
  for (const auto& c : cases) {
    SelectDrawWindow(other);
    const short number = c.number == -2 || c.number == -3 ? id : c.number;
    SuppressDrawing = c.suppress;
    globals->Printing = c.printing;
    if (c.number == -3) {
      SelectDrawWindow(number, 5, 6, 7, 8);
    } else {
      SelectDrawWindow(number);
    }
    // Both flags are cleared before the next round, whose opening SelectDrawWindow(other) would
    // otherwise be refused and leave the target where it was.
    SuppressDrawing = 0;
    globals->Printing = 0;
    EXPECT_EQ(CurrentDrawPort(), c.moves ? id : other) << c.what;
  }
}

// A view command that redraws draws into the current drawing window.
TEST_F(DrawTargetTest, AViewRedrawMakesTheCurrentWindowTheTarget) {
  Window::Activate(Window::Get(id), 0);
  SelectDrawWindow(other);
  ASSERT_EQ(globals->CurDrawWindow, id);
  ASSERT_NE(gWinView, nullptr);
  gWinView->DoCommand(ViewClass::kRedrawCommand);
  EXPECT_EQ(CurrentDrawPort(), id);
}

TEST_F(DrawTargetTest, AClosedWindowIsNoLongerTheTarget) {
  Window::CloseThis(Window::Get(other));
  Drain();
  ASSERT_EQ(Window::Get(other), nullptr);
  EXPECT_EQ(CurrentDrawPort(), id) << "the document made current in its place is";
  Window::CloseThis(Window::Get(id));
  // No Drain comes first here, so the target has to be dropped within CloseThis itself.
  EXPECT_EQ(CurrentDrawPort(), -1);
}

}  // namespace
