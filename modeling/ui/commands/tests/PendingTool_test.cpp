// The pending command pair and the palette loops' decision, without
// windows: palettes are put into the table directly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "testing/log_capture.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Each test gets an AppContext of its own with the command pair (100, 0), no remembered pair and
// an empty PaletteTable. The table holds plain pointers, while `owned` keeps the palettes alive. A
// parent must be in the table before a sub-palette can be attached to it, so Add comes before
// AddSub.
class PendingTool : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = globals;
    globals = new AppContext;
    globals->CommandGroup = 100;
    globals->CommandItem = 0;
    globals->PendingAction = kDocActionNone;
    ToolChanged = 0;
    QuitRequested = 0;
    ResetRememberedToolCommand();
    PaletteTable.fill(nullptr);
  }
  void TearDown() override {
    // The table is emptied while the palettes still live: `owned` goes with the fixture, after
    // TearDown, and the table outlasts both.
    PaletteTable.fill(nullptr);
    delete globals;
    globals = saved;
    ToolChanged = 0;
    QuitRequested = 0;
  }
  // A registered palette of the group with `items` tools whose values are
  // their indexes (or the given values).
  PopUpClass* Add(short group, short items, std::vector<short> values = {}) {
    auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
    p->SetButtonSize(0, 30, 24);
    for (short i = 0; i < items; ++i) p->AddTool(static_cast<short>(100 + i), "", "", "");
    for (short i = 0; i < items; ++i)
      p->SetItemValue(i, values.empty() ? i : values[static_cast<std::size_t>(i)]);
    p->SetMenuId(group);
    return Register(std::move(p));
  }
  PopUpClass* AddSub(short parentGroup, short parentItem, short group, short items) {
    auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
    p->SetButtonSize(0, 30, 24);
    for (short i = 0; i < items; ++i) p->AddTool(static_cast<short>(200 + i), "", "", "");
    // Attaching also gives the palette its group. SetMenuId would be refused from here on, as it
    // needs a palette without a parent.
    p->AttachToMenu(parentGroup, parentItem, group);
    return Register(std::move(p));
  }
  // Selects the first item and puts the palette into the first free slot.
  PopUpClass* Register(std::unique_ptr<PopUpClass> p) {
    p->Selection = 0;
    for (auto& slot : PaletteTable)
      if (!slot) {
        // The plain pointer stays good when the unique_ptr moves into `owned` and when that vector
        // grows, since the palette itself does not move.
        slot = p.get();
        break;
      }
    owned.push_back(std::move(p));
    return owned.back().get();
  }
  void ExpectPair(short group, short item) const {
    EXPECT_EQ(globals->CommandGroup, group);
    EXPECT_EQ(globals->CommandItem, item);
  }
  AppContext* saved = nullptr;
  std::vector<std::unique_ptr<PopUpClass>> owned;
};

// Posting (0, 0) goes back to the remembered pair and does not change what is remembered. From
// (100, 4), posting (120, 2) remembers (100, 4); the first (0, 0) restores it and the second gives
// (100, 4) again, not (120, 2).
TEST_F(PendingTool, PostedPairsAndTheRememberedPair) {
  struct Step {
    short group, item;
    short wantGroup, wantItem;
  };
  struct Case {
    const char* what;
    short startGroup, startItem;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"(0, 0) before any other post", 100, 0, {{0, 0, 0, 0}}},
      {"(0, 0) brings back the pair before the last post, again and again",
       100,
       4,
       {{120, 2, 120, 2}, {0, 0, 100, 4}, {0, 0, 100, 4}}},
      {"(0, 3) is an ordinary pair", 100, 4, {{0, 3, 0, 3}, {0, 0, 100, 4}}},
      {"each post remembers the pair it replaces", 100, 1, {{100, 5, 100, 5}, {130, 2, 130, 2}, {0, 0, 100, 5}}},
  };
  for (const Case& c : cases) {
    ResetRememberedToolCommand();
    // The start pair is written directly, so it is not remembered until a step replaces it. That
    // is why (0, 0) as the first post gives (0, 0) and not the start pair (100, 0).
    globals->CommandGroup = c.startGroup;
    globals->CommandItem = c.startItem;
    for (const Step& s : c.steps) {
      ToolChanged = 0;
      PostToolCommand(s.group, s.item);
      EXPECT_EQ(ToolChanged, 1) << c.what;
      EXPECT_EQ(globals->CommandGroup, s.wantGroup) << c.what;
      EXPECT_EQ(globals->CommandItem, s.wantItem) << c.what;
    }
  }
}

