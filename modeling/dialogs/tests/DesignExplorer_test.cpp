// The Design Explorer: its controller's codes in every state, the tab it
// opens on, the refresh protocol of the feature tree, and what nodes do when
// they are selected, renamed and expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/zolDesignExplorerDlgC.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolTabPgMgrControl.h"
#include "ui/zolTreeControl.h"

namespace {

class DesignExplorerTest : public uitest::ToolkitTest {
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
    IniFile(DialogSettingsFilePath()).DeleteSection(zolDesignExplorerDlgC::kName);
  }
  void TearDown() override {
    EntEditDlgCommand(0);
    DesignExplorerCommand(0, 0);
    SetFeatureTreeBuilder(nullptr);
    IniFile(DialogSettingsFilePath()).DeleteSection(zolDesignExplorerDlgC::kName);
    gSelect = savedSelect_;
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  LineClass* Line(const char* name) {
    const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
    auto* line = new LineClass(ends, 2);
    line->SetName(name);
    list_.Append(line);
    return line;
  }
  static zolDEObjectsCtlPgC* Page() { return FeatureTreePage(); }
  static zolTabPgMgrControl* Tabs() {
    return static_cast<zolDesignExplorerDlgC*>(DesignExplorerGetPage(0, 0)->GetDialog())->Tabs();
  }
  static std::int32_t CurrentPageId() {
    zolTabPgMgrControl* tabs = Tabs();
    return tabs && tabs->Pages().GetCurrentPage() ? tabs->Pages().GetCurrentPage()->GetId() : -1;
  }
  static int Rows() { return Page() && Page()->Tree() ? Page()->Tree()->GetTree().CountItems(true) : -1; }

  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(DesignExplorerTest, TheControllerAnswersWhetherTheExplorerIsOpen) {
  enum State { kAbsent, kHidden, kShown };
  const struct Case {
    State before;
    std::int16_t code;
    std::int16_t result;
    State after;
  } cases[] = {
      {kAbsent, -3, -1, kAbsent}, {kAbsent, -4, -1, kAbsent}, {kAbsent, -5, -1, kAbsent},
      {kAbsent, 0, -1, kAbsent},  {kAbsent, -1, -1, kAbsent}, {kAbsent, -6, -1, kHidden},
      {kAbsent, 1, 1, kShown},    {kAbsent, -2, 1, kShown},   {kHidden, -2, 1, kShown},
      {kShown, -2, -1, kHidden},  {kShown, -1, -1, kHidden},  {kShown, 1, 1, kShown},
      {kShown, -3, 1, kShown},    {kShown, 0, -1, kAbsent},   {kHidden, 1, 1, kShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " code " << c.code);
    DesignExplorerCommand(0, 0);
    if (c.before != kAbsent) DesignExplorerCommand(c.before == kShown ? 1 : -6, 0);
    EXPECT_EQ(DesignExplorerCommand(c.code, 0), c.result);
    const bool exists = DesignExplorerGetPage(0, 0) != nullptr;
    if (c.after == kAbsent) DesignExplorerCommand(0, 0);
    EXPECT_EQ(DesignExplorerCommand(-3, 0), c.after == kShown ? 1 : -1);
    EXPECT_TRUE(exists);
  }
}

TEST_F(DesignExplorerTest, ItOpensOnTheTabItWasLeftOnInEveryLanguage) {
  const struct Case {
    const char* stored;
    std::int32_t page;
  } cases[] = {
      {"Layer Manager", 2}, {"Feature Tree", 1}, {"", 1}, {"Drawing", 1}, {nullptr, 2},
  };
  for (const Case& c : cases) {
    const std::string stored = c.stored ? c.stored : LanguageText(3216);
    SCOPED_TRACE(stored);
    DesignExplorerCommand(0, 0);
    IniFile(DialogSettingsFilePath()).SetString(zolDesignExplorerDlgC::kName, "CurTab", stored.c_str());
    ASSERT_EQ(DesignExplorerCommand(1, 0), 1);
    EXPECT_EQ(CurrentPageId(), c.page);
    char shown[64] = {};
    TabGetCurSelText(Tabs()->GetSysObj(), shown, sizeof shown);
    EXPECT_STREQ(shown, Tabs()->Pages().GetCurrentPage()->GetName()) << "the tab strip shows the page";
  }
  DesignExplorerCommand(1, 2);
  EXPECT_EQ(CurrentPageId(), 2) << "a page asked for is shown";
  DesignExplorerCommand(0, 0);
  EXPECT_EQ(IniFile(DialogSettingsFilePath(), false).GetString(zolDesignExplorerDlgC::kName, "CurTab", ""),
            "Layer Manager");
}

TEST_F(DesignExplorerTest, OpenAtQuitMeansShownAtTheNextStart) {
  DesignExplorerCommand(1, 0);
  DesignExplorerCommand(100, 0);
  DesignExplorerCommand(0, 0);
  EXPECT_EQ(DesignExplorerCommand(99, 0), 1);
  DesignExplorerCommand(-1, 0);
  DesignExplorerCommand(100, 0);
  DesignExplorerCommand(0, 0);
  EXPECT_EQ(DesignExplorerCommand(99, 0), -1);
  EXPECT_EQ(DesignExplorerGetPage(0, 0) != nullptr, true);
  EXPECT_NE(DesignExplorerOpen(0), nullptr) << "the layer manager page, built hidden";
  EXPECT_EQ(DesignExplorerCommand(-3, 0), -1);
}

TEST_F(DesignExplorerTest, TheTreeFollowsTheSelectionOnlyWhileItIsOnScreen) {
  LineClass* a = Line("first");
  select_.Select(a, 1, 1, 0);
  DesignExplorerCommand(-6, 0);
  ASSERT_NE(Page(), nullptr);
  FeatureTreeRefresh(0);
  EXPECT_EQ(Rows(), 0) << "hidden: nothing built";
  EXPECT_TRUE(Page()->NeedsRebuild());
  DesignExplorerCommand(1, 0);
  EXPECT_EQ(Rows(), 1) << "shown: the tree catches up";
  EXPECT_FALSE(Page()->NeedsRebuild());

  LineClass* b = Line("second");
  select_.Select(b, 0, 1, 0);
  app_.FeatureTreeRefresh = 0;
  FeatureTreeRefresh(0);
  EXPECT_EQ(Rows(), 1) << "refresh off";
  app_.FeatureTreeRefresh = 1;
  app_.CurDrawWindow = -1;
  FeatureTreeRefresh(0);
  EXPECT_EQ(Rows(), 1) << "no drawing window";
  app_.CurDrawWindow = 0;
  DesignExplorerCommand(1, 2);
  FeatureTreeRefresh(0);
  EXPECT_EQ(Rows(), 1) << "another tab";
  DesignExplorerCommand(1, 1);
  EXPECT_EQ(Rows(), 2) << "the tab activated rebuilds";
  DesignExplorerCommand(-1, 0);
  FeatureTreeRefresh(2);
  EXPECT_EQ(Rows(), 0) << "emptied even while hidden";
}

TEST_F(DesignExplorerTest, NodesOfOneEntityShareExpansionAndSelection) {
  LineClass* a = Line("shared");
  LineClass* b = Line("other");
  select_.Select(a, 1, 1, 0);
  SetFeatureTreeBuilder([](zolDEObjectsCtlPgC* page) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      zolDEObjsTreeItem* node = page->AddNode(e->GetEnt(), nullptr);
      if (e->GetEnt()->Header.EntityId != gEntList->Head()->GetEnt()->Header.EntityId) {
        page->AddNode(gEntList->Head()->GetEnt(), node);  // the first entity again, as an input
      }
    }
  });
  DesignExplorerCommand(1, 0);
  ASSERT_EQ(Page()->Nodes().size(), 3u);
  zolDEObjsTreeItem* otherNode = Page()->Nodes()[1].item;
  otherNode->SetExpanded(true, false);
  Page()->DoTree(0);
  EXPECT_EQ(b->Header.TreeExpanded, 1);
  EXPECT_EQ(a->Header.TreeExpanded, 0);
  ASSERT_EQ(Page()->Nodes().size(), 3u);
  EXPECT_TRUE(Page()->Nodes()[1].item->IsExpanded()) << "kept across the rebuild";

