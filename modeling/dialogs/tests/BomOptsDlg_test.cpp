// The BOM Settings window over real controls: the corner radios and their
// codes clockwise from the top left, the height field read as a value, OK
// held back by a height of 0 or below, and the height kept from one table
// to the next until the attribute dialog starts again.
#include <gtest/gtest.h>

#include <cstdint>

#include "dialogs/zolBOMOptsDlgC.h"
#include "drafting/bom/BomSeams.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

using uitest::ControlEnabled;
using uitest::Drain;
using uitest::OpenShown;
using uitest::PressButton;
using uitest::TypeText;
using B = zolBOMOptsDlgC;

// Opens the window anew for each table row, so no radio, text or height carries over between
// cases.
class BomOptsDlgTest : public uitest::ToolkitTest {
 protected:
  // Replaces the whole text at once and then sends the change event by hand, which is what lets OK
  // follow the new height. Pending messages are drained on both sides so that none left from
  // opening or from the text change arrives later.
  static void Type(zolDialog& d, const char* text) {
    Drain();
    plat::SetWindowText(d.FindControlById(B::kHeight)->GetSysObj(), text);
    Drain();
    zolEvent change(EDIT_TEXTCHANGE, kGroupEdit, d.FindControlById(B::kHeight));
    d.DispatchEvent(B::kHeight, &change);
  }
};

TEST_F(BomOptsDlgTest, CornerRadiosRunClockwiseFromTheTopLeft) {
  struct Case {
    std::int16_t start;
    std::int32_t on;  // 0: none
    std::int32_t press;
    std::int16_t taken;
  };
  // The codes run 1 top left, 2 top right, 3 bottom right, 4 bottom left. Starting at 4 and
  // pressing the top left gives 1 again. Codes 7 and 0 light no radio; 7 survives OK unpressed,
  // while 0 becomes 4 once the bottom left is chosen.
  const Case cases[] = {{1, B::kTopLeft, B::kTopRight, 2},       {2, B::kTopRight, B::kBottomRight, 3},
                        {3, B::kBottomRight, B::kBottomLeft, 4}, {4, B::kBottomLeft, B::kTopLeft, 1},
                        {7, 0, 0, 7},                            {0, 0, B::kBottomLeft, 4}};
  const std::int32_t radios[] = {B::kTopLeft, B::kTopRight, B::kBottomLeft, B::kBottomRight};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    B dialog(0.2, 1, c.start);
    OpenShown(dialog);
    for (std::int32_t id : radios) EXPECT_EQ(dialog.FindControlById(id)->GetRadioCheck() != 0, id == c.on) << id;
    if (c.press) {
      // All four radios are set one by one, so exactly one is on whatever SetRadioCheck does to
      // its neighbours.
      for (std::int32_t id : radios) dialog.FindControlById(id)->SetRadioCheck(id == c.press ? 1 : 0);
    }
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.corner, c.taken) << "a code no radio offers is written back as it came";
  }
}

TEST_F(BomOptsDlgTest, HeightFieldAndOption) {
  struct Case {
    const char* typed;
    bool ok;
    double height;
  };
  // The field takes an expression, so "0.1 + 0.2" gives 0.3, which needs the small tolerance
  // below. A text that is no number keeps the starting 0.25 and leaves OK enabled, whereas 0 and
  // -1 are numbers and hold OK back.
  const Case cases[] = {{"0.35", true, 0.35}, {"0.1 + 0.2", true, 0.3}, {"tall", true, 0.25},
                        {"0", false, 0.25},   {"-1", false, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    B dialog(0.25, 1, 1);
    OpenShown(dialog);
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(B::kRowOrder));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsChecked(), 1);
    box->SetChecked(0);
    Type(dialog, c.typed);
    EXPECT_EQ(ControlEnabled(dialog, kIdOk), c.ok);
    // The press is made even when OK is disabled: the window must then stay open and its height
    // must still be 0.25.
    PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.IsDone(), c.ok ? 1 : 0);
    EXPECT_NEAR(dialog.height, c.height, 1e-12);
    if (c.ok) {
      EXPECT_EQ(dialog.option, 0);
    }
  }
}

TEST_F(BomOptsDlgTest, TheHeightIsOfferedAgainUntilTheAttributeDialogStartsAnew) {
  // Statics, because the two lambdas below use these without capturing anything.
  static double proposed = 0;
  static bool confirm = true;
  BomSeams seams;
  seams.settings = [](BomSettings* v) {
    proposed = v->textHeight;
    v->textHeight = 0.5;
    return confirm;
  };
  // The earlier seams are kept and put back at the end, as the replacement is global and would
  // otherwise answer for later tests.
  const BomSeams before = SetBomSeams(seams);
  ResetBomTextHeight();
  BomSettings first;
  // This 9 must be ignored: after the reset the proposal is the default 0.2 and not what the
  // caller's struct held.
  first.textHeight = 9;
  ASSERT_TRUE(RunBomSettingsDialog(&first));
  EXPECT_EQ(proposed, 0.2);
  BomSettings second;
  ASSERT_TRUE(RunBomSettingsDialog(&second));
  EXPECT_EQ(proposed, 0.5) << "the height typed for one table is offered for the next";
  confirm = false;
  seams.settings = [](BomSettings* v) {
    // The cancelled run writes 3 before it returns false, so a remembered height of 0.5 shows that
    // the result is looked at before the height is kept.
    v->textHeight = 3;
    return confirm;
  };
  SetBomSeams(seams);
  BomSettings cancelled;
  EXPECT_FALSE(RunBomSettingsDialog(&cancelled));
  EXPECT_EQ(BomTextHeight(), 0.5) << "Cancel keeps the height";
  ResetBomTextHeight();
  EXPECT_EQ(BomTextHeight(), 0.2);
  SetBomSeams(before);
}

}  // namespace