TEST_F(PendingTool, PostingSelectsTheItemOfItsPalette) {
  PopUpClass* main = Add(100, 13);
  PostToolCommand(100, 6);
  EXPECT_EQ(main->Selection, 6);
  EXPECT_EQ(main->SelectionFlag, 0);
  SelectMainTool();
  ExpectPair(100, 0);
  EXPECT_EQ(main->Selection, 0);
  // The post of (100, 6) remembered the pair from SetUp, (100, 0). Had SelectMainTool remembered
  // the pair it replaced, the item here would be 6.
  short g = -1, i = -1;
  RememberedToolCommand(&g, &i);
  EXPECT_EQ(g, 100) << "SelectMainTool leaves the remembered pair alone";
  EXPECT_EQ(i, 0);
}

// WaitNextTool lowers ToolChanged to 0 when the pending pair still belongs to the palette, and its
// loop goes on; a 1 left standing ends it. A sub-palette needs both the parent's group and the
// parent's selection: the one on item 3 goes on with (group 100, selection 3) and ends with
// selection 2. A pending close or quit, or QuitRequested, ends the loop even when the group
// matches.
TEST_F(PendingTool, WaitNextToolKeepsOrEndsTheLoop) {
  enum Which { Main, SubOfItem3, SubOfItem0, SolidSub };
  struct Case {
    const char* what;
    Which palette;
    std::uint8_t toolChanged;
    short group;
    short parentSelection;
    short pending;
    std::uint8_t quit;
    std::uint8_t want;
  };
  const Case cases[] = {
      {"own group lowers the byte", Main, 1, 100, 0, kDocActionNone, 0, 0},
      {"own group lowers even an abort", Main, 2, 100, 0, kDocActionNone, 0, 0},
      {"another group ends the loop", Main, 1, 120, 0, kDocActionNone, 0, 1},
      {"nothing changed", Main, 0, 120, 0, kDocActionNone, 0, 0},
      {"a close waits", Main, 1, 100, 0, kDocActionClose, 0, 1},
      {"a quit waits", SubOfItem3, 1, 100, 3, kDocActionQuit, 0, 1},
      {"quitting", Main, 1, 100, 0, kDocActionNone, 1, 1},
      {"no pending action at 0", Main, 1, 100, 0, 0, 0, 0},
      {"sub-palette whose item is selected", SubOfItem3, 1, 100, 3, kDocActionNone, 0, 0},
      {"sub-palette whose item is not selected", SubOfItem3, 1, 100, 2, kDocActionNone, 0, 1},
      {"sub-palette of another group", SubOfItem3, 1, 120, 3, kDocActionNone, 0, 1},
      {"sub-palette of the item with value 0", SubOfItem0, 1, 100, 0, kDocActionNone, 0, 1},
      {"solid sub-palette: groups and items differ", SolidSub, 1, 130, 0, kDocActionNone, 0, 1},
  };
  for (const Case& c : cases) {
    // The slots are cleared before the palettes they point to are freed; the new set then fills
    // the table from its first slot.
    PaletteTable.fill(nullptr);
    owned.clear();
    PopUpClass* main = Add(100, 13);
    PopUpClass* solids = Add(130, 5, {25, 26, 27, 28, 29});
    PopUpClass* sub3 = AddSub(100, 3, 3, 4);
    PopUpClass* sub0 = AddSub(100, 0, 0, 4);
    // This sub-palette has group 25, the value of its parent's item 0, whereas sub3 has 3 as
    // group, item index and item value alike. Its loop ends although group 130 is pending and item
    // 0 is selected.
    PopUpClass* solidSub = AddSub(130, 0, 25, 3);
    main->Selection = c.parentSelection;
    solids->Selection = c.parentSelection;
    PopUpClass* subject = c.palette == Main ? main : c.palette == SubOfItem3 ? sub3 : c.palette == SubOfItem0 ? sub0 : solidSub;
    ToolChanged = c.toolChanged;
    QuitRequested = c.quit;
    globals->CommandGroup = c.group;
    globals->PendingAction = c.pending;
    subject->WaitNextTool();
    EXPECT_EQ(ToolChanged, c.want) << c.what;
    QuitRequested = 0;
  }
}

