// The Layer Manager page and its rows: the tree follows the layer table
// (kind mask, expansion, selection, requests while hidden), each column of
// a row answers its presses, menus and tool tips, and renaming and deleting
// refuse what would break the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/DELayerMgrCtlPg.h"
#include "dialogs/DELayerTreeItem.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/zolDesignExplorerDlgC.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/zolDropDownControl.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "test_paths.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "ui/zolTreeControl.h"

namespace {

// Palette entry i is (10 i, 0, 0); every notification kind is recorded.
class RecordingHost : public LayerHost {
 public:
  // Keeps just the kind, in order of arrival, so a test can check both which notification came and
  // how many.
  void LayerTableChanged(const LayerChangeEffects& effects) override { kinds.push_back(effects.kind); }
  bool PaletteColor(int index, RGBColor* out) override {
    // The palette has ten entries, 0 to 9. The colour cycle and the colour menu tested below
    // depend on that number.
    if (index < 0 || index > 9) return false;
    *out = RGBColor{static_cast<std::uint8_t>(10 * index), 0, 0};
    return true;
  }
  int FindPaletteColor(RGBColor c) override {
    // The reverse of PaletteColor: (40, 0, 0) gives 4, while (45, 0, 0) is no entry and (100, 0,
    // 0) would be entry 10, so both give -1.
    return c.g == 0 && c.b == 0 && c.r % 10 == 0 && c.r / 10 < 10 ? c.r / 10 : -1;
  }
  // Grows through the whole test; clear it just before the action whose notifications are to be
  // compared.
  std::vector<short> kinds;
};

// Lives outside the fixture so that the listener can add to it without capturing anything.
int gBeeps = 0;

// Puts the test's own string table, application context, entity list, selection and layer table in
// place of the program's globals. TearDown restores them, so that no test leaves a pointer to a
// dead member behind.
class LayerManagerTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(table_.LoadFile(std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng"));
    savedTable_ = gStringTable;
    gStringTable = &table_;
    savedGlobals_ = globals;
    globals = &app_;
    app_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    SetLayerHost(&host_);
    savedLayers_ = gLayers;
    // The new table comes with built-in layers and a current layer; their ids are looked up at the
    // end of SetUp, once the table is installed.
    layers_ = std::make_unique<LayerClass>(true, false);
    gLayers = layers_.get();
    gBeeps = 0;
    SetBeepListener([](int count) { gBeeps += count; });
    // The explorer's stored settings are dropped before and after each test, so that neither an
    // earlier run nor an earlier test decides how it opens.
    IniFile(DialogSettingsFilePath()).DeleteSection(zolDesignExplorerDlgC::kName);
    construction_ = gLayers->FindLayerByName("Construction", false, kRootLayer);
    dimension_ = gLayers->FindLayerByName("Dimension", false, kRootLayer);
    // Whatever layer is current at the start; the tests use it as the one that may not be hidden.
    layer1_ = gLayers->CurrentLayerId();
  }
  void TearDown() override {
    // The explorer comes first, while the layer table, the entity list and the strings its page
    // works with are still installed.
    DesignExplorerCommand(0, 0);
    PopupMenuBuilder::SetTrackAnswerer(nullptr);
    plat::SetMessageBoxAnswerer({});
    SetMessageBoxDlgAnswerer({});
    SetInputStrDlgAnswerer({});
    SetBeepListener(nullptr);
    IniFile(DialogSettingsFilePath()).DeleteSection(zolDesignExplorerDlgC::kName);
    // The global is switched back before the table is destroyed, so it never points to a deleted
    // object.
    gLayers = savedLayers_;
    layers_.reset();
    SetLayerHost(nullptr);
    gSelect = savedSelect_;
    // Emptied while gEntList still points to this list; the lines in it were made by Entities.
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
    gStringTable = savedTable_;
    ToolkitTest::TearDown();
  }

  // The explorer shown on the Layer Manager tab.
  zolDELayerMgrCtlPgC* Open() {
    DesignExplorerCommand(1, zolDELayerMgrCtlPgC::kPageId);
    zolDELayerMgrCtlPgC* page = LayerManagerPage();
    EXPECT_NE(page, nullptr);
    // The page is tested again here because EXPECT_NE does not stop the function. Open can
    // therefore return null, and callers that use the page assert on it.
    EXPECT_NE(page ? page->GetTree() : nullptr, nullptr);
    return page;
  }
  zolTreeControl* Tree() { return LayerManagerPage()->GetTree(); }
  zolDELayerTreeItem* Row(LayerId id) {
    // Finds rows under collapsed parents as well, and gives null for a layer that has no row. The
    // cast relies on this tree holding layer rows and nothing else.
    return static_cast<zolDELayerTreeItem*>(Tree()->GetTree().FindItemByData(id, true, true, true));
  }
  // The ids of the rows, depth first, collapsed ones included.
  std::vector<int> Rows() {
    struct Collect : zolIter {
      std::vector<int> ids;
      bool Visit(void* item, void*) override {
        ids.push_back(static_cast<int>(static_cast<zolTreeItem*>(item)->GetData()));
        // True goes on with the walk, so every row is collected.
        return true;
      }
    } collect;
    Tree()->GetTree().Walk(collect, nullptr, true, true);
    return collect.ids;
  }
  LayerId Make(const char* name, LayerId parent = kRootLayer) { return gLayers->CreateLayer(name, parent, false); }
  // Puts count unit lines on the layer; the count column is tested against these numbers.
  void Entities(LayerId layer, int count) {
    for (int i = 0; i < count; ++i) {
      const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
      auto* line = new LineClass(ends, 2);
      line->Header.LayerId = static_cast<std::int16_t>(layer);
      list_.Append(line);
    }
  }
  // A press of the primary button in the box of the part.
  static std::uint32_t Press(zolDELayerTreeItem* row, std::uint32_t part, int dx, bool twice = false) {
    // The same box is used for both margins, 84 wide from x = 100. An offset of 5 falls in the
    // first box of a margin, 30 in the second, and 60 in the count box on the right.
    const zolRect region = uitest::Box(100, 40, 184, 61);
    std::uint32_t flags = part;
    const zolPoint point{static_cast<std::int16_t>(region.left + dx), 50};
    // The flags work in both directions: they carry the part that was hit to the row and bring
    // back its requests, such as a repaint, which the caller can test.
    row->OnLeftButtonDown(flags, point, false, false, region);
    // A double click follows its first press, as it does with a real mouse, so the row handles
    // both.
    if (twice) row->OnDoubleClick(flags, point, region);
    return flags;
  }
  static const char* Tip(zolDELayerTreeItem* row, std::uint32_t part, int dx) {
    const zolRect region = uitest::Box(100, 40, 184, 61);
    return row->GetToolTipText(part, region, zolPoint{static_cast<std::int16_t>(region.left + dx), 50});
  }
  // The next menu answers item; it is kept for the checks.
  void Answer(int item) {
    PopupMenuBuilder::SetTrackAnswerer([this, item](const zolMenu* menu, std::int32_t* id) {
      // The entries are copied as values, because the tests look at them after the menu call has
      // returned.
      shown_.clear();
      // Menu positions count from 1. An entry that comes back null is kept as item 0 without text,
      // so it still counts in the size of shown_.
      for (int p = 1; menu && p <= menu->GetItemCount(); ++p) {
        const zolMenuItem* entry = menu->GetItem(p);
        // The remainder strips the part of the command id above 255 and leaves the item number: an
        // id of 3 * 256 + 6 is kept as 6, the number the tests ask for.
        shown_.push_back(entry ? Entry{entry->GetCommandId() % 256, entry->IsEnabled() != 0,
                                       entry->IsChecked() != 0, entry->GetText()}
                               : Entry{0, false, false, ""});
      }
      if (id) *id = zolDELayerTreeItem::kMenuId;
      return item;
    });
  }
  std::uint32_t Menu(zolDELayerTreeItem* row, std::uint32_t part, int dx, int item) {
    Answer(item);
    const zolRect region = uitest::Box(100, 40, 184, 61);
    std::uint32_t flags = part;
    // The row decides first whether the point has a menu at all. If it has none, no menu is
    // tracked and shown_ keeps the entries of the one before.
    if (row->ContextClickHits(flags, zolPoint{static_cast<std::int16_t>(region.left + dx), 50}, region))
      row->OnContextClick(flags, 0, 0);
    return flags;
  }
  struct Entry {
    int item;
    bool enabled, checked;
    std::string text;
  };
  // Null means that the menu had no such item. The pointer leads into shown_ and is good only
  // until the next menu refills it.
  const Entry* Shown(int item) const {
    for (const Entry& e : shown_)
      if (e.item == item) return &e;
    return nullptr;
  }

  IString table_;
  IString* savedTable_ = nullptr;
  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  RecordingHost host_;
  std::unique_ptr<LayerClass> layers_;
  LayerClass* savedLayers_ = nullptr;
  LayerId construction_ = kNoLayer, dimension_ = kNoLayer, layer1_ = kNoLayer;
  std::vector<Entry> shown_;
};

TEST_F(LayerManagerTest, TheTreeListsTheLayersOfTheKindsAskedFor) {
  // An ordinary layer is placed under the system layer on purpose: it belongs to a listed kind,
  // but has no row to hang under.
  const LayerId system = gLayers->CreateSystemLayer("Symbols", kRootLayer, false);
  const LayerId underSystem = Make("Under system", system);
  const LayerId other = gLayers->CreateOtherLayer("Other", kRootLayer, false);
  const LayerId child = Make("Child", layer1_);
  zolDELayerMgrCtlPgC* page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(), (std::vector<int>{construction_, dimension_, layer1_, child, other}))
      << "a system layer is left out with its sub-layers";
  EXPECT_EQ(Row(underSystem), nullptr);
  EXPECT_EQ(Tree()->GetLeftMargin(), 44);
  // The margins match the boxes tested further down: 22 + 22 on the left for current and
  // visibility, and 22 + 22 + 40 on the right for lock, colour and count.
  EXPECT_EQ(Tree()->GetRightMargin(), 84);

