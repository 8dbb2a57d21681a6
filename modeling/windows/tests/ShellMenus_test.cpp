// The Layer, View, option and Window menus: what each item changes, and
// that items of commands not built yet change nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/MenuState.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerPreset.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/zolInputStrDlgC.h"
#include "dialogs/zolConstLineDlgC.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "display/DisplaySettings.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "MenuCommands.h"
#include "misc/StatusArea.h"
#include "plat/control.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "plat/win32_values.h"
#include "windows/EventPump.h"
#include "windows/system/ProgramWindows.h"
#include "plat/test.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/UnitPrefs.h"
#include "preferences/ViewPrefs.h"
#include "base/LengthUnits.h"
#include "ShellMenus.h"
#include "base/UnitChange.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/ShowHidePalette.h"
#include "cad_entities/core/commands/TitleBlock.h"
#include "dialogs/zolTitleBlockDlgC.h"
#include "display/view/PageSetup.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/EditMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/system/PrinterPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/SelectMaskDlg.h"
#include "dialogs/zolSelectMaskDlgC.h"
#include "ui/zolDropDownControl.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "testing/log_capture.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/zolEvent.h"
#include "ui/ViewRotationTool.h"
#include "undo/UndoManager.h"
#include "windows/system/WindowCapture.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Menu item states as the handlers report them.
std::map<std::pair<short, short>, bool>& Checks() {
  // The hook lambdas capture nothing and reach the map through this function. It lives for the
  // whole run, so SetUp has to empty it.
  static std::map<std::pair<short, short>, bool> checks;
  return checks;
}
std::map<std::pair<short, short>, bool>& Enabled() {
  static std::map<std::pair<short, short>, bool> enabled;
  return enabled;
}

// Reading with [] adds a false entry for an item that was never reported. Never reported and
// reported as disabled therefore look alike here, and a test that needs the difference must ask
// count() first.
bool EnabledOf(short menu, short item) { return Enabled()[std::make_pair(menu, item)]; }
bool CheckOf(short menu, short item) { return Checks()[std::make_pair(menu, item)]; }

class ShellMenusTest : public ShellTest {
 protected:
  // The base class comes first because it creates the globals and the drawing window. The maps are
  // cleared after the hooks are in place, so a test starts with no reports.
  void SetUp() override {
    ShellTest::SetUp();
    // The previous hooks are kept whole and put back in TearDown, since they are shared by the
    // program and not owned by this fixture.
    saved = GetMenuStateHooks();
    MenuStateHooks hooks;
    hooks.checkItem = [](short menu, short item, bool on) { Checks()[std::make_pair(menu, item)] = on; };
    hooks.enableItem = [](short menu, short item, bool on) { Enabled()[std::make_pair(menu, item)] = on; };
    SetMenuStateHooks(hooks);
    Checks().clear();
    Enabled().clear();
    previousView = gCurView;
    view.eye = {0, 0, 10};
    // Commands that work on the current view now change this member, which the tests can read
    // directly.
    gCurView = &view;
  }
  void TearDown() override {
    ViewRotationTool::Destroy();
    // The view is a member of the fixture and goes with it, so the global pointer must be set back
    // before that.
    gCurView = previousView;
    SetMenuStateHooks(saved);
    ShellTest::TearDown();
  }
  MenuStateHooks saved;
  ViewClass view;
  ViewClass* previousView = nullptr;
};

TEST_F(ShellMenusTest, WindowItem17TogglesTheSelectionMaskAndItsCheck) {
  DoMenuCommand(kWindowMenuId, 17);
  ASSERT_NE(GetSelectMaskDlg(), nullptr);
  EXPECT_TRUE(GetSelectMaskDlg()->Shown());
  EXPECT_TRUE(CheckOf(kWindowMenuId, 17));
  DoMenuCommand(kWindowMenuId, 17);
  EXPECT_FALSE(GetSelectMaskDlg()->Shown()) << "hidden, kept";
  EXPECT_FALSE(CheckOf(kWindowMenuId, 17));
  // Choosing the item again merely hides the dialog. Passing 0 destroys it, so that the base class
  // finds no dialog left over when it tears down.
  ToggleSelectMaskDlg(0);
  EXPECT_EQ(GetSelectMaskDlg(), nullptr);
}

