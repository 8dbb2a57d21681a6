// The dimension animation: the steps of once, loop and rebound and the
// paused hand steps; the dialog's values come back from the settings, Play
// refuses what it cannot animate with the reason, and Stop takes the
// animation back without undoing another command's work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SketchKinds.h"
#include "dialogs/DcmVcrPlayback.h"
#include "dimensions/DimenClass.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "dialogs/zolDcmVcrDlgC.h"
#include "plat/message_box.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEditControl.h"

namespace {

// Checks the animation on two levels: the playback object alone, stepped by hand and compared with
// lists of expected values, and the dialog that writes those values into a dimension. This fixture
// collects the platform's message boxes and answers them with OK, so refusals can be read as text.
// The sketch fixture further down builds on it, adding an undo manager and a dimension tied to a
// sketch through a shared point. Those tests call the dialog's commands and its tick directly, so
// no timer has to run.
class DcmVcrDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    ToolkitTest::TearDown();
  }
  std::vector<std::string> boxes;
};

TEST_F(DcmVcrDlgTest, ValuesAreKeptBetweenRuns) {
  {
    // The inner scope destroys this dialog before the next is made, so the values seen later can
    // only come from the kept settings.
    zolDcmVcrDlgC dialog(nullptr, 0);
    ASSERT_NE(dialog.GetSysObj(), 0);
    static_cast<zolFloatControl*>(dialog.FindControlById(zolDcmVcrDlgC::kEndEdit))->SetDouble(42.5, 4, 0);
    static_cast<zolFloatControl*>(dialog.FindControlById(zolDcmVcrDlgC::kStepsEdit))->SetDouble(7, 0, 0);
  }
  zolDcmVcrDlgC again(nullptr, 0);
  EXPECT_EQ(again.EndVal, 42.5);
  EXPECT_EQ(again.Steps, 7);
  EXPECT_EQ(again.State, zolDcmVcrDlgC::kStop);
}

TEST_F(DcmVcrDlgTest, PlayTellsWhyItCannotAnimate) {
  zolDcmVcrDlgC dialog(nullptr, 0);
  ASSERT_NE(dialog.GetSysObj(), 0);
  dialog.Command(zolDcmVcrDlgC::kPlay);
  // A plain entity is not a dimension and gives the first message. The dimension below has a value
  // but is linked to nothing, which gives the second.
  EntData loose;
  dialog.SetDimension(&loose, true);
  DimenClass free;
  free.SetItem(DimenClass::kSlotValue, "5");
  dialog.SetDimension(&free, true);
  // Without a dimension Play is not ready and says nothing.
  EXPECT_EQ(boxes, (std::vector<std::string>{LanguageText(4907), LanguageText(4910)}));
  EXPECT_EQ(dialog.State, zolDcmVcrDlgC::kStop);
}

// Lists the values shown from the start on, working on its own copy of the playback. A stop is
// written as -1, which the ranges used here never reach. A tick that neither stops nor applies
// adds nothing, so the list comes out short and the size check catches it.
std::vector<double> PlayFor(DcmVcrPlayback p, int ticks) {
  p.Begin();
  std::vector<double> shown{p.Value};
  for (int i = 0; i < ticks; ++i) {
    const DcmVcrPlayback::TickResult r = p.Tick();
    if (!r.goOn) {
      shown.push_back(-1);  // stopped
      break;
    }
    if (r.apply) shown.push_back(r.shown);
  }
  return shown;
}

TEST(DcmVcrPlayback, OnceLoopAndReboundStepAsTheyShould) {
  struct Case {
    const char* what;
    bool loop, rebound;
    std::vector<double> shown;
  };
  // From 1 to 10 in 3 steps each step is 3, so the values are 1, 4, 7, 10. Rebound alone stops
  // after 4 on the way down, without showing 1 again. Loop alone jumps from 10 straight to 1,
  // while both together pass through 1 and turn upwards.
  const Case cases[] = {
      {"once: ends one tick after the end", false, false, {1, 4, 7, 10, -1}},
      {"rebound: back down to step 1", false, true, {1, 4, 7, 10, 7, 4, -1}},
      {"loop: the start again after the end", true, false, {1, 4, 7, 10, 1, 4, 7, 10}},
      {"loop and rebound: never ends", true, true, {1, 4, 7, 10, 7, 4, 1, 4}},
  };
  for (const Case& c : cases) {
    DcmVcrPlayback p;
    p.StartVal = 1;
    p.EndVal = 10;
    p.Steps = 3;
    p.Loop = c.loop;
    p.Rebound = c.rebound;
    // The start value comes without a tick, so one tick fewer than the expected values is needed.
    const std::vector<double> shown = PlayFor(p, static_cast<int>(c.shown.size()) - 1);
    ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_DOUBLE_EQ(shown[i], c.shown[i]) << c.what << " " << i;
  }
}

TEST(DcmVcrPlayback, HandStepsStopAtBothEnds) {
  DcmVcrPlayback p;
  p.StartVal = 0;
  p.EndVal = 2;
  p.Steps = 2;
  p.Begin();
  // At step 0 neither hand step has anywhere to go, and false says that nothing moved. The same
  // holds for Forward and ToEnd at the last step.
  EXPECT_FALSE(p.Back());
  EXPECT_FALSE(p.ToStart());
  EXPECT_TRUE(p.Forward());
  EXPECT_DOUBLE_EQ(p.Value, 1);
  EXPECT_TRUE(p.ToEnd());
  EXPECT_DOUBLE_EQ(p.Value, 2);
  EXPECT_FALSE(p.Forward());
  EXPECT_FALSE(p.ToEnd());
  EXPECT_TRUE(p.Back());
  EXPECT_DOUBLE_EQ(p.Value, 1);
  EXPECT_TRUE(p.ToStart());
  EXPECT_EQ(p.Step, 0);
}

