// The Render menu's commands and the items of other menus that render:
// what each asks the Render command for, the switches with their check
// marks, the surroundings' edits, and the sketch preset items.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/MenuState.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "testing/test_env.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/RenderMenus.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/tests/ShellFixture.h"

namespace {

using Call = std::tuple<int, int, int>;  // mode, to file, region
// The recording hooks below append to these lists instead of acting, so a test can compare the
// exact arguments and their count. The lists outlive a single test, which is why SetUp empties
// them. gAnswer is not reset there, so a test that changes it has to put 1 back.
std::vector<Call> gCalls;
std::vector<std::tuple<int, int, bool>> gChecks, gEnables;
int gAnswer = 1;

// A menu text without its mnemonic marks.
std::string Plain(const char* text) {
  // A null text gives an empty string. Every ampersand is dropped, not just the first, so "&Save"
  // and "Sa&ve" both give "Save".
  std::string out;
  for (const char* c = text; c && *c; ++c)
    if (*c != '&') out += *c;
  return out;
}

// Puts recorders where the commands would render, open the shader dialog or touch a menu, on top
// of the window that ShellTest sets up. The commands themselves run unchanged and are judged by
// what reached the recorders.
class RenderMenuCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A failed assertion here ends SetUp, and gtest then skips the test body, so no command runs
    // without its renderer.
    ASSERT_EQ(RND2_SetRendererOn(1), 1);
    gCalls.clear();
    gChecks.clear();
    gEnables.clear();
    RenderMenuCommandHooks hooks;
    hooks.render = [](std::int16_t mode, std::int16_t toFile, std::int16_t region) {
      gCalls.emplace_back(mode, toFile, region);
    };
    SetRenderMenuCommandHooks(hooks);
    // Answers the dialog with gAnswer, and checks at each opening that the dialog is not in
    // material mode.
    SetRenderMaterialDlgAnswerer([](zolRenderMaterialDlgC& dialog) -> std::int16_t {
      EXPECT_FALSE(dialog.IsMaterialMode()) << "one shader of the model";
      return static_cast<std::int16_t>(gAnswer);
    });
    // Has to be read before the recorders are installed; afterwards it would save the recorders
    // themselves and TearDown would leave them in place.
    savedMenuHooks = GetMenuStateHooks();
    MenuStateHooks menuHooks;
    menuHooks.checkItem = [](short menu, short item, bool on) { gChecks.emplace_back(menu, item, on); };
    menuHooks.enableItem = [](short menu, short item, bool on) { gEnables.emplace_back(menu, item, on); };
    SetMenuStateHooks(menuHooks);
  }
  // Undoes SetUp in roughly the opposite order. The menu hooks go back to their saved value, while
  // the render hooks and the dialog answerer are simply cleared, and the shell goes last because
  // the rest was set up on top of it.
  void TearDown() override {
    SetMenuStateHooks(savedMenuHooks);
    SetRenderMenuCommandHooks({});
    SetRenderMaterialDlgAnswerer(nullptr);
    RND2_SetRendererOn(0);
    ShellTest::TearDown();
  }
  static bool Modified() { return Window::Get(globals->CurDrawWindow)->modified != 0; }
  // Called before an action, so that a later Modified() shows the effect of that action and not of
  // an earlier one.
  static void Unmodify() { Window::SetModified(0); }
  MenuStateHooks savedMenuHooks;
};

TEST_F(RenderMenuCommandsTest, EveryRenderingItemAsksForItsMode) {
  zolMenu* menu = BuildRenderMenu(0);
  // Items 4 to 9 ask for the mode three below their number, so item 4 gives mode 1 and item 9
  // gives mode 6. Item 10 is the one row with the to-file flag set, and it goes with mode 0.
  const struct {
    int item;
    Call call;
  } cases[] = {{4, {1, 0, 0}}, {5, {2, 0, 0}}, {6, {3, 0, 0}},   {7, {4, 0, 0}},  {8, {5, 0, 0}},
               {9, {6, 0, 0}}, {26, {-1, 0, 0}}, {28, {14, 0, 0}}, {10, {0, 1, 0}}};
  for (const auto& c : cases) {
    gCalls.clear();
    // An item's id holds the menu number times 256 plus the item number: item 4 of menu 139 is
    // 35584 + 4 = 35588.
    zolMenuItem* item = menu->FindItem(139 * 256 + c.item);
    ASSERT_NE(item, nullptr) << c.item;
    item->Invoke();
    // Compares the whole list, so an item that asked twice fails just as one that asked for the
    // wrong mode.
    EXPECT_EQ(gCalls, std::vector<Call>{c.call}) << c.item;
  }
  delete menu;
}

