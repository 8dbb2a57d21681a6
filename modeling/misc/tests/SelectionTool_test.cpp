/*
 * Plays mouse and key messages into a drawing window, lets the selection tool work through them,
 * and then reads selection flags, points, list counts and undo groups. Messages are queued before
 * the tool starts, because the tool runs its own loop until something ends it. Client pixel (x, y)
 * is model point (x / 10, (300 - y) / 10), so ten pixels are one unit. Tests that enter a tool's
 * loop directly instead of through RunTool end it themselves and then clear the shared globals
 * ToolChanged and, after Esc, EscapePressed. Nudging, collecting and copying are also called
 * directly, and a derived fixture adds a block solid for handle drags.
 */
#include "misc/SelectionTool.h"

#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/zolPickObjDlgC.h"
#include "kernel/Primitives.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "misc/SelectSet.h"
#include "misc/SolidHandleDrag.h"
#include "plat/test.h"
#include "preferences/CopyingPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/Palettes.h"
#include "misc/tests/selection_tool_fixture.h"
#include "testing/test_env.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"

namespace {

using namespace plat;

class SelectionToolTest : public SelectionToolFixture {
 protected:
  // The list is asserted before Line is called, since Line appends to it; a failed assert leaves
  // SetUp at once, with a and b still null.
  void SetUp() override {
    SelectionToolFixture::SetUp();
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
    a = Line({1, 1, 0}, {3, 1, 0});     // client x 10..30, y 290
    b = Line({10, 10, 0}, {12, 10, 0});  // client x 100..120, y 200
  }
  // The preferences and answerers that tests install point at locals of the test body. They are
  // unhooked here so that this also happens when a failed ASSERT leaves the body early. Keys are
  // let go first, before the base fixture is taken down.
  void TearDown() override {
    ReleaseKeys();
    gGeneralPrefs = nullptr;
    gCopyingPrefs = nullptr;
    SetMessageBoxDlgAnswerer(nullptr);
    SetPickObjectAnswerer(nullptr);
    SelectionToolFixture::TearDown();
  }
  // Extents are computed after the points are assigned, as they are measured from them. Several
  // tests then set the kind to kSolid, which gives a two-point entity that counts as a solid
  // without a kernel body.
  EntData* Line(Pt3D p, Pt3D q) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D pts[2] = {p, q};
    e->AssignPoints(pts, 2);
    e->ComputeExtents(17);
    gEntList->Append(e);
    return e;
  }
  // Sends a press with no release, so the key counts as held for whatever is posted next.
  // ReleaseKeys lets go of Shift and Ctrl only; a test that holds Alt has to release it itself.
  void Hold(int vk) {
    test::Key(wnd, vk, "");
    Drain();
  }
  void ReleaseKeys() {
    for (const int vk : {VK_SHIFT, VK_CONTROL}) test::KeyUp(wnd, vk);
    Drain();
  }
  // Press, moves with the button held, release.
  void DragPath(std::initializer_list<std::pair<int, int>> path) {
    // The path needs at least one point, as the first is read unchecked. One point gives a press
    // and a release on the same pixel with no move between, the still press of the drag tests.
    // With {10, 290}, {60, 290} the button goes down at 10, moves to 60 and comes up at 60.
    auto it = path.begin();
    Post(WM_LBUTTONDOWN, it->first, it->second, MK_LBUTTON);
    for (++it; it != path.end(); ++it) Post(WM_MOUSEMOVE, it->first, it->second, MK_LBUTTON);
    Post(WM_LBUTTONUP, (path.end() - 1)->first, (path.end() - 1)->second);
  }
  int Groups() const { return gUndo->CountUndoGroups(); }
  // A click on a, then one on b with Shift held: both selected.
  void SelectAThenAddB() {
    // The tool finishes with this click before Shift goes down, so it replaces the old selection
    // and the second click alone adds to it.
    Click(10, 290);
    RunTool();
    Hold(VK_SHIFT);
    Click(100, 200);
    RunTool();
    ReleaseKeys();
  }

  EntData* a = nullptr;
  EntData* b = nullptr;
};

TEST_F(SelectionToolTest, ClickPicksShiftAddsAndARectangleSelectsWhatLiesInside) {
  Click(10, 290);
  RunTool();
  EXPECT_EQ(a->Header.Selected, 1);
  EXPECT_EQ(b->Header.Selected, 0);
  EXPECT_EQ(select.Count(), 1);

  Click(300, 50);  // nothing there: a plain click clears
  RunTool();
  EXPECT_EQ(select.Count(), 0);

  SelectAThenAddB();
  EXPECT_EQ(select.Count(), 2) << "shift adds";

  // The press lands on empty space, so the drag spans a rectangle instead of moving the selection.
  // Its corners are the press and the release, x 90..130 and y 190..210: b at x 100..120, y 200 is
  // inside, a at y 290 is not. Shift is up again, so the result replaces the old selection and a
  // drops out.
  DragPath({{90, 190}, {110, 195}, {130, 210}});
  RunTool();
  EXPECT_EQ(a->Header.Selected, 0);
  EXPECT_EQ(b->Header.Selected, 1) << "only b lies inside";
  EXPECT_EQ(Groups(), 0) << "selecting records nothing";
}

