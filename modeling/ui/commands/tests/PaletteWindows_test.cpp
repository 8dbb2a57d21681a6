// Palettes with real windows: the table, the main palette, showing, hiding,
// turning and removing palette windows, and what one button of each kind
// paints into its window's surface.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "plat/control.h"
#include "cad_entities/core/AppContext.h"
#include "testing/log_capture.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/tests/toolkit_fixture.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

using namespace uitest;

namespace {

std::intptr_t PlainProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

// These are opaque colours, to match Pixel(), which forces the alpha byte to 0xFF.
constexpr std::uint32_t kSkinnedBack = 0xFF75758F;
constexpr std::uint32_t kRowBack = 0xFFD9D9F3;
constexpr std::uint32_t kMarkGrey = 0xFF404040;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class PaletteWindows : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    saved = globals;
    globals = new AppContext;
    frame = MakeFrame(PlainProc);
    ASSERT_NE(frame, 0);
    plat::UnregisterClass(kMenuClass);
    plat::RegisterClass(kMenuClass, PlainProc, plat::CS_OWNDC, 8, 0, 0);
    PaletteTable.fill(nullptr);
    // Answers message boxes at once with 1, so that none waits for a user, and keeps each as
    // "title: text". The lambda holds the fixture's address, which is why TearDown removes it
    // first.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes.push_back(std::string(title) + ": " + text);
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    // A palette belongs either to the table or to `owned`, never to both, or it would be deleted
    // twice. The table's palettes go here and the refused or unregistered ones with `owned`, both
    // before the window records are destroyed.
    for (PopUpClass*& slot : PaletteTable) {
      delete slot;
      slot = nullptr;
    }
    owned.clear();
    // The main palette was deleted through its table slot, so this global would be left pointing
    // at freed memory.
    MainPalette = nullptr;
    DestroyWindowRecords();
    SetFrameWindows(0, 0);
    plat::DestroyWindow(frame);
    plat::UnregisterClass(kMenuClass);
    plat::UnregisterClass(kFrameClass);
    delete globals;
    globals = saved;
    ToolkitTest::TearDown();
  }
  // A laid-out palette of `items` tools with pictures of the main palette.
  PopUpClass* Make(std::int32_t kind, short group, short items, short orientation = kVerticalPalette) {
    PopUpClass* p = PopUpClass::Create(orientation, kind, 3, 1, 200, 100);
    p->SetButtonSize(0, 30, 24);
    p->SetMenuId(group);
    for (short i = 0; i < items; ++i) p->AddTool(i == 0 ? 129 : 400, "n", "t", "N");
    // A successful Layout puts the palette in the table, which TearDown empties. After a failed
    // one nobody else holds it, so `owned` takes it.
    if (!p->Layout(0)) owned.emplace_back(p);
    return p;
  }
  // Two text rows, built with 30 x 24 buttons; null when not laid out.
  PopUpClass* MakeRows(short group) {
    PopUpClass* rows = PopUpClass::Create(kVerticalPalette, POPUP_STRS, 3, 0, 10, 10);
    // Layout replaces this button size for text rows: LayoutOfTextRowsAndOfAMismatchedGrid finds
    // them 130 x 16.
    rows->SetButtonSize(0, 30, 24);
    rows->SetMenuId(group);
    rows->AddString("", 0.0, "", "", "");
    rows->AddString("", 1.0, "", "", "");
    if (rows->Layout(-1)) return rows;
    owned.emplace_back(rows);
    return nullptr;
  }
  std::uint32_t Pixel(const PopUpClass& p, int x, int y) const {
    const plat::Point o = PaletteGridOrigin(p);
    return plat::GetSurface(GetViewWindowHandle(p.WindowId)).Pixel(o.x + x, o.y + y) | 0xFF000000;
  }
  bool Visible(const PopUpClass& p) const { return plat::IsWindowVisible(GetViewWindowHandle(p.WindowId)); }
  plat::Wnd frame = 0;
  AppContext* saved = nullptr;
  std::vector<std::string> boxes;
  std::vector<std::unique_ptr<PopUpClass>> owned;
};

