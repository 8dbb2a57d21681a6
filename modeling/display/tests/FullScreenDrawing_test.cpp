// Full-window drawing: palettes and floating dialogs step aside while it
// lasts and come back (with the windows redrawn) only when it was on.
#include "display/FullScreenDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gSteps;

class FullScreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSteps.clear();
    FullScreenDrawingHooks hooks;
    hooks.hidePalettes = [] { gSteps.push_back("palettes hidden"); };
    hooks.showFloatingDialogs = [](short show) { gSteps.push_back(show ? "dialogs shown" : "dialogs hidden"); };
    SetFullScreenDrawingHooks(hooks);
  }
  void TearDown() override {
    SetFullScreenDrawing(0, 0);
    SetFullScreenDrawingHooks({});
  }
};

TEST_F(FullScreenDrawingTest, WhatStepsAsideAndComesBack) {
  SetFullScreenDrawing(0, 1);
  EXPECT_TRUE(gSteps.empty()) << "switching off while off does nothing";
  SetFullScreenDrawing(1, 1);
  EXPECT_TRUE(IsFullScreenDrawing());
  EXPECT_EQ(gSteps, (std::vector<std::string>{"palettes hidden", "dialogs hidden"}));
  gSteps.clear();
  SetFullScreenDrawing(0, 1);
  EXPECT_FALSE(IsFullScreenDrawing());
  EXPECT_EQ(gSteps, (std::vector<std::string>{"dialogs shown"}));
  gSteps.clear();
  SetFullScreenDrawing(0, 1);
  EXPECT_TRUE(gSteps.empty()) << "only once";
}

}  // namespace
