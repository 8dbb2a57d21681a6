// Modal boxes opened while the user holds a press on the drawing window:
// every road by which the program asks a question shows its box owned by
// the main window, activated in front of it, with the mouse free for the
// box; the box answers a click on its button; afterwards the selection tool
// selects and clears as before. A click on the selection that does not drag
// asks nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "base/TextLinePrompt.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/zolMessageBoxDlgC.h"
#include "misc/SelectSet.h"
#include "misc/SelectionTool.h"
#include "plat/capture.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "preferences/DrawingPrefs.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolDialog.h"
#include "windows/EventPump.h"
#include "windows/system/ProgramWindows.h"

using namespace plat;

namespace {

// What the user found when a box was up, one entry per box.
struct SeenBox {
  std::string caption;
  Wnd keptAbove = 0;
  bool activated = false, active = false, frameDisabled = false, mouseFree = false;
  bool clickAnswered = true;
  bool besideDisabled = false;  // the modeless dialog beside the box
};

// The user's hand while a box is up, driven by a timer that the boxes' own
// loops serve: look at the box, let go of the press held on the drawing
// window (a release the disabled window never hears), click the box's first
// button; a box that a click did not close is closed with Enter.
struct Hand {
  static Hand& Get() {
    static Hand hand;
    return hand;
  }
  Wnd drawing = 0;
  std::vector<SeenBox> seen;
  Wnd clicked = 0;  // the box clicked at the last tick, still open
  bool escape = false;  // Escape on the box's button in place of a click
  Wnd beside = 0;       // a modeless dialog open beside the box
  std::function<void()> afterBoxes;  // once no box is open any more

  static Wnd OpenBox() {
    for (int slot = DialogWindowSlotCount() - 1; slot >= 0; --slot)
      if (const Wnd w = DialogWindowInSlot(slot); w && IsWindowVisible(w)) return w;
    return 0;
  }
  static Wnd FirstButton(Wnd box) {
    zolDialog* dialog = nullptr;
    if (!GetDialogObject(box, &dialog) || !dialog) return 0;
    zolControl* ok = dialog->FindControlById(kIdOk);
    return ok ? ok->GetSysObj() : 0;
  }
  static void Tick() {
    Hand& h = Get();
    const Wnd box = OpenBox();
    if (!box) {
      h.clicked = 0;
      if (h.afterBoxes) std::exchange(h.afterBoxes, nullptr)();
      return;
    }
    if (box == h.clicked) {
      h.seen.back().clickAnswered = false;
      test::Key(box, VK_RETURN, "\r");
      return;
    }
    SeenBox s;
    char caption[128] = {};
    GetWindowText(box, caption, sizeof caption);
    s.caption = caption;
    s.keptAbove = test::KeptAbove(box);
    s.activated = !test::ShownWithoutActivating(box);
    s.active = GetForegroundWindow() == box;
    s.frameDisabled = !IsWindowEnabled(FrameWindow());
    s.mouseFree = GetCapture() == 0;
    s.besideDisabled = h.beside && !IsWindowEnabled(h.beside);
    h.seen.push_back(s);
    test::Mouse(h.drawing, WM_LBUTTONUP, {20, 20});
    const Wnd button = FirstButton(box);
    if (h.escape) {
      // The press alone: its release goes wherever the keyboard went.
      test::Key(button, VK_ESCAPE, "\x1b");
      h.clicked = box;
      return;
    }
    test::Mouse(button, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    test::Mouse(button, WM_LBUTTONUP, {5, 5});
    h.clicked = box;
  }
};

constexpr std::uint32_t kHandTimer = 0x4A11;

// A modal dialog of the toolkit with one OK button.
class OkDialog : public zolDialog {
 public:
  OkDialog() : zolDialog(0, "Road five", Rect(), kDlgModal | DialogOwnerFlag()) {
    new zolPushBtnControl(this, kIdOk, 1, "OK", DialogRect(10, 10, 80, 30));
  }
  void DoDialog(std::int32_t id, zolEvent* event) override {
    if (event && event->reason == BTN_CLICKED && id == kIdOk) EndDialog(1);
  }

 private:
  static zolRect Rect() {
    zolRect rect;
    rect.Set(100, 100, 300, 200);
    return rect;
  }
};

// A modeless dialog of the toolkit, such as the one whose button opens a box.
class ModelessDialog : public zolDialog {
 public:
  ModelessDialog() : zolDialog(0, "Beside", Rect(), DialogOwnerFlag()) {
    new zolPushBtnControl(this, kIdOk, 0, "Open", DialogRect(10, 10, 80, 30));
  }

