// Presses in palette windows as the user makes them: quick clicks, held
// buttons that pop out a sub-palette, picks in the pop-out, closes without
// a pick, tear-off, text rows, and the hover that shows a button's tooltip.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/zolTimer.h"
#include "dialogs/zolInputStrDlgC.h"
#include "plat/window.h"
#include "ui/commands/PaletteHover.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolToolTip.h"
#include "windows/tests/ShellFixture.h"

namespace {

constexpr short kParent = 300, kSub = 301;
constexpr short kBw = 30, kBh = 24;

std::vector<short> gClosePicks;
short RecordClose(PopUpClass*) {
  gClosePicks.push_back(PopOutClosePick);
  return 0;
}

class PalettePress : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PaletteTable.fill(nullptr);
    PopOutWindowId = kNoPopOutWindow;
    gClosePicks.clear();
    ToolChanged = 0;
  }
  void TearDown() override {
    SetPaletteToolTipTimer(nullptr);
    for (PopUpClass*& slot : PaletteTable) slot = nullptr;
    DestroyWindowRecords();
    owned.clear();
    PopOutWindowId = kNoPopOutWindow;
    ShellTest::TearDown();
  }
  // A palette of three tools whose item 1 stands for a sub-palette of two
  // (value `subValue`), shown at (x, y) of the screen.
  void Build(short subValue, short x = 300, short y = 200) {
    parent = Make(kVerticalPalette, POPUP_ICONS, 3);
    parent->SetMenuId(kParent);
    parent->SetItemValue(1, subValue);
    ASSERT_TRUE(parent->Layout(0));
    sub = Make(kVerticalPalette, POPUP_ICONS, 2);
    sub->AttachToMenu(kParent, 1, kSub);
    sub->OnClose = RecordClose;
    ASSERT_TRUE(sub->Layout(0));
    PopUpClass::DoPaletteOp(kParent, x, y, 3);
    Drain();
  }
  PopUpClass* Make(short orientation, std::int32_t kind, short items) {
    owned.push_back(std::make_unique<PopUpClass>(orientation, kind, 3, 1, 0, 0));
    PopUpClass* p = owned.back().get();
    p->SetButtonSize(0, kBw, kBh);
    for (short i = 0; i < items; ++i) {
      p->AddTool(static_cast<short>(100 + i), "n", i == 0 ? "Line tip" : "Other tip", "N");
      p->SetItemValue(i, -1);
    }
    return p;
  }
  // Posts a mouse message at a point of the palette's grid to its window.
  void PostAt(const PopUpClass& p, std::uint32_t message, int gx, int gy, std::uintptr_t flags) {
    const plat::Point o = PaletteGridOrigin(p);
    plat::PostMessage(GetViewWindowHandle(p.WindowId), message, flags, plat::MakeLParam(gx + o.x, gy + o.y));
  }
  // The pop-out opens with its grid at the parent's grid point (kBw, item
  // row): a point of the pop-out's grid as a point of the parent's grid.
  static int PopX(int x) { return kBw + x; }
  static int PopY(int y) { return kBh + y; }
  // Feeds the posted messages to the tool input loop.
  void RunToolEvents() {
    for (int i = 0; i < 50 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++i)
      GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventPoll, nullptr);
  }
  bool PopOutShown() const {
    const plat::Wnd w = GetViewWindowHandle(PopOutWindowId);
    return PopOutWindowId != kNoPopOutWindow && w && plat::IsWindowVisible(w);
  }

  std::vector<std::unique_ptr<PopUpClass>> owned;
  PopUpClass* parent = nullptr;
  PopUpClass* sub = nullptr;
};

TEST_F(PalettePress, QuickClicksSelectWithoutPoppingOut) {
  Build(kSub);
  struct Case {
    int x, y;
    short toolChangedBefore;
    short selection, toolChanged;
  };
  const Case cases[] = {
      {10, 2 * kBh + 5, 0, 2, 1},  // a plain tool
      {10, kBh + 5, 0, 1, 1},      // a quick click on the sub-palette's button
      {0, 5, 0, 0, 0},             // x 0: only the selection is reported
      {kBw + 4, 5, 0, 0, 0},       // past the width
      {10, 2 * kBh + 5, 1, 0, 1},  // ToolChanged raised: nothing
  };
  for (const Case& c : cases) {
    parent->Selection = 0;
    ToolChanged = c.toolChangedBefore;
    PostAt(*parent, plat::WM_LBUTTONDOWN, c.x, c.y, plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_LBUTTONUP, c.x, c.y, 0);
    RunToolEvents();
    EXPECT_EQ(parent->Selection, c.selection) << c.x << "," << c.y;
    EXPECT_EQ(ToolChanged, c.toolChanged) << c.x << "," << c.y;
    if (c.toolChanged && !c.toolChangedBefore) {
      EXPECT_EQ(globals->CommandGroup, kParent);
      EXPECT_EQ(globals->CommandItem, c.selection);
    }
    EXPECT_FALSE(PopOutShown());
    EXPECT_TRUE(gClosePicks.empty());
  }
}

