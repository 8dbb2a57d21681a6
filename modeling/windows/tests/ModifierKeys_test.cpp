#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "windows/system/ModifierKeys.h"

namespace {

std::vector<std::string> gHooks;
short gCtrlAnswer = 0;
short CtrlHook(short s) {
  gHooks.push_back("ctrl" + std::to_string(s));
  return s ? gCtrlAnswer : 0;
}
short ShiftHook(short s) {
  gHooks.push_back("shift" + std::to_string(s));
  return 0;
}
short BothHook(short s) {
  gHooks.push_back("both" + std::to_string(s));
  return 0;
}

struct Step {
  bool ctrl, shift;
  int ctrlStamp, shiftStamp, bothStamp;
  int wakes;
};

class ModifierKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHooks.clear();
    ControlComboLatch = 0;
    ctx.SetControlKeyHook(CtrlHook);
    ctx.SetShiftKeyHook(ShiftHook);
    ctx.SetControlShiftKeyHook(BothHook);
  }
  void Run(const std::vector<Step>& steps) {
    int now = 100;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      int wakes = 0;
      StepModifierState(ctx, {steps[i].ctrl, steps[i].shift, false}, now, [&] { ++wakes; });
      EXPECT_EQ(ctx.CtrlDownTime, steps[i].ctrlStamp) << "step " << i;
      EXPECT_EQ(ctx.ShiftDownTime, steps[i].shiftStamp) << "step " << i;
      EXPECT_EQ(ctx.CtrlShiftDownTime, steps[i].bothStamp) << "step " << i;
      EXPECT_EQ(wakes, steps[i].wakes) << "step " << i;
      now += 10;
    }
  }
  AppContext ctx;
};

TEST_F(ModifierKeysTest, CtrlAloneIsStampedThenReleasedThenCleared) {
  Run({{true, false, 100, 0, 0, 0}, {true, false, 100, 0, 0, 0}, {false, false, -1, 0, 0, 1}, {false, false, 0, 0, 0, 0}});
  EXPECT_EQ(gHooks, (std::vector<std::string>{"ctrl0", "ctrl0"}));
}

TEST_F(ModifierKeysTest, ShiftAddedToCtrlLatchesTheCtrlHooksAnswer) {
  gCtrlAnswer = 1;
  Run({{true, false, 100, 0, 0, 0},
       {true, true, -1, 0, 110, 1},
       {true, false, 120, 0, -1, 1},
       {false, false, 0, 0, 0, 0}});
  EXPECT_EQ(gHooks[0], "ctrl0");
  EXPECT_EQ(gHooks[2], "ctrl1") << "Ctrl stops being held alone";
  EXPECT_EQ(ControlComboLatch, 0) << "cleared once Ctrl is up";
  EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ctrl0"), 2) << "no Ctrl-alone release was reported";
}

TEST_F(ModifierKeysTest, ShiftAloneAndAlt) {
  Run({{false, true, 0, 100, 0, 0}, {false, false, 0, -1, 0, 1}, {false, false, 0, 0, 0, 0}});
  int wakes = 0;
  StepModifierState(ctx, {false, false, true}, 500, [&] { ++wakes; });
  EXPECT_EQ(ctx.AltDownTime, 500);
  StepModifierState(ctx, {false, false, true}, 510, [&] { ++wakes; });
  EXPECT_EQ(wakes, 1);
  StepModifierState(ctx, {}, 520, [&] { ++wakes; });
  EXPECT_EQ(ctx.AltDownTime, 0);
}

}  // namespace
