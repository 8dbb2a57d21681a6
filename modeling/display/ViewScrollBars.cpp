/*
 * Measures the shown entities through the window view, compares their extents with the view's box,
 * and sends the two resulting positions to the horizontal and vertical bars of the current drawing
 * window.
 */
#include "display/ViewScrollBars.h"

#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/View.h"
#include "display/view/ViewScroll.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr double kUnset = 1e12;
constexpr short kHorizontalBar = 1, kVerticalBar = 2;

}  // namespace

void UpdateScrollBars() {
  if (!globals || globals->CurDrawWindow < 0) return;
  ScrollPositions positions;
  if (gWinView) {
    // Shown entities in view coordinates; with none, the origin.
    double e[6];
    // The extents call takes no view argument, so gCurView is switched for its duration and put
    // back straight after.
    ViewClass* const saved = gCurView;
    gCurView = gWinView;
    GetEntityListExtents(2, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], 0);
    gCurView = saved;
    // Written as a negated comparison so that NaN counts as unset too.
    if (!(std::fabs(e[0]) < kUnset)) e[0] = e[1] = e[3] = e[4] = 0.0;
    positions = GetScrollPositions(GetScrollRatios(gWinView, e[0], e[1], e[3], e[4]));
  }
  SetWindowScrollBar(globals->CurDrawWindow, kHorizontalBar, positions.horizontal);
  SetWindowScrollBar(globals->CurDrawWindow, kVerticalBar, positions.vertical);
}