  // The call returns the mask that was in force before, here the initial 6, so a caller can put it
  // back. The next call returns the 0 set here.
  EXPECT_EQ(DELayerMgr_Select(0, 1), 6);
  EXPECT_TRUE(Rows().empty()) << "mask 0 lists nothing";
  EXPECT_EQ(DELayerMgr_Select(6, 1), 0);
  EXPECT_EQ(Rows().size(), 5u) << "the mask restored rebuilds";
  EXPECT_EQ(page->PendingRebuilds(), 0);
}

TEST_F(LayerManagerTest, ARebuildKeepsSelectionAndExpansionAndWaitsWhileHidden) {
  const LayerId open = Make("Open");
  const LayerId openChild = Make("Open child", open);
  const LayerId shut = Make("Shut");
  Make("Shut child", shut);
  zolDELayerMgrCtlPgC* page = Open();
  ASSERT_TRUE(page);
  // The row is expanded directly, not through the layer. The notification that follows has to
  // carry this state into the layer table and back to the rebuilt tree.
  Row(open)->SetExpanded(true, false);
  Tree()->SelectItem(Row(openChild), true, nullptr, false);
  DesignExplorerNotify(0);
  EXPECT_TRUE(Row(open)->IsExpanded());
  EXPECT_FALSE(Row(shut)->IsExpanded());
  EXPECT_EQ(Tree()->GetSelection(), Row(openChild));
  EXPECT_TRUE(gLayers->TestLayerState(open, kLayerRowExpanded)) << "kept in the layer, saved with it";
  EXPECT_FALSE(gLayers->TestLayerState(shut, kLayerRowExpanded));

  // The selected row belonged to a sub-layer of the deleted one, so neither it nor its parent can
  // be selected again after the rebuild.
  gLayers->DeleteLayer(open, false, false);
  DesignExplorerNotify(0);
  EXPECT_EQ(Tree()->GetSelection(), Row(construction_)) << "the selected layer went: the first row";

  // With the explorer hidden, a notification does no work on the tree and is merely counted. Two
  // of them give a count of 2, and the new layer has no row yet.
  DesignExplorerCommand(-1, 0);
  const LayerId late = Make("Late");
  DesignExplorerNotify(0);
  DesignExplorerNotify(0);
  EXPECT_EQ(page->PendingRebuilds(), 2) << "counted while hidden";
  EXPECT_EQ(Row(late), nullptr);
  // Opening makes up for all waiting requests and sets the count back to zero.
  Open();
  EXPECT_NE(Row(late), nullptr) << "shown on opening";
  EXPECT_EQ(page->PendingRebuilds(), 0);
}

