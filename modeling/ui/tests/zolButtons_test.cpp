/*
 * Puts three radio buttons in one set inside a dialog and checks how the set merges values, shows
 * its state and answers clicks. Values go in through MergeValue, Manage brings each button's check
 * in line with the set, and GetValue gives the value back, returning true once a click has changed
 * it. A last case runs a button without a set, whose click goes to the dialog instead.
 */
#include <gtest/gtest.h>

#include "toolkit_fixture.h"
#include "ui/zolButtons.h"

using namespace uitest;

class RadioSetTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dlg = std::make_unique<RecordingDialog>(0);
    // The ids double as the values: merging 3 checks the button with id 3.
    for (int id : {3, 5, 7}) {
      auto* b = new zolRadioBtnControl(dlg.get(), id, 0, "choice", Box(10, 10 + id * 10, 100, 30 + id * 10));
      ASSERT_TRUE(set.Add(b));
      buttons.push_back(b);
    }
  }
  void RefreshAll() {
    for (auto* b : buttons) b->Manage();
  }
  std::unique_ptr<RecordingDialog> dlg;
  zolRadioBtnSet set;
  std::vector<zolRadioBtnControl*> buttons;
};

TEST_F(RadioSetTest, AgreeingValuesShowTheirButtonAndReportNoChange) {
  for (int v : {3, 3, 3}) set.MergeValue(v);
  RefreshAll();
  EXPECT_FALSE(set.IsMixed());
  EXPECT_TRUE(buttons[0]->GetRadioCheck());
  std::int32_t value = 0;
  EXPECT_FALSE(set.GetValue(&value));
  EXPECT_EQ(value, 3);
}

TEST_F(RadioSetTest, MixedValuesShowNoButtonAndAClickReportsItsId) {
  set.MergeValue(3);
  EXPECT_TRUE(set.MergeValue(5));
  RefreshAll();
  for (auto* b : buttons) EXPECT_FALSE(b->GetRadioCheck());
  std::int32_t value = 0;
  EXPECT_FALSE(set.GetValue(&value));
  EXPECT_EQ(value, -1);

  // The native click comes back as a radio event that the set takes.
  plat::PostMessage(dlg->GetSysObj(), plat::WM_COMMAND, (plat::BN_CLICKED << 16) | 5, buttons[1]->GetSysObj());
  Drain();
  EXPECT_FALSE(dlg->Saw(RADIO_CLICKED));  // handled by the set, not the dialog
  EXPECT_TRUE(set.GetValue(&value));
  EXPECT_EQ(value, 5);
}

TEST_F(RadioSetTest, OnlyTheFirstButtonResetsAndDuplicatesAreRefused) {
  set.MergeValue(7);
  // Resetting the button with id 5 leaves the merge count at 1; resetting the first button added
  // takes it back to 0.
  buttons[1]->Reset();
  EXPECT_EQ(set.GetMergeCount(), 1);
  buttons[0]->Reset();
  EXPECT_EQ(set.GetMergeCount(), 0);
  EXPECT_FALSE(set.Add(buttons[0]));
  EXPECT_FALSE(set.Add(nullptr));
  EXPECT_EQ(set.GetCount(), 3);
}

TEST_F(ToolkitTest, RadioButtonWithoutSetPassesItsClickToTheDialog) {
  RecordingDialog dlg(0);
  auto* lone = new zolRadioBtnControl(&dlg, 120, 0, "lone", Box(10, 10, 100, 30));
  plat::PostMessage(dlg.GetSysObj(), plat::WM_COMMAND, (plat::BN_CLICKED << 16) | 120, lone->GetSysObj());
  Drain();
  EXPECT_TRUE(dlg.Saw(RADIO_CLICKED));
}
