// The dialog's run with the shell's event pump and its input sets, and the
// base handler's input cases.
#include <gtest/gtest.h>

#include "toolkit_fixture.h"
#include "ui/commands/Palettes.h"
#include "ui/zolButtons.h"
#include "ui/zolInputSet.h"
#include "windows/EventPump.h"
#include "windows/system/ShellGlobals.h"

using namespace uitest;

namespace {

// A set of one entry box whose input loop ends the dialog after a few rounds.
class CountingSet : public zolInputSet {
 public:
  CountingSet(zolDialog* owner, zolControl* box) : zolInputSet(owner, 1, InputSetKind::kXYZ), entry(box) {
    // With advance at 0 a complete round activates this same set again instead of moving to the
    // next one.
    advance = 0;
  }
  // Ownership is by control pointer, so the dialog finds this set only through its one entry box.
  std::int16_t OwnsControl(const zolControl* control) const override { return control == entry ? 1 : 0; }
  void Activate(std::int16_t on) override { (on ? activations : deactivations)++; }
  std::int16_t ClickControlId(std::int32_t id) override {
    clicked = id;
    return 1;
  }
  // Each call counts as a complete round (1). With endAfter at 3 the third call ends the dialog
  // from inside the loop, so a run driven by this set comes to an end without any user input.
  std::int16_t Pick() override {
    if (++runs == endAfter) dialog->EndDialog(kIdOk);
    return 1;
  }
  zolControl* entry;
  int runs = 0, endAfter = 3, activations = 0, deactivations = 0;
  std::int32_t clicked = 0;
};

// Ends itself from the handler when OK is clicked, after the base class has recorded the event.
class OkEndsDialog : public RecordingDialog {
 public:
  OkEndsDialog() : RecordingDialog(kDlgModal) {}
  void DoDialog(std::int32_t id, zolEvent* e) override {
    RecordingDialog::DoDialog(id, e);
    if (e->reason == BTN_CLICKED && id == kIdOk) EndDialog(kIdOk);
  }
};

}  // namespace

TEST_F(ToolkitTest, ModalRunTakesItsEventsFromTheShellsEventPump) {
  OkEndsDialog dlg;
  auto* ok = new zolPushBtnControl(&dlg, kIdOk, 0, "OK", Box(10, 10, 90, 35));
  // Posted before the loop starts, so the click waits in the queue until RunLoop fetches it. The
  // notification code sits in the high word and the control id in the low word.
  plat::PostMessage(dlg.GetSysObj(), plat::WM_COMMAND, plat::BN_CLICKED << 16 | kIdOk, ok->GetSysObj());
  // Cleared first, so that the message checked after the run can only have been noted during the
  // run.
  LastDispatchedMessage = plat::Msg{};
  EXPECT_EQ(dlg.RunLoop(), kIdOk);
  EXPECT_TRUE(dlg.Saw(BTN_CLICKED));
  // The click was dispatched by GetNextEvent, which notes the last message it dispatched.
  EXPECT_EQ(LastDispatchedMessage.message, plat::WM_COMMAND);
  EXPECT_EQ(LastDispatchedMessage.wnd, dlg.GetSysObj());
}

TEST_F(ToolkitTest, EndDialogRaisesTheToolInterruptOnlyWhenTheDialogHasInputSets) {
  RecordingDialog plain(0);
  // ToolChanged is a global that outlives a test, so it is set to 0 before each check and again at
  // the end.
  ToolChanged = 0;
  plain.EndDialog(3);
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_EQ(plain.GetResult(), 3);

  RecordingDialog withSet(0);
  auto* box = new TestEdit(&withSet, 101);
  CountingSet set(&withSet, box);
  withSet.AddInputSet(&set, 0);
  withSet.EndDialog(4);
  EXPECT_EQ(ToolChanged, 1);
  // The dialog was never run, yet it is marked done: EndDialog records its result and state
  // without a loop.
  EXPECT_EQ(withSet.IsDone(), 1);
  ToolChanged = 0;
}

