// What the Feature Tree shows for a selection: solids as the states of their
// chain under the history object, curves with the curves they were made
// from, cycles shown once, the render and output groups, the link counts,
// pictures and state marks of the nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MaterialClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "dialogs/DEFeatTreeBuild.h"
#include "dialogs/DEFeatTreeCommands.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolTreeControl.h"
#include "windows/system/ShellGlobals.h"

namespace {

// The two are not interchangeable: kMadeFrom goes in as the link's type, like LINK_DIMENSION,
// while kChain is the last argument of LINK_AddLink, where the other links pass 1.
constexpr std::uint8_t kMadeFrom = 12, kChain = 4;

// The fixture points the globals at its own context, entity list and selection. A test makes
// entities in the list, links and selects them, opens the tree with DesignExplorerCommand(1, 1)
// and compares Rows with the expected text.
class FeatureTreeBuildTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    savedGlobals_ = globals;
    globals = &app_;
    app_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    savedSelect_ = gSelect;
    gSelect = &select_;
  }
  void TearDown() override {
    // The dialogs close first, while the globals still lead to this test's entities. The list is
    // cleared before gEntList goes back to the saved one.
    EntEditDlgCommand(0);
    DesignExplorerCommand(0, 0);
    gSelect = savedSelect_;
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  LineClass* Line(const char* name) {
    // Every line has the same two points, so only names and links tell them apart in the tree.
    const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
    auto* line = new LineClass(ends, 2);
    line->SetName(name);
    list_.Append(line);
    return line;
  }
  SolidClass* Solid(const char* name, std::uint8_t subtype, EntData* previous = nullptr) {
    auto* solid = new SolidClass();
    solid->Header.SubType = subtype;
    solid->SetName(name);
    list_.Append(solid);
    // The earlier state comes first in the link and the later one second. Swapped, the chain would
    // run backwards.
    if (previous) LINK_AddLink(previous, solid, 49, 0, kChain);
    return solid;
  }
  void Select(std::initializer_list<EntData*> entities) {
    bool first = true;
    for (EntData* e : entities) {
      select_.Select(e, first ? 1 : 0, 1, 0);
      first = false;
    }
  }
  // The tree as the user reads it: one row per node, indented by its depth,
  // with its label and picture (solids without bodies fail their rebuilds:
  // the state marks are looked at by a test of their own).
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    zolDEObjectsCtlPgC* page = FeatureTreePage();
    // Without an open tree there are no rows, so a comparison fails instead of crashing.
    if (!page || !page->Tree()) return rows;
    Describe(page->Tree()->GetTree(), 0, rows);
    return rows;
  }
  static void Describe(const zolTree& tree, int depth, std::vector<std::string>& rows) {
    for (const zolTreeItem* item : tree.Items()) {
      std::string row(static_cast<std::size_t>(depth) * 2, ' ');
      if (item->Prefix()) row += item->Prefix();
      row += item->GetText();
      if (item->Suffix()) row += item->Suffix();
      row += " #" + std::to_string(item->GetOpenIcon(false));
      rows.push_back(row);
      // Child trees are described whether or not their node is expanded, so the rows also hold
      // what a collapsed node hides.
      if (item->ChildTree()) Describe(*item->ChildTree(), depth + 1, rows);
    }
  }
  // Gives the first node of the entity, which can have several when it is its own ancestor. The
  // page must be open, as it is used without a check.
  static zolDEObjsTreeItem* NodeOf(const EntData* e) {
    for (const auto& node : FeatureTreePage()->Nodes())
      if (node.entityId == e->Header.EntityId) return node.item;
    return nullptr;
  }

  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(FeatureTreeBuildTest, ASolidShowsTheStatesOfItsChainLatestFirstUnderItsHistory) {
  SolidClass* block = Solid("Block", 1);
  SolidClass* fillet = Solid("Fillet", 200, block);
  SolidClass* hole = Solid("Hole", 212, fillet);
  // The selected solid is the middle of the chain, and yet the states before and after it must be
  // listed too.
  Select({fillet});
  DesignExplorerCommand(1, 1);
  // The first two numbers of a label count the links into and out of the entity. Block has none in
  // and two out, one to Fillet and one to the history object that heads the tree. The third is 1
  // in these rows just where a later state follows.
  const std::vector<std::string> expected = {
      "Block [1/0/0] #297", "  Hole [1/0/0] #1071", "  Fillet [1/1/1] #1080", "  Block [0/2/1] #1058",
  };
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(NodeOf(hole)->IsExpanded() || !NodeOf(hole)->ChildTree());
}

