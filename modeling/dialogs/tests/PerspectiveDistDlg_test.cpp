// The perspective distance dialog: one rule (0.001 or more) for what is
// typed, slid and applied; every accepted value previewed on a view in
// perspective; Cancel taking back what the dialog wrote.
#include <gtest/gtest.h>

#include <cstring>

#include "base/CLocaleNumbers.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolPerspectiveDistDlgC.h"
#include "display/view/View.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

using PerspectiveDlg = zolPerspectiveDistDlgC;
// The slider's resolution: 180 steps over 0.001 to 1.
constexpr double kOneStep = 0.999 / 180;

class PerspectiveDistDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    globals = &context_;
    context_.PerspectiveDistance = 0.5;
    view_.screenRight = 200;
    view_.screenBottom = 100;
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    view_.eye = {0, 0, 50};
    view_.up = {0, 1, 0};
    gCurView = gWinView = &view_;
  }
  void TearDown() override {
    gCurView = gWinView = nullptr;
    globals = nullptr;
    ToolkitTest::TearDown();
  }
  static void Type(PerspectiveDlg& dialog, const char* text) {
    dialog.SetControlText(PerspectiveDlg::kField, text);
    zolEvent change(EDIT_TEXTCHANGE, kGroupEdit, nullptr);
    dialog.DoDialog(PerspectiveDlg::kField, &change);
  }
  static void Slide(PerspectiveDlg& dialog, double value) {
    zolEventSlider drag(SLIDER_VALDRAG);
    drag.value = value;
    dialog.DoDialog(PerspectiveDlg::kSlider, &drag);
  }
  static void Press(PerspectiveDlg& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(id, &press);
  }
  static double SliderValue(PerspectiveDlg& dialog) {
    double value = -1;
    static_cast<zolSliderControl*>(dialog.FindControlById(PerspectiveDlg::kSlider))->GetValue(&value);
    return value;
  }
  static double Shown(PerspectiveDlg& dialog) {
    char text[64] = {};
    dialog.GetControlText(PerspectiveDlg::kField, text, sizeof text);
    return CStrToD(text, nullptr);
  }

  AppContext context_;
  ViewClass view_;
};

TEST_F(PerspectiveDistDlgTest, TypedValuesFollowOneRule) {
  struct Case {
    const char* text;
    bool valid;
    double stored, slider;
  } cases[] = {{"0.0005", false, 0.5, 0.5}, {"", false, 0.5, 0.5},        {"nonsense", false, 0.5, 0.5},
               {"2", true, 2, 0.5},        {"0.001", true, 0.001, 0.001}, {"0.25", true, 0.25, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    context_.PerspectiveDistance = 0.5;
    PerspectiveDlg dialog(0, 1);
    uitest::OpenShown(dialog);
    EXPECT_NEAR(Shown(dialog), 0.5, 1e-9);
    Type(dialog, c.text);
    EXPECT_EQ(uitest::ControlEnabled(dialog, kIdOk), c.valid);
    EXPECT_EQ(uitest::ControlEnabled(dialog, kIdApply), c.valid);
    EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, c.stored);
    EXPECT_NEAR(SliderValue(dialog), c.slider, kOneStep) << "a value past the slider's end leaves it";
  }
}

// The left end is 0.001, a distance Apply and OK take like any other.
TEST_F(PerspectiveDistDlgTest, TheSliderStoresAtOnceAndApplyAndOkKeepIt) {
  PerspectiveDlg dialog(0, 1);
  uitest::OpenShown(dialog);
  Slide(dialog, 0.001);
  EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, 0.001);
  EXPECT_NEAR(Shown(dialog), 0.001, 1e-9);
  context_.PerspectiveDistance = 0.9;  // something else changed it meanwhile
  Press(dialog, kIdApply);
  EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, 0.001);
  Press(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_DOUBLE_EQ(dialog.distance, 0.001);
}

// Typing, sliding and Apply all wrote; Cancel puts the opening distance
// back and shows it on the view in perspective.
TEST_F(PerspectiveDistDlgTest, CancelTakesBackWhatWasWritten) {
  context_.Perspective = 1;
  PerspectiveDlg dialog(0, 1);
  uitest::OpenShown(dialog);
  Type(dialog, "0.3");
  Slide(dialog, 0.7);
  Press(dialog, kIdApply);
  EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, 0.7);
  view_.perspective = 0;
  Press(dialog, kIdCancel);
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, 0.5);
  EXPECT_EQ(view_.perspective, 1) << "the restored distance is shown again in perspective";
}

TEST_F(PerspectiveDistDlgTest, OnlyAViewInPerspectiveIsTouchedAndApplyNeedsAView) {
  for (const std::uint8_t on : {0, 1}) {
    SCOPED_TRACE(on);
    context_.Perspective = on;
    view_.perspective = 0;
    PerspectiveDlg dialog(0, 1);
    uitest::OpenShown(dialog);
    Type(dialog, "0.4");
    EXPECT_DOUBLE_EQ(context_.PerspectiveDistance, 0.4);
    EXPECT_EQ(view_.perspective, on);
  }
  gCurView = nullptr;
  PerspectiveDlg dialog(0, 1);
  uitest::OpenShown(dialog);
  Type(dialog, "0.6");
  EXPECT_TRUE(uitest::ControlEnabled(dialog, kIdOk));
  EXPECT_FALSE(uitest::ControlEnabled(dialog, kIdApply));
}

}  // namespace
