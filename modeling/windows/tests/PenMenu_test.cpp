// The Pen menu as the main bar carries it: its sub-menus and pictures, the
// user pen styles it lists, and its check marks following the pen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/PenMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/NativeMenu.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "test_paths.h"

namespace {

// The two resets come after the variable is set, so that the next look-up of the folder starts
// from the new value.
void PenMenuUseProgramFolder(const std::string& folder) {
  setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
  ResetExeFolder();
  FILE_ForgetFolderState();
}

class PenMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir = old;
    PenMenuUseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    // globals and gPenStyles are set before the bars are built, and TearDown destroys the bars
    // before it clears either, so both are there for as long as the menus stand.
    globals = new AppContext;
    gPenStyles = &styles;
    BuildMenuBars([](short, short) {});
    InstallMenuBarHooks();
    // The pointer is borrowed from the menu bar: the test does not delete it, and it must not be
    // used after DestroyMenuBars.
    pen = gMenuBar->GetMenu()->FindSubMenu(kPenMenuId);
    ASSERT_NE(pen, nullptr);
  }
  void TearDown() override {
    DestroyMenuBars();
    gPenStyles = nullptr;
    delete globals;
    globals = nullptr;
    FreeStringTable();
    PenMenuUseProgramFolder(savedProgramDir);
  }
  zolMenu* Menu(short id) const { return gMenuBar->GetMenu()->FindSubMenu(id); }
  // A command number is the menu's id times 256 plus the item, so item 6 of menu 131 is 33542. An
  // item that does not exist counts as unchecked, so a false answer does not prove that the item
  // is there.
  static bool Checked(short menu, short item) {
    const zolMenuItem* found = gMenuBar->GetMenu()->FindItem(menu * 256 + item);
    return found && found->IsChecked();
  }

  std::string savedProgramDir;
  // Each test gets a new fixture object, so user styles added in one test do not reach the next.
  PenStyles styles{""};
  zolMenu* pen = nullptr;
};

TEST_F(PenMenuTest, SubMenusStandWhereTheMarksLookForThem) {
  // Each pair is a position in the Pen menu and the id of the sub-menu expected there.
  const short subMenus[][2] = {{1, kPenStyleMenuId},   {2, kPenColorMenuId},    {3, kPenWeightMenuId},
                               {4, kLinePatternMenuId}, {6, kArrowStyleMenuId}, {11, kFillPatternMenuId},
                               {12, kFillColorMenuId}};
  for (const auto& [position, id] : subMenus) {
    ASSERT_NE(pen->GetSubMenu(position), nullptr) << position;
    EXPECT_EQ(pen->GetSubMenu(position)->GetCommandBase(), id * 256) << position;
  }
  // These are command numbers, not positions, which is why 6 and 12 can appear both here and in
  // the table above.
  for (short item : {6, 7, 8, 12, 13}) EXPECT_NE(pen->FindItem(kPenMenuId * 256 + item), nullptr) << item;
  EXPECT_EQ(Menu(kArrowStyleMenuId)->GetItemCount(), 11) << "every arrowhead has its picture";
  EXPECT_EQ(Menu(kFillPatternMenuId)->GetItemCount(), 11);
  EXPECT_STREQ(Menu(kFillPatternMenuId)->GetItem(1)->GetText(), "&No Fill") << "item 1 is a text";
  EXPECT_STREQ(Menu(kArrowStyleMenuId)->GetItem(5)->GetText(), "&Ring") << "item 5 shows picture 10065";
  const zolMenu* styleMenu = Menu(kPenStyleMenuId);
  EXPECT_EQ(styleMenu->GetItemCount(), 14) << "no user styles: the built-in part alone";
  EXPECT_EQ(Menu(kRemovePenStyleMenuId)->GetItemCount(), 0);
}

