// The stripe dialog writes its values into the stripe record when its
// period runs out after a change, and at the latest when it goes.
#include "dialogs/zolZebraSettingsDlgC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/ZebraSettings.h"
#include "display/view/ColorPalette.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

int gZebraRedraws = 0;

class ZebraDialogTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    gZebraRedraws = 0;
    if (!ColorPalette::Exists()) ColorPalette::Create();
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

TEST_F(ZebraDialogTest, PaletteAndSlidersSetTheEditedColour) {
  zolZebraSettingsDlgC dialog(3553, record_, {}, 0, kDlgNoOwner);
  const std::vector<int>& order = dialog.PaletteOrder();
  ASSERT_FALSE(order.empty());
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_LE(ColorPalette::Get(order[i - 1])->name, ColorPalette::Get(order[i])->name) << i;
  dialog.Apply(1);

  // An entry that its colour finds again (the grey ramp repeats colours).
  int at = 0;
  while (at < static_cast<int>(order.size()) &&
         ColorPalette::ColorName(ColorPalette::GetColor(order[at], nullptr), 0) != ColorPalette::Get(order[at])->name)
    ++at;
  ASSERT_LT(at, static_cast<int>(order.size()));
  dialog.ChooseColour(1);
  dialog.ChoosePaletteEntry(at);
  bool ok = false;
  const RGBColor chosen = ColorPalette::GetColor(order[at], &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.Colour(1), chosen);
  EXPECT_EQ(dialog.MatchedPaletteEntry(), at);
  EXPECT_TRUE(dialog.Pending());
  dialog.Apply(1);
  EXPECT_EQ(record_.LightColor, chosen);

  // A drag moves the colour but leaves the view alone until the slider lets go.
  const int redraws = gZebraRedraws;
  const int red = chosen.r == 17 ? 18 : 17;
  dialog.SlideComponent(0, red, false);
  EXPECT_EQ(dialog.Colour(1).r, red);
  EXPECT_FALSE(dialog.Pending());
  EXPECT_EQ(dialog.Apply(1), 0);
  dialog.SlideComponent(0, red, true);
  EXPECT_TRUE(dialog.Pending());
  dialog.Apply(1);
  EXPECT_EQ(record_.LightColor.r, red);
  EXPECT_EQ(gZebraRedraws, redraws + 1);

  // A typed colour that is a palette entry's selects it again.
  dialog.TypeComponent(0, chosen.r);
  EXPECT_EQ(dialog.MatchedPaletteEntry(), at);
}

TEST_F(ZebraDialogTest, AxisAndColourChoicesAreSeparateRadioGroups) {
  zolZebraSettingsDlgC dialog(3553, record_, {}, 0, kDlgNoOwner);
  ASSERT_TRUE(dialog.GetSysObj());
  uitest::Drain();
  zolControl* zAxis = dialog.FindControlById(zolZebraSettingsDlgC::kFirstAxis + 2);
  zolControl* second = dialog.FindControlById(zolZebraSettingsDlgC::kFirstColour + 1);
  ASSERT_TRUE(zAxis && second);
  plat::SendMessage(zAxis->GetSysObj(), plat::BM_CLICK, 0, 0);
  plat::SendMessage(second->GetSysObj(), plat::BM_CLICK, 0, 0);
  uitest::Drain();
  EXPECT_TRUE(zAxis->GetRadioCheck()) << "choosing the second colour cleared the axis";
  EXPECT_TRUE(second->GetRadioCheck());
  EXPECT_FALSE(dialog.FindControlById(zolZebraSettingsDlgC::kFirstColour)->GetRadioCheck());
  EXPECT_FALSE(dialog.FindControlById(zolZebraSettingsDlgC::kFirstAxis)->GetRadioCheck());
}

}  // namespace