// A double-click on an entity picks it with its first click and opens the
// Edit Object dialog for it with its second; one in empty space clears the
// selection and opens nothing.
TEST_F(SelectionToolTest, ADoubleClickOnAnEntityEditsItAndOneInEmptySpaceDoesNot) {
  ToolInputHooks hooks;
  hooks.selectedCount = [] { return gSelect ? gSelect->Count() : 0; };
  SetToolInputHooks(hooks);
  // Read before the tool first runs, so that the check at the end can tell that the earlier hook
  // is back and not just that the tool's own is gone.
  const DoubleClickHookFn before = GetDoubleClickHook();
  // Two clicks posted back to back on one pixel make the double-click.
  Click(300, 50);
  Click(300, 50);
  RunTool();
  EXPECT_EQ(select.Count(), 0);
  EXPECT_FALSE(IsEntEditDlgOpen());

  Click(10, 290);
  Click(10, 290);
  RunTool();
  EXPECT_EQ(a->Header.Selected, 1);
  EXPECT_EQ(select.Count(), 1);
  EXPECT_TRUE(IsEntEditDlgOpen());
  EXPECT_EQ(GetDoubleClickHook(), before) << "the tool's hook goes with it";
  EntEditDlgCommand(0);
}

// Filled by the in-place editor callback. That lambda captures nothing, so what it uses has to
// have static storage, as this vector and boxText do.
std::vector<EntData*> gEditedInPlace;

// A single entity whose kind has its own editor (a box text) is edited
// there, by Enter or a double-click, also while Edit Object is shown, and
// the selection is cleared; any other goes to the dialog.
TEST_F(SelectionToolTest, ASingleBoxTextIsEditedInItsRectangleAndTheSelectionCleared) {
  ToolInputHooks hooks;
  hooks.selectedCount = [] { return gSelect ? gSelect->Count() : 0; };
  SetToolInputHooks(hooks);
  static EntData* boxText;
  // Assigned apart from the declaration, because a static's initializer runs once per process and
  // a repeated test would keep the pointer of the first run.
  boxText = a;
  gEditedInPlace.clear();
  // By kind a is still a line; this callback alone makes it the box text, by comparing pointers.
  // Returning false declines the entity, which leaves it to the dialog.
  SetInPlaceEntityEditor([](EntData* e) {
    if (e != boxText) return false;
    gEditedInPlace.push_back(e);
    return true;
  });
  EXPECT_EQ(EntEditDlgCommand(1), 1) << "the dialog shown";
  struct Step {
    const char* what;
    std::function<void()> post;
    // A running total over the steps, not a count per step: Enter makes it 1, the double-click 2,
    // and the last two steps leave it at 2.
    std::size_t edited;
    int selected;
  };
  const Step steps[] = {
      {"Enter on the box text", [&] { Click(10, 290); Char(13); }, 1, 0},
      {"a double-click on it", [&] { Click(10, 290); Click(10, 290); }, 2, 0},
      {"a double-click on a line", [&] { Click(100, 200); Click(100, 200); }, 2, 1},
      {"Enter on two entities",
       [&] {
         SelectAThenAddB();
         Char(13);
       },
       2, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.post();
    RunTool();
    ReleaseKeys();
    EXPECT_EQ(gEditedInPlace.size(), step.edited);
    EXPECT_EQ(select.Count(), step.selected);
    // The dialog was opened before the first step and has to survive editing in place as well.
    EXPECT_TRUE(IsEntEditDlgOpen());
  }
  SetInPlaceEntityEditor(nullptr);
  EntEditDlgCommand(0);
}

// After any run of pick lists opened with Shift ("hold Shift to pick
// more"), Ctrl or Alt held, a click picks the entity alone and, after
// Select All, a click in empty space clears the selection.
TEST_F(SelectionToolTest, ClicksSelectAloneAndClearAfterAnyRunOfPickLists) {
  // 0 stands for a list opened with no key held.
  const int held[] = {0, VK_SHIFT, VK_CONTROL, VK_MENU};
  // The fixed seed repeats the same key sequences on every run with a given standard library, so a
  // failure can be replayed; the keys played are also put in the failure message.
  std::mt19937 random(2);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(held) - 1);
  for (int run = 0; run < 60; ++run) {
    std::string played;
    // Run 0 opens one list, run 1 two, run 2 three, and run 3 starts again at one.
    for (int n = 1 + run % 3; n > 0; --n) {
      // The key held while the list opens is let go in the list, which
      // Escape closes.
      const int vk = held[pick(random)];
      played += " " + std::to_string(vk);
      // The key goes down in the drawing window but is let go while the popup is up. The clicks
      // after the lists then show whether the tool still takes the key as held: with Shift stuck,
      // the click on b would add to the selection, and the one in empty space might not clear it.
      if (vk) Hold(vk);
      test::TrackMenuPlaying(wnd, [vk] {
        if (vk) test::KeyUpInPopup(vk);
        test::KeyInPopup(VK_ESCAPE);
      });
      // Escape went down in the popup and closed it, so its release is left for the drawing
      // window.
      test::KeyUp(wnd, VK_ESCAPE);
      Drain();
    }
    Click(100, 200);
    RunTool();
    ASSERT_EQ(select.Count(), 1) << "keys held in lists:" << played;
    EXPECT_EQ(b->Header.Selected, 1);
    // Edit > Select All, as chosen while the tool runs: the tool ends, and
    // the main loop starts it again.
    select.SelectActive = 1;
    select.SelectAll(0, 0);
    select.SelectActive = 0;
    // Left set, the flag would end the next run of the tool before it reached the click.
    ToolChanged = 0;
    ASSERT_EQ(select.Count(), 2) << "keys held in lists:" << played;
    Click(300, 50);
    RunTool();
    ASSERT_EQ(select.Count(), 0) << "a click in empty space clears, keys held in lists:" << played;
  }
}