TEST_F(ToolkitTest, ModalRunWithAnInputSetRunsTheSetUntilTheDialogEnds) {
  RecordingDialog dlg(kDlgModal);
  auto* box = new TestEdit(&dlg, 101);
  CountingSet set(&dlg, box);
  dlg.AddInputSet(&set, 0);
  ToolChanged = 0;
  EXPECT_EQ(dlg.RunLoop(), kIdOk);
  EXPECT_EQ(set.runs, 3);
  // Fetched once, then re-activated after each complete round (no auto-advance).
  EXPECT_EQ(set.activations, 4);
  // The interrupt the end raised was the dialog's own and is cleared.
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_FALSE(plat::IsWindowVisible(dlg.GetSysObj()));
}

// Adding the first set with 1 makes it the active one and activates it. NextInputSet then
// deactivates it, passes over the disabled second set and comes round to the first again, which
// gives one deactivation and two activations.
TEST_F(ToolkitTest, NextInputSetSkipsDisabledSetsAndWrapsBackToTheOnlyEnabledOne) {
  RecordingDialog dlg(0);
  auto* a = new TestEdit(&dlg, 101);
  auto* b = new TestEdit(&dlg, 102);
  CountingSet first(&dlg, a), second(&dlg, b);
  second.enabled = 0;
  dlg.AddInputSet(&first, 1);
  dlg.AddInputSet(&second, 0);
  ToolChanged = 0;
  dlg.NextInputSet();
  EXPECT_EQ(dlg.GetActiveInputSet(), &first);
  EXPECT_EQ(first.deactivations, 1);
  EXPECT_EQ(first.activations, 2);
  second.enabled = 1;
  dlg.NextInputSet();
  EXPECT_EQ(dlg.GetActiveInputSet(), &second);
  EXPECT_EQ(dlg.FindInputSetOfId(101), &first);
  // No control has the id 999, so no set can own it.
  EXPECT_EQ(dlg.FindInputSetOfId(999), nullptr);
}

TEST_F(ToolkitTest, BaseHandlerServesClicksOnEntryBoxesAndStaticTexts) {
  RecordingDialog dlg(0);
  auto* label = new zolControl(&dlg, kTypeText, 110, 0);
  dlg.AddControl(label);
  auto* edit = new TestEdit(&dlg, 111);
  auto* entry = new TestEdit(&dlg, 112);
  CountingSet set(&dlg, entry);
  dlg.AddInputSet(&set, 0);
  edit->SetText("12.5");
  // A modeless run returns 1 at once with the dialog open, and the test then sends the events
  // itself.
  ASSERT_EQ(dlg.RunLoop(), 1);
  // The focus check below needs the dialog's window to be in the foreground.
  plat::SetForegroundWindow(dlg.GetSysObj());

  // A press on a static text moves the focus to the edit box added after it and selects the whole
  // text: "12.5" has four characters, so the selection runs from 0 to 4.
  zolEvent onLabel(MOUSEBTN, kGroupInput, label);
  onLabel.modifiers = kModPrimaryDown;
  dlg.DispatchEvent(110, &onLabel);
  Drain();
  EXPECT_TRUE(edit->HasFocus());
  int start = -1, end = -1;
  EditGetSelection(edit->GetSysObj(), &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);

  // A press on a box that belongs to an input set makes that set active, hands it the clicked id
  // and raises ToolChanged. The flag is cleared first so that the 1 comes from this click.
  ToolChanged = 0;
  zolEvent onEntry(MOUSEBTN, kGroupInput, entry);
  onEntry.modifiers = kModPrimaryDown;
  dlg.DispatchEvent(112, &onEntry);
  EXPECT_EQ(dlg.GetActiveInputSet(), &set);
  EXPECT_EQ(set.clicked, 112);
  EXPECT_EQ(ToolChanged, 1);
  ToolChanged = 0;
}

namespace {

// Answers the two tip questions differently by control. For 121 it only marks TIP_QUERY as
// handled, and the stored help text is shown; for 122 it leaves the query alone and supplies its
// own text at TIP_TEXT.
class TipDialog : public RecordingDialog {
 public:
  TipDialog() : RecordingDialog(0) {}
  void DoDialog(std::int32_t id, zolEvent* e) override {
    RecordingDialog::DoDialog(id, e);
    if (id == 121 && e->reason == TIP_QUERY) e->handled = 1;
    if (id == 122 && e->reason == TIP_TEXT) {
      static_cast<zolEventToolTip*>(e)->SetText("from the handler");
      e->handled = 1;
    }
  }
};

}  // namespace

