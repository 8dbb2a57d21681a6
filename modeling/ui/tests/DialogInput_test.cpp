// Keys and clicks of native controls reach the dialog's pre-translation,
// accelerators and the dialog manager before the control.
#include <gtest/gtest.h>

#include <string>

#include "plat/control.h"
#include "plat/menu.h"
#include "toolkit_fixture.h"
#include "ui/DialogKeys.h"
#include "ui/zolButtons.h"
#include "ui/zolSliderControl.h"
#include "windows/system/ProgramWindows.h"

using namespace uitest;

namespace {

// Sends keys, clicks and bare posted messages to native controls and checks what the dialog's
// handler saw, and when. The pump offers each message to the frame's accelerators, then to the
// dialog's pre-translation, and dispatches it to the control only if neither took it. InputDialog
// records events in order, while FrameProc collects the frame's commands in a global list that
// SetUp clears. The modal test is fed by a timer inside the dialog's own loop; the others return
// from RunLoop at once and pump by hand.
constexpr std::uint16_t kSaveCommand = 129 * 256 + 2;
std::vector<std::uint16_t> gFrameCommands;

std::intptr_t FrameProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  // The low word of a WM_COMMAND parameter is the command id. The high word tells where the
  // command came from and is dropped, so the list can be compared with the plain id.
  if (m == plat::WM_COMMAND) gFrameCommands.push_back(plat::LoWord(w));
  return plat::DefWindowProc(wnd, m, w, l);
}

// What a running program's pump does with each message.
void PumpDialogs() {
  plat::test::ProcessToolkitEvents();
  plat::Msg msg;
  while (plat::PeekMessage(msg)) {
    // The order decides who wins. A key the accelerator takes is never offered to the dialog, and
    // a message taken by either is not dispatched, so the control does not see it.
    if (plat::TranslateAccelerator(FrameWindow(), msg) || DialogPreTranslateMessage(msg)) continue;
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
}

std::string TextOf(plat::Wnd w) {
  char buf[64] = {};
  WindowGetText(w, buf, sizeof buf);
  return buf;
}

struct Seen {
  std::int32_t id;
  std::int16_t reason;
  std::uint8_t key;
  std::string editText;  // the first edit's text when the event arrived
  std::int16_t position;
};

class InputDialog : public zolDialog {
 public:
  explicit InputDialog(std::uint32_t flags) : zolDialog(100, "Input", Box(40, 40, 440, 340), flags | kDlgNoOwner) {}
  void DoDialog(std::int32_t id, zolEvent* e) override {
    // Of the input group only key presses are recorded; events of other groups all pass. The exact
    // counts in the tests rely on this.
    if (e->group == kGroupInput && e->reason != KEYDOWN) return;
    // The edit's text is copied now, because reading it after the run could not show whether the
    // key arrived before or after the edit changed.
    Seen s{id, e->reason, e->key, first ? TextOf(first->GetSysObj()) : "", 0};
    if (auto* slider = dynamic_cast<zolEventSlider*>(e)) s.position = slider->position;
    // The refusal is written into the event for the sender to read when the handler returns. The
    // event is still recorded below.
    if (auto* tab = dynamic_cast<zolEventTabSet*>(e); tab && e->reason == TAB_CHANGING && refuseTabs) tab->refused = 1;
    seen.push_back(s);
    if (e->reason == KEYDOWN && e->key == handleKey) e->handled = 1;
    // Runs after the event is recorded, so the closing key is in the list too. The 5 is what
    // RunLoop then returns.
    if (e->reason == KEYDOWN && e->key == 'b') EndDialog(5);
  }
  std::vector<Seen> Events(std::int16_t reason) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.reason == reason) out.push_back(s);
    return out;
  }
  std::vector<Seen> seen;
  // Set by a test once the dialog exists, since the control needs the dialog for its construction.
  // While null, the recorded text is empty.
  zolControl* first = nullptr;
  std::uint8_t handleKey = 0;
  bool refuseTabs = false;
};

class TabSetControl : public zolControl {
 public:
  TabSetControl(zolDialog* dialog, std::int32_t id) : zolControl(dialog, kTypeTabSet, id, 0) {
    // The native window is made first, so the control already has its handle when the dialog
    // receives it.
    sysObj = CreateTabControlWindow(dialog->GetSysObj(), id, Box(10, 200, 300, 260), 0);
    dialog->AddControl(this);
  }
};

class DialogInputTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    frame = MakeFrame(FrameProc);
    // Ctrl with a letter gives the letter's code less 64: 'S' is 83, so 19, the same character as
    // the "\x13" the test types.
    const plat::Accel save{plat::FCONTROL, 'S' - 64, kSaveCommand};
    bar = plat::CreateMenu(false);
    ASSERT_TRUE(plat::SetFrameMenu(frame, bar, &save, 1));
    gFrameCommands.clear();
  }
  void TearDown() override {
    plat::DestroyWindow(frame);
    plat::DestroyMenu(bar);
    ToolkitTest::TearDown();
  }
  plat::Wnd frame = 0;
  plat::Menu bar = 0;
};

