// The Model To Sheet wizard over real controls: the stored codes show in the
// lists (the hidden-line kit's 7 as 36) and go back stored; OK and the pen
// style rows follow the lists, the layout switch and the scale; the styles
// are kept by name; the layout is picked by its name in any letter case and
// a name the record cannot hold is refused.
#include "dialogs/zolDrawWizDlgC.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/PenStyles.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

using uitest::ControlEnabled;
using uitest::PressButton;
using uitest::TypeText;
using Wiz = zolDrawWizDlgC;

// Running total since SetUp. Tests note it just before a press and compare the difference, so
// beeps made while opening or typing are not counted.
int gDrawWizBeeps = 0;

class DrawWizDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    // The global borrows the fixture's table. TearDown sets it back to null before the member is
    // destroyed, so no later test can reach a dead table.
    gPenStyles = &styles_;
    gDrawWizBeeps = 0;
    SetBeepListener([](int count) { gDrawWizBeeps += count; });
    // The section is deleted here and again in TearDown, so a test starts with no stored values
    // even after a run that broke off, and leaves none behind.
    IniFile(DialogSettingsFilePath()).DeleteSection(Wiz::kSettingsName);
  }
  void TearDown() override {
    SetBeepListener(nullptr);
    gPenStyles = nullptr;
    IniFile(DialogSettingsFilePath()).DeleteSection(Wiz::kSettingsName);
    uitest::ToolkitTest::TearDown();
  }
  static void Set(const char* key, const char* value) {
    IniFile(DialogSettingsFilePath()).SetString(Wiz::kSettingsName, key, value);
  }
  static std::string Stored(const char* key) {
    return IniFile(DialogSettingsFilePath(), false).GetString(Wiz::kSettingsName, key, "<none>");
  }
  // Opened as its run opens it: the dialog's own events come under its id.
  static void Open(Wiz& dialog) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // Open still run and may fail as well.
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(Wiz::kDialogId, &opening);
    uitest::Drain();
  }
  // Gives -1 when nothing is selected, which the tables use for a code that no list entry offers.
  // A missing control, or one that is not a list, gives -1 too.
  static int Position(Wiz& d, std::int32_t id) {
    std::int32_t index = -1;
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    return list && list->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  static void Choose(Wiz& d, std::int32_t id, int position) {
    auto* list = dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
    ASSERT_NE(list, nullptr);
    // The selection is set before the event goes out, so a handler that reads the list finds the
    // new position.
    list->SetSelection(position);
    zolEventBaseList change(LIST_SELCHANGE, list);
    d.DispatchEvent(id, &change);
  }
  static void Click(Wiz& d, std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
    ASSERT_NE(box, nullptr);
    // As with a real click, the box has already toggled when the handler hears of it.
    box->SetChecked(box->IsChecked() ? 0 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // A row counts as on only when both its field and its label are enabled. If four rows are on and
  // one is off, all is false and any is true, and the EXPECT reports the mix. When they agree, all
  // speaks for the five.
  static bool StylesEnabled(Wiz& d) {
    bool all = true, any = false;
    for (int i = 0; i < 5; ++i) {
      const bool on = ControlEnabled(d, Wiz::kFirstStyle + i) && ControlEnabled(d, Wiz::kFirstStyleLabel + i);
      all = all && on;
      any = any || on;
    }
    EXPECT_EQ(all, any) << "the five rows go together";
    return all;
  }

  PenStyles styles_{""};
  // The wizard gets the address of this record and fills it on OK, so it has to outlive each
  // dialog. Tests with several cases reset it before each one.
  SheetSetup setup_;
};

TEST_F(DrawWizDlgTest, StoredCodesShowInTheListsAndGateOkAndThePenStyles) {
  struct Case {
    const char *method, *shaded, *lines, *useLayout;
    int methodAt, shadedAt, linesAt;
    bool listsEnabled, styles, ok;
  };
  const Case cases[] = {
      {"7", "0", "7", "FALSE", 0, 0, 1, true, true, true},      // the kit's 7 shown as 36
      {"20", "2", "20", "FALSE", 1, 1, 2, true, false, true},   // the kernel's lines have their own pens
      {"19", "0", "0", "FALSE", 7, 0, 0, true, false, false},   // no shaded and no line pass
      {"19", "0", "0", "TRUE", 7, 0, 0, false, false, true},    // the layout's passes instead
      {"2", "5", "7", "TRUE", 2, 3, 1, false, true, true},      // the rows follow the line list only
      {"6", "4", "11", "FALSE", -1, -1, -1, true, false, true}, // codes no entry offers are kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << "/" << c.shaded << "/" << c.lines << "/" << c.useLayout);
    Set("Method", c.method);
    Set("ShadedMode", c.shaded);
    Set("WireframeMode", c.lines);
    Set("UseLayoutSettings", c.useLayout);
    // A fresh record has ViewFlag 0, so the 1 checked after OK can only come from this run. The
    // settings are written before the dialog is built, so they are in place whether the
    // constructor or the opening reads them.
    setup_ = SheetSetup{};
    Wiz dialog(&setup_, 0, kDlgModal | kDlgNoOwner);
    Open(dialog);
    EXPECT_EQ(Position(dialog, Wiz::kMethod), c.methodAt);
    EXPECT_EQ(Position(dialog, Wiz::kShaded), c.shadedAt);
    EXPECT_EQ(Position(dialog, Wiz::kLines), c.linesAt);
    EXPECT_EQ(ControlEnabled(dialog, Wiz::kShaded), c.listsEnabled);
    EXPECT_EQ(ControlEnabled(dialog, Wiz::kLines), c.listsEnabled);
    EXPECT_EQ(StylesEnabled(dialog), c.styles);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.ok);
    if (!c.ok) continue;
    PressButton(dialog, kIdOk);
    ASSERT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(setup_.ViewFlag, 1);
    // Stored values again, in the record and in the file.
    EXPECT_EQ(setup_.Method, std::stoi(c.method));
    EXPECT_EQ(setup_.ShadedMode, std::stoi(c.shaded));
    // In the first case the list stands on entry 1, shown as 36, yet record and file must both
    // hold 7. In the last case no entry is selected, and 6, 4 and 11 must still come through
    // unchanged.
    EXPECT_EQ(setup_.WireframeMode, std::stoi(c.lines));
    EXPECT_EQ(Stored("Method"), c.method);
    EXPECT_EQ(Stored("WireframeMode"), c.lines);
    EXPECT_EQ(setup_.UseLayoutSettings, std::string(c.useLayout) == "TRUE" ? 1 : 0);
    EXPECT_EQ(setup_.ApplySettings, setup_.UseLayoutSettings ? 0 : 1);
  }
}

TEST_F(DrawWizDlgTest, ChangingTheListsAndTheLayoutSwitchMovesOkAndThePenStyles) {
  Wiz dialog(&setup_, 0, kDlgModal | kDlgNoOwner);
  Open(dialog);
  EXPECT_TRUE(StylesEnabled(dialog)) << "line mode 7 when nothing is stored";
  // Position 2 is code 20, as the table of the previous test shows, and that code turns the pen
  // rows off.
  Choose(dialog, Wiz::kLines, 2);
  EXPECT_FALSE(StylesEnabled(dialog));
  Choose(dialog, Wiz::kShaded, 0);
  // Position 0 is code 0 in both lists. With the layout switch off that leaves no pass at all, so
  // OK goes off.
  Choose(dialog, Wiz::kLines, 0);
  EXPECT_FALSE(ControlEnabled(dialog, kIdOk));
  // The lists still stand at 0 and 0; the switch alone brings OK back and locks them. The second
  // click below undoes the lock, and choosing entry 1 then gives OK a line pass again.
  Click(dialog, Wiz::kUseLayout);
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
  EXPECT_FALSE(ControlEnabled(dialog, Wiz::kLines));
  Click(dialog, Wiz::kUseLayout);
  Choose(dialog, Wiz::kLines, 1);
  EXPECT_TRUE(StylesEnabled(dialog));
  EXPECT_TRUE(ControlEnabled(dialog, kIdOk));
  PressButton(dialog, kIdOk);
  EXPECT_EQ(setup_.WireframeMode, 7);
  EXPECT_EQ(setup_.ShadedMode, 0);
  EXPECT_EQ(setup_.ApplySettings, 1);
}

TEST_F(DrawWizDlgTest, TheScaleMustEvaluateToAtLeastTheSmallestScale) {
  struct Case {
    const char* scale;
    bool zoom, okEnabled, accepted;
    double value;
  };
  // OK is enabled as soon as the text evaluates to a number, and the lower limit of 1e-6 is tested
  // only at the press. So 0.0000009 and -2 leave OK enabled but are refused. With zoom on, "two"
  // no longer disables OK, yet the press still refuses it. An expression such as 2*3 is worked out
  // to 6, and a comma is read as the decimal sign.
  const Case cases[] = {{"0.000001", false, true, true, 1e-6}, {"0.0000009", false, true, false, 0},
                        {"2*3", false, true, true, 6},          {"-2", false, true, false, 0},
                        {"two", false, false, false, 0},        {"two", true, true, false, 0},
                        {"0,5", true, true, true, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << (c.zoom ? " zoomed" : ""));
    IniFile(DialogSettingsFilePath()).DeleteSection(Wiz::kSettingsName);
    setup_ = SheetSetup{};
    Wiz dialog(&setup_, 0, kDlgModal | kDlgNoOwner);
    Open(dialog);
    if (c.zoom) Click(dialog, Wiz::kZoomExtents);
    EXPECT_EQ(ControlEnabled(dialog, Wiz::kScale), !c.zoom);
    // The text is put into the field even where zoom has locked it, which is how the zoomed cases
    // get their scale.
    TypeText(dialog, Wiz::kScale, c.scale);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.okEnabled);
    const int beeps = gDrawWizBeeps;
    PressButton(dialog, kIdOk);
    if (c.accepted) {
      EXPECT_EQ(dialog.GetResult(), 1);
      EXPECT_DOUBLE_EQ(setup_.Scale, c.value);
      // The stored text is read back as a number, so the check does not depend on how the scale
      // was written out.
      EXPECT_DOUBLE_EQ(CStrToD(Stored("Scale").c_str(), nullptr), c.value);
      EXPECT_EQ(setup_.ZoomExtents, c.zoom ? 1 : 0);
    } else {
      EXPECT_EQ(dialog.IsDone(), 0) << "the dialog stays open";
      EXPECT_EQ(gDrawWizBeeps, beeps + 1);
      EXPECT_EQ(setup_.ViewFlag, 0);
      EXPECT_EQ(Stored("Scale"), "<none>") << "nothing is written";
    }
  }
}

