// The skin options dialog over real controls: the closed box greying and
// bringing back arc length and no twist, the draft angles read only while
// they are on, expressions as angles, and what mode 1 leaves out.
#include <gtest/gtest.h>

#include "dialogs/zolAdvSkinOptsDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

// Shared helpers for one dialog in its two forms: mode 0 has the closed box, mode 1 does not.
class SkinOptionsDlgTest : public uitest::ToolkitTest {
 protected:
  using D = zolAdvSkinOptsDlgC;
  static zolCheckBtnControl* Box(zolDialog& d, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
  }
  // Flips the box and then sends the click. The state has to change first, because greying and
  // bringing back follow from the state the handler finds.
  static void Toggle(zolDialog& d, std::int32_t id) {
    Box(d, id)->SetChecked(Box(d, id)->IsChecked() ? 0 : 1);
    zolEventCheckBtn click(CHK_CLICKED);
    d.DispatchEvent(id, &click);
  }
  // Changes the text without sending an event, which is enough here as the angles are taken from
  // the fields at OK.
  static void Type(zolDialog& d, std::int32_t id, const char* text) { d.SetControlText(id, text); }
};

TEST_F(SkinOptionsDlgTest, TheClosedBoxGreysArcLengthAndNoTwistAndBringsThemBack) {
  D dialog(AdvSkinOptions{}, 0);
  uitest::OpenShown(dialog);
  ASSERT_EQ(Box(dialog, D::kArcLengthBox)->IsChecked(), 1);
  // Turning closed on clears and greys both boxes, so their former states must be remembered
  // elsewhere for the second toggle to bring back.
  Toggle(dialog, D::kClosedBox);
  for (std::int32_t id : {D::kArcLengthBox, D::kNoTwistBox}) {
    EXPECT_EQ(Box(dialog, id)->IsChecked(), 0) << id;
    EXPECT_FALSE(uitest::ControlEnabled(dialog, id)) << id;
  }
  Toggle(dialog, D::kClosedBox);
  for (std::int32_t id : {D::kArcLengthBox, D::kNoTwistBox}) {
    EXPECT_EQ(Box(dialog, id)->IsChecked(), 1) << id;
    EXPECT_TRUE(uitest::ControlEnabled(dialog, id)) << id;
  }
  // OK with the closed box checked keeps arc length and no twist as they were.
  Toggle(dialog, D::kClosedBox);
  uitest::PressButton(dialog, kIdOk);
  ASSERT_TRUE(dialog.Accepted());
  EXPECT_EQ(dialog.Options().closed, 1);
  EXPECT_EQ(dialog.Options().arcLength, 1);
  EXPECT_EQ(dialog.Options().noTwist, 1);
}

TEST_F(SkinOptionsDlgTest, OpenedClosedTheTwoBoxesAreGreyAndKeepTheirStates) {
  AdvSkinOptions options;
  options.closed = 1;
  // Arc length starts off while no twist keeps its default of on. The different states show that
  // each box gets back its own and not a common value.
  options.arcLength = 0;
  D dialog(options, 0);
  uitest::OpenShown(dialog);
  EXPECT_FALSE(uitest::ControlEnabled(dialog, D::kArcLengthBox));
  Toggle(dialog, D::kClosedBox);
  EXPECT_EQ(Box(dialog, D::kArcLengthBox)->IsChecked(), 0) << "arc length was off";
  EXPECT_EQ(Box(dialog, D::kNoTwistBox)->IsChecked(), 1);
}

TEST_F(SkinOptionsDlgTest, TheAnglesAreReadOnlyWhileDraftAnglesAreOn) {
  struct Row {
    const char* name;
    bool draftOn;
    const char* start;
    const char* end;
    double startAfter, endAfter;
  } const rows[] = {{"off: texts ignored", false, "30", "40", 12.7, -3.5},
                    {"an expression", true, "90/2", "7", 45, 7},
                    {"a text that does not read keeps the angle", true, "abc(", "", 12.7, -3.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AdvSkinOptions options;
    options.startAngle = 12.7;
    options.endAngle = -3.5;
    D dialog(options, 0);
    uitest::OpenShown(dialog);
    // Draft angles are off in fresh options, so the angle fields start disabled in every row.
    EXPECT_FALSE(uitest::ControlEnabled(dialog, D::kStartAngle));
    if (row.draftOn) Toggle(dialog, D::kDraftBox);
    EXPECT_EQ(uitest::ControlEnabled(dialog, D::kStartAngle), row.draftOn);
    Type(dialog, D::kStartAngle, row.start);
    Type(dialog, D::kEndAngle, row.end);
    uitest::PressButton(dialog, kIdOk);
    ASSERT_TRUE(dialog.Accepted());
    EXPECT_DOUBLE_EQ(dialog.Options().startAngle, row.startAfter);
    EXPECT_DOUBLE_EQ(dialog.Options().endAngle, row.endAfter);
    // The draft switch itself is stored in every row, also when the texts did not read.
    EXPECT_EQ(dialog.Options().draftAngles, row.draftOn ? 1 : 0);
  }
}

TEST_F(SkinOptionsDlgTest, ModeOneHasNoClosedBoxIsShorterAndKeepsTheClosedFlag) {
  AdvSkinOptions options;
  options.closed = 1;
  // The same options go into both forms, so the differences below come from the mode alone.
  D full(options, 0), shorter(options, 1);
  EXPECT_NE(full.FindControlById(D::kClosedBox), nullptr);
  EXPECT_EQ(shorter.FindControlById(D::kClosedBox), nullptr);
  const zolRect okFull = uitest::ControlRect(full, kIdOk), okShort = uitest::ControlRect(shorter, kIdOk);
  // Without the row of the closed box the controls below it move up by 15, the draft box and OK
  // alike.
  EXPECT_EQ(okFull.top - okShort.top, 15);
  EXPECT_EQ(uitest::ControlRect(full, D::kDraftBox).top - uitest::ControlRect(shorter, D::kDraftBox).top, 15);
  uitest::OpenShown(shorter);
  // The options say closed, which would grey this box in mode 0; here it stays enabled.
  EXPECT_TRUE(uitest::ControlEnabled(shorter, D::kArcLengthBox)) << "no closed box greys it";
  // No click is sent, so the 0 found afterwards shows that OK reads the box itself.
  Box(shorter, D::kArcLengthBox)->SetChecked(0);
  uitest::PressButton(shorter, kIdOk);
  EXPECT_EQ(shorter.Options().closed, 0) << "the dialog's own record";
  EXPECT_EQ(shorter.Options().arcLength, 0);
}

TEST_F(SkinOptionsDlgTest, CancelLeavesTheOptions) {
  D dialog(AdvSkinOptions{}, 0);
  uitest::OpenShown(dialog);
  // Simplify is off at first, so the toggle makes a change that Cancel has to drop.
  Toggle(dialog, D::kSimplifyBox);
  uitest::PressButton(dialog, kIdCancel);
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_EQ(dialog.Options().simplify, 0);
}

}  // namespace
