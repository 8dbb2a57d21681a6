// The tree model and the tree control: nesting, flags and icons inherited
// from the trees above, lazy filling, check boxes with a mixed state, rows,
// selection, keys, clicks and renaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolTree.h"
#include "ui/zolTreeControl.h"

namespace {

using uitest::Box;

// An item that fills its children only when it is first expanded.
class LazyItem : public zolTreeItem {
 public:
  LazyItem(const char* text, int children) : zolTreeItem(text), toFill(children) {}
  // Counts each request but fills only once: toFill runs down to 0 in the first call, so later
  // expansions raise expansions without adding children.
  void OnExpanding() override {
    ++expansions;
    for (; toFill > 0; --toFill) AddChild(new zolTreeItem("child"), true);
  }
  int toFill;
  int expansions = 0;
};

class RenamableItem : public zolTreeItem {
 public:
  using zolTreeItem::zolTreeItem;
  // A nonzero answer lets a click on an already selected item begin renaming.
  std::int16_t ClickStartsEdit(const zolRect&) override { return 1; }
};

// Appends a top-level item and hands back the pointer from AddItem, so tests can keep using the
// item after the tree has it.
zolTreeItem* Add(zolTree& tree, const char* text, std::uint32_t data = 0) {
  return tree.AddItem(new zolTreeItem(text, data), true);
}

// A flag is looked up from the item outwards, and the first level marked kTreeOwnFlags ends the
// search with its own value. The last two cases show that setting the highlight on an item counts
// only together with that mark.
TEST(zolTree, FlagsAreInheritedUnlessOwn) {
  struct Case {
    std::uint32_t rootFlags, childTreeFlags, itemFlags;
    bool ownOnly, expected;
  } cases[] = {
      {kTreeWideHighlight, 0, 0, false, true},                                 // from the top-level tree
      {kTreeWideHighlight, 0, 0, true, false},                                 // own only
      {kTreeWideHighlight, kTreeOwnFlags, 0, false, false},                    // the child tree stops it
      {kTreeWideHighlight, 0, kTreeOwnFlags, false, false},                    // the item stops it
      {kTreeWideHighlight, 0, kTreeItalic, false, false},                      // italic implies own flags
      {0, 0, kTreeWideHighlight, false, false},                                // no own bit: the trees decide
      {0, 0, kTreeWideHighlight | kTreeOwnFlags, false, true},
  };
  for (const Case& c : cases) {
    zolTree root;
    zolTreeItem* parent = Add(root, "parent");
    // Adding the child also creates the parent's child tree, so this must come before the flags
    // are set through ChildTree().
    zolTreeItem* item = parent->AddChild(new zolTreeItem("item"), true);
    root.SetFlags(c.rootFlags);
    parent->ChildTree()->SetFlags(c.childTreeFlags);
    item->SetFlags(c.itemFlags);
    EXPECT_EQ(item->TestFlags(kTreeWideHighlight, c.ownOnly), c.expected)
        << c.rootFlags << "/" << c.childTreeFlags << "/" << c.itemFlags;
  }
}

// Icons are resolved separately for open and closed. The closed one for child passes the child
// tree and the parent, both without one, and ends at the root's default 8. The open one stops
// earlier, at the parent's 30.
TEST(zolTree, IconsComeFromTheNearestSource) {
  zolTree root(7, 8);
  zolTreeItem* parent = root.AddItem(new zolTreeItem("p", 0, 30, 0), true);
  zolTreeItem* child = parent->AddChild(new zolTreeItem("c"), true);
  EXPECT_EQ(parent->GetOpenIcon(true), 30u);
  EXPECT_EQ(parent->GetClosedIcon(true), 8u) << "the tree's default fills the missing one";
  EXPECT_EQ(child->GetOpenIcon(true), 30u) << "the child tree has no default: the parent item's icon";
  EXPECT_EQ(child->GetClosedIcon(true), 8u);
  // With false only the item's own icon counts, and 0 means it has none.
  EXPECT_EQ(child->GetOpenIcon(false), 0u);
}

// SetExpanded returns the state before the call when there is a child tree, reports a change
// through its last argument, and calls OnExpanding each time the item goes from collapsed to
// expanded.
TEST(zolTree, LazyExpansionAndCounting) {
  zolTree root;
  auto* lazy = static_cast<LazyItem*>(root.AddItem(new LazyItem("lazy", 3), true));
  bool changed = true;
  EXPECT_TRUE(lazy->SetExpanded(true, false, &changed)) << "no child tree: the requested state comes back";
  EXPECT_EQ(lazy->expansions, 0);
  EXPECT_FALSE(lazy->IsExpanded()) << "nothing stored without a child tree";

  lazy->SetChildren(new zolTree, false);  // an empty child tree is enough to be asked
  EXPECT_FALSE(lazy->SetExpanded(true, false, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(lazy->expansions, 1);
  // The lazy item and its three new children.
  EXPECT_EQ(root.CountItems(true), 4);
  // Marks a child that is about to be hidden, so the two searches below differ only in whether
  // they enter collapsed branches.
  lazy->ChildTree()->GetItem(1)->SetData(42);
  lazy->SetExpanded(false, false);
  EXPECT_EQ(root.CountItems(true), 1) << "children of a collapsed item are not counted";
  EXPECT_EQ(root.FindItemByData(42, true, false, false), nullptr);
  EXPECT_EQ(root.FindItemByData(42, true, true, false), lazy->ChildTree()->GetItem(1));
  lazy->SetExpanded(true, false);
  // Expanding again asks the item a second time, which is why an item that fills itself must
  // remember that it has already done so.
  EXPECT_EQ(lazy->expansions, 2);
  EXPECT_EQ(root.CountItems(true), 4) << "a second expansion fills nothing more";
}

TEST(zolTree, MovesStopAtTheEndsAndDeletingFreesTheSubtree) {
  zolTree root;
  zolTreeItem* a = Add(root, "a");
  zolTreeItem* b = Add(root, "b");
  // Moving the first item up or the last one down is ignored instead of wrapping round.
  root.MoveItemUp(a);
  root.MoveItemDown(b);
  EXPECT_EQ(root.GetItem(0), a);
  EXPECT_EQ(root.GetItem(1), b);
  root.MoveItemDown(a);
  EXPECT_EQ(root.GetItem(0), b);
  // An index past the end gives null.
  EXPECT_EQ(root.GetItem(2), nullptr);
  // Each pass hangs a new item below the previous one. Top-level items have depth 0, so the last
  // one is at depth 1000, and DeleteAll must cope with a chain that deep.
  for (int i = 0; i < 1000; ++i) a = a->AddChild(new zolTreeItem("deep"), true);
  EXPECT_EQ(a->GetDepth(), 1000);
  EXPECT_EQ(a->GetRootTree(), &root);
  // After this neither a nor b may be used, so only the tree's own count is read.
  root.DeleteAll();
  EXPECT_EQ(root.Count(), 0);
}

// Clearing must reach selected items in branches that are not on view, and the root's count of
// selections below it must stay right when an item changes parent.
TEST(zolTree, ClearSelectionFindsSelectionsInCollapsedAndMovedBranches) {
  zolTree root;
  zolTreeItem* a = Add(root, "a");
  zolTreeItem* b = Add(root, "b");
  zolTreeItem* hidden = a->AddChild(new zolTreeItem("hidden"), true);
  hidden->SetSelected(true);  // a stays collapsed
  b->SetSelected(true);
  zolTreeItem* moved = b->AddChild(new zolTreeItem("moved"), true);
  moved->SetSelected(true);
  // Detaches the item without deleting it, so it can be added elsewhere.
  b->ChildTree()->RemoveItem(moved);
  a->AddChild(moved, true);  // the selection travels with the item
  std::vector<zolTreeItem*> cleared;
  EXPECT_TRUE(root.ClearSelection(&cleared, false));
  // Holds hidden, b and moved. Neither the collapsed state of a nor the move may lose one of them.
  EXPECT_EQ(cleared.size(), 3u);
  EXPECT_FALSE(hidden->IsSelected() || b->IsSelected() || moved->IsSelected());
  EXPECT_FALSE(root.ClearSelection(nullptr, false)) << "nothing left to clear";
  EXPECT_EQ(root.SelectedBelow(), 0);
}

TEST(zolTree, RenameIgnoresCaseOnlyChanges) {
  zolTreeItem item("Housing");
  // The comparison ignores case, so this counts as the same name and the old spelling stays.
  item.Rename("HOUSING");
  EXPECT_STREQ(item.GetText(), "Housing");
  item.Rename("Cover");
  EXPECT_STREQ(item.GetText(), "Cover");
  char small[4];
  // Four bytes hold three characters and the terminator, so "Cover" is cut to "Cov".
  EXPECT_STREQ(item.GetText(small, sizeof small), "Cov");
}

// parent (collapsed or expanded) > child > grandchild, all checked.
struct CheckCase {
  const char* name;
  bool parentExpanded;
  bool checkParentTo;
  bool childExpected, grandExpected, parentMixed, grandGreyed;
};

// A check change on a collapsed item is copied to everything below it, since the hidden children
// cannot be set one by one. An expanded item changes alone. Greying is separate from checking: in
// the expanded case the grandchild stays checked but is greyed, because an item above it is
// unchecked.
TEST(zolTreeItemChecked, StatesRunDownCollapsedBranchesOnly) {
  const CheckCase cases[] = {
      {"collapsed parent unchecked", false, false, false, false, false, true},
      {"expanded parent unchecked", true, false, true, true, false, true},
      {"collapsed parent checked again", false, true, true, true, false, false},
  };
  for (const CheckCase& c : cases) {
    zolTree root;
    auto* parent = static_cast<zolTreeItemChecked*>(root.AddItem(new zolTreeItemChecked("p", 0, true), true));
    auto* child = static_cast<zolTreeItemChecked*>(parent->AddChild(new zolTreeItemChecked("c", 0, true), true));
    auto* grand = static_cast<zolTreeItemChecked*>(child->AddChild(new zolTreeItemChecked("g", 0, true), true));
    // Set before SetChecked, because the expansion state at that moment decides whether the change
    // runs down.
    parent->SetExpanded(c.parentExpanded, false);
    parent->SetChecked(c.checkParentTo);
    EXPECT_EQ(child->IsChecked(), c.childExpected) << c.name;
    EXPECT_EQ(grand->IsChecked(), c.grandExpected) << c.name;
    EXPECT_EQ(parent->IsMixed(), c.parentMixed) << c.name;
    EXPECT_EQ(grand->IsGreyed(), c.grandGreyed) << c.name;
  }
  // A collapsed item whose grandchild alone disagrees shows the mixed mark.
  zolTree root;
  auto* parent = static_cast<zolTreeItemChecked*>(root.AddItem(new zolTreeItemChecked("p", 0, true), true));
  auto* child = static_cast<zolTreeItemChecked*>(parent->AddChild(new zolTreeItemChecked("c", 0, true), true));
  auto* grand = static_cast<zolTreeItemChecked*>(child->AddChild(new zolTreeItemChecked("g", 0, true), true));
  // The direct child still agrees with the parent, so the mixed mark depends on looking at deeper
  // levels too.
  grand->SetChecked(false);
  EXPECT_TRUE(parent->IsMixed());
  parent->SetExpanded(true, false);
  EXPECT_FALSE(parent->IsMixed()) << "an expanded item shows its children instead";
}

// ---- the control ---------------------------------------------------------------

class TreeControlTest : public uitest::ToolkitTest {
 protected:
  // Five rows of 23 pixels fit the view with room for part of a sixth.
  static constexpr int kViewHeight = 130;

  // Notes the item of each selection change in order, so tests can tell a new selection from a
  // repeated one. Every event is still passed to the recording base class.
  class Dialog : public uitest::RecordingDialog {
   public:
    Dialog() : RecordingDialog(0) {}
    void DoDialog(std::int32_t id, zolEvent* event) override {
      // The cast gives null for other kinds of event, which then only go to the base class.
      if (auto* change = dynamic_cast<zolEventTreeSelChange*>(event)) selections.push_back(change->item);
      RecordingDialog::DoDialog(id, event);
    }
    std::vector<zolTreeItem*> selections;
  };

  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<Dialog>();
    ASSERT_NE(dialog->GetSysObj(), 0);
    WindowShow(dialog->GetSysObj(), true);
    // Box bounds are inclusive: 10 to 209 is 200 pixels wide, and the - 1 makes the height exactly
    // kViewHeight.
    tree = new zolTreeControl(dialog.get(), 0x20000, 0, Box(10, 10, 209, 10 + kViewHeight - 1));
  }
  void TearDown() override {
    // The chooser is shared by all tree controls, and a test's chooser may refer to that test's
    // local variables, so it must not outlive the test.
    zolTreeControl::SetExpandMenuChooser(nullptr);
    dialog.reset();
    ToolkitTest::TearDown();
  }
  // Appends top-level items whose data equals their index, so items[i] is row i as long as nothing
  // is expanded. The scroll bars are updated once, after the last item.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string text = "item " + std::to_string(i);
      items.push_back(tree->AddItem(new zolTreeItem(text.c_str(), static_cast<std::uint32_t>(i)), true));
    }
    tree->UpdateScrollBars(1);
  }
  // Hands the key straight to the control without the message queue, so its effect is complete
  // when this returns.
  void Key(std::uint8_t key, std::uint32_t modifiers = 0) {
    zolEvent event(KEYDOWN, kGroupInput, tree);
    event.key = key;
    event.modifiers = modifiers;
    tree->HandleEvent(dialog.get(), &event);
  }
  // A click at a client point of the control.
  std::int16_t Click(int x, int y, std::uint32_t buttons) {
    // Mouse events carry screen coordinates, while the tests think in the control's own, hence the
    // conversion. The result is the event's handled mark.
    zolPoint p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    tree->ClientToScreen(p);
    zolEvent event(MOUSEBTN, kGroupInput, tree);
    event.cursorX = p.x;
    event.cursorY = p.y;
    event.modifiers = buttons;
    tree->HandleEvent(dialog.get(), &event);
    return event.handled;
  }
  // Regions are a snapshot in client coordinates. Fetch them again after anything that moves rows
  // or columns, such as expanding, scrolling or changing the left margin.
  zolTreeRegions Regions(const zolTreeItem* item) {
    zolTreeRegions r;
    EXPECT_TRUE(tree->GetItemRegions(item, nullptr, &r));
    return r;
  }
  static int MidX(const zolRect& r) { return (r.left + r.right) / 2; }
  static int MidY(const zolRect& r) { return (r.top + r.bottom) / 2; }