TEST_F(ShellMenusTest, HideAllWindowsTwiceEnablesTheItemsAgain) {
  DoMenuCommand(kWindowMenuId, kTrackballItem);
  ASSERT_NE(ViewRotationTool::Get(), nullptr);
  EXPECT_TRUE(ViewRotationTool::Get()->IsShown());
  DoMenuCommand(kWindowMenuId, kHideAllWindowsItem);
  EXPECT_FALSE(ViewRotationTool::Get()->IsShown());
  EXPECT_FALSE(EnabledOf(kWindowMenuId, 123));
  EXPECT_FALSE(EnabledOf(kWindowMenuId, kTrackballItem));
  // count() is used because EnabledOf would answer false for an item without a report and so could
  // not show that none was made.
  EXPECT_EQ(Enabled().count(std::make_pair(kWindowMenuId, kHideAllWindowsItem)), 0u) << "the item itself stays enabled";
  DoMenuCommand(kWindowMenuId, kHideAllWindowsItem);
  EXPECT_TRUE(ViewRotationTool::Get()->IsShown()) << "what was shown comes back";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 123));
  EXPECT_FALSE(CheckOf(kWindowMenuId, kHideAllWindowsItem));
  // Enabling again is not a blanket switch: an item whose command does not exist must come back
  // disabled, while the ones below come back enabled.
  EXPECT_FALSE(EnabledOf(kWindowMenuId, 15)) << "a command not built stays grey";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 14)) << "the snap filters";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 17)) << "the selection mask";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 21)) << "the equations";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 16)) << "the design explorer";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 22)) << "the attribute dialog";
  EXPECT_TRUE(EnabledOf(kWindowMenuId, 18)) << "Edit Object is built";
}

TEST_F(ShellMenusTest, AChangeOfUnitReloadsTheEditObjectPages) {
  EntListClass list;
  EntListClass* savedList = gEntList;
  gEntList = &list;
  SelectSet select;
  SelectSet* savedSelect = gSelect;
  gSelect = &select;
  // This line starts on display level 2, which the first check below relies on.
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0});
  list.Append(line);
  select.Select(line, 0, 1, 0);
  globals->CurDrawWindow = id;
  ASSERT_EQ(EntEditDlgCommand(1), 1);
  // Reads the selected position in drop-down 201 of the open dialog, or -1 without such a control
  // or selection. The position is not the level itself: level 2 sits at position 3 and level 5 at
  // position 1.
  auto shownLevel = [] {
    auto* levels = dynamic_cast<zolDropDownControl*>(GetEntEditDlg()->FindControlById(201));
    std::int32_t item = -1;
    return levels && levels->GetSelection(&item, nullptr, 0) ? item : -1;
  };
  EXPECT_EQ(shownLevel(), 3) << "level 2";
  // The pages show values in the unit: a unit change loads them again, not
  // only their lists.
  line->Header.DisplayLevel = 5;
  // The level was written straight into the line's header, which tells the dialog nothing. The
  // drop-down can move from 3 to 1 only if the page reads the line again, so the level serves as a
  // probe for the reload.
  NotifyUnitsChanged();
  EXPECT_EQ(shownLevel(), 1) << "level 5 read again";
  // A unit saved in the preferences does the same; saving the unit the
  // preferences hold already changes nothing.
  line->Header.DisplayLevel = 2;
  zolUnitPrefsGroupC units;
  units.Load();
  // The header holds level 2 again, but the unit saved is the one just loaded, so no notice goes
  // out and the drop-down stays at the stale position 1.
  units.Save();
  EXPECT_EQ(shownLevel(), 1) << "nothing changed: nothing read again";
  // Switching between millimetre and inch guarantees a real change whichever of the two was
  // stored. The same line below switches back, so the stored unit ends as it began.
  units.UnitType = units.UnitType == kUnitMillimetre ? kUnitInch : kUnitMillimetre;
  units.Save();
  EXPECT_EQ(shownLevel(), 3) << "the new unit reads the pages again";
  units.UnitType = units.UnitType == kUnitMillimetre ? kUnitInch : kUnitMillimetre;
  units.Save();
  // The dialog and the selection let go of the line before the list deletes it; in the other order
  // both would still refer to a deleted entity.
  EntEditDlgCommand(0);
  select.DeselectAll(0);
  gSelect = savedSelect;
  list.DeleteAll();
  gEntList = savedList;
}

TEST_F(ShellMenusTest, EditObjectTogglesTheDialogAndItsItem) {
  // These hooks connect the dialog with its menu item. They are replaced by empty ones at the end,
  // so later tests run without them.
  InstallEditObjectHooks();
  DoMenuCommand(kWindowMenuId, 18);
  EXPECT_TRUE(IsEntEditDlgOpen());
  EXPECT_TRUE(WindowItemShown(18));
  EXPECT_TRUE(CheckOf(kWindowMenuId, 18));
  DoMenuCommand(kWindowMenuId, 18);
  EXPECT_FALSE(IsEntEditDlgOpen());
  EXPECT_FALSE(WindowItemShown(18));
  EXPECT_FALSE(CheckOf(kWindowMenuId, 18));
  EntEditDlgCommand(0);
  SetEntEditShellHooks({});
}

