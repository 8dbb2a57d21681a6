/*
 * Runs the analysis commands against a stand-alone window, view and set of render options, with
 * hooks that record what a command asks of the program. The fixture points the program's globals
 * at its own objects, a test runs a command by number, and the log then shows the redraws, the
 * modified marks and the modes in force during the wait for the user. Two tests also swap in their
 * own entity list, since the plots look at the flags of the bodies in the document.
 */
#include "ui/commands/AnalysisCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/AnalysisPlotDialogs.h"
#include "display/FalseColorAnalysis.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Filled by the hooks while a command runs; a test that runs several commands clears it or allows
// for the running counts.
struct CommandLog {
  std::vector<short> redraws;
  int modified = 0;
  // The modes while the command waited for the user.
  DisplayMode waitedIn = 0;
  // Starts at 9, neither on nor off, so a wait that never happened cannot pass for a recorded 0.
  std::uint8_t doubleBufferWhileWaiting = 9;
};
CommandLog gLog;
// The hook lambdas capture nothing, so they reach the fixture's options through this pointer.
ShadedRenderOptions* gOptions = nullptr;

class AnalysisCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals = &context_;
    gLog = {};
    options_.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    // The static, dynamic and now modes all differ, so a command that restored one into another's
    // place would be noticed.
    options_.StaticMode = 2;
    options_.DynamicMode = 1;
    options_.NowMode = 3;
    options_.CurrentMode = 2;
    options_.DoubleBuffer = 1;
    gRenderOptions = gOptions = &options_;
    gCurView = &view_;
    SetCurrentWindowData(&window_);
    window_.GetDisplaySettings().EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    AnalysisCommandHooks hooks;
    hooks.redraw = [](short mode) { gLog.redraws.push_back(mode); };
    hooks.setModified = [] { ++gLog.modified; };
    // Plays the user: it records the modes in force during the wait and then reports a tool
    // change, which ends the wait.
    hooks.waitForToolChange = [] {
      gLog.waitedIn = gOptions->CurrentMode;
      gLog.doubleBufferWhileWaiting = gOptions->DoubleBuffer;
      ToolChanged = 1;
    };
    SetAnalysisCommandHooks(hooks);
  }
  // The globals point into the fixture, which is about to be destroyed, so they are all cleared
  // here.
  void TearDown() override {
    SetAnalysisCommandHooks({});
    SetEnvMapDialog(nullptr);
    SetCurrentWindowData(nullptr);
    gCurView = nullptr;
    gRenderOptions = gOptions = nullptr;
    globals = nullptr;
    ToolChanged = 0;
  }
  AppContext context_;
  ShadedRenderOptions options_;
  ViewClass view_;
  WindowModelData window_;
};

TEST(AnalysisMenuTable, ItemsRunTheirCommands) {
  // Indexed by menu item: item 2 runs command 6, as item 6 does, and items 4 and 7 both run
  // command 7. Items 0, 3 and 9 give 0, no command.
  const short expected[] = {0, 1, 6, 0, 7, 5, 6, 7, 8, 0};
  for (short item = 0; item < 10; ++item) EXPECT_EQ(AnalysisCommandOfMenuItem(item), expected[item]) << item;
}

TEST(FineFaceting, RefinementFollowsTheDisplayLevel) {
  struct Case {
    short level;
    // Levels 4 and 5 have values of their own; 0, 2 and 3 share the coarser pair 12 and 9.
    double angle, edge;
  } cases[] = {{4, 5.0, 2.0}, {5, 7.0, 4.5}, {3, 12.0, 9.0}, {0, 12.0, 9.0}, {2, 12.0, 9.0}};
  for (const Case& c : cases) {
    const FineRefinement r = FineRefinementFor(c.level, 90.0);
    EXPECT_EQ(r.values[0], 6.0);
    EXPECT_EQ(r.values[1], 0.0);
    EXPECT_EQ(r.values[2], c.angle) << "level " << c.level;
    EXPECT_EQ(r.values[3], c.edge) << "level " << c.level;
  }
}

TEST_F(AnalysisCommandTest, StripesShowWhileWaitingAndEveryModeComesBack) {
  for (short command : {1, 5}) {
    // Cleared for each command, so the second cannot pass on what the first recorded.
    gLog = {};
    RunAnalysisCommand(command);
    EXPECT_EQ(gLog.waitedIn, command == 1 ? 33 : 34);
    EXPECT_EQ(gLog.doubleBufferWhileWaiting, 0);
    EXPECT_EQ(options_.StaticMode, 2);
    EXPECT_EQ(options_.DynamicMode, 1);
    EXPECT_EQ(options_.NowMode, 3);
    EXPECT_EQ(options_.CurrentMode, 2);
    EXPECT_EQ(options_.DoubleBuffer, 1) << "double buffering is back with the modes";
    EXPECT_EQ(ToolChanged, 1);
    ASSERT_FALSE(gLog.redraws.empty());
    // The stripes have to be drawn before the wait, hence the check of the first redraw; how many
    // follow is left open.
    EXPECT_EQ(gLog.redraws.front(), command == 1 ? 33 : 34);
  }
}

