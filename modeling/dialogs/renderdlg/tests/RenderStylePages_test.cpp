// The render style dialog base and its parameter pages on a test dialog
// over a sketch style: what each kind of page shows for its argument's
// range, what it writes back, the countdown that turns a burst of edits
// into one preview, and who owns the pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zolTimer.h"
#include "dialogs/renderdlg/RenderStyleMultiCtlPage.h"
#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "ui/DialogParts.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Each test builds a dialog over a prototype style, puts parameter pages into a
// RenderStyleMultiCtlPage, sends hand-made events to the dialog and reads the style's arguments
// back. DoDialog passes control events on to the current page, so SetCurrentPage has to come
// before them. The test dialog counts changes and records countdown steps and previews instead of
// rendering. Time is this counter, which moves only in Ticks, so the countdown tests need no
// waiting.
std::uint32_t gStyleClock = 5000;

// The style is set in the constructor, before a page can be made, because the pages take range and
// value from the dialog's style.
class TestStyleDlg : public zolRenderDlgC {
 public:
  explicit TestStyleDlg(const char* prototype)
      : zolRenderDlgC(nullptr, 9000, "Style", DialogRect(0, 0, 520, 400), kDlgNoOwner, nullptr, "TestStyleDlg") {
    SetShaderInfo(std::make_unique<RenderStyleShaderInfo>(prototype));
  }
  // The flag 0 given to the timer is the value that the countdown test later finds in previews.
  // With automatic update off the restart does nothing, so tests that only count changes start no
  // countdown.
  void OnArgChanged() override {
    ++changes;
    RestartUpdateTimer(0);
  }
  void ShowUpdateCountdown(std::int32_t steps) override { countdown.push_back(steps); }
  void UpdatePreview(std::int16_t flag) override { previews.push_back(flag); }
  int changes = 0;
  std::vector<std::int32_t> countdown;
  std::vector<std::int16_t> previews;
};

class RenderStylePagesTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    gTimerMgr.SetClock([] { return gStyleClock; });
  }
  // The timer manager is global, so the test clock is taken out again before the base fixture
  // goes; otherwise it would stay in place for later tests.
  void TearDown() override {
    gTimerMgr.SetClock(nullptr);
    StagedShellTest::TearDown();
  }
  // Time moves by one unit with a Tick after each, so a timer that is due every three units is
  // served at each due time instead of once after a long jump.
  static void Ticks(std::uint32_t ticks) {
    for (std::uint32_t t = 0; t < ticks; ++t) {
      ++gStyleClock;
      gTimerMgr.Tick();
    }
  }
  // The argument name is set before the page is added and activated, since activation shows that
  // argument. The multi page owns the page from AddPage on; the returned pointer is good only as
  // long as the multi page lives.
  template <typename Page>
  static Page* Bound(TestStyleDlg& d, RenderStyleMultiCtlPage& multi, std::unique_ptr<Page> page, const char* arg) {
    page->SetArgName(arg);
    auto* p = static_cast<Page*>(multi.AddPage(std::move(page)));
    p->Activate(1, 1);
    (void)d;
    return p;
  }
  // Control ids are the page id times 65536 plus a suffix. A real page has its edit at 2 and its
  // slider at 3, an integer page at 1 and 2. A wrong suffix gives null, because the cast checks
  // the control's type.
  static zolSliderControl* Slider(TestStyleDlg& d, const RenderStyleParamCtlPage& page, int suffix) {
    return dynamic_cast<zolSliderControl*>(d.FindControlById(page.ControlId(suffix)));
  }
  static zolFloatControl* Edit(TestStyleDlg& d, const RenderStyleParamCtlPage& page, int suffix) {
    return dynamic_cast<zolFloatControl*>(d.FindControlById(page.ControlId(suffix)));
  }
  // Clearing the setting-text state after SetText makes the event count as typed by the user. A
  // failed ASSERT leaves only this helper, and the test itself goes on.
  static void Type(TestStyleDlg& d, const RenderStyleParamCtlPage& page, int suffix, const char* text) {
    zolFloatControl* edit = Edit(d, page, suffix);
    ASSERT_TRUE(edit);
    edit->SetText(text);
    edit->ClearSettingText();
    zolEventEdit changed(EDIT_TEXTCHANGE);
    d.DoDialog(page.ControlId(suffix), &changed);
  }
  // The slider gets its value before the event is sent, as the page reads the control. The event
  // is returned so that the caller can look at its handled flag. ASSERT cannot be used in a
  // function with a result, hence the plain null test.
  static zolEvent Slide(TestStyleDlg& d, const RenderStyleParamCtlPage& page, int suffix, double value,
                        std::int16_t reason) {
    zolSliderControl* slider = Slider(d, page, suffix);
    if (slider) slider->SetValue(value, nullptr);
    zolEvent event(reason, kGroupSlider, slider);
    d.DoDialog(page.ControlId(suffix), &event);
    return event;
  }
  static double Real(TestStyleDlg& d, const char* arg) {
    double v = -1;
    d.GetShaderInfo()->GetDouble(arg, v);
    return v;
  }
};

