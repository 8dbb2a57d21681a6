// The sketch options dialog hands back its choices and its length, typed in
// the document's unit and kept in inches, on OK only.
#include <gtest/gtest.h>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "dialogs/zolSketchDlgC.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

using SketchDlgTest = uitest::ToolkitTest;

TEST_F(SketchDlgTest, OkTakesTheChoicesAndTheLengthInInchesCancelNothing) {
  struct Case {
    LengthUnit unit;
    double typed, inches;
    std::int32_t button;
  };
  // 50.8 mm divided by 25.4 are 2 inches. The cancelled row types 7 but must still show 1, the
  // length the options start with.
  const Case cases[] = {{kUnitInch, 2.5, 2.5, kIdOk}, {kUnitMillimetre, 50.8, 2.0, kIdOk}, {kUnitInch, 7, 1.0, kIdCancel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    zolUnitPrefsGroup units;
    units.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &units;
    // The unit is published before the dialog is built, so that its length field can be made for
    // it.
    PublishFoundationPrefs(prefs);
    zolSketchDlgC dialog{SketchOptions{}};
    ASSERT_TRUE(dialog.GetSysObj());
    ASSERT_TRUE(dialog.Complete());
    EXPECT_EQ(dialog.FindControlById(zolSketchDlgC::kFirstChoice)->GetRadioCheck(), 1) << "the first choice at first";
    static_cast<zolFloatControl*>(dialog.FindControlById(zolSketchDlgC::kLength))->SetInitialValue(c.typed);
    zolEvent radio(RADIO_CLICKED, kGroupRadioBtn, nullptr);
    // The third choice is set through the event, which also turns the first off. The fourth is
    // only checked, with no event, and is still read at OK, so the choices become 0, 0, 1, 1.
    dialog.DoDialog(zolSketchDlgC::kFirstChoice + 2, &radio);
    dialog.FindControlById(zolSketchDlgC::kFirstChoice + 3)->SetRadioCheck(1);
    zolEvent press(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(c.button, &press);
    EXPECT_EQ(press.handled, 1);
    EXPECT_EQ(dialog.GetResult(), c.button == kIdOk ? 1 : 0);
    const bool ok = c.button == kIdOk;
    // On Cancel the choices must equal those of fresh options, whatever the radios show.
    EXPECT_EQ(dialog.options.choices, ok ? (std::array<std::int16_t, 4>{0, 0, 1, 1}) : SketchOptions{}.choices);
    EXPECT_NEAR(dialog.options.length, c.inches, 1e-12);
    // The published preferences point to the local units, so they are withdrawn before that object
    // goes out of scope at the end of the pass.
    PublishFoundationPrefs({});
  }
}

}  // namespace
