/*
 * Projects model points, view points and whole boxes through a view to screen or view values,
 * mostly as static functions that take the view as a pointer. The screen functions leave their
 * outputs untouched when the view is null, so a caller must set them beforehand.
 */
#include <algorithm>
#include <cmath>

#include "display/view/View.h"

namespace {

constexpr double kScreenMinD = ViewClass::kScreenMin, kScreenMaxD = ViewClass::kScreenMax;

}  // namespace

Pt3D ViewClass::ViewDirection() const {
  Pt3D x, y, z;
  Axes(&x, &y, &z);
  return z;
}

void ViewClass::ModelToScreenPtD(const ViewClass* view, const Pt3D& point, double* sx, double* sy) {
  if (view) view->ModelToScreenPtD(point.x, point.y, point.z, sx, sy);
}

// Projects in doubles first and narrows to short last, clamped to the screen range, so a far-off
// point lands on the bound instead of wrapping round.
void ViewClass::ViewToScreen(const ViewClass* view, const Pt3D& viewPoint, short* sx, short* sy) {
  if (!view) return;
  double x = 0, y = 0;
  view->ModelToScreenD(viewPoint.x, viewPoint.y, viewPoint.z, &x, &y);
  // Rounding half up within the bounds is the floor of the clamped value
  // plus a half; not a number gives 0.
  if (sx) *sx = RoundWithin(x, kScreenMinD, kScreenMaxD);
  if (sy) *sy = RoundWithin(y, kScreenMinD, kScreenMaxD);
}

void ViewClass::ModelToScreen(const ViewClass* view, const Pt3D& point, short* sx, short* sy) {
  if (view) view->ModelToScreenPt(point.x, point.y, point.z, sx, sy);
}

// Projects all eight corners, since after a rotation any of them may hold the smallest or largest
// coordinate; projecting min and max alone would give a box that is too small.
void ViewClass::ProjectBoxCorners(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin,
                                  Pt3D* outMax) {
  Pt3D corners[8];
  // Bits 0, 1 and 2 of i choose x, y and z: i = 5 gives (max.x, min.y, max.z).
  for (int i = 0; i < 8; ++i)
    corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  Project(view, 8, corners, 0);
  *outMin = corners[0];
  *outMax = corners[0];
  for (const Pt3D& c : corners) {
    outMin->x = std::min(outMin->x, c.x);
    outMin->y = std::min(outMin->y, c.y);
    outMin->z = std::min(outMin->z, c.z);
    outMax->x = std::max(outMax->x, c.x);
    outMax->y = std::max(outMax->y, c.y);
    outMax->z = std::max(outMax->z, c.z);
  }
}
