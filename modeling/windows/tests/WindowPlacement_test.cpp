// Windows placed on the off-screen platform: the enlarge toggle, folding a
// palette to its edge, tiling, and the page setup each drawing window keeps.
#include "windows/system/WindowPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/PenPalettes.h"
#include "display/view/WindowData.h"
#include "ui/commands/PopUpClass.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "plat/print.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"
#include "ui/ViewRotationTool.h"
#include "windows/system/Printer.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/WindowLayoutEntries.h"
#include "windows/tests/ShellFixture.h"

namespace {

PlaceRect RectOf(short window) {
  PlaceRect r;
  GetViewWindowRect(window, &r.left, &r.top, &r.right, &r.bottom);
  return r;
}

// Answers every menu the toolkit tracks with *answer, noting which items it
// showed checked and enabled.
void AnswerMenusNotingMarks(std::vector<int>* checked, std::vector<int>* enabled, const int* answer) {
  PopupMenuBuilder::SetTrackAnswerer([=](const zolMenu* menu, std::int32_t*) {
    checked->clear();
    enabled->clear();
    for (int i = 1; i <= menu->GetItemCount(); ++i) {
      const zolMenuItem* item = menu->GetItem(i);
      if (item && item->IsChecked()) checked->push_back(i);
      if (item && item->IsEnabled()) enabled->push_back(i);
    }
    return *answer;
  });
}

class WindowPlacementTest : public ShellTest {};

TEST_F(WindowPlacementTest, EnlargingTwiceReturnsToTheFormerRectangle) {
  Window* rec = Window::Get(id);
  ASSERT_NE(rec, nullptr);
  PlaceWindow(rec, 20, 30, 320, 230);
  Drain();
  const PlaceRect before = RectOf(id);
  EXPECT_EQ(before.right - before.left, 300);
  rec->ToggleEnlarge();
  Drain();
  EXPECT_EQ(rec->enlargeState, 2);
  EXPECT_GT(RectOf(id).right - RectOf(id).left, 300);
  Window::OnZoomBox(rec);
  Drain();
  EXPECT_EQ(rec->enlargeState, 1);
  EXPECT_EQ(RectOf(id), before);
  EXPECT_EQ((PlaceRect{rec->left, rec->top, rec->right, rec->bottom}), before);
}

TEST_F(WindowPlacementTest, APaletteFoldsToItsEdgeOnceAndOpensAgain) {
  short palette = -1;
  ASSERT_TRUE(Window::New(400, 100, 440, 300, 3, 0, &palette));
  ShowDocWindow(palette, kShowActivate);
  Drain();
  Window* rec = Window::Get(palette);
  const PlaceRect full = RectOf(palette);
  rec->SetRect(full.left, full.top, full.right, full.bottom);
  rec->RestoreSize();  // not folded: nothing
  EXPECT_EQ(RectOf(palette), full);
  rec->Collapse();  // no edge: nothing
  EXPECT_EQ(rec->collapsed, 0);

  rec->collapseRight = 1;
  Window::CollapseAllBut(id);
  Drain();
  EXPECT_EQ(rec->collapsed, 1);
  const PlaceRect band{static_cast<short>(full.right - kCollapseBand), full.top, full.right, full.bottom};
  EXPECT_EQ(RectOf(palette), band);
  rec->Collapse();
  Drain();
  EXPECT_EQ(RectOf(palette), band) << "folding again changes nothing";
  rec->SetRect(0, 0, 5, 5);
  EXPECT_EQ(rec->right, full.right) << "a folded record keeps its full rectangle";
  Window::CollapseAllBut(palette);
  Drain();
  EXPECT_EQ(rec->collapsed, 0);
  EXPECT_EQ(RectOf(palette), full);
  // Dragged elsewhere, it folds and opens where it was dragged to.
  MoveViewWindow(palette, 300, 150, 0);
  Drain();
  const PlaceRect dragged = RectOf(palette);
  ASSERT_NE(dragged, full);
  rec->Collapse();
  Drain();
  rec->RestoreSize();
  Drain();
  EXPECT_EQ(RectOf(palette), dragged);
}

TEST_F(WindowPlacementTest, ThePaletteMenuMarksAndSetsOneEdgeOfEachPair) {
  short palette = -1;
  ASSERT_TRUE(Window::New(400, 100, 440, 300, 9, 0, &palette));
  Window* rec = Window::Get(palette);
  rec->collapseBottom = 1;
  std::vector<int> checked, enabled;
  int answer = 4;
  AnswerMenusNotingMarks(&checked, &enabled, &answer);
  EXPECT_EQ(PaletteContextMenu(palette, 10, 10), 4);
  EXPECT_EQ(checked, (std::vector<int>{6})) << "the bottom edge was marked";
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), 1), 0) << "a window without a palette has no frame style";
  EXPECT_EQ(rec->collapseTop, 1);
  EXPECT_EQ(rec->collapseBottom, 0) << "choosing top clears bottom";
  answer = 1;
  EXPECT_EQ(PaletteContextMenu(palette, 10, 10), 0) << "a disabled item is no choice";
  EXPECT_EQ(rec->collapseTop, 1);
  PopupMenuBuilder::SetTrackAnswerer({});
}

