// The sub-menus of the entity context menus and the commands behind them:
// what each builder shows for a set of targets, and that each command is one
// undo step that Redo repeats.
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/commands/ContextColorMenu.h"
#include "cad_entities/core/commands/ContextDisplay.h"
#include "cad_entities/core/commands/ContextLayerMenu.h"
#include "dialogs/ChangeLayerDlg.h"
#include "selection_command_fixture.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

using zoltest::SelectionCommandTest;

// The items of a menu by position: text (empty for a separator) and check.
struct Row {
  std::string text;
  bool checked = false;
  int command = 0;
};
// Row i describes the item at position i + 1. A null menu gives no rows, and a position without an
// item is kept as "<sub>" with command 0, so later rows do not shift.
std::vector<Row> Rows(const zolMenu* menu) {
  std::vector<Row> rows;
  for (int i = 1; menu && i <= menu->GetItemCount(); ++i) {
    const zolMenuItem* item = menu->GetItem(i);
    rows.push_back(item ? Row{item->GetText(), item->IsChecked() != 0, item->GetCommandId()} : Row{"<sub>"});
  }
  return rows;
}

class ContextSubMenuTest : public SelectionCommandTest {
 protected:
  // The defaults are the middle display level and layer 0, so a test names just the property it is
  // about.
  EntData* Target(int level = 2, short layer = 0) {
    EntData* e = Line({0, 0, 0}, {1, 0, 0});
    e->Header.DisplayLevel = static_cast<std::uint8_t>(level);
    e->Header.LayerId = layer;
    return e;
  }
  // The chooser, the dialog answerer and the active view are shared state that would reach into
  // the next test. The view may also point at a local of the test body, which is gone by now, so
  // it is cleared before the base class tears down.
  void TearDown() override {
    SetContextColorChooser(nullptr);
    SetChangeLayerDlgAnswerer(nullptr);
    context_.ActiveAuxView = nullptr;
    SelectionCommandTest::TearDown();
  }
};

TEST_F(ContextSubMenuTest, DisplayLevelMenuIsCheckedOnTheSharedLevelOnly) {
  struct Case {
    std::vector<int> levels;
    int checkedItem;  // 0: none
  };
  // The items do not follow the order of the levels: items 1 to 5 stand for levels 4, 5, 3, 2 and
  // 1. Two targets at level 3 check item 3, {3, 3, 5} checks none because one target differs, and
  // level 0 has no item at all.
  const Case cases[] = {{{3, 3}, 3}, {{3, 3, 5}, 0}, {{4}, 1}, {{5, 5}, 2}, {{1}, 5}, {{0, 0}, 0}};
  for (const Case& c : cases) {
    ContextTargets targets;
    for (int level : c.levels) targets.push_back(Target(level));
    // The caller owns the menu that the Make functions return, hence the unique_ptr here and in
    // the tests below.
    std::unique_ptr<zolMenu> menu(MakeDisplayLevelMenu(targets));
    const auto rows = Rows(menu.get());
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(rows[static_cast<std::size_t>(i)].checked, i + 1 == c.checkedItem)
          << "levels " << ::testing::PrintToString(c.levels) << " item " << i + 1;
      // Ids run from 37 * 256 + 1 = 9473 for item 1 to 9477 for item 5.
      EXPECT_EQ(rows[static_cast<std::size_t>(i)].command, 37 * 256 + i + 1);
    }
  }
  // The way back from item to level must agree with the checks above: level 4 is checked at item
  // 1, level 5 at item 2, level 2 at item 4.
  EXPECT_EQ(DisplayLevelOfItem(4), 2);
  EXPECT_EQ(DisplayLevelOfItem(2), 5);
  EXPECT_EQ(DisplayLevelOfItem(9), 2) << "an unknown item sets the middle level";
}

TEST_F(ContextSubMenuTest, DisplayLevelIsOneUndoStepAndKeepsSelections) {
  EntData* a = Target(3);
  EntData* b = Target(5);
  Select({a});
  // The command works on the targets it is handed and not on the selection, so b changes although
  // it is not selected.
  OnDisplayLevelMenu({a, b}, 4);
  EXPECT_EQ(a->Header.DisplayLevel, 2);
  EXPECT_EQ(b->Header.DisplayLevel, 2);
  EXPECT_EQ(a->Header.Selected, 1) << "the selection state is put back after recording";
  EXPECT_EQ(b->Header.Selected, 0);
  // One undo puts back both levels, though they differed before. Restoring the record also
  // restores the selection flag it was saved with, which is why a comes back unselected.
  DoUndoCommand(0);
  EXPECT_EQ(a->Header.DisplayLevel, 3);
  EXPECT_EQ(b->Header.DisplayLevel, 5);
  EXPECT_EQ(a->Header.Selected, 0) << "recorded while unselected";
  DoRedoCommand(0);
  EXPECT_EQ(a->Header.DisplayLevel, 2);
  EXPECT_EQ(b->Header.DisplayLevel, 2);
}