  Page()->Tree()->SelectItem(Page()->Nodes()[2].item, true, nullptr, true);
  EXPECT_TRUE(Page()->Nodes()[0].item->IsSelected()) << "the other node of the same entity";
  EXPECT_FALSE(Page()->Nodes()[1].item->IsSelected());
  ASSERT_EQ(select_.Count(), 1);
  EXPECT_EQ(select_.SelList()[0].Entity, a);
  EXPECT_EQ(app_.FeatureTreeRefresh, 1);
}

TEST_F(DesignExplorerTest, EveryNodeOfALargeTreeIsRecorded) {
  SetFeatureTreeBuilder([](zolDEObjectsCtlPgC* page) {
    EntData* only = gEntList->Head()->GetEnt();
    for (int i = 0; i < 10001; ++i) page->AddNode(only, nullptr);
  });
  Line("many");
  DesignExplorerCommand(1, 0);
  ASSERT_EQ(Page()->Nodes().size(), 10001u);
  Page()->Tree()->SelectItem(Page()->Nodes()[0].item, true, nullptr, true);
  EXPECT_TRUE(Page()->Nodes()[10000].item->IsSelected()) << "the last node too";
}

TEST_F(DesignExplorerTest, RenamingANodeRenamesItsEntity) {
  LineClass* a = Line("before");
  select_.Select(a, 1, 1, 0);
  DesignExplorerCommand(1, 0);
  ASSERT_EQ(Page()->Nodes().size(), 1u);
  zolDEObjsTreeItem* node = Page()->Nodes()[0].item;
  EXPECT_STREQ(node->GetText(), "before");
  node->Rename("before");
  char name[64] = {};
  EXPECT_STREQ(a->GetName(name, sizeof name), "before");
  node->Rename((std::string(70, 'x') + "\xC3\xA9").c_str());
  EXPECT_EQ(std::string(a->GetName(name, sizeof name)), std::string(63, 'x')) << "cut to the edit limit";
}