// Items 1 and 2 of the caption menu lay a palette out again with its
// margins or with a 4-pixel border: the window takes the new size where it
// stands, the record follows, and the menu marks the style it has.
TEST_F(WindowPlacementTest, ThePaletteMenuLaysThePaletteOutInAnotherFrameStyle) {
  struct Step {
    short group;
    int answer;
    short wantChosen, wantStyle;
    std::vector<int> wantChecked, wantEnabled;
  };
  // Three 30 x 24 buttons in a column, built with a border (style 3).
  const Step steps[] = {
      {130, 1, 1, 2, {2}, {1, 2, 4, 5, 6, 7}},
      {130, 2, 2, 3, {1}, {1, 2, 4, 5, 6, 7}},
      {130, 2, 2, 3, {2}, {1, 2, 4, 5, 6, 7}},
      {114, 1, 0, 3, {}, {4, 5, 6, 7}},
      {250, 2, 0, 3, {}, {4, 5, 6, 7}},
      {251, 1, 0, 3, {}, {4, 5, 6, 7}},
  };
  std::vector<int> checked, enabled;
  int answer = 0;
  AnswerMenusNotingMarks(&checked, &enabled, &answer);
  std::unique_ptr<PopUpClass> owned(PopUpClass::Create(kVerticalPalette, POPUP_ICONS_RAISED, 3, 1, 200, 100));
  PopUpClass* palette = owned.get();
  palette->SetButtonSize(0, 30, 24);
  for (int i = 0; i < 3; ++i) palette->AddTool(129, "n", "t", "N");
  ASSERT_EQ(palette->Layout(0), 1);
  palette->IsShown = 1;
  const short window = palette->WindowId;
  Window* rec = Window::Get(window);
  ASSERT_NE(rec, nullptr);
  ShowDocWindow(window, kShowActivate);
  Drain();
  const PlaceRect bordered = RectOf(window);
  for (const Step& s : steps) {
    palette->MenuId = s.group;
    answer = s.answer;
    EXPECT_EQ(PaletteContextMenu(window, 10, 10), s.wantChosen) << s.group << " item " << s.answer;
    Drain();
    EXPECT_EQ(checked, s.wantChecked) << s.group << " item " << s.answer;
    EXPECT_EQ(enabled, s.wantEnabled) << s.group << " item " << s.answer;
    EXPECT_EQ(palette->FrameStyle, s.wantStyle) << s.group << " item " << s.answer;
    const PlaceRect now = RectOf(window);
    const int border = s.wantStyle == 3 ? 4 : 0;
    EXPECT_EQ((PlaceRect{now.left, now.top, 0, 0}), (PlaceRect{bordered.left, bordered.top, 0, 0})) << "it stays";
    EXPECT_EQ(now.right - now.left, bordered.right - bordered.left - 4 + border) << s.group << " item " << s.answer;
    EXPECT_EQ(now.bottom - now.top, bordered.bottom - bordered.top - 4 + border) << s.group << " item " << s.answer;
    EXPECT_EQ((PlaceRect{rec->left, rec->top, rec->right, rec->bottom}), now) << "the record follows its window";
  }
  // A folded palette opens to be laid out, and its record keeps the new size.
  palette->MenuId = 130;
  rec->collapseLeft = 1;
  rec->Collapse();
  Drain();
  ASSERT_EQ(rec->collapsed, 1);
  answer = 1;
  EXPECT_EQ(PaletteContextMenu(window, 10, 10), 1);
  Drain();
  EXPECT_EQ(rec->collapsed, 0);
  EXPECT_EQ(RectOf(window).right - RectOf(window).left, bordered.right - bordered.left - 4);
  EXPECT_EQ(rec->right - rec->left, bordered.right - bordered.left - 4);
  PopupMenuBuilder::SetTrackAnswerer({});
}