TEST_F(ContextSubMenuTest, HideTargetsUnselectsAndOneUndoShowsThemAgain) {
  EntData* a = Target();
  EntData* b = Target();
  EntData* other = Target();
  // The third line is selected but is no target, which shows that hiding drops the targets from
  // the selection and leaves the rest of it.
  Select({a, b, other});
  HideTargets({a, b});
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_TRUE(other->IsVisible());
  EXPECT_FALSE(gSelect->Contains(a));
  EXPECT_EQ(b->Header.Selected, 0);
  EXPECT_TRUE(gSelect->Contains(other));
  DoUndoCommand(0);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_TRUE(b->IsVisible());
  DoRedoCommand(0);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
}

TEST_F(ContextSubMenuTest, HideOthersLeavesTargetsHiddenAndOtherContextsAlone) {
  EntData* target = Target();
  EntData* shown = Target();
  EntData* hidden = Target();
  // Hidden before the command runs, so it must not be counted, recorded or shown again by Undo.
  hidden->Header.Shown = 0;
  // An entity of a drawing view: the view's id is its owner id.
  EntData drawingView;
  drawingView.Header.SetKind(EntKind::kAuxView);
  drawingView.Header.EntityId = NextEntityId();
  EntData* sheet = Target();
  // Ownership by the view's id is what puts this line in the drawing context; the other lines
  // belong to the model.
  sheet->Header.Owner = drawingView.Header.EntityId;
  Select({target, shown, sheet});
  // Of the four lines one is the target, one is hidden already and one belongs to a drawing view,
  // which leaves a count of 1.
  EXPECT_EQ(HideOthers({target}), 1);
  EXPECT_TRUE(target->IsVisible());
  EXPECT_TRUE(gSelect->Contains(target));
  EXPECT_FALSE(shown->IsVisible());
  EXPECT_FALSE(gSelect->Contains(shown));
  EXPECT_EQ(shown->Header.Selected, 0);
  EXPECT_TRUE(sheet->IsVisible()) << "the drawing views are another context";
  EXPECT_EQ(hidden->Header.Shown, 0);
  DoUndoCommand(0);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_EQ(hidden->Header.Shown, 0) << "an entity hidden before stays hidden";

  // With the view active the contexts swap roles. The sheet line is both the target and the one
  // line of that context, so nothing is left to hide and the model line that Undo brought back
  // stays visible.
  context_.ActiveAuxView = &drawingView;
  EXPECT_EQ(HideOthers({sheet}), 0) << "with the drawing views active the model is another context";
  EXPECT_TRUE(shown->IsVisible());
}

// Adds a private layer table that stands in for the global gLayers, so positions and ids in the
// menus depend on nothing but the layers a test creates.
class ContextLayerMenuTest : public ContextSubMenuTest {
 protected:
  void SetUp() override {
    ContextSubMenuTest::SetUp();
    saved_ = gLayers;
    gLayers = &table_;
  }
  void TearDown() override {
    // The old table goes back before table_ is destroyed and before the base class tears down, so
    // neither can meet a dangling gLayers.
    gLayers = saved_;
    ContextSubMenuTest::TearDown();
  }
  LayerId Layer(const char* name, LayerId parent = kRootLayer) { return table_.CreateLayer(name, parent, false); }
  LayerClass table_{false, false};
  LayerClass* saved_ = nullptr;
};

