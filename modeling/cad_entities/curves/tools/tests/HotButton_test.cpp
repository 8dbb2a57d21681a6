// Hot buttons in a drawing window: the clicks their box takes (strict
// edges), the actions a click runs in order, and buttons placed and moved by
// typed coordinates, one undo step each.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/HotClickFilter.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "drafting/HotButtonClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The calls are kept in the order they were made, so comparing the whole vector also checks the
// order of the actions.
std::vector<std::string> gViewCalls;

// The hooks belong to the button class and not to one button, so the fixture saves them, puts
// recording ones in place and restores the saved set afterwards.
class HotButtonTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    savedHooks_ = HotButtonClass::GetHooks();
    HotButtonClass::Hooks hooks;
    // The replacement hooks only note the call and report success; no view changes.
    hooks.runViewMenuItem = [](short item) {
      gViewCalls.push_back("view " + std::to_string(item));
      return true;
    };
    hooks.fitAll = [] {
      gViewCalls.push_back("fit");
      return true;
    };
    HotButtonClass::SetHooks(hooks);
    gViewCalls.clear();
    // The helpers below use the list without checking it. A fatal failure in SetUp keeps the test
    // body from running.
    ASSERT_NE(gEntList, nullptr);
  }
  void TearDown() override {
    HotButtonClass::SetHooks(savedHooks_);
    ToolInputTest::TearDown();
  }
  // A button at model (10, 10), client (100, 200) in the fixture's view.
  static HotButtonClass* AddButton() {
    auto* button = new HotButtonClass({10, 10, 0});
    gEntList->Append(button);
    return button;
  }
  static std::vector<HotButtonClass*> Buttons() {
    std::vector<HotButtonClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* b = dynamic_cast<HotButtonClass*>(e->GetEnt()); b && !b->Header.Deleted) out.push_back(b);
    return out;
  }

  HotButtonClass::Hooks savedHooks_;
};