// An Esc the last tool left unanswered (a rectangle finished by typed
// values, then Esc) does not outlive the next tool chosen on a palette:
// the command loop runs that tool, not the selection tool the Esc asked for.
TEST_F(PalettePress, AToolChosenAfterAnUnansweredEscIsTheOneThatRuns) {
  Build(kSub);
  globals->EscapePressed = 1;
  PostAt(*parent, plat::WM_LBUTTONDOWN, 10, 2 * kBh + 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_LBUTTONUP, 10, 2 * kBh + 5, 0);
  RunToolEvents();
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(globals->CommandGroup, kParent);
  EXPECT_EQ(globals->CommandItem, 2);
  EXPECT_EQ(globals->EscapePressed, 0) << "the chosen tool runs";
}

TEST_F(PalettePress, HeldButtonPopsOutAndAReleaseOverAToolPicksIt) {
  Build(kSub);
  PostAt(*parent, plat::WM_LBUTTONDOWN, 10, kBh + 5, plat::MK_LBUTTON);
  // Sliding right past the button opens the pop-out at once.
  PostAt(*parent, plat::WM_MOUSEMOVE, kBw + 3, kBh + 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(10), PopY(5), plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(10), PopY(kBh + 5), plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_LBUTTONUP, PopX(10), PopY(kBh + 5), 0);
  RunToolEvents();
  EXPECT_EQ(sub->Selection, 1) << "the tool under the release";
  EXPECT_EQ(parent->Selection, 1);
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(gClosePicks, std::vector<short>{1}) << "closed after a pick";
  EXPECT_EQ(PopOutClosePick, -1);
  EXPECT_NE(PopOutWindowId, kNoPopOutWindow);
  EXPECT_FALSE(PopOutShown()) << "the pop-out goes on release";
  const Window* rec = Window::Get(PopOutWindowId);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->palette, nullptr);
  EXPECT_NE(sub->WindowId, PopOutWindowId) << "the sub-palette has its own window back";
  EXPECT_EQ(sub->InPopOut, 0);
  EXPECT_EQ(PopOutTracking, 0);
}

TEST_F(PalettePress, ReleaseOffThePopOutClosesWithoutAPick) {
  Build(-kSub);  // below -2: pops out at once
  PostAt(*parent, plat::WM_LBUTTONDOWN, 10, kBh + 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(10), PopY(5), plat::MK_LBUTTON);
  // Back over the parent palette, then released there.
  PostAt(*parent, plat::WM_MOUSEMOVE, 10, 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_LBUTTONUP, 10, 5, 0);
  RunToolEvents();
  EXPECT_EQ(gClosePicks, std::vector<short>{0});
  EXPECT_FALSE(PopOutShown());
  EXPECT_EQ(sub->Selection, 0) << "the tool the pointer passed over";
}

// The pop-out window is shared: opened again for another button it stands
// beside that button, and a release over one of its tools picks that tool.
TEST_F(PalettePress, APopOutOpenedAgainStandsBesideItsOwnButton) {
  Build(-kSub);
  constexpr short kRow = 303;
  owned.push_back(std::make_unique<PopUpClass>(kHorizontalPalette, POPUP_ICONS, 3, 1, 0, 0));
  PopUpClass* row = owned.back().get();
  row->SetButtonSize(1, kBw, kBh);
  for (short i = 0; i < 5; ++i) row->AddTool(static_cast<short>(200 + i), "r", "Row tip", "R");
  parent->SetItemValue(2, -kRow);
  row->AttachToMenu(kParent, 2, kRow);
  ASSERT_TRUE(row->Layout(0));
  struct Case {
    PopUpClass* palette;
    short button;
    int x, y;  // the release, a point of the pop-out's grid
    short picked;
  };
  const Case cases[] = {{sub, 1, 10, kBh + 5, 1}, {row, 2, 3 * kBw + 5, 5, 3}, {sub, 1, 10, 5, 0}};
  for (const Case& c : cases) {
    const int top = c.button * kBh;
    ToolChanged = 0;  // the main loop has run the tool chosen before
    PostAt(*parent, plat::WM_LBUTTONDOWN, 10, top + 5, plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_MOUSEMOVE, kBw + c.x, top + c.y, plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_LBUTTONUP, kBw + c.x, top + c.y, 0);
    RunToolEvents();
    EXPECT_EQ(c.palette->Selection, c.picked) << "button " << c.button;
    ASSERT_NE(PopOutWindowId, kNoPopOutWindow);
    // Where the grid of the pop-out stood: beside the button, at its top.
    const short own = c.palette->WindowId;
    c.palette->WindowId = PopOutWindowId;
    const plat::Point grid = PaletteGridOrigin(*c.palette);
    c.palette->WindowId = own;
    short gx = static_cast<short>(grid.x), gy = static_cast<short>(grid.y);
    ViewClientToScreen(PopOutWindowId, &gx, &gy);
    const plat::Point button = PaletteGridOrigin(*parent);
    short bx = static_cast<short>(button.x + kBw), by = static_cast<short>(button.y + top);
    ViewClientToScreen(parent->WindowId, &bx, &by);
    EXPECT_EQ(gx, bx) << "button " << c.button;
    EXPECT_EQ(gy, by) << "button " << c.button;
  }
  EXPECT_EQ(gClosePicks, (std::vector<short>{1, 1})) << "the sub-palette's closes; the row has no hook";
}

