/*
 * Feeds StepModifierState a series of key readings at made-up times and checks the stamps it
 * leaves in an AppContext: the time a hold began, -1 in the step that ends it, 0 once it is over.
 * Three hooks write their name and argument to gHooks, so a test can check which were called and
 * in what order. The fixture empties that list, clears ControlComboLatch and installs the hooks
 * before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "windows/system/ModifierKeys.h"

namespace {

std::vector<std::string> gHooks;
short gCtrlAnswer = 0;
// A zero argument gets 0 whatever gCtrlAnswer holds, so a test's chosen answer reaches only the
// calls with a nonzero argument.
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
  // Steps are 10 apart from 100 on, so a stamp names the step that set it: 110 is the second, 120
  // the third. The wake count starts again at 0 for each step.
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
  // Shift joining at 110 ends the Ctrl-alone hold with -1. When Shift goes up, Ctrl is stamped
  // afresh with 120, not its first 100, and the last step takes it straight to 0 without a -1.
  Run({{true, false, 100, 0, 0, 0},
       {true, true, -1, 0, 110, 1},
       {true, false, 120, 0, -1, 1},
       {false, false, 0, 0, 0, 0}});
  EXPECT_EQ(gHooks[0], "ctrl0");
  EXPECT_EQ(gHooks[2], "ctrl1") << "Ctrl stops being held alone";
  EXPECT_EQ(ControlComboLatch, 0) << "cleared once Ctrl is up";
  EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "ctrl0"), 2) << "no Ctrl-alone release was reported";
}

// Ctrl let go is a tap only when no other key or button was pressed while
// it was held; the hook hears the release either way (a held mode ends).
TEST_F(ModifierKeysTest, AReleasedCtrlIsATapOnlyWhenPressedAlone) {
  // The outcome follows the flag read at the release: true then false is a tap, true then true is
  // not.
  struct Case {
    const char* what;
    bool withCtrlAtPress, withCtrlAtRelease, tapped;
  } const cases[] = {
      {"Ctrl alone", false, false, true},
      {"Ctrl+N", false, true, false},
      {"Ctrl+N taken in with Ctrl's own press", true, true, false},
      {"a stale shortcut before this press", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHooks.clear();
    StepModifierState(ctx, {true, false, false, c.withCtrlAtPress}, 100, [] {});
    EXPECT_FALSE(ctx.CtrlTapped(0)) << "no tap while held";
    StepModifierState(ctx, {false, false, false, c.withCtrlAtRelease}, 110, [] {});
    EXPECT_EQ(ctx.CtrlDownTime, -1);
    EXPECT_EQ(ctx.CtrlTapped(0), c.tapped);
    EXPECT_FALSE(ctx.CtrlTapped(1)) << "Shift added is no tap";
    EXPECT_EQ(gHooks, (std::vector<std::string>{"ctrl0", "ctrl0"}));
    StepModifierState(ctx, {}, 120, [] {});
    EXPECT_FALSE(ctx.CtrlTapped(0)) << "cleared";
  }
}

TEST_F(ModifierKeysTest, ShiftAloneAndAlt) {
  Run({{false, true, 0, 100, 0, 0}, {false, false, 0, -1, 0, 1}, {false, false, 0, 0, 0, 0}});
  int wakes = 0;
  StepModifierState(ctx, {false, false, true}, 500, [&] { ++wakes; });
  EXPECT_EQ(ctx.AltDownTime, 500);
  // Alt held over two readings wakes once in all, and its release goes to 0 with no -1 step
  // between.
  StepModifierState(ctx, {false, false, true}, 510, [&] { ++wakes; });
  EXPECT_EQ(wakes, 1);
  StepModifierState(ctx, {}, 520, [&] { ++wakes; });
  EXPECT_EQ(ctx.AltDownTime, 0);
}

}  // namespace