// The enlarge command of a rotation window goes to the rotation tool, which
// is told when there is none.
TEST_F(WindowPlacementTest, TheRotationWindowsEnlargeCommandReachesTheTool) {
  short ball = -1;
  ASSERT_TRUE(Window::New(400, 100, 520, 240, 9, 0, &ball));
  Window* rec = Window::Get(ball);
  ASSERT_EQ(ViewRotationTool::Get(), nullptr);
  {
    zoltest::LogCapture log;
    Window::OnZoomBox(rec);
    EXPECT_TRUE(log.Contains("nothing to enlarge"));
  }
  ViewRotationTool* tool = ViewRotationTool::Create();
  const zolRect before = tool->WindowRect();
  Window::OnZoomBox(rec);
  EXPECT_TRUE(tool->IsEnlarged());
  Window::OnZoomBox(rec);
  EXPECT_FALSE(tool->IsEnlarged());
  EXPECT_TRUE(tool->WindowRect().Equals(before));
  ViewRotationTool::Destroy();
}

TEST_F(WindowPlacementTest, TilingPlacesTheFirstSixDrawingWindows) {
  short ids[7] = {id};
  for (int i = 1; i < 7; ++i) {
    ids[i] = Window::OpenNew(0);
    ASSERT_GE(ids[i], 0);
  }
  Drain();
  PlaceWindow(Window::Get(ids[6]), 50, 60, 250, 260);
  Drain();
  const PlaceRect seventh = RectOf(ids[6]);
  TileWindows();
  Drain();
  EXPECT_EQ(RectOf(ids[6]), seventh) << "the seventh stays where it was";
  // The first three thirds' windows stand side by side, left to right.
  const PlaceRect w1 = RectOf(ids[0]), w3 = RectOf(ids[2]), w5 = RectOf(ids[4]);
  EXPECT_LT(w1.right, w3.left);
  EXPECT_LT(w3.right, w5.left);
  EXPECT_EQ(w1.left, RectOf(ids[1]).left) << "w1 and w2 share the first third";
  EXPECT_GT(RectOf(ids[0]).top, RectOf(ids[1]).bottom) << "w1 lies below w2";
}

TEST_F(WindowPlacementTest, EachDrawingWindowKeepsItsOwnPageSetup) {
  Window* first = Window::Get(id);
  CurrentPageSetup().SetScale(4);
  EXPECT_DOUBLE_EQ(first->pageSetup().GetScale(), 4);
  EXPECT_EQ(globals->CurPageSetup, &first->pageSetup());
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetScale(), 1) << "a new window has a page setup of its own";
  double printerWidth = 0, printerHeight = 10.5;
  MeasurePrintablePage(&printerWidth, &printerHeight);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetHeight(false), -printerHeight) << "the printer's, or the default";
  CurrentPdfOptions().index = 7;
  Window::Activate(first, 1);
  EXPECT_DOUBLE_EQ(CurrentPageSetup().GetScale(), 4);
  EXPECT_EQ(CurrentPdfOptions().index, -1);
  EXPECT_EQ(Window::Get(second)->data.pdf.index, 7);
  Window::Remove(Window::Get(second));
  Window::Remove(Window::Get(id));
  EXPECT_EQ(InstalledWindowData(), nullptr) << "nothing points into a closed window";
  EXPECT_EQ(globals->CurPageSetup, nullptr);
}