TEST_F(ShellMenusTest, PaletteItemsTwiceLeaveTheirCheckMark) {
  for (short item : {1, 13, 20}) {
    // A palette may be shown or hidden at the start, so the test compares with the state found
    // instead of expecting a fixed one.
    const bool before = WindowItemShown(item);
    DoMenuCommand(kWindowMenuId, item);
    EXPECT_NE(CheckOf(kWindowMenuId, item), before) << item;
    DoMenuCommand(kWindowMenuId, item);
    EXPECT_EQ(CheckOf(kWindowMenuId, item), before) << item;
  }
  for (short item : {11, 15, 23}) DoMenuCommand(kWindowMenuId, item);
  // The map has one entry for an item however often it reports, so items 1, 13 and 20 make three.
  // A report from 11, 15 or 23 would make a fourth.
  EXPECT_EQ(Checks().size(), 3u) << "items 11, 15 and 23 do nothing";
}

// Without an add-on its Window item says so in a box and checks nothing.
TEST_F(ShellMenusTest, AddOnToolsWithoutAnAddOnSaySo) {
  const StagedStrings strings;
  std::vector<std::string> told;
  // The answerer writes to a local vector, so it is taken out right after the command, before an
  // ASSERT can leave the test.
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    told.emplace_back(text ? text : "");
    return 1;
  });
  DoMenuCommand(kWindowMenuId, 19);
  SetMessageBoxDlgAnswerer({});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "No add-on tool palette is installed.");
  EXPECT_FALSE(CheckOf(kWindowMenuId, 19));
}

// Escape typed into a palette with a close box closes it as the box does.
TEST_F(StagedShellTest, EscapeClosesTheShowHidePalette) {
  constexpr short kShowHideItem = 13;
  BuildShowHidePalette();
  // The item is a toggle: choosing it while the palette is already shown would hide it and leave
  // nothing to close.
  if (!WindowItemShown(kShowHideItem)) DoMenuCommand(kWindowMenuId, kShowHideItem);
  ASSERT_TRUE(WindowItemShown(kShowHideItem));
  // Items count from 1 and the array from 0, so item 13 finds its window at index 12.
  const plat::Wnd palette = GetViewWindowHandle(globals->PaletteWindow[kShowHideItem - 1]);
  ASSERT_TRUE(palette);
  ASSERT_TRUE(plat::IsWindowVisible(palette));
  plat::test::Key(palette, plat::VK_ESCAPE, "\x1b");
  plat::test::KeyUp(palette, plat::VK_ESCAPE);
  // Closing may take several events. The loop polls at most 20 times and ends as soon as the
  // palette is hidden, so a failure cannot hang the test.
  for (int i = 0; i < 20 && plat::IsWindowVisible(palette); ++i)
    GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  EXPECT_FALSE(plat::IsWindowVisible(palette));
}

TEST_F(ShellMenusTest, RotationItemsTurnTheViewByOneStep) {
  struct Case {
    short item;
    double expectedY, expectedX;  // sign of the eye's move: forward tips it down, backward up
  } cases[] = {{61, -1, 0}, {62, 1, 0}, {63, 0, -1}, {64, 0, 1}};
  for (const Case& c : cases) {
    // The view is put back for every case, so that a turn starts from the z axis and the angles do
    // not add up.
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    DoMenuCommand(kViewMenuId, c.item);
    const Pt3D d = view.eye - view.target;
    // The eye starts straight above the target, so its angle to the z axis is the whole turn. A
    // step of 5 degrees at distance 10 gives z of about 9.96 and a sideways move of about 0.87.
    // Dividing by the length makes the result independent of the distance.
    const double degrees = std::acos(d.z / d.Length()) * 180.0 / 3.14159265358979323846;
    EXPECT_NEAR(degrees, 5.0, 1e-9) << c.item;
    if (c.item <= 62) {
      // The product is positive when the move has the expected sign, whatever its size.
      EXPECT_GT(c.expectedY * d.y, 0) << c.item;
    } else {
      EXPECT_GT(c.expectedX * d.x, 0) << c.item;
    }
  }
}

TEST(DisplayModeToggle, WireframeAndBack) {
  struct Case {
    // From mode 1 the item's own mode is taken. Modes 3 and 4 fall back to 1 even if the item
    // names another mode, as 4 with item mode 6 does. Mode 9 is outside the toggle and stays 9.
    int current, mode, expected;
  } cases[] = {{1, 4, 4}, {4, 4, 1}, {4, 6, 1}, {3, 5, 1}, {9, 4, 9}};
  for (const Case& c : cases) EXPECT_EQ(ToggleDisplayMode(c.current, c.mode), c.expected) << c.current << "/" << c.mode;
}

