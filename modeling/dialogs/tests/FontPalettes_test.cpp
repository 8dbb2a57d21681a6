// The font palettes: what their controller codes set, which user choices
// issue a menu command (and that program-set selections issue none), their
// start-up key, and a font list that follows a rebuilt font table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/IniFile.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

using Dlg = zolFontPaletteDlgC;
using Issued = std::vector<std::pair<short, short>>;

Issued gIssued;
int gRefreshes = 0;

class FontPalettesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    gIssued.clear();
    gRefreshes = 0;
    FontTable::Clear();
    for (const char* face : {"MS Sans Serif", "Plotter", "Arial", "Courier", "Times"}) FontTable::Add(face, 0, 1, 0);
    FontPaletteHooks hooks;
    hooks.menuCommand = [](short menu, short item) { gIssued.emplace_back(menu, item); };
    hooks.refreshMenus = [] { ++gRefreshes; };
    SetSelectFontDlgHooks(hooks);
    SetSelectDimFontDlgHooks(hooks);
    ClearSections();
  }
  void TearDown() override {
    OpenSelectFontDlg(nullptr);
    OpenSelectDimFontDlg(nullptr);
    SetSelectFontDlgHooks({});
    SetSelectDimFontDlgHooks({});
    ClearSections();
    FontTable::Clear();
    ToolkitTest::TearDown();
  }
  static void ClearSections() {
    IniFile file(DialogSettingsFilePath());
    file.DeleteSection(zolSelectFontDlgC::kName);
    file.DeleteSection(zolSelectDimFontDlgC::kName);
  }
  static zolDropDownControl* List(Dlg& d, std::int32_t id) {
    return dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
  }
  static std::int32_t Selected(Dlg& d, std::int32_t id) {
    std::int32_t at = -1;
    if (!List(d, id)->GetSelection(&at, nullptr, 0)) return -1;
    return at;
  }
  static std::int16_t Checked(Dlg& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id))->IsChecked();
  }
  // What the user does: picks a list position, or clicks a box.
  static void Pick(Dlg& d, std::int32_t id, int position) {
    List(d, id)->SetSelection(position);
    zolEventDropDown changed(LIST_SELCHANGE, List(d, id));
    d.DispatchEvent(id, &changed);
  }
  static void Click(Dlg& d, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
    box->SetChecked(box->IsChecked() ? 0 : 1);
    zolEventCheckBtn clicked(CHK_CLICKED);
    d.DispatchEvent(id, &clicked);
  }
  static std::string Key(const char* section, const char* key) {
    return IniFile(DialogSettingsFilePath(), false).GetString(section, key, "");
  }
  int selection_ = 0;
};

TEST_F(FontPalettesTest, OpensFilledOnceAndTheControllerSetsTheControlsWithoutIssuingCommands) {
  OpenSelectFontDlg(&selection_);
  zolSelectFontDlgC* dialog = SelectFontDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(gRefreshes, 1);
  OpenSelectFontDlg(&selection_);
  EXPECT_EQ(SelectFontDlg(), dialog) << "a second opening reuses the palette";

  const std::vector<std::string> fonts = {"Plotter", "Arial", "Courier", "Times"};
  EXPECT_EQ(dialog->FontNames(), fonts) << "the table from its second entry";
  std::int32_t count = 0;
  List(*dialog, Dlg::kSizeList)->GetCount(&count);
  ASSERT_EQ(count, Dlg::kSizeCount);
  char text[8] = {};
  List(*dialog, Dlg::kSizeList)->GetItemText(8, text, sizeof text);
  EXPECT_STREQ(text, "48pt");
  EXPECT_EQ(Selected(*dialog, Dlg::kFontList), 1);
  EXPECT_EQ(Selected(*dialog, Dlg::kSizeList), 1);

  struct Case {
    std::int16_t code, value;
    std::int32_t font, size;
    std::int16_t bold, italic;
  };
  const Case cases[] = {
      {1, 3, 2, 1, 0, 0},  // font item 3: position 2
      {2, 5, 2, 4, 0, 0},  // size item 5 ("14pt"): position 4
      {2, 0, 2, -1, 0, 0},  // no preset matches: no selection
      {3, 3, 2, -1, 1, 1},  // bold and italic
      {3, 1, 2, -1, 1, 0},  // then bold only
      {1, 0, -1, -1, 1, 0},  // no font item checked
      {9, 4, -1, -1, 1, 0},  // other codes do nothing
  };
  for (const Case& c : cases) {
    SelectFontDlgCommand(c.code, c.value);
    uitest::Drain();
    EXPECT_EQ(Selected(*dialog, Dlg::kFontList), c.font) << c.code << "," << c.value;
    EXPECT_EQ(Selected(*dialog, Dlg::kSizeList), c.size) << c.code << "," << c.value;
    EXPECT_EQ(Checked(*dialog, Dlg::kBoldCheck), c.bold) << c.code << "," << c.value;
    EXPECT_EQ(Checked(*dialog, Dlg::kItalicCheck), c.italic) << c.code << "," << c.value;
  }
  EXPECT_TRUE(gIssued.empty()) << "program-set selections issue no command";
}