// With no place stored, the wizard and its About box open centred on the
// main window, not at the screen's corner.
TEST_F(DrawWizDlgTest, OpensCentredOnTheMainWindow) {
  const plat::Wnd frame = uitest::MakeFrame(uitest::PlainFrameProc);
  // The main window lies on the screen, as a user's does.
  const plat::Rect work = plat::WorkArea();
  // The margins are the same left and right, and top and bottom, and they make the frame differ
  // from the full work area.
  ASSERT_TRUE(plat::MoveWindow(frame, {work.left + 40, work.top + 30, work.right - 40, work.bottom - 30}, false));
  zolRect main;
  ASSERT_TRUE(WindowGetRect(frame, &main, false));
  const auto centre = [](const zolRect& r) { return plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const auto check = [&](zolDialog& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    zolRect placed;
    ASSERT_TRUE(dialog.GetRect(placed, 0));
    // The centres are halved in whole units, so an odd width or height can shift them slightly;
    // hence the tolerance of 2.
    EXPECT_NEAR(centre(placed).x, centre(main).x, 2);
    EXPECT_NEAR(centre(placed).y, centre(main).y, 2);
  };
  {
    SCOPED_TRACE("Model To Sheet");
    // Built without kDlgNoOwner, unlike the dialogs of the other tests, because here the main
    // window matters.
    Wiz wizard(&setup_, 0, kDlgModal);
    check(wizard);
  }
  {
    SCOPED_TRACE("About");
    zolAboutMtsDlgC about;
    check(about);
  }
  plat::DestroyWindow(frame);
  // The frame is destroyed by now, so the registered frame windows are cleared as well and no
  // later test is handed a dead one.
  SetFrameWindows(0, 0);
}

TEST_F(DrawWizDlgTest, PenStylesAreKeptByName) {
  // The drawing pen, as the language names it.
  const std::string heavyName = LanguageText(4782);
  const int heavy = styles_.FindByName(heavyName.c_str());
  // Unknown names give index 0 below. The drawing pen must have a different index, or the cases
  // could not tell a match from a miss.
  ASSERT_GT(heavy, 1);
  std::string shouted = heavyName;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct Case {
    const char* visible;  // null: no key
    const char* hidden;   // null: no key
    int recordHidden;     // the record's index before the run
    int visibleAt, hiddenAt;
  };
  const Case cases[] = {
      {nullptr, nullptr, 3, heavy, 3},          // the visible lines' default is the drawing pen
      {shouted.c_str(), "", 3, heavy, 3},       // any letter case; an empty name keeps the record's index
      {"No Such Pen", "nor this", 3, 0, 0},     // unknown names give no style
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.visible ? c.visible : "-") << "/" << (c.hidden ? c.hidden : "-"));
    IniFile(DialogSettingsFilePath()).DeleteSection(Wiz::kSettingsName);
    // The dialog reads and writes the key under exactly this spelling, so the test has to use the
    // same letters here and in the check after OK.
    if (c.visible) Set("VisbileStyle", c.visible);
    if (c.hidden) Set("HiddenStyle", c.hidden);
    setup_ = SheetSetup{};
    setup_.HiddenStyle = c.recordHidden;
    // Index 200 has no style behind it, so after OK the key must exist with an empty name rather
    // than be missing.
    setup_.OutlineStyle = 200;  // no table entry
    Wiz dialog(&setup_, 0, kDlgModal | kDlgNoOwner);
    Open(dialog);
    EXPECT_EQ(dialog.Style(0), c.visibleAt);
    EXPECT_EQ(dialog.Style(1), c.hiddenAt);
    EXPECT_EQ(dialog.Style(3), heavy) << "the tangent lines' default";
    PressButton(dialog, kIdOk);
    ASSERT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(setup_.VisibleStyle, c.visibleAt);
    EXPECT_EQ(setup_.HiddenStyle, c.hiddenAt);
    const PenStyle* visible = styles_.GetStyle(c.visibleAt);
    EXPECT_EQ(Stored("VisbileStyle"), visible ? visible->name : "");
    EXPECT_EQ(Stored("OutlineStyle"), "") << "an index without a style";
    EXPECT_EQ(Stored("HolesStyle"), "");
  }
}