TEST_F(ContextLayerMenuTest, TheTreeIsListedIndentedAndCheckedOnTheSharedLayer) {
  const LayerId a = Layer("A");
  const LayerId b = Layer("B", a);
  const LayerId c = Layer("C");
  struct Case {
    std::vector<LayerId> layers;
    int checked;  // position, 0 none
  };
  // Positions follow the tree with each child straight after its parent: A is 1, B under A is 2, C
  // is 3. Two targets on B check 2, while targets on B and C share no layer and check nothing.
  const Case cases[] = {{{b, b}, 2}, {{a}, 1}, {{b, c}, 0}};
  for (const Case& k : cases) {
    ContextTargets targets;
    for (LayerId id : k.layers) targets.push_back(Target(2, static_cast<short>(id)));
    std::unique_ptr<zolMenu> menu(MakeLayerMenu(targets));
    const auto rows = Rows(menu.get());
    // Three layers, the separator and the dialog item.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, "A");
    // Each level below the root's children indents by three spaces.
    EXPECT_EQ(rows[1].text, "   B");
    EXPECT_EQ(rows[2].text, "C");
    EXPECT_EQ(rows[3].command, 0) << "separator";
    EXPECT_EQ(rows[4].command, 38 * 256 + kChangeLayerItem);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].checked, i + 1 == k.checked);
    // Layer items are numbered by their place in the list and not by layer id: B is item 2, with
    // command 9728 + 2 = 9730.
    EXPECT_EQ(rows[1].command, 38 * 256 + 2);
  }
}

TEST_F(ContextLayerMenuTest, ListsAreBoundedInCountAndTextLength) {
  std::unique_ptr<zolMenu> empty(MakeLayerMenu({Target()}));
  ASSERT_EQ(Rows(empty.get()).size(), 1u) << "only the dialog item, without a separator";
  EXPECT_EQ(Rows(empty.get())[0].command, 38 * 256 + kChangeLayerItem);

  // More layers than the menu takes, so the list has to be cut at kMaxLayerItems; the 2 added
  // below are the separator and the dialog item, which must survive the cut.
  for (int i = 0; i < 260; ++i) Layer(("L" + std::to_string(i)).c_str());
  std::unique_ptr<zolMenu> many(MakeLayerMenu({Target()}));
  EXPECT_EQ(Rows(many.get()).size(), static_cast<std::size_t>(kMaxLayerItems) + 2);
  EXPECT_EQ(Rows(many.get())[249].text, "L249");

  LayerClass deep(false, false);
  gLayers = &deep;
  LayerId parent = kRootLayer;
  const std::string name(200, 'n');
  // Each layer becomes the parent of the next, giving a chain 120 deep. Uncut, the last row would
  // need 119 * 3 = 357 spaces and 200 letters, 557 characters in all, so the limit has to cover
  // the indent and the name together.
  for (int depth = 0; depth < 120; ++depth) parent = deep.CreateLayer(name.c_str(), parent, false);
  std::unique_ptr<zolMenu> tree(MakeLayerMenu({Target()}));
  const auto rows = Rows(tree.get());
  ASSERT_GT(rows.size(), 100u);
  for (const Row& row : rows) EXPECT_LE(row.text.size(), kLayerItemLimit);
  // deep is a local, so the global must leave it before the scope ends.
  gLayers = &table_;
}

TEST_F(ContextLayerMenuTest, AMoveFindsItsLayerByCommandIdAndIsOneUndoStep) {
  const LayerId a = Layer("A");
  const LayerId b = Layer("B");
  const LayerId hiddenLayer = Layer("Hidden");
  // Shown states are set outright, since the move's effect on the selection depends on whether the
  // new layer is shown.
  table_.SetLayerShown(a, true);
  table_.SetLayerShown(b, true);
  table_.SetLayerShown(hiddenLayer, false);
  EntData* x = Target(2, static_cast<short>(a));
  EntData* y = Target(2, static_cast<short>(b));
  Select({x, y});
  std::unique_ptr<zolMenu> menu(MakeLayerMenu({x, y}));
  // An item the menu refused is gone: every later one moved up a place.
  menu->DeleteItem(1);
  EXPECT_EQ(OnLayerMenu({x, y}, 3, menu.get()), 2) << "item 3 is still the hidden layer";
  EXPECT_EQ(x->GetLayer(), hiddenLayer);
  EXPECT_EQ(y->GetLayer(), hiddenLayer);
  EXPECT_FALSE(gSelect->Contains(x)) << "moved onto a hidden layer: unselected";
  // Item 1 no longer exists in the menu, so no layer is found. The call must not leave an undo
  // step either: the next Undo has to reverse the move of x and y.
  EXPECT_EQ(OnLayerMenu({x}, 1, menu.get()), 0) << "the refused item moves nothing";
  DoUndoCommand(0);
  EXPECT_EQ(x->GetLayer(), a);
  EXPECT_EQ(y->GetLayer(), b);
  DoRedoCommand(0);
  EXPECT_EQ(x->GetLayer(), hiddenLayer);

  // Plays a user who picks B and confirms: the layer is written through the pointer and a nonzero
  // result accepts it. The return value of OnLayerMenu is the number of entities moved, here 1.
  SetChangeLayerDlgAnswerer([b](const char*, std::uint16_t* layer) -> short {
    *layer = b;
    return 1;
  });
  EXPECT_EQ(OnLayerMenu({x}, kChangeLayerItem, menu.get()), 1);
  EXPECT_EQ(x->GetLayer(), b);
  SetChangeLayerDlgAnswerer([](const char*, std::uint16_t*) -> short { return 0; });
  EXPECT_EQ(OnLayerMenu({x}, kChangeLayerItem, menu.get()), 0) << "a cancelled dialog moves nothing";
}