// Esc chose no tool: a palette loop of the same group ends, so that the
// command dispatcher answers it; a tool chosen after it runs.
TEST_F(PendingTool, AnEscWaitingEndsThePaletteLoopsOfItsGroup) {
  PopUpClass* main = Add(100, 13);
  PopUpClass* sub = AddSub(100, 1, 1, 5);
  // Item 1 is the one the sub-palette hangs on. With another item selected its loop would end
  // anyway, and the first expectation would prove nothing about Esc.
  main->Selection = 1;
  for (PopUpClass* subject : {main, sub}) {
    ToolChanged = 1;
    globals->EscapePressed = 1;
    subject->WaitNextTool();
    EXPECT_EQ(ToolChanged, 1) << "the loop ends";
    PostToolCommand(100, 1);
    EXPECT_EQ(globals->EscapePressed, 0) << "the tool chosen after it";
    subject->WaitNextTool();
    EXPECT_EQ(ToolChanged, 0) << "runs";
  }
}

// Three kinds of press: item 5 of group 115 only marks itself, so the pair stays (100, 0); item 2
// is a command and writes (115, 2); item 2 of the sub-palette writes its parent's pair (100, 4),
// and the 2 is kept only in the sub-palette's own Selection.
TEST_F(PendingTool, PressesOnPalettes) {
  PopUpClass* main = Add(100, 13);
  PopUpClass* view = Add(115, 8);
  PopUpClass* sub = AddSub(100, 4, 4, 3);
  main->IsActive = 1;
  main->IsShown = 1;

  PopUpClass::OnSelect(view, 5);
  EXPECT_EQ(view->Selection, 5);
  ExpectPair(100, 0);
  EXPECT_EQ(main->IsActive, 1) << "a mark-only item leaves other marks alone";

  PopUpClass::OnSelect(view, 2);
  ExpectPair(115, 2);
  EXPECT_EQ(main->IsActive, 0);

  PopUpClass::OnSelect(sub, 2);
  EXPECT_EQ(sub->Selection, 2);
  ExpectPair(100, 4);
  EXPECT_EQ(main->Selection, 4) << "the parent's item that stands for the sub-palette";
  EXPECT_EQ(ToolChanged, 0) << "the press handling raises the byte, not the selection";
}

// Values are compared without their sign, and the pair receives the item's index, not its value:
// 17 finds -17 at index 1 and gives (120, 1).
TEST_F(PendingTool, SelectCommandMatchesMagnitudes) {
  PopUpClass* p = Add(120, 4, {16, -17, -1, 19});
  EXPECT_EQ(PopUpClass::SelectCommand(120, 17), 1);
  ExpectPair(120, 1);
  EXPECT_EQ(p->Selection, 1);
  EXPECT_EQ(PopUpClass::SelectCommand(120, 1), 0) << "an unset value (-1) matches nothing";
  EXPECT_EQ(PopUpClass::SelectCommand(121, 16), 0);
  // Item 3 does have the value 19, so it is the raised flag that makes SelectCommand return 0.
  // TearDown does not lower it, so the test does.
  PopOutTracking = 1;
  EXPECT_EQ(PopUpClass::SelectCommand(120, 19), 0);
  PopOutTracking = 0;
  EXPECT_EQ(PopUpClass::FindItemByValue(120, 17), 1);
  EXPECT_EQ(PopUpClass::FindItemByValue(120, 18), -1);
  EXPECT_EQ(PopUpClass::FindItemByValue(99, 16), -1);
}