TEST_F(FeatureTreeBuildTest, ACurveShowsItsSourcesTheLastLinkedFirst) {
  LineClass* a = Line("A");
  LineClass* b = Line("B");
  LineClass* c = Line("C");
  LINK_AddLink(a, c, kMadeFrom, 0, 1);
  LINK_AddLink(b, c, kMadeFrom, 0, 1);
  Select({c});
  DesignExplorerCommand(1, 1);
  // B was linked after A and so comes first. C has two links in, and each source has one out.
  const std::vector<std::string> expected = {"C [2/0/0] #400", "  B [0/1/0] #400", "  A [0/1/0] #400"};
  EXPECT_EQ(Rows(), expected);
}

TEST_F(FeatureTreeBuildTest, AnObjectThatIsItsOwnAncestorIsShownOnceMore) {
  LineClass* a = Line("A");
  // The links form a ring, A to B and B to A. The walk must show A again under B and stop there,
  // or it would never end.
  LineClass* b = Line("B");
  LINK_AddLink(a, b, kMadeFrom, 0, 1);
  LINK_AddLink(b, a, kMadeFrom, 0, 1);
  Select({a});
  DesignExplorerCommand(1, 1);
  const std::vector<std::string> expected = {"A [1/1/0] #400", "  B [1/1/0] #400", "    A [1/1/0] #400"};
  EXPECT_EQ(Rows(), expected);
}

TEST_F(FeatureTreeBuildTest, RenderMembersHangUnderTheNodeAloneOrInAGroup) {
  for (const int members : {1, 2}) {
    SCOPED_TRACE(members);
    // The tree, the selection and the list are emptied in this order before the next pass, so that
    // neither the tree nor the selection is left with entities of the last one.
    DesignExplorerCommand(0, 0);
    select_.DeselectAll(0);
    list_.Clear(true);
    SolidClass* block = Solid("Block", 1);
    // Block has no earlier state, so its history object is made here. It takes row 0, Block row 1,
    // and the render members start at row 2.
    EntData* history = SolidFeatureRebuild(block, 1);
    ASSERT_NE(history, nullptr);
    for (int i = 0; i < members; ++i) LINK_AddLink(block, Line(i ? "Look2" : "Look1"), LINK_RENDER_PROPS, 0, 1);
    Select({block});
    DesignExplorerCommand(1, 1);
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    if (members == 1) {
      // A lone member hangs directly under Block at depth 2: four spaces of indent and a fifth
      // from its own label.
      EXPECT_EQ(rows[2], "     Look1 [1/0/0] #400");
    } else {
      // Two members get a group node at depth 2 and move down to depth 3, which gives six spaces
      // and the label's own.
      EXPECT_EQ(rows[2], "    >>>> [+2] Render Links #296");
      EXPECT_EQ(rows[3], "       Look1 [1/0/0] #400");
      EXPECT_EQ(rows[4], "       Look2 [1/0/0] #400");
    }
  }
}

