// Symbol edit mode, scripted: what becomes a member, the layers, menus and
// undo history the mode takes and gives back, the question that ends it,
// the corner button and deleting a definition.
#include "cad_entities/core/commands/SymbolEditMode.h"

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/SymbolClass.h"
#include "selection_command_fixture.h"
#include "ui/commands/ViewWindowMenus.h"
#include "windows/system/SymbolEditEnd.h"

namespace {

using zoltest::SelectionCommandTest;

// Ends an open symbol edit after each test and keeps two views of membership apart: IsMember asks
// the definition for its list, while the tests read Header.Member for whether an entity is drawn
// by itself. This shows when one changes without the other.
class SymbolEditModeTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    // Ending comes before the base teardown, as it gives back the undo history and layers the mode
    // took. Tests that have ended the mode already reach this call too, so it must do nothing
    // outside the mode.
    EndSymbolEdit();
    SelectionCommandTest::TearDown();
  }
  // A one-point instance of the definition at the point, listed.
  SymbolClass* Place(SymbolClass* definition, const Pt3D& at) {
    SymbolClass* i = SymbolClass::NewInstance(definition, 1, &at, 0, {1, 1, 1}, {});
    gEntList->Append(i);
    i->Regenerate();
    return i;
  }
  static bool IsMember(EntData* e, SymbolClass* definition) {
    for (EntData* m : definition->Members())
      if (m == e) return true;
    return false;
  }
  // Drawings on the Con() layer become members when the mode ends. Dis() is where the definition
  // and the members it already has are put while it is edited, and drawing there adds nothing.
  static short Con() { return GetSymbolConLayer(); }
  static short Dis() { return GetSymbolDisLayer(); }
};

TEST_F(SymbolEditModeTest, WhatIsDrawnOnTheConstructionLayerBecomesAMember) {
  const LayerId parts = gLayers->CreateLayer("Parts", kRootLayer, false);
  gLayers->SetLayerShown(parts, true);
  gLayers->SetCurrentLayer(parts);
  // Something to undo from before the mode.
  EntData* before = Line({9, 9, 0}, {9, 8, 0});
  ASSERT_TRUE(gUndo->BeginGroup("Before", 1));
  gUndo->RecordCreate(before, 0);
  gUndo->CloseGroup();
  // Kept to compare by address: the mode swaps gUndo for another manager and must hand back this
  // same one.
  UndoManager* own = gUndo;

  ASSERT_TRUE(NewSymbolCommand());
  SymbolClass* definition = EditedSymbolDefinition();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(globals->SymbolEditMode, 1);
  EXPECT_NE(static_cast<UndoManager*>(gUndo), own) << "the mode works on its own undo history";
  EXPECT_EQ(gLayers->CurrentLayerId(), static_cast<LayerId>(Con()));
  EXPECT_FALSE(gLayers->TestLayerState(parts, LAYER_SHOWN));
  EXPECT_TRUE(gLayers->TestLayerState(static_cast<LayerId>(Dis()), LAYER_SHOWN));
  for (short item = 1; item <= 4; ++item) EXPECT_FALSE((menuStates[{kLayerMenuId, item}])) << item;

  EntData* drawn = Line({0, 0, 0}, {2, 1, 0});
  drawn->Header.LayerId = Con();
  // This group goes into the mode's own history. After the mode the document's must still count
  // one group, the one called Before.
  ASSERT_TRUE(gUndo->BeginGroup("Line", 1));
  gUndo->RecordCreate(drawn, 0);
  gUndo->CloseGroup();
  EntData* shown = Line({0, 0, 0}, {0, 3, 0});
  shown->Header.LayerId = Dis();

  EndSymbolEdit();
  EXPECT_EQ(globals->SymbolEditMode, 0);
  EXPECT_EQ(EditedSymbolDefinition(), nullptr);
  EXPECT_TRUE(IsMember(drawn, definition));
  EXPECT_EQ(drawn->Header.LayerId, kSymbolStoreLayer);
  EXPECT_EQ(drawn->Header.Member, 1) << "no longer drawn by itself";
  EXPECT_FALSE(drawn->IsVisible());
  EXPECT_FALSE(IsMember(shown, definition)) << "only the construction layer gives members";
  EXPECT_EQ(shown->Header.LayerId, Dis());
  EXPECT_EQ(definition->Header.LayerId, kSymbolStoreLayer);
  EXPECT_EQ(definition->Header.Member, 1);

  EXPECT_EQ(static_cast<UndoManager*>(gUndo), own);
  EXPECT_EQ(own->CountUndoGroups(), 1) << "edits inside the mode are not undone afterwards";
  own->PerformUndo(0);
  // Undoing a creation may mark the line deleted or take it out of the list; either is accepted.
  EXPECT_TRUE(before->Header.Deleted != 0 || !gEntList->Find(before)) << "the group from before is undone";
  EXPECT_EQ(drawn->Header.Deleted, 0);
  EXPECT_TRUE(IsMember(drawn, definition));

  EXPECT_EQ(gLayers->CurrentLayerId(), parts);
  EXPECT_TRUE(gLayers->TestLayerState(parts, LAYER_SHOWN));
  for (short item = 1; item <= 4; ++item) EXPECT_TRUE((menuStates[{kLayerMenuId, item}])) << item;
}

