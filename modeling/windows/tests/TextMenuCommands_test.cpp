// The Text menu's fonts, sizes, styles, case and justification: on the
// selected texts, one undo step each, or on the text style that new texts
// take when nothing is selected; the check marks show the one or the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <memory>
#include <string>

#include "base/FolderResolver.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/IString.h"
#include "base/MenuState.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "display/Win2D.h"
#include "drafting/TextClass.h"
#include "MenuCommands.h"
#include "plat/test.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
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
    PublishFoundationPrefs({});
    gSizeLabelsMetric = -1;
    gLastSizeItem = 4;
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
  static std::string ItemText(short menuId, short item) {
    const zolMenuItem* entry = gMenuBar->GetMenu()->FindItem(menuId * 256 + item);
    return entry ? entry->GetText() : std::string();
  }
  void UseUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  zolUnitPrefsGroup units_;

  std::unique_ptr<AppContext> app = std::make_unique<AppContext>();
  AppContext* savedGlobals = nullptr;
  MenuStateHooks savedHooks;
  std::string savedProgramDir;
};

TEST_F(TextMenuCommandsTest, AFontOfTheMenuBecomesTheDefaultFontAndIsChecked) {
  EXPECT_TRUE(Enabled(kTextFontMenuId, 2));
  EXPECT_TRUE(Enabled(kTextFontMenuId, kSelectFontItem));
  Choose(kTextFontMenuId, 3);
  EXPECT_EQ(globals->GetDefaultTextFont(), FontTable::At(3)->id);
  EXPECT_TRUE(Checked(kTextFontMenuId, 3));
  EXPECT_FALSE(Checked(kTextFontMenuId, 2));
  Choose(kTextFontMenuId, 1);
  EXPECT_EQ(globals->GetDefaultTextFont(), FontTable::kPlotterFontId);
  EXPECT_TRUE(Checked(kTextFontMenuId, 1));
  EXPECT_FALSE(Checked(kTextFontMenuId, 3));
}

TEST_F(TextMenuCommandsTest, TheFontPaletteFollowsTheMenusAndItsChoicesGoThroughThem) {
  InstallFontPaletteHooks();
  Choose(kTextFontMenuId, 3);
  Choose(kTextFontMenuId, kSelectFontItem);
  zolSelectFontDlgC* palette = SelectFontDlg();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->FontNames(), (std::vector<std::string>{"Plotter", "Beta", "Gamma"}));
  EXPECT_EQ(palette->FontPosition(), 2) << "opening fed it the checked font";
  // The user picks the second font and then bold: the menus follow.
  auto* fonts = dynamic_cast<zolDropDownControl*>(palette->FindControlById(zolFontPaletteDlgC::kFontList));
  fonts->SetSelection(1);
  zolEventDropDown changed(LIST_SELCHANGE, fonts);
  palette->DispatchEvent(zolFontPaletteDlgC::kFontList, &changed);
  EXPECT_TRUE(Checked(kTextFontMenuId, 2));
  EXPECT_EQ(globals->GetDefaultTextFont(), FontTable::At(2)->id);
  auto* bold = dynamic_cast<zolCheckBtnControl*>(palette->FindControlById(zolFontPaletteDlgC::kBoldCheck));
  bold->SetChecked(1);
  zolEventCheckBtn clicked(CHK_CLICKED);
  palette->DispatchEvent(zolFontPaletteDlgC::kBoldCheck, &clicked);
  EXPECT_TRUE(Checked(kTextStyleMenuId, 2));
  EXPECT_EQ(bold->IsChecked(), 1);
  // A menu choice is mirrored back into the palette.
  Choose(kTextStyleMenuId, 2);
  EXPECT_EQ(bold->IsChecked(), 0);
  Choose(kTextFontMenuId, 1);
  EXPECT_EQ(palette->FontPosition(), 0);
  OpenSelectFontDlg(nullptr);
  SetSelectFontDlgHooks({});
  SetSelectDimFontDlgHooks({});
}