 private:
  static zolRect Rect() {
    zolRect rect;
    rect.Set(400, 100, 600, 200);
    return rect;
  }
};

class ModalBoxesTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    // The program's own boxes, shown and answered by the user.
    InstallMessageBoxDialog();
    plat::SetMessageBoxAnswerer({});
    gSelect = &select_;
    globals->CommandGroup = 100;
    globals->CommandItem = 0;
    prefs_.PickBoxSize = 8;
    gSelectPrefs = &prefs_;
    Hand::Get() = Hand{};
    Hand::Get().drawing = wnd;
    TakeInputThroughTheWholeRoad();
    SetTimer(wnd, kHandTimer, 20, Hand::Tick);
  }
  static Point At(const Pt3D& p) {
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(p.x, p.y, p.z, &x, &y);
    return {x, y};
  }
  void TearDown() override {
    KillTimer(wnd, kHandTimer);
    Hand::Get() = Hand{};
    gSelectPrefs = nullptr;
    gSelect = nullptr;
    ToolInputTest::TearDown();
  }
  // A press the user holds on the drawing window, through the whole road:
  // the window takes the mouse capture for the drag.
  void HoldPressAt(Point at) {
    test::Mouse(wnd, WM_MOUSEMOVE, at);
    test::Mouse(wnd, WM_LBUTTONDOWN, at, MK_LBUTTON);
  }
  static EntData* Line(Pt3D p, Pt3D q) {
    const Pt3D pts[2] = {p, q};
    return CreateLineEntity(pts, 2);
  }
  // Runs the selection tool until the tool changes, which Hand makes happen
  // once the boxes are done and what comes after them was played (Esc would
  // clear the selection).
  void RunSelectionUntilTheBoxesAreDone(std::function<void()> after = {}) {
    Hand::Get().afterBoxes = [this, after] {
      if (after) after();
      Hand::Get().afterBoxes = [this] {
        ToolChanged = 1;
        Post(WM_MOUSEMOVE, 390, 290);
      };
    };
    SelectionTool();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicks();
  }
  static void ExpectInFrontAndAnswered(const SeenBox& s) {
    SCOPED_TRACE(s.caption);
    EXPECT_EQ(s.keptAbove, FrameWindow()) << "owned by the main window";
    EXPECT_TRUE(s.activated) << "shown activated, so that the window manager puts it in front";
    EXPECT_TRUE(s.active) << "it takes the keyboard";
    EXPECT_TRUE(s.frameDisabled) << "the main window waits for it";
    EXPECT_TRUE(s.mouseFree) << "no capture keeps the clicks from it";
    EXPECT_TRUE(s.clickAnswered) << "a click on its button answers it";
  }

  SelectSet select_;
  zolSelectPrefsGroup prefs_;
};

// A curve that a solid is made from: a click on it while it is selected
// moves nothing and asks nothing; dragging it tells the user once, in front
// of the main window, whose OK the user clicks; after it the selection
// clears at an empty click and takes what is clicked.
TEST_F(ModalBoxesTest, ABoxOpenedUnderAHeldPressAnswersItsClickAndSelectionGoesOn) {
  EntData* profile = Line({10, 10, 0}, {20, 10, 0});
  EntData* other = Line({10, 20, 0}, {20, 20, 0});
  // What depends on the curve (a solid made from it, say).
  auto* solid = new EntData;
  solid->Header.SetKind(EntKind::kSolid);
  gEntList->Append(solid);
  LINK_AddLink(profile, solid, 10, 0, LinkFlag::kDependency);
  select_.Select(profile, 0, 1, 0);
  const Point onProfile = At({15, 10, 0}), onOther = At({15, 20, 0}), empty = At({30, 5, 0});

  HoldPressAt(onProfile);
  test::Mouse(wnd, WM_LBUTTONUP, onProfile);
  RunSelectionUntilTheBoxesAreDone();
  EXPECT_TRUE(Hand::Get().seen.empty()) << "a click asks nothing";
  EXPECT_NEAR(profile->Pts[0].x, 10, 1e-9) << "and moves nothing";
  EXPECT_EQ(select_.Count(), 1);

  HoldPressAt(onProfile);
  test::Mouse(wnd, WM_MOUSEMOVE, {onProfile.x + 20, onProfile.y - 10}, MK_LBUTTON);
  RunSelectionUntilTheBoxesAreDone([this, empty] {
    test::Mouse(wnd, WM_MOUSEMOVE, empty);
    test::Mouse(wnd, WM_LBUTTONDOWN, empty, MK_LBUTTON);
    test::Mouse(wnd, WM_LBUTTONUP, empty);
  });
  ASSERT_EQ(Hand::Get().seen.size(), 1u) << "the drag tells the user once";
  ExpectInFrontAndAnswered(Hand::Get().seen[0]);
  EXPECT_NEAR(profile->Pts[0].x, 10, 1e-9) << "the curve stays";
  EXPECT_EQ(select_.Count(), 0) << "an empty click clears the selection after the box";
  EXPECT_EQ(GetCapture(), 0);

  RunSelectionUntilTheBoxesAreDone([this, onOther] {
    test::Mouse(wnd, WM_MOUSEMOVE, onOther);
    test::Mouse(wnd, WM_LBUTTONDOWN, onOther, MK_LBUTTON);
    test::Mouse(wnd, WM_LBUTTONUP, onOther);
  });
  ASSERT_EQ(select_.Count(), 1);
  EXPECT_EQ(select_.SelList().front().Entity, other) << "a click selects again";
}

