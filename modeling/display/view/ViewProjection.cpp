#include <algorithm>
#include <cmath>

#include "display/view/View.h"

namespace {

constexpr double kScreenMin = -32736, kScreenMax = 32735;

}  // namespace

Pt3D ViewClass::ViewDirection() const {
  Pt3D x, y, z;
  Axes(&x, &y, &z);
  return z;
}

void ViewClass::ModelToScreenPtD(const ViewClass* view, const Pt3D& point, double* sx, double* sy) {
  if (!view) return;
  Pt3D p = point;
  Project(view, 1, &p, 0);
  if (sx) *sx = (p.x - view->windowMin.x) * view->XScale() + view->screenLeft;
  if (sy) *sy = view->screenBottom - (p.y - view->windowMin.y) * view->YScale();
}

void ViewClass::ViewToScreen(const ViewClass* view, const Pt3D& viewPoint, short* sx, short* sy) {
  if (!view) return;
  const double x = (viewPoint.x - view->windowMin.x) * view->XScale() + view->screenLeft;
  const double y = view->screenBottom - (viewPoint.y - view->windowMin.y) * view->YScale();
  if (sx) *sx = static_cast<short>(std::lround(std::clamp(x, kScreenMin, kScreenMax)));
  if (sy) *sy = static_cast<short>(std::lround(std::clamp(y, kScreenMin, kScreenMax)));
}

void ViewClass::ModelToScreen(const ViewClass* view, const Pt3D& point, short* sx, short* sy) {
  if (!view) return;
  Pt3D p = point;
  Project(view, 1, &p, 0);
  ViewToScreen(view, p, sx, sy);
}

void ViewClass::ProjectBox(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin, Pt3D* outMax) {
  if (!view || !outMin || !outMax) return;
  Pt3D corners[8];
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
