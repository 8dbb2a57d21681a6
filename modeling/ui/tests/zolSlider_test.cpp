// The slider's conversions between steps and values, its checks and its line
// and page steps.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/tests/toolkit_fixture.h"
#include "ui/zolSliderControl.h"

namespace {

using uitest::Box;

// Gives each test a new slider in a modal dialog, with the default range of values 0 to 1 over
// steps 0 to 10000.
class SliderTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
    slider = new zolSliderControl(dialog.get(), 300, 0, Box(10, 10, 200, 40));
    ASSERT_NE(slider->GetSysObj(), 0);
  }
  void TearDown() override {
    // The dialog, and the slider window in it, go before the base fixture shuts the toolkit down.
    dialog.reset();
    ToolkitTest::TearDown();
  }
  std::unique_ptr<uitest::RecordingDialog> dialog;
  zolSliderControl* slider = nullptr;
};

TEST_F(SliderTest, ConvertsBetweenStepsAndValues) {
  EXPECT_EQ(slider->ValueToStep(0.5), 5000);
  EXPECT_DOUBLE_EQ(slider->StepToValue(2500), 0.25);
  EXPECT_DOUBLE_EQ(slider->StepToValue(10000), 1.0);
  ASSERT_TRUE(slider->SetRange(0, 360, 360));
  // With 360 steps over 0 to 360 one step is one unit, so 90.7 is cut to step 90, not rounded to
  // 91, and reads back as 90.0.
  ASSERT_TRUE(slider->SetValue(90.7, nullptr));
  std::int32_t step = 0;
  ASSERT_TRUE(slider->GetPosition(&step));
  EXPECT_EQ(step, 90);
  double value = 0;
  ASSERT_TRUE(slider->GetValue(&value));
  EXPECT_DOUBLE_EQ(value, 90.0);
  // A range whose ends are equal is refused.
  EXPECT_FALSE(slider->SetRange(5, 5, 10));
}

TEST_F(SliderTest, ClampsRequestsOutsideTheRange) {
  struct Case {
    double value;
    std::int32_t step;
    std::int16_t adjusted;
  } const cases[] = {{1.5, 10000, 1}, {-3.0, 0, 1}, {0.25, 2500, 0}, {1.0, 10000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Starts at -1 so that a call which leaves the flag unwritten fails. The ends themselves, such
    // as 1.0, do not count as adjusted.
    std::int16_t adjusted = -1;
    ASSERT_TRUE(slider->SetValue(c.value, &adjusted));
    EXPECT_EQ(adjusted, c.adjusted);
    std::int32_t step = -1;
    ASSERT_TRUE(slider->GetPosition(&step));
    EXPECT_EQ(step, c.step);
  }
  std::uint16_t step = 20000;
  std::int16_t adjusted = 0;
  // Checks a step in place: 20000 is pulled down to 10000 and flagged.
  EXPECT_TRUE(slider->CheckPosition(&step, &adjusted));
  EXPECT_EQ(step, 10000);
  EXPECT_EQ(adjusted, 1);
  // A refused step range leaves the old one standing, as the last step read below shows.
  EXPECT_FALSE(slider->SetStepRange(5, 5));
  std::int32_t first = -1, last = -1;
  ASSERT_TRUE(slider->GetStepRange(&first, &last));
  EXPECT_EQ(last, 10000);
}

TEST_F(SliderTest, LineAndPageStepsStayBelowTheWholeRange) {
  // Steps 0 to 10000 are 10001 positions, and a line size must stay below that count.
  EXPECT_FALSE(slider->SetLineSize(10001));
  EXPECT_TRUE(slider->SetLineSize(10000));
  // Line and page values are fractions of 10001 positions: 0.01 * 10001 = 100.01 becomes 100
  // steps, so reading back gives 100 / 10001 and not exactly 0.01.
  EXPECT_TRUE(slider->SetLineValue(0.01));
  EXPECT_EQ(slider->GetLineSize(), 100);
  double value = 0;
  ASSERT_TRUE(slider->GetLineValue(&value));
  EXPECT_DOUBLE_EQ(value, 100.0 / 10001.0);
  // Values of the whole range or more, or below zero, are refused instead of
  // wrapping round to a small step count.
  EXPECT_FALSE(slider->SetPageValue(1.0));
  EXPECT_FALSE(slider->SetPageValue(7.0));
  EXPECT_FALSE(slider->SetLineValue(-0.5));
  EXPECT_EQ(slider->GetLineSize(), 100);
  EXPECT_TRUE(slider->SetPageValue(0.5));
  EXPECT_EQ(slider->GetPageSize(), 5000);
}

TEST(SliderEvent, DescribesItsReason) {
  char buffer[64] = "unchanged";
  zolEventSlider top(SLIDER_VAL_MAX);
  EXPECT_STREQ(top.Describe(buffer, 1), "zolEventSlider:VAL_MAX");
  // An unknown reason leaves the caller's buffer untouched, so the text put here must survive the
  // call.
  std::strcpy(buffer, "unchanged");
  zolEventSlider unknown(0x909);
  EXPECT_STREQ(unknown.Describe(buffer, 1), "unchanged");
}

}  // namespace
