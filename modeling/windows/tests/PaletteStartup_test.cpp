// The palettes at start-up and shutdown: the current command, the main
// palette in the table, its window under the menu bar, the tooltip timer and
// the double-click hook; shutdown empties the table; each palette of the
// Window menu has a place of its own.
#include "base/MenuState.h"
#include "base/zolTimer.h"
#include "MenuCommands.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/commands/ViewWindowMenus.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "PaletteStartup.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PaletteAreas.h"
#include "windows/tests/ShellFixture.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/zolProgressDlgC.h"
#include "plat/control.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "windows/WindowLayoutStore.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr short kLightPaletteGroup = 112;

class PaletteStartupTest : public ShellTest {
 protected:
  void TearDown() override {
    SetPaletteAreaBuilder(PaletteArea::Lights, nullptr);
    DestroyToolPalettes();
    ShellTest::TearDown();
  }
};

TEST_F(PaletteStartupTest, BuildsTheMainPaletteAndEmptiesTheTableAtTheEnd) {
  globals->CommandGroup = 120;
  globals->CommandItem = 3;
  BuildAllPalettes();
  EXPECT_EQ(globals->CommandGroup, kMainPaletteGroup);
  EXPECT_EQ(globals->CommandItem, 0);
  PopUpClass* main = nullptr;
  ASSERT_EQ(PopUpClass::Find(kMainPaletteGroup, &main), 1);
  EXPECT_EQ(main, MainPalette);
  EXPECT_EQ(main->GetCommandName(0), "Select");
  EXPECT_EQ(globals->MainPaletteWindow, main->WindowId);
  EXPECT_EQ(globals->GetPaletteActivateHook(), &OnPaletteDoubleClick);
  PopUpClass* lights = nullptr;
  EXPECT_EQ(PopUpClass::Find(kLightPaletteGroup, &lights), 1) << "the lights area builds its palette";
  ASSERT_NE(ToolTipTimer, nullptr);
  EXPECT_EQ(ToolTipTimer->OneShot, 1);
  EXPECT_EQ(ToolTipTimer->Active, 0);

  const Window* rec = Window::Get(main->WindowId);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->palette, main);
  EXPECT_EQ(rec->kind, kVerticalPalette);
  EXPECT_EQ(rec->left, 0);
  EXPECT_EQ(rec->top, 72);
  EXPECT_EQ(rec->right, 34);
  EXPECT_EQ(rec->bottom, 388);
  PopUpClass::DoPaletteOp(kMainPaletteGroup, -1, -1, 3);
  EXPECT_TRUE(plat::IsWindowVisible(GetViewWindowHandle(main->WindowId)));
  EXPECT_EQ(MainPaletteBottom, 388);

  // The close box hides the palette; it stays registered with its window.
  PopUpClass::DoPaletteOp(kMainPaletteGroup, -1, -1, 3);
  const short windowId = main->WindowId;
  plat::SendMessage(GetViewWindowHandle(windowId), plat::WM_CLOSE, 0, 0);
  EXPECT_FALSE(plat::IsWindowVisible(GetViewWindowHandle(windowId)));
  EXPECT_EQ(main->IsShown, 0);
  EXPECT_EQ(Window::Get(windowId)->palette, main);
  PopUpClass::DoPaletteOp(kMainPaletteGroup, -1, -1, 3);
  EXPECT_TRUE(plat::IsWindowVisible(GetViewWindowHandle(windowId)));

  DestroyToolPalettes();
  EXPECT_EQ(PopUpClass::Find(kLightPaletteGroup, &lights), 0) << "and lets it go";
  for (const PopUpClass* slot : PaletteTable) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(PopUpClass::Find(kMainPaletteGroup, &main), 0);
  EXPECT_EQ(MainPalette, nullptr);
  EXPECT_EQ(ToolTipTimer, nullptr);
}