TEST_F(SelectionToolTest, TheSolidsFormClearsTheSelectionAndPicksSolidsOnly) {
  EntData* solid = Line({2, 2, 0}, {2.5, 2.5, 0});  // client x 20..25, y 275..280
  // Line measured the extents while this was still a line, so they are taken again once the kind
  // has changed.
  solid->Header.SetKind(EntKind::kSolid);
  solid->ComputeExtents(17);
  // Selected beforehand, so that its flag shows whether the tool clears the selection as it
  // starts.
  select.Select(b, 0, 1, 0);
  // The rectangle covers model x 0.5..4 and y 0.5..3, which holds both a and the solid, so only
  // the filter can keep a out.
  DragPath({{5, 270}, {40, 295}});
  // Queued behind the drag, Esc ends the tool's loop after the rectangle has been dealt with;
  // without it the call below would not return.
  Char(27);
  SelectSolidsTool();
  ToolChanged = 0;
  globals->EscapePressed = 0;
  EXPECT_EQ(b->Header.Selected, 0) << "cleared when the tool starts";
  EXPECT_EQ(a->Header.Selected, 0) << "a line inside the rectangle is not taken";
  EXPECT_EQ(solid->Header.Selected, 1);
  EXPECT_EQ(select.PickFilter(), 0) << "the filter ends with the tool";
}

TEST_F(SelectionToolTest, SelectDeepPicksTheFacesOfSolidsUnderAClick) {
  ASSERT_EQ(KernelStart(), 1);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({2, 2, 0}, {4, 4, 1}, body).ok());  // client x 20..40, y 260..280
  auto* solid = new SolidClass;
  // The smart pointer gives the body up here and the solid takes it on.
  ReplaceAcisEntity(solid, body.release(), 1);
  gEntList->Append(solid);
  solid->ComputeExtents(17);
  // Several faces lie under the click: the chooser's first row is taken.
  SetPickObjectAnswerer([](PickObjectChoice&) { return 0; });
  select.Select(b, 0, 1, 0);
  Click(10, 290);  // the line a: not a solid
  // The middle of the block at model (3, 3). Seen from above, its top and bottom faces both lie
  // under this pixel, which is why a chooser is needed.
  Click(30, 270);
  Char(27);
  SelectDeepTool();
  ToolChanged = 0;
  globals->EscapePressed = 0;
  EXPECT_EQ(b->Header.Selected, 0) << "cleared when the tool starts";
  EXPECT_EQ(a->Header.Selected, 0);
  ASSERT_EQ(select.Count(), 1);
  const PickRecord& picked = select.SelList()[0];
  EXPECT_EQ(picked.Entity, solid);
  EXPECT_EQ(picked.Kind, 6) << "a face, not the whole solid";
  EXPECT_GT(picked.FirstHit(), 0);
}

TEST_F(SelectionToolTest, ADragMovesTheSelectionAsOneUndoGroupAndAStillPressOpensNone) {
  select.Select(a, 0, 1, 0);
  DragPath({{10, 290}});
  RunTool();
  EXPECT_EQ(Groups(), 0) << "no motion: no group";

  // The press lands on the selected line, so the drag moves it. From (10, 290) to (30, 280) is 2
  // units right and 1 up, which takes the start of a from (1, 1) to (3, 2) in two moves that share
  // one group.
  DragPath({{10, 290}, {20, 290}, {30, 280}});
  RunTool();
  EXPECT_NEAR(a->Pts[0].x, 3.0, 1e-9);
  EXPECT_NEAR(a->Pts[0].y, 2.0, 1e-9);
  EXPECT_NEAR(b->Pts[0].x, 10.0, 1e-9) << "unselected entities stay";
  EXPECT_EQ(Groups(), 1);
  EXPECT_FALSE(MoveGroupOpen());
  DoUndoCommand(0);
  EXPECT_NEAR(a->Pts[0].x, 1.0, 1e-9);
  EXPECT_NEAR(a->Pts[0].y, 1.0, 1e-9);
}