TEST_F(LayerManagerTest, EveryBoxOfARowAnswersItsHitCode) {
  // Both edges of a box belong to it, so (100, 40) and (121, 61) are still hits. The part matters
  // as much as the point: x = 122 is a gap in the left margin but the start of the colour box in
  // the right one.
  const LayerRowParts parts(uitest::Box(100, 40, 184, 61));
  const struct Case {
    std::uint32_t part;
    int x, y, box;
  } cases[] = {
      {kHitLeftMargin, 100, 40, kBoxCurrent},    {kHitLeftMargin, 121, 61, kBoxCurrent},
      {kHitLeftMargin, 122, 50, kBoxNone},       {kHitLeftMargin, 123, 50, kBoxVisibility},
      {kHitLeftMargin, 143, 50, kBoxVisibility}, {kHitLeftMargin, 144, 50, kBoxNone},
      {kHitLabel, 150, 50, kBoxName},            {kHitLabel, 185, 50, kBoxNone},
      {kHitRightMargin, 121, 50, kBoxLock},      {kHitRightMargin, 122, 50, kBoxColor},
      {kHitRightMargin, 143, 50, kBoxColor},     {kHitRightMargin, 144, 50, kBoxCount},
      {kHitRightMargin, 184, 61, kBoxCount},     {kHitRightMargin, 150, 62, kBoxNone},
      {kHitIcon, 110, 50, kBoxNone},             {kHitExpander, 110, 50, kBoxNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.part << std::dec << " at " << c.x << "," << c.y);
    EXPECT_EQ(parts.Hit(c.part, zolPoint{static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)}), c.box);
  }
}

TEST_F(LayerManagerTest, TheColourBoxCyclesThroughThePaletteAndBackToNone) {
  const LayerId parent = Make("Parent");
  const LayerId child = Make("Child", parent);
  Open();
  zolDELayerTreeItem* row = Row(parent);
  ASSERT_TRUE(row);
  std::vector<int> seen;
  // Ten presses make a full round from no colour: 1 to 9, then none again. Palette colour 0 is not
  // reached by pressing; the colour menu offers it.
  for (int i = 0; i < 10; ++i) {
    host_.kinds.clear();
    const std::uint32_t flags = Press(row, kHitRightMargin, 30);
    int own = -1, effective = -1;
    bool ownSet = false;
    gLayers->IsLayerColorSet(parent, &ownSet);
    gLayers->GetLayerColorIndex(parent, &effective, &own);
    // Whether a colour is set is asked separately, and -1 is noted for none, so the index reported
    // for an unset colour does not matter.
    seen.push_back(ownSet ? own : -1);
    // Setting a colour reports a change, while the tenth press, which removes it, reports a
    // refresh. Either way there is exactly one notification per press.
    EXPECT_EQ(host_.kinds, std::vector<short>{static_cast<short>(i < 9 ? kLayerManagerChange : kLayerManagerRefresh)});
    EXPECT_TRUE(flags & kRequestRepaintAll) << "the layer has sub-layers";
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));

  // Parent and child both have a colour of their own. The parent's is the one in effect, so a
  // press on the child's box would change something the user cannot see.
  gLayers->SetLayerColorIndex(parent, 4);
  gLayers->SetLayerColorIndex(child, 2);
  host_.kinds.clear();
  Press(Row(child), kHitRightMargin, 30);
  int own = -1;
  gLayers->GetLayerColorIndex(child, nullptr, &own);
  EXPECT_EQ(own, 2) << "an ancestor's colour applies: nothing happens";
  EXPECT_TRUE(host_.kinds.empty());
}