TEST_F(SymbolEditModeTest, EditingADefinitionShowsItsMembersAndEveryInstanceFollows) {
  SymbolClass* definition = nullptr;
  ASSERT_TRUE(SymbolClass::NewDefinition(&definition, {0, 0, 0}, "Valve"));
  // The definition is set up as it is stored between edits: it and its member lie on the store
  // layer with Member at 1, joined by a symbol link.
  definition->Header.LayerId = kSymbolStoreLayer;
  definition->Header.Member = 1;
  EntData* old = Line({0, 0, 0}, {1, 1, 0});
  old->Header.LayerId = kSymbolStoreLayer;
  old->Header.Member = 1;
  LINK_AddLink(old, definition, LINK_SYMBOL, 0, 3);
  SymbolClass* a = Place(definition, {10, 0, 0});
  SymbolClass* b = Place(definition, {20, 0, 0});
  ASSERT_TRUE(a->EnsureExtents());
  // The member reaches x = 1 and the instance stands at 10, which makes 11.
  EXPECT_DOUBLE_EQ(a->Extents->Max.x, 11);

  ASSERT_TRUE(EditSymbolCommand(definition));
  // For the edit the old member leaves the store layer and is drawn by itself again, hence Member
  // 0.
  EXPECT_EQ(old->Header.LayerId, Dis());
  EXPECT_EQ(old->Header.Member, 0);
  EXPECT_EQ(definition->Header.LayerId, Dis());
  EntData* added = Line({0, 0, 0}, {4, 2, 0});
  added->Header.LayerId = Con();
  EndSymbolEdit();

  EXPECT_TRUE(IsMember(added, definition));
  EXPECT_TRUE(IsMember(old, definition));
  EXPECT_EQ(old->Header.LayerId, kSymbolStoreLayer);
  EXPECT_EQ(old->Header.Member, 1);
  // The new line reaches x = 4, so the instances at 10 and 20 grow to 14 and 24. EnsureExtents is
  // not called again: the extents must be up to date once the mode has ended.
  EXPECT_DOUBLE_EQ(a->Extents->Max.x, 14) << "the instances take the new member in";
  EXPECT_DOUBLE_EQ(b->Extents->Max.x, 24);
  EXPECT_FALSE(EditSymbolCommand(nullptr) && SymbolClass::CountDefinitions() == 0);
}

