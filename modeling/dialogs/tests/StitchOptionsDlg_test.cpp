// The stitching options dialog over real controls: its setters' limits, OK
// enabled by each typed field on its own, the third switch hidden in mode 2,
// OK taking the boxes and Cancel leaving the options.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogs/zolStitchOptsDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

class StitchOptionsDlgTest : public uitest::ToolkitTest {
 protected:
  // No modal loop runs in these tests, so the window is shown and the opening event sent by hand.
  // A failed ASSERT here leaves this helper but not the calling test.
  static void Open(zolDialog& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opening);
    uitest::Drain();
  }
  // The text typed into a field, as the user's edit reports it.
  static void Type(zolDialog& dialog, std::int32_t id, const char* text) {
    dialog.SetControlText(id, text);
    // Messages caused by setting the text are handled first, so the change event below meets a
    // field that already holds the new text.
    uitest::Drain();
    zolEventEdit changed(EDIT_TEXTCHANGE);
    dialog.DispatchEvent(id, &changed);
  }
  // A missing OK button counts as disabled.
  static bool OkEnabled(zolDialog& dialog) {
    zolControl* ok = dialog.FindControlById(kIdOk);
    return ok && plat::IsWindowEnabled(ok->GetSysObj());
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEventPushBtn click(BTN_CLICKED);
    dialog.DispatchEvent(id, &click);
  }
  // The common starting point. The two flags differ, so a dialog that mixed up their boxes would
  // fail the OK test.
  static StitchOptions SolidStitchDefaults() {
    StitchOptions o;
    o.SetTolerance(0.1);
    o.SetSecondValue(0.1);
    o.SetFlagA(0);
    o.SetFlagB(1);
    o.SetMode(1);
    return o;
  }
};

TEST(StitchOptions, LengthsStayWithinZeroToFive) {
  // Values below 0 become 0 and values above 5 become 5, while both ends are kept as they are. NaN
  // needs its own row because every ordered comparison with it is false, so a simple range check
  // could let it through; it has to be stored as 0.
  struct Row {
    double set, stored;
  } const rows[] = {{-1, 0}, {7, 5}, {0.25, 0.25}, {5, 5}, {0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Row& row : rows) {
    // A new object for each row, so a value left by the previous row cannot hide a setter that did
    // nothing.
    StitchOptions o;
    o.SetTolerance(row.set);
    o.SetSecondValue(row.set);
    EXPECT_DOUBLE_EQ(o.GetTolerance(), row.stored) << row.set;
    EXPECT_DOUBLE_EQ(o.GetSecondValue(), row.stored) << row.set;
  }
  StitchOptions o;
  // Flags are stored as 0 or 1, and a nonzero input of either sign becomes 1.
  o.SetFlagA(7);
  o.SetFlagB(-3);
  EXPECT_EQ(o.GetFlagA(), 1);
  EXPECT_EQ(o.GetFlagB(), 1);
  // The mode is stored in another form than it is passed: 2 is stored as 0 and hides the third
  // switch, while 5 is stored as 1, just like 1 itself.
  o.SetMode(2);
  EXPECT_EQ(o.GetMode(), 0);
  EXPECT_FALSE(o.ThirdSwitchShown());
  o.SetMode(5);
  EXPECT_EQ(o.GetMode(), 1);
}

TEST_F(StitchOptionsDlgTest, OkNeedsBothFieldsInRange) {
  zolStitchOptsDlgC dialog(SolidStitchDefaults(), 0, 1);
  Open(dialog);
  // The steps share one dialog and depend on their order, because each field keeps its text until
  // it is typed again. After "(" a good second value does not enable OK, since the first field
  // still cannot be read. After "3" in the second field, a good tolerance does not help either.
  // The tolerance field accepts 0 to 1 here, narrower than the setter's 0 to 5, and takes a comma
  // as the decimal sign.
  struct Step {
    std::int32_t field;
    const char* text;
    bool ok;
  } const steps[] = {{zolStitchOptsDlgC::kTolerance, "1", true},
                     {zolStitchOptsDlgC::kTolerance, "1.0001", false},
                     {zolStitchOptsDlgC::kTolerance, "0", true},
                     {zolStitchOptsDlgC::kTolerance, "0,5", true},
                     {zolStitchOptsDlgC::kTolerance, "(", false},
                     {zolStitchOptsDlgC::kSecond, "0.2", false},
                     {zolStitchOptsDlgC::kTolerance, "", false},
                     {zolStitchOptsDlgC::kTolerance, "0.4", true},
                     {zolStitchOptsDlgC::kSecond, "3", false},
                     {zolStitchOptsDlgC::kTolerance, "0.3", false},
                     {zolStitchOptsDlgC::kSecond, "0.2", true},
                     {zolStitchOptsDlgC::kTolerance, "0.4", true}};
  for (const Step& step : steps) {
    Type(dialog, step.field, step.text);
    EXPECT_EQ(OkEnabled(dialog), step.ok) << step.field << " " << step.text;
  }
  // The fields now hold 0.4 and 0.2, the last text typed into each, and those are the values OK
  // must store.
  Press(dialog, kIdOk);
  ASSERT_TRUE(dialog.Accepted());
  EXPECT_DOUBLE_EQ(dialog.Options().GetTolerance(), 0.4) << "texts that do not read keep the value";
  EXPECT_DOUBLE_EQ(dialog.Options().GetSecondValue(), 0.2);
  EXPECT_EQ(dialog.Options().GetFlagA(), 0);
  EXPECT_EQ(dialog.Options().GetFlagB(), 1);
  EXPECT_EQ(dialog.Options().GetMode(), 1);
}

TEST_F(StitchOptionsDlgTest, ModeTwoHidesTheThirdSwitchAndOkStoresZero) {
  StitchOptions options = SolidStitchDefaults();
  options.SetMode(2);
  zolStitchOptsDlgC dialog(options, 0, 1);
  Open(dialog);
  // The hidden switch still exists as a control, so it is looked up first and then tested for
  // visibility. The dialog is opened beforehand, since in a window that was never shown the
  // control could seem hidden for that reason alone.
  zolControl* third = dialog.FindControlById(zolStitchOptsDlgC::kBoxC);
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(plat::IsWindowVisible(third->GetSysObj()));
  auto* a = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(zolStitchOptsDlgC::kBoxA));
  ASSERT_NE(a, nullptr);
  // No event is sent for the box, so its state has to be picked up when OK is handled.
  a->SetChecked(1);
  Press(dialog, kIdOk);
  ASSERT_TRUE(dialog.Accepted());
  EXPECT_EQ(dialog.Options().GetMode(), 0);
  EXPECT_EQ(dialog.Options().GetFlagA(), 1);
}

TEST_F(StitchOptionsDlgTest, CancelAndAMissingWindowLeaveTheOptions) {
  zolStitchOptsDlgC dialog(SolidStitchDefaults(), 0, 1);
  Open(dialog);
  // 0.7 is a valid entry, so it is Cancel and not a refused text that keeps the dialog from being
  // accepted.
  Type(dialog, zolStitchOptsDlgC::kTolerance, "0.7");
  Press(dialog, kIdCancel);
  EXPECT_FALSE(dialog.Accepted());
  // Second case, independent of the dialog above: without a frame window the run function must
  // return false and leave the caller's options at 0.1.
  StitchOptions options = SolidStitchDefaults();
  EXPECT_FALSE(RunStitchOptionsDialog(options)) << "no frame window";
  EXPECT_DOUBLE_EQ(options.GetTolerance(), 0.1);
}

}  // namespace
