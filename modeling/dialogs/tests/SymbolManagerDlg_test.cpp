// The Symbol Manager: its list of definitions with their instance counts,
// renaming (cut to the name field, undoable), and what New, Edit and Delete
// hand to the symbol commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/SymbolManagerDlg.h"
#include "drafting/SymbolClass.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

namespace {

using Dlg = zolSymManagerDlgC;

// Names of the commands the hooks have run, in order. Both the calls and their sequence are
// compared with it.
std::vector<std::string> gRan;

class SymbolManagerDlgTest : public uitest::ToolkitTest {
 protected:
  // Points the global entity list, application context and undo manager at the fixture's own
  // objects, so definitions made by a test stay out of the program's state. The definition index
  // is static and is reset for the same reason.
  void SetUp() override {
    ToolkitTest::SetUp();
    savedList_ = gEntList;
    gEntList = &list_;
    savedGlobals_ = globals;
    globals = &context_;
    gUndo = &undo_;
    gRan.clear();
    SymbolManagerHooks hooks;
    // The comma expression logs the call and then yields the hook's answer. New answers true and
    // Edit false, so the tests see both ways the dialog can go on: with and without the selection
    // tool.
    hooks.newDefinition = [] { return gRan.push_back("new"), true; };
    hooks.editDefinition = [] { return gRan.push_back("edit"), false; };
    // Unlike the other hooks this one does real work: it marks the definition at the current index
    // as deleted, so the dialog has a changed list to show. It fails when the index names no
    // definition.
    hooks.deleteDefinition = [] {
      gRan.push_back("delete");
      SymbolClass* d = nullptr;
      if (!SymbolClass::GetDefinitionAt(&d) || !d) return false;
      d->Header.SetDeleted(1);
      return true;
    };
    hooks.selectionTool = [] { gRan.push_back("selection tool"); };
    SetSymbolManagerHooks(hooks);
    SymbolClass::SetDefinitionIndex(0);
  }
  // Takes the globals off the fixture's objects before those are destroyed. The list is emptied
  // while gEntList still points to it, and the undo pointer goes back to null because undo_ ends
  // with the fixture.
  void TearDown() override {
    SetSymbolManagerHooks({});
    SymbolClass::SetDefinitionIndex(0);
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  // Makes a definition and places the given number of instances of it at x = 0, 1, 2 and so on.
  // The instances are appended to list_, which is also gEntList.
  SymbolClass* Definition(const char* name, int instances) {
    SymbolClass* d = nullptr;
    EXPECT_TRUE(SymbolClass::NewDefinition(&d, Pt3D{0, 0, 0}, name));
    for (int i = 0; i < instances; ++i) {
      const Pt3D at{static_cast<double>(i), 0, 0};
      list_.Append(SymbolClass::NewInstance(d, 1, &at, 0, Pt3D{1, 1, 1}, Pt3D{}));
    }
    return d;
  }
  // Reads the rows back as displayed. The buffer of 160 bytes leaves room for the longest row in
  // these tests, a 78-byte name with " (3)" after it.
  static std::vector<std::string> Entries(Dlg& d) {
    auto* list = dynamic_cast<zolListControl*>(d.FindControlById(Dlg::kList));
    std::int32_t count = 0;
    list->GetCount(&count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      char text[160] = {};
      list->GetItemText(i, text, static_cast<int>(sizeof text));
      out.emplace_back(text);
    }
    return out;
  }
  // Gives the selected row, or -1 when nothing is selected.
  static std::int32_t Selected(Dlg& d) {
    std::int32_t at = -1;
    char text[160] = {};
    auto* list = dynamic_cast<zolListControl*>(d.FindControlById(Dlg::kList));
    if (!list->GetSelection(&at, text, static_cast<int>(sizeof text))) return -1;
    return at;
  }
  static void Press(Dlg& d, std::int32_t id) {
    zolEventPushBtn press(BTN_CLICKED);
    d.DispatchEvent(id, &press);
  }
  // Sets the text and then sends the change event by hand, as the dialog reacts to the event when
  // it enables Rename.
  static void Type(Dlg& d, const std::string& text) {
    d.SetControlText(Dlg::kNameEdit, text.c_str());
    zolEventEdit changed(EDIT_TEXTCHANGE);
    d.DispatchEvent(Dlg::kNameEdit, &changed);
  }
  static bool RenameEnabled(Dlg& d) { return plat::IsWindowEnabled(d.FindControlById(Dlg::kRename)->GetSysObj()); }

  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  UndoManager undo_;
};

TEST_F(SymbolManagerDlgTest, ListsLiveDefinitionsWithTheirInstanceCounts) {
  Definition("Valve", 3);
  SymbolClass* gone = Definition("Pump", 1);
  Definition("Tank", 0);
  // Deleted after all three exist, so the gap is in the middle of the list. Tank moves up to row
  // 1, the row that index 1 must select.
  gone->Header.SetDeleted(1);
  SymbolClass::SetDefinitionIndex(1);
  Dlg dialog(0, 1);
  ASSERT_TRUE(dialog.GetSysObj());
  const std::vector<std::string> expected = {"Valve (3)", "Tank (0)"};
  EXPECT_EQ(Entries(dialog), expected) << "a deleted definition is neither listed nor counted";
  EXPECT_EQ(Selected(dialog), 1);
}

TEST_F(SymbolManagerDlgTest, EmptyDrawingKeepsRenameDisabledWhateverIsTyped) {
  Dlg dialog(0, 1);
  EXPECT_TRUE(Entries(dialog).empty());
  // Text alone must not enable Rename; there also has to be a definition to rename.
  Type(dialog, "Anything");
  EXPECT_FALSE(RenameEnabled(dialog));
}

TEST_F(SymbolManagerDlgTest, RenameCutsALongNameOnAWholeCharacterAndCanBeUndone) {
  SymbolClass* valve = Definition("Valve", 3);
  Dlg dialog(0, 1);
  EXPECT_FALSE(RenameEnabled(dialog));
  // 78 ASCII bytes and then a two-byte character: byte 79 would split it.
  const std::string longName = std::string(78, 'x') + "\xC3\xA9" + std::string(150, 'y');
  Type(dialog, longName);
  EXPECT_TRUE(RenameEnabled(dialog));
  // Counted just before the press, so that only the rename itself can add to it.
  const int groups = undo_.CountUndoGroups();
  Press(dialog, Dlg::kRename);
  EXPECT_EQ(std::string(valve->SymbolName()), std::string(78, 'x'));
  // The row has to be refreshed at once with the shortened name and must keep its instance count.
  EXPECT_EQ(Entries(dialog), std::vector<std::string>{std::string(78, 'x') + " (3)"});
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1) << "one undo group";