// Remembers the point each transform of a drag handed it.
class HeldPointSpy : public EntData {
 public:
  void Transform(XformRequest request) override {
    // (-99, -99, -99) marks a request that carried no point. The point is stored by value, so
    // reading it after the drag does not depend on the request's pointer.
    held.push_back(request.pickPoint ? *request.pickPoint : Pt3D(-99, -99, -99));
    // The base class still does the move, so the spy travels like any entity and its points can be
    // checked too.
    EntData::Transform(request);
  }
  std::vector<Pt3D> held;
};

// A dragged decal is handed where the point the user took hold of is now,
// so that it slides over its owner's faces; a decal moving with its owner,
// one without an owner and every other entity are handed nothing.
TEST_F(SelectionToolTest, ADraggedDecalIsHandedTheHeldPointAndNothingElseIs) {
  struct Case {
    const char* what;
    int kind;
    // owned links the spy to the owner, ownerMoves selects the owner as well so that it is dragged
    // along, and handed tells whether the transforms should carry the held point.
    bool owned, ownerMoves, handed;
  } const cases[] = {
      {"decal on a still owner", EntKind::kRenderDecal, true, false, true},
      {"decal moving with its owner", EntKind::kRenderDecal, true, true, false},
      {"decal without an owner", EntKind::kRenderDecal, false, false, false},
      {"line linked like a decal", EntKind::kLine, true, false, false},
  };
  const Pt3D none(-99, -99, -99);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* owner = new EntData;
    owner->Header.SetKind(EntKind::kKernelSurface);
    gEntList->Append(owner);
    auto* spy = new HeldPointSpy;
    spy->Header.SetKind(c.kind);
    const Pt3D pts[2] = {{1, 5, 0}, {3, 5, 0}};  // client x 10..30, y 250
    spy->AssignPoints(pts, 2);
    spy->ComputeExtents(17);
    gEntList->Append(spy);
    if (c.owned) LINK_AddLink(owner, spy, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
    // Spies of earlier cases stay in the drawing. Deselecting keeps them from being dragged again,
    // and their own drag left them at (3, 6) to (5, 6), clear of the next press at (1, 5).
    select.DeselectAll(0);
    select.Select(spy, 0, 1, 0);
    if (c.ownerMoves) select.Select(owner, 0, 1, 0);
    DragPath({{10, 250}, {20, 250}, {30, 240}});
    RunTool();
    // One transform for each of the two mouse moves, none for the press or the release.
    ASSERT_EQ(spy->held.size(), 2u);
    // The press takes hold at (1, 5); pixel (20, 250) is then (2, 5) and (30, 240) is (3, 6).
    // These are positions of the held point, not offsets from the press.
    const Pt3D want[2] = {c.handed ? Pt3D(2, 5, 0) : none, c.handed ? Pt3D(3, 6, 0) : none};
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR((spy->held[i] - want[i]).Length(), 0, 1e-9) << "step " << i;
    EXPECT_NEAR(spy->Pts[0].x, 3.0, 1e-9) << "the move itself is the same";
  }
}

TEST_F(SelectionToolTest, CtrlDragLeavesTheOriginalsAndSelectsTheCopiesAtTheDrop) {
  select.Select(a, 0, 1, 0);
  const int before = gEntList->Count();
  Hold(VK_CONTROL);
  // Forty pixels are 4 units, so the copy starts at x = 5 where the original starts at x = 1.
  DragPath({{10, 290}, {50, 290}});
  RunTool();
  ReleaseKeys();
  ASSERT_EQ(gEntList->Count(), before + 1);
  // The list has grown by exactly one, so its last entity is the copy.
  EntData* copy = gEntList->LastEntity();
  EXPECT_NEAR(a->Pts[0].x, 1.0, 1e-9) << "the original stays in place";
  EXPECT_EQ(a->Header.Selected, 0);
  EXPECT_NEAR(copy->Pts[0].x, 5.0, 1e-9);
  EXPECT_EQ(copy->Header.Selected, 1);
  EXPECT_EQ(Groups(), 1);
  DoUndoCommand(0);
  // Undo marks the copy deleted and leaves the object in place, which is why the pointer can still
  // be read here.
  EXPECT_NE(copy->Header.Deleted, 0) << "one undo takes the copy away";
}

