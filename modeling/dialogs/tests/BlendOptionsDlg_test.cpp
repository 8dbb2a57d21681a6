// The blend options dialog over real controls: the boxes each mode shows,
// OK taking them and Cancel leaving the options.
#include <gtest/gtest.h>

#include "base/LanguageText.h"
#include "dialogs/zolAdvBlendOptsDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

// Drives the dialog by sending it the events directly, so opening, box changes and button presses
// all happen in step with the test.
class BlendOptionsDlgTest : public uitest::ToolkitTest {
 protected:
  // DLG_OPENED is dispatched by hand after the window is shown; the boxes are expected to reflect
  // the options only once the dialog has handled it.
  static void Open(zolDialog& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opening);
  }
  // The index follows the order of the AdvBlendOptions fields: smoothChain, blendCurve,
  // remoteInts. The result is null when the mode has no such box, and the caller must allow for
  // that.
  static zolCheckBtnControl* Box(zolDialog& d, int index) {
    const std::int32_t ids[] = {zolAdvBlendOptsDlgC::kSmoothChainBox, zolAdvBlendOptsDlgC::kBlendCurveBox,
                                zolAdvBlendOptsDlgC::kRemoteIntsBox};
    return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(ids[index]));
  }
  static void Press(zolDialog& d, std::int32_t id) {
    zolEventPushBtn click(BTN_CLICKED);
    d.DispatchEvent(id, &click);
  }
};

// Both rows start from {1, 0, 0} and turn over every box they find. Blends have all three and end
// at {0, 1, 1}; chamfers lack the curve box, so blendCurve keeps its 0 and the result is {0, 0,
// 1}.
TEST_F(BlendOptionsDlgTest, EachModeShowsItsSwitchesAndOkTakesThem) {
  struct Row {
    int mode;
    bool curveBox;
    AdvBlendOptions after;  // every box turned over, then OK
  } const rows[] = {{kBlendOptionsOfBlends, true, {0, 1, 1}}, {kBlendOptionsOfChamfers, false, {0, 0, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    zolAdvBlendOptsDlgC dialog(AdvBlendOptions{1, 0, 0}, row.mode);
    Open(dialog);
    char title[64] = {};
    dialog.GetText(title, sizeof title);
    EXPECT_EQ(title, LanguageText(row.curveBox ? 2150 : 3107));
    for (int i = 0; i < 3; ++i) {
      zolCheckBtnControl* box = Box(dialog, i);
      ASSERT_EQ(box != nullptr, i != 1 || row.curveBox);
      if (!box) continue;
      EXPECT_EQ(box->IsChecked(), i == 0 ? 1 : 0) << "opened from the options";
      box->SetChecked(box->IsChecked() ? 0 : 1);
    }
    Press(dialog, zolAdvBlendOptsDlgC::kOk);
    ASSERT_TRUE(dialog.Accepted());
    EXPECT_EQ(dialog.Options().smoothChain, row.after.smoothChain);
    EXPECT_EQ(dialog.Options().blendCurve, row.after.blendCurve);
    EXPECT_EQ(dialog.Options().remoteInts, row.after.remoteInts);
  }
}

// A box is changed before Cancel so there is something to throw away. The second half calls the
// runner without a frame window: it must return false and leave the caller's options alone.
TEST_F(BlendOptionsDlgTest, CancelAndAMissingWindowLeaveTheOptions) {
  zolAdvBlendOptsDlgC dialog(AdvBlendOptions{1, 0, 0}, kBlendOptionsOfBlends);
  Open(dialog);
  Box(dialog, 0)->SetChecked(0);
  Press(dialog, zolAdvBlendOptsDlgC::kCancel);
  EXPECT_FALSE(dialog.Accepted());
  AdvBlendOptions options{1, 1, 1};
  EXPECT_FALSE(RunAdvBlendOptionsDialog(options, kBlendOptionsOfBlends)) << "no frame window";
  EXPECT_EQ(options.smoothChain, 1);
  EXPECT_EQ(options.blendCurve, 1);
}

}  // namespace