  std::unique_ptr<Dialog> dialog;
  zolTreeControl* tree = nullptr;
  std::vector<zolTreeItem*> items;
};

// With no rows each query has to answer null, -1, 0 or false, and neither keys nor painting may
// depend on a top row or a selection.
TEST_F(TreeControlTest, AnEmptyTreeAnswersNothing) {
  EXPECT_EQ(tree->GetSelection(), nullptr);
  EXPECT_EQ(tree->GetTopItem(true), nullptr);
  EXPECT_EQ(tree->GetBottomItem(true), nullptr);
  EXPECT_EQ(tree->GetNthItem(0, nullptr), nullptr);
  EXPECT_EQ(tree->ItemFromXY(5, 5, nullptr, false), nullptr);
  EXPECT_EQ(tree->GetDataIndex(0), -1);
  EXPECT_FALSE(tree->SelectByData(0));
  EXPECT_EQ(tree->GetCanvasSize(nullptr, nullptr, nullptr), 0);
  // Besides the navigation keys this sends 43 and 45, the characters '+' and '-'.
  for (std::uint8_t key : {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87, 0x88, 43, 45}) Key(key);
  tree->Repaint(1);
  uitest::Drain();
  EXPECT_TRUE(dialog->selections.empty());
}

TEST_F(TreeControlTest, RowsAreLaidOutTwentyThreePixelsApart) {
  Fill(3);
  zolRect row;
  ASSERT_TRUE(tree->GetItemRect(items[1], &row));
  // Row 1 covers pixels 23 to 45 inclusive, so y = 22 is still row 0 and y = 23 is the first pixel
  // of row 1.
  EXPECT_EQ(row.top, 23);
  EXPECT_EQ(row.bottom, 45);
  EXPECT_EQ(tree->ItemFromXY(50, 23, nullptr, false), items[1]);
  EXPECT_EQ(tree->ItemFromXY(50, 22, nullptr, false), items[0]);
  int width = 0, height = 0, average = 0;
  EXPECT_EQ(tree->GetCanvasSize(&width, &height, &average), 3);
  // Three rows of 23 pixels.
  EXPECT_EQ(height, 69);
  EXPECT_EQ(average, 23);
  const zolTreeRegions r = Regions(items[0]);
  // Expander and icon are each 22 pixels wide: 0 to 21, then 22 to 43, so the label starts at 44.
  EXPECT_EQ(r.expander.left, 0);
  EXPECT_EQ(r.expander.right, 21);
  EXPECT_EQ(r.icon.left, 22);
  EXPECT_EQ(r.label.left, 44);
}

