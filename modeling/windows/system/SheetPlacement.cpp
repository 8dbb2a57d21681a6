/*
 * Sizes sheets from the printer's page and places a model box on a sheet. When the printer
 * changes, the work runs in a fixed order: the tiles of each sheet are counted on the old page,
 * the printer is measured, then the counts are multiplied by the new tile size. Sizes taken from
 * the printer are stored negative, which sets them apart from sizes typed for the sheet. The
 * fitting functions share one path: the box is grown, missing sheet sizes come from the global
 * page setup, and the outputs are written only after the checks have passed.
 */
#include "windows/system/SheetPlacement.h"

#include <cmath>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/PageSetup.h"
#include "windows/system/Printer.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/Window.h"

namespace {

// A width of 0 or less stands for the current sheet's. Without a page setup it is returned as
// given, and the callers' Usable checks then refuse it.
double SheetWidth(double width) {
  const PageSetup* setup = GlobalPageSetup();
  return width > 0 || !setup ? width : setup->GetWidth(true);
}

double SheetHeight(double height) {
  const PageSetup* setup = GlobalPageSetup();
  return height > 0 || !setup ? height : setup->GetHeight(true);
}

// The box grown by 2 % on every side; false when it has no width or height
// (or is the empty box, whose minimum lies beyond its maximum).
bool GrowBox(const Pt3D& boxMin, const Pt3D& boxMax, Pt3D* grownMin, double* bw, double* bh) {
  // Each edge is measured from the opposite one: for x from 0 to 100, minX = 100 - 102 = -2 and
  // maxX = 102, so the grown width is 104.
  const double minX = boxMax.x + 1.02 * (boxMin.x - boxMax.x), minY = boxMax.y + 1.02 * (boxMin.y - boxMax.y);
  const double maxX = boxMin.x + 1.02 * (boxMax.x - boxMin.x), maxY = boxMin.y + 1.02 * (boxMax.y - boxMin.y);
  *bw = maxX - minX;
  *bh = maxY - minY;
  *grownMin = {minX, minY, boxMin.z};
  // The finite tests matter because huge extents can overflow to infinity, which would pass the
  // size test alone.
  return *bw >= 1e-6 && *bh >= 1e-6 && std::isfinite(*bw) && std::isfinite(*bh);
}

bool Usable(double v) { return v > 0 && std::isfinite(v); }

// Points the current page setup at another for a while: the printer's
// orientation follows the page setup being worked on.
class CurrentSetupScope {
 public:
  // The destructor puts the saved setup back on each way out, so the early returns in the
  // functions below need no clean-up.
  explicit CurrentSetupScope(PageSetup* setup) : saved_(globals ? globals->CurPageSetup : nullptr) {
    if (globals) globals->CurPageSetup = setup;
  }
  ~CurrentSetupScope() {
    if (globals) globals->CurPageSetup = saved_;
  }
  CurrentSetupScope(const CurrentSetupScope&) = delete;
  CurrentSetupScope& operator=(const CurrentSetupScope&) = delete;

 private:
  void* saved_;
};

}  // namespace

