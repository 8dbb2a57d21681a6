// The context menu of a right click: which entities it is about, how its
// menu is numbered and dispatched, and its information lines.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/commands/ContextInfo.h"
#include "cad_entities/core/commands/ContextMenu.h"
#include "dialogs/SymbolManagerDlg.h"
#include "testing/log_capture.h"
#include "selection_command_fixture.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

using zoltest::SelectionCommandTest;

// An entity that covers a rectangle of the screen and is hit anywhere on it.
class ScreenBox : public EntData {
 public:
  ScreenBox() { Header.SetKind(EntKind::kLine); }
  // The extents are allocated once and refilled on each call from the four members, so a test may
  // set the rectangle after construction.
  void ComputeExtents(short) override {
    if (!Extents) Extents = new EntExtents;
    Extents->ScreenMinX = left;
    Extents->ScreenMinY = top;
    Extents->ScreenMaxX = right;
    Extents->ScreenMaxY = bottom;
  }
  // Reports a hit without looking at the request. A click beside the box can therefore be ruled
  // out only by the screen extents, which is what the empty-space test relies on.
  short Pick(const SelectRequest*, const double*, PickRecord* record) override {
    if (record) record->Entity = this;
    return 1;
  }
  short left = 0, top = 0, right = 0, bottom = 0;
};

// A shaded face: hit inside its outline only by a click, as a solid's body
// is where no edge lies under the cursor.
class ShadedFace : public ScreenBox {
 public:
  short Pick(const SelectRequest*, const double*, PickRecord* record) override {
    // The face is found only by a caller that passes a record with ClickPick set; an ordinary
    // pick, or one without a record, misses it.
    if (!record || !record->ClickPick) return 0;
    record->Entity = this;
    return 1;
  }
};

// What the last tracked menu looked like. Both vectors run in parallel; a sub-menu appears as
// "<sub>" with command 0.
struct ContextMenuShown {
  std::vector<std::string> texts;  // the top level by position
  std::vector<int> commands;
};

class ContextMenuTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    // The hooks below capture nothing, so they find the running test through this static pointer.
    // It has to be set before any of them can be called.
    current_ = this;
    ContextMenuHooks hooks;
    hooks.emptyViewMenu = [](short, short) { ++current_->emptyMenus; };
    SetContextMenuHooks(hooks);
    // Takes the place of the user: it copies the menu into shown, counts it, and replies with the
    // scripted choice, the menu id through the pointer and the item number as the result.
    PopupMenuBuilder::SetTrackAnswerer([](const zolMenu* menu, std::int32_t* id) {
      current_->shown = {};
      for (int i = 1; menu && i <= menu->GetItemCount(); ++i) {
        const zolMenuItem* item = menu->GetItem(i);
        current_->shown.texts.push_back(item ? item->GetText() : "<sub>");
        current_->shown.commands.push_back(item ? item->GetCommandId() : 0);
      }
      ++current_->menus;
      *id = current_->answerMenu;
      return current_->answerItem;
    });
  }
  void TearDown() override {
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    SetContextMenuHooks({});
    SetSymbolManagerDlgRunner(nullptr);
    SelectionCommandTest::TearDown();
  }
  // The corners are in the same screen coordinates as the click given to BuildContextMenu.
  ScreenBox* Box(short left, short top, short right, short bottom) {
    auto* e = new ScreenBox;
    e->left = left;
    e->top = top;
    e->right = right;
    e->bottom = bottom;
    gEntList->Append(e);
    return e;
  }

  int emptyMenus = 0, menus = 0;
  // The scripted choice for the next menu. An item of 0 dismisses it, so nothing is run.
  std::int32_t answerMenu = 0;
  int answerItem = 0;
  ContextMenuShown shown;
  static inline ContextMenuTest* current_ = nullptr;
};

TEST(ContextPickBoxTest, TheBoxIsCentredWithHalfTheSideRoundedDown) {
  struct Case {
    short x, y, side;
    ContextPickBox box;
  };
  // Left is x minus side / 2 in whole numbers, and right is left plus the side. For x = 5 and side
  // 13 half is 6, which gives -1 and 12: an odd side keeps its full width, and the box is not
  // clipped at 0.
  const Case cases[] = {{100, 100, 12, {94, 94, 106, 106}}, {5, 7, 13, {-1, 1, 12, 14}}, {0, 0, 1, {0, 0, 1, 1}}};
  for (const Case& c : cases) {
    const ContextPickBox b = ComputeContextPickBox(c.x, c.y, c.side);
    EXPECT_EQ(b.left, c.box.left);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.right, c.box.right);
    EXPECT_EQ(b.bottom, c.box.bottom);
  }
}