// The steps run in order on one control, each starting from the selection and scroll position the
// last one left. Twenty rows are far more than the five that fit, so End has to scroll.
TEST_F(TreeControlTest, KeysAtBothEnds) {
  Fill(20);
  struct Step {
    std::uint8_t key;
    int selected;  // index of the item selected after the key
    bool lastVisible;
  } steps[] = {
      {0x82, -1, false},  // Up with nothing selected selects the top row
      {0x87, 0, false},   // Home
      {0x82, 0, false},   // Up on the first row: nothing
      {0x88, 19, true},   // End scrolls the last row into view
      {0x83, 19, true},   // Down on the last row keeps it
      {0x84, -2, false},  // Page Up: the top row of the view
  };
  // Replaces the -1 in the table, as a negative index skips the check of the exact item. Only the
  // Page Up step stays unchecked there, and its result is compared with the top row after the
  // loop.
  steps[0].selected = 0;
  for (const Step& s : steps) {
    Key(s.key);
    zolTreeItem* selected = tree->GetSelection();
    ASSERT_NE(selected, nullptr) << int(s.key);
    if (s.selected >= 0) {
      EXPECT_EQ(selected, items[static_cast<std::size_t>(s.selected)]) << int(s.key);
    }
    if (s.lastVisible) {
      EXPECT_TRUE(tree->IsItemVisible(items.back(), false)) << int(s.key);
    }
  }
  EXPECT_EQ(tree->GetSelection(), tree->GetTopItem(false));
  EXPECT_NE(tree->GetSelection(), items[0]) << "the view stayed scrolled";
  int selectedCount = 0;
  // Counts the flags on the items themselves, since GetSelection returns one item and would not
  // reveal a second one left selected.
  for (zolTreeItem* item : items) selectedCount += item->IsSelected() ? 1 : 0;
  EXPECT_EQ(selectedCount, 1) << "keys keep one selected item";
}