// Lets the timer's callback reach the edit; set before the timer starts.
plat::Wnd gEdit = 0;

// Ctrl is released only after the pump took Ctrl+S, as a user's hand would.
void TypeIntoEdit(int tick) {
  if (tick == 0) {
    plat::test::Key(gEdit, 'A', "a");
    plat::test::Key(gEdit, plat::VK_CONTROL, "");
    plat::test::Key(gEdit, 'S', "\x13");
  } else if (tick == 1) {
    plat::test::KeyUp(gEdit, plat::VK_CONTROL);
    plat::test::Key(gEdit, 'B', "b");
  }
}

TEST_F(DialogInputTest, KeyInModalEditIsPreTranslatedBeforeTheEditAndAnAcceleratorWins) {
  InputDialog dlg(kDlgModal);
  dlg.first = new TestEdit(&dlg, 101);
  gEdit = dlg.first->GetSysObj();
  // RunLoop does not return until the dialog ends, so the typing has to come from a timer that
  // fires inside it.
  const std::uint32_t timer = plat::SetTimer(0, 0, 5, [] {
    static int tick = 0;
    TypeIntoEdit(tick++);
  });
  EXPECT_EQ(dlg.RunLoop(), 5);
  plat::KillTimer(0, timer);

  // 'a' reached the handler as the edit's key before the edit had it; the
  // accelerator took Ctrl+S and the edit never saw it.
  const auto keys = dlg.Events(KEYDOWN);
  // Only the two letters are here: neither Ctrl nor the S taken by the accelerator was reported to
  // the handler.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].id, 101);
  EXPECT_EQ(keys[0].key, 'a');
  EXPECT_EQ(keys[0].editText, "");
  EXPECT_EQ(keys[1].key, 'b');
  EXPECT_EQ(keys[1].editText, "a");
  EXPECT_EQ(gFrameCommands, std::vector<std::uint16_t>{kSaveCommand});
}

TEST_F(DialogInputTest, TabMovesTheFocusOverTabStopsUnlessTheDialogTakesTheKey) {
  InputDialog dlg(0);
  auto* one = new TestEdit(&dlg, 101);
  auto* two = new zolPushBtnControl(&dlg, 102, 0, "Two", Box(10, 80, 90, 100));
  auto* three = new TestEdit(&dlg, 103);
  three->SetText("three", nullptr, 0);
  // Without the modal flag RunLoop answers 1 and leaves the dialog open, so the test does the
  // pumping.
  ASSERT_EQ(dlg.RunLoop(), 1);
  plat::SetForegroundWindow(dlg.GetSysObj());
  one->SetFocus(1);
  PumpDialogs();
  ASSERT_TRUE(one->HasFocus());

  struct Step {
    zolControl* from;
    bool shift;
    zolControl* to;
  } steps[] = {{one, false, two}, {two, false, three}, {three, false, one}, {one, true, three}};
  for (const Step& s : steps) {
    if (s.shift) plat::test::Key(s.from->GetSysObj(), plat::VK_SHIFT, "");
    plat::test::Key(s.from->GetSysObj(), plat::VK_TAB, "\t");
    PumpDialogs();
    EXPECT_TRUE(s.to->HasFocus()) << s.to->GetId();
    // Shift is let go before the next step, which would otherwise go backwards too.
    if (s.shift) plat::test::KeyUp(s.from->GetSysObj(), plat::VK_SHIFT);
    PumpDialogs();
  }
  // Landing in an edit selects its text; the edit typed no tab.
  int start = -1, end = -1;
  EditGetSelection(three->GetSysObj(), &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(TextOf(three->GetSysObj()), "three");

  // A dialog that handles the Tab key keeps the focus where it is.
  dlg.handleKey = 9;
  plat::test::Key(three->GetSysObj(), plat::VK_TAB, "\t");
  PumpDialogs();
  EXPECT_TRUE(three->HasFocus());
  ASSERT_FALSE(dlg.Events(KEYDOWN).empty());
  EXPECT_EQ(dlg.Events(KEYDOWN).back().id, 103);
}

TEST_F(DialogInputTest, RadioClickAndSliderMovesArriveByControlIdAndReason) {
  InputDialog dlg(0);
  auto* first = new zolRadioBtnControl(&dlg, 110, 0x30000000, "first", Box(10, 10, 100, 30));
  auto* second = new zolRadioBtnControl(&dlg, 111, 0, "second", Box(10, 40, 100, 60));
  auto* track = new zolSliderControl(&dlg, 120, 0, Box(10, 80, 300, 110));
  auto* bar = new zolSliderControl(&dlg, 121, 0x1, Box(10, 120, 300, 140));
  ASSERT_EQ(dlg.RunLoop(), 1);
  first->SetRadioCheck(1);

  // A click is a press and a release on the same button, both in the button's own coordinates.
  plat::test::Mouse(second->GetSysObj(), plat::WM_LBUTTONDOWN, {5, 5}, plat::MK_LBUTTON);
  plat::test::Mouse(second->GetSysObj(), plat::WM_LBUTTONUP, {5, 5}, 0);
  PumpDialogs();
  ASSERT_EQ(dlg.Events(RADIO_CLICKED).size(), 1u);
  EXPECT_EQ(dlg.Events(RADIO_CLICKED)[0].id, 111);
  EXPECT_TRUE(second->GetRadioCheck());
  // Checking the second button cleared the first, which was checked before the click.
  EXPECT_FALSE(first->GetRadioCheck());

  // A trackbar moves itself by one line; the event carries its position.
  ASSERT_TRUE(track->SetPosition(5000, nullptr));
  plat::test::Key(track->GetSysObj(), plat::VK_RIGHT, "");
  PumpDialogs();
  ASSERT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN).size(), 1u);
  EXPECT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN)[0].id, 120);
  // One line is 100 units, so 5000 becomes 5100.
  EXPECT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN)[0].position, 5100);

  // A scroll bar moves only by the dialog's handling of the request.
  plat::PostMessage(dlg.GetSysObj(), plat::WM_HSCROLL, plat::SB_LINEDOWN, bar->GetSysObj());
  PumpDialogs();
  std::int32_t step = -1;
  ASSERT_TRUE(bar->GetPosition(&step));
  EXPECT_EQ(step, 100);
  ASSERT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN).size(), 2u);
  EXPECT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN)[1].id, 121);
  EXPECT_EQ(dlg.Events(SLIDER_STEP_RIGHTDN)[1].position, 100);

  // At the first step a line up stays there.
  ASSERT_TRUE(bar->SetPosition(0, nullptr));
  plat::PostMessage(dlg.GetSysObj(), plat::WM_HSCROLL, plat::SB_LINEUP, bar->GetSysObj());
  PumpDialogs();
  ASSERT_TRUE(bar->GetPosition(&step));
  // A step of 100 down from 0 would be negative; the position is held at the lower end.
  EXPECT_EQ(step, 0);
  EXPECT_EQ(dlg.Events(SLIDER_STEP_LEFTUP).back().position, 0);
}

