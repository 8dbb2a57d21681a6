/*
 * Runs dialogs through opening, event handling, ending or closing, and hiding. Each test builds a
 * RecordingDialog or a class derived from it, lets RunLoop or Drain deliver the messages, and then
 * reads the recorded events and the dialog's state. A modal RunLoop returns the result once the
 * dialog has ended, while a modeless one returns 1 at once and leaves the window to later message
 * handling.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"

using namespace uitest;

TEST_F(ToolkitTest, DialogEndedWhileOpeningReturnsAtOnceUnshownAndCanRunAgain) {
  RecordingDialog dlg(kDlgModal);
  ASSERT_NE(dlg.GetSysObj(), 0);
  // The handler calls EndDialog from within DLG_OPENED, so the result has to survive the rest of
  // the opening.
  dlg.endOnOpen = kIdOk;
  EXPECT_EQ(dlg.RunLoop(), kIdOk);
  EXPECT_FALSE(plat::IsWindowVisible(dlg.GetSysObj()));
  EXPECT_EQ(dlg.IsOpened(), 0);
  EXPECT_EQ(dlg.IsDone(), 0);
  // Not stuck as opened: a second run opens again.
  dlg.endOnOpen = 7;
  EXPECT_EQ(dlg.RunLoop(), 7);
}

TEST_F(ToolkitTest, CancelButtonEndsModalRunWithZeroAndClosesTheDialog) {
  RecordingDialog dlg(kDlgModal);
  auto* cancel = new zolPushBtnControl(&dlg, kIdCancel, 0, "Cancel", Box(10, 10, 90, 35));
  ASSERT_NE(cancel->GetSysObj(), 0);
  // The system's own IDCANCEL command without a control window reaches id 99.
  plat::PostMessage(dlg.GetSysObj(), plat::WM_COMMAND, plat::IDCANCEL, 0);
  EXPECT_EQ(dlg.RunLoop(), 0);
  EXPECT_TRUE(dlg.Saw(DLG_OPENED));
  EXPECT_TRUE(dlg.Saw(BTN_CLICKED));
  EXPECT_TRUE(dlg.Saw(DLG_CLOSED));
  EXPECT_EQ(dlg.IsOpened(), 0);
  EXPECT_FALSE(plat::IsWindowVisible(dlg.GetSysObj()));
}

namespace {

plat::Wnd gClickTarget = 0;

// The timer callback takes no arguments, so the window to click is passed in gClickTarget, which
// must be set before the timer starts.
void ClickTarget() {
  plat::test::Mouse(gClickTarget, plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
  plat::test::Mouse(gClickTarget, plat::WM_LBUTTONUP, {5, 5}, 0);
}

class OkDialog : public RecordingDialog {
 public:
  OkDialog() : RecordingDialog(kDlgModal) {}
  void DoDialog(std::int32_t id, zolEvent* e) override {
    RecordingDialog::DoDialog(id, e);
    if (e->reason == BTN_CLICKED && id == kIdOk) EndDialog(1);
  }
};

}  // namespace

TEST_F(ToolkitTest, UsersClickOnAButtonReachesTheHandlerDuringTheModalRun) {
  OkDialog dlg;
  auto* ok = new zolPushBtnControl(&dlg, kIdOk, 0x20000001, "OK", Box(10, 10, 90, 35));
  EXPECT_EQ(ok->TestFlags(0x20000001), 0x20000001u);
  gClickTarget = ok->GetSysObj();
  // RunLoop does not return until OK is clicked, so the click has to come from a timer that fires
  // inside the loop.
  const std::uint32_t timer = plat::SetTimer(0, 0, 5, ClickTarget);
  EXPECT_EQ(dlg.RunLoop(), 1);
  plat::KillTimer(0, timer);
}

TEST_F(ToolkitTest, CloseBoxOfModelessDialogClosesItAndLeavesTheWindow) {
  RecordingDialog dlg(0);
  EXPECT_EQ(dlg.RunLoop(), 1);
  EXPECT_TRUE(plat::IsWindowVisible(dlg.GetSysObj()));
  plat::test::CloseBox(dlg.GetSysObj());
  Drain();
  EXPECT_TRUE(dlg.Saw(DLG_CLOSEREQ));
  EXPECT_EQ(dlg.IsOpened(), 0);
  EXPECT_TRUE(plat::IsWindow(dlg.GetSysObj()));
  EXPECT_FALSE(plat::IsWindowVisible(dlg.GetSysObj()));
}

TEST_F(ToolkitTest, ProgrammaticTextChangeIsReportedWhileSettingTextIsRaised) {
  class EditDialog : public RecordingDialog {
   public:
    EditDialog() : RecordingDialog(0) {}
    void DoDialog(std::int32_t id, zolEvent* e) override {
      // Read inside the handler, because the mark is back at 0 once Drain has returned.
      if (e->reason == EDIT_TEXTCHANGE) settingDuringChange.push_back(e->control->IsSettingText());
      RecordingDialog::DoDialog(id, e);
    }
    std::vector<std::int16_t> settingDuringChange;
  };
  EditDialog dlg;
  auto* edit = new TestEdit(&dlg, 101);
  ASSERT_TRUE(edit->SetText("12"));
  // SetText leaves the mark at 1 until its change event has been delivered.
  EXPECT_EQ(edit->IsSettingText(), 1);
  Drain();
  ASSERT_EQ(dlg.settingDuringChange.size(), 1u);
  EXPECT_EQ(dlg.settingDuringChange[0], 1);
  EXPECT_EQ(edit->IsSettingText(), 0);
}