namespace {

// A sheet sized from the printer, with its tiles counted on the page
// measured before the printer changed.
struct AutoSheet {
  PageSetup* setup = nullptr;
  short down = 0, across = 0;
  // Stays false for a single page and for a failed count; down and across mean nothing then.
  bool counted = false;
};

AutoSheet CountTiles(PageSetup* setup) {
  AutoSheet sheet{setup};
  if (setup->spare == 0) return sheet;
  const CurrentSetupScope scope(setup);
  // A negative or non-finite margin counts as no overlap. SizeFromPage uses the same rule, so
  // counting and sizing agree.
  const double overlap = std::isfinite(setup->margin) && setup->margin > 0 ? setup->margin : 0.0;
  sheet.counted = DrawSizeDlg_ScaleFromView(&sheet.down, &sheet.across, nullptr, nullptr, setup->GetWidth(true),
                                            setup->GetHeight(true), overlap, 1.0);
  return sheet;
}

// Sizes the sheet from the page measured now.
void SizeFromPage(const AutoSheet& sheet) {
  PageSetup* setup = sheet.setup;
  const CurrentSetupScope scope(setup);
  double tileHeight = 0, tileWidth = 0;
  if (setup->spare != 0) {
    const double overlap = std::isfinite(setup->margin) && setup->margin > 0 ? setup->margin : 0.0;
    // Without a valid count the old size stays, since multiplying by 0 tiles would wipe it out.
    if (!sheet.counted || !DrawSizeDlg_FitScale(&tileHeight, &tileWidth, overlap, 1.0)) return;
    // Three tiles down of 10 inches each are stored as -30. Height and width are tested
    // separately, so a sheet may follow the printer in one direction only.
    if (setup->IsHeightAuto()) setup->SetHeight(-(sheet.down * tileHeight));
    if (setup->IsWidthAuto()) setup->SetWidth(-(sheet.across * tileWidth));
    return;
  }
  if (!DrawSizeDlg_FitScale(&tileHeight, &tileWidth, 0, 1.0)) return;
  setup->SetWidth(-tileWidth);
  setup->SetHeight(-tileHeight);
}

// The entries point into the windows' own page setups, so no window may be closed between this
// call and SizeAll.
std::vector<AutoSheet> CountAllWindows() {
  std::vector<AutoSheet> sheets;
  for (short i = 0; i < Window::Count(); ++i) {
    Window* w = Window::At(i);
    if (w && w->kind == kDrawingWindow) sheets.push_back(CountTiles(&w->pageSetup()));
  }
  return sheets;
}

// Redraws once after the last sheet is sized, and not at all when none shows its page.
void SizeAll(const std::vector<AutoSheet>& sheets) {
  bool shown = false;
  for (const AutoSheet& sheet : sheets) {
    SizeFromPage(sheet);
    shown = shown || sheet.setup->pageShown;
  }
  if (shown) Window::RedrawAll(1);
}

// Fresh pages made before the printer was measured take its printable page
// upright, as they would have when made; without a printer they keep their
// own size.
void FollowPrinterInWaitingWindows(bool measured) {
  const PrinterPageInfo& p = CurrentPrinterPage();
  // Both resolutions must be above 0 because they divide below: 4800 printable dots at 600 per
  // inch give a width of -8.
  const bool follow = measured && HavePrinterDefaults() && p.dpiX > 0 && p.dpiY > 0;
  for (short i = 0; i < Window::Count(); ++i) {
    Window* w = Window::At(i);
    if (!w || !w->pageAwaitsPrinter) continue;
    // Cleared even when there is no printer to follow, so a window is handled here once and a
    // later measurement does not resize it as a fresh page.
    w->pageAwaitsPrinter = false;
    if (!follow) continue;
    w->pageSetup().SetWidth(-static_cast<double>(p.printableWidth) / p.dpiX);
    w->pageSetup().SetHeight(-static_cast<double>(p.printableHeight) / p.dpiY);
  }
}

}  // namespace

void DrawSizeDlg_UpdateAutoSheet(PageSetup* setup) {
  if (!setup) return;
  // Must come before QueryPrinterPage: counted on the new page, a sheet would get the tile number
  // that fits its old size instead of keeping its own.
  const AutoSheet sheet = CountTiles(setup);
  if (!QueryPrinterPage()) return;
  SizeFromPage(sheet);
}

void DrawSizeDlg_UpdateAllWindows() {
  const std::vector<AutoSheet> sheets = CountAllWindows();
  if (!QueryPrinterPage()) return;
  SizeAll(sheets);
}

// No measurement lies between the two steps, so tiles are counted and sized on the same page.
void DrawSizeDlg_FitAllWindows() { SizeAll(CountAllWindows()); }

bool RefreshPrinterPage() {
  PrinterDefaults(true);
  // Held as a copy, because the comparison after the measurement needs the old values.
  const PrinterPageInfo before = CurrentPrinterPage();
  const std::vector<AutoSheet> sheets = CountAllWindows();
  const bool measured = QueryPrinterPage();
  // Runs before the comparison, so waiting windows take the printer's page even when it has not
  // changed.
  FollowPrinterInWaitingWindows(measured);
  if (!measured || SamePrinterPage(before, CurrentPrinterPage())) return false;
  SizeAll(sheets);
  return true;
}