TEST_F(DialogInputTest, RefusedTabChangeKeepsTheTabAndAnAllowedOneIsReported) {
  InputDialog dlg(0);
  auto* tabs = new TabSetControl(&dlg, 130);
  for (const char* name : {"General", "Colour", "Size"}) ASSERT_TRUE(TabInsertItem(tabs->GetSysObj(), -1, name));
  ASSERT_TRUE(TabSetCurSel(tabs->GetSysObj(), 0));
  ASSERT_EQ(dlg.RunLoop(), 1);

  dlg.refuseTabs = true;
  plat::test::Key(tabs->GetSysObj(), plat::VK_RIGHT, "");
  PumpDialogs();
  int index = -1;
  ASSERT_TRUE(TabGetCurSel(tabs->GetSysObj(), &index, nullptr, 0));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(dlg.Events(TAB_CHANGING).size(), 1u);
  // A refused change stops at the question: the handler saw TAB_CHANGING, and no TAB_CHANGED
  // followed.
  EXPECT_TRUE(dlg.Events(TAB_CHANGED).empty());
  // The toolkit's arrow code first, then the tab control's own key notice.
  const auto keys = dlg.Events(KEYDOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].key, 0x81);
  EXPECT_EQ(keys[1].key, plat::VK_RIGHT);
  EXPECT_EQ(keys[1].id, 130);

  dlg.refuseTabs = false;
  plat::test::Key(tabs->GetSysObj(), plat::VK_RIGHT, "");
  PumpDialogs();
  char name[32];
  ASSERT_TRUE(TabGetCurSel(tabs->GetSysObj(), &index, name, sizeof name));
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(name, "Colour");
  ASSERT_EQ(dlg.Events(TAB_CHANGED).size(), 1u);
  EXPECT_EQ(dlg.Events(TAB_CHANGED)[0].id, 130);
  EXPECT_FALSE(TabFindText(tabs->GetSysObj(), "Shape", &index));
}

TEST_F(DialogInputTest, PostedMessagesWithoutTheirEventsAreRebuiltForTheControl) {
  InputDialog dlg(0);
  auto* edit = new TestEdit(&dlg, 101);
  auto* button = new zolPushBtnControl(&dlg, 102, 0, "Go", Box(10, 80, 90, 100));
  ASSERT_EQ(dlg.RunLoop(), 1);
  plat::PostMessage(button->GetSysObj(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakeLParam(5, 5));
  plat::PostMessage(button->GetSysObj(), plat::WM_LBUTTONUP, 0, plat::MakeLParam(5, 5));
  // The cast keeps a character above 127 from being widened as a negative number.
  for (char c : std::string("xy")) plat::PostMessage(edit->GetSysObj(), plat::WM_CHAR, static_cast<unsigned char>(c), 0);
  // 8 is the backspace character, which removes the "y" and leaves "x".
  plat::PostMessage(edit->GetSysObj(), plat::WM_CHAR, 8, 0);
  PumpDialogs();
  ASSERT_EQ(dlg.Events(BTN_CLICKED).size(), 1u);
  EXPECT_EQ(dlg.Events(BTN_CLICKED)[0].id, 102);
  EXPECT_EQ(TextOf(edit->GetSysObj()), "x");
}

}  // namespace