TEST_F(PendingTool, SubPaletteItemsAndBadSelections) {
  PopUpClass* main = Add(100, 13);
  PopUpClass* sub = AddSub(100, 7, 7, 3);
  SelectSubPaletteItem(100, 7, 2);
  EXPECT_EQ(sub->Selection, 2);
  EXPECT_EQ(main->Selection, 0) << "no command is written";
  zoltest::LogCapture log;
  SelectSubPaletteItem(100, 40, 1);
  EXPECT_TRUE(log.Contains("i_id<GetNumItems()"));
  // -1 is the one negative selection accepted. A refused value is reported and the earlier
  // selection stays.
  main->SetSelection(-5);
  EXPECT_TRUE(log.Contains("(i_sel >= 0)||(i_sel == -1)"));
  EXPECT_EQ(main->Selection, 0);
}

TEST_F(PendingTool, OpensTheSubPaletteOfTheCurrentItem) {
  PopUpClass* main = Add(100, 13);
  PopUpClass* sub = AddSub(100, 4, 4, 3);
  main->SetItemValue(2, -1);
  struct Case {
    short selection;
    bool opens;
  };
  // Item 4 has a sub-palette, item 2 carries the unset value -1, and item 3 has a value but no
  // sub-palette.
  for (const Case c : {Case{4, true}, Case{2, false}, Case{3, false}}) {
    // Without this the flags raised by the first case would still be up in the next two.
    sub->IsActive = sub->IsShown = 0;
    main->Selection = c.selection;
    globals->CommandGroup = 100;
    OpenCurrentSubPalette();
    EXPECT_EQ(sub->IsActive == 1 && sub->IsShown == 1, c.opens) << c.selection;
  }
  zoltest::LogCapture log;
  main->Selection = 20;
  OpenCurrentSubPalette();
  EXPECT_TRUE(log.Contains("i_id<GetNumItems()"));
}

// A refused attach logs the condition that failed and leaves both sides as they were. No palette
// of group 55 is registered, and item 5 is out of range because the parent has two items.
TEST_F(PendingTool, AttachingNeedsARegisteredParentItem) {
  PopUpClass* main = Add(100, 2);
  struct Case {
    short parentGroup, parentItem;
    const char* report;
  };
  const Case cases[] = {{55, 0, "0!=parent"},
                        {100, 5, "i_parent_item_id<parent->GetNumItems()"},
                        {-1, 0, "-1!=i_parent_menu_id"},
                        {100, -2, "i_parent_item_id>=0"}};
  for (const Case& c : cases) {
    PopUpClass orphan(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
    zoltest::LogCapture log;
    orphan.AttachToMenu(c.parentGroup, c.parentItem, 9);
    EXPECT_TRUE(log.Contains(c.report)) << c.report;
    EXPECT_EQ(orphan.ParentId, -1);
    EXPECT_EQ(orphan.MenuId, 0);
    EXPECT_EQ(main->ChildId[0], -1);
  }
  PopUpClass first(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
  // A successful attach writes the child's group into ChildId at the parent's item. An entry other
  // than -1 is taken, so the second palette, with group 2, is refused and the 1 stays.
  first.AttachToMenu(100, 1, 1);
  EXPECT_EQ(main->ChildId[1], 1);
  PopUpClass second(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
  zoltest::LogCapture log;
  second.AttachToMenu(100, 1, 2);
  EXPECT_TRUE(log.Contains("-1==parent->ChildId[i_parent_item_id]"));
  EXPECT_EQ(main->ChildId[1], 1);
  first.SetMenuId(5);
  EXPECT_TRUE(log.Contains("-1==ParentId")) << "a sub-palette keeps its group";
  EXPECT_EQ(first.MenuId, 1);
}

}  // namespace