// A new drawing window's page takes the printable size of the printer set
// up, upright, and keeps following it; without a printer it keeps the
// default sheet. One made before the printer was first measured (at
// start-up) takes that size when it is.
TEST_F(WindowPlacementTest, ANewPageTakesThePrintersSize) {
  plat::PrintSettings& settings = plat::CurrentPrintSettings();
  const plat::PrintSettings kept = settings;
  settings.outputFile = zoltest::MakeTempFolder("pagesize") + "page.pdf";
  settings.landscape = true;
  double width = 0, height = 0;
  ASSERT_TRUE(MeasurePrintablePage(&width, &height));
  EXPECT_LT(width, height) << "measured upright";
  EXPECT_TRUE(settings.landscape) << "the set-up keeps its orientation";

  PrinterDefaults(false);
  const short early = Window::OpenNew(0);
  ASSERT_GE(early, 0);
  EXPECT_TRUE(Window::Get(early)->pageAwaitsPrinter);
  EXPECT_DOUBLE_EQ(Window::Get(early)->pageSetup().GetWidth(false), -8.0) << "not measured yet";
  RefreshPrinterPage();
  EXPECT_FALSE(Window::Get(early)->pageAwaitsPrinter);
  EXPECT_DOUBLE_EQ(Window::Get(early)->pageSetup().GetWidth(false), -width);
  EXPECT_DOUBLE_EQ(Window::Get(early)->pageSetup().GetHeight(false), -height);
  settings.landscape = true;

  const short measured = Window::OpenNew(0);
  ASSERT_GE(measured, 0);
  PageSetup& page = Window::Get(measured)->pageSetup();
  EXPECT_DOUBLE_EQ(page.GetWidth(false), -width);
  EXPECT_DOUBLE_EQ(page.GetHeight(false), -height);
  EXPECT_TRUE(page.IsWidthAuto());
  EXPECT_EQ(page.GetLandscape(), 0);

  settings = kept;
  settings.outputFile.clear();
  settings.printerName = "No Such Printer Anywhere";
  if (!plat::PrinterAvailable()) {
    const short unmeasured = Window::OpenNew(0);
    ASSERT_GE(unmeasured, 0);
    EXPECT_DOUBLE_EQ(Window::Get(unmeasured)->pageSetup().GetWidth(false), -8.0);
    EXPECT_DOUBLE_EQ(Window::Get(unmeasured)->pageSetup().GetHeight(false), -10.5);
  }
  settings = kept;
}

// Layout entries: what a palette or the rotation window keeps of its place,
// and the place given back by table index or by name.
class WindowLayoutEntryTest : public ShellTest {
 protected:
  void TearDown() override {
    for (PopUpClass* p : made_) delete p;
    ShellTest::TearDown();
  }
  PopUpClass* Palette(const char* englishTitle, const char* title) {
    PopUpClass* p = PopUpClass::Create(kVerticalPalette, POPUP_ICONS, 3, 1, 200, 100);
    p->SetButtonSize(0, 30, 24);
    for (int i = 0; i < 3; ++i) p->AddTool(129, "n", "t", "N");
    EXPECT_EQ(p->Layout(0), 1);
    p->EnglishTitle = englishTitle;
    p->Title = title;
    made_.push_back(p);
    return p;
  }
  static short IndexOf(short window) {
    for (short i = 0; i < Window::Count(); ++i)
      if (Window::At(i) && Window::At(i)->id == window) return i;
    return -1;
  }
  static PlaceRect WorkArea(short frame) {
    PlaceRect a;
    GetWorkArea(frame, &a.left, &a.top, &a.right, &a.bottom, nullptr);
    return a;
  }
  std::vector<PopUpClass*> made_;
};

TEST_F(WindowLayoutEntryTest, APaletteIsKeptUnderItsNamesWhileShownOrWhenForced) {
  PopUpClass* palette = Palette("Tools:", "Werkzeuge");
  palette->PosX = 210;
  palette->PosY = 120;
  const short index = IndexOf(palette->WindowId);
  ASSERT_GE(index, 0);
  short shown = -1, x = 0, y = 0;
  std::string name = "unchanged";
  EXPECT_FALSE(Window::GetLayoutInfo(index, &shown, &name, &x, &y, false)) << "a hidden palette keeps no entry";
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(name, "unchanged");
  ASSERT_TRUE(Window::GetLayoutInfo(index, &shown, &name, &x, &y, true));
  EXPECT_EQ(name, "Tools:");
  EXPECT_EQ((PlaceRect{x, y, 0, 0}), (PlaceRect{210, 120, 0, 0}));
  palette->IsShown = 1;
  ASSERT_TRUE(Window::GetLayoutInfo2(index, &shown, &name, &x, &y, false));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(name, "Werkzeuge");

  // Nothing to keep: no record there, a drawing window, a palette without
  // a name.
  PopUpClass* unnamed = Palette("", "");
  for (short none : {short(-1), short(kMaxWindowRecords), Window::Count(), IndexOf(id), IndexOf(unnamed->WindowId)})
    EXPECT_FALSE(Window::GetLayoutInfo(none, &shown, &name, &x, &y, true)) << none;
}