// Ctrl or Shift held tells its mode; let go (as after any Ctrl shortcut)
// the tool's prompt comes back.
TEST_F(SelectionToolTest, LettingGoOfCtrlOrShiftBringsThePromptBack) {
  const std::string path = zoltest::MakeTempFolder("strings") + "/modes.lng";
  ASSERT_TRUE(zoltest::WriteFile(
      path, zoltest::LanguageFileBytes(892, {{890, "Copy mode"}, {891, "Add mode"}, {892, "Click to select"}})));
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const previous = gStringTable;
  // The table is a local, so the global has to be set back before the test returns.
  gStringTable = &table;
  std::vector<std::string> shown;
  const auto look = [&] { shown.push_back(LastStatusMessage()); };
  // The tool stays in its loop until Esc, so the test acts through steps played while it runs, and
  // look samples the status line between them.
  std::vector<std::function<void()>> steps{look};
  int x = 200;
  for (const int vk : {VK_CONTROL, VK_SHIFT}) {
    steps.push_back([this, vk] { test::Key(wnd, vk, ""); });
    // The mode is looked at after a mouse move that follows the key, both on pressing and on
    // letting go. x is captured by reference and counted up when the step runs, so the moves go to
    // 201, 202, 203 and 204 and none repeats the position before it.
    steps.push_back([this, &x] { Post(WM_MOUSEMOVE, ++x, 100); });
    steps.push_back(look);
    steps.push_back([this, vk] { test::KeyUp(wnd, vk); });
    steps.push_back([this, &x] { Post(WM_MOUSEMOVE, ++x, 100); });
    steps.push_back(look);
  }
  steps.push_back([this] { Char(27); });
  PlaySteps(std::move(steps));
  SelectionTool();
  StopSteps();
  ToolChanged = 0;
  globals->EscapePressed = 0;
  gStringTable = previous;
  // One look at the start and two for each key, held and let go, make five samples.
  const std::vector<std::string> expected{"Click to select", "Copy mode", "Click to select", "Add mode",
                                          "Click to select"};
  EXPECT_EQ(shown, expected);
}

// The loop ended with Ctrl still down (Ctrl+F4 closes the window): the mode
// it told goes with it.
TEST_F(SelectionToolTest, AModeToldWhileAKeyIsHeldEndsWithTheLoop) {
  const std::string path = zoltest::MakeTempFolder("strings") + "/modes.lng";
  ASSERT_TRUE(zoltest::WriteFile(path, zoltest::LanguageFileBytes(892, {{890, "Copy mode"}, {892, "Click to select"}})));
  IString table;
  ASSERT_TRUE(table.LoadFile(path));
  IString* const previous = gStringTable;
  gStringTable = &table;
  std::string during;
  std::vector<std::function<void()>> steps{
      [this] { test::Key(wnd, VK_CONTROL, ""); }, [this] { Post(WM_MOUSEMOVE, 201, 100); },
      [&during] { during = LastStatusMessage(); }, [this] {
        // The flag asks the loop to end with Ctrl still down, and the move posted after it gives
        // the loop one more message to handle.
        ToolChanged = 1;
        Post(WM_MOUSEMOVE, 202, 100);
      }};
  PlaySteps(std::move(steps));
  SelectionTool();
  StopSteps();
  ToolChanged = 0;
  gStringTable = previous;
  EXPECT_EQ(during, "Copy mode");
  // Ctrl has not been let go yet, so it is the end of the loop that cleared the mode and not a key
  // release. TearDown releases the key.
  EXPECT_EQ(std::string(LastStatusMessage()), "");
}

TEST_F(SelectionToolTest, AnInterruptedDragLeavesNoOpenGroupAndMarksTheDocument) {
  select.Select(a, 0, 1, 0);
  Window* record = Window::Get(id);
  ASSERT_NE(record, nullptr);
  // Cleared so that a mark found afterwards comes from this drag.
  record->modified = 0;
  // Posted by hand because DragPath always ends with a release, and here Esc has to arrive before
  // one.
  Post(WM_LBUTTONDOWN, 10, 290, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 40, 290, MK_LBUTTON);
  Char(27);  // Esc while the button is still down
  SelectionTool();
  ToolChanged = 0;
  globals->EscapePressed = 0;
  EXPECT_FALSE(MoveGroupOpen());
  // Esc keeps the part of the move already made, as one closed group that undo can take back. Esc
  // during a handle drag differs: it puts the solid back and leaves no group.
  EXPECT_EQ(Groups(), 1);
  EXPECT_NE(record->modified, 0);
  DoUndoCommand(0);
  EXPECT_NEAR(a->Pts[0].x, 1.0, 1e-9) << "the part-way move is undone as one";
}