TEST_F(RenderMenuCommandsTest, RegionItemsVrItemsAndDisplayModes) {
  // Runs one item past each end of the valid range: 26 and 33 must be refused and record nothing.
  // Between them the mode is the item less 26, so 27 gives mode 1 and 32 gives mode 6, each with
  // the region flag set.
  for (short item = 26; item <= 33; ++item) {
    gCalls.clear();
    const bool taken = RND2_RenderFromOptionsItem(item);
    EXPECT_EQ(taken, item >= 27 && item <= 32) << item;
    const std::vector<Call> expected = taken ? std::vector<Call>{{item - 26, 0, 1}} : std::vector<Call>{};
    EXPECT_EQ(gCalls, expected) << item;
  }
  // Items 4 and 5 ask for modes 29 and 28, in that falling order, and render to a file. Items 3
  // and 14 stand for those that this function must leave to others, with a false result and no
  // call.
  const struct {
    short item;
    std::vector<Call> calls;
  } movies[] = {{3, {}}, {4, {{29, 1, 0}}}, {5, {{28, 1, 0}}}, {14, {}}};
  for (const auto& m : movies) {
    gCalls.clear();
    EXPECT_EQ(RND2_RenderFromMovieItem(m.item), !m.calls.empty()) << m.item;
    EXPECT_EQ(gCalls, m.calls) << m.item;
  }
  // Display modes 21 to 26 map to the mode 20 below them, and 27 maps to -1. The others in the
  // table, 2, 20 and 28, give 0, which stands for no render mode.
  const struct {
    short displayMode;
    int renderMode;
  } modes[] = {{2, 0}, {20, 0}, {21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {26, 6}, {27, -1}, {28, 0}};
  for (const auto& m : modes) {
    gCalls.clear();
    EXPECT_EQ(RND2_RenderModeOfDisplayMode(m.displayMode), m.renderMode) << m.displayMode;
    RND2_RenderDisplayMode(m.displayMode);
    // Only 0 counts as nothing to render. The -1 of display mode 27 is a real request, so {-1, 0,
    // 0} is expected for it.
    const std::vector<Call> expected = m.renderMode ? std::vector<Call>{{m.renderMode, 0, 0}} : std::vector<Call>{};
    EXPECT_EQ(gCalls, expected) << "no menus frozen and no region for display mode " << m.displayMode;
  }
}

TEST_F(RenderMenuCommandsTest, SwitchesFlipTheModelsRecordsWithTheirCheckMarks) {
  // Pairs a switch with its item in menu 139 and with a reader for the record it flips. The reader
  // fetches the record again at each call, so no pointer is kept across a toggle.
  struct Switch {
    std::int16_t (*toggle)(std::intptr_t, std::intptr_t);
    short item;
    std::int16_t (*state)();
  };
  const Switch switches[] = {
      {RND2_ToggleSunlight, 14, [] { return RENU_GetModelSunLight(1)->is_on; }},
      {RND2_ToggleEnvironment, 15, [] { return RENU_GetModelRenderParams(1)->is_on; }},
      {RND2_ToggleRenderFlag, 16, [] { return RENU_GetModelRenderFlags(1)->_is_on; }},
  };
  for (const Switch& s : switches) {
    const bool before = s.state() != 0;
    // Toggles twice, first away from the state found and then back to it. The test therefore needs
    // no particular starting state and leaves each record as it was.
    for (bool expected : {!before, before}) {
      // Without this the second toggle would pass the modified check on the strength of the first.
      Unmodify();
      gChecks.clear();
      EXPECT_EQ(s.toggle(0, 0), 1);
      EXPECT_EQ(s.state() != 0, expected) << s.item;
      EXPECT_EQ(gChecks, (std::vector<std::tuple<int, int, bool>>{{139, s.item, expected}})) << s.item;
      EXPECT_TRUE(Modified()) << s.item;
    }
  }
}

TEST_F(RenderMenuCommandsTest, ShowProgressIsKeptInTheDialogSettings) {
  const std::string dialogs = FILE_GetFilePath(2, 1);
  // The folder of the settings file has to be there before the first toggle writes to it.
  std::filesystem::create_directories(std::filesystem::path(dialogs).parent_path());
  // With nothing stored yet the switch reads as off, which is why the loop expects true first and
  // false second.
  EXPECT_FALSE(RND2_ShowProgressSwitch());
  for (bool expected : {true, false}) {
    gChecks.clear();
    RND2_ToggleShowProgress(0, 0);
    EXPECT_EQ(RND2_ShowProgressSwitch(), expected);
    // The default handed to GetBool is the opposite of what is expected, so an entry missing from
    // the file fails the check instead of passing by luck.
    EXPECT_EQ(IniFile(dialogs, false).GetBool("Rurarivadev", "ShowProgress", !expected), expected);
    EXPECT_EQ(gChecks, (std::vector<std::tuple<int, int, bool>>{{139, 27, expected}}));
  }
}

TEST_F(RenderMenuCommandsTest, AcceptedSurroundingEditsMarkTheWindowModified) {
  // Each edit command runs once with an accepted dialog and once with a cancelled one.
  const struct {
    std::int16_t (*edit)(std::intptr_t, std::intptr_t);
    int answer;
  } cases[] = {{RND2_EditModelForeground, 1}, {RND2_EditModelForeground, 0},
               {RND2_EditModelBackground, 1}, {RND2_EditModelBackground, 0}};
  for (const auto& c : cases) {
    gAnswer = c.answer;
    // Set again for each row, since an accepted background edit clears it. Accepting takes it from
    // 1 to 0, cancelling leaves it at 1.
    RENU_GetModelRenderProps(1)->_DefaultBackground = 1;
    Unmodify();
    // The command hands back the dialog's answer, and only the answer 1 may mark the window as
    // modified.
    EXPECT_EQ(c.edit(0, 0), c.answer);
    EXPECT_EQ(Modified(), c.answer == 1);
    if (c.edit == RND2_EditModelBackground) {
      EXPECT_EQ(RENU_GetModelRenderProps(1)->_DefaultBackground, c.answer ? 0 : 1);
    }
  }
  // Puts the shared answer back, as the last row left it at 0.
  gAnswer = 1;
  gEnables.clear();
  // Saving with nothing rendered returns 0 and also disables the item, number 12 of menu 139.
  EXPECT_EQ(RND2_SaveLastImage(0, 0), 0) << "no picture yet";
  EXPECT_EQ(gEnables, (std::vector<std::tuple<int, int, bool>>{{139, 12, false}}));
}

// The preset items stand for the preset each was built with, wherever its
// file moved in the folder since.
TEST_F(RenderMenuCommandsTest, APresetItemRendersThePresetItNames) {
  const std::string folder = FILE_GetUserDataFolder() + "RurarIvadev/Sketch/";
  std::filesystem::create_directories(folder);
  for (const char* name : {"zz.Alpha", "zz.Beta", "zz.Gamma"})
    ASSERT_TRUE(zoltest::WriteFile(folder + name + ".tws", "[Settings]\r\nClass=RenderStyle\r\nType=pencil\r\n"));
  // The files were written behind the back of the cached folder lists. The lists must be dropped
  // before the menu is built, or it could be filled from a list without the new presets.
  FILE_ForgetFolderLists();
  zolMenu* menu = BuildRenderMenu(0);
  zolMenu* styles = menu->FindSubMenu(kRenderStylesMenuId);
  ASSERT_NE(styles, nullptr);
  // Searches by name because the item numbers depend on which other presets the folder holds.
  // Presets start at item 31, just after the settings item 30. A result of 0 means not found,
  // which is unambiguous because the search never looks at item 0.
  auto itemOf = [](const std::string& name) {
    for (std::intptr_t item = 31; item < 255; ++item)
      if (const std::string* preset = RND2_StyleMenuPreset(item); preset && *preset == name) return item;
    return std::intptr_t{0};
  };
  const std::intptr_t beta = itemOf("zz.Beta"), alpha = itemOf("zz.Alpha");
  ASSERT_NE(beta, 0);
  ASSERT_NE(alpha, 0);
  EXPECT_EQ(Plain(styles->FindItem(29 * 256 + static_cast<int>(beta))->GetText()), "zz.Beta");
  EXPECT_NE(styles->FindItem(29 * 256 + 30), nullptr) << "the settings item follows";

  // Removed after the menu was built, so the files no longer line up with the items. An item that
  // looked its preset up by position in the folder could now render a neighbour.
  std::filesystem::remove(folder + "zz.Alpha.tws");
  RND2_RenderSketchPreset(beta, 0);
  EXPECT_EQ(REN2_pRenderWorld->SketchPreset(), "zz.Beta");
  const std::vector<Call> sketch{{14, 0, 0}};
  EXPECT_EQ(gCalls, sketch);
  // Empties the list so that the second call is judged alone; it must record the same single
  // request although its preset file is gone.
  gCalls.clear();
  RND2_RenderSketchPreset(alpha, 0);
  EXPECT_EQ(REN2_pRenderWorld->SketchPreset(), "zz.Beta") << "a preset that went leaves the current one";
  EXPECT_EQ(gCalls, sketch) << "and renders it";

  // The refresh has two effects to check: item 28 of the Render menu shows the current preset in
  // its text, and the item of that preset gets the check mark in the submenu.
  RND2_RefreshStyleMenu(menu, styles);
  EXPECT_NE(std::string(menu->FindItem(139 * 256 + 28)->GetText()).find("Beta]"), std::string::npos);
  const int checked = styles->GetItemPosition(styles->FindCheckedItem());
  EXPECT_EQ(Plain(styles->GetItem(checked)->GetText()), "zz.Beta");
  // Only the top menu is deleted; styles was found inside it and is not to be used after this.
  delete menu;
}

}  // namespace
