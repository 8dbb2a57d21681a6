/*
 * Drives the work-plane menu through its command entry points: the tests send an item number or a
 * submenu choice, then read back the menu, the stored planes and the current plane. The fixture
 * binds a local plane and a local menu bar to the globals gWorkPlane and gMenuBar, so the command
 * code and the assertions look at the same objects. Dialogs and message boxes are answered by
 * callbacks that record what was asked and return a scripted result. Those callbacks capture
 * locals of a test by reference, so they have to be cleared before the next test runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/commands/CPMenu.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "dialogs/zolWorkPlnDlgC.h"
#include "plat/menu.h"
#include "plat/win32_values.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

// A document with its work plane and the main bar's work-plane menu.
class PlaneMenuTest : public DisplayTest {
 protected:
  // The bar receives its work-plane submenu before gMenuBar points to it, and the hooks go in
  // last, when both globals already refer to live objects.
  void SetUp() override {
    DisplayTest::SetUp();
    gWorkPlane = &plane_;
    bar_ = std::make_unique<zolMenuBar>(1);
    bar_->GetMenu()->AddSubMenu(BuildWorkPlaneMenu());
    gMenuBar = bar_.get();
    InstallMenuBarHooks();
    InstallWorkPlaneMenuHooks();
  }
  // The callbacks go first because they refer to locals of the finished test. gMenuBar is cleared
  // before the bar is destroyed so that it never dangles, and the base document goes last.
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    SetWorkPlnDlgAnswerer(nullptr);
    SetWorkPlaneShownHook(nullptr);
    SetMenuStateHooks({});
    gMenuBar = nullptr;
    bar_.reset();
    gWorkPlane = nullptr;
    DisplayTest::TearDown();
  }
  // The other helpers dereference this result without a check, so the id must be one of the
  // submenus built in SetUp.
  zolMenu* Menu(short id) const { return bar_->GetMenu()->FindSubMenu(id); }
  // Menu positions count from 1, so the loop includes GetItemCount() itself; an empty submenu
  // gives an empty vector.
  std::vector<std::string> Names(short submenu) const {
    std::vector<std::string> names;
    for (int i = 1; i <= Menu(submenu)->GetItemCount(); ++i) names.emplace_back(Menu(submenu)->GetItem(i)->GetText());
    return names;
  }
  // Checked items of the make-current submenu, by position.
  std::vector<int> Checked() const {
    std::vector<int> on;
    for (int i = 1; i <= Menu(kMakePlaneCurrentMenuId)->GetItemCount(); ++i)
      if (Menu(kMakePlaneCurrentMenuId)->GetItem(i)->IsChecked()) on.push_back(i);
    return on;
  }
  // Reads the state from the platform menu handle instead of a zolMenuItem. The tests use it for
  // items 12 to 14, which are grey while the three plane submenus are empty.
  int NativeState(int item) const { return plat::GetMenuItemState(Menu(kWorkPlaneMenuId)->GetHandle(), item); }
  // A command id holds the menu id times 256 plus the item number, so item 4 is found as
  // kWorkPlaneMenuId * 256 + 4.
  zolMenuItem* Item(int item) const { return bar_->GetMenu()->FindItem(kWorkPlaneMenuId * 256 + item); }
  // Gives a position counted from 1, or 0 when the name is absent. It searches the make-current
  // submenu, yet the result also serves the edit and delete submenus; that holds because all three
  // list the same names in the same order.
  int Position(const char* name) const {
    const std::vector<std::string> names = Names(kMakePlaneCurrentMenuId);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i) + 1;
    return 0;
  }

  // The current plane, an object apart from the stored planes. Making a stored plane current shows
  // in plane_ taking over its EntityId, so tests compare ids and not pointers.
  CPClass plane_{PlaneSubType::kGlobal};
  std::unique_ptr<zolMenuBar> bar_;
};

TEST_F(PlaneMenuTest, SubmenusFollowTheStoredPlanes) {
  CPClass::UpdateMenu(nullptr);
  EXPECT_TRUE(Names(kMakePlaneCurrentMenuId).empty());
  for (int item : {12, 13, 14}) EXPECT_TRUE(NativeState(item) & plat::MFS_GRAYED) << item;

  CPClass* custom = GetCustomPlane(true);
  custom->SetName("Custom");
  CPClass* bench = FindNamedPlane("Bench", true);
  CPClass* wall = FindNamedPlane("Wall", true);
  GetGlobalPlane(true);  // reached through item 1, never listed
  // Bench is the second name in the list, so the check mark is expected at position 2.
  CPClass::SetCurrentFrom(bench, true);
  const std::vector<std::string> all = {"Custom", "Bench", "Wall"};
  for (short id : {kMakePlaneCurrentMenuId, kEditPlaneMenuId, kDeletePlaneMenuId}) EXPECT_EQ(Names(id), all) << id;
  EXPECT_EQ(Checked(), std::vector<int>{2});
  EXPECT_TRUE(NativeState(12) & plat::MFS_CHECKED) << "a named plane is current";
  EXPECT_FALSE(Item(4)->IsChecked());
  EXPECT_FALSE(Menu(kDeletePlaneMenuId)->GetItem(1)->IsEnabled()) << "the custom plane cannot be deleted";
  EXPECT_TRUE(Menu(kDeletePlaneMenuId)->GetItem(2)->IsEnabled());
  for (int item : {12, 13, 14}) EXPECT_FALSE(NativeState(item) & plat::MFS_GRAYED) << item;

  // Wall leaves the list without any menu call. The submenu command that follows must drop the
  // name by itself, and choosing position 1 moves the check mark from Bench to Custom.
  list_.RemoveEnt(wall);
  delete wall;
  EXPECT_EQ(OnPlaneSubmenu(kMakePlaneCurrentMenuId, 1), 1);
  EXPECT_EQ(Names(kMakePlaneCurrentMenuId), (std::vector<std::string>{"Custom", "Bench"}));
  EXPECT_EQ(Checked(), std::vector<int>{1});

  plane_.DoCommand(4);
  EXPECT_TRUE(Item(4)->IsChecked());
  EXPECT_FALSE(NativeState(12) & plat::MFS_CHECKED);
  EXPECT_EQ(Checked(), std::vector<int>{1}) << "computed planes go to the custom plane";

  // Standard views disable the orientations that they see edge-on.
  struct Case {
    std::uint8_t view;
    bool front, side, top;
  };
  // View 0 leaves the three orientations enabled, while the others leave one each: view 1 keeps
  // item 3, view 2 keeps item 2 and view 3 keeps item 4.
  for (const Case c : {Case{0, true, true, true}, Case{1, false, true, false}, Case{2, true, false, false},
                       Case{3, false, false, true}}) {
    view_.subType = c.view;
    CPClass::UpdateMenu(nullptr);
    EXPECT_EQ(Item(2)->IsEnabled() != 0, c.front) << int(c.view);
    EXPECT_EQ(Item(3)->IsEnabled() != 0, c.side) << int(c.view);
    EXPECT_EQ(Item(4)->IsEnabled() != 0, c.top) << int(c.view);
  }
}

TEST_F(PlaneMenuTest, DeletingAsksFirstAndFallsBackToAnotherPlane) {
  GetCustomPlane(true)->SetName("Custom");
  CPClass* bench = FindNamedPlane("Bench", true);
  FindNamedPlane("Wall", true);
  CPClass::SetCurrentFrom(bench, true);
  std::string asked, title;
  int style = 0, answer = 0;
  // The callback reads answer by reference, so the same menu choice can be run first with 0 (no)
  // and then with 1 (yes) without installing it again.
  SetMessageBoxDlgAnswerer([&](const char* text, const char* caption, int s) {
    asked = text;
    title = caption;
    style = s;
    return answer;
  });
  EXPECT_EQ(OnPlaneSubmenu(kDeletePlaneMenuId, Position("Bench")), 1);
  EXPECT_NE(asked.find("\"Bench \""), std::string::npos) << asked;
  EXPECT_EQ(title, "#5114");
  EXPECT_EQ(style, 260) << "a Yes/No question";
  EXPECT_EQ(FindNamedPlane("Bench", false), bench) << "answered no";

  answer = 1;
  EXPECT_EQ(OnPlaneSubmenu(kDeletePlaneMenuId, Position("Bench")), 1);
  EXPECT_EQ(FindNamedPlane("Bench", false), nullptr);
  EXPECT_EQ(plane_.Header.SubType, PlaneSubType::kCustom) << "no global plane: the custom plane";
  EXPECT_EQ(Names(kDeletePlaneMenuId), (std::vector<std::string>{"Custom", "Wall"}));

  CPClass* global = GetGlobalPlane(true);
  // The custom plane is in use here, not Wall, and still the deletion ends with the global plane
  // current: once a global plane is stored, it comes before the custom one.
  EXPECT_EQ(OnPlaneSubmenu(kDeletePlaneMenuId, Position("Wall")), 1);
  EXPECT_EQ(plane_.Header.EntityId, global->Header.EntityId);
  EXPECT_EQ(Names(kDeletePlaneMenuId), std::vector<std::string>{"Custom"});
}

TEST_F(PlaneMenuTest, TriadAndGridTogglesFlipThePreferenceAndTheCheckMark) {
  PrefsMgr prefs;
  // The commands reach the preferences through the global, so it must point to this local object
  // or the checks below would look at the wrong one.
  ASSERT_EQ(gGeneralPrefs, &prefs.generalPrefs);
  // Two rounds cover both directions whatever the starting value: a triad that starts at 1 goes to
  // 0, then back to 1.
  for (int round = 0; round < 2; ++round) {
    const std::int16_t triad = prefs.generalPrefs.TriadShown;
    plane_.DoCommand(16);
    EXPECT_EQ(prefs.generalPrefs.TriadShown, triad ? 0 : 1);
    EXPECT_EQ(Item(16)->IsChecked(), prefs.generalPrefs.TriadShown);
    const std::int16_t grid = prefs.gridPrefs.GridOn;
    plane_.DoCommand(17);
    EXPECT_EQ(prefs.gridPrefs.GridOn, grid ? 0 : 1);
    EXPECT_EQ(Item(17)->IsChecked(), prefs.gridPrefs.GridOn);
  }
}

TEST_F(PlaneMenuTest, PlaneDialogShowsAndReadsTheDocumentUnit) {
  PrefsMgr prefs;
  prefs.unitPrefs.UnitType = 5;  // centimetres
  CPClass* bench = FindNamedPlane("Bench", true);
  bench->SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, -3});
  // Position looks names up in the menu, so Bench must be listed before it is asked for; otherwise
  // it would give 0.
  CPClass::UpdateMenu(nullptr);
  Pt3D shown;
  int options = 0;
  std::int16_t answer = 0;
  // The edits are made in both runs and only the returned answer differs, so the first run proves
  // that a cancelled dialog's values are dropped.
  SetWorkPlnDlgAnswerer([&](zolWorkPlnDlgC& dialog) {
    shown = dialog.origin;
    options = dialog.GetOptions();
    dialog.SetName("Edited");
    dialog.origin = {10, 0, 0};
    dialog.xAxis = {0, 2, 0};
    dialog.yAxis = {0, 0.5, 3};  // not square to X: made so
    return answer;
  });
  EXPECT_EQ(OnPlaneSubmenu(kEditPlaneMenuId, Position("Bench")), 1);
  // The dialog works in centimetres and the plane in a unit 2.54 times as large: a stored 1 is
  // shown as 2.54 and -3 as -7.62. On the way back, an entered 10 is stored as about 3.937.
  EXPECT_NEAR(shown.x, 2.54, 1e-12);
  EXPECT_NEAR(shown.z, -3 * 2.54, 1e-12);
  EXPECT_EQ(options, zolWorkPlnDlgC::kNameShown | zolWorkPlnDlgC::kEditTitle);
  EXPECT_DOUBLE_EQ(bench->DefOrigin.x, 1) << "cancelled: nothing changes";

  answer = 1;
  EXPECT_EQ(OnPlaneSubmenu(kEditPlaneMenuId, Position("Bench")), 1);
  EXPECT_EQ(FindNamedPlane("Edited", false), bench);
  EXPECT_NEAR(bench->DefOrigin.x, 10 / 2.54, 1e-12);
  EXPECT_DOUBLE_EQ(bench->DefOrigin.y, 0);
  // X (0, 2, 0) is scaled to (0, 1, 0). Y (0, 0.5, 3) loses its 0.5 along X and becomes (0, 0, 1),
  // and the normal X × Y is then (1, 0, 0).
  EXPECT_DOUBLE_EQ(bench->DefXAxis.y, 1);
  EXPECT_DOUBLE_EQ(bench->DefYAxis.z, 1);
  EXPECT_DOUBLE_EQ(bench->DefNormal.x, 1);
  EXPECT_EQ(plane_.Header.EntityId, bench->Header.EntityId) << "the edited plane becomes current";
  EXPECT_EQ(Names(kMakePlaneCurrentMenuId), std::vector<std::string>{"Edited"});
}

TEST_F(PlaneMenuTest, StoringUnderAUsedNameAsksAgain) {
  FindNamedPlane("Bench", true);
  std::vector<std::string> names = {"bench", "Desk"};
  std::size_t runs = 0;
  int messages = 0;
  SetWorkPlnDlgAnswerer([&](zolWorkPlnDlgC& dialog) -> std::int16_t {
    // Once the names run out the dialog counts as cancelled, so a command that keeps asking ends
    // here instead of reading past the vector.
    if (runs >= names.size()) return 0;
    dialog.SetName(names[runs++].c_str());
    return 1;
  });
  SetMessageBoxDlgAnswerer([&](const char*, const char*, int) {
    ++messages;
    return 1;
  });
  // "bench" collides with Bench and costs one message, then "Desk" is accepted on the second run.
  // The command returns 0 even though a plane was stored.
  EXPECT_EQ(plane_.DoCommand(11), 0);
  EXPECT_EQ(runs, 2u);
  EXPECT_EQ(messages, 1) << "the used name (letter case ignored) was refused once";
  CPClass* desk = FindNamedPlane("Desk", false);
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(plane_.Header.EntityId, desk->Header.EntityId);
  EXPECT_EQ(Names(kMakePlaneCurrentMenuId), (std::vector<std::string>{"Bench", "Desk"}));
}

}  // namespace