TEST_F(PenMenuTest, PicturesAreShownAtTheirFullSize) {
  // Swatches and the first arrowheads are 30 by 17, the last three
  // arrowheads 46 by 25; none is shrunk to a 16-pixel icon.
  const struct {
    short menu;
    int width, height;
  } cases[] = {{kFillPatternMenuId, 30, 17}, {kArrowStyleMenuId, 46, 25}, {kPenWeightMenuId, 0, 0}};
  for (const auto& c : cases) {
    // Starting at -1 shows that the 0 by 0 expected of the pen weight menu was written by the
    // call. One size is reported for a whole menu: the arrow menu gives 46 by 25 although its
    // first pictures are smaller.
    int width = -1, height = -1;
    ASSERT_TRUE(plat::GetMenuPictureSize(Menu(c.menu)->GetHandle(), &width, &height)) << c.menu;
    EXPECT_EQ(width, c.width) << c.menu;
    EXPECT_EQ(height, c.height) << c.menu;
  }
}

TEST_F(PenMenuTest, UserStylesAreListedAndTheCurrentOneChecked) {
  // Twelve user styles on top of the 14 built-in entries give the 26 counted below.
  for (int i = 1; i <= 12; ++i) styles.AddUserStyle("User " + std::to_string(i), {}, -0.01f, 0, 1);
  Pen current;
  current.SetStyle(nullptr, 21);
  UpdatePenMenus(&current, nullptr, nullptr, PenPart::kAll, 0);
  const zolMenu* styleMenu = Menu(kPenStyleMenuId);
  EXPECT_EQ(styleMenu->GetItemCount(), 26);
  // The item number of a user style is 14 plus its style number, so style 21, the twelfth user
  // style, is item 35 in a menu of only 26 entries. Item numbers here are not positions.
  const zolMenuItem* twelfth = styleMenu->FindItem(kPenStyleMenuId * 256 + 14 + 21);
  ASSERT_NE(twelfth, nullptr);
  EXPECT_STREQ(twelfth->GetText(), "&User 12");
  EXPECT_TRUE(twelfth->IsChecked());
  // The range may cross numbers that have no item, since Checked answers false for those too.
  for (int item = 5; item <= 13 + 14; ++item) EXPECT_FALSE(Checked(kPenStyleMenuId, static_cast<short>(item))) << item;
  EXPECT_EQ(Menu(kRemovePenStyleMenuId)->GetItemCount(), 12);
  EXPECT_NE(gMenuBar->GetMenu()->FindItem(kEditPenStyleMenuId * 256 + 12), nullptr);

  // Removing them all leaves the sub-menus empty again.
  while (styles.RemoveUserStyle(1)) {
  }
  // A null pen is accepted, and the style lists are still brought up to date.
  UpdatePenMenus(nullptr, nullptr, nullptr, PenPart::kAll, 0);
  EXPECT_EQ(Menu(kPenStyleMenuId)->GetItemCount(), 14);
  EXPECT_EQ(Menu(kEditPenStyleMenuId)->GetItemCount(), 0);
}

TEST_F(PenMenuTest, ArrangeMenuCarriesItsSubMenusAndShortcuts) {
  const zolMenu* arrange = Menu(131);
  ASSERT_NE(arrange, nullptr);
  EXPECT_EQ(arrange->GetSubMenu(6)->GetCommandBase(), 141 * 256);
  EXPECT_EQ(arrange->GetSubMenu(7)->GetCommandBase(), 183 * 256);
  EXPECT_EQ(arrange->GetItemCount(), 12) << "four items, two sub-menus, three items and three separators";
  const struct {
    short item;
    std::uint8_t key, modifiers;
  } shortcuts[] = {{1, '7', kAccelAlt}, {2, '0', kAccelAlt}, {3, '9', kAccelAlt}, {4, 'L', kAccelControl},
                   {10, 'K', kAccelControl}};
  for (const auto& s : shortcuts) {
    const zolMenuItem* item = arrange->FindItem(131 * 256 + s.item);
    ASSERT_NE(item, nullptr) << s.item;
    std::uint8_t modifiers = 0;
    // The key is the return value and the modifiers come back through the pointer, so each needs
    // its own check.
    EXPECT_EQ(item->GetAccelerator(&modifiers), s.key) << s.item;
    EXPECT_EQ(modifiers, s.modifiers) << s.item;
  }
}

}  // namespace