TEST_F(TreeControlTest, ArrowsExpandCollapseAndClimb) {
  Fill(2);
  zolTreeItem* child = items[0]->AddChild(new zolTreeItem("child"), true);
  tree->SelectAndShow(items[0], true);
  Key(0x81);  // Right: expand
  EXPECT_TRUE(items[0]->IsExpanded());
  Key(0x81);  // Right on an expanded item: down to its first child
  EXPECT_EQ(tree->GetSelection(), child);
  Key(0x80);  // Left on a leaf: its parent
  EXPECT_EQ(tree->GetSelection(), items[0]);
  Key(0x80);  // Left on an expanded item: collapse
  EXPECT_FALSE(items[0]->IsExpanded());
  // Ctrl with '+' expands the selected item.
  Key(43, kModCtrl);
  EXPECT_TRUE(items[0]->IsExpanded());
  // The initial SelectAndShow, the step down to the child and the step back to the parent.
  // Expanding and collapsing report no selection.
  EXPECT_EQ(dialog->selections.size(), 3u);
}

TEST_F(TreeControlTest, ClickingTheExpanderOfAnEmptyNestedBranchFillsIt) {
  Fill(1);
  items[0]->SetExpanded(true, false);
  auto* lazy = static_cast<LazyItem*>(items[0]->AddChild(new LazyItem("lazy", 2), true));
  // The call before AddChild found no child tree and so stored nothing. Only this one really opens
  // the item, which puts the lazy row on view for Regions.
  items[0]->SetExpanded(true, false);
  // An empty child tree is enough for the item to be asked for its children on expansion.
  lazy->SetChildren(new zolTree, false);
  const zolTreeRegions r = Regions(lazy);
  Click(MidX(r.expander), MidY(r.expander), kModPrimaryDown);
  EXPECT_EQ(lazy->expansions, 1);
  EXPECT_TRUE(lazy->IsExpanded());
  // The outer item, the lazy item and its two new children.
  EXPECT_EQ(tree->GetCanvasSize(nullptr, nullptr, nullptr), 4);
  EXPECT_EQ(tree->GetSelection(), nullptr) << "the expander does not select";
}