TEST_F(PaletteWindows, MainPaletteStandsUnderTheMenuBar) {
  ASSERT_TRUE(BuildMainToolPalette());
  PopUpClass* found = nullptr;
  EXPECT_EQ(PopUpClass::Find(kMainPaletteGroup, &found), 1);
  EXPECT_EQ(found, MainPalette);
  EXPECT_EQ(MainPalette->GetPixelWidth(), 34);
  EXPECT_EQ(MainPalette->GetHeight(), 316);
  EXPECT_EQ(MainPalette->PosX, 0);
  EXPECT_EQ(MainPalette->PosY, 72);
  // The bottom follows from the position and height above: 72 + 316 = 388.
  EXPECT_EQ(MainPaletteBottom, 388);
  EXPECT_EQ(MainPalette->Selection, 0);
  EXPECT_EQ(MainPalette->GetCommandName(0), "Select");
  EXPECT_EQ(MainPalette->EnglishTitle, "Tools:");
  EXPECT_EQ(PopUpClass::FindItemByValue(kMainPaletteGroup, 5), 5);
  EXPECT_EQ(globals->MainPaletteWindow, MainPalette->WindowId);
  EXPECT_EQ(PopUpClass::FindByWindow(MainPalette->WindowId), MainPalette);
  const Window* rec = Window::Get(MainPalette->WindowId);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->palette, MainPalette);
  EXPECT_EQ(rec->kind, kVerticalPalette);
}

TEST_F(PaletteWindows, FullTableRefusesThePaletteAndKeepsNoWindow) {
  // Each palette takes one slot of the table, so this loop leaves none free for the next Layout.
  for (short g = 0; g < kPaletteTableSize; ++g) ASSERT_EQ(Make(POPUP_ICONS, g, 1)->WindowId >= 0, true);
  ASSERT_TRUE(boxes.empty());
  const short windows = Window::Count();
  PopUpClass* extra = PopUpClass::Create(kVerticalPalette, POPUP_ICONS, 3, 1, 0, 0);
  // The table will refuse this palette, so the test has to own it from the start.
  owned.emplace_back(extra);
  extra->SetButtonSize(0, 30, 24);
  extra->SetMenuId(500);
  extra->AddTool(129, "", "", "");
  EXPECT_EQ(extra->Layout(0), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Internal Error: Popup Array FULL!");
  PopUpClass* found = nullptr;
  EXPECT_EQ(PopUpClass::Find(500, &found), 0);
  EXPECT_EQ(found, nullptr);
  // The count is back at its former value, so a refused Layout leaves no window behind.
  EXPECT_EQ(Window::Count(), windows);
}

TEST_F(PaletteWindows, LayoutOfTextRowsAndOfAMismatchedGrid) {
  PopUpClass* rows = MakeRows(60);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->ButtonWidth, 130);
  EXPECT_EQ(rows->ButtonHeight, 16);
  EXPECT_EQ(rows->GetPixelWidth(), 130);
  // Two rows of 16 make 32; no border is added here, unlike the 4 pixels that the tool palettes
  // get.
  EXPECT_EQ(rows->GetHeight(), 32);

  PopUpClass* grid = PopUpClass::Create(kFixedPalette, POPUP_ICONS, 3, 0, 10, 10);
  // The grid has 3 * 2 = 6 cells for 5 tools. The mismatch is logged, yet the palette is still
  // laid out and entered in the table.
  grid->SetGrid(3, 2, 10, 10);
  grid->SetMenuId(61);
  for (int i = 0; i < 5; ++i) grid->AddTool(129, "", "", "");
  zoltest::LogCapture log;
  EXPECT_EQ(grid->Layout(0), 1);
  EXPECT_TRUE(log.Contains("nr * nc == numopt"));
  PopUpClass* found = nullptr;
  EXPECT_EQ(PopUpClass::Find(61, &found), 1);
}

