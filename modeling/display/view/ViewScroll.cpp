/*
 * Turns the place of the shown box within the entities' box into scroll bar positions.
 * GetScrollRatios applies ScrollRatio to each axis, and GetScrollPositions scales the results to
 * 0..100, reversing the horizontal one.
 */
#include "display/view/ViewScroll.h"

#include <algorithm>
#include <cmath>

#include "display/view/View.h"

namespace {

constexpr double kSameWidth = 1e-6;

}  // namespace

double ScrollRatio(double shown, double extent, double shownMin, double extentMin) {
  double r = 0.5;
  if (shown > extent && shown - extent > kSameWidth) {
    r = (extentMin - shownMin) / (shown - extent);
  } else if (shown <= extent && extent - shown > kSameWidth) {
    // A span of 4 starting at 3 within an extent of 0 to 10 gives 1 - 3/6 = 0.5; starting at 0 it
    // gives 1, at 6 it gives 0.
    r = 1.0 - (shownMin - extentMin) / (extent - shown);
  }
  // This comes before the clamp, which would let not a number through to the conversion to short.
  if (std::isnan(r)) return 0.5;
  return std::clamp(r, 0.0, 1.0);
}

ScrollRatios GetScrollRatios(const ViewClass* view, double extentMinX, double extentMinY, double extentMaxX,
                             double extentMaxY) {
  ScrollRatios ratios;
  if (!view) return ratios;
  ratios.x = ScrollRatio(view->windowMax.x - view->windowMin.x, extentMaxX - extentMinX, view->windowMin.x, extentMinX);
  ratios.y = ScrollRatio(view->windowMax.y - view->windowMin.y, extentMaxY - extentMinY, view->windowMin.y, extentMinY);
  return ratios;
}

ScrollPositions GetScrollPositions(const ScrollRatios& ratios) {
  ScrollPositions p;
  // A ratio of 0.25 gives 75 here but 25 for the vertical bar.
  p.horizontal = static_cast<short>(100 - static_cast<int>(100.0 * ratios.x));
  p.vertical = static_cast<short>(100.0 * ratios.y);
  return p;
}
