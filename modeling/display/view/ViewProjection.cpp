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

void ViewClass::ViewToScreen(const ViewClass* view, const Pt3D& viewPoint, short* sx, short* sy) {
  if (!view) return;
  double x = 0, y = 0;
  view->ModelToScreenD(viewPoint.x, viewPoint.y, viewPoint.z, &x, &y);
  // Rounding half up within the bounds is the floor of the clamped value
  // plus a half; not a number gives 0.
  if (sx) *sx = RoundWithin(x, kScreenMinD, kScreenMaxD);
  if (sy) *sy = RoundWithin(y, kScreenMinD, kScreenMaxD);
}

void ViewClass::ViewBoxToScreen(const ViewClass* view, const Pt3D& viewMin, const Pt3D& viewMax, short* left,
                                short* top, short* right, short* bottom) {
  if (!view) return;
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewToScreen(view, viewMin, &x0, &y0);
  ViewToScreen(view, viewMax, &x1, &y1);
  if (left) *left = std::min(x0, x1);
  if (right) *right = std::max(x0, x1);
  if (top) *top = std::min(y0, y1);
  if (bottom) *bottom = std::max(y0, y1);
}

void ViewClass::ModelToScreen(const ViewClass* view, const Pt3D& point, short* sx, short* sy) {
  if (view) view->ModelToScreenPt(point.x, point.y, point.z, sx, sy);
}

namespace {

// The smaller and the larger of a and b.
struct Span {
  double low, high;
};
Span SpanOf(double a, double b) { return a < b ? Span{a, b} : Span{b, a}; }

}  // namespace

void ViewClass::ProjectBox(const ViewClass* view, const Pt3D& min, const Pt3D& max, Pt3D* outMin, Pt3D* outMax) {
  if (!view || !outMin || !outMax) return;
  if (!view->perspective) {
    // A corner's view coordinate is the sum of one term per model axis,
    // added in the order projection adds them, and rounded sums grow with
    // their terms: the smallest and largest terms give the bounds of the
    // eight corners exactly. A bound that is not finite leaves it to the
    // corners.
    const CameraAxes& axes = view->CurrentAxes();
    const double rx[2] = {min.x - view->target.x, max.x - view->target.x};
    const double ry[2] = {min.y - view->target.y, max.y - view->target.y};
    const double rz[2] = {min.z - view->target.z, max.z - view->target.z};
    auto bound = [&](const Pt3D& axis, double* low, double* high) {
      const Span a = SpanOf(rx[0] * axis.x, rx[1] * axis.x), b = SpanOf(ry[0] * axis.y, ry[1] * axis.y),
                 c = SpanOf(rz[0] * axis.z, rz[1] * axis.z);
      *low = a.low + b.low + c.low;
      *high = a.high + b.high + c.high;
      return std::isfinite(*low) && std::isfinite(*high);
    };
    Pt3D lo, hi;
    if (bound(axes.x, &lo.x, &hi.x) && bound(axes.y, &lo.y, &hi.y) && bound(axes.z, &lo.z, &hi.z)) {
      *outMin = lo;
      *outMax = hi;
      return;
    }
  }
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