// The offsets choose the box: 5 is the current mark on the left and the lock on the right, and 30
// on the left is the visibility mark.
TEST_F(LayerManagerTest, PressesOnTheMarksToggleTheLayerStates) {
  const LayerId other = Make("Other");
  Open();
  zolDELayerTreeItem* row = Row(other);
  ASSERT_TRUE(row);

  Press(row, kHitLeftMargin, 30);
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_SHOWN));
  Press(Row(layer1_), kHitLeftMargin, 30);
  EXPECT_TRUE(gLayers->TestLayerState(layer1_, LAYER_SHOWN)) << "the current layer stays shown";

  // The press and the double click each toggle the lock, so two toggles must cancel out.
  Press(row, kHitRightMargin, 5, true);
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_LOCKED)) << "press and double click: as it was";
  host_.kinds.clear();
  Press(row, kHitRightMargin, 5);
  EXPECT_TRUE(gLayers->TestLayerState(other, LAYER_LOCKED));
  EXPECT_EQ(host_.kinds, std::vector<short>{kLayersLocked});

  std::uint32_t flags = kHitLabel;
  EXPECT_EQ(row->OnDoubleClick(flags, zolPoint{150, 50}, uitest::Box(100, 40, 184, 61)), 1);
  EXPECT_EQ(gLayers->CurrentLayerId(), other) << "a double click on the name makes it current";
  // Bold marks the current layer. Two rows change when another layer becomes current, and both
  // have to be updated.
  EXPECT_TRUE(Row(other)->TestFlags(kTreeBold, true));
  EXPECT_FALSE(Row(layer1_)->TestFlags(kTreeBold, true)) << "the former current row loses its mark";

  Press(Row(layer1_), kHitLeftMargin, 5);
  EXPECT_EQ(gLayers->CurrentLayerId(), layer1_) << "the pencil box makes current too";
}

TEST_F(LayerManagerTest, TheCountColumnShowsOwnOrTotalByExpansion) {
  const LayerId parent = Make("Parent");
  const LayerId child = Make("Child", parent);
  Entities(parent, 3);
  Entities(child, 5);
  Open();
  zolDELayerTreeItem* row = Row(parent);
  ASSERT_TRUE(row);
  // Collapsed, the row speaks for the sub-layers it hides: 3 of its own and 5 below give 8, with a
  // plus to show that they are included. Expanded, the child shows its own 5, so the parent goes
  // back to 3.
  EXPECT_EQ(row->CountText(), "8+");
  EXPECT_EQ(std::string(Tip(row, kHitRightMargin, 60)),
            LanguageText(3190) + ": 3 / " + LanguageText(3192) + ": 5");
  row->SetExpanded(true, false);
  EXPECT_EQ(row->CountText(), "3");
  // The tip starts with the figure that the column does not show at the moment: the own count
  // while collapsed, the total while expanded.
  EXPECT_EQ(std::string(Tip(row, kHitRightMargin, 60)),
            LanguageText(3191) + ": 8 / " + LanguageText(3192) + ": 5");
  EXPECT_EQ(Row(child)->CountText(), "5");
  for (const LayerId id : {parent, child, layer1_}) {
    int own = 0, countedOwn = 0;
    // The page's stored counts must agree with a fresh count of the table, for the total returned
    // and for the own count handed out. The list includes a layer without entities.
    EXPECT_EQ(DELayerMgr_LayerUse(id, &own), gLayers->CountLayerUse(id, &countedOwn)) << "counted once per rebuild";
    EXPECT_EQ(own, countedOwn);
  }
  // Without sub-layers there is nothing to split, so the tip has the own count alone.
  EXPECT_EQ(std::string(Tip(Row(child), kHitRightMargin, 60)), LanguageText(3190) + ": 5");
}