TEST_F(AnalysisCommandTest, OnlyAnAcceptedEnvironmentMapChangesTheWindow) {
  // The dialog changes the settings it is given even when it answers false. The window still has
  // level 2 afterwards, which shows that the edit is made on a copy and taken over on acceptance.
  SetEnvMapDialog([](EnvMapSettings& edited) {
    edited.ThicknessLevel = 4;
    return false;
  });
  RunAnalysisCommand(8);
  EXPECT_EQ(window_.GetDisplaySettings().EnvMap->ThicknessLevel, 2);
  EXPECT_EQ(gLog.modified, 0) << "cancelling marks nothing";
  EXPECT_TRUE(gLog.redraws.empty());
  SetEnvMapDialog([](EnvMapSettings& edited) {
    edited.ThicknessLevel = 4;
    return true;
  });
  RunAnalysisCommand(8);
  EXPECT_EQ(window_.GetDisplaySettings().EnvMap->ThicknessLevel, 4);
  EXPECT_EQ(options_.EnvMap->ThicknessLevel, 4) << "the global settings follow";
  EXPECT_EQ(gLog.modified, 1);
  EXPECT_EQ(gLog.redraws.size(), 1U);
  // Without a window nothing is edited.
  SetCurrentWindowData(nullptr);
  SetEnvMapDialog([](EnvMapSettings&) -> bool {
    ADD_FAILURE() << "no dialog without a window";
    return true;
  });
  EditWindowEnvMap();
}

TEST_F(AnalysisCommandTest, PlotDialogsGiveTheirKindAndRangeToTheWindow) {
  WindowAnalysisSettings& w = window_.GetDisplaySettings();
  w.SetCurvatureKind(3);
  w.SetRange(3, -2, 2);
  {
    // Without targets, Apply still succeeds by taking the range stored in the window for kind 3,
    // so -2 to 2 comes back unchanged.
    zolCrvPlotSettingsDlgC dialog({}, 0);
    EXPECT_EQ(dialog.Kind(), 3);
    EXPECT_EQ(dialog.Apply(0), 1) << "no targets, but the stored range";
    EXPECT_EQ(dialog.RangeLow(), -2);
  }
  double low = 0, high = 0;
  w.GetRange(3, &low, &high);
  EXPECT_EQ(low, -2);
  EXPECT_EQ(high, 2);
  // A body whose display page asks for the draft plot: the plot runs.
  EntListClass list;
  EntListClass* savedList = gEntList;
  // The plot looks for bodies in the global list, so the test's own list takes its place and the
  // saved one returns at the end.
  gEntList = &list;
  auto* body = new SolidClass;
  list.Append(body);
  ASSERT_NE(AnalysisRecordOf(body), nullptr);
  // The flag is what makes the draft plot run; the next test shows the same command refusing
  // without it.
  AnalysisRecordOf(body)->flags[ShadeRecord::kDraft] = 1;
  RunAnalysisCommand(7);
  EXPECT_EQ(gLog.modified, 1) << "a plot marks the window modified";
  w.GetRange(4, &low, &high);
  EXPECT_EQ(low, WindowAnalysisSettings::kUnsetLow) << "nothing coloured: the range stays unset";
  list.DeleteAll();
  gEntList = savedList;
}

// A plot that no body would show tells the user how to ask for it, and
// opens nothing.
TEST_F(AnalysisCommandTest, APlotNoBodyAsksForSaysHowToAskForIt) {
  // Static so that the captureless hook can use it, and therefore cleared at the start in case the
  // test is repeated in one process.
  static std::vector<std::string> told;
  told.clear();
  AnalysisCommandHooks hooks;
  hooks.redraw = [](short) {};
  hooks.setModified = [] { ++gLog.modified; };
  hooks.tell = [](const std::string& text) { told.push_back(text); };
  SetAnalysisCommandHooks(hooks);
  EntListClass list;
  EntListClass* savedList = gEntList;
  gEntList = &list;
  auto* body = new SolidClass;
  list.Append(body);
  // Asks for the curvature plot alone, so command 6 finds a body and command 7 does not.
  AnalysisRecordOf(body)->flags[ShadeRecord::kCurvature] = 1;
  const struct {
    short command;
    const char* text;
    std::size_t told;
  } cases[] = {{7, "#6196", 1}, {6, "", 1}};
  // The told counts are running totals: command 7 adds one message, and command 6 must leave the
  // total at 1. An empty text means that no new message is expected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    RunAnalysisCommand(c.command);
    ASSERT_EQ(told.size(), c.told);
    if (*c.text) {
      EXPECT_EQ(told.back(), c.text) << "the draft plot is asked for by no body";
    }
  }
  EXPECT_EQ(gLog.modified, 1) << "the curvature plot ran";
  list.DeleteAll();
  gEntList = savedList;
}

}  // namespace