  Type(dialog, "Gate");
  Press(dialog, Dlg::kRename);
  EXPECT_STREQ(valve->SymbolName(), "Gate");
  // Undoes the latest rename alone: the name returns to the 78 letters and not to "Valve".
  DoUndoCommand(1);
  EXPECT_EQ(std::string(valve->SymbolName()), std::string(78, 'x'));
}

TEST_F(SymbolManagerDlgTest, NewEditAndDeleteRunTheSymbolCommands) {
  Definition("Valve", 2);
  Definition("Tank", 0);
  // One button press per case: the commands it should run in order, whether it ends the dialog,
  // and the dialog's result, which is compared just for those that end.
  struct Case {
    std::int32_t button;
    std::vector<std::string> ran;
    bool ends;
    std::int16_t result;
  };
  // Order matters, because Delete really removes Valve. New and Edit must come before it, and the
  // OK case after it runs with Tank alone.
  const Case cases[] = {
      {Dlg::kNew, {"new", "selection tool"}, true, 0},
      {Dlg::kEdit, {"edit"}, true, 0},  // nothing to edit: no selection tool
      {Dlg::kDelete, {"delete"}, false, 0},
      {Dlg::kOk, {}, true, 1},
  };
  for (const Case& c : cases) {
    gRan.clear();
    SymbolClass::SetDefinitionIndex(0);
    // A new dialog for each case, since some presses end it. The index is reset first so that the
    // dialog starts on the first live definition.
    Dlg dialog(0, 1);
    Press(dialog, c.button);
    EXPECT_EQ(gRan, c.ran) << c.button;
    EXPECT_EQ(dialog.IsDone() != 0, c.ends) << c.button;
    if (c.ends) {
      EXPECT_EQ(dialog.GetResult(), c.result) << c.button;
    }
  }
  // After Delete the same position names the definition that followed.
  Dlg dialog(0, 1);
  // Index 0 named Valve at first; with Valve deleted it now names Tank.
  EXPECT_EQ(Entries(dialog), std::vector<std::string>{"Tank (0)"});
  EXPECT_EQ(Selected(dialog), 0);
}

}  // namespace