// Items 3 to 10 turn the shown view to the standard views 1 to 8, each
// looking at the origin from its side; the empty-view menu reaches them by
// the same item numbers.
TEST_F(ShellMenusTest, StandardViewItemsTurnTheShownView) {
  ViewClass* const previousWindowView = gWinView;
  gWinView = nullptr;  // the fixture's view is the one shown
  const struct {
    short item;
    Pt3D towardsEye;
  } cases[] = {{3, {1, 0, 0}},  {4, {0, -1, 0}}, {5, {0, 0, 1}},  {6, {-1, 0, 0}},
               {7, {0, 1, 0}},  {8, {0, 0, -1}}, {9, {1, -1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    DoMenuCommand(kViewMenuId, c.item);
    // The first standard view is item 3, so the view number is the item less 2: item 9 must give
    // view 7.
    EXPECT_EQ(view.subType, c.item - 2);
    const double length = std::sqrt(view.eye.x * view.eye.x + view.eye.y * view.eye.y + view.eye.z * view.eye.z);
    // Directions are compared at unit length, because the distance of the eye is not part of the
    // expectation. For item 9 the direction (1, -1, 1) has length 1.732, so its parts are 0.577,
    // -0.577 and 0.577.
    const double expected = std::sqrt(c.towardsEye.x * c.towardsEye.x + c.towardsEye.y * c.towardsEye.y +
                                      c.towardsEye.z * c.towardsEye.z);
    ASSERT_GT(length, 0);
    EXPECT_NEAR(view.eye.x / length, c.towardsEye.x / expected, 1e-9);
    EXPECT_NEAR(view.eye.y / length, c.towardsEye.y / expected, 1e-9);
    EXPECT_NEAR(view.eye.z / length, c.towardsEye.z / expected, 1e-9);
  }
  // For this view the number alone is checked, not the direction.
  DoMenuCommand(kViewMenuId, 10);
  EXPECT_EQ(view.subType, 8) << "trimetric";
  EXPECT_TRUE(MenuCommandBuilt(kViewMenuId, 3));
  gWinView = previousWindowView;
}

TEST_F(ShellMenusTest, ItemsOfMissingCommandsChangeNothing) {
  // This is a copy by value, so commands that move the eye of the view cannot move the one it is
  // compared with.
  const ViewClass before = view;
  for (short item : {34, 60, 65, 66}) DoMenuCommand(kViewMenuId, item);
  DoMenuCommand(kOptionsMenuId, 27);
  for (short item : {4, 7, 11}) DoMenuCommand(kAnimationMenuId, item);
  DoMenuCommand(kRenderMenuId, 1);
  EXPECT_EQ(view.eye.z, before.eye.z);
  EXPECT_EQ(view.eye.y, before.eye.y);
}

using ShellMenusStagedTest = StagedShellTest;

// The Title Block item brings the chosen layout's title block, read from the
// program's Layouts folder, onto a new sheet; a layout the folder does not
// hold is reported and leaves the document as it was.
TEST_F(ShellMenusStagedTest, TheTitleBlockItemBringsInALayoutsTitleBlock) {
  const zoltest::LogCapture log;
  std::string layout = "A Size, One View.pn";
  // The chooser stands in for the dialog and holds layout by reference, so assigning another name
  // further down changes what the second command is given.
  SetTitleBlockChooser([&layout](TitleBlockChoice& choice) {
    choice.layout = layout;
    return true;
  });
  const int before = gEntList->Count();
  DoMenuCommand(kLayerMenuId, 13);
  const LayerId block = gLayers->FindLayerByName("Title Block 1", true, kNoLayer);
  ASSERT_NE(block, kNoLayer);
  int texts = 0, views = 0, onBlock = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    // A comparison counts as 0 or 1, so one walk through the list makes all three totals.
    texts += e->GetEnt()->Header.Kind == EntKind::kText;
    views += e->GetEnt()->Header.Kind == EntKind::kAuxView;
    onBlock += e->GetEnt()->GetLayer() == block;
  }
  EXPECT_GT(texts, 0);
  EXPECT_EQ(views, 0);
  // Everything the command added must lie on the title block's layer. One entity left on another
  // layer would make the two numbers differ.
  EXPECT_EQ(onBlock, gEntList->Count() - before);

  int boxes = 0;
  // From here the boxes are counted. The first command ran with the fixture's own answer, so the
  // one box expected belongs to the missing layout.
  plat::SetMessageBoxAnswerer([&boxes](const plat::MessageBoxRequest&) {
    ++boxes;
    return plat::IDOK;
  });
  layout = "No Such Layout.pn";
  const int after = gEntList->Count();
  DoMenuCommand(kLayerMenuId, 13);
  EXPECT_EQ(boxes, 1) << "the missing layout is reported";
  EXPECT_EQ(gEntList->Count(), after);
  // A second block would have taken the next number, so this name would exist if a layer had been
  // made before the layout was found missing.
  EXPECT_EQ(gLayers->FindLayerByName("Title Block 2", true, kNoLayer), kNoLayer);
  EXPECT_FALSE(log.Contains("Layer Preset")) << "the sheet's preset takes the window's view without a complaint";
  SetTitleBlockChooser(nullptr);
}

// A layer preset keeps the window's view it was left in and gives it back
// when it is chosen again.
TEST_F(ShellMenusStagedTest, LayerPresetsKeepTheViewTheyWereLeftIn) {
  const zoltest::LogCapture log;
  ASSERT_NE(gWinView, nullptr);
  ViewClass& view = *gWinView;
  const auto show = [&view](double size) { ASSERT_TRUE(view.SetWindowFromBox(0, 0, 0, size, size, 0)); };
  const auto width = [&view] { return view.windowMax.x - view.windowMin.x; };
  show(10);
  // The width is read back instead of taken as 10, since the view may fit the box to the shape of
  // its window.
  const double first = width();
  gLayers->ClearPresets();
  gLayers->AddDefaultPreset();
  LayerPreset second("Second");
  // The second preset is captured at the first width. It must later return with the width it was
  // left in, which shows that leaving a preset stores the view and not just the capture.
  gLayers->CapturePreset(second);
  gLayers->AddPreset(second);
  gLayers->SwitchLayerPreset("Second", false);
  show(40);
  const double other = width();
  // With equal widths the two comparisons below would pass even if no view were ever restored.
  ASSERT_NE(other, first);
  gLayers->SwitchLayerPreset("", false);
  EXPECT_DOUBLE_EQ(width(), first) << "the default preset's view is back";
  gLayers->SwitchLayerPreset("Second", false);
  EXPECT_DOUBLE_EQ(width(), other) << "and the second one's";
  EXPECT_FALSE(log.Contains("Layer Preset"));
}

// The option items' snap switches flip the drafting assistant's kinds (Tan/
// Perp both of its kinds), Enable the whole assistant and Work Plane its
// drop-to-plane switch; twice gives each back. Show Page flips the page
// outline, Single Page makes the sheet one printer page. Without an assistant
// or a page setup they change nothing.
TEST_F(ShellMenusTest, OptionItemsFlipSnapsAndThePage) {
  SCData* const savedAssistant = gSCData;
  SCData assistant;
  gSCData = &assistant;
  // Item 18 stands here twice because it flips two kinds at once; a run of the item changes both,
  // and the row picks the one to look at. The second run in the loop gives both back, so the next
  // row starts clean.
  const struct {
    short item, kind;
  } snaps[] = {{4, SnapKind::kOnEdge}, {5, SnapKind::kOnFace},  {6, SnapKind::kAlign},   {7, SnapKind::kCentre},
               {8, SnapKind::kIntersect}, {15, SnapKind::kEnd}, {16, SnapKind::kMid}, {17, SnapKind::kOnCurve},
               {18, SnapKind::kTangent}, {18, SnapKind::kPerpendicular}, {24, SnapKind::kGrid}};
  for (const auto& s : snaps) {
    const short was = assistant.IsFlagSet(s.kind);
    DoMenuCommand(kOptionsMenuId, s.item);
    EXPECT_NE(assistant.IsFlagSet(s.kind), was) << s.item;
    DoMenuCommand(kOptionsMenuId, s.item);
    EXPECT_EQ(assistant.IsFlagSet(s.kind), was) << s.item;
  }
  // With -1 WorkPlaneSnap is used as a query: the value is compared before and after without being
  // set.
  const short on = assistant.IsOn(1), plane = assistant.WorkPlaneSnap(-1);
  DoMenuCommand(kOptionsMenuId, 9);
  DoMenuCommand(kOptionsMenuId, 19);
  EXPECT_NE(assistant.IsOn(1), on);
  EXPECT_NE(assistant.WorkPlaneSnap(-1), plane);
  DoMenuCommand(kOptionsMenuId, 9);
  DoMenuCommand(kOptionsMenuId, 19);
  EXPECT_EQ(assistant.IsOn(1), on);
  EXPECT_EQ(assistant.WorkPlaneSnap(-1), plane);
  // The commands must cope with a null assistant. The saved one is put back straight afterwards,
  // before the local assistant goes out of scope.
  gSCData = nullptr;
  for (short item : {4, 9, 18, 19}) DoMenuCommand(kOptionsMenuId, item);
  gSCData = savedAssistant;

  PageSetup page;
  page.pageShown = false;
  // Width 40 and scale 0.5 are set so that each command can be seen to change or keep them: Show
  // Page keeps both, Single Page replaces the width and keeps the scale.
  page.SetWidth(40);
  page.SetScale(0.5);
  void* const savedPage = globals->CurPageSetup;
  globals->CurPageSetup = &page;
  DoMenuCommand(kOptionsMenuId, 10);
  EXPECT_TRUE(page.pageShown);
  EXPECT_EQ(page.GetWidth(false), 40) << "Show Page only shows the page";
  DoMenuCommand(kOptionsMenuId, 10);
  EXPECT_FALSE(page.pageShown);
  SetPrinterPage({600, 600, 4800, 6360, -150, -150, 5100, 6660});
  {
    // The strings are loaded for this one command, since the status text comes from the string
    // table. The scale 0.5 is written with six decimals, which gives the 0.500000 looked for.
    const StagedStrings strings;
    const zoltest::LogCapture log;
    DoMenuCommand(kOptionsMenuId, 12);
    EXPECT_TRUE(log.Contains("(Scale = 0.500000)")) << "the status line names the scale";
  }
  EXPECT_TRUE(page.pageShown);
  EXPECT_DOUBLE_EQ(page.GetWidth(false), -8) << "one printable page";
  EXPECT_EQ(page.GetScale(), 0.5) << "the page keeps its scale";
  SetPrinterPage({});
  // Without a page setup both items must return without touching one. The caller's pointer is put
  // back after them.
  globals->CurPageSetup = nullptr;
  DoMenuCommand(kOptionsMenuId, 10);
  DoMenuCommand(kOptionsMenuId, 12);
  globals->CurPageSetup = savedPage;
}

// The layer manager item opens the Design Explorer on its layer page.
TEST_F(ShellMenusTest, LayerManagerItemShowsTheExplorersLayerPage) {
  DoMenuCommand(kLayerMenuId, 4);
  const zolCtlPage* page = DesignExplorerGetPage(zolDELayerMgrCtlPgC::kPageId, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetActive(), 1);
  // The command with -3 asks for the state instead of changing it. The explorer stays open here
  // and is closed by the fixture's TearDown.
  EXPECT_EQ(DesignExplorerCommand(-3, 0), 1) << "open";
}

TEST_F(ShellMenusTest, ViewPropertiesOpensTheDialogOnTheCurrentView) {
  struct Case {
    std::int16_t answer;
    std::uint8_t modified;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}}) {
    globals->Modified = 0;
    // Both values start out wrong on purpose: if the dialog were never reached, the null view and
    // the true flag would fail the checks.
    ViewClass* shown = nullptr;
    bool created = true;
    SetViewPropsDlgAnswerer([&](zolViewPropsDlgC& dialog) {
      shown = dialog.EditedView();
      created = dialog.CreatesNew();
      return c.answer;
    });
    DoMenuCommand(kViewMenuId, 20);
    SetViewPropsDlgAnswerer({});
    EXPECT_EQ(shown, gCurView);
    EXPECT_FALSE(created);
    // Answer 0 must leave the mark at 0 and answer 1 must set it, so merely opening the dialog
    // does not count as a change.
    EXPECT_EQ(globals->Modified, c.modified) << "OK marks the document changed";
  }
}

