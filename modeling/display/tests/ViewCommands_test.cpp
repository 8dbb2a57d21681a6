/*
 * Runs view commands by number and checks what they do to the current view, the stored views and
 * the document's flags. The first test sets up its own globals; the others build on
 * ViewCommandTest and use its view_, list_, context_ and log of redraws. Hooks stand in for the
 * scroll bars, dialogs, message boxes and window size, and they count their calls or take their
 * answers through static variables, since they capture nothing. Pointers and hooks set by a test
 * are global, so those that refer to its locals are cleared before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SheetViews.h"
#include "display/DisplaySettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "view_command_fixture.h"

namespace {

TEST(ViewCommands, FitShowsTheWholeModelAtTheScreensShape) {
  AppContext context;
  globals = &context;
  EntListClass list;
  gEntList = &list;
  ViewClass view;
  // The screen is twice as wide as it is high. The model measures 10 by 4, so a window of that
  // shape needs at least 10 by 5, and staying under 12 leaves only a small margin.
  view.screenRight = 200;
  view.screenBottom = 100;
  view.windowMax = {1, 1, 0};
  gCurView = &view;
  auto* entity = new EntData;
  entity->Header.SetKind(EntKind::kUnclassed);
  const Pt3D points[2] = {{2, 1, 0}, {12, 5, 3}};
  entity->AssignPoints(points, 2);
  entity->ComputeExtents(0);
  list.Append(entity);

  EXPECT_EQ(view.DoCommand(ViewClass::kFitCommand), 1);
  // The view looks down z at the origin: view x and y are model x and y.
  EXPECT_LE(view.windowMin.x, 2);
  EXPECT_GE(view.windowMax.x, 12);
  EXPECT_LE(view.windowMin.y, 1);
  EXPECT_GE(view.windowMax.y, 5);
  EXPECT_NEAR(view.windowMax.x - view.windowMin.x, 2 * (view.windowMax.y - view.windowMin.y), 1e-9);
  EXPECT_LT(view.windowMax.x - view.windowMin.x, 12) << "no more than a margin around the model";

  list.DeleteAll();
  // The copy records the fitted window, which a fit without entities must not touch.
  const ViewClass before = view;
  EXPECT_EQ(view.FitAll(0, 0), 0) << "an empty model leaves the view";
  EXPECT_EQ(view.windowMax.x, before.windowMax.x);
  EXPECT_EQ(view.DoCommand(3), 0);
  // The three globals point at locals of this test and must not outlive them.
  gCurView = nullptr;
  gEntList = nullptr;
  globals = nullptr;
}

using CommandTableTest = ViewCommandTest;

TEST_F(CommandTableTest, RedrawCommandsChooseTheirDisplayMode) {
  ShadedRenderOptions settings;
  gRenderOptions = &settings;
  struct Case {
    std::uint8_t mode;
    short command;
    int drawnIn;
  } cases[] = {{1, 1, 1}, {1, 1000, 12}, {3, 1000, 3}, {3, 1001, 3}, {1, 1001, 1}};
  // Command 1000 draws in mode 12 when the current mode is 1, but keeps mode 3; commands 1 and
  // 1001 draw in the current mode as it is.
  for (const Case& c : cases) {
    settings.CurrentMode = c.mode;
    CommandLog().redrawModes.clear();
    // The flag is lowered for each case, so that every command has to raise it itself.
    context_.ViewChanged = 0;
    EXPECT_EQ(view_.DoCommand(c.command), 1);
    EXPECT_EQ(CommandLog().redrawModes, std::vector<int>{c.drawnIn}) << c.command << " in mode " << int{c.mode};
    EXPECT_EQ(context_.ViewChanged, 1);
  }
  gRenderOptions = nullptr;
}

TEST_F(CommandTableTest, EveryRoadOfTheTableIsTakenAndOthersDoNothing) {
  static int scrollBars = 0, statusArea = 0, dynamic = 0;
  scrollBars = statusArea = dynamic = 0;
  // The present hooks are taken as a base and three of them replaced, so the others keep working
  // as they were set.
  ViewCommandHooks hooks = GetViewCommandHooks();
  hooks.updateScrollBars = [] { ++scrollBars; };
  hooks.drawStatusArea = [] { ++statusArea; };
  hooks.dynamicTool = [](short) { ++dynamic; };
  SetViewCommandHooks(hooks);
  struct Case {
    short command;
    short known;
    bool followsBox;  // scroll bars and status area follow
  } cases[] = {{22, 1, true},  {23, 1, true},   {24, 1, false}, {27, 1, true}, {30, 1, false},
               {51, 1, true},  {54, 1, true},   {110, 1, true}, {14, 1, false}, {2, 0, false},
               {31, 0, false}, {999, 0, false}, {-1, 0, false}};
  for (const Case& c : cases) {
    // The counter runs on through the whole table, so each command is judged by the difference it
    // makes.
    const int bars = scrollBars;
    EXPECT_EQ(view_.DoCommand(c.command), c.known) << c.command;
    EXPECT_EQ(scrollBars - bars, c.followsBox ? 1 : 0) << c.command;
  }
  EXPECT_EQ(dynamic, 2);
  // Six of the commands update the scroll bars, so the status area is drawn seven times in all.
  EXPECT_EQ(statusArea, scrollBars + 1) << "fit selected redraws the status area itself";
}

TEST_F(CommandTableTest, AConfirmedPropertiesDialogMarksTheDocumentAndThePalette) {
  static int palette = 0;
  static short answer = 0;
  ViewCommandHooks hooks = GetViewCommandHooks();
  hooks.updateViewTools = [] { ++palette; };
  hooks.viewProperties = [](short, ViewClass*) { return answer; };
  SetViewCommandHooks(hooks);
  struct Case {
    short answer;
    int marked;
  };
  // An answer of 0 leaves the document unmarked and the palette alone; an answer of 1 marks the
  // one and updates the other once.
  for (const Case c : {Case{0, 0}, Case{1, 1}}) {
    answer = c.answer;
    palette = 0;
    context_.Modified = 0;
    ViewPropertiesCommand();
    EXPECT_EQ(context_.Modified, c.marked);
    EXPECT_EQ(palette, c.marked);
    // The count is set back so that command 150 is judged apart from the properties command before
    // it, with the same answer from the dialog.
    palette = 0;
    view_.DoCommand(150);
    EXPECT_EQ(palette, c.marked) << "a new view";
  }
}

TEST_F(CommandTableTest, OppositeStandardViewsComeInPairsAndKeepTheBox) {
  ASSERT_TRUE(view_.SetStandardOrientation(3, false));
  ASSERT_TRUE(view_.SetWindowFromBox(2, 3, 0, 12, 8, 0));
  const Pt3D min = view_.windowMin, max = view_.windowMax;
  // The first turn goes from view 3 to view 6 and the second back again, so the loop ends where it
  // began and the next command starts from 3.
  for (int expected : {6, 3}) {
    view_.DoCommand(14);
    EXPECT_EQ(view_.subType, expected);
    EXPECT_DOUBLE_EQ(view_.windowMin.x, min.x);
    EXPECT_DOUBLE_EQ(view_.windowMax.y, max.y);
  }
  view_.DoCommand(15);
  EXPECT_EQ(view_.subType, 6) << "the reverse of a standard view is its opposite too";
}

TEST_F(CommandTableTest, ReverseKeepsTheElevationAndOppositeLooksFromBelow) {
  view_.eye = {10, 0, 10};
  view_.target = {0, 0, 0};
  view_.up = {0, 0, 1};
  // Command 15 turns the eye half way round the vertical: (10, 0, 10) becomes (-10, 0, 10), with
  // the height kept. Command 14 goes through the target instead, giving (10, 0, -10).
  view_.DoCommand(15);
  EXPECT_NEAR(view_.eye.x, -10, 1e-9);
  EXPECT_NEAR(view_.eye.z, 10, 1e-9) << "still looking down";
  view_.DoCommand(14);
  EXPECT_NEAR(view_.eye.x, 10, 1e-9);
  EXPECT_NEAR(view_.eye.z, -10, 1e-9) << "looking up from below";
  ASSERT_TRUE(view_.PreviousView(1));
  EXPECT_NEAR(view_.eye.z, 10, 1e-9) << "each turn can be stepped back";
}

TEST_F(CommandTableTest, LookingAlongTheWorkPlaneKeepsOneViewOfItsOwn) {
  CPClass plane(0);
  // Turned a quarter about z: its y axis points along -x.
  plane.SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0});
  plane.UpdateDisplayFrame();
  gWorkPlane = &plane;
  // The second pass must find the view stored by the first and use it again, not add another.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(view_.DoCommand(12), 1);
    EXPECT_NEAR(view_.eye.z, 100, 1e-9) << "along the plane's normal";
    EXPECT_NEAR(view_.up.x, -1, 1e-9) << "the plane's y axis up";
    // The code 200 is not one of the standard orientations: SetStandardOrientation refuses it.
    EXPECT_EQ(view_.subType, 200);
    EXPECT_EQ(StoredViewNames().size(), 1U) << "made the first time only";
  }
  EXPECT_EQ(StoredViewNames().front(), view_.name);
  view_.DoCommand(13);
  EXPECT_EQ(StoredViewNames().size(), 1U) << "without the work-plane command nothing is aligned";
  // The plane is a local, so the global pointer must be cleared before the test returns.
  gWorkPlane = nullptr;
}

TEST_F(CommandTableTest, ResizingGivesEveryViewTheWindowsSizeAndKeepsTheBox) {
  // A stored copy is made before the resize, to show that the new size reaches the stored views as
  // well as the one on screen.
  StoreView(view_, "Kept");
  ViewClass::HostHooks host;
  host.currentWindowSize = [](short* width, short* height) {
    *width = 300;
    *height = 300;
    return true;
  };
  ViewClass::SetHostHooks(host);
  EXPECT_EQ(view_.DoCommand(ViewClass::kResizeCommand), 1);
  ViewClass::SetHostHooks({});
  EXPECT_EQ(view_.screenRight, 300);
  EXPECT_EQ(view_.screenBottom, 300);
  EXPECT_EQ(CurrentDocumentViews().views.front().screenRight, 300);
  // The 20 by 10 box, now in a square: its width decides.
  EXPECT_NEAR(view_.windowMax.x - view_.windowMin.x, 20, 1e-9);
  EXPECT_NEAR(view_.windowMax.y - view_.windowMin.y, 20, 1e-9);
}

TEST_F(CommandTableTest, PerspectiveIsSwitchedKeepingTheBox) {
  view_.eye = {0, 0, 50};
  const Pt3D min = view_.windowMin, max = view_.windowMax;
  // Switching on and then off again takes the box through both conversions, and neither may shift
  // it.
  for (short on : {1, 0}) {
    EXPECT_EQ(SetCurrentViewPerspective(on), 1);
    EXPECT_EQ(view_.perspective, on);
    EXPECT_NEAR(view_.windowMin.x, min.x, 1e-9);
    EXPECT_NEAR(view_.windowMax.y, max.y, 1e-9);
  }
}

TEST_F(CommandTableTest, PerspectiveWithFitShowsTheModelInEitherProjection) {
  view_.eye = {0, 0, 50};
  // The model spans x from 30 to 40, with its middle at 35. The limits of 25 and 45 for the centre
  // rule out a box left near the origin.
  AddEntity({30, 20, 0}, {40, 24, 2});
  for (short on : {1, 0}) {
    EXPECT_EQ(SetPerspectiveAndFit(on), 1);
    EXPECT_EQ(view_.perspective, on);
    // The box moved from about the origin to about the model.
    EXPECT_GT(CentreX(), 25) << "perspective " << on;
    EXPECT_LT(CentreX(), 45) << "perspective " << on;
    EXPECT_LT(Width(), 40) << "perspective " << on;
  }
  // With nothing left to fit, the projection is still switched and only the fitting is passed
  // over.
  list_.DeleteAll();
  const Pt3D min = view_.windowMin;
  EXPECT_EQ(SetPerspectiveAndFit(1), 1);
  EXPECT_EQ(view_.perspective, 1);
  EXPECT_NEAR(view_.windowMin.x, min.x, 1e-9) << "nothing to fit keeps the box";
  // Without a current view the call still reports 1 but changes nothing: view_ stays in
  // perspective although 0 was asked for.
  gCurView = nullptr;
  EXPECT_EQ(SetPerspectiveAndFit(0), 1) << "no view: nothing to switch";
  gCurView = &view_;
  EXPECT_EQ(view_.perspective, 1);
}

class StoredViewCommandTest : public ViewCommandTest {
 protected:
  void Store(const std::string& name, const Pt3D& eye) {
    // The stored view is a copy of view_ with another eye, so the eye's position tells later which
    // one was selected.
    ViewClass v = view_;
    v.eye = eye;
    StoreView(v, name);
  }
};

TEST_F(StoredViewCommandTest, MenuItemsSwitchByPositionAndStillRedraw) {
  Store("First", {0, 0, 10});
  Store("Second", {10, 0, 0});
  Store("Third", {0, 10, 0});
  // Negative items count the stored views from 1 in the order they were stored, so -2 is "Second",
  // with its eye at x = 10.
  ViewMenuCommand(-2);
  EXPECT_NEAR(view_.eye.x, 10, 1e-9);
  // Item -4 lies past the three stored views, and 16 and 2 select none either. The eye stays where
  // it was, yet each call redraws once.
  for (short item : {16, 2, -4}) {
    CommandLog().redrawModes.clear();
    ViewMenuCommand(item);
    EXPECT_NEAR(view_.eye.x, 10, 1e-9) << item << " selects nothing";
    EXPECT_EQ(CommandLog().redrawModes.size(), 1U);
  }
  ViewMenuCommand(5);
  EXPECT_EQ(view_.subType, 3) << "item 5: the standard view 3";
}

TEST_F(StoredViewCommandTest, SwitchingByNameIgnoresCaseAndLooksAt200Characters) {
  const std::string longName = std::string(200, 'a');
  Store("front detail", {0, 0, -10});
  Store(longName + "x", {10, 0, 0});
  EXPECT_EQ(SwitchViewByName("FRONT DETAIL", 1), 1);
  EXPECT_EQ(view_.name, "front detail");
  EXPECT_NEAR(view_.eye.z, -10, 1e-9);
  // The two names differ only in their 201st character, which is not compared, so the name ending
  // in y finds the view stored with x.
  EXPECT_EQ(SwitchViewByName((longName + "y").c_str(), 0), 1);
  EXPECT_NEAR(view_.eye.x, 10, 1e-9);
  EXPECT_EQ(SwitchViewByName("missing", 1), 0);
  EXPECT_EQ(SwitchViewByName(nullptr, 1), 0);
}

TEST_F(StoredViewCommandTest, TheViewShownCannotBeDeleted) {
  static int refusals = 0;
  refusals = 0;
  // The answerer replies at once in place of a dialog and counts how often one would have
  // appeared.
  SetMessageBoxDlgAnswerer([](const char*, const char*, int) {
    ++refusals;
    return 1;
  });
  Store("Shown", {0, 0, 10});
  // Storing under a name already taken adds a second view instead of replacing the first, so three
  // are kept in all.
  Store("Shown", {0, 0, 20});
  Store("Other", {0, 0, 30});
  // Deletion is refused by comparing names, so both stored views called "Shown" count as the one
  // on screen.
  view_.name = "Shown";
  EXPECT_FALSE(DeleteStoredViewNamed("Shown"));
  EXPECT_EQ(refusals, 2) << "once for each view of that name";
  EXPECT_EQ(StoredViewNames().size(), 3U);
  EXPECT_TRUE(DeleteStoredViewNamed("Other"));
  EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"Shown", "Shown"}));
  EXPECT_FALSE(DeleteStoredViewNamed(nullptr));
  SetMessageBoxDlgAnswerer(nullptr);
}

}  // namespace