TEST_F(TreeControlTest, ClicksSelectOnlyOnIconAndLabelAndASecondClickRenames) {
  auto* item = static_cast<RenamableItem*>(tree->AddItem(new RenamableItem("old"), true));
  // Selecting does not shift the columns, so one set of regions serves all the clicks here.
  zolTreeRegions r = Regions(item);
  Click(MidX(r.indent) + 30, MidY(r.label), 0);  // no button: nothing
  EXPECT_EQ(tree->GetSelection(), nullptr);
  // The right edge is inclusive, so this is the last pixel that still belongs to the label.
  Click(r.label.right, MidY(r.label), kModPrimaryDown);
  EXPECT_EQ(dialog->selections.size(), 1u) << "the label reaches the row's right end";
  Click(MidX(r.icon), MidY(r.icon), kModPrimaryDown);
  EXPECT_EQ(dialog->selections.size(), 1u) << "already selected: no new selection";
  EXPECT_TRUE(tree->EditPending()) << "the second click starts the delayed rename";
  tree->EndInPlaceEdit(0);
  EXPECT_EQ(tree->SetEditText("new"), 1);
  EXPECT_STREQ(item->GetText(), "new");
}

// On a check item a click on the label both toggles and selects, a click in the margin only
// toggles, and a click on the expander does neither.
TEST_F(TreeControlTest, CheckItemsToggleAnywhereButTheExpander) {
  auto* item = static_cast<zolTreeItemChecked*>(tree->AddItem(new zolTreeItemChecked("c", 0, false), true));
  item->AddChild(new zolTreeItemChecked("child", 0, false), true);
  // By default the expander starts at pixel 0, leaving no margin to click. The margin moves the
  // other columns right, so it must be set before the regions are read.
  tree->SetLeftMargin(22);
  const zolTreeRegions r = Regions(item);
  Click(MidX(r.leftMargin), MidY(r.leftMargin), kModPrimaryDown);
  EXPECT_TRUE(item->IsChecked());
  EXPECT_FALSE(item->IsSelected()) << "the check box does not select";
  Click(MidX(r.expander), MidY(r.expander), kModPrimaryDown);
  EXPECT_TRUE(item->IsChecked()) << "the expander toggles expansion only";
  EXPECT_TRUE(item->IsExpanded());
  Click(MidX(r.label), MidY(r.label), kModPrimaryDown);
  EXPECT_FALSE(item->IsChecked());
  EXPECT_TRUE(item->IsSelected());
}