// The first main tool opens the "Select:" palette: its items pop out from
// the button, and a second start builds it anew after the palettes of the
// first were destroyed.
TEST_F(PaletteStartupTest, TheSelectPaletteHangsUnderTheFirstTool) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    BuildAllPalettes();
    PopUpClass* select = nullptr;
    ASSERT_EQ(PopUpClass::Find(0, &select), 1);
    EXPECT_EQ(select, gSelectPalette);
    EXPECT_EQ(select->ParentId, kMainPaletteGroup);
    EXPECT_EQ(MainPalette->GetChildId(0), 0);
    EXPECT_EQ(MainPalette->GetItemValue(0), 0) << "the value names the sub-palette's group";
    ASSERT_EQ(select->GetNumItems(), 3);
    EXPECT_EQ(select->GetCommandName(1), "EyeDrop");
    EXPECT_EQ(select->EnglishTitle, "Select:");
    EXPECT_EQ(IsSelectDeepActive(), 0);
    select->SetSelection(2);
    MainPalette->SetSelection(0);
    EXPECT_EQ(IsSelectDeepActive(), 1);
    DestroyToolPalettes();
    EXPECT_EQ(IsSelectDeepActive(), 0);
  }
}

// Every dialog and palette the program opens belongs to the main window:
// the window system keeps it in front of the frame (never behind it) and
// minimises it with the frame. The Design Explorer and the palettes are tool
// windows, a dialog is a dialog, a message box a box of the layer's.
TEST_F(PaletteStartupTest, DialogsAndPalettesAreKeptAboveTheMainWindow) {
  BuildAllPalettes();
  ASSERT_EQ(DesignExplorerCommand(1, 0), 1);
  zolRect rect;
  rect.Set(100, 100, 300, 200);
  zolDialog modeless(0, "modeless", rect, DialogOwnerFlag() | kDlgVisible);
  zolDialog tool(0, "tool window", rect, DialogOwnerFlag() | kDlgToolWindow | kDlgVisible);
  zolProgressDlgC progress;
  Drain();
  int dialogs = 0, palettes = 0;
  for (int slot = 0; slot < DialogWindowSlotCount(); ++slot) {
    const plat::Wnd w = DialogWindowInSlot(slot);
    if (!w) continue;
    char caption[80] = {};
    plat::GetWindowText(w, caption, sizeof caption);
    EXPECT_EQ(plat::test::KeptAbove(w), FrameWindow()) << "dialog \"" << caption << "\"";
    ++dialogs;
  }
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    const Window* rec = Window::Get(id);
    if (!rec || rec->kind < 2 || rec->kind > 9) continue;
    const plat::Wnd w = GetViewWindowHandle(id);
    if (!w || (plat::GetWindowStyle(w) & plat::WS_CHILD)) continue;
    EXPECT_EQ(plat::test::KeptAbove(w), FrameWindow()) << "palette of kind " << rec->kind;
    ++palettes;
  }
  EXPECT_GE(dialogs, 4) << "the explorer, both dialogs and the progress box";
  EXPECT_GE(palettes, 2);
  plat::SetMessageBoxAnswerer({});
  plat::Wnd boxAbove = 0;
  plat::test::PressMessageBoxButtonLater(plat::IDOK, 50, &boxAbove);
  ShowMessageBox(kMessageBoxInformation, "text", "Out-of-Date Entities");
  EXPECT_EQ(boxAbove, FrameWindow()) << "message box";
  DesignExplorerCommand(0, 0);
}

// Every palette the Window menu opens has a place of its own on the first
// start and after Reset Window Layout: none opens over another, so each
// can be seen as soon as it is shown.
TEST_F(PaletteStartupTest, NoTwoPalettesOfTheWindowMenuOpenOneOverTheOther) {
  BuildAllPalettes();
  struct Placed {
    std::string name;
    short left, top, right, bottom;
    bool Over(const Placed& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "after the reset" : "first start");
    if (reset) ArrangeFactoryWindows();
    std::vector<Placed> placed;
    std::set<short> seen;
    for (std::size_t slot = 0; slot < globals->PaletteWindow.size(); ++slot) {
      const Window* rec = Window::Get(globals->PaletteWindow[slot]);
      // Two items of the menu may name one palette.
      if (!globals->PaletteWindow[slot] || !rec || !rec->palette || !seen.insert(rec->id).second) continue;
      const PopUpClass& p = *rec->palette;
      placed.push_back({p.EnglishTitle, p.PosX, p.PosY, short(p.PosX + p.GetPixelWidth()), short(p.PosY + p.GetHeight())});
    }
    EXPECT_GE(placed.size(), 10u);
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(placed[i].Over(placed[j])) << placed[i].name << " at " << placed[i].left << "," << placed[i].top
                                                << " and " << placed[j].name << " at " << placed[j].left << ","
                                                << placed[j].top;
  }
}