TEST(RenderStyleSteps, RealSlidersGetAStepPerUnitOrTenthAndNeverWrap) {
  const struct {
    double low, high;
    std::int32_t count;
    double line;
  } cases[] = {
      {0, 10, 10, 1},       {0, 2.5, 25, 0},          {0, 100, 100, 1},         {0, 360, 360, 1},
      {-1, 1, 2, 1},        {0, 70000, 10000, 1},     {0, 6553.6, 10000, 0},    {0, 0.05, 1, 0},
      {5, 5, 1, 1},
  };
  for (const auto& c : cases) {
    const FloatCtlRSPage::Steps s = FloatCtlRSPage::StepsOf(c.low, c.high);
    EXPECT_EQ(s.count, c.count) << c.low << " " << c.high;
    EXPECT_EQ(s.line, c.line) << c.low << " " << c.high;
  }
}

TEST_F(RenderStylePagesTest, RealPagesShowTheirRangeInPercentOrDegreesAndWriteTypedValues) {
  // The shown value is the stored one times the factor, so an opacity of 0.25 is shown as 25 with
  // "(%)" in the label. A row with 0 steps leaves the slider's range unchecked, since the argument
  // has no limits to compare with.
  const struct {
    const char* style;
    const char* arg;
    double value;  // set before the page is shown
    float factor;
    double shown;
    const char* label;
    double low, high;
    std::int32_t steps;
  } cases[] = {
      {"lines and colour fill", "fill opacity", 0.25, 100, 25, "Arg (%)", 0, 100, 100},
      {"lines and colour fill", "stroke angle", 90, 1, 90, "Arg (\xC2\xB0)", 0, 360, 360},
      {"lines and colour fill", "shadow scale", 2, 1, 2, "Arg", 0, 2.5, 25},
      {"lines and colour fill", "line thickness", 4, 1, 4, "Arg", 0, 10, 10},
      {"lines and colour fill", "stroke variance", 3, 1, 3, "Arg", 0, 10, 10},  // open: 0 ... 10
      {"pencil", "stroke variance", 3, 1, 3, "Arg", 0, 0, 0},                   // open: its own limits
  };
  for (const auto& c : cases) {
    TestStyleDlg d(c.style);
    ASSERT_TRUE(d.GetShaderInfo()->SetValue(c.arg, c.value)) << c.arg;
    RenderStyleMultiCtlPage multi(&d, 1);
    auto* page = Bound(d, multi, std::make_unique<FloatCtlRSPage>(&d, 2, 0x00100008u, "Arg"), c.arg);
    page->Activate(1, 1);  // shown twice: the suffix is added once
    EXPECT_EQ(page->Factor(), c.factor) << c.arg;
    EXPECT_DOUBLE_EQ(page->Shown(), c.shown) << c.arg;
    EXPECT_EQ(page->LabelText(), c.label) << c.arg;
    EXPECT_EQ(page->PageRect().left, 8);
    EXPECT_EQ(page->PageRect().top, 16);
    EXPECT_EQ(page->GetWidth(), 141);
    EXPECT_EQ(page->GetHeight(), 23);
    zolSliderControl* slider = Slider(d, *page, 3);
    ASSERT_TRUE(slider);
    double low = -1, high = -1;
    slider->GetRange(&low, &high);
    std::int32_t first = -1, last = -1;
    if (c.steps) {
      EXPECT_DOUBLE_EQ(low, c.low) << c.arg;
      EXPECT_DOUBLE_EQ(high, c.high) << c.arg;
      ASSERT_TRUE(slider->GetStepRange(&first, &last));
      EXPECT_EQ(last - first, c.steps) << c.arg;
    }
  }
  // 50 typed into a percent page stores a half; a drag shows and writes
  // only when it ends.
  TestStyleDlg d("lines and colour fill");
  RenderStyleMultiCtlPage multi(&d, 1);
  auto* page = Bound(d, multi, std::make_unique<FloatCtlRSPage>(&d, 2, 0u, "Opacity"), "fill opacity");
  d.SetCurrentPage(&multi);
  Type(d, *page, 2, "50");
  EXPECT_DOUBLE_EQ(Real(d, "fill opacity"), 0.5);
  EXPECT_EQ(d.changes, 1);
  // The drag is consumed and moves only the number in the edit to 80. The drop that follows is
  // left unhandled, writes 80 / 100 = 0.8 and is the second counted change.
  zolEvent drag = Slide(d, *page, 3, 80, SLIDER_VALDRAG);
  EXPECT_TRUE(drag.handled);
  EXPECT_DOUBLE_EQ(Real(d, "fill opacity"), 0.5) << "a drag is not written";
  double shown = 0;
  ASSERT_TRUE(Edit(d, *page, 2)->GetExpressionValue(&shown));
  EXPECT_DOUBLE_EQ(shown, 80);
  zolEvent drop = Slide(d, *page, 3, 80, SLIDER_PAGE_VALDROP);
  EXPECT_FALSE(drop.handled);
  EXPECT_NEAR(Real(d, "fill opacity"), 0.8, 1e-6);
  EXPECT_EQ(d.changes, 2);
}

