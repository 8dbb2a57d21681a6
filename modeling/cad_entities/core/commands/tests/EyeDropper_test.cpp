#include "cad_entities/core/commands/EyeDropper.h"

#include "dialogs/zolEyeDropperFiltersDlgC.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class EyeDropperTest : public SelectionCommandTest {
 protected:
  void TearDown() override {
    CloseEyeDropperFilters();
    EyeDropperFlags() = {1, 1, 1, 1};
    SetEyeDropperFiltersAnswerer(nullptr);
    SelectionCommandTest::TearDown();
  }
};

TEST_F(EyeDropperTest, EachSwitchCopiesItsOwnAttribute) {
  struct Case {
    std::array<short, 4> flags;
    bool pattern, color, layer;
  };
  const LayerId sourceLayer = gLayers->CreateLayer("Source", 0, false);
  for (const Case c : {Case{{1, 1, 1, 1}, true, true, true}, Case{{1, 0, 0, 0}, true, false, false},
                       Case{{0, 1, 0, 1}, false, true, true}, Case{{0, 0, 0, 0}, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3]);
    EyeDropperFlags() = c.flags;
    EntData* source = Line({0, 0, 0}, {1, 0, 0});
    source->Header.Pen.SetPattern(4);
    source->Header.Pen.SetColor(RGBColor{200, 10, 10});
    source->Header.LayerId = static_cast<std::int16_t>(sourceLayer);
    EntData* target = Line({0, 1, 0}, {1, 1, 0});
    target->Header.Pen.SetPattern(1);
    target->Header.Pen.SetColor(RGBColor{1, 2, 3});
    const short targetLayer = target->GetLayer();
    ApplyEyeDropperToPick(source, {target, source});
    EXPECT_EQ(target->Header.Pen.GetPattern() == 4, c.pattern);
    EXPECT_EQ(target->Header.Pen.GetColor() == (RGBColor{200, 10, 10}), c.color)
        << "the pen alone keeps the target's colour";
    EXPECT_EQ(target->GetLayer() == static_cast<short>(sourceLayer), c.layer);
    EXPECT_EQ(source->Header.Pen.GetPattern(), 4) << "the source itself is left alone";
    const bool anyChange = c.pattern || c.color || c.layer;
    if (anyChange) {
      DoUndoCommand(0);
      EXPECT_EQ(target->Header.Pen.GetPattern(), 1) << "one pick is one undo step";
      EXPECT_EQ(target->GetLayer(), targetLayer);
    }
  }
}

TEST_F(EyeDropperTest, TheOpenFilterDialogWithEverySwitchOffStopsTheTool) {
  EXPECT_EQ(CheckEyeDropperFilters(), 1) << "no dialog: every switch counts as set";
  SetEyeDropperFiltersAnswerer([](std::array<short, 4>& switches) { switches = {0, 0, 0, 0}; });
  EXPECT_EQ(OpenEyeDropperFilters(1), 1);
  EXPECT_EQ(EyeDropperFlags()[0], 1) << "Ctrl with Shift does not open it";
  OpenEyeDropperFilters(0);
  EXPECT_EQ(EyeDropperFlags(), (std::array<short, 4>{0, 0, 0, 0}));
  EXPECT_EQ(CheckEyeDropperFilters(), 0);
  EyeDropperFlags()[kDropLayer] = 1;
  EXPECT_EQ(CheckEyeDropperFilters(), 1);
}

}  // namespace
