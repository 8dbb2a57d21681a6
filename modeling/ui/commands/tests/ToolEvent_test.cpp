/*
 * Posts window messages or journal records to the fixture's drawing window, lets GetToolEvent work
 * through them, and checks both the event handed back and the side effects. Those effects lie in
 * shared state: the fixture's view, ToolChanged, the hooks, the pick request and globals. A test
 * therefore queues its input first, calls NextToolEvent, and only then looks at the results.
 * ToolChanged at 0 afterwards means the running tool goes on, at 1 that it was interrupted or must
 * start again. Tests that point a global at a local object put the pointer back before that object
 * goes.
 */
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Pt3DGeometry.h"
#include "plat/menu.h"
#include "preferences/DrawingPrefs.h"
#include "ToolInputFixture.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/PickRequest.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/PopupMenuBuilder.h"

namespace {

using namespace plat;

// The out parameters of one GetToolEvent call. The button starts at -1, which is neither the 0 (no
// button for the tool) nor the 1 the tests look for, so a call that leaves it unwritten fails the
// check.
struct ToolEvent {
  short x = 0, y = 0, button = -1, window = -2;
  std::uint8_t key = 0;
};

// Input has to be queued before this is called, as the call waits for it. The default mode comes
// back after one event; kToolEventUntilButton passes over plain moves.
ToolEvent NextToolEvent(short mode = kToolEventOne) {
  ToolEvent e;
  GetToolEvent(&e.x, &e.y, &e.key, &e.button, mode, &e.window);
  return e;
}

class ToolEventTest : public ToolInputTest {};

// A button drag with a modifier held moves the view and never reaches the tool.
TEST_F(ToolEventTest, ButtonDragsWithModifiersPanZoomAndRotateTheView) {
  enum Change { kZoom, kPan, kRotate };
  struct Case {
    const char* name;
    int modifier;  // 0 for none
    std::uint32_t down, up;
    // The button flag sent with the press and the move; the release is posted without it.
    std::uintptr_t held;
    Change change;
  };
  const Case cases[] = {
      {"Ctrl and secondary", VK_CONTROL, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, kZoom},
      {"Shift and secondary", VK_SHIFT, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, kPan},
      {"middle", 0, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, kPan},
      {"Alt and secondary", VK_MENU, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, kRotate},
  };
  int at = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at += 20;  // presses apart: no double-clicks
    // The copy is both the yardstick for this case and what the view is reset to at the end of the
    // pass.
    const ViewClass before = view;
    if (c.modifier) {
      test::Key(wnd, c.modifier, "");
      Drain();  // the key's message and the wake-up it causes
    }
    Post(c.down, at, 150, c.held);
    Post(WM_MOUSEMOVE, at + 30, 170, c.held);
    Post(c.up, at + 30, 170);
    // One call takes in the whole drag: the view has already changed when it returns, and the tool
    // sees neither a button nor a key.
    const ToolEvent e = NextToolEvent();
    EXPECT_EQ(e.button, 0) << "consumed";
    EXPECT_EQ(e.key, kNoKey);
    EXPECT_EQ(ToolChanged, 0);
    const double widthBefore = before.windowMax.x - before.windowMin.x;
    const double width = view.windowMax.x - view.windowMin.x;
    switch (c.change) {
      case kZoom:
        EXPECT_GT(width, widthBefore) << "dragging down zooms out";
        EXPECT_LT(Pt3DDistance(view.eye, before.eye), 1e-12);
        break;
      case kPan:
        EXPECT_NEAR(width, widthBefore, 1e-9);
        // At 10 pixels per model unit the drag of 30 pixels right and 20 down is 3.0 by 2.0 units.
        // The box moves against the picture in x, from 0 to -3; client y runs downwards, so
        // windowMin.y rises from 0 to 2.
        EXPECT_NEAR(view.windowMin.x, before.windowMin.x - 3.0, 1e-9) << "the picture follows 30 pixels right";
        EXPECT_NEAR(view.windowMin.y, before.windowMin.y + 2.0, 1e-9);
        break;
      case kRotate:
        EXPECT_NEAR(width, widthBefore, 1e-9);
        EXPECT_GT(Pt3DDistance(view.eye, before.eye), 0.1);
        // The fixture's eye stands 10 units from the target, and a rotation has to keep that
        // distance.
        EXPECT_NEAR(Pt3DDistance(view.eye, view.target), 10.0, 1e-9);
        break;
    }
    if (c.modifier) {
      // The modifier must be up before the next case, or the middle-button drag would run with
      // Shift still held.
      test::KeyUp(wnd, c.modifier);
      Drain();
    }
    view = before;
  }
}