TEST_F(FeatureTreeBuildTest, TheOutputGroupComesWithTheFirstExpansionOfANodeWithChildren) {
  LineClass* a = Line("A");
  LineClass* c = Line("C");
  LineClass* dim = Line("Dim");
  LINK_AddLink(a, c, kMadeFrom, 0, 1);
  LINK_AddLink(c, dim, LINK_DIMENSION, 0, 1);
  // Lone gives A an output link as well. It shows in A's count [0/2/0], but no group may appear
  // under A.
  LINK_AddLink(a, Line("Lone"), LINK_DIMENSION, 0, 1);
  Select({c});
  DesignExplorerCommand(1, 1);
  zolDEObjsTreeItem* node = NodeOf(c);
  ASSERT_NE(node, nullptr);
  // Collapsing first makes the next call a real expansion, the moment at which the group is added.
  // The second round checks that it is not added again.
  node->SetExpanded(false, false);
  node->SetExpanded(true, false);
  node->SetExpanded(false, false);
  node->SetExpanded(true, false);
  const std::vector<std::string> expected = {
      "C [1/1/0] #400", "  A [0/2/0] #400", "  >>>> [+1] Output Links #296", "    Dim [1/0/0] #400",
  };
  EXPECT_EQ(Rows(), expected) << "once, and not for A, which has no children to expand";
}

TEST_F(FeatureTreeBuildTest, StateMarksFollowTheEntities) {
  SolidClass* block = Solid("Block", 1);
  SolidClass* fillet = Solid("Fillet", 200, block);
  Select({fillet});
  DesignExplorerCommand(1, 1);
  const struct Case {
    std::uint8_t outOfDate, rebuildState;
    // An out-of-date entity alone gets 2, and rebuild states 1 and 2 both get 3. State 3 gets 4
    // even when the entity is out of date as well. The last case checks that an earlier mark is
    // cleared again.
    std::int16_t mark;
  } cases[] = {{1, 0, 2}, {0, 1, 3}, {0, 2, 3}, {1, 3, 4}, {0, 0, 0}};
  for (const Case& c : cases) {
    fillet->Header.OutOfDate = c.outOfDate;
    fillet->data.rebuildState = c.rebuildState;
    FeatureTreeRefresh(1);
    // The node is looked up anew after each refresh, so the test does not rely on the old node
    // surviving it.
    EXPECT_EQ(NodeOf(fillet)->GetMarker(), c.mark) << int(c.outOfDate) << " " << int(c.rebuildState);
  }
}

TEST_F(FeatureTreeBuildTest, PicturesFollowKindAndSubtype) {
  const struct Case {
    int kind, subtype;
    // 6129 is the fallback picture: solid subtype 99, the light, the unclassed kind and a null
    // entity all get it. Other kinds have a default of their own, such as 400 for a line of
    // subtype 0.
    std::uint16_t icon;
  } cases[] = {
      {EntKind::kLine, 7, 127},        {EntKind::kLine, 0, 400},         {EntKind::kCircle, 9, 7004},
      {EntKind::kCircle, 2, 7000},     {EntKind::kEllipse, 3, 600},      {EntKind::kSolid, 141, 11021},
      {EntKind::kSolid, 165, 5012},    {EntKind::kSolid, 220, 6134},     {EntKind::kSolid, 99, 6129},
      {EntKind::kDimension, 86, 552},  {EntKind::kDimension, 100, 135},  {EntKind::kKernelSurface, 64, 905},
      {EntKind::kPolygon, 11, 9000},   {EntKind::kLight, 3, 6129},       {EntKind::kHatch, 0, 259},
      {EntKind::kGroup, 0, 298},       {EntKind::kAttribute, 0, 328},    {EntKind::kUnclassed, 0, 6129},
  };
  for (const Case& c : cases) {
    // A plain EntData is enough, since for these kinds the picture depends on the two header bytes
    // alone.
    EntData probe;
    probe.Header.Kind = static_cast<std::uint8_t>(c.kind);
    probe.Header.SubType = static_cast<std::uint8_t>(c.subtype);
    EXPECT_EQ(FeatureTreeNodeIcon(&probe), c.icon) << c.kind << "/" << c.subtype;
  }
  EXPECT_EQ(FeatureTreeNodeIcon(nullptr), 6129);
}