TEST_F(HotButtonTest, ClicksAreTakenStrictlyInsideTheBox) {
  HotButtonClass* button = AddButton();
  // The limits fit a half height of 10 pixels and a half width of half the text plus 10. Width 40
  // gives 20 + 10 = 30, and the measured label of three characters gives 30 / 2 + 10 = 25. A click
  // exactly on the limit misses, so x = 129 is taken and x = 130 is not.
  struct Row {
    const char* name;
    std::int16_t width;  // 0: the label "HOT" at 10 pixels a character
    short x, y;
    short taken;
  } rows[] = {
      {"centre", 40, 100, 200, 1},
      {"9 above", 40, 100, 191, 1},
      {"10 above", 40, 100, 190, 0},
      {"9 below", 40, 100, 209, 1},
      {"10 below", 40, 100, 210, 0},
      {"half width 30: 29 right", 40, 129, 200, 1},
      {"30 right", 40, 130, 200, 0},
      {"29 left", 40, 71, 200, 1},
      {"30 left", 40, 70, 200, 0},
      {"measured: half width 25", 0, 124, 200, 1},
      {"measured: 25 right", 0, 125, 200, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    button->Own.Width = r.width;
    // A taken click sets this global to 1. Without the reset, a miss that follows a hit would
    // still read 1.
    ToolChanged = 0;
    EXPECT_EQ(HotButtonClickFilter(r.x, r.y), r.taken);
    EXPECT_EQ(ToolChanged, r.taken);
  }
  button->Own.Width = 40;
  // The unary plus turns each lambda into a plain function pointer. The three then share one type,
  // which the braced list needs for its element type to be deduced.
  for (auto hide : {+[](EntHeader& h) { h.Shown = 0; }, +[](EntHeader& h) { h.Deleted = 1; },
                    +[](EntHeader& h) { h.Member = 1; }}) {
    // The whole header is kept and put back, so each pass tests one flag alone. The click is at
    // the exact centre, which leaves the flag as the only ground for refusing it.
    const EntHeader kept = button->Header;
    hide(button->Header);
    EXPECT_EQ(HotButtonClickFilter(100, 200), 0) << "a hidden, deleted or internal button takes no click";
    button->Header = kept;
  }
  // The flag is global, so it is cleared for the tests that follow.
  ToolChanged = 0;
}

TEST_F(HotButtonTest, TheWholeFilterReachesHotButtons) {
  AddButton()->Own.Width = 40;
  ToolChanged = 0;
  EXPECT_EQ(HotClickFilter(100, 200), 1);
  ToolChanged = 0;
}

TEST_F(HotButtonTest, ActionsRunInTheirOrder) {
  ASSERT_NE(gLayers, nullptr);
  // The starting layer and the two created after it stand in this order, so the next layer after
  // first is second and the one before second is first.
  const LayerId first = gLayers->CurrentLayerId();
  const LayerId second = gLayers->CreateLayer("Second", kRootLayer, false);
  const LayerId named = gLayers->CreateLayer("Named", kRootLayer, false);
  ASSERT_NE(second, kNoLayer);
  ASSERT_NE(named, kNoLayer);
  using H = HotButtonClass;
  // View choices 1 to 4 run menu items 3, 4, 5 and 9, and choices 0 and 5 run none. Where several
  // layer flags are set, next wins. Rows without the named flag still carry a layer name, which
  // must then have no effect.
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int16_t view;
    const char* layerName;
    LayerId startLayer, layer;
    std::vector<std::string> calls;
  } cases[] = {
      {"next layer, then view 2", H::kNextLayer | H::kStandardView, 2, "Named", first, second, {"view 4"}},
      {"previous layer", H::kPrevLayer, 0, "Named", second, first, {}},
      {"next wins over previous and named", H::kNextLayer | H::kPrevLayer | H::kNamedLayer, 0, "Named", first,
       second, {}},
      {"named layer", H::kNamedLayer, 0, "Named", first, named, {}},
      {"a name the model lacks", H::kNamedLayer, 0, "Nowhere", first, first, {}},
      {"views 1, 3, 4 and fit", H::kStandardView | H::kFitAll, 1, "main", first, first, {"view 3", "fit"}},
      {"view 3", H::kStandardView, 3, "main", first, first, {"view 5"}},
      {"view 4", H::kStandardView, 4, "main", first, first, {"view 9"}},
      {"view 5 does nothing", H::kStandardView, 5, "main", first, first, {}},
      {"view 0 does nothing", H::kStandardView | H::kFitAll, 0, "main", first, first, {"fit"}},
  };
  HotButtonClass* button = AddButton();
  button->Own.Width = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The current layer carries over from the row before, so every row sets its own start.
    gLayers->SetCurrentLayer(c.startLayer);
    gViewCalls.clear();
    button->Own.ActionFlags = c.flags;
    button->Own.ViewChoice = c.view;
    button->SetLayerName(c.layerName);
    // The result tells that the click hit the button, not that an action did something: the row
    // with view 5 also gives 1.
    EXPECT_EQ(HotButtonClass::HitAndRun(button, 100, 200), 1);
    EXPECT_EQ(gLayers->CurrentLayerId(), c.layer);
    EXPECT_EQ(gViewCalls, c.calls);
  }
  gViewCalls.clear();
  // At y = 190 the click is on the edge of the box. The button still has the fit flag from the
  // last row, so a hit would have recorded "fit".
  EXPECT_EQ(HotButtonClass::HitAndRun(button, 100, 190), 0);
  EXPECT_TRUE(gViewCalls.empty()) << "a miss runs nothing";
}

TEST_F(HotButtonTest, ViewActionsWithoutTheShellDoNothing) {
  // Both actions are requested below but have nothing to call. The click still counts as taken,
  // and TearDown brings the saved hooks back.
  HotButtonClass::SetHooks({});
  HotButtonClass* button = AddButton();
  button->Own.ActionFlags = HotButtonClass::kStandardView | HotButtonClass::kFitAll;
  button->Own.ViewChoice = 1;
  EXPECT_EQ(HotButtonClass::HitAndRun(button, 100, 200), 1);
  EXPECT_TRUE(gViewCalls.empty());
}