TEST_F(ShellMenusTest, ShowAxisSwitchesTheWorldAxesAndItsMark) {
  zolGeneralPrefsGroup general;
  zolGeneralPrefsGroup* const savedGeneral = gGeneralPrefs;
  gGeneralPrefs = &general;
  EXPECT_TRUE(MenuCommandBuilt(kViewMenuId, 32));
  // The item is chosen twice, so the first pass expects the axes on and the second off, with the
  // check mark following the preference.
  for (const std::int16_t expected : {1, 0}) {
    DoMenuCommand(kViewMenuId, 32);
    EXPECT_EQ(general.AxisShown, expected);
    EXPECT_EQ(CheckOf(kViewMenuId, 32), expected != 0);
  }
  gGeneralPrefs = savedGeneral;
}

TEST_F(ShellMenusTest, CursorAndTypedZoomsReachTheShownView) {
  ViewClass* const previousWindowView = gWinView;
  gWinView = nullptr;  // the fixture's view is the one shown
  // The screen is 200 by 100 and the window 20 by 10, the same shape, so a zoom need not adjust
  // the width to fit.
  view.screenRight = 200;
  view.screenBottom = 100;
  const auto reset = [this] {
    view.windowMin = {-10, -5, 0};
    view.windowMax = {10, 5, 0};
  };
  const auto width = [this] { return view.windowMax.x - view.windowMin.x; };
  const struct {
    short item;
    std::int16_t invert;
    double width;
  } cursorCases[] = {{65, 0, 20 / 0.75}, {66, 0, 20 / 1.25}, {65, 1, 20 / 1.25}, {66, 1, 20 / 0.75}};
  for (const auto& c : cursorCases) {
    reset();
    ViewPrefs().InvertMouse = c.invert;
    DoMenuCommand(kViewMenuId, c.item);
    EXPECT_NEAR(width(), c.width, 1e-9) << c.item << " inverted " << c.invert;
  }
  // The preference is shared beyond this test, so the inverted setting of the last case must not
  // stay behind.
  ViewPrefs().InvertMouse = 0;
  // Zoom Ratio: the typed factor, when it is a positive number. The value
  // prompt waits for the buttons to be up; none is held here, whatever an
  // earlier test's last event was.
  MouseButtonState = 0;
  const struct {
    short accepted;
    double typed, width;
  } typedCases[] = {{1, 4.0, 5.0}, {1, -3.0, 20.0}, {1, 0.0, 20.0}, {0, 4.0, 20.0}};
  for (const auto& c : typedCases) {
    reset();
    SetInputStrDlgAnswerer([&c](const char*, char* text, int size) -> std::int16_t {
      // Seventeen significant digits are enough to read the same double back from the text.
      std::snprintf(text, static_cast<std::size_t>(size), "%.17g", c.typed);
      return c.accepted;
    });
    DoMenuCommand(kViewMenuId, 28);
    EXPECT_NEAR(width(), c.width, 1e-9) << c.typed;
  }
  SetInputStrDlgAnswerer(nullptr);
  gWinView = previousWindowView;
}