// A secondary click on the expander asks the chooser what to do. On an item without children it is
// still marked handled, but the chooser is not called.
TEST_F(TreeControlTest, ContextClicksOnTheExpander) {
  Fill(2);
  items[0]->AddChild(new zolTreeItem("child"), true);
  int menus = 0;
  // Stands in for the menu, which would otherwise wait for a user. It captures menus by reference,
  // so TearDown has to remove it.
  zolTreeControl::SetExpandMenuChooser([&] {
    ++menus;
    return 3;  // expand the whole subtree
  });
  const zolTreeRegions leaf = Regions(items[1]);
  EXPECT_EQ(Click(MidX(leaf.expander), MidY(leaf.expander), kModSecondaryDown), 1);
  EXPECT_EQ(menus, 0) << "no menu without children, but handled";
  const zolTreeRegions r = Regions(items[0]);
  Click(MidX(r.expander), MidY(r.expander), kModSecondaryDown);
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(items[0]->IsExpanded());
}

// An item in a collapsed branch has no row to show. The search by data fails there without
// expanding the branch, touching the selection or sending an event.
TEST_F(TreeControlTest, SelectingByDataInACollapsedBranchChangesNothing) {
  Fill(1);
  items[0]->AddChild(new zolTreeItem("hidden", 77), true);
  EXPECT_FALSE(tree->SelectByData(77));
  EXPECT_EQ(tree->GetSelection(), nullptr);
  EXPECT_TRUE(dialog->selections.empty());
}

