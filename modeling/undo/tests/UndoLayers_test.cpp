#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "undo/UndoManager.h"

namespace {

// A document with the default layers (1 "Construction", 2 "Dimension", 3
// current) and A (4) holding B (5); "Dimension" is hidden.
class UndoLayerTest : public ::testing::Test {
 public:
  void SetUp() override {
    table_ = std::make_unique<LayerClass>(true, false);
    gLayers = table_.get();
    previousAccess_ = gEntLayers;
    gEntLayers = &access_;
    gEntList = &list_;
    gUndo = &undo_;
    a_ = table_->CreateLayer("A", kRootLayer, false);
    b_ = table_->CreateLayer("B", a_, false);
    table_->SetLayerShown(2, false);
    onA_ = Add(a_);
    onB_ = Add(b_);
    onDimension_ = Add(2);
  }
  void TearDown() override {
    undo_.ClearAll();
    list_.Clear(true);
    gUndo = nullptr;
    gEntList = nullptr;
    gEntLayers = previousAccess_;
    gLayers = nullptr;
    table_.reset();
  }
  EntData* Add(LayerId layer) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    e->Header.LayerId = static_cast<std::int16_t>(layer);
    list_.Append(e);
    return e;
  }
  // Each layer's own shown switch, the current layer and what is visible.
  std::string State() const {
    std::string s;
    for (LayerId id = 1; id <= b_; ++id) s += table_->TestLayerState(id, LAYER_SHOWN) ? '+' : '-';
    s += " current " + std::to_string(table_->CurrentLayerId()) + " visible";
    for (const EntData* e : {onA_, onB_, onDimension_}) s += e->IsVisible() ? " 1" : " 0";
    return s;
  }
  void Record(void (*change)(UndoLayerTest&), bool whole) {
    ASSERT_TRUE(undo_.BeginGroup("Layers ", 1));
    if (whole)
      ASSERT_TRUE(undo_.RecordLayerVisibility());
    else
      ASSERT_TRUE(undo_.RecordLayerVisible(static_cast<std::int16_t>(a_)));
    change(*this);
    ASSERT_TRUE(undo_.CloseGroup());
  }
  void ExpectUndoRedoSwap(const std::string& before, const std::string& after) {
    EXPECT_EQ(State(), after);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      DoUndoCommand(0);
      EXPECT_EQ(State(), before);
      DoRedoCommand(0);
      EXPECT_EQ(State(), after);
    }
  }

  std::unique_ptr<LayerClass> table_;
  LayerId a_ = kNoLayer, b_ = kNoLayer;

 protected:
  LayerTableAccess access_;
  EntLayerAccess* previousAccess_ = nullptr;
  EntListClass list_;
  UndoManager undo_;
  EntData *onA_ = nullptr, *onB_ = nullptr, *onDimension_ = nullptr;
};

TEST_F(UndoLayerTest, HidingALayerIsUndoneAndRedone) {
  const std::string before = State();
  EXPECT_EQ(before, "+-+++ current 3 visible 1 1 0");
  Record([](UndoLayerTest& t) { t.table_->SetLayerShown(t.a_, false); }, false);
  ExpectUndoRedoSwap(before, "+-+-+ current 3 visible 0 0 0");
}

TEST_F(UndoLayerTest, ShowingOneLayerAloneIsUndoneAndRedone) {
  const std::string before = State();
  Record([](UndoLayerTest& t) { SetCurrentLayerCmd(t.b_, kLayerCmdQuiet); }, true);
  ExpectUndoRedoSwap(before, "----+ current 5 visible 0 1 0");
}

TEST_F(UndoLayerTest, LayersKeptShownByTheChangeStayShownOnRedo) {
  const std::string before = State();
  Record([](UndoLayerTest& t) { t.table_->SetLayerShown(1, false); }, true);
  ExpectUndoRedoSwap(before, "--+++ current 3 visible 1 1 0");
}

TEST_F(UndoLayerTest, LayerVisibilityNeedsAGroupAndATable) {
  EXPECT_FALSE(undo_.RecordLayerVisibility());
  undo_.BeginGroup("Layers ", 1);
  gLayers = nullptr;
  EXPECT_FALSE(undo_.RecordLayerVisibility());
  EXPECT_FALSE(undo_.CloseGroup()) << "nothing was recorded";
}

}  // namespace
