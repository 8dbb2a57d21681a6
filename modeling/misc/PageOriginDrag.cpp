#include "misc/PageOriginDrag.h"

#include <cmath>
#include <cstdlib>

#include "cad_entities/core/AppContext.h"
#include "display/Win2D.h"
#include "display/view/PageSetup.h"
#include "display/view/View.h"
#include "ui/commands/PointTracking.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kNearPixels = 4;
constexpr short kRedraw = 1000;
constexpr short kInvertedOutline = -2;

bool Moved(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 || std::fabs(a.z - b.z) >= 1e-6;
}

}  // namespace

std::int16_t DragPageOrigin(std::int16_t x, std::int16_t y) {
  auto* page = globals ? static_cast<PageSetup*>(globals->CurPageSetup) : nullptr;
  ViewClass* view = gCurView;
  if (!page || !page->pageShown || !view) return 0;
  short ox = 0, oy = 0;
  view->ModelToScreen(page->origin.x, page->origin.y, 0, &ox, &oy);
  if (std::abs(x - ox) >= kNearPixels || std::abs(y - oy) >= kNearPixels) return 0;
  Pt3D previous{-100, -101, -102};
  short button = 1;
  while (!ToolChanged && button != 0) {
    Pt3D p = previous;
    int count = 1;
    ToolTracking(&count, {&p, 1}, 0, &button, 0, nullptr);
    if (ToolChanged || count < 1 || !Moved(p, previous)) continue;
    SetPenStyle(2, 1, 1);
    view->DrawPageOutline(kInvertedOutline);
    Pt3D projected = p;
    ViewClass::Project(view, 1, &projected, 0);
    page->origin.x = projected.x;
    page->origin.y = projected.y;
    view->DrawPageOutline(kInvertedOutline);
    SetPenStyle(1, 1, 1);
    previous = p;
  }
  view->DoCommand(kRedraw);
  return 1;
}
