#include "windows/system/SheetPlacement.h"

#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/PageSetup.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/Window.h"

namespace {

const PageSetup* CurrentSetup() { return globals ? static_cast<const PageSetup*>(globals->CurPageSetup) : nullptr; }

double SheetWidth(double width) {
  const PageSetup* setup = CurrentSetup();
  return width > 0 || !setup ? width : setup->GetWidth(true);
}

double SheetHeight(double height) {
  const PageSetup* setup = CurrentSetup();
  return height > 0 || !setup ? height : setup->GetHeight(true);
}

// The box grown by 2 % on every side; false when it has no width or height
// (or is the empty box, whose minimum lies beyond its maximum).
bool GrowBox(const Pt3D& boxMin, const Pt3D& boxMax, Pt3D* grownMin, double* bw, double* bh) {
  const double minX = boxMax.x + 1.02 * (boxMin.x - boxMax.x), minY = boxMax.y + 1.02 * (boxMin.y - boxMax.y);
  const double maxX = boxMin.x + 1.02 * (boxMax.x - boxMin.x), maxY = boxMin.y + 1.02 * (boxMax.y - boxMin.y);
  *bw = maxX - minX;
  *bh = maxY - minY;
  *grownMin = {minX, minY, boxMin.z};
  return *bw >= 1e-6 && *bh >= 1e-6 && std::isfinite(*bw) && std::isfinite(*bh);
}

bool Usable(double v) { return v > 0 && std::isfinite(v); }

// Points the current page setup at another for a while: the printer's
// orientation follows the page setup being worked on.
class CurrentSetupScope {
 public:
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

void DrawSizeDlg_UpdateAutoSheet(PageSetup* setup) {
  if (!setup) return;
  const CurrentSetupScope scope(setup);
  double tileHeight = 0, tileWidth = 0;
  if (setup->spare != 0) {
    short down = 0, across = 0;
    const double overlap = std::isfinite(setup->margin) && setup->margin > 0 ? setup->margin : 0.0;
    const bool counted = DrawSizeDlg_ScaleFromView(&down, &across, nullptr, nullptr, setup->GetWidth(true),
                                                   setup->GetHeight(true), overlap, 1.0);
    if (!counted || !QueryPrinterPage() || !DrawSizeDlg_FitScale(&tileHeight, &tileWidth, overlap, 1.0)) return;
    if (setup->IsHeightAuto()) setup->SetHeight(-(down * tileHeight));
    if (setup->IsWidthAuto()) setup->SetWidth(-(across * tileWidth));
    return;
  }
  if (!QueryPrinterPage() || !DrawSizeDlg_FitScale(&tileHeight, &tileWidth, 0, 1.0)) return;
  setup->SetWidth(-tileWidth);
  setup->SetHeight(-tileHeight);
}

void DrawSizeDlg_UpdateAllWindows() {
  bool shown = false;
  for (short i = 0; i < Window::Count(); ++i) {
    Window* w = Window::At(i);
    if (!w || w->kind != kDrawingWindow) continue;
    DrawSizeDlg_UpdateAutoSheet(&w->pageSetup());
    shown = shown || w->pageSetup().pageShown;
  }
  if (shown) Window::RedrawAll(1);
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
  origin->x = lo.x - (width / scale - bw) / 2;
  origin->y = lo.y - (height / scale - bh) / 2;
  return true;
}

bool DrawSizeDlg_FitCurrentDrawing(double* scale, Pt3D* origin) {
  const PageSetup* setup = CurrentSetup();
  if (!setup) return false;
  Pt3D lo, hi;
  GetEntityListExtents(setup->switchD ? 4 : 2, &lo.x, &lo.y, &lo.z, &hi.x, &hi.y, &hi.z, 0);
  return DrawSizeDlg_FitBoxToSheet(scale, origin, setup->GetWidth(true), setup->GetHeight(true), lo, hi);
}

bool FitCurrentSheetToPage() {
  PageSetup* setup = globals ? static_cast<PageSetup*>(globals->CurPageSetup) : nullptr;
  if (!setup) return false;
  double tileHeight = 0, tileWidth = 0;
  if (DrawSizeDlg_FitScale(&tileHeight, &tileWidth, 0, 1.0)) {
    setup->SetWidth(-tileWidth);
    setup->SetHeight(-tileHeight);
  }
  setup->switchB = false;
  setup->pageShown = true;
  double scale = 1.0;
  Pt3D origin = setup->origin;
  if (DrawSizeDlg_FitCurrentDrawing(&scale, &origin)) {
    setup->origin.x = origin.x;
    setup->origin.y = origin.y;
  } else {
    scale = 1.0;
  }
  setup->SetScale(scale);
  return true;
}