// Render-property records show whether their material covers the whole
// entity or faces, and whether it was edited.
TEST_F(FeatureTreeBuildTest, RenderPropertyRecordsShowTheirMaterial) {
  const struct Case {
    const char* what;
    bool material, wholeEntity;
    std::int16_t edited;
    // An edit changes 6138 to 6147 for a whole entity and 6149 to 6150 for faces. An edited record
    // without material gets the same picture as an edited whole entity.
    std::uint16_t icon;
  } cases[] = {
      {"whole entity", true, true, 0, 6138},  {"whole entity, edited", true, true, 1, 6147},
      {"faces", true, false, 0, 6149},         {"faces, edited", true, false, 1, 6150},
      {"no material", false, false, 1, 6147},
  };
  for (const Case& c : cases) {
    auto* material = c.material ? new zolRenderMaterial : nullptr;
    if (material) material->SetWholeEntity(c.wholeEntity);
    zolRenderProps props(material);
    props._Edited = c.edited;
    EXPECT_EQ(FeatureTreeNodeIcon(&props), c.icon) << c.what;
  }
  MaterialClass older;
  EXPECT_EQ(FeatureTreeNodeIcon(&older), 6138) << "a material entity of an older file";
}

// Choosing a node while a hole's new place is picked ends the pick: the
// interrupt byte is raised and the hole stays; outside the pick a choice
// interrupts nothing.
zolDEObjsTreeItem* gChosenDuringPick = nullptr;

TEST_F(FeatureTreeBuildTest, ChoosingANodeEndsTheHolePick) {
  SolidClass* block = Solid("Block", 1);
  SolidClass* hole = Solid("Hole", 212, block);
  const Pt3D at{1, 2, 3};
  hole->AssignPoints(&at, 1);
  Select({hole});
  DesignExplorerCommand(1, 1);
  gChosenDuringPick = NodeOf(hole);
  ASSERT_NE(gChosenDuringPick, nullptr);
  const DesignExplorerHooks saved = GetDesignExplorerHooks();
  DesignExplorerHooks hooks = saved;
  // This hook stands in for the user's pick and chooses a node in the middle of it. It captures
  // nothing, so it finds the node through the file's global. Without the interrupt it would report
  // (9, 9, 9) and return 2, and the hole would not stay at x = 1.
  hooks.pickHolePosition = [](EntData*, EntData*, Pt3D* point, int*, double*, double*) -> short {
    OnNodeSelected(gChosenDuringPick, 0);
    if (ToolChanged == kHolePickInterrupt) return 0;
    *point = Pt3D{9, 9, 9};
    return 2;
  };
  // Installed after the last ASSERT, so no early return can leave this hook behind for other
  // tests.
  SetDesignExplorerHooks(hooks);
  EXPECT_EQ(FeatureTreeMoveHole(hole, hole), 0);
  EXPECT_EQ(ToolChanged, kHolePickInterrupt);
  EXPECT_EQ(hole->Pts[0].x, 1) << "the hole stays";
  // The byte is global and keeps its value, so it is cleared before the check that a choice
  // outside a pick leaves it at 0.
  ToolChanged = 0;
  OnNodeSelected(gChosenDuringPick, 0);
  EXPECT_EQ(ToolChanged, 0);
  SetDesignExplorerHooks(saved);
}

TEST_F(FeatureTreeBuildTest, AtMost1350SelectedObjectsAreListed) {
  // The 1400 lines are unlinked, so each would be a root node of its own. The list must stop 50
  // short.
  for (int i = 0; i < 1400; ++i) select_.Select(Line("L"), i == 0 ? 1 : 0, 1, 0);
  DesignExplorerCommand(1, 1);
  EXPECT_EQ(FeatureTreePage()->Tree()->GetTree().Count(), 1350);
  select_.DeselectAll(0);
  // The tree is filled from the selection again, so with nothing selected the refresh must leave
  // no root nodes.
  FeatureTreeRefresh(0);
  EXPECT_EQ(FeatureTreePage()->Tree()->GetTree().Count(), 0);
}

}  // namespace
