/*
 * Checks the commands that change attributes of the selected entities, such as pen, layer and
 * point display, and the menu states that follow the selection. The tests set defaults in globals
 * or answer a dialog, run a command, then look at the entity headers and the undo list. The menu
 * tests read the fixture's records of enabled and checked items, keyed by menu and item number.
 */
#include "cad_entities/core/commands/AttributeCommands.h"

#include "cad_entities/core/commands/DocumentMenus.h"
#include "cad_entities/core/commands/SelectionHooks.h"
#include "dialogs/ChangeLayerDlg.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class AttributeTest : public SelectionCommandTest {};

// The three parts stand for pattern, weight and width in that order, so {0, 1, 0} copies the
// weight alone and {1, 0, 1} the other two.
TEST_F(AttributeTest, LineStylePartsAndKeptArrowStyles) {
  struct Case {
    short parts[3];
    bool pattern, weight, width;
  };
  for (const Case c : {Case{{0, 1, 0}, false, true, false}, Case{{1, 0, 1}, true, false, true}}) {
    EntData* line = Line({0, 0, 0}, {1, 0, 0});
    // The entity starts with values that differ from the default pen, so a part that was copied
    // can be told from one that was left alone.
    line->Header.Pen.SetPattern(1);
    line->Header.Pen.SetWeight(1.0f);
    line->Header.Pen.SetWidth(1.0f);
    globals->DefaultPen.SetPattern(3);
    globals->DefaultPen.SetWeight(2.5f);
    globals->DefaultPen.SetWidth(4.0f);
    Select({line});
    EXPECT_EQ(ApplyPenToSelection(kPenLineStyle, c.parts), 1);
    EXPECT_EQ(line->Header.Pen.GetPattern() == 3, c.pattern);
    EXPECT_EQ(line->Header.Pen.GetWeight() == 2.5f, c.weight);
    EXPECT_EQ(line->Header.Pen.GetWidth() == 4.0f, c.width);
    EXPECT_EQ(line->Header.Selected, 1) << "still selected";
    DoUndoCommand(0);
    EXPECT_NE(line->Header.Pen.GetPattern() == 3 && line->Header.Pen.GetWeight() == 2.5f, true);
    gSelect->DeselectAll(0);
  }
  EntData* arrowed = Line({0, 0, 0}, {1, 0, 0});
  arrowed->Header.Pen.SetValue2(5);
  globals->DefaultPen.SetValue2(0x7F);
  globals->DefaultPen.SetValue3(2);
  Select({arrowed});
  EXPECT_EQ(ApplyPenToSelection(kPenArrows, nullptr), 1);
  EXPECT_EQ(arrowed->Header.Pen.GetValue2(), 5) << "255 keeps the entity's own start style";
  EXPECT_EQ(arrowed->Header.Pen.GetValue3(), 2);
  // The selection is not cleared until the next line, so this 0 is about the part number 7 and not
  // about an empty selection.
  EXPECT_EQ(ApplyPenToSelection(7, nullptr), 0);
  gSelect->DeselectAll(0);
  // Earlier steps left undo groups behind, so the test compares counts instead of expecting an
  // empty list.
  const auto groups = doc.undo.CountUndoGroups();
  EXPECT_EQ(ApplyPenToSelection(kPenColor, nullptr), 0) << "nothing selected";
  EXPECT_EQ(doc.undo.CountUndoGroups(), groups);
}

TEST_F(AttributeTest, MovingToALayerRefusesMissingLayersAndUnselectsOnHiddenOnes) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 1, 0}, {1, 1, 0});
  Select({a, b});
  // All three refusals return 0 and record no undo group.
  EXPECT_EQ(MoveSelectionToLayer(4242), 0);
  EXPECT_EQ(MoveSelectionToLayer(-1), 0);
  EXPECT_EQ(MoveSelectionToLayer(a->GetLayer()), 0) << "already there";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());

  const LayerId hidden = gLayers->CreateLayer("Hidden", 0, false);
  gLayers->SetLayerShown(hidden, false);
  const short original = a->GetLayer();
  ASSERT_NE(original, static_cast<short>(hidden));
  // The result counts the moved entities. Both also lose their selection because the target layer
  // is not shown.
  EXPECT_EQ(MoveSelectionToLayer(hidden), 2);
  EXPECT_EQ(a->GetLayer(), static_cast<short>(hidden));
  EXPECT_EQ(a->Header.Selected, 0);
  EXPECT_EQ(gSelect->Count(), 0);
  // A single undo returns both entities to their layer.
  DoUndoCommand(0);
  EXPECT_EQ(a->GetLayer(), original);
  EXPECT_EQ(b->GetLayer(), original);
}