TEST_F(SelectionToolTest, ArrowKeysNudgeAlongTheWorkPlaneTenfoldWithShift) {
  zolGeneralPrefsGroup general;
  general.NudgeDistance = 0.5;
  gGeneralPrefs = &general;
  struct Case {
    std::uint8_t key;
    bool shift;
    double dx, dy;
  };
  for (const Case c : {Case{kKeyLeft, false, -0.5, 0}, Case{kKeyRight, false, 0.5, 0}, Case{kKeyUp, false, 0, 0.5},
                       Case{kKeyDown, true, 0, -5}, Case{kKeyRight, true, 5, 0}}) {
    SCOPED_TRACE(int(c.key));
    select.DeselectAll(0);
    select.Select(a, 0, 1, 0);
    // The line is not put back between cases, so each nudge is measured from where the one before
    // left it.
    const Pt3D before = a->Pts[0];
    const int groups = Groups();
    // With a distance of 0.5, Shift makes the step 5, so Down with Shift gives dy = -5.
    EXPECT_TRUE(NudgeSelection(c.key, c.shift));
    EXPECT_NEAR(a->Pts[0].x - before.x, c.dx, 1e-9);
    EXPECT_NEAR(a->Pts[0].y - before.y, c.dy, 1e-9);
    EXPECT_EQ(Groups(), groups + 1);
  }
  // False says that nothing was moved. This key is no arrow; in the next check the line is still
  // selected, so the distance of 0 alone causes the refusal.
  EXPECT_FALSE(NudgeSelection('a', false));
  general.NudgeDistance = 0;
  EXPECT_FALSE(NudgeSelection(kKeyLeft, false)) << "a distance of 0 moves nothing";
  select.DeselectAll(0);
  general.NudgeDistance = 1;
  EXPECT_FALSE(NudgeSelection(kKeyLeft, false)) << "nothing selected";

  // Through the tool: Shift with an arrow moves ten nudges.
  select.Select(b, 0, 1, 0);
  // The distance is 1 by now, so Shift with Right takes b from x = 10 to 20.
  Hold(VK_SHIFT);
  PostMessage(wnd, WM_KEYDOWN, VK_RIGHT, 1);
  RunTool();
  EXPECT_NEAR(b->Pts[0].x, 20.0, 1e-9);
}

TEST_F(SelectionToolTest, ACurveOthersDependOnIsNotMoved) {
  EntData* solid = Line({0, 0, 0}, {1, 1, 1});
  solid->Header.SetKind(EntKind::kSolid);
  LINK_AddLink(a, solid, 10, 0, LinkFlag::kDependency);
  select.Select(a, 0, 1, 0);
  std::vector<EntData*> list;
  // The flag tells what the list is for: false collects entities to move in place, true entities
  // to copy. The solid depends on a, so moving a is refused while copying it, which leaves a where
  // it is, is allowed.
  CollectMovable(&list, false);
  EXPECT_TRUE(list.empty()) << "the user is warned instead";
  CollectMovable(&list, true);
  EXPECT_EQ(list.size(), 1u) << "a copy may be dragged";

  // A solid whose parent is selected follows it and is not moved itself.
  LINK_RemoveLinks(a, false, false);
  EntData* face = Line({0, 0, 0}, {1, 1, 1});
  face->Header.SetKind(EntKind::kSolid);
  LINK_AddLink(solid, face, 10, 0, LinkFlag::kDependency);
  select.Select(solid, 0, 1, 0);
  select.Select(face, 0, 1, 0);
  // The list still holds a from the call before. Getting exactly a and solid shows that each call
  // starts it afresh; appending would give a twice.
  CollectMovable(&list, false);
  EXPECT_EQ(list, (std::vector<EntData*>{a, solid}));
}

// The copying preferences ask about a move longer than the selection's size
// (100 %) and than one inch; "no" takes the move back in one step.
TEST_F(SelectionToolTest, ALargeMoveIsConfirmedAndANoUndoesIt) {
  zolCopyingPrefsGroup copying;
  copying.ConfirmMove = 1;
  // Both limits have to be passed before the question comes. The line is 2 units long, so at 100
  // percent a move of 5 units is asked about and one of 1.5 is not.
  copying.MovePercent = 100;
  copying.MinLength = 1.0;
  gCopyingPrefs = &copying;
  int asked = 0, answer = 0;
  std::string question;
  // The captures are references, so setting answer later changes the reply without installing a
  // new answerer: 0 is no, 1 is yes. Title, text and style are joined into one string to be
  // compared at once.
  SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int style) {
    ++asked;
    question = std::string(title) + "|" + text + "|" + std::to_string(style);
    return answer;
  });
  select.Select(a, 0, 1, 0);  // two units long

  DragPath({{10, 290}, {60, 290}});  // five units: beyond both limits
  RunTool();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(question, LanguageText(25) + "|" + LanguageText(5389) + "|4");
  EXPECT_NEAR(a->Pts[0].x, 1.0, 1e-9) << "no: the move is undone";
  EXPECT_EQ(Groups(), 0);
  EXPECT_FALSE(MoveGroupOpen());
  // Picking has to find the line at its old place again, so the undo must bring back what the hit
  // test uses and not just the points.
  EXPECT_EQ(SelectedEntityAt(10, 290), a) << "picked where the undo put it back";

  answer = 1;
  DragPath({{10, 290}, {60, 290}});
  RunTool();
  EXPECT_EQ(asked, 2);
  EXPECT_NEAR(a->Pts[0].x, 6.0, 1e-9) << "yes: the move stays";
  EXPECT_EQ(Groups(), 1);

  DragPath({{60, 290}, {75, 290}});  // 1.5 units: within the selection's size
  RunTool();
  EXPECT_EQ(asked, 2);
  EXPECT_NEAR(a->Pts[0].x, 7.5, 1e-9);

  copying.ConfirmMove = 0;
  // Twenty units, far beyond both limits, so only the switch can account for the missing question.
  DragPath({{75, 290}, {275, 290}});
  RunTool();
  EXPECT_EQ(asked, 2) << "the switch off asks nothing";
  EXPECT_NEAR(a->Pts[0].x, 27.5, 1e-9);
}