TEST_F(LayerManagerTest, ToolTipsNameWhatAPressDoes) {
  const LayerId other = Make("Other");
  Open();
  // The two layers are put in opposite states: this one locked, hidden and not current, layer1_
  // unlocked, shown and current. The same box must therefore give a different tip for each.
  gLayers->SetLayerLocked(other, true);
  gLayers->SetLayerShown(other, false);
  const struct Case {
    LayerId layer;
    std::uint32_t part;
    int dx;
    std::string text;
  } cases[] = {
      {layer1_, kHitLeftMargin, 5, LanguageText(3187)},
      {other, kHitLeftMargin, 5, LanguageText(3188)},
      {layer1_, kHitLeftMargin, 30, LanguageText(3180)},
      {other, kHitLeftMargin, 30, LanguageText(3181)},
      {other, kHitRightMargin, 5, LanguageText(3182)},
      {layer1_, kHitRightMargin, 5, LanguageText(3183)},
      {other, kHitRightMargin, 30, LanguageText(3189)},
      {layer1_, kHitLabel, 30, LanguageText(3219)},
      {other, kHitLabel, 30, LanguageText(3217) + " / " + LanguageText(3219)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* tip = Tip(Row(c.layer), c.part, c.dx);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(std::string(tip), c.text);
    EXPECT_FALSE(c.text.empty()) << "every tip is worded";
  }
  // Null tells the tree that the row has no tip of its own for this part.
  EXPECT_EQ(Tip(Row(other), kHitIcon, 5), nullptr) << "elsewhere: the tree's own tip";
}

TEST_F(LayerManagerTest, ARenameIsRefusedOnlyForASiblingsName) {
  // Alpha and Beta are siblings, and Nested and Deep are siblings inside Alpha. A clash counts
  // only within one of these pairs.
  const LayerId a = Make("Alpha");
  Make("Beta");
  const LayerId nested = Make("Nested", a);
  Make("Deep", a);
  Open();
  int boxes = 0;
  // Only a refusal may raise a box, so the count also proves that the accepted names passed
  // without one.
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& r) {
    ++boxes;
    EXPECT_EQ(r.text, LanguageText(2968));
    EXPECT_EQ(r.caption, LanguageText(4973));
    return 1;
  });
  zolDELayerTreeItem* row = Row(a);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Rename("Beta"), 0);
  EXPECT_STREQ(gLayers->GetLayerName(a, nullptr, 0), "Alpha");
  EXPECT_EQ(boxes, 1);
  // From here on the layer is called "beta", which leaves "Beta" beside it as a different name.
  EXPECT_EQ(row->Rename("beta"), 1) << "another letter case is another name";
  EXPECT_STREQ(gLayers->GetLayerName(a, nullptr, 0), "beta");
  EXPECT_EQ(Row(nested)->Rename("Beta"), 1) << "a name used elsewhere in the tree";
  EXPECT_EQ(Row(nested)->Rename("Deep"), 0);
  EXPECT_EQ(boxes, 2);
  // 254 letters and two characters of two bytes each make 258 bytes. The limit falls before or
  // within the first of those characters, which must go as a whole and not leave half its bytes.
  const std::string longName = std::string(254, 'x') + "\xC3\xA9\xC3\xA9";
  EXPECT_EQ(row->Rename(longName.c_str()), 1);
  EXPECT_EQ(std::string(gLayers->GetLayerName(a, nullptr, 0)), std::string(254, 'x'))
      << "cut to the edit buffer on a character boundary";
}

TEST_F(LayerManagerTest, DeletingRefusesTheCurrentLockedAndDimensionLayersAndTheirAncestors) {
  // Top and Dim parent are neither current, locked nor the dimension layer themselves. They are
  // refused because deleting them would take a protected sub-layer along.
  const LayerId top = Make("Top");
  const LayerId current = Make("Current", top);
  const LayerId locked = Make("Locked");
  const LayerId dimParent = Make("Dim parent");
  const LayerId dim = Make("Dim", dimParent);
  const LayerId plain = Make("Plain");
  gLayers->SetCurrentLayer(current);
  gLayers->SetLayerLocked(locked, true);
  gLayers->SetDimensionLayer(dim);
  const struct Case {
    LayerId layer;
    bool mayDelete;
  } cases[] = {{current, false}, {top, false}, {locked, false}, {dim, false}, {dimParent, false}, {plain, true}};
  zolDELayerMgrCtlPgC* page = Open();
  ASSERT_TRUE(page);
  // Every question is answered with 1, also for Plain, which does get deleted. A layer that
  // survives was thus kept by the rule and not by the answer.
  SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
  // Opens the two parents so that the rows below them are visible when they are selected in the
  // loop.
  Row(top)->SetExpanded(true, false);
  Row(dimParent)->SetExpanded(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(gLayers->GetLayerName(c.layer, nullptr, 0));
    EXPECT_EQ(DELayerMgr_MayDelete(c.layer), c.mayDelete);
    // Button, row menu and key are tested one by one against the same rule, since each is a
    // separate way to a deletion.
    DELayerMgr_UpdateDeleteButton(Row(c.layer), page->DeleteButton());
    EXPECT_EQ(plat::IsWindowEnabled(page->DeleteButton()->GetSysObj()), c.mayDelete);
    // Plain has no refusal to test; it stays until after the loop, where it is deleted through the
    // menu.
    if (c.mayDelete) continue;
    // The menu answers with item 6 although the item is shown disabled, so the row must check
    // again and not rely on the menu.
    Menu(Row(c.layer), kHitLabel, 30, 6);
    ASSERT_NE(Shown(6), nullptr);
    EXPECT_FALSE(Shown(6)->enabled);
    EXPECT_TRUE(gLayers->LayerExists(c.layer)) << "the row menu refuses";
    Tree()->SelectItem(Row(c.layer), true, nullptr, false);
    ASSERT_EQ(Tree()->GetSelection(), Row(c.layer));
    // Beeps add up over the whole test, so the count is taken just before the key is sent.
    const int beeps = gBeeps;
    zolEvent key(KEYDOWN, kGroupInput, nullptr);
    key.key = 8;
    page->HandleEvent(zolDELayerMgrCtlPgC::kTreeId, &key);
    EXPECT_TRUE(gLayers->LayerExists(c.layer)) << "the Delete key refuses";
    EXPECT_GT(gBeeps, beeps);
  }
  EXPECT_EQ(gLayers->GetDimensionLayer(), dim);
  Menu(Row(plain), kHitLabel, 30, 6);
  EXPECT_FALSE(gLayers->LayerExists(plain));
  // The row goes with the layer; the test sends no notification of its own.
  EXPECT_EQ(Row(plain), nullptr);
}