// An entity whose class words its type text itself.
class Worded : public EntData {
 public:
  // Stores the pointer and not a copy, so the text must outlive the entity; the test passes string
  // literals.
  explicit Worded(const char* text) : text_(text) {}
  const char* GetDefaultName(char* buffer, int size, short) const override {
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text_);
    return buffer;
  }

 private:
  const char* text_;
};

TEST_F(ContextMenuTest, ManyTargetsShowTheirCountAndTheKindTheyShare) {
  const std::string plural = LanguageText(2334);
  Worded c1("Circle"), c2("Circle"), c3("Circle"), line("Line"), blank("");
  struct Case {
    ContextTargets targets;
    std::string line;
  };
  // A shared kind is named between the count and the plural word, and differing kinds leave it
  // out. A target with blank type text still counts towards the 3 but does not spoil the shared
  // name.
  const Case cases[] = {{{&c1, &c2, &c3}, "3 Circle " + plural},
                        {{&line, &c1}, "2 " + plural},
                        {{&c1, &blank, &c2}, "3 Circle " + plural}};
  for (const Case& c : cases) EXPECT_EQ(EntityInfoLines(c.targets), std::vector<std::string>{c.line});
}

bool FullCircle(EntData*, CurveInfoFacts* f) {
  f->radius = 2;
  // A sweep of 360 selects the lines of a full circle, diameter and circumference.
  f->sweep = 360;
  return true;
}
bool Arc(EntData*, CurveInfoFacts* f) {
  f->radius = 2;
  // Falls just short of a full turn, from 10 round to 9.9, so the circle must be described as an
  // arc: radius, both angles and arc length.
  f->sweep = 359.9;
  f->startAngle = 10;
  f->endAngle = 9.9;
  return true;
}
bool ClosedEllipse(EntData*, CurveInfoFacts* f) {
  f->majorRadius = 3;
  f->minorRadius = 1;
  f->startAngle = 0;
  f->endAngle = 360;
  return true;
}
bool OpenEllipse(EntData*, CurveInfoFacts* f) {
  // Starts from the closed ellipse, which ignores its entity argument, and cuts the end angle to
  // 180. For an ellipse it is the angles that tell open from closed, as no sweep is set.
  ClosedEllipse(nullptr, f);
  f->endAngle = 180;
  return true;
}
bool Length(EntData*, double* out) {
  *out = 12.5;
  return true;
}

TEST_F(ContextMenuTest, OneTargetShowsItsNameAndTheValuesOfItsKind) {
  const std::string len = LanguageText(618), dia = LanguageText(378), circ = LanguageText(2114);
  const std::string rad = LanguageText(2119), start = LanguageText(2117), end = LanguageText(2118);
  const std::string arcLen = LanguageText(2120), major = LanguageText(2115), minor = LanguageText(2116);
  CurveHooks hooks;
  // Circles and ellipses here get the fixed length 12.5, which is enough because the loop checks
  // the labels and not the values after them.
  hooks.length = Length;
  CurveClass::Install(EntKind::kCircle, hooks);
  CurveClass::Install(EntKind::kEllipse, hooks);
  struct Case {
    int kind;
    CurveInfoFn facts;
    std::vector<std::string> labels;  // after the name
  };
  const Case cases[] = {
      {EntKind::kCircle, FullCircle, {dia, circ}},
      {EntKind::kCircle, Arc, {rad, start, end, arcLen}},
      {EntKind::kEllipse, ClosedEllipse, {major, minor, circ}},
      {EntKind::kEllipse, OpenEllipse, {major, minor, start, end, len}},
      {EntKind::kCircle, nullptr, {}},
  };
  // A kind without a source of facts, the last case, shows its name and nothing else.
  for (const Case& c : cases) {
    SetCurveInfoSource(c.kind, c.facts);
    EntData* e = Entity(c.kind);
    e->SetName("curve");
    const auto lines = EntityInfoItems(e);
    ASSERT_EQ(lines.size(), c.labels.size() + 1);
    EXPECT_EQ(lines[0], "curve");
    // Searching backwards from position 0 can match only at the start of the line, so this tests
    // that the line begins with the label and a colon.
    for (std::size_t i = 0; i < c.labels.size(); ++i)
      EXPECT_EQ(lines[i + 1].rfind(c.labels[i] + ": ", 0), 0u) << lines[i + 1];
  }
  // The sources and curve hooks are kept per kind outside the fixture, so they must be taken back
  // here or later tests would see them.
  SetCurveInfoSource(EntKind::kCircle, nullptr);
  SetCurveInfoSource(EntKind::kEllipse, nullptr);
  CurveClass::Install(EntKind::kCircle, {});
  CurveClass::Install(EntKind::kEllipse, {});

  EntData* line = Line({0, 0, 0}, {3, 4, 0});
  const auto lineLines = EntityInfoItems(line);
  ASSERT_EQ(lineLines.size(), 2u);
  // The ends are 3 and 4 apart in x and y, so the length shown must contain 5.
  EXPECT_NE(lineLines[1].find('5'), std::string::npos) << lineLines[1];
  EXPECT_EQ(EntityInfoItems(Entity(EntKind::kLine)).size(), 1u) << "a line without points shows its name only";

  EntData* named = Line({0, 0, 0}, {1, 0, 0});
  // The name has 600 characters, and the line must not grow beyond kInfoLineLimit because of it.
  named->SetName(std::string(600, 'x').c_str());
  EXPECT_LE(EntityInfoItems(named)[0].size(), kInfoLineLimit);
}