// A dimension of a sketch member, and the sketch solid it drives.
class DcmVcrSketchTest : public DcmVcrDlgTest {
 protected:
  void SetUp() override {
    DcmVcrDlgTest::SetUp();
    savedUndo_ = gUndo;
    gUndo = &undo_;
    point_.Header.SetKind(EntKind::kPoint);
    sketch_.Header.SetKind(EntKind::kSolid);
    sketch_.Header.SubType = kSolidSubtypeSketchSolid;
    dimension_.Header.SetKind(EntKind::kDimension);
    dimension_.SetItem(DimenClass::kSlotValue, "5");
    // The point is the only connection: it is linked to the dimension and to the sketch solid, so
    // the solid a dimension drives is found through it. Without either link Play would have
    // nothing to animate.
    LINK_AddLink(&point_, &dimension_, LINK_DIMENSION, 0, LinkFlag::kDependency);
    LINK_AddLink(&point_, &sketch_, LINK_SKETCH, 0, LinkFlag::kReference);
  }
  void TearDown() override {
    // Cleared while the dimension it holds records of still exists, and before the earlier manager
    // is put back.
    undo_.ClearAll();
    gUndo = savedUndo_;
    DcmVcrDlgTest::TearDown();
  }
  std::string Shown() const { return dimension_.ItemText(DimenClass::kSlotValue); }
  // Sets up 1 to 3 in 2 steps without delay, so the values are 1, 2, 3, and starts playing. The
  // dimension is assigned directly, without going through SetDimension.
  void Play(zolDcmVcrDlgC& dialog) {
    const std::pair<std::int32_t, double> values[] = {{zolDcmVcrDlgC::kStartEdit, 1}, {zolDcmVcrDlgC::kEndEdit, 3},
                                                      {zolDcmVcrDlgC::kStepsEdit, 2}, {zolDcmVcrDlgC::kDelayEdit, 0}};
    for (const auto& [id, value] : values)
      static_cast<zolFloatControl*>(dialog.FindControlById(id))->SetDouble(value, 4, 0);
    dialog.Command(zolDcmVcrDlgC::kStop);
    dialog.Dimension = &dimension_;
    dialog.Command(zolDcmVcrDlgC::kPlay);
  }

  UndoManager undo_;
  UndoManager* savedUndo_ = nullptr;
  EntData point_;
  EntData sketch_;
  DimenClass dimension_;
};

TEST_F(DcmVcrSketchTest, StopTakesTheAnimationBack) {
  // An unrelated group made beforehand, so a Stop that undoes one step too many would be noticed.
  undo_.BeginGroup("earlier", 1);
  dimension_.UndoAction(UNDO_MISC_DATA, 0);
  undo_.CloseGroup();
  ASSERT_EQ(undo_.CountUndoGroups(), 1);
  zolDcmVcrDlgC dialog(nullptr, 0);
  Play(dialog);
  ASSERT_EQ(dialog.State, zolDcmVcrDlgC::kPlay) << (boxes.empty() ? "" : boxes.back());
  // Play shows the start value at once; the first tick then brings 2.
  EXPECT_EQ(Shown(), "1.000000");
  dialog.Tick();
  EXPECT_EQ(Shown(), "2.000000");
  dialog.Command(zolDcmVcrDlgC::kStop);
  EXPECT_EQ(dialog.State, zolDcmVcrDlgC::kStop);
  // The original text comes back, not the number written anew, which would read 5.000000.
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(undo_.CountUndoGroups(), 1) << "only the earlier command is left to undo";
  EXPECT_EQ(undo_.UndoMenuText().find("earlier") != std::string::npos, true) << undo_.UndoMenuText();
}

// A command that ran while the animation was paused opened the newest
// group: Stop restores the value itself and leaves that command undoable.
TEST_F(DcmVcrSketchTest, StopLeavesALaterCommandUndoable) {
  zolDcmVcrDlgC dialog(nullptr, 0);
  Play(dialog);
  ASSERT_EQ(dialog.State, zolDcmVcrDlgC::kPlay);
  dialog.Command(zolDcmVcrDlgC::kPause);
  // While paused, the value moves by hand from 1 to 2, so there is a change for Stop to take back.
  dialog.Command(zolDcmVcrDlgC::kForward);
  EXPECT_EQ(Shown(), "2.000000");
  undo_.BeginGroup("later", 1);
  // The later command records the same dimension, so simply undoing the newest group would take
  // back the wrong work.
  dimension_.UndoAction(UNDO_MISC_DATA, 0);
  undo_.CloseGroup();
  // Counted with the later group included; Stop may neither remove a group nor add one.
  const int groups = undo_.CountUndoGroups();
  dialog.Command(zolDcmVcrDlgC::kStop);
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
  EXPECT_NE(undo_.UndoMenuText().find("later"), std::string::npos) << undo_.UndoMenuText();
}

}  // namespace