TEST_F(ShellMenusTest, SpeechRecognitionSaysItIsNotAvailable) {
  zoltest::LogCapture log;
  // The item answers through the log, so the capture has to be in place before the command runs.
  DoMenuCommand(kOptionsMenuId, 20);
  bool said = false;
  for (const std::string& line : log.Lines())
    if (line.find("Speech recognition is not available") != std::string::npos) said = true;
  EXPECT_TRUE(said);
}

// The Edit entry that simplifies the selection is named for what it does:
// the box it answers with carries the entry's own words.
TEST_F(ShellMenusStagedTest, TheSimplifyEntryIsNamedForTheBoxItShows) {
  zolMenu* edit = BuildEditMenu();
  // The id packs the menu and the entry into one number, menu times 256 plus entry; the command
  // further down uses the same two parts separately.
  const zolMenuItem* entry = edit->FindItem(kEditMenuId * 256 + 20);
  ASSERT_NE(entry, nullptr);
  std::string name;
  // The shortcut mark and the trailing dots belong to the menu text and not to the name. Without
  // them "&Name..." compares equal to a box titled "Name". The result is a copy, so the menu can
  // be deleted next.
  for (const char c : std::string(entry->GetText()))
    if (c != '&' && c != '.') name += c;
  delete edit;
  ASSERT_NE(gEntList, nullptr);
  SelectSet select;
  SelectSet* savedSelect = gSelect;
  gSelect = &select;
  const Pt3D points[2] = {{0, 0, 0}, {2, 1, 0}};
  LineClass* line = CreateLineEntity(points, 2);
  ASSERT_NE(line, nullptr);
  select.Select(line, 0, 1, 0);
  std::vector<std::string> captions;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& box) {
    captions.push_back(box.caption);
    return plat::IDOK;
  });
  DoMenuCommand(kEditMenuId, 20);
  plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDNO; });
  // The selection pointer goes back before the ASSERT, which leaves the test on failure and would
  // otherwise leave gSelect pointing at a dead local.
  gSelect = savedSelect;
  ASSERT_EQ(captions.size(), 1u) << "one box tells what was looked at";
  EXPECT_EQ(captions[0], name);
}