TEST_F(DesignExplorerTest, TheContextMenuOffersWhatTheNodesEntityTakes) {
  const auto entity = [this](int kind) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    const Pt3D at{1, 2, 3};
    e->AssignPoints(&at, 1);
    list_.Append(e);
    return e;
  };
  EntData* point = entity(EntKind::kPoint);
  EntData* hole = entity(EntKind::kUnclassed);
  LINK_AddLink(point, hole, 124, 1, 0);  // the hole's only link record
  LineClass* loose = Line("loose");
  LineClass* used = Line("used");
  LINK_AddLink(used, entity(EntKind::kUnclassed), LINK_SPATIAL, 2, 0);
  const int base = 30 * 256;
  const struct Case {
    EntData* entity;
    std::vector<int> offered, absent;
  } cases[] = {
      {point, {20, 1, 7, 25, 26, 9}, {12}},
      {loose, {20, 1, 7, 9}, {12, 25}},
      {used, {20, 1, 7, 12}, {9, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entity->Header.Kind);
    select_.DeselectAll(0);
    select_.Select(c.entity, 1, 1, 0);
    DesignExplorerCommand(1, 1);
    FeatureTreeRefresh(0);
    ASSERT_EQ(Page()->Nodes().size(), 1u);
    std::vector<int> items;
    PopupMenuBuilder::SetTrackAnswerer([&](const zolMenu* menu, std::int32_t*) {
      for (int item = 1; item <= 30; ++item)
        if (menu->FindItem(base + item)) items.push_back(item);
      return 0;
    });
    EXPECT_EQ(OnNodeContextMenu(Page()->Nodes()[0].item, 0, 0), 1);
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    for (int item : c.offered) EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item;
    for (int item : c.absent) EXPECT_EQ(std::find(items.begin(), items.end(), item), items.end()) << item;
  }
}

