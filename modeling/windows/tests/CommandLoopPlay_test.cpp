// Tools run by the command loop's turns, played on the program's own event
// pump with the palettes, the status line and the data-entry bar.
//
// Esc in a running tool: with nothing selected the tool ends and the
// selection tool takes over, its prompt in the status line and no fields in
// the data-entry bar; with something selected the first Esc clears the
// selection and the tool goes on, the second ends it.
//
// The data-entry bar shows the one selected line as it is: after Edit
// Object changed it, and when it is clicked again.
#include "windows/tests/CommandLoopFixture.h"

#include "cad_entities/curves/LineClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPointPages.h"
#include "ui/zolControl.h"

namespace {

TEST_F(CommandLoopPlayTest, EscEndsTheToolThatIsWaitingForItsFirstInput) {
  struct Case {
    const char* what;
    short group, item;
    std::function<void()> choose;
  } const cases[] = {
      {"Line", 100, 1,
       [] {
         MainPalette->Select(1, 0);
         Palette(1)->Select(0, 0);
       }},
      {"Extrude", kSolidsGroup, 1,
       [] {
         Palette(kSolidsGroup)->Select(1, 0);
         Palette(kSolidProfilesGroup)->Select(1, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen_.clear();
    c.choose();
    Run(c.group, c.item, {Mouse(plat::WM_MOUSEMOVE, 150, 150), Look(), Mouse(plat::WM_MOUSEMOVE, 200, 160), Esc()});
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_NE(seen_[0].prompt, LanguageText(kSelectionPrompt)) << "the tool ran";
    ExpectTheSelectionTool(seen_[1]);
  }
}

// A line just drawn is selected: the first Esc lets it go and Line goes on,
// the second ends Line.
TEST_F(CommandLoopPlayTest, AfterALineTheFirstEscClearsTheSelectionAndTheSecondEndsTheTool) {
  MainPalette->Select(1, 0);
  Palette(1)->Select(0, 0);
  Run(100, 1,
      {Mouse(plat::WM_MOUSEMOVE, 100, 200), Mouse(plat::WM_LBUTTONDOWN, 100, 200, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 100, 200), Mouse(plat::WM_MOUSEMOVE, 150, 180),
       Mouse(plat::WM_MOUSEMOVE, 200, 160), Mouse(plat::WM_LBUTTONDOWN, 200, 160, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 200, 160), Mouse(plat::WM_MOUSEMOVE, 250, 150), Look(), Esc(),
       Mouse(plat::WM_MOUSEMOVE, 260, 150), Look(), Esc(), Mouse(plat::WM_MOUSEMOVE, 270, 150)});
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].selected, 1) << "the line drawn is selected";
  EXPECT_EQ(seen_[1].selected, 0) << "the first Esc clears the selection";
  EXPECT_EQ(seen_[1].item, 1) << "and Line goes on";
  ExpectTheSelectionTool(seen_[2]);
  Window::SetModified(0);
}

// The Esc that cleared the selection is used up: a command run afterwards
// (Select All, which ends the tool as every menu command does) keeps what it
// selected when the tool starts again.
TEST_F(CommandLoopPlayTest, AfterAnEscClearedTheSelectionSelectAllKeepsItsSelection) {
  MainPalette->Select(1, 0);
  Palette(1)->Select(0, 0);
  Run(100, 1,
      {Mouse(plat::WM_MOUSEMOVE, 100, 200), Mouse(plat::WM_LBUTTONDOWN, 100, 200, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 100, 200), Mouse(plat::WM_MOUSEMOVE, 150, 180),
       Mouse(plat::WM_MOUSEMOVE, 200, 160), Mouse(plat::WM_LBUTTONDOWN, 200, 160, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 200, 160), Mouse(plat::WM_MOUSEMOVE, 250, 150), Esc(),
       Mouse(plat::WM_MOUSEMOVE, 260, 150), Look(),
       [this] {
         select_.SelectAll(1, 0);
         ToolChanged = 1;
       },
       Mouse(plat::WM_MOUSEMOVE, 270, 150), Look()});
  ASSERT_GE(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].selected, 0) << "the Esc cleared the selection";
  EXPECT_EQ(seen_[1].selected, 1) << "Select All's line stays selected";
  Window::SetModified(0);
}

// A line of length 5 selected in the selection tool; Edit Object makes it 3
// (Apply clicked): the bar shows length 3 and its new delta X, and again
// once the line is clicked anew.
TEST_F(CommandLoopPlayTest, TheBarShowsTheSelectedLineAsEditObjectLeftIt) {
  const Pt3D ends[2] = {{10, 10, 0}, {13, 14, 0}};
  LineClass* line = CreateLineEntity(ends, 2);
  ASSERT_NE(line, nullptr);
  const auto shown = [](double value) { return DataEntryBar_FormatValue(value, DataEntryKind::kLength, false); };
  const auto typeLength = [] {
    zolEntEditDlgC* dialog = GetEntEditDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(plat::SetWindowText(dialog->FindControlById(zolLineEditPage::kLength)->GetSysObj(), "3"));
  };
  const auto clickApply = [] {
    const plat::Wnd apply = GetEntEditDlg()->FindControlById(zolEntEditDlgC::kApplyButton)->GetSysObj();
    plat::test::Mouse(apply, plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
    plat::test::Mouse(apply, plat::WM_LBUTTONUP, {5, 5});
  };
  // The line's middle before (11.5, 12) and after (10.9, 11.2) the edit.
  Run(100, 0,
      {Mouse(plat::WM_MOUSEMOVE, 115, 180), Mouse(plat::WM_LBUTTONDOWN, 115, 180, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 115, 180), Look(), [] { EntEditDlgCommand(1); }, typeLength, clickApply, Look(),
       Mouse(plat::WM_MOUSEMOVE, 109, 188), Mouse(plat::WM_LBUTTONDOWN, 109, 188, plat::MK_LBUTTON),
       Mouse(plat::WM_LBUTTONUP, 109, 188)});
  EntEditDlgCommand(0);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[0].length, shown(5)) << "the line selected";
  EXPECT_NEAR(Pt3DDistance(line->Pts[0], line->Pts[1]), 3, 1e-9) << "Edit Object made it 3 long";
  for (std::size_t i = 1; i < seen_.size(); ++i) {
    SCOPED_TRACE(i == 1 ? "after Apply" : "clicked again");
    EXPECT_EQ(seen_[i].selected, 1);
    EXPECT_EQ(seen_[i].length, shown(3));
    EXPECT_EQ(seen_[i].deltaX, shown(1.8));
  }
  Window::SetModified(0);
}

}  // namespace