TEST_F(PalettePress, ThePopOutStaysInsideTheWorkArea) {
  short left = 0, top = 0, right = 0, bottom = 0, count = 0;
  GetWorkArea(1, &left, &top, &right, &bottom, &count);
  ASSERT_GT(right, 200);
  Build(-kSub, static_cast<short>(right - kBw - 8), static_cast<short>(bottom - 3 * kBh - 20));
  PostAt(*parent, plat::WM_LBUTTONDOWN, 10, kBh + 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_LBUTTONUP, 10, kBh + 5, 0);
  RunToolEvents();
  ASSERT_NE(PopOutWindowId, kNoPopOutWindow);
  const plat::Rect placed = ClientRectOnScreen(GetViewWindowHandle(PopOutWindowId));
  EXPECT_LE(placed.right, right);
  EXPECT_LE(placed.bottom, bottom + 1);
  EXPECT_GE(placed.left, left);
}

TEST_F(PalettePress, DraggingPastThePopOutTearsItOff) {
  Build(-kSub);
  PostAt(*parent, plat::WM_LBUTTONDOWN, 10, kBh + 5, plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(10), PopY(5), plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(kBw + 40), PopY(5), plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_MOUSEMOVE, PopX(kBw + 200), PopY(150), plat::MK_LBUTTON);
  PostAt(*parent, plat::WM_LBUTTONUP, PopX(kBw + 200), PopY(150), 0);
  RunToolEvents();
  EXPECT_TRUE(gClosePicks.empty()) << "a torn-off palette is not closed";
  EXPECT_FALSE(PopOutShown());
  EXPECT_EQ(sub->IsShown, 1);
  EXPECT_NE(sub->WindowId, PopOutWindowId);
  const plat::Wnd own = GetViewWindowHandle(sub->WindowId);
  ASSERT_NE(own, 0);
  EXPECT_TRUE(plat::IsWindowVisible(own));
  const plat::Point dropped = {sub->PosX, sub->PosY};
  short px = static_cast<short>(PopX(kBw + 200) + PaletteGridOrigin(*parent).x);
  short py = static_cast<short>(PopY(150) + PaletteGridOrigin(*parent).y);
  ViewClientToScreen(parent->WindowId, &px, &py);
  EXPECT_NEAR(dropped.x, px, 12) << "dropped where the button was released";
  EXPECT_NEAR(dropped.y, py, 12);
}

// A torn-off palette popped out once more from its button stays on show
// where it stood, whether the pop-out closed on a pick or without one: it
// is never left hidden while kept as shown (which the next start would
// bring back as a palette the user had seen go).
TEST_F(PalettePress, ATornOffPaletteStaysOnShowAfterItsButtonPopsItOutAgain) {
  Build(-kSub);
  PopUpClass::DoPaletteOp(kSub, 600, 400, 3);
  Drain();
  const plat::Wnd own = GetViewWindowHandle(sub->WindowId);
  ASSERT_NE(own, 0);
  ASSERT_TRUE(plat::IsWindowVisible(own));
  struct Case {
    int x, y;  // the release, a point of the parent's grid
    short picks;
  };
  const Case cases[] = {{PopX(10), PopY(kBh + 5), 1}, {10, 5, 0}};
  for (const Case& c : cases) {
    gClosePicks.clear();
    ToolChanged = 0;
    PostAt(*parent, plat::WM_LBUTTONDOWN, 10, kBh + 5, plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_MOUSEMOVE, PopX(10), PopY(5), plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_MOUSEMOVE, c.x, c.y, plat::MK_LBUTTON);
    PostAt(*parent, plat::WM_LBUTTONUP, c.x, c.y, 0);
    RunToolEvents();
    Drain();
    EXPECT_EQ(gClosePicks, std::vector<short>{c.picks});
    EXPECT_FALSE(PopOutShown());
    EXPECT_EQ(sub->IsShown, 1) << "picks " << c.picks;
    EXPECT_TRUE(plat::IsWindowVisible(GetViewWindowHandle(sub->WindowId))) << "picks " << c.picks;
    EXPECT_EQ(sub->PosX, 600) << "where it stood";
    EXPECT_EQ(sub->PosY, 400);
  }
}