TEST_F(SymbolEditModeTest, TheQuestionEndsTheModeOnlyOnYes) {
  struct Case {
    const char* what;
    bool editing;
    int answer;
    bool goesOn, asked, stillEditing;
  } cases[] = {
      {"no mode: no question", false, 0, true, false, false},
      {"kept on no", true, 0, false, true, true},
      {"ended on yes", true, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    if (c.editing) {
      ASSERT_TRUE(NewSymbolCommand());
    }
    // Fetched before the question because a yes clears the edited definition, while the member
    // check below still needs it. With no mode on it is null and that check is skipped.
    SymbolClass* definition = EditedSymbolDefinition();
    EntData* drawn = Line({0, 0, 0}, {1, 0, 0});
    drawn->Header.LayerId = Con();
    answer = c.answer;
    EXPECT_EQ(ConfirmEndSymbolEdit(), c.goesOn);
    EXPECT_EQ(!asked.empty(), c.asked);
    EXPECT_EQ(EditedSymbolDefinition() != nullptr, c.stillEditing);
    EXPECT_EQ(globals->SymbolEditMode != 0, c.stillEditing);
    if (c.editing && !c.stillEditing) {
      EXPECT_TRUE(IsMember(drawn, definition)) << "ending gathers the members";
    }
    // After a no the mode is still on and must be ended here, or the next case would start inside
    // it.
    EndSymbolEdit();
  }
}

TEST_F(SymbolEditModeTest, TheCornerButtonEndsTheModeOutsideItsStrips) {
  struct Case {
    const char* what;
    short x, y;
    bool ends;
  } cases[] = {
      {"corner", 395, 395, true},
      {"inside the button, right of the strips", 390, 320, true},
      {"tall strip", 315, 380, false},
      {"wide strip", 370, 315, false},
      {"outside", 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(NewSymbolCommand());
    // A hit both returns true and ends the mode, so each round has to enter afresh; the call after
    // the checks ends it for the misses.
    EXPECT_EQ(SymbolEditButtonIn(c.x, c.y, 400, 400), c.ends);
    EXPECT_EQ(globals->SymbolEditMode == 0, c.ends);
    EndSymbolEdit();
  }
  EXPECT_FALSE(SymbolEditButtonIn(395, 395, 400, 400)) << "nothing happens outside the mode";
}

TEST_F(SymbolEditModeTest, DeletingADefinitionWithInstancesAsksFirst) {
  struct Case {
    const char* what;
    bool placed;
    int answer;
    bool deleted, asked;
  } cases[] = {
      {"placed, kept on no", true, 0, false, true},
      {"placed, deleted on yes", true, 1, true, true},
      {"not placed: no question", false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    SymbolClass* definition = nullptr;
    ASSERT_TRUE(SymbolClass::NewDefinition(&definition, {0, 0, 0}, "Gone"));
    EntData* member = Line({0, 0, 0}, {1, 0, 0});
    LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
    SymbolClass* instance = c.placed ? Place(definition, {5, 5, 0}) : nullptr;
    // DeleteSymbolCommand works on the definition with the current index, so it is pointed at the
    // one just made, the last. The index is worked out anew each round because the definition kept
    // in the first case still counts, and the name Gone is the same for all.
    SymbolClass::SetDefinitionIndex(static_cast<short>(SymbolClass::CountDefinitions() - 1));
    answer = c.answer;
    EXPECT_EQ(DeleteSymbolCommand(), c.deleted);
    EXPECT_EQ(!asked.empty(), c.asked);
    EXPECT_EQ(definition->Header.Deleted != 0, c.deleted);
    EXPECT_EQ(member->Header.Deleted != 0, c.deleted);
    if (instance) {
      EXPECT_EQ(instance->Header.Deleted, 0) << "instances stay";
    }
  }
  // The index is set through a static call and outlives the fixture, so it goes back to the first
  // definition for later tests.
  SymbolClass::SetDefinitionIndex(0);
}

// A member replaced from the Feature Tree: copies of the selected entities
// join the definition (the originals stay free), the old member goes, one
// undo step takes it all back, and the layers are as they were.
TEST_F(SymbolEditModeTest, AMemberIsReplacedByCopiesOfTheSelectionInOneUndoStep) {
  const LayerId parts = gLayers->CreateLayer("Parts", kRootLayer, false);
  gLayers->SetLayerShown(parts, true);
  gLayers->SetCurrentLayer(parts);
  SymbolClass* definition = nullptr;
  ASSERT_TRUE(SymbolClass::NewDefinition(&definition, {0, 0, 0}, "Valve"));
  definition->Header.LayerId = kSymbolStoreLayer;
  definition->Header.Member = 1;
  EntData* old = Line({0, 0, 0}, {1, 1, 0});
  old->Header.LayerId = kSymbolStoreLayer;
  old->Header.Member = 1;
  LINK_AddLink(old, definition, LINK_SYMBOL, 0, 3);
  SymbolClass* placed = Place(definition, {10, 0, 0});
  EntData* picked = Line({0, 0, 0}, {5, 0, 0});
  picked->Header.LayerId = parts;
  gSelect->Select(picked, 1, 1, 0);
  // Counted beforehand since building the scene may have recorded groups of its own; only the
  // difference of one matters.
  const short groups = gUndo->CountUndoGroups();

  EXPECT_EQ(ReplaceSymbolMember(old, placed), 1) << "an instance's definition is meant";
  EXPECT_TRUE(old->Header.Deleted);
  const std::vector<EntData*> members = definition->Members();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_NE(members[0], picked) << "a copy joins, the picked line stays free";
  EXPECT_EQ(members[0]->Header.LayerId, kSymbolStoreLayer);
  EXPECT_EQ(members[0]->Header.Member, 1);
  EXPECT_EQ(LINK_FindLink(picked, definition, LINK_SYMBOL), nullptr);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(gLayers->CurrentLayerId(), parts);
  EXPECT_TRUE(gLayers->TestLayerState(parts, LAYER_SHOWN));
  ASSERT_TRUE(placed->EnsureExtents());
  // The instance stands at 10 and the picked line reaches 5; the old member would have given 11.
  EXPECT_DOUBLE_EQ(placed->Extents->Max.x, 15) << "the instance shows the new member";

  gUndo->PerformUndo(0);
  EXPECT_FALSE(old->Header.Deleted);
  // One undo must remove the copy and bring the old line back, so the list is compared whole.
  EXPECT_EQ(definition->Members(), (std::vector<EntData*>{old}));
}

}  // namespace
