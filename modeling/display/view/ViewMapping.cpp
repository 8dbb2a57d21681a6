// The view's mapping between projected view coordinates and window pixels,
// and the choice of the box of view space that fills the screen rectangle.
#include <algorithm>
#include <cmath>
#include <utility>

#include "display/view/View.h"

namespace {

ViewClass::HostHooks gHooks;

constexpr double kMinBoxExtent = 0.0001;
constexpr int kMinScreenExtent = 2;
constexpr short kDefaultWindowSize = 400;
constexpr double kGrowFraction = 0.2;
constexpr double kSameBoxFraction = 1e-9;
constexpr int kDefaultPixelsPerInch = 96;

}  // namespace

void ViewClass::SetHostHooks(const HostHooks& hooks) {
  gHooks = hooks;
  printingHook_ = hooks.printing;
}

void ViewClass::RefreshPixelScales() const {
  pixelScales_ = {PixelScaleKey(), XScale(), YScale()};
}

void ViewClass::ModelToScreenD(double x, double y, double, double* sx, double* sy) const {
  const PixelScales& scales = CurrentPixelScales();
  if (sx) *sx = screenLeft + (x - windowMin.x) * scales.x;
  if (sy) *sy = screenBottom - (y - windowMin.y) * scales.y;
}

void ViewClass::ModelToScreenPtD(double x, double y, double z, double* sx, double* sy) const {
  Pt3D p{x, y, z};
  Project(this, 1, &p, 0);
  ModelToScreenD(p.x, p.y, p.z, sx, sy);
}

void ViewClass::ModelToScreenPt(double x, double y, double z, short* sx, short* sy) const {
  double dx = 0, dy = 0;
  ModelToScreenPtD(x, y, z, &dx, &dy);
  if (sx) *sx = RoundWithin(dx, kScreenMin, kScreenMax);
  if (sy) *sy = RoundWithin(dy, kScreenMin, kScreenMax);
}

void ViewClass::ScreenToPlaneD(double sx, double sy, double* x, double* y, double* z) const {
  const double xs = XScale(), ys = YScale();
  if (x) *x = (xs != 0.0 ? (sx - screenLeft) / xs : 0.0) + windowMin.x;
  if (y) *y = (ys != 0.0 ? (screenBottom - sy) / ys : 0.0) + windowMin.y;
  if (z) *z = 0.0;
}

void ViewClass::ScreenToModelD(double sx, double sy, double* x, double* y, double* z) const {
  double px = 0, py = 0;
  ScreenToPlaneD(sx, sy, &px, &py, nullptr);
  const Pt3D m = InversePerspective(this, {px, py, 0.0});
  if (x) *x = m.x;
  if (y) *y = m.y;
  if (z) *z = m.z;
}

void ViewClass::PushZoomHistory() {
  ViewBox& slot = zoomHistory[historyPosition % zoomHistory.size()];
  slot.minX = windowMin.x;
  slot.minY = windowMin.y;
  slot.maxX = windowMax.x;
  slot.maxY = windowMax.y;
  historyPosition = static_cast<std::uint8_t>((historyPosition + 1) % zoomHistory.size());
}

void ViewClass::ShowOriginAtScale(double scale) {
  constexpr double kPointsPerInch = 72.0, kTinyScale = 1e-6;
  if (!std::isfinite(scale)) return;
  const double unit = std::fabs(scale) > kTinyScale ? 1.0 / (scale * kPointsPerInch) : 1.0;
  Pt3D c{0, 0, 0};
  Project(this, 1, &c, 0);
  const double w = (screenRight - screenLeft) * unit, h = (screenBottom - screenTop) * unit;
  SetWindowFromBox(c.x - w / 2, c.y + h / 2, 0, c.x + w / 2, c.y - h / 2, 0);
}

bool ViewClass::SetWindowFromBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (z0 > z1) std::swap(z0, z1);
  const int w = screenRight - screenLeft, h = screenBottom - screenTop;
  const double dx = x1 - x0, dy = y1 - y0;
  if (!(dx >= kMinBoxExtent || dy >= kMinBoxExtent) || !std::isfinite(dx) || !std::isfinite(dy)) return false;
  if (w < kMinScreenExtent || h < kMinScreenExtent) return false;
  const double scale = dx * (static_cast<double>(h) / w) < dy ? h / dy : w / dx;
  const double hw = w / scale / 2, hh = h / scale / 2;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double minX = cx - hw, minY = cy - hh, maxX = minX + 2 * hw, maxY = minY + 2 * hh;
  // Showing the box already shown (up to rounding) leaves the history alone.
  const double same = kSameBoxFraction * std::max(maxX - minX, maxY - minY);
  if (std::fabs(minX - windowMin.x) > same || std::fabs(minY - windowMin.y) > same ||
      std::fabs(maxX - windowMax.x) > same || std::fabs(maxY - windowMax.y) > same)
    PushZoomHistory();
  windowMin.x = minX;
  windowMax.x = maxX;
  windowMin.y = minY;
  windowMax.y = maxY;
  nearDepth = z0;
  farDepth = z1;
  return true;
}

bool ViewClass::SetViewBox(double x0, double y0, double z0, double x1, double y1, double z1, short grow) {
  if (grow) {
    const double gx = kGrowFraction * std::fabs(x1 - x0), gy = kGrowFraction * std::fabs(y1 - y0);
    x0 -= gx;
    x1 += gx;
    y0 -= gy;
    y1 += gy;
  }
  return SetWindowFromBox(x0, y0, z0, x1, y1, z1);
}

void ViewClass::RefreshScreenBounds() {
  short width = kDefaultWindowSize, height = kDefaultWindowSize;
  if (!gHooks.currentWindowSize || !gHooks.currentWindowSize(&width, &height)) {
    width = kDefaultWindowSize;
    height = kDefaultWindowSize;
  }
  screenLeft = 0;
  screenTop = 0;
  screenRight = width;
  screenBottom = height;
  SetViewBox(windowMin.x, windowMin.y, nearDepth, windowMax.x, windowMax.y, farDepth, 0);
}

double ViewClass::GetZoomPercent() const {
  const double w = screenRight - screenLeft;
  const double span = windowMax.x - windowMin.x;
  if (w < 1e-6 || span <= 0.0) return 0.0;
  const int dpi = gHooks.pixelsPerInchX ? gHooks.pixelsPerInchX() : kDefaultPixelsPerInch;
  if (dpi <= 0) return 0.0;
  return 100.0 / (dpi * span / w);
}