TEST_F(ContextSubMenuTest, ColorMenuChecksTheSharedStandardColor) {
  struct Case {
    std::vector<RGBColor> colors;
    int checked;
  };
  const RGBColor red{255, 0, 0}, blue{0, 0, 255}, odd{1, 2, 3};
  // A check needs one color shared by all targets and present in the standard table. Two reds
  // check item 3 and a lone blue item 7; red with blue, or a color outside the table, checks
  // nothing.
  const Case cases[] = {{{red, red}, 3}, {{red, odd}, 0}, {{odd}, 0}, {{blue}, 7}, {{red, blue}, 0}};
  for (const Case& c : cases) {
    ContextTargets targets;
    for (RGBColor color : c.colors) {
      targets.push_back(Target());
      targets.back()->SetColor(color);
    }
    std::unique_ptr<zolMenu> menu(MakeColorMenu(targets));
    const auto rows = Rows(menu.get());
    ASSERT_EQ(rows.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].checked, i + 1 == c.checked);
  }
  // No targets gives no menu at all instead of an empty one, so a caller has to be ready for null.
  EXPECT_EQ(MakeColorMenu({}), nullptr);
  // A color outside the table gets 10, which is no position in the menu of nine rows.
  EXPECT_EQ(StandardColorIndex(odd), 10);
  EXPECT_EQ(StandardMenuColor(0), (RGBColor{0, 0, 0}));
  EXPECT_EQ(StandardMenuColor(8), (RGBColor{255, 0, 255}));
}

TEST_F(ContextSubMenuTest, ColorChangeKeepsSelectionsAndADismissedDialogChangesNothing) {
  EntData* a = Target();
  EntData* b = Target();
  Select({a});
  // Item 5 is green. As with the display level, the targets are passed in, so the unselected b is
  // colored too and both selection flags stay as they were.
  ASSERT_TRUE(OnColorMenu({a, b}, 5));
  EXPECT_EQ(a->Header.Pen.GetColor(), (RGBColor{0, 255, 0}));
  EXPECT_EQ(b->Header.Pen.GetColor(), (RGBColor{0, 255, 0}));
  EXPECT_EQ(a->Header.Selected, 1);
  EXPECT_EQ(b->Header.Selected, 0);
  DoUndoCommand(0);
  // Black is the color the line had when it was made.
  EXPECT_EQ(a->Header.Pen.GetColor(), (RGBColor{0, 0, 0}));
  DoRedoCommand(0);
  EXPECT_EQ(b->Header.Pen.GetColor(), (RGBColor{0, 255, 0}));

  // The count is taken just before the dialog runs, so an undo group that was opened and left
  // empty would show up as a difference.
  const auto groups = doc.undo.CountUndoGroups();
  SetContextColorChooser([](RGBColor*) { return false; });
  EXPECT_FALSE(OnColorMenu({a, b}, kColorDialogItem));
  EXPECT_EQ(doc.undo.CountUndoGroups(), groups) << "no undo group for a dismissed dialog";
  EXPECT_EQ(a->Header.Pen.GetColor(), (RGBColor{0, 255, 0}));
  // A chooser that returns true has written its color through the pointer; that color needs no
  // place in the standard table.
  SetContextColorChooser([](RGBColor* c) {
    *c = RGBColor{10, 20, 30};
    return true;
  });
  EXPECT_TRUE(OnColorMenu({a}, kColorDialogItem));
  EXPECT_EQ(a->Header.Pen.GetColor(), (RGBColor{10, 20, 30}));
}

}  // namespace