TEST_F(RenderStylePagesTest, IntegerPagesMapTheWholeRangeAndHoldTypedValuesToIt) {
  TestStyleDlg d("lines and colour fill");
  RenderStyleMultiCtlPage multi(&d, 1);
  // Both pages are added after the multi page became the current one, which works because events
  // are handed to it and it finds the child by control id.
  d.SetCurrentPage(&multi);
  auto* levels = Bound(d, multi, std::make_unique<IntCtlRSPage>(&d, 3, 0u), "colour levels");
  auto* offset = Bound(d, multi, std::make_unique<IntCtlRSPage>(&d, 4, 0x001C0000u), "stroke offset");
  EXPECT_EQ(levels->Minimum(), 0);
  EXPECT_EQ(levels->Maximum(), 3);
  EXPECT_EQ(levels->Value(), 2);
  zolSliderControl* slider = Slider(d, *levels, 2);
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->GetLineSize(), 1);
  EXPECT_EQ(slider->GetPageSize(), 2);
  EXPECT_EQ(offset->Minimum(), -100);
  EXPECT_EQ(offset->Maximum(), 100);
  double low = 0, high = 0;
  Slider(d, *offset, 2)->GetRange(&low, &high);
  EXPECT_EQ(low, -100);
  EXPECT_EQ(high, 100);

  // Typed values are rounded and held to -100 ... 100: 7.6 is stored as 8 and 150 as 100. The last
  // row depends on the one before it, as text that is no number leaves the stored 8 alone.
  const struct {
    const char* typed;
    std::int32_t stored;
  } typed[] = {{"-40", -40}, {"150", 100}, {"-1000", -100}, {"7.6", 8}, {"nonsense", 8}};
  for (const auto& t : typed) {
    Type(d, *offset, 1, t.typed);
    std::int32_t v = 0;
    d.GetShaderInfo()->GetInt32("stroke offset", v);
    EXPECT_EQ(v, t.stored) << t.typed;
  }
  const int before = d.changes;
  // Unlike a real page, an integer page writes during the drag. The drop at the same value must
  // therefore not count again, and the total stays at one change for the whole gesture.
  zolEvent drag = Slide(d, *offset, 2, -60, SLIDER_VALDRAG);
  EXPECT_TRUE(drag.handled);
  std::int32_t v = 0;
  d.GetShaderInfo()->GetInt32("stroke offset", v);
  EXPECT_EQ(v, -60);
  // The edit's change raised by the page itself is not written again.
  zolEventEdit echo(EDIT_TEXTCHANGE);
  d.DoDialog(offset->ControlId(1), &echo);
  EXPECT_EQ(d.changes, before + 1);
  zolEvent drop = Slide(d, *offset, 2, -60, SLIDER_PAGE_VALDROP);
  EXPECT_FALSE(drop.handled);
  EXPECT_EQ(d.changes, before + 1);
}