bool DrawSizeDlg_FitBoxToSheet(double* scale, Pt3D* origin, double width, double height, const Pt3D& boxMin,
                               const Pt3D& boxMax) {
  Pt3D lo;
  double bw = 0, bh = 0;
  if (!scale || !origin || !GrowBox(boxMin, boxMax, &lo, &bw, &bh)) return false;
  width = SheetWidth(width);
  height = SheetHeight(height);
  const double sx = width / bw, sy = height / bh;
  if (!Usable(sx) || !Usable(sy)) return false;
  // The smaller ratio wins so that the whole box fits. A 100 x 50 box at 0,0 grows to 104 x 52; on
  // a 10.4 x 10.4 sheet sx is 0.1 and sy 0.2, so the scale is 0.1. The sheet then covers 104 units
  // of height, and origin y is -1 - (104 - 52) / 2 = -27.
  if (sx >= sy) {
    *scale = sy;
    origin->x = lo.x - (width / sy - bw) / 2;
    origin->y = lo.y;
  } else {
    *scale = sx;
    origin->x = lo.x;
    origin->y = lo.y - (height / sx - bh) / 2;
  }
  return true;
}

bool DrawSizeDlg_CentreBoxOnSheet(Pt3D* origin, double scale, double width, double height, const Pt3D& boxMin,
                                  const Pt3D& boxMax) {
  Pt3D lo;
  double bw = 0, bh = 0;
  if (!origin || !Usable(scale) || !GrowBox(boxMin, boxMax, &lo, &bw, &bh)) return false;
  width = SheetWidth(width);
  height = SheetHeight(height);
  if (!Usable(width) || !Usable(height)) return false;
  // width / scale is the model length the sheet covers. When that is less than the box, the
  // difference turns negative and the box sticks out equally on both sides.
  origin->x = lo.x - (width / scale - bw) / 2;
  origin->y = lo.y - (height / scale - bh) / 2;
  return true;
}

bool DrawSizeDlg_FitCurrentDrawing(double* scale, Pt3D* origin) {
  const PageSetup* setup = GlobalPageSetup();
  if (!setup) return false;
  Pt3D lo, hi;
  GetEntityListExtents(setup->switchD ? 4 : 2, &lo.x, &lo.y, &lo.z, &hi.x, &hi.y, &hi.z, 0);
  // A drawing without width or height, such as one horizontal line, is refused by GrowBox, so the
  // caller must be ready for false.
  return DrawSizeDlg_FitBoxToSheet(scale, origin, setup->GetWidth(true), setup->GetHeight(true), lo, hi);
}

bool FitCurrentSheetToPage() {
  PageSetup* setup = globals ? static_cast<PageSetup*>(globals->CurPageSetup) : nullptr;
  if (!setup) return false;
  double tileHeight = 0, tileWidth = 0;
  // When no page can be had the sheet keeps its size and the fit goes on with that. The size is
  // set first because the fit reads it.
  if (DrawSizeDlg_FitScale(&tileHeight, &tileWidth, 0, 1.0)) {
    setup->SetWidth(-tileWidth);
    setup->SetHeight(-tileHeight);
  }
  setup->switchB = false;
  setup->pageShown = true;
  double scale = 1.0;
  Pt3D origin = setup->origin;
  if (DrawSizeDlg_FitCurrentDrawing(&scale, &origin)) {
    // Only x and y are taken over; the origin's z stays as it was.
    setup->origin.x = origin.x;
    setup->origin.y = origin.y;
  } else {
    scale = 1.0;
  }
  setup->SetScale(scale);
  return true;
}

bool FitSheetToSinglePage(double* scale) {
  PageSetup* setup = globals ? static_cast<PageSetup*>(globals->CurPageSetup) : nullptr;
  double tileHeight = 0, tileWidth = 0;
  // All that can fail is tested here, before the first change to the setup.
  if (!setup || !DrawSizeDlg_FitScale(&tileHeight, &tileWidth, 0, 1.0)) return false;
  setup->switchB = false;
  setup->SetWidth(-tileWidth);
  setup->SetHeight(-tileHeight);
  setup->pageShown = true;
  const double kept = setup->GetScale();
  setup->SetScale(kept > 0 && std::isfinite(kept) ? kept : 1.0);
  if (scale) *scale = setup->GetScale();
  return true;
}