TEST_F(ToolkitTest, MouseOverAControlShowsTheTipItsDialogResolves) {
  TipDialog dlg;
  struct Case {
    std::int32_t id;
    const char* tip;
  } cases[] = {{121, "stored help"}, {122, "from the handler"}};
  for (const Case& c : cases) {
    auto* button = new zolPushBtnControl(&dlg, c.id, 0, "B", Box(10, 10, 90, 35));
    button->SetHelpText("stored help", 7);
    zolEvent move(MOUSEMOVE, kGroupInput, button);
    dlg.DispatchEvent(c.id, &move);
    EXPECT_STREQ(LastToolTip(), c.tip) << c.id;
    // A mouse press takes the tip away again, so each case starts with none showing.
    zolEvent press(MOUSEBTN, kGroupInput, button);
    dlg.DispatchEvent(c.id, &press);
    EXPECT_STREQ(LastToolTip(), "") << c.id;
  }
}

// The whole rectangle is shifted, not resized: a left edge at 9 or -9 becomes 0 and the right edge
// becomes 200, while a left edge at 10 is left alone and the event stays unhandled.
TEST_F(ToolkitTest, MovingNearTheScreenEdgeSnapsWithinNinePixels) {
  RecordingDialog dlg(0);
  struct Case {
    int left;
    bool snaps;
  } cases[] = {{9, true}, {-9, true}, {10, false}};
  for (const Case& c : cases) {
    zolEventDlg moving(DLG_MOVING);
    moving.windowRect.Set(c.left, 100, c.left + 200, 300);
    dlg.DispatchEvent(kIdDialog, &moving);
    EXPECT_EQ(moving.handled != 0, c.snaps) << c.left;
    EXPECT_EQ(moving.windowRect.left, c.snaps ? 0 : c.left) << c.left;
    EXPECT_EQ(moving.windowRect.right - moving.windowRect.left, 200);
  }
}

namespace {

// A set that notes whether the dialog's owner takes input while it picks.
class OwnerWatchingSet : public zolInputSet {
 public:
  OwnerWatchingSet(zolDialog* owner, std::int16_t setKind) : zolInputSet(owner, 1, setKind) {}
  std::int16_t Pick() override {
    // Sampled during the pick, because the owner is enabled again by the time RunLoop returns.
    ownerEnabled = plat::IsWindowEnabled(plat::GetParent(dialog->GetSysObj()));
    dialog->EndDialog(kIdOk);
    return 1;
  }
  bool ownerEnabled = false;
};

std::intptr_t QuietFrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

}  // namespace

TEST_F(ToolkitTest, OnlyAPlainSetKeepsTheDrawingWindowFromInputWhileItPicks) {
  // The frame must exist before the dialogs are built, since it is the owner they get.
  const plat::Wnd frame = MakeFrame(QuietFrameProc);
  for (std::int16_t kind : {InputSetKind::kPlain, InputSetKind::kXYZ}) {
    // A plain zolDialog is used because RecordingDialog adds kDlgNoOwner, which would leave no
    // owner window to watch.
    zolDialog dlg(100, "Pick", RecordingDialog::MakeRect(), kDlgModal);
    ASSERT_TRUE(dlg.GetSysObj());
    OwnerWatchingSet set(&dlg, kind);
    dlg.AddInputSet(&set, 0);
    ToolChanged = 0;
    // In this test kIdOk comes only from Pick, so this also proves that the pick ran; ownerEnabled
    // starts as false and could not show that for the plain set.
    EXPECT_EQ(dlg.RunLoop(), kIdOk);
    EXPECT_EQ(set.ownerEnabled, kind != InputSetKind::kPlain) << "kind " << kind;
    EXPECT_TRUE(plat::IsWindowEnabled(frame)) << "enabled again after the loop";
  }
  plat::DestroyWindow(frame);
  // The frame handle is taken back so that later tests do not find a destroyed window as the
  // program's frame.
  SetFrameWindows(0, 0);
}
