// The Edit Object dialog over real controls: which tabs a selection brings,
// the count text, the controller's codes and their saved start-up state,
// and the common data page's folding, change tests and Apply as one undo
// step.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/EntDataEditPage.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPageTable.h"
#include "display/view/ColorPalette.h"
#include "plat/control.h"
#include "plat/message_box.h"
#include "plat/shell.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"

namespace {

using Page = zolEntDataEditPage;

// An entity that cannot be rebuilt: every regeneration after Apply fails.
class BrokenEntity : public EntData {
 public:
  // A generic entity has no solid or curve data, so the failure below depends on nothing but the
  // overridden method.
  BrokenEntity() { Header.Kind = EntKind::kGeneric; }
  bool Regenerate() override { return false; }
};

// Installs its own entity list, selection, undo manager and context in the program's globals, so
// that a test sees just what it adds. The helpers act as a user would: they change a control's
// state and then dispatch the matching event, because the tests are about the dialog's handlers as
// much as about the values stored.
class EntEditDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The earlier pointers are kept here and put back in TearDown. The undo pointer is the
    // exception: it is not saved, and TearDown sets it to null.
    savedGlobals_ = globals;
    globals = &context_;
    context_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    // The run's seed is part of the file name, and the file is removed before use, so that a
    // start-up state left by an interrupted run is not read as this test's own.
    settings_ = std::filesystem::temp_directory_path() /
                ("ent_edit_dlg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_.string());
    if (!ColorPalette::Exists()) ColorPalette::Create();
    // Each message is answered with OK at once and its text kept, so a test does not wait for a
    // user and can check afterwards what was said.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
  }
  // The order matters. Code 0 destroys the dialog while the list, selection and undo manager it
  // works on are still installed. The answerer captures this fixture, so it is removed before the
  // fixture goes. The selection is emptied before the list deletes its entities, so that it holds
  // no pointers to deleted ones.
  void TearDown() override {
    EntEditDlgCommand(0);
    plat::SetMessageBoxAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    ToolkitTest::TearDown();
  }