TEST_F(FontPalettesTest, UserChoicesIssueTheFamilysMenuCommandsOncePerChange) {
  struct Family {
    void (*open)(void*);
    zolFontPaletteDlgC* (*get)();
    const char* section;
    short font, size, style;
  };
  const Family families[] = {
      {OpenSelectFontDlg, [] { return static_cast<zolFontPaletteDlgC*>(SelectFontDlg()); }, zolSelectFontDlgC::kName,
       144, 156, 146},
      {OpenSelectDimFontDlg, [] { return static_cast<zolFontPaletteDlgC*>(SelectDimFontDlg()); },
       zolSelectDimFontDlgC::kName, 178, 179, 180},
  };
  for (const Family& f : families) {
    gIssued.clear();
    f.open(&selection_);
    zolFontPaletteDlgC* d = f.get();
    ASSERT_NE(d, nullptr);
    Pick(*d, Dlg::kFontList, 3);
    Pick(*d, Dlg::kFontList, 3);  // the same position again: nothing
    Pick(*d, Dlg::kSizeList, 1);  // the size already current: nothing
    Pick(*d, Dlg::kSizeList, 6);
    Pick(*d, Dlg::kSizeList, -1);  // no selection: nothing
    Click(*d, Dlg::kBoldCheck);
    Click(*d, Dlg::kItalicCheck);
    const Issued expected = {{f.font, 4}, {f.size, 7}, {f.style, 2}, {f.style, 3}};
    EXPECT_EQ(gIssued, expected) << f.section;
    EXPECT_EQ(Key(f.section, "Bold"), "TRUE") << f.section;
    EXPECT_EQ(Key(f.section, "Italics"), "TRUE") << f.section;
    f.open(nullptr);
    EXPECT_EQ(f.get(), nullptr);
  }
}

TEST_F(FontPalettesTest, StartupKeyFollowsWhetherThePaletteIsOpenAtExit) {
  SelectFontDlgCommand(1, 2);  // absent: nothing, no crash
  SelectFontDlgCommand(5, 0);
  EXPECT_EQ(Key(zolSelectFontDlgC::kName, "DisplayAtStartup"), "FALSE");
  SelectFontDlgCommand(4, 0);
  EXPECT_EQ(SelectFontDlg(), nullptr) << "FALSE: not shown at start-up";

  IniFile(DialogSettingsFilePath()).SetBool(zolSelectFontDlgC::kName, "DisplayAtStartup", true);
  SelectFontDlgCommand(4, 0);
  ASSERT_NE(SelectFontDlg(), nullptr);
  EXPECT_TRUE(SelectFontDlg()->IsOpened());
  SelectFontDlgCommand(5, 0);
  EXPECT_EQ(Key(zolSelectFontDlgC::kName, "DisplayAtStartup"), "TRUE");
  EXPECT_EQ(SelectDimFontDlg(), nullptr) << "the twin keeps its own key";

  SelectFontDlg()->Close();
  SelectFontDlgCommand(2, 3);  // closed: codes 1-3 do nothing
  SelectFontDlgCommand(5, 0);
  EXPECT_EQ(Key(zolSelectFontDlgC::kName, "DisplayAtStartup"), "FALSE");
}

TEST_F(FontPalettesTest, ARebuiltFontTableLeavesNoStaleEntry) {
  OpenSelectFontDlg(&selection_);
  zolSelectFontDlgC* dialog = SelectFontDlg();
  ASSERT_NE(dialog, nullptr);
  FontTable::Clear();
  for (const char* face : {"MS Sans Serif", "Plotter", "Verdana"}) FontTable::Add(face, 0, 1, 0);
  RefillFontPalettes();
  const std::vector<std::string> fonts = {"Plotter", "Verdana"};
  EXPECT_EQ(dialog->FontNames(), fonts);
  std::int32_t count = 0;
  List(*dialog, Dlg::kFontList)->GetCount(&count);
  EXPECT_EQ(count, 2);
  ReshowSelectFontDlg(1);
  ReshowSelectFontDlg(0);
  EXPECT_TRUE(dialog->IsOpened());
}

}  // namespace