TEST_F(ToolEventTest, ArrowKeysScrollOrWithShiftRotateTheView) {
  const ViewClass before = view;
  PostMessage(wnd, WM_KEYDOWN, VK_LEFT, 1);
  EXPECT_EQ(NextToolEvent().key, kKeyLeft);
  const double width = before.windowMax.x - before.windowMin.x;
  // The box is 40 units wide, so one press moves it by 40 / 50 = 0.8, from 0 to -0.8.
  EXPECT_NEAR(view.windowMin.x, before.windowMin.x - width / 50, 1e-9) << "a fiftieth of the box";
  view = before;
  test::Key(wnd, VK_SHIFT, "");
  Drain();
  PostMessage(wnd, WM_KEYDOWN, VK_UP, 1);
  NextToolEvent();
  EXPECT_NEAR(view.windowMin.x, before.windowMin.x, 1e-9);
  EXPECT_NEAR(Pt3DAngleBetween(view.eye - view.target, before.eye - before.target), 5.0, 1e-6);
  test::KeyUp(wnd, VK_SHIFT);
  Drain();
  EXPECT_EQ(AsyncKeyState(VK_SHIFT), 0) << "released";

  // The selection tool nudging a visible selection gets the arrows unchanged.
  view = before;
  zolGeneralPrefsGroup general;
  general.NudgeDistance = 0.1;
  // Puts the old preferences back when the test leaves. It is declared after general and so
  // destroyed before it, which means gGeneralPrefs never points at a dead object.
  struct Restore {
    zolGeneralPrefsGroup* saved;
    ~Restore() { gGeneralPrefs = saved; }
  } restore{gGeneralPrefs};
  gGeneralPrefs = &general;
  ToolInputHooks hooks;
  hooks.selectedCount = [] { return 1; };
  SetToolInputHooks(hooks);
  globals->CommandGroup = 100;
  globals->CommandItem = 0;
  PostMessage(wnd, WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(NextToolEvent().key, kKeyRight);
  EXPECT_NEAR(view.windowMin.x, before.windowMin.x, 1e-9);
}

TEST_F(ToolEventTest, EscInterruptsAndDeleteWithNothingSelectedDoesNothing) {
  // Static, so that the lambda can count without capturing anything.
  static int deletions = 0;
  ToolInputHooks hooks;
  hooks.selectedCount = [] { return 0; };
  hooks.deleteSelection = [] { ++deletions; };
  SetToolInputHooks(hooks);
  PostMessage(wnd, WM_KEYDOWN, VK_DELETE, 1);
  // The key is still handed to the tool; only the deletion and the interrupt are left out.
  EXPECT_EQ(NextToolEvent().key, kKeyDelete);
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_EQ(deletions, 0);

  hooks.selectedCount = [] { return 2; };
  SetToolInputHooks(hooks);
  PostMessage(wnd, WM_KEYDOWN, VK_DELETE, 1);
  NextToolEvent();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(ToolChanged, 1);

  // Cleared so that the 1 expected below can come only from Esc, not from the deletion before it.
  ToolChanged = 0;
  Char(27);
  EXPECT_EQ(NextToolEvent().key, 27);
  EXPECT_EQ(ToolChanged, 1);
}

TEST_F(ToolEventTest, AnInterruptReleasesTheDataEntryBarsEntity) {
  static int releases = 0;
  // The static outlives a run of the test, so a repeated run in the same process would otherwise
  // start from the old count.
  releases = 0;
  ToolInputHooks hooks;
  hooks.barRelease = [] { ++releases; };
  SetToolInputHooks(hooks);
  Post(WM_MOUSEMOVE, 40, 40);
  NextToolEvent();
  EXPECT_EQ(releases, 0) << "a plain event keeps the entity bound";
  Char(27);
  NextToolEvent();
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(releases, 1) << "Esc releases it";
}

TEST_F(ToolEventTest, APressOutsideTheWindowsIsIgnoredAndEnterEndsAWaitForAButton) {
  PostMessage(0, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  Click(100, 100);
  ToolEvent e = NextToolEvent();
  EXPECT_EQ(e.window, id) << "the call kept waiting past the outside press";
  EXPECT_EQ(e.button, 1);
  EXPECT_EQ(e.x, 100);
  // Takes whatever the click left in the queue, so that the second wait sees only its own input.
  Drain();
  Post(WM_MOUSEMOVE, 20, 20);
  Char(13);
  // The move queued first does not end this wait; Enter does, with button 0 since nothing was
  // pressed.
  e = NextToolEvent(kToolEventUntilButton);
  EXPECT_EQ(e.key, 13);
  EXPECT_EQ(e.button, 0);
}

TEST_F(ToolEventTest, APickRequestIsServedByTheNextPassAndCallsItsRequesterBack) {
  // The callback captures nothing, so what it records has to be static; the reasons are cleared
  // before each sequence that is checked.
  static std::vector<short> reasons;
  static std::int32_t data = 0;
  reasons.clear();
  const InputCallback callback = [](InputEvent* event, Pt3D, short reason) {
    reasons.push_back(reason);
    data = event->callbackData;
  };
  // Both refusals leave the request state at 0: the first has a kind that is not accepted, the
  // second has no callback to report to.
  EXPECT_FALSE(RequestPick(4, callback, 1));
  EXPECT_FALSE(RequestPick(kPickPoint, nullptr, 1));
  EXPECT_EQ(GetPickRequestState(), 0) << "nothing stored";

  ASSERT_TRUE(RequestPick(kPickPoint, callback, 7));
  EXPECT_EQ(GetPickRequestState(), kPickPoint);
  Post(WM_MOUSEMOVE, 40, 40);  // the pass that serves the request
  Post(WM_MOUSEMOVE, 50, 50);
  Click(100, 100);
  // This single call serves the request to its end: two moves, the press and the release give the
  // four reasons below, and the 7 passed to RequestPick comes back as callbackData.
  NextToolEvent();
  EXPECT_EQ(ToolChanged, 1) << "the running tool starts again";
  EXPECT_EQ(GetPickRequestState(), 0);
  EXPECT_EQ(reasons, (std::vector<short>{kPreviewMoved, kPreviewMovedHeld, kPreviewMovedHeld, kPreviewClickEnded}));
  EXPECT_EQ(data, 7);

  ToolChanged = 0;
  ASSERT_TRUE(RequestPick(kPickEntity, callback, 8));
  // Cancelling brings the state back to 0, and the same request can then be made again.
  CancelPickRequest();
  EXPECT_EQ(GetPickRequestState(), 0);
  ASSERT_TRUE(RequestPick(kPickEntity, callback, 8));
  reasons.clear();
  Post(WM_MOUSEMOVE, 40, 40);
  Char(27);
  NextToolEvent();
  // Esc ends the request with this one reason; the move before it reports nothing.
  EXPECT_EQ(reasons, (std::vector<short>{3}));
  EXPECT_EQ(data, 8);
  EXPECT_EQ(GetPickRequestState(), 0);
}

// An object pick over an object without a kernel body (a curve here) hits
// the object as a whole; a point over nothing hits nothing.
TEST_F(ToolEventTest, AnObjectPickHitsAnObjectWithoutAKernelBody) {
  EntListClass list;
  EntListClass* const savedList = gEntList;
  gEntList = &list;
  const Pt3D ends[2] = {{5, 20, 0}, {15, 20, 0}};  // client (50, 100) to (150, 100)
  auto* line = new LineClass(ends, 2);
  // The test does not delete the line itself: it leaves it to the list, which is emptied before
  // gEntList is put back.
  list.Append(line);
  PickRequestHit hit;
  ASSERT_TRUE(PickWholeEntityAt(100, 100, &hit));
  EXPECT_EQ(hit.entity, line);
  EXPECT_EQ(hit.faceId, -1);
  EXPECT_NEAR(hit.point.x, 10, 1e-6);
  EXPECT_NEAR(hit.point.y, 20, 1e-6);
  // Client y 250 is model y 5, which is 15 units below the line at y 20.
  EXPECT_FALSE(PickWholeEntityAt(100, 250, &hit));
  list.DeleteAll();
  gEntList = savedList;
}

// -1 stands for no menu tracked yet; the replay loop waits for it to change.
std::int32_t gMenuChoice = -1;

// Track gives back the bare item number. The answerer's 61 * 256 + 2 holds the menu number above
// the low byte and the item in it, so gMenuChoice becomes 2.
void OpenTestContextMenu(short x, short y, short) {
  PopupMenuBuilder menu;
  menu.Begin(61);
  menu.AddItem(1, "One");
  menu.AddItem(2, "Two");
  gMenuChoice = menu.Track(0, x, y, 0, nullptr);
}

TEST_F(ToolEventTest, AContextMenuChoiceIsWrittenToAndReadFromTheJournal) {
  ToolInputHooks hooks;
  hooks.contextMenu = OpenTestContextMenu;
  SetToolInputHooks(hooks);
  std::vector<JournalRecord> records;
  JournalStartRecording(&records);
  SetPopupMenuAnswerer([](Menu) { return std::uint32_t{61 * 256 + 2}; });
  Post(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
  const ToolEvent recorded = NextToolEvent();
  JournalStopRecording();
  EXPECT_EQ(recorded.button, 0) << "the menu took the press";
  EXPECT_EQ(gMenuChoice, 2);
  Drain();

  gMenuChoice = -1;
  // During the replay the answerer gives 0 instead of an item, so a choice of 2 cannot have come
  // from it.
  SetPopupMenuAnswerer([](Menu) { return std::uint32_t{0}; });
  // The loop below also stops when the journal runs out, so a replay that never opens the menu
  // fails the check instead of hanging.
  JournalPlayRecords(records);
  while (gMenuChoice == -1 && JournalState()) NextToolEvent();
  EXPECT_EQ(gMenuChoice, 2) << "the choice came from the journal";
  SetPopupMenuAnswerer({});
  // Only the press was posted for the recording; the release follows here and is drained.
  PostMessage(wnd, WM_RBUTTONUP, 0, MakeLParam(100, 100));
  Drain();
}

TEST_F(ToolEventTest, ToolCursorsAreCheckedAndFollowThePreference) {
  struct Case {
    short index;
    bool valid;
    short shown;
  };
  // 19 and 130 lie just outside the accepted 20 and 129, and 21 is refused although it lies
  // between accepted numbers. A refused index still sets a cursor, 38.
  for (const Case c : {Case{20, true, 20}, Case{22, true, 22}, Case{129, true, 129}, Case{21, false, 38},
                       Case{19, false, 38}, Case{130, false, 38}}) {
    EXPECT_EQ(SetCursorIndex(c.index), c.valid) << c.index;
    EXPECT_EQ(ShownCursor(), c.shown) << c.index;
    EXPECT_EQ(globals->ToolCursorMode, c.shown);
  }
  zolGeneralPrefsGroup prefs;
  prefs.ToolCursors = 0;
  gGeneralPrefs = &prefs;
  SetCursorIndex(50);
  EXPECT_EQ(ShownCursor(), 1);
  // Has to be reset before prefs goes out of scope; it also takes the preference away for the
  // check that follows.
  gGeneralPrefs = nullptr;
  UpdateWindowCursor(static_cast<short>(id + 1));
  EXPECT_EQ(ShownCursor(), 0) << "the arrow outside the drawing window";
}

TEST_F(ToolEventTest, KeyStateSlotsAreTestedAndClearedButTheHeldKeysStay) {
  globals->EnterPressed = 1;
  globals->CtrlDownTime = 1234;
  globals->SpacePressed = 1;
  // Slot 7 is EnterPressed: the test returns 1 and sets it to 0.
  EXPECT_EQ(TestAndClearKeyFlag(7), 1);
  EXPECT_EQ(globals->EnterPressed, 0);
  // Slot 2 holds a time, yet the answer is a plain 1, not 1234.
  EXPECT_EQ(TestAndClearKeyFlag(2), 1);
  EXPECT_EQ(globals->CtrlDownTime, 1234) << "a held key stays";
  // -1 clears the slots as a whole and returns 0: SpacePressed goes, the held Ctrl stays.
  EXPECT_EQ(TestAndClearKeyFlag(-1), 0);
  EXPECT_EQ(globals->SpacePressed, 0);
  EXPECT_EQ(globals->CtrlDownTime, 1234);
  EXPECT_EQ(TestAndClearKeyFlag(18), 0) << "no such slot";
  globals->CtrlDownTime = 0;
}

// A press on a status field that notifies is the status line's: the tool's
// wait ends with the field change, which the tool consumes and goes on.
TEST_F(ToolEventTest, APressOnAStatusFieldEndsTheWaitWithAFieldChange) {
  CreateStatusWindow();
  StatusLine_Create();
  ASSERT_NE(gStatusLine, nullptr);
  gStatusLine->Init();
  // The third argument makes the difference between the two boxes: 1 notifies the tool of a
  // change, 0 does not. Both start at 0.0, so a press brings them to 1.0.
  gStatusLine->SetField(kStatusCheckBox, 0, 1, 0.0, 0, "Ab", "a box");
  gStatusLine->SetField(kStatusCheckBox, 1, 0, 0.0, 0, "Cd", "a quiet box");
  gStatusLine->Draw();
  const Wnd status = GetViewWindowHandle(StatusLineWindowIndex());

  PostMessage(status, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 20));
  PostMessage(status, WM_LBUTTONUP, 0, MakeLParam(20, 20));
  ToolEvent e = NextToolEvent(kToolEventUntilButton);
  EXPECT_EQ(e.button, 0) << "the press never reaches the tool";
  EXPECT_EQ(gStatusLine->values[0], 1.0);
  // The change is still waiting after the event call has returned; polling picks it up.
  EXPECT_EQ(StatusLine::PollFieldChange(), kStatusFieldChanged);
  EXPECT_EQ(ToolChanged, 0) << "consumed: the tool goes on";

  // A field that does not notify changes quietly; the wait goes on to the
  // tool's own press.
  PostMessage(status, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 20));
  PostMessage(status, WM_LBUTTONUP, 0, MakeLParam(50, 20));
  Click(100, 100);
  e = NextToolEvent(kToolEventUntilButton);
  EXPECT_EQ(gStatusLine->values[1], 1.0);
  EXPECT_EQ(e.window, id);
  EXPECT_EQ(e.button, 1);
  EXPECT_EQ(ToolChanged, 0);
  gStatusLine->Clear();
  StatusLine_Destroy();
}

}  // namespace