TEST_F(SelectionToolTest, DragCopiesOfSolidsFollowTheCopyingPreferences) {
  zolCopyingPrefsGroup copying;
  gCopyingPrefs = &copying;
  EntData* solid = Line({2, 2, 0}, {2.5, 2.5, 0});
  solid->Header.SetKind(EntKind::kSolid);
  struct Case {
    std::uint32_t solidMode;
    std::size_t copies;
    int history;  // a linked copy refers to the history the solid is given
  };
  // Modes 0 to 2 copy the solid, and 2 also puts a history entity in the list. Mode 3 copies no
  // solid, and neither does 99, a value outside the listed modes.
  for (const Case c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 1, 1}, Case{3, 0, 0}, Case{99, 0, 0}}) {
    SCOPED_TRACE(c.solidMode);
    copying.SolidDragCopyMode = c.solidMode;
    copying.SurfaceDragCopyMode = 99;  // not read for solids or lines
    select.DeselectAll(0);
    select.Select(solid, 0, 1, 0);
    select.Select(a, 0, 1, 0);
    const int before = gEntList->Count();
    std::vector<EntData*> copies;
    CopyDragList({solid, a, b}, &copies);
    // The result is what the drag will move, not just new entities: the copy of the line, b itself
    // because it is not selected, and the solid's copy if there is one. That makes 3 in modes 0 to
    // 2 and 2 otherwise, when the solid is left out.
    EXPECT_EQ(copies.size(), c.copies + 2) << "the line is always copied, b taken as it is";
    // The 1 is the copy of the line. Mode 2 therefore adds three entities, modes 0 and 1 two, and
    // the others one.
    EXPECT_EQ(gEntList->Count(), before + static_cast<int>(c.copies) + 1 + c.history);
    EXPECT_EQ(solid->Header.Selected, c.copies ? 0 : 1) << "an uncopied solid stays selected";
    EXPECT_EQ(a->Header.Selected, 0);
  }
}

TEST_F(SelectionToolTest, LinkedDragCopiesComeFromTheInstalledMakerOrFallBackToPlainCopies) {
  zolCopyingPrefsGroup copying;
  copying.SolidDragCopyMode = zolCopyingPrefsGroup::kLinkedCopy;
  gCopyingPrefs = &copying;
  EntData* solid = Line({2, 2, 0}, {2.5, 2.5, 0});
  solid->Header.SetKind(EntKind::kSolid);
  struct Case {
    LinkedDragCopyFn maker;
    std::uint8_t subType;  // what the copy in the list carries
    const char* what;
  };
  // Tells the maker's copy from a plain one, which keeps the solid's subtype of 0.
  static constexpr std::uint8_t kLinkedMark = 77;
  const Case cases[] = {
      {[](EntData* x) {
         EntData* copy = x->Copy(Xform3D().SetIdentity());
         if (copy) copy->Header.SetSubType(kLinkedMark);
         return copy;
       },
       kLinkedMark, "the maker's copy"},
      {[](EntData*) -> EntData* { return nullptr; }, 0, "the maker made none: a plain copy"},
      {nullptr, 0, "no maker: a plain copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLinkedDragCopyMaker(c.maker);
    select.DeselectAll(0);
    select.Select(solid, 0, 1, 0);
    const int before = gEntList->Count();
    std::vector<EntData*> copies;
    CopyDragList({solid}, &copies);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], solid);
    EXPECT_EQ(copies[0]->Header.SubType, c.subType);
    EXPECT_EQ(gEntList->Count(), before + 1) << "the copy is in the list";
    EXPECT_EQ(copies[0]->Header.Selected, 1) << "and selected in place of the original";
    EXPECT_EQ(solid->Header.Selected, 0);
  }
  SetLinkedDragCopyMaker(nullptr);
}