TEST_F(ContextMenuTest, SeveralTargetsGetTheNumberedTopMenuAndItsDispatch) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 0, 0}, {1, 0, 0});
  EntData* c = Line({0, 0, 0}, {1, 0, 0});
  answerMenu = 34;
  answerItem = 1;
  // The scripted answer 34, 1 is the Hide command, with id 34 * 256 + 1 = 8705. It must act on the
  // two targets and leave c visible.
  BuildSelectionMenu({a, b}, nullptr, 0, 10, 10);
  ASSERT_EQ(menus, 1);
  // Hide, Hide others, separator, display level, colour, layer, Edit, Symbol, separator, info.
  const std::vector<int> commands{34 * 256 + 1, 34 * 256 + 2, 0, 0, 0, 0, 34 * 256 + 4, 34 * 256 + 5, 0,
                                  34 * 256 + 7};
  // Separators and sub-menus carry command 0. Item numbers are not positions: Edit stands seventh
  // in the menu but has number 4, and no top-level item uses 3 or 6.
  EXPECT_EQ(shown.commands, commands);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_TRUE(c->IsVisible());
  // Undo makes the lines visible again, which the dismissed menu below needs: a hidden line could
  // not show that nothing was run.
  DoUndoCommand(0);
  EXPECT_TRUE(a->IsVisible());

  answerMenu = 0;
  answerItem = 0;
  BuildSelectionMenu({a, b}, nullptr, 0, 10, 10);
  EXPECT_TRUE(a->IsVisible()) << "a dismissed menu runs nothing";

  answerMenu = 37;
  answerItem = 2;
  BuildSelectionMenu({a, b}, nullptr, 0, 10, 10);
  // Menu 37 is the display level sub-menu; its item 2 sets level 5, so the item number is not the
  // level itself.
  EXPECT_EQ(a->Header.DisplayLevel, 5) << "a sub-menu's choice goes to its handler";

  answerMenu = 34;
  answerItem = 5;
  // The mode sits in the shared globals, so it is set back to 0 at the end of the test.
  globals->SymbolEditMode = 1;
  const int before = LiveCount();
  BuildSelectionMenu({a, b}, nullptr, 0, 10, 10);
  EXPECT_EQ(LiveCount(), before) << "no symbol while a symbol is being edited";
  EXPECT_TRUE(asked.empty()) << "and no message";
  globals->SymbolEditMode = 0;
}

TEST_F(ContextMenuTest, AClickOnEmptySpaceClearsTheSelectionAndOpensTheEmptyViewMenu) {
  // The box is selected but lies far from the click at (50, 50), so the click has a selection to
  // clear and nothing to pick.
  EntData* far = Box(200, 200, 220, 220);
  Select({far});
  BuildContextMenu(50, 50);
  EXPECT_EQ(emptyMenus, 1);
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(gSelect->Count(), 0);
}