// Every road by which the program opens a modal box, each opened while a
// press is held on the drawing window.
TEST_F(ModalBoxesTest, EveryModalRoadShowsItsBoxOwnedActiveInFrontAndFreeOfTheMouse) {
  struct Road {
    const char* what;
    std::function<void()> open;
  } const roads[] = {
      {"message box", [] { RunMessageBoxDlg("A text.", "Road one", 1); }},
      {"yes/no question", [] { ShowMessageBox(kMessageBoxQuestion, "A question?", "Road two"); }},
      {"box with a do-not-show tick", [] { RunMessageBoxDlgOnce("A text.", "Road three", 1, "ModalRoadTest"); }},
      {"text line prompt",
       [] {
         std::string text = "name";
         PromptForTextLine("A name:", &text, 20);
       }},
      {"modal dialog",
       [] {
         OkDialog dialog;
         dialog.RunLoop();
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    Hand::Get().seen.clear();
    HoldPressAt(At({30, 5, 0}));
    Drain();
    ASSERT_EQ(GetCapture(), wnd) << "the press holds the mouse";
    road.open();
    ASSERT_EQ(Hand::Get().seen.size(), 1u);
    ExpectInFrontAndAnswered(Hand::Get().seen[0]);
    EXPECT_EQ(MouseButtonState, 0) << "the drawing window knows the press is over";
    EXPECT_TRUE(IsWindowEnabled(FrameWindow()));
  }

  // The layer's own box, where the dialog system stands aside.
  HoldPressAt(At({30, 5, 0}));
  Drain();
  Wnd keptAbove = 0;
  test::PressMessageBoxButtonLater(IDOK, 50, &keptAbove);
  EXPECT_EQ(MessageBox(FrameWindow(), "A text.", "Road six", MB_OK), IDOK);
  EXPECT_EQ(keptAbove, FrameWindow());
  EXPECT_EQ(GetCapture(), 0) << "the layer's box frees the mouse too";
}

// Escape on a box's button answers the box, as its Cancel or close box
// would, whether or not it has a Cancel button; the keyboard is not handed
// to the drawing behind it meanwhile.
TEST_F(ModalBoxesTest, EscapeAnswersEveryModalBoxWithOrWithoutACancelButton) {
  struct Road {
    const char* what;
    std::function<int()> open;
  } const roads[] = {
      {"message with OK alone", [] { return RunMessageBoxDlg("A text.", "Esc one", 1); }},
      {"OK and Cancel", [] { return RunMessageBoxDlg("A text.", "Esc two", 2); }},
      {"modal dialog with OK alone",
       [] {
         OkDialog dialog;
         return static_cast<int>(dialog.RunLoop());
       }},
  };
  // The box comes from a button of a modeless dialog, which waits for it:
  // no second box from it, and it cannot come in front of the box.
  ModelessDialog beside;
  ASSERT_EQ(beside.RunLoop(), 1);
  Hand::Get().beside = beside.GetSysObj();
  Hand::Get().escape = true;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    Hand::Get().seen.clear();
    EXPECT_EQ(road.open(), 0) << "Escape is no OK";
    ASSERT_EQ(Hand::Get().seen.size(), 1u);
    EXPECT_TRUE(Hand::Get().seen[0].clickAnswered) << "Escape closed the box";
    EXPECT_TRUE(Hand::Get().seen[0].besideDisabled) << "the dialog beside waits for the box";
    EXPECT_TRUE(IsWindowEnabled(FrameWindow()));
    EXPECT_TRUE(IsWindowEnabled(beside.GetSysObj())) << "and takes clicks again after it";
  }
}

}  // namespace