TEST_F(PaletteWindows, ShowHideAndRefresh) {
  PopUpClass* a = Make(POPUP_SKINNED, 70, 3);
  PopUpClass* b = Make(POPUP_SKINNED, 71, 3);
  PopUpClass::DoPaletteOp(70, -1, -1, 3);
  PopUpClass::DoPaletteOp(71, 300, 150, 3);
  EXPECT_TRUE(Visible(*a));
  EXPECT_TRUE(Visible(*b));
  EXPECT_EQ(b->PosX, 300);
  EXPECT_EQ(b->PosY, 150);

  // Operation 2 hides for good as far as operation 5 is concerned. Operation 7 further down also
  // hides, but it leaves IsShown set, and those are the palettes that 5 brings back.
  PopUpClass::DoPaletteOp(-1, -1, -1, 2);
  EXPECT_FALSE(Visible(*a) || Visible(*b));
  PopUpClass::DoPaletteOp(0, -1, -1, 5);
  EXPECT_FALSE(Visible(*a) || Visible(*b)) << "hidden palettes stay hidden";

  PopUpClass::DoPaletteOp(70, -1, -1, 3);
  PopUpClass::DoPaletteOp(71, -1, -1, 3);
  PopUpClass::DoPaletteOp(-1, -1, -1, 7);
  EXPECT_FALSE(Visible(*a) || Visible(*b));
  EXPECT_TRUE(a->IsShown && b->IsShown);
  PopUpClass::DoPaletteOp(0, -1, -1, 5);
  EXPECT_TRUE(Visible(*a) && Visible(*b)) << "palettes put away come back";

  EXPECT_EQ(PopUpClass::DoPaletteOp(99, -1, -1, 0), 0) << "no palette of that group";
  // Closing with operation 0 hands back the result of the palette's OnClose, here 7, whereas a
  // group that does not exist gives 0.
  a->OnClose = [](PopUpClass*) -> short { return 7; };
  EXPECT_EQ(PopUpClass::DoPaletteOp(70, -1, -1, 0), 7);
  EXPECT_FALSE(Visible(*a));
  EXPECT_EQ(a->IsShown, 0);
  // Operations 4 and 8 are given a window id here, where the calls above name a palette by its
  // group.
  PopUpClass::DoPaletteOp(b->WindowId, -1, -1, 4);
  EXPECT_EQ(b->IsShown, 0);
  PopUpClass::DoPaletteOp(b->WindowId, -1, -1, 8);
  EXPECT_TRUE(Visible(*b));
  EXPECT_EQ(b->IsShown, 1);
}

TEST_F(PaletteWindows, APaletteWithoutWindowLeavesWindowZeroAlone) {
  PopUpClass* shown = Make(POPUP_SKINNED, 75, 2);
  // Zero is a valid window id and also the WindowId of a palette without a window, as Unregister
  // leaves it. The test needs a real window 0 to prove that the two are not mixed up.
  ASSERT_EQ(shown->WindowId, 0) << "the first window of the test";
  // Hidden first, so that a drawing call that wrongly reached window 0 would be noticed by its
  // showing up.
  PopUpClass::DoPaletteOp(75, -1, -1, 2);
  plat::Rect before{}, after{};
  ASSERT_TRUE(plat::GetWindowRect(GetViewWindowHandle(0), &before));
  auto loose = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
  loose->SetButtonSize(0, 30, 24);
  loose->AddTool(129, "", "", "");
  // Without a window this just records the position, which the check on PosX confirms.
  loose->Draw(2, 500, 400);
  loose->RedrawItem(3, 1, 0);
  EXPECT_FALSE(Visible(*shown));
  ASSERT_TRUE(plat::GetWindowRect(GetViewWindowHandle(0), &after));
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(loose->PosX, 500);
  // The destructor must not clear the palette entry of window 0, which belongs to `shown`.
  loose.reset();
  EXPECT_EQ(Window::Get(0)->palette, shown) << "deleting the loose palette leaves the window's palette";
}