// A tip joins the actions open at that point with " / ". It changes with the item's state: the
// expander's text differs between collapsed and expanded, and the label gains a first part once
// the item is selected.
TEST_F(TreeControlTest, TipsNameWhatAClickWouldDo) {
  Fill(2);
  items[0]->AddChild(new zolTreeItem("child"), true);
  items[1]->SetToolTip("own tip", 5);
  auto tipAt = [&](const zolRect& region) {
    zolPoint p{static_cast<std::int16_t>(MidX(region)), static_cast<std::int16_t>(MidY(region))};
    tree->ClientToScreen(p);
    const char* tip = tree->GetToolTipText(p.x, p.y);
    // A null tip is turned into visible text first, because building a std::string from null is
    // undefined.
    return std::string(tip ? tip : "(none)");
  };
  const std::string rename = LanguageText(3219);
  EXPECT_EQ(tipAt(Regions(items[0]).expander), LanguageText(3221) + " / " + rename) << "collapsed";
  // Expanding inserts a row below items[0], so the regions are fetched anew for each check.
  items[0]->SetExpanded(true, false);
  EXPECT_EQ(tipAt(Regions(items[0]).expander), LanguageText(3220) + " / " + rename) << "expanded";
  EXPECT_EQ(tipAt(Regions(items[0]).label), rename);
  tree->SelectAndShow(items[0], true);
  EXPECT_EQ(tipAt(Regions(items[0]).label), LanguageText(3218) + " / " + rename);
  EXPECT_EQ(tipAt(Regions(items[0]).icon), "(none)");
  EXPECT_EQ(tipAt(Regions(items[1]).icon), "own tip") << "the item's own tip comes first";
}

// One notch towards the user scrolls down a single row and one away scrolls back. Each direction
// gets its own event, so the second does not start out marked as handled.
TEST_F(TreeControlTest, WheelMovesOneRow) {
  Fill(20);
  zolEvent back(MOUSEWHEEL, kGroupInput, tree);
  back.modifiers = kModWheelToward;
  tree->HandleEvent(dialog.get(), &back);
  EXPECT_EQ(tree->GetTopItem(false), items[1]);
  zolEvent forward(MOUSEWHEEL, kGroupInput, tree);
  forward.modifiers = kModWheelAway;
  tree->HandleEvent(dialog.get(), &forward);
  EXPECT_EQ(tree->GetTopItem(false), items[0]);
}

}  // namespace