TEST_F(LayerManagerTest, AfterADeletionTheNextThePreviousOrTheParentIsSelected) {
  const LayerId parent = Make("Parent");
  const LayerId a = Make("A", parent);
  const LayerId b = Make("B", parent);
  const LayerId c = Make("C", parent);
  const LayerId only = Make("Only", c);
  zolDELayerMgrCtlPgC* page = Open();
  ASSERT_TRUE(page);
  Row(parent)->SetExpanded(true, false);
  Row(c)->SetExpanded(true, false);
  const struct Case {
    LayerId deleted, selected;
  } cases[] = {{a, b}, {only, c}, {c, b}};
  for (const Case& k : cases) {
    // The name is read while the layer still exists; the trace needs it after the deletion.
    SCOPED_TRACE(gLayers->GetLayerName(k.deleted, nullptr, 0));
    Tree()->SelectItem(Row(k.deleted), true, nullptr, false);
    DELayerMgr_DeleteSelectedLayer(page->GetDialog(), Tree(), page->GetNewLayerArg());
    EXPECT_FALSE(gLayers->LayerExists(k.deleted));
    ASSERT_NE(Tree()->GetSelection(), nullptr);
    EXPECT_EQ(Tree()->GetSelection()->GetData(), k.selected);
  }
}

TEST_F(LayerManagerTest, TheNewLayerButtonsAddATopLayerOrASubLayer) {
  zolDELayerMgrCtlPgC* page = Open();
  ASSERT_TRUE(page);
  // The sub-layer button needs a parent. With nothing selected it falls back to the top level and
  // selects the new row; with a row selected it adds below that row and opens it to show the new
  // one.
  Tree()->DeselectAll();
  zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
  const int before = gLayers->CountLayers(kAllLayerKinds, true, kRootLayer);
  page->HandleEvent(zolDELayerMgrCtlPgC::kNewSubLayerId, &press);
  ASSERT_EQ(gLayers->CountLayers(kAllLayerKinds, true, kRootLayer), before + 1);
  zolTreeItem* made = Tree()->GetSelection();
  ASSERT_NE(made, nullptr) << "no selection: a selected top-level layer";
  EXPECT_EQ(gLayers->GetParentLayer(static_cast<LayerId>(made->GetData())), kRootLayer);

  Tree()->SelectItem(Row(layer1_), true, nullptr, false);
  page->HandleEvent(zolDELayerMgrCtlPgC::kNewSubLayerId, &press);
  EXPECT_EQ(gLayers->CountLayers(kAllLayerKinds, false, layer1_), 1);
  EXPECT_TRUE(Row(layer1_)->IsExpanded());
  EXPECT_EQ(Tree()->GetSelection(), Row(layer1_)) << "the selection stays";
  EXPECT_EQ(gLayers->GetLayerKind(gLayers->FirstLayer(kAllLayerKinds, false, layer1_)), kLayerKindUser);
}

TEST_F(LayerManagerTest, TheVisibilityMenuShowsAndHidesSubLayers) {
  const LayerId top = Make("Top");
  const LayerId mid = Make("Mid", top);
  const LayerId leaf = Make("Leaf", mid);
  const LayerId side = Make("Side", top);
  // Mid is current, so it and its ancestor Top may not be hidden, while Leaf below it and Side
  // beside it may.
  gLayers->SetCurrentLayer(mid);
  Open();
  // Item 6 hides the sub-layers of the row. The menu is also recorded, so its entries can be
  // checked as they stood before the choice.
  Menu(Row(top), kHitLeftMargin, 30, 6);
  ASSERT_NE(Shown(1), nullptr);
  EXPECT_FALSE(Shown(1)->enabled) << "an ancestor of the current layer";
  EXPECT_TRUE(Shown(1)->checked);
  EXPECT_TRUE(Shown(6)->enabled);
  EXPECT_FALSE(gLayers->TestLayerState(leaf, LAYER_SHOWN));
  EXPECT_FALSE(gLayers->TestLayerState(side, LAYER_SHOWN));
  EXPECT_TRUE(gLayers->TestLayerState(top, LAYER_SHOWN)) << "the current layer's ancestor stays";
  EXPECT_TRUE(gLayers->IsLayerShown(mid)) << "the current layer stays shown";

  // Answering 0 dismisses the menu; it is opened just to look at its entries.
  Menu(Row(side), kHitLeftMargin, 30, 0);
  EXPECT_FALSE(Shown(5)->enabled) << "no sub-layers";
  // Side was hidden through its parent's menu above, and item 1 switches it back on.
  Menu(Row(side), kHitLeftMargin, 30, 1);
  EXPECT_TRUE(gLayers->TestLayerState(side, LAYER_SHOWN));

  const LayerId system = gLayers->CreateSystemLayer("System", kRootLayer, false);
  // The two menus differ in reach. From the label, hiding takes Side but spares the system layer;
  // from the visibility column it takes the system layer too.
  Menu(Row(side), kHitLabel, 30, 11);
  EXPECT_TRUE(gLayers->TestLayerState(system, LAYER_SHOWN)) << "the row menu acts on ordinary layers";
  EXPECT_FALSE(gLayers->TestLayerState(side, LAYER_SHOWN));
  Menu(Row(side), kHitLeftMargin, 30, 10);
  EXPECT_FALSE(gLayers->TestLayerState(system, LAYER_SHOWN)) << "the column menu on every kind";
}

