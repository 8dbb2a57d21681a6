// The Text menu's fonts, sizes and styles set the text style that new texts
// take, and its check marks show that style.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/MenuState.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "display/Win2D.h"
#include "MenuCommands.h"
#include "plat/test.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "test_paths.h"

namespace {

void TextMenuCommandsUseProgramFolder(const std::string& folder) {
  setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
  ResetExeFolder();
  FILE_ForgetFolderState();
}

class TextMenuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir = old;
    TextMenuCommandsUseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    savedHooks = GetMenuStateHooks();
    InstallMenuBarHooks();
    savedGlobals = globals;
    globals = app.get();
    FontTable::Build({{"Gamma", false}, {"Beta", true}});  // 2 Beta, 3 Gamma
    BuildMenuBars(DoMenuCommand, MenuCommandBuilt);
    BuildFontMenus();
  }
  void TearDown() override {
    SetSizeEntryAnswerer({});
    DestroyMenuBars();
    FontTable::Clear();
    globals = savedGlobals;
    SetMenuStateHooks(savedHooks);
    FreeStringTable();
    TextMenuCommandsUseProgramFolder(savedProgramDir);
  }
  static bool Checked(short menuId, short item) {
    const zolMenuItem* entry = gMenuBar->GetMenu()->FindItem(menuId * 256 + item);
    return entry && entry->IsChecked();
  }
  static bool Enabled(short menuId, short item) {
    const zolMenuItem* entry = gMenuBar->GetMenu()->FindItem(menuId * 256 + item);
    return entry && entry->IsEnabled();
  }
  static void Choose(short menuId, short item) { ASSERT_EQ(gMenuBar->DispatchCommand(menuId * 256 + item), 1); }

  std::unique_ptr<AppContext> app = std::make_unique<AppContext>();
  AppContext* savedGlobals = nullptr;
  MenuStateHooks savedHooks;
  std::string savedProgramDir;
};

TEST_F(TextMenuCommandsTest, AFontOfTheMenuBecomesTheTextFontAndIsChecked) {
  EXPECT_TRUE(Enabled(kTextFontMenuId, 2));
  EXPECT_FALSE(Enabled(kTextFontMenuId, kSelectFontItem)) << "the font dialog is not built";
  Choose(kTextFontMenuId, 3);
  EXPECT_EQ(globals->GetDefaultTextFont(), FontTable::At(3)->id);
  EXPECT_EQ(CurrentTextFont(), FontTable::At(3)->id) << "no entity holds a font: the style's answers";
  EXPECT_TRUE(Checked(kTextFontMenuId, 3));
  EXPECT_FALSE(Checked(kTextFontMenuId, 2));
  Choose(kTextFontMenuId, 2);
  EXPECT_TRUE(Checked(kTextFontMenuId, 2));
  EXPECT_FALSE(Checked(kTextFontMenuId, 3));
}

TEST_F(TextMenuCommandsTest, SizesSetTheHeightAndOneItemIsChecked) {
  const struct {
    short item;
    int points;
  } cases[] = {{1, 8}, {5, 12}, {9, 36}, {11, 48}, {15, 144}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextSizeItemPoints(c.item), c.points);
    Choose(kTextSizeMenuId, c.item);
    // Without a view one model unit spans 72 pixels.
    EXPECT_NEAR(globals->DefaultTextStyle.height, c.points / 72.0, 1e-6) << c.item;
    for (short other : {1, 5, 9, 11, 15, 17}) EXPECT_EQ(Checked(kTextSizeMenuId, other), other == c.item) << c.item;
  }
  EXPECT_EQ(TextSizeItemPoints(10), 0) << "a separator's number";
  EXPECT_EQ(TextSizeItemPoints(17), 0);

  // Other sizes are typed: points, or a negative length in inches.
  const struct {
    const char* typed;
    double height;
    short checked;
  } typed[] = {{"30", 30 / 72.0, 17}, {"24", 24 / 72.0, 8}, {"0.5 in", 0.5, 9}, {"", 0.5, 9}};
  for (const auto& t : typed) {
    SetSizeEntryAnswerer([&](SizeEntry& entry, std::string& text) -> std::int16_t {
      text = t.typed;
      entry.TextChanged(text, false);
      return 1;
    });
    Choose(kTextSizeMenuId, 17);
    EXPECT_NEAR(globals->DefaultTextStyle.height, t.height, 1e-5) << t.typed;
    EXPECT_TRUE(Checked(kTextSizeMenuId, t.checked)) << t.typed;
  }
}

TEST_F(TextMenuCommandsTest, StylesAddUpAndPlainClearsThem) {
  const struct {
    short item;
    std::uint8_t bits;
    bool plain, bold, italic, underline;
  } steps[] = {{2, kFontBold, false, true, false, false},
               {3, kFontBold | kFontItalic, false, true, true, false},
               {2, kFontItalic, false, false, true, false},
               {4, kFontItalic | kFontUnderline, false, false, true, true},
               {1, 0, true, false, false, false}};
  for (const auto& s : steps) {
    Choose(kTextStyleMenuId, s.item);
    EXPECT_EQ(globals->GetDefaultTextStyle(), s.bits) << s.item;
    EXPECT_EQ(Checked(kTextStyleMenuId, 1), s.plain) << s.item;
    EXPECT_EQ(Checked(kTextStyleMenuId, 2), s.bold) << s.item;
    EXPECT_EQ(Checked(kTextStyleMenuId, 3), s.italic) << s.item;
    EXPECT_EQ(Checked(kTextStyleMenuId, 4), s.underline) << s.item;
  }
  for (short item : {5, 6, 7, 9, 10, 11}) EXPECT_FALSE(Enabled(kTextMenuId, item)) << "no texts to change: " << item;
}

}  // namespace