TEST_F(ContextMenuTest, AClickOnOneOfSeveralSelectedKeepsThemAllAsTargets) {
  ScreenBox* a = Box(40, 40, 60, 60);
  ScreenBox* b = Box(100, 100, 120, 120);
  ScreenBox* c = Box(140, 140, 160, 160);
  Select({a, b, c});
  answerMenu = 34;
  // Menu 34 with item 0 runs no command, so the selection checked below is the one the menu itself
  // left behind.
  answerItem = 0;
  BuildContextMenu(50, 50);
  ASSERT_EQ(menus, 1);
  // The information line stands last in the menu and starts with the number of targets; "3 " shows
  // that the click on one box kept the other two.
  EXPECT_EQ(shown.texts.back().rfind("3 ", 0), 0u) << shown.texts.back();
  EXPECT_TRUE(gSelect->Contains(a) && gSelect->Contains(b) && gSelect->Contains(c)) << "selected again";
}

TEST_F(ContextMenuTest, AClickOnAnUnselectedEntityGivesItsOwnMenu) {
  // Static because the hook below captures nothing and could not reach an ordinary local.
  static EntData* opened = nullptr;
  // Starting from the installed hooks keeps the counter for the empty view's menu from SetUp,
  // which is checked at the end.
  ContextMenuHooks hooks = GetContextMenuHooks();
  hooks.entityMenu = [](EntData* e, EntData*, short, short, short) { opened = e; };
  SetContextMenuHooks(hooks);
  ScreenBox* a = Box(40, 40, 60, 60);
  ScreenBox* b = Box(100, 100, 120, 120);
  Select({b});
  BuildContextMenu(50, 50);
  EXPECT_EQ(opened, a);
  EXPECT_FALSE(gSelect->Contains(b)) << "the earlier selection is gone";
  EXPECT_TRUE(gSelect->Contains(a));

  // Two under the cursor, nothing selected: the choice decides.
  opened = nullptr;
  ScreenBox* c = Box(45, 45, 55, 55);
  // The first click left a box selected. Clearing it makes sure that the choice between the two
  // overlapping boxes decides, and not an existing selection.
  gSelect->DeselectAll(0);
  // Takes the last candidate. The test expects that to be c, the box added last; an index of -1
  // further down means that the choice was dismissed.
  hooks.choosePick = [](const char*, const std::vector<EntData*>& candidates, const ContextTargets*) {
    return static_cast<int>(candidates.size()) - 1;
  };
  SetContextMenuHooks(hooks);
  BuildContextMenu(50, 50);
  EXPECT_EQ(opened, c);
  hooks.choosePick = [](const char*, const std::vector<EntData*>&, const ContextTargets*) { return -1; };
  SetContextMenuHooks(hooks);
  opened = nullptr;
  BuildContextMenu(50, 50);
  EXPECT_EQ(opened, nullptr) << "a dismissed choice opens no entity menu";
  // The dismissed choice falls through to the view's own menu, and it is the one time in this test
  // that this menu opens.
  EXPECT_EQ(emptyMenus, 1);
}

// A dismissed choice between the entities under the click opens the view's
// menu and leaves the log alone: nothing went wrong.
TEST_F(ContextMenuTest, AClickThatPicksNothingOpensTheViewsMenuWithoutALogLine) {
  // Capturing must begin before the click, or a line logged during it would be missed.
  zoltest::LogCapture log;
  ContextMenuHooks hooks = GetContextMenuHooks();
  hooks.choosePick = [](const char*, const std::vector<EntData*>&, const ContextTargets*) { return -1; };
  SetContextMenuHooks(hooks);
  Box(40, 40, 60, 60);
  Box(45, 45, 55, 55);
  BuildContextMenu(50, 50);
  EXPECT_EQ(emptyMenus, 1) << "the choice was dismissed";
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines().front());
}

TEST_F(ContextMenuTest, AClickInsideAShadedFaceGivesItsEntitysMenu) {
  static EntData* opened = nullptr;
  opened = nullptr;
  ContextMenuHooks hooks = GetContextMenuHooks();
  hooks.entityMenu = [](EntData* e, EntData*, short, short, short) { opened = e; };
  SetContextMenuHooks(hooks);
  auto* face = new ShadedFace;
  // The click at (70, 70) is 50 away from each side, so no outline is near it and the entity can
  // be found only through a click pick inside the face.
  face->left = 20, face->top = 20, face->right = 120, face->bottom = 120;
  gEntList->Append(face);
  BuildContextMenu(70, 70);
  EXPECT_EQ(opened, face);
  EXPECT_EQ(emptyMenus, 0) << "not the view's menu";
  EXPECT_TRUE(gSelect->Contains(face)) << "the face's entity stays selected";
}

}  // namespace