TEST_F(PalettePress, CheckRowsToggleAndOnlyToolPalettesRaiseToolChanged) {
  PopUpClass* rows = Make(kVerticalPalette, POPUP_STRS, 0);
  rows->SetMenuId(310);
  rows->IsToolPalette = 0;
  rows->AddString("a", 1.0, "", "", "");
  rows->AddString("b", 0.5, "", "", "");
  rows->SetIcon(0, kCheckRow);
  rows->SetIcon(1, kCheckRow);
  ASSERT_TRUE(rows->Layout(0));
  struct Case {
    short row;
    double after;
  };
  const Case cases[] = {{0, 0.0}, {0, 1.0}, {1, 0.5}};
  for (const Case& c : cases) {
    short item = -1;
    const short y = static_cast<short>(c.row * rows->ButtonHeight + 3);
    EXPECT_EQ(rows->TrackClick(&item, 5, y), 1);
    EXPECT_EQ(item, c.row);
    EXPECT_EQ(rows->GetItemData(c.row), c.after) << c.row;
    EXPECT_EQ(ToolChanged, 0) << "not a tool palette";
  }
}

// A numeric row asks for its value: OK stores the number typed, a cancel
// keeps the old one.
TEST_F(PalettePress, NumericRowsAskForTheirValue) {
  PopUpClass* rows = Make(kVerticalPalette, POPUP_STRS, 0);
  rows->SetMenuId(311);
  rows->IsToolPalette = 0;
  rows->AddString("size", 2.5, "", "", "");
  rows->SetIcon(0, kNumericRow);
  ASSERT_TRUE(rows->Layout(0));
  struct Case {
    short answer;
    double typed;
    double after;
  };
  const Case cases[] = {{1, 7.25, 7.25}, {0, 9.0, 7.25}};
  std::vector<double> shown;
  for (const Case& c : cases) {
    SetInputStrDlgAnswerer([&](const char* prompt, char* text, int size) -> std::int16_t {
      EXPECT_EQ(std::string(prompt), LanguageText(1612));
      shown.push_back(CStrToD(text, nullptr));
      if (c.answer) std::snprintf(text, static_cast<std::size_t>(size), "%.17g", c.typed);
      return c.answer;
    });
    short item = -1;
    EXPECT_EQ(rows->TrackClick(&item, 5, 3), 1);
    EXPECT_EQ(rows->GetItemData(0), c.after);
  }
  SetInputStrDlgAnswerer(nullptr);
  EXPECT_EQ(shown, (std::vector<double>{2.5, 7.25})) << "the dialog starts from the row's value";
}

TEST_F(PalettePress, RestingOnAButtonStoresItsTooltip) {
  Build(kSub);
  zolTimer timer{nullptr, 0};
  SetPaletteToolTipTimer(&timer);
  ToolTipControl(kToolTipCreate, 0, 0, nullptr);
  PostAt(*parent, plat::WM_MOUSEMOVE, 10, 5, 0);
  PostAt(*parent, plat::WM_MOUSEMOVE, 11, 6, 0);
  Drain();
  EXPECT_EQ(PaletteToolTipStoredText(), "Line tip");
  PostAt(*parent, plat::WM_MOUSEMOVE, 10, 2 * kBh + 5, 0);
  PostAt(*parent, plat::WM_MOUSEMOVE, 11, 2 * kBh + 6, 0);
  Drain();
  EXPECT_EQ(PaletteToolTipStoredText(), "Other tip");
  sub->Selection = 1;
  PostAt(*parent, plat::WM_MOUSEMOVE, 10, kBh + 5, 0);
  PostAt(*parent, plat::WM_MOUSEMOVE, 11, kBh + 6, 0);
  Drain();
  EXPECT_EQ(PaletteToolTipStoredText(), "Other tip") << "the sub-palette's current tool";
  PaletteToolTipTimerFired(kTimerExpired);
  EXPECT_TRUE(PaletteToolTipShowing());
  EXPECT_TRUE(plat::IsWindowVisible(ToolTipWindow()));
  PostAt(*parent, plat::WM_MOUSEMOVE, -3, 5, 0);
  Drain();
  EXPECT_EQ(PaletteToolTipStoredText(), "") << "off the buttons";
  EXPECT_FALSE(plat::IsWindowVisible(ToolTipWindow()));
  ToolTipControl(kToolTipDestroy, 0, 0, nullptr);
}

}  // namespace