std::map<short, bool>& WindowMarks() {
  static std::map<short, bool> marks;
  return marks;
}

// The Window menu's palette items show and hide their palettes, and each
// item's check mark says whether its palette is on show, however it came
// or went; Hide All Windows hides every palette and brings back only those
// that were shown.
TEST_F(PaletteStartupTest, WindowMenuItemsShowAndHidePalettesWithTheirMarks) {
  const MenuStateHooks saved = GetMenuStateHooks();
  MenuStateHooks hooks;
  hooks.checkItem = [](short menu, short item, bool on) {
    if (menu == kWindowMenuId) WindowMarks()[item] = on;
  };
  SetMenuStateHooks(hooks);
  WindowMarks().clear();
  BuildAllPalettes();
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  ASSERT_TRUE(MainPalette && solids && gViewToolPalette);
  auto visible = [](const PopUpClass* p) { return plat::IsWindowVisible(GetViewWindowHandle(p->WindowId)); };
  // As the first start shows them.
  PopUpClass::DoPaletteOp(kMainPaletteGroup, -1, -1, 3);
  PopUpClass::DoPaletteOp(gViewToolPalette->MenuId, -1, -1, 3);
  EXPECT_TRUE(WindowMarks()[1]);
  EXPECT_TRUE(WindowMarks()[5] && WindowMarks()[20]) << "Views and View Tools name one palette";

  struct Case {
    short item;
    PopUpClass* palette;
    std::vector<short> marks;
  };
  for (const Case& c : {Case{1, MainPalette, {1}}, Case{4, solids, {4}}, Case{20, gViewToolPalette, {5, 20}},
                        Case{5, gViewToolPalette, {5, 20}}}) {
    SCOPED_TRACE(c.item);
    for (int round = 0; round < 2; ++round) {
      const bool was = c.palette->IsShown != 0;
      DoMenuCommand(kWindowMenuId, c.item);
      EXPECT_EQ(c.palette->IsShown != 0, !was);
      EXPECT_EQ(visible(c.palette), !was);
      for (short mark : c.marks) EXPECT_EQ(WindowMarks()[mark], !was) << mark;
    }
  }

  // The palette's close box takes its mark away.
  DoMenuCommand(kWindowMenuId, 4);
  ASSERT_TRUE(WindowMarks()[4]);
  plat::SendMessage(GetViewWindowHandle(solids->WindowId), plat::WM_CLOSE, 0, 0);
  EXPECT_FALSE(WindowMarks()[4]);
  DoMenuCommand(kWindowMenuId, 4);

  DoMenuCommand(kWindowMenuId, 1);  // Tools hidden before Hide All Windows
  ASSERT_FALSE(visible(MainPalette));
  DoMenuCommand(kWindowMenuId, kHideAllWindowsItem);
  EXPECT_TRUE(WindowMarks()[kHideAllWindowsItem]);
  EXPECT_FALSE(visible(solids));
  EXPECT_FALSE(visible(gViewToolPalette));
  EXPECT_TRUE(WindowMarks()[4]) << "a palette hidden with all the others keeps its mark";
  DoMenuCommand(kWindowMenuId, kHideAllWindowsItem);
  EXPECT_FALSE(WindowMarks()[kHideAllWindowsItem]);
  EXPECT_TRUE(visible(solids));
  EXPECT_TRUE(visible(gViewToolPalette));
  EXPECT_FALSE(visible(MainPalette)) << "what was hidden before stays hidden";
  EXPECT_FALSE(WindowMarks()[1]);

  WindowMarks().clear();
  globals->SetPaletteShown(11, 1);
  EXPECT_EQ(WindowMarks().count(11), 0u) << "slot 11 has no item";
  SetMenuStateHooks(saved);
}

}  // namespace
