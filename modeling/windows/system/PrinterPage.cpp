#include "windows/system/PrinterPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/PageSetup.h"
#include "plat/print.h"

const PageSetup* GlobalPageSetup() {
  return globals ? static_cast<const PageSetup*>(globals->CurPageSetup) : nullptr;
}

namespace {

// More tiles than this along one side are not a print layout: the count
// fails (and the outline is not drawn) instead of drawing millions of pages.
constexpr double kMostTiles = 1000;

PrinterPageInfo& Page() {
  static PrinterPageInfo info;
  return info;
}

bool Measured(const PrinterPageInfo& p) {
  return p.dpiX > 0 && p.dpiY > 0 && p.printableWidth > 0 && p.printableHeight > 0;
}

// The page as the current page setup lies on it: a landscape page turns the
// printer's page a quarter.
PrinterPageInfo Oriented() {
  PrinterPageInfo p = Page();
  const PageSetup* setup = GlobalPageSetup();
  if (!setup || !setup->GetLandscape()) return p;
  std::swap(p.dpiX, p.dpiY);
  std::swap(p.printableWidth, p.printableHeight);
  std::swap(p.paperLeft, p.paperTop);
  std::swap(p.paperWidth, p.paperHeight);
  return p;
}

double CurrentScale(double scale) {
  if (scale > 0) return scale;
  const PageSetup* setup = GlobalPageSetup();
  return setup && setup->GetScale() > 0 ? setup->GetScale() : 1.0;
}

double CurrentOverlap(double overlap) {
  if (overlap >= 0) return overlap;
  const PageSetup* setup = GlobalPageSetup();
  return setup && std::isfinite(setup->margin) && setup->margin > 0 ? setup->margin : 0.0;
}

// Tiles of a size that cover a length with a thousandth of an inch of
// slack; below 1 when the length or the tile is unusable.
double TilesFor(double length, double overlap, double tile) {
  const double tiles = std::trunc((length - overlap + tile - 0.001) / tile + 1e-8);
  return std::isfinite(tiles) ? tiles : 0;
}

short CountOf(double tiles, bool* ok) {
  if (!(tiles >= 1)) {
    *ok = false;
    return 1;
  }
  if (tiles > kMostTiles) {
    *ok = false;
    return static_cast<short>(kMostTiles);
  }
  return static_cast<short>(tiles);
}

}  // namespace

const PrinterPageInfo& CurrentPrinterPage() { return Page(); }

void SetPrinterPage(const PrinterPageInfo& info) { Page() = info; }

bool QueryPrinterPage() {
  plat::PrintMetrics m;
  bool measured = false;
  if (plat::PrinterAvailable()) {
    plat::PrintSettings& settings = plat::CurrentPrintSettings();
    const bool landscape = settings.landscape;
    settings.landscape = false;
    const plat::PrintJob job = plat::OpenPrintJob("@page size", false);
    measured = job && plat::GetPrintMetrics(job, &m);
    if (job) plat::ClosePrintJob(job, false);
    settings.landscape = landscape;
  } else {
    // Without a printer a job goes into a PDF file: lay out for that.
    measured = plat::MeasureDefaultPrintTarget(IsMetricUnit(GetDocumentUnit()), &m);
  }
  // A failed measure keeps the page measured before.
  if (!measured) return false;
  const PrinterPageInfo info{m.dpiX, m.dpiY, m.width, m.height, m.paperLeft, m.paperTop, m.paperWidth, m.paperHeight};
  if (!Measured(info)) return false;
  Page() = info;
  return true;
}

bool UseDefaultPrinterPage() {
  plat::PrintMetrics m;
  if (!plat::MeasureDefaultPrintTarget(IsMetricUnit(GetDocumentUnit()), &m)) return false;
  const PrinterPageInfo info{m.dpiX, m.dpiY, m.width, m.height, m.paperLeft, m.paperTop, m.paperWidth, m.paperHeight};
  if (!Measured(info)) return false;
  Page() = info;
  return true;
}

bool SamePrinterPage(const PrinterPageInfo& a, const PrinterPageInfo& b) {
  return a.dpiX == b.dpiX && a.dpiY == b.dpiY && a.printableWidth == b.printableWidth &&
         a.printableHeight == b.printableHeight && a.paperLeft == b.paperLeft && a.paperTop == b.paperTop &&
         a.paperWidth == b.paperWidth && a.paperHeight == b.paperHeight;
}

bool DrawSizeDlg_FitScale(double* tileHeight, double* tileWidth, double overlap, double scale) {
  const PrinterPageInfo p = Oriented();
  if (!Measured(p)) return false;
  scale = CurrentScale(scale);
  overlap = CurrentOverlap(overlap);
  const double height = (static_cast<double>(p.printableHeight) / p.dpiY - overlap) / scale;
  const double width = (static_cast<double>(p.printableWidth) / p.dpiX - overlap) / scale;
  if (tileHeight) *tileHeight = height;
  if (tileWidth) *tileWidth = width;
  return height > 0 && width > 0 && std::isfinite(height) && std::isfinite(width);
}

bool DrawSizeDlg_ScaleFromView(short* pagesDown, short* pagesAcross, double* tileHeight, double* tileWidth,
                               double width, double height, double overlap, double scale) {
  const PageSetup* setup = GlobalPageSetup();
  if (!setup) return false;
  double h = 0, w = 0;
  overlap = CurrentOverlap(overlap);
  if (!DrawSizeDlg_FitScale(&h, &w, overlap, 1.0)) return false;
  if (!(width > 0)) width = setup->GetWidth(true);
  if (!(height > 0)) height = setup->GetHeight(true);
  bool ok = true;
  const short across = CountOf(TilesFor(width, overlap, w), &ok);
  const short down = CountOf(TilesFor(height, overlap, h), &ok);
  if (pagesAcross) *pagesAcross = across;
  if (pagesDown) *pagesDown = down;
  scale = CurrentScale(scale);
  if (tileHeight) *tileHeight = h / scale;
  if (tileWidth) *tileWidth = w / scale;
  return ok;
}

bool DrawSizeDlg_PageMargins(double* top, double* left, double* bottom, double* right, double scale) {
  const PrinterPageInfo p = Oriented();
  if (!Measured(p)) return false;
  scale = CurrentScale(scale);
  const double dx = p.dpiX * scale, dy = p.dpiY * scale;
  if (top) *top = std::abs(p.paperTop) / dy;
  if (left) *left = std::abs(p.paperLeft) / dx;
  if (bottom) *bottom = std::abs(p.paperTop + p.paperHeight - p.printableHeight) / dy;
  if (right) *right = std::abs(p.paperLeft + p.paperWidth - p.printableWidth) / dx;
  return true;
}

bool GetPrinterMargins(double* top, double* left, double* bottom, double* right, double scale) {
  return DrawSizeDlg_PageMargins(top, left, bottom, right, scale);
}