  // The list takes the entity over, and DeleteAll in TearDown disposes of it. Tests keep the
  // returned pointer for their checks and must not delete it themselves.
  template <class T>
  T* Add(T* entity) {
    list_.Append(entity);
    return entity;
  }
  LineClass* Line(double y = 0) { return Add(LineClass::ConstructFromTwoPoints({0, y, 0}, {1, y, 0})); }
  // A surface of the clip plane subtype, with one point at the origin and its normal along z. The
  // argument goes into ClipOn unchanged, so Plane(1) and Plane(0) give two planes whose flags
  // differ.
  SurfClass* Plane(std::uint8_t clip) {
    auto* plane = Add(new SurfClass);
    plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
    Pt3D origin{0, 0, 0};
    plane->AssignPoints(&origin, 1);
    plane->Normal = {0, 0, 1};
    plane->ClipOn = clip;
    return plane;
  }
  // Replaces the selection instead of adding to it. Tests call Open afterwards to have the dialog
  // load the new entities.
  void Select(std::initializer_list<EntData*> entities) {
    select_.DeselectAll(0);
    for (EntData* e : entities) select_.Select(e, 0, 1, 0);
  }
  // Opens (or reloads) the dialog on the selection.
  zolEntEditDlgC& Open() {
    // The show command is sent only to a dialog that is not open, but the refresh runs in both
    // cases. A second Open in the same test therefore returns the same dialog with the new
    // selection loaded.
    if (!IsEntEditDlgOpen()) {
      EXPECT_EQ(EntEditDlgCommand(1), 1);
    }
    RefreshEntEditDlg(0);
    zolEntEditDlgC* dialog = GetEntEditDlg();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // The user brings a tab to the front.
  static void ShowTab(zolEntEditDlgC& d, std::int32_t pageId) {
    // ShowPage changes the tab from code; the event after it is what tells the dialog, as a click
    // would. A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(d.Tabs()->ShowPage(pageId));
    zolEventTabSet changed(TAB_CHANGED);
    d.DispatchEvent(zolEntEditDlgC::kTabControl, &changed);
  }
  // Opened on the selection with the common data tab in front.
  zolEntEditDlgC& OpenOnData() {
    zolEntEditDlgC& d = Open();
    ShowTab(d, Page::kPageId);
    return d;
  }
  static Page& Data(zolEntEditDlgC& d) { return *d.DataPage(); }
  // The ids come in tab order, so comparing the result with a list checks the order of the tabs as
  // well as their presence.
  static std::vector<std::int32_t> TabIds(zolEntEditDlgC& d) {
    std::vector<std::int32_t> ids;
    for (zolEntEditCtlPage* p : d.TabbedPages()) ids.push_back(p->GetId());
    return ids;
  }
  static std::string Text(zolDialog& d, std::int32_t id) {
    // The buffer starts zeroed, so a control that writes nothing reads as an empty string.
    char text[256] = {};
    d.GetControlText(id, text, sizeof text);
    return text;
  }
  // The cast gives null for an id whose control is not a list, and the callers use the result
  // directly, so pass ids of list controls only.
  static zolBaseListControl* List(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolBaseListControl*>(d.FindControlById(id));
  }
  // Gives -1 when the list has no selection, which is how the tests recognise mixed or unlisted
  // values.
  static int Shown(zolDialog& d, std::int32_t id) {
    std::int32_t index = -1;
    return List(d, id)->GetSelection(&index, nullptr, 0) ? index : -1;
  }
  // The user picks a list item.
  static void Pick(zolDialog& d, std::int32_t id, int item) {
    List(d, id)->SetSelection(item);
    zolEventList change(LIST_SELCHANGE, d.FindControlById(id));
    d.DispatchEvent(id, &change);
  }
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // The state is 1 for ticked, 0 for clear and -1 for the third state. It is set before the event
  // because the handler looks at the box as the click left it, and may then change it again.
  static void ClickBox(zolDialog& d, std::int32_t id, std::int16_t state) {
    Box(d, id)->SetChecked(state);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  static bool Enabled(zolDialog& d, std::int32_t id) { return plat::IsWindowEnabled(d.FindControlById(id)->GetSysObj()); }
  // The colour list item of a palette colour.
  static int ColorItem(zolEntEditDlgC& d, int paletteIndex) {
    // The colour is looked up by value, since a palette index is not a list index. The first item
    // with that colour is taken, and -1 means that the list does not hold it.
    bool ok = false;
    const RGBColor c = ColorPalette::GetColor(paletteIndex, &ok);
    const auto& choices = Data(d).ColorChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].color == c) return static_cast<int>(i);
    return -1;
  }
  static std::string Word(std::uint32_t id) { return LanguageText(id); }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  std::filesystem::path settings_;
  std::vector<std::string> boxes_;
};

TEST_F(EntEditDlgTest, TheTableHoldsEveryPageOnceWithUniqueControlKeys) {
  const auto& rows = EntEditPageRows();
  std::set<std::string> classes;
  // The second member of insert's result is false for a name that is already in the set, so a
  // class listed twice fails here with its name.
  for (const EntEditPageRow& r : rows) EXPECT_TRUE(classes.insert(r.className).second) << r.className;
  // A row's index and its page id are separate numbers: the data page stands in row 84 and has the
  // id 10.
  EXPECT_EQ(rows[84].id, 10);
  EXPECT_STREQ(rows[84].className, "zolEntDataEditPage");
  zolEntEditDlgC& d = Open();
  // An ASSERT, because the key checks below go through these pages and would prove little on a
  // short list.
  ASSERT_EQ(d.Pages().size(), 87u);
  // Every control of every page has a key of its own, the pages that share
  // an id or once shared a key word (rows 23/59, 24/60, 41/42) too.
  std::set<std::string> keys;
  // One set serves all the pages, so a key fails when it repeats on another page as well as within
  // its own.
  for (zolEntEditCtlPage* page : d.Pages())
    for (zolControl* c : page->Controls()) EXPECT_TRUE(keys.insert(d.NextControlKeyName(c, 0)).second)
        << d.NextControlKeyName(c, 0);
  EXPECT_TRUE(keys.count("ENTDATA c1")) << "the data page's frame comes first";
  EXPECT_TRUE(keys.count("SolidLinearDuplicate c1"));
  EXPECT_TRUE(keys.count("SolidSphericalDuplicate c1"));
  // The dialog's own controls keep the toolkit's keys.
  EXPECT_EQ(d.NextControlKeyName(d.FindControlById(zolEntEditDlgC::kApplyButton), 5), "c5");
}