TEST_F(PaletteWindows, TurningAPaletteKeepsItsSelection) {
  PopUpClass* p = Make(POPUP_SKINNED, 72, 13);
  p->Selection = 6;
  const short before = p->WindowId;
  p->SetOrientation(kVerticalPalette);
  p->SetOrientation(4);
  EXPECT_EQ(p->WindowId, before) << "the same orientation or an unknown one changes nothing";
  // The 13 items go from one column to one row, so the grid turns from 13 x 1 to 1 x 13. The
  // lookups below use the palette's current WindowId, as turning may give it another window.
  p->SetOrientation(kHorizontalPalette);
  EXPECT_EQ(p->Orientation, kHorizontalPalette);
  EXPECT_EQ(p->GetNumCols(), 13);
  EXPECT_EQ(p->GetNumRows(), 1);
  EXPECT_EQ(p->Selection, 6);
  // Make() leaves a palette hidden, so it is the turning that puts it on show.
  EXPECT_TRUE(Visible(*p));
  PopUpClass* found = nullptr;
  EXPECT_EQ(PopUpClass::Find(72, &found), 1);
  EXPECT_EQ(PopUpClass::FindByWindow(p->WindowId), p);
  ASSERT_NE(Window::Get(p->WindowId), nullptr);
  EXPECT_EQ(Window::Get(p->WindowId)->kind, kHorizontalPalette);
}

TEST_F(PaletteWindows, UnregisterAndRebuild) {
  PopUpClass* p = Make(POPUP_SKINNED, 73, 3);
  const short windows = Window::Count();
  p->ClearItems();
  for (int i = 0; i < 5; ++i) p->AddTool(400, "", "", "");
  // Changing the items does not resize the window; this call does. It swaps one window for one, so
  // the count stays, and the height becomes 5 * 24 + 4 = 124.
  p->RebuildWindow();
  EXPECT_EQ(Window::Count(), windows);
  EXPECT_EQ(p->GetHeight(), 5 * 24 + 4);
  EXPECT_TRUE(Visible(*p));
  p->Unregister();
  EXPECT_EQ(Window::Count(), windows - 1);
  EXPECT_EQ(p->WindowId, 0);
  PopUpClass* found = nullptr;
  EXPECT_EQ(PopUpClass::Find(73, &found), 0);
  // Unregister took the palette out of the table, so TearDown's loop over the slots no longer
  // finds it.
  owned.emplace_back(p);
}

// Laid out in another frame style, a palette keeps its window and its table
// slot: the window only takes the new size, a hidden palette stays hidden
// and one on show is painted with its border.
TEST_F(PaletteWindows, RelayoutKeepsTheWindowAndSizesItToTheFrame) {
  PopUpClass* p = Make(POPUP_SKINNED, 75, 3);
  const short window = p->WindowId;
  ASSERT_NE(Window::Get(window), nullptr);
  // Remembers the slot itself, so the test can tell that the palette stayed in place and was not
  // removed and entered again elsewhere.
  const auto slot = std::find(PaletteTable.begin(), PaletteTable.end(), p);
  ASSERT_NE(slot, PaletteTable.end());
  ASSERT_FALSE(Visible(*p));
  const auto size = [&] {
    short w = 0, h = 0;
    GetViewWindowSize(window, &w, &h);
    return std::pair<int, int>(w, h);
  };
  const std::pair<int, int> bordered = size();
  p->Relayout(kFrameMargins);
  EXPECT_EQ(p->FrameStyle, kFrameMargins);
  // The border takes two pixels on each side, hence 4 less in both width and height without it.
  EXPECT_EQ(size(), std::make_pair(bordered.first - 4, bordered.second - 4));
  EXPECT_EQ(p->WindowId, window);
  EXPECT_EQ(Window::Get(window)->palette, p);
  EXPECT_EQ(*slot, p);
  EXPECT_FALSE(Visible(*p)) << "a hidden palette stays hidden";
  // The flag is set by hand while the window is still hidden, so the next Relayout has to show the
  // window on the strength of IsShown alone.
  p->IsShown = 1;
  p->Relayout(kFrameBorder);
  EXPECT_EQ(size(), bordered);
  EXPECT_TRUE(Visible(*p));
  EXPECT_EQ(Pixel(*p, 1, 1), kSkinnedBack) << "the border shows above and left of the buttons";
  // The first button's picture sits two pixels further in than without a
  // border.
  std::vector<std::uint32_t> withBorder, withMargins;
  for (int x = 2; x < 30; ++x) withBorder.push_back(Pixel(*p, x, 12));
  p->Relayout(kFrameMargins);
  // The same 28 picture pixels as above, moved by the border's two pixels: x 2 to 29 at y 12
  // becomes x 0 to 27 at y 10.
  for (int x = 0; x < 28; ++x) withMargins.push_back(Pixel(*p, x, 10));
  EXPECT_EQ(withMargins, withBorder);
  // Two rows of pure background would also be equal, so at least one pixel has to belong to the
  // picture.
  EXPECT_NE(std::count(withBorder.begin(), withBorder.end(), kSkinnedBack), static_cast<long>(withBorder.size()))
      << "the row crosses the picture";
  p->Relayout(kFrameBorder);
  const Window* rec = Window::Get(window);
  ASSERT_NE(rec, nullptr);
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(window, &l, &t, &r, &b);
  // The window record keeps its own copy of the rectangle, which must follow the window when
  // Relayout changes its size.
  EXPECT_EQ(std::vector<short>({rec->left, rec->top, rec->right, rec->bottom}), std::vector<short>({l, t, r, b}));
}

