// Typing into the Equations palette's grid as the user types, on the
// program's own event pump: a name into the add row, then a click on the
// Expression cell and the expression typed at once. Every character reaches
// the cell's editor, none the grid.
#include <gtest/gtest.h>

#include <string>

#include "base/DocumentVariables.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/zolEquationDlgC.h"
#include "dialogs/zolGridControl.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "windows/EventPump.h"

namespace {

class EquationTypingTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_NE(gVarList, nullptr);
    ASSERT_EQ(EquationDlgCommand(1), 1);
    grid_ = EquationDlg()->Grid();
    ASSERT_NE(grid_, nullptr);
    Drain();
  }
  void TearDown() override {
    StopSteps();
    EquationDlgCommand(0);
    ToolInputTest::TearDown();
  }
  // A click on a cell of the grid, through the whole road.
  std::function<void()> ClickCell(int row, int column) {
    return [this, row, column] {
      const int x = (grid_->ColumnEdges[2 * column] + grid_->ColumnEdges[2 * column + 1]) / 2;
      const int y = row * zolGridControl::kRowHeight + zolGridControl::kRowHeight / 2;
      const plat::Wnd w = grid_->GetSysObj();
      // The toolkit's controls read where the pointer is.
      plat::Point screen{x, y};
      plat::ClientToScreen(w, &screen);
      plat::SetCursorPos(screen);
      plat::test::Mouse(w, plat::WM_MOUSEMOVE, {x, y});
      plat::test::Mouse(w, plat::WM_LBUTTONDOWN, {x, y}, plat::MK_LBUTTON);
      plat::test::Mouse(w, plat::WM_LBUTTONUP, {x, y});
    };
  }
  // Plays the steps on the program's pump until the last has run.
  void Play(std::vector<std::function<void()>> steps) {
    bool done = false;
    // The pump returns at a message that is no timer's.
    steps.push_back([this, &done] {
      done = true;
      plat::PostMessage(wnd, plat::WM_NULL, 0, 0);
    });
    PlaySteps(std::move(steps));
    while (!done) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kWaitMode);
    Drain();
  }
  zolGridControl* grid_ = nullptr;
};

TEST_F(EquationTypingTest, AnExpressionTypedRightAfterTheClickReachesTheCellWhole) {
  Play({
      ClickCell(0, 0),
      [this] { TypeText("LEN"); },
      // The click on the Expression cell ends the name's edit; the
      // expression is typed before its editor had time to open.
      ClickCell(0, 2),
      [this] { TypeText("0.1*2"); },
      [this] { TypeKey(plat::VK_RETURN, "\r"); },
  });
  ASSERT_EQ(gVarList->Count(), 1);
  const Equation* record = gVarList->At(0);
  EXPECT_EQ(record->name, "LEN");
  EXPECT_EQ(record->expression, "0.1*2") << "every character reached the cell";
  EXPECT_NEAR(record->value, 0.2, 1e-12);
}

// Tab goes on from the name to the expression and from the expression to
// the next row's name, as in a table: two equations typed without the mouse
// after the first click.
TEST_F(EquationTypingTest, TabMovesToTheNextCellThatTakesText) {
  Play({
      ClickCell(0, 0),
      [this] { TypeText("LEN"); },
      [this] { TypeKey(plat::VK_TAB, "\t"); },
      [this] { TypeText("0.1*2"); },
      [this] { TypeKey(plat::VK_TAB, "\t"); },
      [this] { TypeText("W"); },
      [this] { TypeKey(plat::VK_TAB, "\t"); },
      [this] { TypeText("LEN*3"); },
      [this] { TypeKey(plat::VK_RETURN, "\r"); },
  });
  ASSERT_EQ(gVarList->Count(), 2);
  EXPECT_EQ(gVarList->At(0)->name, "LEN");
  EXPECT_EQ(gVarList->At(0)->expression, "0.1*2");
  EXPECT_EQ(gVarList->At(1)->name, "W");
  EXPECT_EQ(gVarList->At(1)->expression, "LEN*3");
  EXPECT_NEAR(gVarList->At(1)->value, 0.6, 1e-12);
}

}  // namespace