TEST_F(EntEditDlgTest, EachSelectionBringsItsTabsAndCountText) {
  LineClass* a = Line(0);
  LineClass* b = Line(1);
  LineClass* c = Line(2);
  auto* circle = Add(new CircleClass);
  auto* solid = Add(new SolidClass);
  LineClass* viewCurve = Line(3);
  // An owner together with the view mark makes this line count as drawing view content. Its case
  // expects tab 10 alone, where plain lines bring 12 and 10.
  viewCurve->Header.Owner = 99;
  viewCurve->Header.SetBits(EntBits::kDrawingViewMark);
  // The entities' common default name between the count and the word.
  auto named = [](EntData* e, const char* count, std::uint32_t word) {
    char name[65] = {};
    e->GetDefaultName(name, sizeof name, 0);
    return std::string(count) + " " + (name[0] ? std::string(name) + " " : "") + Word(word);
  };
  struct Case {
    const char* what;
    std::vector<EntData*> picked;
    std::string count;
    bool apply;
    std::vector<std::int32_t> tabs;
  };
  // Text 2333 goes with a count of one and 2334 with the other counts, zero included. A line and a
  // circle share no default name, so their count is followed by the word alone.
  const Case cases[] = {
      {"three lines", {a, b, c}, named(a, "3", 2334), true, {12, 10}},
      {"a line and a circle", {a, circle}, "2 " + Word(2334), true, {10}},
      {"a solid", {solid}, named(solid, "1", 2333), true, {24, 10}},
      {"a drawing view's curve", {viewCurve}, named(viewCurve, "1", 2333), true, {10}},
      {"nothing", {}, "0 " + Word(2334), false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    select_.DeselectAll(0);
    for (EntData* e : k.picked) select_.Select(e, 0, 1, 0);
    // The dialog stays open from case to case, so each case also checks that the tabs of the
    // selection before it are gone.
    zolEntEditDlgC& d = Open();
    EXPECT_EQ(Text(d, zolEntEditDlgC::kCountText), k.count);
    // A kind's page takes part only when it takes the whole selection, and
    // never drawing-view content; the data page takes any selection, and
    // the display page stands beside a solid's.
    EXPECT_EQ(TabIds(d), k.tabs);
    EXPECT_EQ(Enabled(d, zolEntEditDlgC::kApplyButton), k.apply);
  }
  // A deleted entity in the selection is skipped.
  Select({a, b});
  // The flag is set after selecting, so the selection still holds b and the dialog has to leave it
  // out by itself: two are selected, one is counted.
  b->Header.Deleted = 1;
  EXPECT_EQ(Text(Open(), zolEntEditDlgC::kCountText), named(a, "1", 2333));
  b->Header.Deleted = 0;
}

TEST_F(EntEditDlgTest, ControllerCodesShowHideAndKeepTheStartUpState) {
  Select({Line()});
  // Opens the file anew on each call, to read what the last command wrote. A missing key counts as
  // false, which is the state at the start of the test.
  auto startup = [&] {
    IniFile file(settings_.string());
    return file.GetBool("Edit Object", "DisplayAtStartup", false, nullptr);
  };
  // In the calls checked here the result tells whether the dialog is on screen afterwards: 1 when
  // it is shown, -1 when it is hidden or does not exist.
  EXPECT_EQ(EntEditDlgCommand(-1), -1) << "nothing to hide";
  EXPECT_EQ(EntEditDlgCommand(-5), -1) << "nothing to disable";
  EXPECT_EQ(EntEditDlgCommand(100), -1);
  EXPECT_FALSE(startup());
  EXPECT_EQ(EntEditDlgCommand(-2), 1) << "toggled open";
  // Code 100 saves the current state for the next start: true while the dialog is shown, and false
  // after it was hidden.
  EXPECT_EQ(EntEditDlgCommand(100), 1);
  EXPECT_TRUE(startup());
  EXPECT_EQ(EntEditDlgCommand(-2), -1) << "toggled closed";
  EXPECT_NE(GetEntEditDlg(), nullptr) << "hidden, kept";
  EXPECT_EQ(EntEditDlgCommand(100), -1);
  EXPECT_FALSE(startup()) << "hidden: not shown at the next start";
  EXPECT_EQ(EntEditDlgCommand(1), 1) << "shown again";

  zolEntEditDlgC* d = GetEntEditDlg();
  struct Step {
    short code;
    bool enabled;
  };
  // Disabling is counted. Two -5 codes need two -4 codes before the window is enabled again, so
  // the first -4 after them still leaves it disabled. A surplus -4 is not saved up: the one at the
  // start does not cancel the -5 that follows. The comma expression runs the command first and
  // then reads the window's state.
  for (const Step s : {Step{-4, true}, {-5, false}, {-5, false}, {-4, false}, {-4, true}, {-4, true}})
    EXPECT_EQ((EntEditDlgCommand(s.code), plat::IsWindowEnabled(d->GetSysObj())), s.enabled) << s.code;

  // The Close button hides it.
  Press(*d, zolEntEditDlgC::kCloseButton);
  EXPECT_FALSE(IsEntEditDlgOpen());
  // Unlike Close, which only hides the dialog, code 0 destroys it, so the pointer d must not be
  // used from here on.
  EXPECT_EQ(EntEditDlgCommand(0), -1);
  EXPECT_EQ(GetEntEditDlg(), nullptr);

  // At start-up it opens when it was shown at the last exit.
  EXPECT_EQ(EntEditDlgCommand(99), -1);
  {
    IniFile file(settings_.string());
    file.SetBool("Edit Object", "DisplayAtStartup", true);
  }
  EXPECT_EQ(EntEditDlgCommand(99), 1);
}

TEST_F(EntEditDlgTest, AColourAppliedToThreeLinesIsOneUndoStep) {
  LineClass* lines[] = {Line(0), Line(1), Line(2)};
  Select({lines[0], lines[1], lines[2]});
  zolEntEditDlgC& d = OpenOnData();
  // The three lines are made alike, so the first one's colour serves as the earlier colour of all
  // three.
  const RGBColor before = lines[0]->Header.Pen.GetColor();
  const int red = ColorItem(d, 1);
  // Without this check a colour missing from the list would make Pick select item -1, and the test
  // would go on without a colour chosen.
  ASSERT_GE(red, 0);
  Pick(d, Page::kColor, red);
  Press(d, zolEntEditDlgC::kApplyButton);
  bool ok = false;
  const RGBColor applied = ColorPalette::GetColor(1, &ok);
  for (LineClass* l : lines) EXPECT_EQ(l->Header.Pen.GetColor(), applied);
  // One group for three changed lines; the single undo below has to bring back all of them.
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(Shown(d, Page::kColor), ColorItem(d, 1)) << "reloaded with the new colour";
  DoUndoCommand(1);
  for (LineClass* l : lines) EXPECT_EQ(l->Header.Pen.GetColor(), before);
}

TEST_F(EntEditDlgTest, AFailedRegenerationIsToldAndUndone) {
  LineClass* line = Line();
  auto* broken = Add(new BrokenEntity);
  // The broken entity is not selected. Its out-of-date flag brings it into the regeneration that
  // Apply runs, so the failure hits an Apply whose own change, the line's colour, could have
  // succeeded.
  broken->Header.OutOfDate = 1;
  Select({line});
  zolEntEditDlgC& d = OpenOnData();
  const RGBColor before = line->Header.Pen.GetColor();
  Pick(d, Page::kColor, ColorItem(d, 1));
  Press(d, zolEntEditDlgC::kApplyButton);
  ASSERT_EQ(boxes_.size(), 1u);
  // The text is searched for and not compared whole, since the message may say more than this
  // sentence.
  EXPECT_NE(boxes_[0].find(Word(1627)), std::string::npos);
  EXPECT_EQ(line->Header.Pen.GetColor(), before) << "the whole step taken back";
  EXPECT_TRUE(Enabled(d, zolEntEditDlgC::kApplyButton));
}

TEST_F(EntEditDlgTest, MixedAndUntouchedValuesAreNotWritten) {
  LineClass* a = Line(0);
  LineClass* b = Line(1);
  a->Header.DisplayLevel = 0;  // shown as the item of level 4
  b->Header.DisplayLevel = 0;
  a->Header.Locked = 1;
  a->Header.Pen.SetWeight(2.0f);
  b->Header.Pen.SetWeight(3.0f);
  a->SetName("Part");
  b->SetName("PART");
  Select({a, b});
  zolEntEditDlgC& d = OpenOnData();
  EXPECT_EQ(Text(d, Page::kName), "Part") << "names that differ in case only are one name";
  EXPECT_TRUE(Box(d, Page::kLocked)->IsIndeterminate());
  EXPECT_EQ(Shown(d, Page::kWeight), -1) << "mixed weight";
  EXPECT_EQ(Shown(d, Page::kLevel), 0);
  // Something else changes: the untouched fields keep each entity's own value.
  Pick(d, Page::kColor, ColorItem(d, 2));
  Press(d, zolEntEditDlgC::kApplyButton);
  // The level list loaded level 0 as its first item, the one for level 4. Writing the shown item
  // back would turn 0 into 4, so Apply has to tell an untouched list from a changed one.
  EXPECT_EQ(a->Header.DisplayLevel, 0) << "level 0 is not rewritten as 4";
  EXPECT_EQ(b->Header.DisplayLevel, 0);
  EXPECT_EQ(a->Header.Locked, 1);
  EXPECT_EQ(b->Header.Locked, 0);
  EXPECT_EQ(a->Header.Pen.GetWeight(), 2.0f);
  EXPECT_EQ(b->Header.Pen.GetWeight(), 3.0f);
  char name[81];
  EXPECT_STREQ(b->GetName(name, sizeof name), "PART");

  // The name typed in other letter case is a new name for both.
  d.SetControlText(Page::kName, "part");
  // The third state is what a three-state box can reach by a click. The page turns it into clear,
  // so the Apply below writes 0 to both lines and a loses its lock.
  ClickBox(d, Page::kLocked, -1);
  EXPECT_TRUE(Box(d, Page::kLocked)->IsUnchecked()) << "the user can only tick or clear";
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_STREQ(a->GetName(name, sizeof name), "part");
  EXPECT_STREQ(b->GetName(name, sizeof name), "part");
  EXPECT_EQ(a->Header.Locked, 0);
  // Undo gives the names back with the header.
  DoUndoCommand(1);
  EXPECT_STREQ(a->GetName(name, sizeof name), "Part");
  EXPECT_STREQ(b->GetName(name, sizeof name), "PART");
  EXPECT_EQ(a->Header.Locked, 1);
  // Loads the restored names into the fields, so that "part" typed next is again a change against
  // "Part".
  Select({a, b});
  Open();
  d.SetControlText(Page::kName, "part");
  ClickBox(d, Page::kLocked, 0);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_STREQ(b->GetName(name, sizeof name), "part");
  // An emptied name keeps every name.
  d.SetControlText(Page::kName, "");
  // Item 1 stands for level 5, as item 0 does for level 4. The level gives this Apply a real
  // change while the name field is empty.
  Pick(d, Page::kLevel, 1);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_STREQ(b->GetName(name, sizeof name), "part");
  EXPECT_EQ(a->Header.DisplayLevel, 5);
}

TEST_F(EntEditDlgTest, PenRowsAndPlaneRowsFollowTheSelection) {
  LineClass* line = Line();
  auto* solid = Add(new SolidClass);
  LineClass* viewCurve = Line(2);
  viewCurve->Header.Owner = 5;
  viewCurve->Header.SetBits(EntBits::kDrawingViewMark);
  SurfClass* p1 = Plane(1);
  SurfClass* p2 = Plane(0);

  // A line first makes the data tab the current one; a solid's display tab
  // stands before it.
  Select({line});
  Open();
  Select({solid});
  // The reference stays good for the whole test, because the later Open calls reload this same
  // dialog.
  zolEntEditDlgC& d = Open();
  EXPECT_FALSE(Data(d).PenSeen());
  EXPECT_FALSE(d.FindControlById(Page::kPattern)->IsShown()) << "solids only: no pen rows";
  EXPECT_FALSE(d.FindControlById(Page::kScaled)->IsShown());

  // A line and a solid: the pen change reaches the line only, the colour both.
  Select({line, solid});
  OpenOnData();
  EXPECT_TRUE(d.FindControlById(Page::kPattern)->IsShown());
  const RGBColor solidPen = solid->Header.Pen.GetColor();
  Pick(d, Page::kStartArrow, 2);
  Press(d, zolEntEditDlgC::kApplyButton);
  // The picked item 2 arrives as value 2 with its flag set. The solid's flag stays clear, although
  // it was part of the same Apply.
  EXPECT_TRUE(line->Header.Pen.GetFlag2());
  EXPECT_EQ(line->Header.Pen.GetValue2(), 2);
  EXPECT_FALSE(solid->Header.Pen.GetFlag2());
  EXPECT_EQ(solid->Header.Pen.GetColor(), solidPen);

  // A drawing view's curve: pen and colour rows are disabled.
  Select({viewCurve});
  Open();
  EXPECT_TRUE(Data(d).ViewGenerated());
  EXPECT_FALSE(Enabled(d, Page::kColor));
  EXPECT_FALSE(Enabled(d, Page::kWeight));
  EXPECT_TRUE(d.FindControlById(Page::kScaled)->IsShown()) << "an owned curve may follow the drawing scale";

  // Two planes whose clip flags differ: the flag stays each plane's own
  // unless the user sets it.
  Select({p1, p2});
  Open();
  ASSERT_TRUE(Data(d).PlanesOnly());
  EXPECT_TRUE(d.FindControlById(Page::kClip)->IsShown());
  EXPECT_TRUE(Box(d, Page::kClip)->IsIndeterminate());
  // Only the lock is clicked. The mixed clip box is left as it was loaded, so Apply locks both
  // planes and leaves their clip flags at 1 and 0.
  ClickBox(d, Page::kLocked, 1);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(p1->ClipOn, 1);
  EXPECT_EQ(p2->ClipOn, 0);
  EXPECT_EQ(p2->Header.Locked, 1);
  ClickBox(d, Page::kClip, 1);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(p2->ClipOn, 1) << "ticked by the user: on for both";

  // A plane and a line: no plane rows.
  Select({p1, line});
  Open();
  EXPECT_FALSE(Data(d).PlanesOnly());
  EXPECT_FALSE(d.FindControlById(Page::kClip)->IsShown());
}

TEST_F(EntEditDlgTest, CancellingTheColourDialogKeepsTheColour) {
  LineClass* line = Line();
  Select({line});
  zolEntEditDlgC& d = OpenOnData();
  const int shown = Shown(d, Page::kColor);
  std::int32_t items = 0;
  ASSERT_TRUE(dynamic_cast<zolDropDownControl*>(List(d, Page::kColor))->GetCount(&items));
  // Returning false stands for cancelling the colour dialog, which the last item of the list
  // opens.
  plat::SetColorDialogAnswerer([](std::uint32_t*, std::uint32_t*) { return false; });
  Pick(d, Page::kColor, items - 1);
  EXPECT_EQ(Shown(d, Page::kColor), shown) << "the previous colour is selected again";
  const RGBColor before = line->Header.Pen.GetColor();
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(line->Header.Pen.GetColor(), before);
  EXPECT_EQ(undo_.CountUndoGroups(), 0) << "an Apply that changes nothing leaves no undo step";
  // A colour chosen there is applied and listed.
  plat::SetColorDialogAnswerer([](std::uint32_t* color, std::uint32_t*) {
    *color = plat::Rgb(10, 20, 30);
    return true;
  });
  // The count taken earlier still gives the last item, since the cancelled dialog added no colour
  // to the list.
  Pick(d, Page::kColor, items - 1);
  Press(d, zolEntEditDlgC::kApplyButton);
  EXPECT_EQ(line->Header.Pen.GetColor(), (RGBColor{10, 20, 30}));
  // TearDown does not remove this answerer, so the test does it here to keep it from the tests
  // that follow.
  plat::SetColorDialogAnswerer(nullptr);
}

TEST_F(EntEditDlgTest, TheDataTabStaysCurrentAcrossKinds) {
  LineClass* line = Line();
  auto* solid = Add(new SolidClass);
  Select({line});
  zolEntEditDlgC& d = Open();
  EXPECT_EQ(d.Tabs()->Pages().GetCurrentPage()->GetId(), 12) << "the first tab: the line page";
  ShowTab(d, Page::kPageId);
  EXPECT_EQ(d.LastTab(), Data(d).GetName());
  Select({solid});
  // The solid's tabs are 24 and 10. The dialog remembers the data tab by its name, so tab 10 is
  // current again and not the first one.
  Open();
  EXPECT_EQ(d.LastTab(), Data(d).GetName());
  EXPECT_EQ(d.Tabs()->Pages().GetCurrentPage(), d.DataPage());
}

TEST_F(EntEditDlgTest, TheWeightListShowsWidthsInTheDocumentUnitAndPixels) {
  LineClass* thin = Line(0);
  LineClass* half = Line(1);
  // A negative weight is a width in inches and a positive one a number of pixels: -0.01 shows as
  // 0.01 * 25.4 = 0.254 mm. The 0.5 below matches neither sort of item.
  thin->Header.Pen.SetWeight(-0.01f);
  half->Header.Pen.SetWeight(0.5f);
  zolUnitPrefsGroup units;
  units.UnitType = 4;
  FoundationPrefs prefs;
  prefs.unit = &units;
  // Published before Open, so that the weight list is filled with the metric unit in force.
  PublishFoundationPrefs(prefs);
  Select({thin});
  zolEntEditDlgC& d = Open();
  auto* weights = dynamic_cast<zolDropDownControl*>(List(d, Page::kWeight));
  std::vector<std::string> items;
  std::int32_t count = 0;
  weights->GetCount(&count);
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    weights->GetItemText(i, text, sizeof text);
    items.push_back(text);
  }
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[static_cast<std::size_t>(Shown(d, Page::kWeight))], "0.254mm") << "metric, no blank";
  EXPECT_EQ(items.back(), "4 " + Word(2354));
  // A weight between widths and pixels is not listed: nothing is selected.
  Select({half});
  Open();
  EXPECT_EQ(Shown(d, Page::kWeight), -1);
  // The published preferences point at the local units object, so empty ones take their place
  // before it goes out of scope.
  PublishFoundationPrefs({});
}

}  // namespace

namespace {

// Every label of every page shows its whole text in the program's font:
// its box is at least as wide as the text.
TEST_F(EntEditDlgTest, EveryLabelOfEveryPageHoldsItsText) {
  // Loaded before the dialog is opened, so that the labels are made with the texts they are
  // measured with.
  StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  zolEntEditDlgC& d = Open();
  // Labels that are too narrow are collected instead of failing one by one, so a single run names
  // them all with their page and both widths.
  std::vector<std::string> cut;
  for (zolEntEditCtlPage* page : d.Pages())
    for (zolControl* c : page->Controls()) {
      if (c->GetType() != kTypeText) continue;
      char text[256] = {};
      c->GetText(text, sizeof text);
      zolRect r;
      c->GetRect(r, 1);
      const int wanted = plat::GetControlTextWidth(c->GetSysObj(), text);
      if (text[0] && wanted > r.right - r.left)
        cut.push_back("page " + std::to_string(page->GetId()) + ": \"" + text + "\" " +
                      std::to_string(wanted) + " > " + std::to_string(r.right - r.left));
    }
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

}  // namespace
