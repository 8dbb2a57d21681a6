// Starting a sketch by a pick: one press ends the pick, and a press that
// meets nothing places the sketch on the work plane.
#include <gtest/gtest.h>

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/tools/NewSketchStart.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"

namespace {

class NewSketchStartTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
    savedLayers_ = gLayers;
    gLayers = &layers_;
    CurrentSketchState() = SketchState{};
    CreateDataEntryBar();
  }
  void TearDown() override {
    DataEntryBar_SetHandler(nullptr, 0);
    DestroyDataEntryBar();
    CurrentSketchState() = SketchState{};
    gLayers = savedLayers_;
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolInputTest::TearDown();
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  LayerClass layers_{true, false};
  LayerClass* savedLayers_ = nullptr;
};

TEST_F(NewSketchStartTest, APressInEmptySpaceSketchesOnTheWorkPlane) {
  Click(200, 150);
  Char(27);  // would end a pick still waiting after the press
  EntData* sketch = StartNewSketch(1);
  Drain();
  ASSERT_NE(sketch, nullptr) << "the press ended the pick";
  EXPECT_EQ(sketch->Header.SubType, kSolidSubtypeSketchSolid);
  EXPECT_EQ(CurrentSketchState().SupportEntity, nullptr);
}

}  // namespace