TEST_F(TextMenuCommandsTest, SizesSetTheDefaultHeightByPointsOrPresetInTheDocumentUnit) {
  const struct {
    LengthUnit unit;
    short item;
    double height;
    std::vector<short> checked;
  } cases[] = {
      {kUnitInch, 1, 6 / 72.0, {1}},          {kUnitInch, 4, 12 / 72.0, {4}},
      {kUnitInch, 9, 48 / 72.0, {9}},         {kUnitInch, 11, 0.125, {2, 11}},  // 0.125 inch is 9 points
      {kUnitInch, 15, 0.25, {6, 15}},         {kUnitMillimetre, 12, 5 / 25.4, {12}},  // 0.25 inch is 18 points
      {kUnitMillimetre, 11, 3.5 / 25.4, {11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    UseUnit(c.unit);
    Choose(kTextSizeMenuId, c.item);
    EXPECT_NEAR(globals->DefaultTextStyle.height, c.height, 1e-6);
    EXPECT_EQ(gLastSizeItem, c.item);
    for (short item = 1; item <= 17; ++item) {
      const bool want = std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end();
      EXPECT_EQ(Checked(kTextSizeMenuId, item), want) << "item " << item;
    }
  }
  UseUnit(kUnitInch);
  globals->SetDefaultTextHeight(0.3, 1.0);
  RefreshTextMenus(0);
  EXPECT_TRUE(Checked(kTextSizeMenuId, 17)) << "no size of the menu";
  EXPECT_FALSE(Checked(kTextSizeMenuId, 4));
}

TEST_F(TextMenuCommandsTest, TypedSizesArePointsOrLengthsAndCancelKeepsTheHeight) {
  const struct {
    const char* typed;
    double height;
    short checked;
  } typed[] = {{"30", 30 / 72.0, 17}, {"24", 24 / 72.0, 7}, {"0.5 in", 0.5, 8}};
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
  SetSizeEntryAnswerer([](SizeEntry&, std::string&) -> std::int16_t { return 0; });
  Choose(kTextSizeMenuId, 17);
  EXPECT_NEAR(globals->DefaultTextStyle.height, 0.5, 1e-5) << "a cancelled dialog changes nothing";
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
  RefreshTextMenus(1);
  for (short item : {5, 6, 7}) EXPECT_FALSE(Enabled(kTextMenuId, item)) << "no texts to change: " << item;
}

TEST_F(TextMenuCommandsTest, PresetLabelsFollowTheDocumentUnit) {
  UseUnit(kUnitMillimetre);
  UpdateSizePresetTexts();
  EXPECT_EQ(ItemText(kTextSizeMenuId, 11), "&3.5 mm");
  EXPECT_EQ(ItemText(kTextSizeMenuId, 15), "&15.0");
  UseUnit(kUnitInch);
  UpdateSizePresetTexts();
  EXPECT_EQ(ItemText(kTextSizeMenuId, 11), "&0.125 inches");
  EXPECT_EQ(ItemText(kTextSizeMenuId, 13), "&0.156");
}

// Choices with texts selected change those texts, each choice one undo
// step that takes it back.
class TextMenuSelection : public TextMenuCommandsTest {
 protected:
  void SetUp() override {
    TextMenuCommandsTest::SetUp();
    gEntList = &list_;
    gUndo = &undo_;
    for (const char* s : {"two words", "\xC3\xA9t\xC3\xA9 bolt"}) {
      auto* text = new TextClass(Pt3D{0, 0, 0}, s);
      text->Header.Selected = 1;
      list_.Append(text);
      texts_.push_back(text);
    }
    auto* other = new TextClass(Pt3D{5, 0, 0}, "not selected");
    list_.Append(other);
    texts_.push_back(other);
  }
  void TearDown() override {
    undo_.ClearAll();
    list_.Clear(true);
    gUndo = nullptr;
    gEntList = nullptr;
    TextMenuCommandsTest::TearDown();
  }
  EntListClass list_;
  UndoManager undo_;
  std::vector<TextClass*> texts_;
};

TEST_F(TextMenuSelection, CaseAndJustificationChangeTheSelectedTextsInOneUndoStep) {
  const struct {
    short item;
    const char* first;
    const char* second;
  } rows[] = {{6, "TWO WORDS", "\xC3\x89T\xC3\x89 BOLT"},
              {5, "two words", "\xC3\xA9t\xC3\xA9 bolt"},
              {7, "Two Words", "\xC3\x89t\xC3\xA9 Bolt"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    const std::int16_t groups = undo_.CountUndoGroups();
    Choose(kTextMenuId, r.item);
    EXPECT_EQ(texts_[0]->GetText(), r.first);
    EXPECT_EQ(texts_[1]->GetText(), r.second);
    EXPECT_EQ(texts_[2]->GetText(), "not selected");
    EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  }
  Choose(kTextMenuId, 10);
  EXPECT_EQ(texts_[0]->GetJustification(), 1);
  EXPECT_EQ(texts_[2]->GetJustification(), 0);
  DoUndoCommand(0);
  EXPECT_EQ(texts_[0]->GetJustification(), 0);
  DoUndoCommand(0);
  EXPECT_EQ(texts_[0]->GetText(), "two words");
  RefreshTextMenus(1);
  EXPECT_TRUE(Enabled(kTextMenuId, 5));
}

TEST_F(TextMenuSelection, BoxTextsChangeTheirLongTextToo) {
  texts_[0]->Header.SubType = TextClass::kBox;
  texts_[0]->SetLongText("a long box text");
  Choose(kTextMenuId, 6);
  EXPECT_EQ(texts_[0]->GetLongText(), "A LONG BOX TEXT");
}

TEST_F(TextMenuSelection, FontStyleAndSizeGoToTheSelectionNotTheDefaults) {
  const short defaultFont = globals->GetDefaultTextFont();
  Choose(kTextFontMenuId, 2);
  EXPECT_EQ(texts_[0]->GetFontIndex(), FontTable::At(2)->id);
  EXPECT_EQ(texts_[1]->GetFontIndex(), FontTable::At(2)->id);
  EXPECT_NE(texts_[2]->GetFontIndex(), FontTable::At(2)->id);
  EXPECT_EQ(globals->GetDefaultTextFont(), defaultFont);
  EXPECT_EQ(texts_[0]->Header.SubType, TextClass::kScreen) << "a TrueType font at angle 0 faces the viewer";
  Choose(kTextFontMenuId, 1);
  EXPECT_EQ(texts_[0]->Header.SubType, TextClass::kFixed) << "the stroke font lies in the plane";
  Choose(kTextStyleMenuId, 2);
  EXPECT_EQ(texts_[1]->GetStyleBits(), kFontBold);
  Choose(kTextSizeMenuId, 7);
  EXPECT_NEAR(texts_[0]->GetSize(false), 24 / 72.0, 1e-6);
  EXPECT_NEAR(texts_[1]->GetSize(false), 24 / 72.0, 1e-6);
  EXPECT_TRUE(Checked(kTextSizeMenuId, 7));
  DoUndoCommand(0);
  EXPECT_GT(std::fabs(texts_[0]->GetSize(false) - 24 / 72.0), 1e-3);
}

}  // namespace