TEST_F(RenderStylePagesTest, BooleanEnumerationAndColourPagesWriteTheirArguments) {
  TestStyleDlg d("lines and colour fill");
  RenderStyleMultiCtlPage multi(&d, 1);
  d.SetCurrentPage(&multi);
  // Set before the list page is bound, so that the selection of entry 1 checked below comes from
  // the argument and not from a default.
  ASSERT_TRUE(d.GetShaderInfo()->SetEnum("line style", 1u));
  auto* check = Bound(d, multi, std::make_unique<BoolCtlRSPage>(&d, 5, 0u, "Outline only"), "outline only");
  auto* list = Bound(d, multi, std::make_unique<EnumCtlRSPage>(&d, 6, 0u), "line style");
  auto* colour = Bound(d, multi, std::make_unique<ColorCtlRSPage>(&d, 7, 0x00400000u, "Lines"), "line colour");
  EXPECT_EQ(check->GetWidth(), 141);
  EXPECT_EQ(check->GetHeight(), 17);
  EXPECT_EQ(colour->GetWidth(), 248);
  EXPECT_EQ(colour->GetHeight(), 21);

  zolEventCheckBtn click(CHK_CLICKED);
  // The box is checked before the event is sent, because the event carries only the click and the
  // page takes the state from the control.
  dynamic_cast<zolCheckBtnControl*>(d.FindControlById(check->ControlId(1)))->SetChecked(1);
  d.DoDialog(check->ControlId(1), &click);
  std::int16_t on = 0;
  d.GetShaderInfo()->GetBoolean("outline only", on);
  EXPECT_EQ(on, 1);

  // The drop-down lists every choice and selects the argument's value.
  std::int32_t count = 0, at = -1;
  list->List()->GetCount(&count);
  EXPECT_EQ(count, 3);
  char name[64] = {};
  list->List()->GetItemText(2, name, sizeof name);
  EXPECT_STREQ(name, "Sketchy");
  list->List()->GetSelection(&at, nullptr, 0);
  EXPECT_EQ(at, 1);
  list->List()->SetSelection(2);
  zolEventList changed(LIST_SELCHANGE, list->List());
  d.DoDialog(list->ControlId(1), &changed);
  std::uint32_t style = 0;
  d.GetShaderInfo()->GetEnum("line style", style);
  EXPECT_EQ(style, 2u);

  EXPECT_EQ(colour->ShownText(), "0, 0, 0");
  // Static, so that the chooser can read it without a capture and the test can switch from Cancel
  // to OK between clicks.
  static bool confirm = false;
  // The chooser fills in a colour even when it returns false, which shows that the page drops the
  // result of a cancelled choice.
  ColorCtlRSPage::SetChooser([](RGBColor* c, zolRenderDlgC*) {
    *c = RGBColor{200, 100, 50};
    return confirm;
  });
  // Swatch gives client coordinates, while the mouse event carries screen coordinates, hence the
  // conversion.
  auto clickAt = [&](int x, int y) {
    zolPoint p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    d.ClientToScreen(p);
    zolEvent mouse(MOUSEBTN, kGroupInput, nullptr);
    mouse.modifiers = kModPrimaryDown;
    mouse.cursorX = p.x, mouse.cursorY = p.y;
    d.DoDialog(kIdDialog, &mouse);
    return mouse.handled != 0;
  };
  const zolRect swatch = colour->Swatch();
  EXPECT_FALSE(clickAt(swatch.right + 2, swatch.top + 2)) << "outside the swatch";
  // The two corners clicked here and below lie on the swatch's edges, so all four edges count as
  // inside.
  EXPECT_TRUE(clickAt(swatch.left, swatch.bottom)) << "cancelled: consumed, nothing changed";
  EXPECT_EQ(colour->ShownText(), "0, 0, 0");
  confirm = true;
  EXPECT_TRUE(clickAt(swatch.right, swatch.top));
  EXPECT_EQ(colour->ShownText(), "200, 100, 50");
  RGBColor stored;
  d.GetShaderInfo()->GetColor("line colour", stored);
  EXPECT_EQ(stored, (RGBColor{200, 100, 50}));
  // The chooser is shared by the colour pages of the whole process, so it is taken out before the
  // next test.
  ColorCtlRSPage::SetChooser(nullptr);
  // The check box, the list and the confirmed colour make one change each; the click outside and
  // the cancelled choice make none.
  EXPECT_EQ(d.changes, 3);
}

