#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/View.h"

namespace {

// An empty list leaves its box minimum at this value.
constexpr double kEmptyBox = 1e11;
constexpr double kFitMargin = 1.05;

// Zooms the model window onto the visible entities, keeping the screen's
// aspect ratio; false when there is nothing to fit.
bool FitToModel(ViewClass& view) {
  Pt3D min, max;
  GetEntityListExtents(1, &min.x, &min.y, &min.z, &max.x, &max.y, &max.z, 0);
  if (min.x > kEmptyBox || max.x < min.x) return false;
  Pt3D boxMin, boxMax;
  ViewClass::ProjectBox(&view, min, max, &boxMin, &boxMax);
  const double cx = (boxMin.x + boxMax.x) / 2, cy = (boxMin.y + boxMax.y) / 2;
  double halfWidth = std::max((boxMax.x - boxMin.x) / 2, 1e-6) * kFitMargin;
  double halfHeight = std::max((boxMax.y - boxMin.y) / 2, 1e-6) * kFitMargin;
  const double screenWidth = view.screenRight - view.screenLeft, screenHeight = view.screenBottom - view.screenTop;
  if (screenWidth > 0 && screenHeight > 0) {
    const double aspect = screenWidth / screenHeight;
    if (halfWidth / halfHeight < aspect)
      halfWidth = halfHeight * aspect;
    else
      halfHeight = halfWidth / aspect;
  }
  view.windowMin.x = cx - halfWidth;
  view.windowMax.x = cx + halfWidth;
  view.windowMin.y = cy - halfHeight;
  view.windowMax.y = cy + halfHeight;
  view.depth = std::max(view.depth, std::max(std::abs(boxMin.z), std::abs(boxMax.z)) * kFitMargin);
  return true;
}

}  // namespace

short ViewClass::DoCommand(short command) {
  switch (command) {
    case kFitCommand:
      RememberPlacement();
      return FitToModel(*this) ? 1 : 0;
    default:
      Log::Warning("View command " + std::to_string(command) + " is not available yet.");
      return 0;
  }
}