// A block solid whose two defining points sit at client (20, 280) and (40, 260).
class SolidHandleDragTest : public SelectionToolTest {
 protected:
  void SetUp() override {
    SelectionToolTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({2, 2, 0}, {4, 4, 1}, body).ok());
    solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    // The points are given by hand at two opposite corners of the block, and a handle drag takes
    // hold of one of them.
    const Pt3D points[2] = {Pt3D(2, 2, 0), Pt3D(4, 4, 0)};
    solid->AssignPoints(points, 2);
    gEntList->Append(solid);
    solid->ComputeExtents(17);
  }
  void ExpectPoint(int index, double x, double y) {
    EXPECT_NEAR(solid->Pts[index].x, x, 1e-9) << index;
    EXPECT_NEAR(solid->Pts[index].y, y, 1e-9) << index;
  }
  SolidClass* solid = nullptr;
};

TEST_F(SolidHandleDragTest, OnlyTheHandlesOfSelectedSolidsAreHit) {
  EXPECT_FALSE(TitleBlockHitTest(40, 260)) << "not selected";
  select.Select(solid, 0, 1, 0);
  struct Case {
    short x, y;
    int index;  // -1: no handle
  };
  // The second row is one pixel off in both directions and still hits. (30, 270) lies over the
  // solid midway between the handles, and (100, 200) is the start of b, so being on an entity is
  // not enough.
  const Case cases[] = {{20, 280, 0}, {41, 259, 1}, {40, 260, 1}, {30, 270, -1}, {100, 200, -1}};
  for (const Case& c : cases) {
    int index = -1;
    EntData* hit = SolidHandleAt(c.x, c.y, &index);
    EXPECT_EQ(hit, c.index < 0 ? nullptr : solid) << c.x << "," << c.y;
    EXPECT_EQ(TitleBlockHitTest(c.x, c.y), c.index >= 0) << c.x << "," << c.y;
    if (hit) {
      EXPECT_EQ(index, c.index) << c.x << "," << c.y;
    }
  }
}

TEST_F(SolidHandleDragTest, AHandleDragMovesItsPointAsOneUndoGroup) {
  select.Select(solid, 0, 1, 0);
  DragPath({{40, 260}});
  RunTool();
  EXPECT_EQ(Groups(), 0) << "a press that does not move opens nothing";
  ExpectPoint(1, 4, 4);

  Window* record = Window::Get(id);
  ASSERT_NE(record, nullptr);
  record->modified = 0;
  // Twenty pixels right and ten up take the point from (4, 4) to (6, 5). The other point has to
  // stay, as the drag moves one handle and not the solid.
  DragPath({{40, 260}, {50, 260}, {60, 250}});
  RunTool();
  EXPECT_NE(record->modified, 0);
  ExpectPoint(1, 6, 5);
  ExpectPoint(0, 2, 2);
  EXPECT_EQ(solid->Header.Selected, 1);
  EXPECT_EQ(Groups(), 1);
  DoUndoCommand(0);
  ExpectPoint(1, 4, 4);
}

TEST_F(SolidHandleDragTest, EscDuringAHandleDragPutsTheSolidBackAndLeavesNoStep) {
  select.Select(solid, 0, 1, 0);
  Post(WM_LBUTTONDOWN, 20, 280, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 50, 280, MK_LBUTTON);
  Char(27);  // while the button is still down
  SelectionTool();
  ToolChanged = 0;
  globals->EscapePressed = 0;
  ExpectPoint(0, 2, 2);
  EXPECT_EQ(Groups(), 0);
  // An ordinary undo would leave a step to redo; an empty redo list shows that the cancelled drag
  // was dropped altogether.
  EXPECT_TRUE(gUndo->IsRedoEmpty());
  EXPECT_FALSE(MoveGroupOpen());
}

TEST_F(SolidHandleDragTest, UndoingTheDragOfAHolesPlaceBringsItsFaceAndParametersBack) {
  kern::BodyPtr body;
  // The plate's top face lies at z = 0, the height of the solid's two points, so the place being
  // dragged is on that face.
  ASSERT_TRUE(kern::Block({0, 0, -1}, {8, 8, 0}, body).ok());
  auto* plate = new SolidClass;
  ReplaceAcisEntity(plate, body.release(), 1);
  gEntList->Append(plate);
  solid->Header.SubType = kSolidSubtypeHoleFirst;
  LINK_AddLink(plate, solid, 124, 0, 0);
  // Known values set before the drag, for the undo to bring back along with the point.
  solid->data.auxIndex = -1;
  solid->data.params[5] = 0.25;
  solid->data.params[6] = 0.75;
  select.Select(solid, 0, 1, 0);
  DragPath({{20, 280}, {30, 280}, {40, 270}});
  RunTool();
  ASSERT_EQ(Groups(), 1);
  // A loose bound: it asks for a clear move away from x = 2 and does not fix where on the plate
  // the place ends up.
  EXPECT_GT(solid->Pts[0].x, 2.5) << "the hole's place followed the drag";
  DoUndoCommand(0);
  ExpectPoint(0, 2, 2);
  EXPECT_EQ(solid->data.auxIndex, -1);
  EXPECT_EQ(solid->data.params[5], 0.25);
  EXPECT_EQ(solid->data.params[6], 0.75);
}

}  // namespace