// The node menu's sketch and material items: Edit Sketch goes to the sketch
// mode, Add Material to Library stores a record's material (which then counts
// as unedited), Edit Material edits it; on an entity that is no material
// record neither material item opens anything.
TEST_F(DesignExplorerTest, TheNodeMenusSketchAndMaterialItemsReachTheirCommands) {
  auto* record = new zolRenderProps(new zolRenderMaterial);
  record->_Edited = 1;
  list_.Append(record);
  LineClass* line = Line("line");
  static int stored = 0, edited = 0;
  static EntData* sketched = nullptr;
  stored = edited = 0;
  sketched = nullptr;
  SetAddMaterialToLibDlg([](zolRenderSpec*) -> std::int16_t { return ++stored, 1; });
  EntityMaterialEditHooks editing;
  editing.editMaterial = [](zolRenderMaterial*, EntData*) -> std::int16_t { return ++edited, 1; };
  SetEntityMaterialEditHooks(editing);
  DesignExplorerHooks hooks = GetDesignExplorerHooks();
  const DesignExplorerHooks saved = hooks;
  hooks.editSketch = [](EntData* solid) { return sketched = solid, true; };
  SetDesignExplorerHooks(hooks);
  const auto choose = [this](EntData* entity, int item) {
    select_.DeselectAll(0);
    select_.Select(entity, 1, 1, 0);
    DesignExplorerCommand(1, 1);
    FeatureTreeRefresh(0);
    ASSERT_EQ(Page()->Nodes().size(), 1u);
    PopupMenuBuilder::SetTrackAnswerer([item](const zolMenu*, std::int32_t*) { return item; });
    EXPECT_EQ(OnNodeContextMenu(Page()->Nodes()[0].item, 0, 0), 1);
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
  };
  choose(record, 18);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(record->_Edited, 0);
  choose(record, 19);
  EXPECT_EQ(edited, 1);
  choose(line, 15);
  EXPECT_EQ(sketched, line);

  choose(line, 18);
  choose(line, 19);
  EXPECT_EQ(stored, 1) << "a line has no material to store";
  EXPECT_EQ(edited, 1);
  SetDesignExplorerHooks(saved);
  SetEntityMaterialEditHooks({});
  SetAddMaterialToLibDlg(nullptr);
}

TEST_F(DesignExplorerTest, ADoubleClickEditsTheNodeAloneAndGivesTheSelectionBack) {
  LineClass* a = Line("a");
  LineClass* b = Line("b");
  select_.Select(a, 1, 1, 0);
  select_.Select(b, 0, 1, 0);
  DesignExplorerCommand(1, 0);
  ASSERT_EQ(Page()->Nodes().size(), 2u);
  std::uint32_t onIcon = kHitIcon, onLabel = kHitLabel;
  EXPECT_EQ(Page()->Nodes()[1].item->OnDoubleClick(onIcon, {0, 0}, {}), 0) << "only the label opens the dialog";
  EXPECT_EQ(Page()->Nodes()[1].item->OnDoubleClick(onLabel, {0, 0}, {}), 1);
  ASSERT_EQ(select_.Count(), 2);
  EXPECT_EQ(select_.SelList()[0].Entity, a);
  EXPECT_EQ(select_.SelList()[1].Entity, b);
  EXPECT_TRUE(a->Header.Selected && b->Header.Selected);
}

}  // namespace
