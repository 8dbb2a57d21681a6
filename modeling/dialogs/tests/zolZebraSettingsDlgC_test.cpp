// The stripe dialog writes its values into the stripe record when its
// period runs out after a change, and at the latest when it goes.
#include "dialogs/zolZebraSettingsDlgC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/ZebraSettings.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

int gZebraRedraws = 0;

class ZebraDialogTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    gZebraRedraws = 0;
    zolZebraSettingsDlgC::SetRedraw([] { ++gZebraRedraws; });
  }
  void TearDown() override {
    zolZebraSettingsDlgC::SetRedraw(nullptr);
    ToolkitTest::TearDown();
  }
  ZebraSettings record_;
};

TEST_F(ZebraDialogTest, ChangesReachTheRecordOnlyWhenApplied) {
  struct Case {
    int count;
    short stripes;
    double ratio;
  } const cases[] = {
      {12, 12, 0.4},    // a count
      {-30, 25, 0.3},   // negative: the dark share, the count kept
      {-250, 25, 0.4},  // a share of 1 or more is refused
      {1, 25, 0.4},     // one stripe is refused
      {0, 25, 0.4},     // 0 is ignored
  };
  for (const Case& c : cases) {
    record_ = ZebraSettings{};
    zolZebraSettingsDlgC dialog(3553, record_, {}, 0, kDlgNoOwner);
    EXPECT_EQ(dialog.Apply(1), 1) << "the first tick applies what the dialog opened with";
    EXPECT_EQ(dialog.Apply(1), 0) << "then nothing until a change";
    dialog.TypeCount(c.count);
    EXPECT_EQ(record_.StripeCount, 25) << "nothing reaches the record before the tick";
    dialog.Apply(1);
    EXPECT_EQ(record_.StripeCount, c.stripes) << c.count;
    EXPECT_DOUBLE_EQ(record_.DarkFraction, c.ratio) << c.count;
    if (c.count < 0) {
      EXPECT_EQ(dialog.Count(), 25) << "the field goes back to the stripe count";
    }
  }
  EXPECT_GE(gZebraRedraws, 5);
}

TEST_F(ZebraDialogTest, ColoursClampAndPendingChangesAreKeptOnClose) {
  {
    zolZebraSettingsDlgC dialog(3550, record_, {}, 0, kDlgNoOwner);
    dialog.Apply(1);
    dialog.ChooseColour(1);
    dialog.TypeComponent(0, 300);
    dialog.TypeComponent(1, -5);
    dialog.ChooseAxis(2);
    EXPECT_TRUE(dialog.Pending());
    EXPECT_EQ(dialog.Colour(1).r, 255) << "300 is clamped, not cut to its low bits";
    EXPECT_EQ(dialog.Colour(1).g, 0);
  }
  // Closed within the second: the changes still reach the record.
  EXPECT_EQ(record_.LightColor.r, 255);
  EXPECT_EQ(record_.LightColor.g, 0);
  EXPECT_EQ(record_.Axis, 2);
}

}  // namespace