TEST_F(LayerManagerTest, TheColourAndLockMenusAndThePenItems) {
  const LayerId other = Make("Other");
  Open();
  Menu(Row(other), kHitRightMargin, 30, 0);
  // The size counts null entries as well, so it is the length of the whole menu and not the number
  // of commands.
  EXPECT_EQ(shown_.size(), 15u);
  bool own = true;
  gLayers->IsLayerColorSet(other, &own);
  EXPECT_FALSE(own) << "dismissed: unchanged";
  // The items start at 1 and the palette at 0, so an item stands for the colour one below it. Item
  // 14 takes the layer's own colour away again.
  Menu(Row(other), kHitRightMargin, 30, 1);
  int index = -1;
  gLayers->GetLayerColorIndex(other, nullptr, &index);
  EXPECT_EQ(index, 0) << "the first entry is palette colour 0";
  Menu(Row(other), kHitRightMargin, 30, 14);
  gLayers->IsLayerColorSet(other, &own);
  EXPECT_FALSE(own);

  Menu(Row(other), kHitRightMargin, 5, 1);
  EXPECT_TRUE(gLayers->TestLayerState(other, LAYER_LOCKED));
  // Opened again without a choice, to see that the check mark has followed the lock set a moment
  // ago.
  Menu(Row(other), kHitRightMargin, 5, 0);
  EXPECT_TRUE(Shown(1)->checked);
  EXPECT_FALSE(Shown(2)->checked);
  Menu(Row(other), kHitRightMargin, 5, 5);
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_LOCKED));

  for (const LayerId builtIn : {construction_, dimension_}) {
    // The menu is opened without choosing; a null result means that the item is left out, not
    // merely disabled.
    Menu(Row(builtIn), kHitLabel, 30, 0);
    EXPECT_EQ(Shown(17), nullptr) << "no layer pen for the built-in layers";
  }
  Menu(Row(other), kHitLabel, 30, 17);
  EXPECT_TRUE(gLayers->GetLayerNode(other)->ownPen);
  // The layer's own pen is shown by an italic name, apart from the bold that marks the current
  // layer.
  EXPECT_TRUE(Row(other)->TestFlags(kTreeItalic, true));
  Menu(Row(other), kHitLabel, 30, 0);
  ASSERT_NE(Shown(17), nullptr);
  EXPECT_TRUE(Shown(17)->checked);
  ASSERT_NE(Shown(18), nullptr);
  EXPECT_EQ(Shown(16), nullptr) << "nothing selected: no move item";

  // Other was made last and stands at the end of its level, so the one way it can move is up.
  EXPECT_TRUE(Shown(1)->enabled) << "moves up";
  EXPECT_FALSE(Shown(2)->enabled) << "the last row does not move down";
}

// Presets: the view a host keeps, the names typed and the error boxes.
class LayerPresetTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    // A failed assertion in the base SetUp leaves only that function, so it has to be asked for
    // here before gLayers is used.
    if (HasFatalFailure()) return;
    // Replaces the recording host by one that also keeps a view, since a preset is stored and
    // applied together with the view.
    SetLayerHost(&viewHost_);
    // Starts from the default preset alone, in first place; its position is what makes it the
    // default.
    gLayers->ClearPresets();
    gLayers->AddDefaultPreset();
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int style) {
      // Title, text and style are joined into one string, so a test can compare the whole sequence
      // of error boxes at once.
      errors_.push_back(std::string(title) + ":" + text + ":" + std::to_string(style));
      return 1;
    });
  }
  class ViewHost : public RecordingHost {
   public:
    bool GetCurrentView(ViewData& out) override {
      out = view;
      return true;
    }
    bool RestoreView(const ViewData& v, bool) override {
      // Applying a preset writes the view here, and GetCurrentView hands out the same one for the
      // next preset stored.
      view = v;
      return true;
    }
    ViewData view;
  };
  void Type(const std::string& name, short answer = 1) {
    // Name and answer are captured by value, because the answerer is called after this function
    // has returned.
    SetInputStrDlgAnswerer([name, answer](const char*, char* text, int size) {
      std::snprintf(text, static_cast<std::size_t>(size), "%s", name.c_str());
      return std::int16_t{answer};
    });
  }
  // Hides the base class function of the same name: in the preset tests a press means a button of
  // the page, not a box of a row.
  void Press(std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    LayerManagerPage()->HandleEvent(id, &press);
  }
  void Choose(const std::string& name) {
    LayerManagerPage()->PresetList()->SelectText(name.c_str());
    // Selecting the text alone only moves the list. It is this event that applies the preset, and
    // a test that wants the list and the current preset to differ leaves it out.
    zolEvent choice(LIST_SELCHANGE, kGroupInput, nullptr);
    LayerManagerPage()->HandleEvent(zolDELayerMgrCtlPgC::kPresetListId, &choice);
  }
  bool Enabled(std::int32_t id) { return plat::IsWindowEnabled(LayerManagerPage()->PresetButton(id)->GetSysObj()); }
  std::string Current() const { return gLayers->CurrentPresetName(); }
  ViewHost viewHost_;
  std::vector<std::string> errors_;
};