TEST_F(PaletteWindows, DoubleClickMarksTheSelectionChosen) {
  PopUpClass* p = Make(POPUP_SKINNED, 74, 3);
  // Static, so that the lambda can write to it without a capture. It is cleared separately because
  // its value outlasts one run of the test.
  static short activated = 0;
  activated = 0;
  p->OnActivate = [](PopUpClass*, short flag) { activated = flag; };
  // The double click reaches the palette through this hook: NotifyDoubleClick calls it, and
  // OnPaletteDoubleClick sets SelectionFlag and passes the flag on to OnActivate.
  globals->SetPaletteActivateHook(OnPaletteDoubleClick);
  Window::NotifyDoubleClick(Window::Get(p->WindowId), 1, 5, 5);
  EXPECT_EQ(p->SelectionFlag, 1);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(OnPaletteDoubleClick(nullptr), 0);
}

// --- painting: one button of each kind --------------------------------------------

TEST_F(PaletteWindows, SkinnedButtonsShowTheirState) {
  PopUpClass* p = Make(POPUP_SKINNED, 80, 3);
  p->SetItemValue(1, 1);
  p->ItemData[2] = 1.0;
  p->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*p, 0, 0), kSkinnedBack) << "the frame shows the palette's background";
  const std::uint32_t off = Pixel(*p, 2 + 15, 2 + 4);
  // The third button starts at 2 * 24 = 48, so this is the same spot within the button as for
  // `off`, 48 pixels lower.
  const std::uint32_t on = Pixel(*p, 2 + 15, 24 * 2 + 2 + 4);
  EXPECT_NE(off, kSkinnedBack);
  EXPECT_NE(on, off) << "an item with data 1 shows its on-picture without being selected";
  // The arguments after the mode are the active state and the item, so this makes item 0 active.
  p->RedrawItem(3, 1, 0);
  EXPECT_EQ(Pixel(*p, 2 + 15, 2 + 4), on) << "the active item shows the on-picture";
  EXPECT_EQ(p->IsActive, 1);
  // The corner mark of the item that opens a sub-palette: d = 3 at x 30, y 24 + 25 - 3.
  EXPECT_EQ(Pixel(*p, 29, 24 + 22), kMarkGrey);
  EXPECT_NE(Pixel(*p, 29, 22), kMarkGrey) << "no mark without a sub-palette";
}

TEST_F(PaletteWindows, ButtonShowsItsSubPalettesTool) {
  PopUpClass* main = Make(POPUP_SKINNED, 81, 2);
  main->SetItemValue(1, 1);
  PopUpClass* sub = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 3, 1, 300, 100);
  sub->SetButtonSize(0, 30, 24);
  sub->AddTool(400, "", "", "");
  sub->AddTool(129, "", "", "");
  // Layout(1) selects the second tool, picture 129. The main palette's own second tool has picture
  // 400, so a match with its first button can only come from the sub-palette's selection.
  ASSERT_EQ(sub->Layout(1), 1);
  sub->AttachToMenu(81, 1, 1);
  main->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*main, 2 + 15, 24 + 2 + 10), Pixel(*main, 2 + 15, 2 + 10)) << "both show the picture of 129";
}