TEST_F(RenderStylePagesTest, ABurstOfEditsRendersOnceTenPeriodsAfterTheLast) {
  TestStyleDlg d("lines and colour fill");
  d.RestartUpdateTimer(0);
  EXPECT_TRUE(d.countdown.empty()) << "automatic update off: nothing";
  d.SetAutomaticUpdate(1);
  d.OnArgChanged();
  // A period is three clock units, so four periods take the countdown from 10 to 6.
  Ticks(3 * 4);
  d.OnArgChanged();  // restarts at 10
  Ticks(3 * 9);
  EXPECT_TRUE(d.previews.empty());
  // Nine periods after the restart the countdown stands at 1; these three units are the tenth
  // period, which reaches 0 and renders.
  Ticks(3);
  EXPECT_EQ(d.previews, std::vector<std::int16_t>{0});
  // The first five values belong to the first edit, the second 10 to the restart. The 0 comes
  // twice: once as the last step and once more as the countdown ends.
  const std::vector<std::int32_t> want = {10, 9, 8, 7, 6, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
  EXPECT_EQ(d.countdown, want);
  // Twenty more periods without an edit bring no second preview, so the timer does not start again
  // by itself.
  Ticks(60);
  EXPECT_EQ(d.previews.size(), 1u);
}

TEST_F(RenderStylePagesTest, EventsGoToTheCurrentPageAndEveryPageIsDeletedWithItsOwner) {
  auto d = std::make_unique<TestStyleDlg>("lines and colour fill");
  zolEventEdit stray(EDIT_TEXTCHANGE);
  // The id addresses suffix 2 of page 2, which would be a real page's edit, but no page has been
  // made yet.
  d->DoDialog(2 * 65536 + 2, &stray);  // no current page: dropped
  EXPECT_FALSE(stray.handled);
  for (const char* name : {"Pencil", "Ink"}) {
    auto multi = std::make_unique<RenderStyleMultiCtlPage>(d.get(), 1);
    for (int i = 0; i < 3; ++i) {
      auto page = std::make_unique<FloatCtlRSPage>(d.get(), 2 + i, 0u, "Arg");
      // All three children are bound to the same argument, yet each commits for itself, which is
      // why CommitAll below counts three changes.
      page->SetArgName("line thickness");
      multi->AddPage(std::move(page));
    }
    d->AddStylePage(name, std::move(multi));
  }
  auto* ink = dynamic_cast<RenderStyleMultiCtlPage*>(d->FindStylePage("Ink"));
  ASSERT_TRUE(ink);
  d->SetCurrentPage(ink);
  ink->Activate(1, 1);
  zolEventEdit typed(EDIT_TEXTCHANGE);
  d->DoDialog(3 * 65536 + 2, &typed);  // the second child's edit
  EXPECT_TRUE(typed.handled);
  zolEventEdit handled(EDIT_TEXTCHANGE);
  handled.handled = 1;
  const int before = d->changes;
  d->DoDialog(3 * 65536 + 2, &handled);
  EXPECT_EQ(d->changes, before) << "an event already handled is not passed on";
  ink->CommitAll();
  EXPECT_EQ(d->changes, before + 3);
  // Adding under a name in use deletes the old page, so "ink" must not be used from here on. The
  // dialog also has to drop it as the current page, or the next event would reach a deleted
  // object.
  d->AddStylePage("Ink", std::make_unique<RenderStyleMultiCtlPage>(d.get(), 9));
  EXPECT_EQ(d->GetCurrentPage(), nullptr) << "a replaced page is no longer current";
  d.reset();  // ASan tells a page deleted twice or never
}

}  // namespace
