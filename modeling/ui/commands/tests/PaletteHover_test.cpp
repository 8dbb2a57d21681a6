// Palette tooltips: their text with the tool's key, the delays, and the
// hover state that decides when a tooltip shows.
#include "base/zolTimer.h"
#include "ui/commands/PaletteHover.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

TEST(PaletteToolTipText, FormatsKeys) {
  struct Case {
    KeyCode key;
    const char* want;
  };
  // A function key's number is its code less 0xEF: 0xF2 gives F3 and 0xFB gives F12. The range
  // stops at 0xFE, so 0xFF gets no bracket although the same sum would make 16. A letter keeps the
  // case it was given in, and space, 0x7F and 0x80 leave the bare text.
  const Case cases[] = {{'L', "Line[L]"}, {'l', "Line[l]"}, {0xF2, "Line[F3]"}, {0xFB, "Line[F12]"},
                        {0xFE, "Line[F15]"}, {0, "Line"},      {' ', "Line"},     {0x7F, "Line"},
                        {0xFF, "Line"},      {0x80, "Line"}};
  for (const Case& c : cases) EXPECT_EQ(FormatToolTip("Line", c.key), c.want) << int(c.key);
}

TEST(PaletteToolTipText, DelaysTakeTheLargerFirst) {
  struct Case {
    std::int32_t a, b;
    std::uint32_t initial, reshow;
  };
  // The order of the cases matters, because the delays outlive each call. The larger value becomes
  // the initial delay unless it is negative, when the previous one stays: 20 after {20, 3}, and 8
  // after {8, -1}. A negative smaller value is not kept back in this way but turns into 0.
  const Case cases[] = {{3, 20, 20, 3}, {20, 3, 20, 3}, {-1, -1, 20, 0}, {5, 5, 5, 5}, {8, -1, 8, 0}, {-1, -1, 8, 0}};
  for (const Case& c : cases) {
    SetToolTipDelays(c.a, c.b);
    std::uint32_t initial = 0, reshow = 0;
    GetToolTipDelays(&initial, &reshow);
    EXPECT_EQ(initial, c.initial) << c.a << "," << c.b;
    EXPECT_EQ(reshow, c.reshow) << c.a << "," << c.b;
  }
}

class PaletteHover : public KeySetFixture {
 protected:
  void SetUp() override {
    KeySetFixture::SetUp();
    // The delays are shared state that an earlier test may have changed, so each test starts again
    // from 8 for the first wait and 0 for the next button.
    SetToolTipDelays(8, 0);
    SetPaletteToolTipTimer(&timer);
  }
  void TearDown() override {
    HidePaletteToolTip(1);
    // The timer is a member of the fixture, so the tooltip code has to let go of its address
    // before the fixture is destroyed.
    SetPaletteToolTipTimer(nullptr);
    KeySetFixture::TearDown();
  }
  // The timer's interval as set from tenths of a second.
  static std::uint32_t IntervalOf(std::uint32_t tenths) {
    zolTimer ref;
    ref.SetInterval(tenths);
    return ref.Interval;
  }
  zolTimer timer{nullptr, 0};
};

TEST_F(PaletteHover, TextsCarryKeysAndSubPaletteTools) {
  PopUpClass* draw = nullptr;
  PopUpClass* arcs = nullptr;
  ASSERT_TRUE(PopUpClass::Find(300, &draw));
  ASSERT_TRUE(PopUpClass::Find(301, &arcs));
  gKeySet->SetKey(Row("Draw:Line"), 'l');
  gKeySet->SetKey(Row("Arcs:Arc Center"), 0xF4);
  // Item 1 of the draw palette stands for the arcs palette, so this selection changes the text of
  // a button in the other palette.
  arcs->Selection = 1;
  EXPECT_EQ(PaletteToolTipText(*draw, 0), "Line tip[l]");
  EXPECT_EQ(PaletteToolTipText(*draw, 1), "Arc Center tip[F5]") << "the sub-palette's current tool";
  EXPECT_EQ(PaletteToolTipText(*draw, 2), "Box tip");
  EXPECT_EQ(PaletteToolTipText(*arcs, 1), "Arc Center tip[F5]");
  EXPECT_EQ(PaletteToolTipText(*draw, 3), "") << "past the items";
  EXPECT_EQ(PaletteToolTipText(*draw, -1), "");
  prefs.ShortCutKeys = 0;
  EXPECT_EQ(PaletteToolTipText(*draw, 0), "Line tip") << "no keys while shortcuts are off";
}

TEST_F(PaletteHover, RestingShowsAndTheNextButtonShowsAtOnce) {
  HoverPaletteItem(7, 0, 10, 10, "Line");
  EXPECT_EQ(PaletteToolTipStoredText(), "") << "entering a button only starts tracking";
  HoverPaletteItem(7, 0, 11, 10, "Line");
  EXPECT_EQ(PaletteToolTipStoredText(), "Line");
  EXPECT_FALSE(PaletteToolTipShowing());
  // The expiry is delivered by hand, so the test never waits for the real delay.
  PaletteToolTipTimerFired(kTimerExpired);
  EXPECT_TRUE(PaletteToolTipShowing());

  HoverPaletteItem(7, 1, 40, 10, "Arc");
  EXPECT_FALSE(PaletteToolTipShowing()) << "the next button hides the tip";
  std::uint32_t initial = 0, reshow = 0;
  GetToolTipDelays(&initial, &reshow);
  EXPECT_EQ(timer.Interval, IntervalOf(reshow)) << "same palette: no new wait";

  HoverPaletteItem(8, 0, 40, 100, "Circle");
  EXPECT_EQ(timer.Interval, IntervalOf(initial)) << "another palette waits again";

  // This second move stores the text again, so that the empty text below can only come from the
  // preference being off.
  HoverPaletteItem(8, 0, 41, 100, "Circle");
  prefs.ToolTips = 0;
  HoverPaletteItem(8, 0, 42, 100, "Circle");
  EXPECT_EQ(PaletteToolTipStoredText(), "") << "tooltips off";
  prefs.ToolTips = 1;
  const std::string longText(400, 'x');
  HoverPaletteItem(9, 0, 1, 1, longText.c_str());
  HoverPaletteItem(9, 0, 2, 1, longText.c_str());
  EXPECT_EQ(PaletteToolTipStoredText().size(), 255u);
}

TEST_F(PaletteHover, NothingWithoutTheTimer) {
  SetPaletteToolTipTimer(nullptr);
  HoverPaletteItem(7, 0, 10, 10, "Line");
  HoverPaletteItem(7, 0, 11, 10, "Line");
  PaletteToolTipTimerFired(kTimerExpired);
  EXPECT_FALSE(PaletteToolTipShowing());
  EXPECT_EQ(PaletteToolTipStoredText(), "");
}

}  // namespace