TEST_F(PaletteWindows, IconButtonsFrameInvertAndOutline) {
  // The face style is one global for all palettes, so it has to be set before each group of
  // drawings that depends on it.
  ButtonFaceStyle = 0;
  PopUpClass* icons = Make(POPUP_ICONS, 82, 2);
  icons->SetIcon(1, 9999);  // no such picture: the button stays plain
  icons->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*icons, 0, 24), kBlack) << "each button is outlined";
  EXPECT_EQ(Pixel(*icons, 5, 24 + 5), kWhite);
  icons->RedrawItem(3, 1, 1);
  EXPECT_EQ(Pixel(*icons, 5, 24 + 5), kBlack) << "pressed: the button is inverted";

  PopUpClass* boxed = Make(POPUP_ICONS_BOXED, 83, 2);
  boxed->SetIcon(1, 9999);
  boxed->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*boxed, 1, 24 + 1), kWhite);
  boxed->RedrawItem(3, 1, 1);
  // One pixel inside the edge turns black while the middle stays white, which tells an outline
  // from the inversion of the plain icon buttons.
  EXPECT_EQ(Pixel(*boxed, 1, 24 + 1), kBlack) << "the active button is outlined";
  EXPECT_EQ(Pixel(*boxed, 5, 24 + 5), kWhite) << "and not inverted";
  ButtonFaceStyle = 2;

  PopUpClass* raised = Make(POPUP_ICONS_RAISED, 84, 2);
  raised->SetIcon(1, 9999);
  raised->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*raised, 20, 24 + 20), 0xFFD4D0C8) << "a raised face";
  // Compares two points on one line of the face; a picture between them would be likely to make
  // them differ.
  EXPECT_EQ(Pixel(*raised, 15, 24 + 12), Pixel(*raised, 5, 24 + 12)) << "a missing picture draws nothing";
}

TEST_F(PaletteWindows, ToggleRowsAndInertPalettes) {
  PopUpClass* toggle = Make(POPUP_SKINNED_TOGGLE, 85, 2);
  toggle->ItemData[1] = 1.0;
  toggle->Draw(2, -1, -1);
  PopUpClass* plain = Make(POPUP_SKINNED, 86, 2);
  plain->ItemData[1] = 1.0;
  plain->Draw(2, -1, -1);
  // The toggle's picture is not inset: its pixel (15, 29) is the skinned one's (17, 31).
  EXPECT_EQ(Pixel(*toggle, 15, 24 + 5), Pixel(*plain, 17, 24 + 7)) << "data 1 shows the on-picture";
  EXPECT_NE(Pixel(*toggle, 15, 5), Pixel(*toggle, 15, 24 + 5)) << "off- and on-pictures differ";

  PopUpClass* rows = MakeRows(87);
  ASSERT_NE(rows, nullptr);
  rows->Draw(2, -1, -1);
  // Rows are 16 high, so y 20 lies in the second row, the one made active below.
  EXPECT_EQ(Pixel(*rows, 60, 20), kRowBack);
  rows->RedrawItem(3, 1, 1);
  EXPECT_NE(Pixel(*rows, 60, 20), kRowBack) << "the active row is inverted";
  EXPECT_EQ(Pixel(*rows, 1, 20), kRowBack) << "the inversion leaves the row's margin";

  PopUpClass* inert = Make(POPUP_INERT, 88, 2);
  // The three parts are red, green and blue: 10, 200 and 30 are 0x0A, 0xC8 and 0x1E in the colour
  // expected below. The point (15, 12) is the middle of the first 30 x 24 button, where a picture
  // would show.
  inert->BackColor = {10, 200, 30};
  inert->Draw(2, -1, -1);
  EXPECT_EQ(Pixel(*inert, 15, 12), 0xFF0AC81E) << "no item is painted";
}

}  // namespace
