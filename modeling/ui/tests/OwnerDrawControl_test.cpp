// Owner-drawn controls: scroll bars from the content's extent and the
// delayed in-place edit.
#include <gtest/gtest.h>

#include <string>

#include "base/zolTimer.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolOwnerDrawControl.h"

namespace {

using uitest::Box;

class Canvas : public zolOwnerDrawControl {
 public:
  Canvas(zolDialog* dialog, const zolRect& rect, std::uint32_t style) : zolOwnerDrawControl(dialog, 0x10000, 0, "", rect) {
    GetFlags() |= style;
  }
  std::int16_t GetContentExtent(zolContentExtent& out) override {
    out = extent;
    return 1;
  }
  std::int16_t GetEditRect(zolRect& rect) override {
    rect.Set(2, 2, 80, 22);
    return 1;
  }
  std::int16_t GetEditText(char* buffer, int length) override {
    std::snprintf(buffer, static_cast<std::size_t>(length), "%s", value.c_str());
    return 1;
  }
  std::int16_t SetEditText(const char* text) override {
    value = text;
    return 1;
  }
  zolContentExtent extent{0, 0, 10, 10};
  std::string value = "start";
};

struct ScrollCase {
  int contentWidth, contentHeight;
  std::uint32_t style;
  std::uint32_t expectedBits;  // of the four state bits
  int vMax, hMax;              // -1: no range checked
};

// A 200 x 150 view throughout.
const ScrollCase kScrollCases[] = {
    {300, 200, 0, kODVScroll | kODVBarShown | kODHScroll | kODHBarShown, 200 - (150 - 16), 300 - (200 - 16)},
    {100, 200, 0, kODVScroll | kODVBarShown | kODHBarShown, -1, -1},
    {100, 200, kODHideIdleHBar, kODVScroll | kODVBarShown, -1, -1},
    {100, 200, kODNoHBar, kODVScroll | kODVBarShown, -1, -1},
    // With vertical scrolling, a width from 185 to 200 needs horizontal scrolling too.
    {185, 200, kODHideIdleHBar, kODVScroll | kODVBarShown | kODHScroll | kODHBarShown, -1, -1},
    {184, 200, kODHideIdleHBar, kODVScroll | kODVBarShown, -1, -1},
    {100, 100, kODHideIdleVBar | kODHideIdleHBar, 0, -1, -1},
    {100, 100, 0, kODVBarShown | kODHBarShown, -1, -1},
    {300, 100, kODNoVBar, kODHScroll | kODHBarShown, -1, -1},
};

class OwnerDrawTest : public uitest::ToolkitTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dialog = std::make_unique<uitest::RecordingDialog>(kDlgModal);
    ASSERT_NE(dialog->GetSysObj(), 0);
    WindowShow(dialog->GetSysObj(), true);
  }
  void TearDown() override {
    dialog.reset();
    ToolkitTest::TearDown();
  }
  Canvas* MakeCanvas(int width, int height, std::uint32_t style) {
    auto* canvas = new Canvas(dialog.get(), Box(10, 10, 209, 159), style);
    canvas->extent.width = static_cast<std::int16_t>(width);
    canvas->extent.height = static_cast<std::int16_t>(height);
    canvas->UpdateScrollBars(1);
    return canvas;
  }
  static int Max(zolSliderControl* bar) {
    std::int32_t first = 0, last = 0;
    return bar && bar->GetStepRange(&first, &last) ? last : -1;
  }
  std::unique_ptr<uitest::RecordingDialog> dialog;
};

TEST_P(OwnerDrawTest, ScrollBarsFollowTheContent) {
  const ScrollCase& c = GetParam();
  Canvas* canvas = MakeCanvas(c.contentWidth, c.contentHeight, c.style);
  const std::uint32_t state = kODVScroll | kODVBarShown | kODHScroll | kODHBarShown;
  EXPECT_EQ(canvas->GetFlags() & state, c.expectedBits);
  if (c.vMax >= 0) {
    EXPECT_EQ(Max(canvas->GetVScrollBar()), c.vMax);
  }
  if (c.hMax >= 0) {
    EXPECT_EQ(Max(canvas->GetHScrollBar()), c.hMax);
  }
  if (canvas->GetVScrollBar()) {
    EXPECT_EQ(canvas->GetVScrollBar()->IsShown() != 0, (c.expectedBits & kODVBarShown) != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OwnerDrawTest, ::testing::ValuesIn(kScrollCases));

TEST_F(OwnerDrawTest, ShrinkingContentPullsThePositionDown) {
  Canvas* canvas = MakeCanvas(300, 400, 0);
  canvas->SetVScrollPos(1000);
  EXPECT_EQ(canvas->GetVScrollPos(), 400 - 134);
  canvas->extent.height = 200;
  canvas->UpdateScrollBars(1);
  EXPECT_EQ(canvas->GetVScrollPos(), 200 - 134);
}

TEST_F(OwnerDrawTest, InPlaceEditCommitsOnEnterAndCancelsOnEsc) {
  Canvas* canvas = MakeCanvas(100, 100, 0);
  ASSERT_TRUE(canvas->BeginInPlaceEdit(0));
  zolIPEditControl* field = nullptr;
  ASSERT_TRUE(canvas->IsEditing(&field));
  EXPECT_EQ(dialog->GetAllowCollapse(), 0);
  EXPECT_FALSE(canvas->BeginInPlaceEdit(0));  // a second request is refused
  field->SetText("typed");
  EXPECT_TRUE(canvas->EndInPlaceEdit(1));
  EXPECT_EQ(canvas->value, "typed");
  EXPECT_EQ(dialog->GetAllowCollapse(), 1);

  ASSERT_TRUE(canvas->BeginInPlaceEdit(0));
  field->SetText("dropped");
  zolEvent esc(KEYDOWN, kGroupInput, field);
  esc.key = 5;
  field->HandleEvent(dialog.get(), &esc);
  EXPECT_FALSE(canvas->IsEditing(nullptr));
  EXPECT_EQ(canvas->value, "typed");
}

TEST_F(OwnerDrawTest, ScrollingCancelsAPendingEdit) {
  Canvas* canvas = MakeCanvas(300, 400, 0);
  ASSERT_TRUE(canvas->BeginInPlaceEdit(1));
  EXPECT_TRUE(canvas->EditPending());
  canvas->SetVScrollPos(50);
  EXPECT_FALSE(canvas->EditPending());
  EXPECT_FALSE(canvas->IsEditing(nullptr));
}

}  // namespace