TEST_F(ShellMenusTest, DeleteConstructionLinesIsOneUndoStep) {
  ASSERT_NE(gEntList, nullptr);
  ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  const Pt3D points[2] = {{0, 0, 0}, {2, 1, 0}};
  // Both lines have the same geometry, so the construction subtype given to one of them is all
  // that can decide which is deleted.
  LineClass* construction = CreateLineEntity(points, 2);
  LineClass* plain = CreateLineEntity(points, 2);
  ASSERT_NE(construction, nullptr);
  ASSERT_NE(plain, nullptr);
  construction->Header.SetSubType(LineSubType::kConstruction);
  // Counted after the lines exist, so that making them is not mistaken for a step of the command.
  const std::int16_t groups = gUndo->CountUndoGroups();

  DoMenuCommand(kLayerMenuId, 11);
  // Deleting marks the header and keeps the entity, which is why the pointer can still be read
  // here and why one undo can clear the mark again.
  EXPECT_NE(construction->Header.Deleted, 0);
  EXPECT_EQ(plain->Header.Deleted, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  DoUndoCommand(0);
  EXPECT_EQ(construction->Header.Deleted, 0);
}

// The Construction item's dialog adds one construction line per press of
// its default button, each its own undo step, and ends on Close.
TEST_F(ShellMenusTest, ConstructionItemAddsLinesFromTheDialog) {
  ASSERT_NE(gEntList, nullptr);
  ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  const std::int16_t groups = gUndo->CountUndoGroups();
  // The answerer plays the user: it sends two presses of the default button and then one of Close
  // through the dialog's own handler, without showing a window.
  SetConstLineDlgAnswerer([](zolConstLineDlgC& dialog) -> std::int16_t {
    zolEvent press(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(zolConstLineDlgC::kMake, &press);
    dialog.DoDialog(zolConstLineDlgC::kMake, &press);
    zolEvent close(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(zolConstLineDlgC::kClose, &close);
    return 0;
  });
  DoMenuCommand(kLayerMenuId, 10);
  SetConstLineDlgAnswerer({});
  // Two presses make two steps. A total of one would mean the lines were grouped, and three that
  // closing the dialog added a step too.
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 2);
  EntData* first = gEntList->FirstEntity();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Header.Kind, EntKind::kLine);
  EXPECT_EQ(first->Header.SubType, LineSubType::kConstruction);
}

}  // namespace