TEST_F(LayerPresetTest, ANamedPresetChangesOnlyWhenUpdated) {
  const LayerId other = Make("Other");
  ASSERT_TRUE(Open());
  std::int32_t entries = 0;
  LayerManagerPage()->PresetList()->GetCount(&entries);
  EXPECT_EQ(entries, 1) << "a new document lists the default preset";
  for (std::int32_t id : {zolDELayerMgrCtlPgC::kDeletePresetId, zolDELayerMgrCtlPgC::kUpdatePresetId,
                          zolDELayerMgrCtlPgC::kRenamePresetId})
    EXPECT_FALSE(Enabled(id)) << "the default preset is current";

  Type("A");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  EXPECT_EQ(Current(), "A");
  EXPECT_TRUE(Enabled(zolDELayerMgrCtlPgC::kRenamePresetId));
  EXPECT_FALSE(Enabled(zolDELayerMgrCtlPgC::kUpdatePresetId));
  gLayers->SetLayerShown(other, false);
  // The state was changed in the table directly, so the page has to be told before it can enable
  // the Update button.
  DELayerMgr_LayerStatesChanged(1);
  EXPECT_TRUE(Enabled(zolDELayerMgrCtlPgC::kUpdatePresetId));

  const std::string defaultName = gLayers->Presets().front().GetName();
  // Leaving A without pressing Update must not store the hidden layer in it; the return to A below
  // shows the old state.
  Choose(defaultName);
  EXPECT_EQ(Current(), defaultName);
  Choose("A");
  EXPECT_TRUE(gLayers->TestLayerState(other, LAYER_SHOWN)) << "A was not updated";
  gLayers->SetLayerShown(other, false);
  Press(zolDELayerMgrCtlPgC::kUpdatePresetId);
  Choose(defaultName);
  Choose("A");
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_SHOWN)) << "updated: hidden in A";

  Choose(defaultName);
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_SHOWN)) << "the default followed the live state";
  // The default preset is current here and needs no Update: the change made now must survive the
  // trip to A and back.
  gLayers->SetLayerShown(other, true);
  Choose("A");
  Choose(defaultName);
  EXPECT_TRUE(gLayers->TestLayerState(other, LAYER_SHOWN)) << "leaving the default recorded it";
  EXPECT_TRUE(errors_.empty());
}

TEST_F(LayerPresetTest, NamesAreCheckedAndTheDefaultIsTheFirstInAnyLanguage) {
  ASSERT_TRUE(Open());
  const std::string defaultName = "Standard";  // a document from another language
  // A preset is the default by its place, not by its name, so the refusals below must still work
  // under this one.
  gLayers->RenamePreset(gLayers->Presets().front().GetName(), defaultName);
  // The rename went past the page, so the list has to be filled again before the new name can be
  // chosen from it.
  LayerManagerPage()->FillPresetList();
  Type("");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  Type("A");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  Type("A");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  Type("a");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  EXPECT_EQ(gLayers->Presets().size(), 3u) << "another letter case is another preset";
  Choose("A");
  Type("A");
  Press(zolDELayerMgrCtlPgC::kRenamePresetId);
  Choose(defaultName);
  Press(zolDELayerMgrCtlPgC::kDeletePresetId);
  Press(zolDELayerMgrCtlPgC::kRenamePresetId);
  // Five refusals in the order of the presses: an empty name, a name already taken, renaming A to
  // its own name, deleting the default and renaming the default. Creating "A" and "a" adds no
  // entry.
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "Error:" + LanguageText(6053) + ":1",
                         "Error:This name is already used by another Preset:1",
                         "Error:" + LanguageText(6058) + ":1",
                         "Error:" + LanguageText(6052) + ":1",
                         "Error:" + LanguageText(6061) + ":1",
                     }));
  EXPECT_EQ(gLayers->Presets().size(), 3u);

  const LayerId other = Make("Other");
  gLayers->SetLayerShown(other, false);
  // Stores the hidden layer in the default preset, which is what the last check expects back after
  // A is deleted.
  EXPECT_TRUE(gLayers->StoreCurrentPreset(true)) << "the first preset follows the live state by any name";
  Choose("A");
  Press(zolDELayerMgrCtlPgC::kDeletePresetId);
  EXPECT_EQ(Current(), defaultName) << "the current preset deleted: the default applied";
  EXPECT_EQ(gLayers->Presets().size(), 2u);
  EXPECT_FALSE(gLayers->TestLayerState(other, LAYER_SHOWN));
}

TEST_F(LayerPresetTest, RenamingOrDeletingAnotherPresetLeavesTheCurrentOne) {
  ASSERT_TRUE(Open());
  Type("A");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  Type("B");
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  ASSERT_EQ(Current(), "B");
  // Only the list moves to A; B stays the current preset. Rename and Delete act on the entry
  // selected in the list, so they must not disturb the current one.
  LayerManagerPage()->PresetList()->SelectText("A");
  Type("C");
  Press(zolDELayerMgrCtlPgC::kRenamePresetId);
  // Place 1 is right after the default: the renamed preset keeps its position in the list.
  EXPECT_EQ(gLayers->FindPreset("C"), 1);
  EXPECT_EQ(Current(), "B") << "the renamed preset was not the current one";
  LayerManagerPage()->PresetList()->SelectText("C");
  Press(zolDELayerMgrCtlPgC::kDeletePresetId);
  EXPECT_EQ(Current(), "B") << "another preset deleted";
  EXPECT_EQ(gLayers->FindPreset("C"), -1);
  LayerManagerPage()->PresetList()->SelectText("B");
  Type("D");
  Press(zolDELayerMgrCtlPgC::kRenamePresetId);
  EXPECT_EQ(Current(), "D") << "the current one renamed keeps being current";
  // The prompt returns a usable name but is cancelled, so the default and D remain the only
  // presets.
  Type("E", 0);
  Press(zolDELayerMgrCtlPgC::kNewPresetId);
  EXPECT_EQ(gLayers->Presets().size(), 2u) << "cancelled";
}

}  // namespace