// Layout files of the user's layouts folder, removed afterwards.
class DrawWizLayoutTest : public DrawWizDlgTest {
 protected:
  void SetUp() override {
    DrawWizDlgTest::SetUp();
    folder_ = FILE_GetFolderPath(1, "");
    // A fatal failure in SetUp skips the test body but not TearDown, which then finds made_ empty
    // and removes nothing.
    ASSERT_FALSE(folder_.empty());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Only files listed by Make are removed, so layouts that were already in the folder stay.
    for (const std::string& name : made_) std::filesystem::remove(std::filesystem::path(folder_) / name);
    DrawWizDlgTest::TearDown();
  }
  void Make(const std::string& name) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // dialog lists the folder.
    std::ofstream(std::filesystem::path(folder_) / name) << "layout";
    made_.push_back(name);
  }
  std::string folder_;
  std::vector<std::string> made_;
};

TEST_F(DrawWizLayoutTest, TheStoredLayoutIsChosenByNameAndALongNameIsRefused) {
  const std::string plain = "zz Sheet Of Test.txt";  // any file of the folder is a layout
  const std::string longest = std::string(251, 'z') + ".pn";  // as long as the record holds
  // 252 letters and ".pn" make 255 characters, one more than the 254 of the longest name accepted.
  const std::string tooLong = std::string(252, 'z') + ".pn";
  Make(plain);
  Make(longest);
  Make(tooLong);
  struct Case {
    std::string stored, chosen;
    bool accepted;
  };
  const Case cases[] = {{"ZZ SHEET of test.TXT", plain, true}, {longest, longest, true}, {tooLong, tooLong, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.size());
    Set("Layout", c.stored.c_str());
    setup_ = SheetSetup{};
    Wiz dialog(&setup_, 0, kDlgModal | kDlgNoOwner);
    Open(dialog);
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(Wiz::kLayout));
    ASSERT_NE(list, nullptr);
    // Larger than the 255 characters of the longest name and its terminator, so the text compared
    // is not cut short.
    char shown[300] = {};
    ASSERT_TRUE(list->GetSelectedText(shown, sizeof shown));
    EXPECT_EQ(std::string(shown), c.chosen);
    const int beeps = gDrawWizBeeps;
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.GetResult(), c.accepted ? 1 : 0);
    // A refused name leaves the record's layout empty; it is not cut to fit. An accepted one is
    // spelled as the file is, not as the setting was.
    EXPECT_EQ(std::string(setup_.Layout), c.accepted ? c.chosen : std::string());
    EXPECT_EQ(gDrawWizBeeps, beeps + (c.accepted ? 0 : 1));
    if (c.accepted) {
      EXPECT_EQ(Stored("Layout"), c.chosen);
    }
  }
}

// When one folder lies inside another, the inner one stays in the result and the outer one is
// dropped: /u/Layouts/ with /u/Layouts/Sheets/ gives only the latter. The function works on the
// path text, so the folders need not exist and no fixture is used.
TEST(DrawWizLayoutFolders, EachFolderIsOpenedOnceAndNotTheOnesInsideAnother) {
  struct Case {
    std::vector<std::string> paths, opened;
  };
  const Case cases[] = {
      {{"/u/Layouts/", "/opt/app/Layouts/"}, {"/u/Layouts/", "/opt/app/Layouts/"}},
      {{"/u/Layouts/", "/u/Layouts/Sheets/"}, {"/u/Layouts/Sheets/"}},
      {{"/u/Layouts/", "/u/Layouts/"}, {"/u/Layouts/"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutFoldersToOpen(c.paths), c.opened);
}

}  // namespace