namespace {

TEST(MonitorCount, FewerMonitorsResetTheLayout) {
  // A new folder means no count is stored yet, so the first step has nothing to compare with.
  const std::string ini = zoltest::MakeTempFolder("monitors") + "prefs.ini";
  struct Step {
    int attached;
    bool reset;
  } steps[] = {{2, false}, {2, false}, {1, true}, {1, false}, {3, false}, {0, true}};
  for (const Step& s : steps) EXPECT_EQ(CheckMonitorCount(ini, s.attached), s.reset) << s.attached;
}

}  // namespace

namespace {

// The named-view menus: item n shows the n-th stored view, or deletes it;
// an item past the list does nothing.
// The status area shows what a view command may have changed: after one it
// is drawn again.
TEST_F(ShellMenusTest, ViewCommandsRedrawTheStatusArea) {
  CreateStatusArea();
  const short area = StatusAreaWindow();
  ASSERT_GE(area, 0);
  StatusArea_Draw();
  // Pending paints are finished before the picture is taken, so a late one cannot pass for the
  // redraw being tested.
  Drain();
  // This handle is the status area's and hides the fixture's drawing window of the same name for
  // the rest of the test.
  const plat::Wnd wnd = GetViewWindowHandle(area);
  const Dib shown = CaptureWindowDIB(wnd);
  ASSERT_FALSE(shown.empty());
  // The layer's name changes behind the area's back.
  ASSERT_TRUE(gLayers->SetLayerName(gLayers->CurrentLayerId(), "WWWWWWWWWWWW"));
  Drain();
  // If the new name alone had caused a redraw, the difference found at the end would say nothing
  // about the view command.
  ASSERT_EQ(CaptureWindowDIB(wnd), shown) << "nothing has drawn the area again yet";
  DoMenuCommand(kViewMenuId, 3);
  Drain();
  EXPECT_NE(CaptureWindowDIB(wnd), shown) << "the view command drew the area again";
}

TEST_F(ShellMenusTest, NamedViewItemsShowOrDeleteTheirView) {
  ViewClass* const previousWindowView = gWinView;
  gWinView = nullptr;  // the fixture's view is the one shown
  // This is a reference to the document's own list, so the clearing here and the restoring at the
  // end act on the document. The copy below keeps what was in it.
  std::vector<ViewData>& stored = CurrentDocumentViews().views;
  const std::vector<ViewData> kept = stored;
  // The menu items count from the start of the list, so it must be empty for Side to become item 1
  // and Top item 2.
  stored.clear();
  ViewClass side;
  side.eye = {5, 0, 0};
  side.up = {0, 0, 1};
  Window::SetModified(0);
  StoreView(side, "Side");
  EXPECT_EQ(globals->Modified, 1) << "a view the user keeps changes the document";
  StoreView(view, "Top");

  DoMenuCommand(kNamedViewMenuId, 1);
  // Side was stored with its eye at x = 5 and z as its up direction; both must arrive in the shown
  // view, which started at x = 0.
  EXPECT_EQ(view.eye.x, 5);
  EXPECT_EQ(view.up.z, 1);
  DoMenuCommand(kNamedViewMenuId, 3);
  EXPECT_EQ(view.eye.x, 5) << "no third view";
  DoMenuCommand(kNamedViewEditMenuId, 0);
  // Two views are stored, so 0 and 3 lie just outside the valid items 1 and 2 and must delete
  // nothing.
  DoMenuCommand(kNamedViewEditMenuId, 3);
  EXPECT_EQ(StoredViewNames().size(), 2u);
  DoMenuCommand(kNamedViewEditMenuId, 1);
  EXPECT_EQ(StoredViewNames().size(), 2u) << "the shown view is not deleted";
  // Side is the view on show and was refused above; Top is not shown, so it can go and Side
  // remains alone.
  DoMenuCommand(kNamedViewEditMenuId, 2);
  EXPECT_EQ(StoredViewNames(), std::vector<std::string>{"Side"});

  stored = kept;
  gWinView = previousWindowView;
}

}  // namespace