TEST_F(AttributeTest, ChangeLayerRunsTheDialogOnlyWithASelectionOutsideSymbolEditing) {
  // The dialog answerer captures nothing, so what it uses must be static. The count is reset by
  // hand because a static keeps its value when the test is repeated in one process.
  static int runs = 0;
  runs = 0;
  const LayerId target = gLayers->CreateLayer("Target", 0, false);
  static std::uint16_t chosen = 0;
  chosen = target;
  SetChangeLayerDlgAnswerer([](const char*, std::uint16_t* layer) -> short {
    ++runs;
    *layer = chosen;
    return 1;
  });
  ChangeLayerCommand();
  EXPECT_EQ(runs, 0);
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  Select({a});
  // The entity stays selected, so symbol editing alone holds the dialog back.
  globals->SymbolEditMode = 1;
  ChangeLayerCommand();
  EXPECT_EQ(runs, 0);
  globals->SymbolEditMode = 0;
  ChangeLayerCommand();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(a->GetLayer(), static_cast<short>(target));
  // The answerer outlasts the test unless it is taken out here.
  SetChangeLayerDlgAnswerer(nullptr);
}

TEST_F(AttributeTest, ShowPointsFollowsTheFirstSelectedOrTogglesTheDefault) {
  EntData* off = Line({0, 0, 0}, {1, 0, 0});
  EntData* on = Line({0, 1, 0}, {1, 1, 0});
  on->Header.DisplayFlags = 0x01;
  ToggleShowPoints();
  EXPECT_EQ(globals->ShowPointsDefault, 1) << "no selection: the default for new entities";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  // The first entity decides for all: off is clear, so both are set, although on was set already.
  // The second toggle finds the first one set and clears both.
  Select({off, on});
  ToggleShowPoints();
  EXPECT_EQ(off->Header.DisplayFlags & 0x01, 1) << "the first one was off: all on";
  EXPECT_EQ(on->Header.DisplayFlags & 0x01, 1);
  EXPECT_TRUE((menuChecks[{kEditMenuId, 8}]));
  ToggleShowPoints();
  EXPECT_EQ(off->Header.DisplayFlags & 0x01, 0);
  DoUndoCommand(0);
  EXPECT_EQ(off->Header.DisplayFlags & 0x01, 1);
}

class MenuStateTest : public SelectionCommandTest {};

TEST_F(MenuStateTest, SelectionItemsFollowTheSelection) {
  // The hooks are shared by the whole program, so the old ones are saved here and put back at the
  // end.
  const SelectionRefreshHooks saved = GetSelectionRefreshHooks();
  SelectionRefreshHooks hooks;
  hooks.drawingWindowCurrent = [] { return true; };
  hooks.updateDocumentMenus = UpdateDocumentMenus;
  SetSelectionRefreshHooks(hooks);
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  const short editItems[] = {9, 10, 16, 17, 18, 19, 20, 24};
  // No menu update is called directly; the selection change itself must reach UpdateDocumentMenus
  // through the hook.
  gSelect->Select(line, 0, 1, 1);
  for (const short item : editItems) EXPECT_TRUE((menuStates[{kEditMenuId, item}])) << item;
  EXPECT_FALSE((menuStates[{kEditMenuId, 14}])) << "no drafting product folder";
  gSelect->DeselectAll(1);
  for (const short item : editItems) EXPECT_FALSE((menuStates[{kEditMenuId, item}])) << item;
  SetSelectionRefreshHooks(saved);
}

TEST_F(MenuStateTest, SubItemSelectionTogglesWithItsCheckMark) {
  ASSERT_EQ(gSelect->GetSubItemMode(), 1);
  ASSERT_TRUE(RunSelectionEditItem(6));
  EXPECT_EQ(gSelect->GetSubItemMode(), 0);
  EXPECT_FALSE((menuChecks[{kEditMenuId, 6}]));
  ASSERT_TRUE(RunSelectionEditItem(6));
  EXPECT_EQ(gSelect->GetSubItemMode(), 1);
  EXPECT_TRUE((menuChecks[{kEditMenuId, 6}]));
}

TEST_F(MenuStateTest, DocumentCallsShowAnEmptySelectionAndNeverDisablePaste) {
  EntData* section = Line({0, 0, 0}, {1, 0, 0});
  section->Header.SetBits(EntBits::kDrawingViewMark);
  Select({section});
  // Enabled beforehand, so that a call that disabled Paste would be noticed.
  menuStates[{kEditMenuId, kPasteItem}] = true;
  // With 0 the items are shown as for an empty selection although section is selected; the call
  // with 1 below uses the real selection.
  UpdateDocumentMenus(0);
  EXPECT_FALSE((menuStates[{kEditMenuId, 16}]));
  EXPECT_TRUE((menuStates[{kEditMenuId, kPasteItem}])) << "never disabled here";
  EXPECT_FALSE((menuStates[{134, 1}])) << "a section surface of a drawing view is selected";
  UpdateDocumentMenus(1);
  EXPECT_TRUE((menuStates[{kEditMenuId, 16}]));
  // Emptied first, so that any state the call sets would leave an entry.
  menuStates.clear();
  gEntList = nullptr;
  UpdateDocumentMenus(1);
  EXPECT_TRUE(menuStates.empty()) << "without a document nothing changes";
  // Brings the document back for the fixture's own teardown.
  doc.MakeCurrent();
}

}  // namespace