TEST_F(WindowLayoutEntryTest, ByNameAPaletteIsShownWhereItWasPulledIntoTheScreen) {
  PopUpClass* palette = Palette("Tools:", "Werkzeuge");
  const Window* rec = Window::Get(palette->WindowId);
  ASSERT_NE(rec, nullptr);
  const short width = static_cast<short>(rec->right - rec->left);
  // Names are compared exactly; unknown ones place nothing.
  for (const char* other : {"tools:", "Werkzeuge", "Tools", "", static_cast<const char*>(nullptr)})
    EXPECT_FALSE(Window::ApplyLayoutByName(other, 10, 10, true)) << (other ? other : "null");
  EXPECT_EQ(palette->IsShown, 0);

  // A place kept on a wider screen comes back one pixel inside this one.
  ASSERT_TRUE(Window::ApplyLayoutByName("Tools:", 32000, 140, true));
  Drain();
  const PlaceRect area = WorkArea(1);
  EXPECT_EQ(palette->PosX, area.right - width);
  EXPECT_EQ(palette->PosY, 140);
  EXPECT_EQ(rec->left, palette->PosX);
  EXPECT_EQ(palette->IsShown, 1) << "shown where it was placed";
  // By index and without pulling in, the place is taken as it is.
  ASSERT_TRUE(Window::ApplyLayout(IndexOf(palette->WindowId), 30, 40, false, false));
  EXPECT_EQ((PlaceRect{palette->PosX, palette->PosY, 0, 0}), (PlaceRect{30, 40, 0, 0}));
  EXPECT_FALSE(Window::ApplyLayout(IndexOf(id), 30, 40, true, true)) << "drawing windows have no layout entry";
  EXPECT_FALSE(Window::ApplyLayout(-1, 30, 40, true, true));
}

TEST_F(WindowLayoutEntryTest, TheRotationWindowKeepsItsPlaceUnderItsOwnNames) {
  short ball = -1;
  ASSERT_TRUE(Window::New(400, 100, 520, 240, 9, 0, &ball));
  Drain();
  Window* rec = Window::Get(ball);
  const short index = IndexOf(ball);
  short shown = -1, x = 0, y = 0;
  std::string name;
  globals->SetPaletteShown(kTrackballSlot, 0);
  EXPECT_FALSE(Window::GetLayoutInfo2(index, &shown, &name, &x, &y, false));
  ASSERT_TRUE(Window::GetLayoutInfo2(index, &shown, &name, &x, &y, true));
  EXPECT_EQ(name, "TrackBall:");
  EXPECT_EQ((PlaceRect{x, y, 0, 0}), (PlaceRect{rec->left, rec->top, 0, 0}));

  const short width = static_cast<short>(rec->right - rec->left);
  ASSERT_TRUE(Window::ApplyLayoutByName("TrackBall:", 32000, 150, false));
  Drain();
  const PlaceRect area = WorkArea(0);
  EXPECT_EQ(rec->left, area.right - width) << "its right edge one pixel inside the work area";
  EXPECT_EQ(rec->right - rec->left, width) << "the size stays";
}

TEST_F(WindowLayoutEntryTest, EnlargingAColourPaletteGrowsItsGrid) {
  PopUpClass* colours = CreateColorPopUp(kPenColorPalette, "Pen Color");
  ASSERT_NE(colours, nullptr);
  made_.push_back(colours);
  Window* rec = Window::Get(colours->WindowId);
  ASSERT_NE(rec, nullptr);
  const short cells = static_cast<short>(colours->NumCols * colours->NumRows);
  colours->OnWindowChange(colours);  // from the largest grid to the smallest
  Drain();
  const short small = static_cast<short>(colours->NumCols * colours->NumRows);
  ASSERT_LT(small, cells);
  const PlaceRect before = RectOf(colours->WindowId);
  Window::OnZoomBox(rec);
  Drain();
  EXPECT_GT(colours->NumCols * colours->NumRows, small);
  const PlaceRect after = RectOf(colours->WindowId);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  EXPECT_EQ((PlaceRect{rec->left, rec->top, rec->right, rec->bottom}), after) << "the record follows its window";
}

}  // namespace