void Type(std::vector<const char*> fields) {
  // The texts start zeroed and at most kDataEntryTextSize - 1 characters are copied, so even a
  // field that is cut off stays terminated.
  DataEntryTexts texts{};
  for (std::size_t i = 0; i < fields.size(); ++i) std::strncpy(texts[i], fields[i], kDataEntryTextSize - 1);
  // The kinds tell the handler which coordinate each field holds, so callers pass x, y and z in
  // this order.
  const std::uint8_t kinds[3] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
  HotButtonEntryHandler(texts, kinds, 0, 0);
}

TEST_F(HotButtonTest, TypedCoordinatesPlaceThenMoveABoundButtonOneStepEach) {
  // The bar must exist before anything is typed, because the new button is bound in it and the
  // second entry finds the button there.
  CreateDataEntryBar();
  // Undo groups are counted from here, so groups already present do not matter.
  const std::int16_t groups = gUndo->CountUndoGroups();
  Type({"1", "2", "junk"});
  std::vector<HotButtonClass*> made = Buttons();
  ASSERT_EQ(made.size(), 1u);
  HotButtonClass* button = made[0];
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_DOUBLE_EQ(button->Pts[0].y, 2);
  EXPECT_DOUBLE_EQ(button->Pts[0].z, 0) << "a field that does not read gives 0";
  EXPECT_EQ(DataEntryBar_GetEntity(0), button) << "the new button is bound";

  // The button is given a snap cache by hand so that the test can see the move drop it.
  button->SnapCache = new SnapCacheRecord;
  Type({"4", "5", "6"});
  EXPECT_EQ(button->SnapCache, nullptr) << "the old centre is no longer offered for snapping";
  EXPECT_EQ(Buttons().size(), 1u);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 2);
  EXPECT_DOUBLE_EQ(button->Pts[0].x, 4);

  // Undo runs backwards through the two steps: x returns from 4 to 1 first, and only then does the
  // button leave the list.
  DoUndoCommand(1);
  EXPECT_DOUBLE_EQ(button->Pts[0].x, 1) << "one undo puts the button back";
  DoUndoCommand(1);
  EXPECT_TRUE(Buttons().empty()) << "a second undo takes the placement back";
  DataEntryBar_SetHandler(nullptr, 0);
  DestroyDataEntryBar();
}

TEST_F(HotButtonTest, ABoundLayerStepPointIsMovedNotTakenForAButton) {
  CreateDataEntryBar();
  // The bound entity is a PointClass that merely has the hot button subtype. The handler has to go
  // by the class: it moves the point to (7, 8, 9) and adds no button.
  PointClass* point = PointClass::ConstructAt({0, 0, 0});
  point->Header.SetSubType(PointSubType::kHotButton);
  gEntList->Append(point);
  BindPointToEntryBar(point);
  DataEntryBar_SetHandler(HotButtonEntryHandler, 1);
  Type({"7", "8", "9"});
  EXPECT_TRUE(Buttons().empty());
  EXPECT_DOUBLE_EQ(point->Position().x, 7);
  DataEntryBar_SetHandler(nullptr, 0);
  DestroyDataEntryBar();
}

TEST_F(HotButtonTest, UndoPutsTheOwnFieldsBack) {
  HotButtonClass* button = AddButton();
  // UndoAction records the fields as they are at that moment, so it has to run inside the open
  // group and before the edits. The edits themselves may follow after the group is closed.
  ASSERT_TRUE(gUndo->BeginGroup("edit", 1));
  button->UndoAction(6, 0);
  gUndo->CloseGroup();
  button->SetLabel("Changed");
  button->SetLayerName("Other");
  button->Own.ActionFlags = HotButtonClass::kFitAll;
  DoUndoCommand(1);
  // These are the values a new button starts with, so all three edits were taken back.
  EXPECT_STREQ(button->Own.Label, "HOT");
  EXPECT_STREQ(button->Own.LayerName, "main");
  EXPECT_EQ(button->Own.ActionFlags, 0u);
}

}  // namespace
