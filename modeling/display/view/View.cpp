/*
 * Maps points between model, view-plane and screen coordinates, and keeps the list of placements a
 * view can step back to. Projection and its inverse share one frame of three perpendicular unit
 * axes, worked out from eye, target and up and renewed by RefreshAxes when those change. The ratio
 * of screen rectangle to model window then gives the pixel scales. Stepping back needs
 * RememberPlacement to have run before the view was changed.
 */
#include "display/view/View.h"

#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"

#include <algorithm>
#include <cmath>

ViewClass* gCurView = nullptr;
ViewClass* gWinView = nullptr;

namespace {

// A model window without width or height thus gets scale 0, and ScreenToPlane then answers the
// window's minimum corner instead of dividing by zero.
double Ratio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

// The geometry queries that work in view coordinates map through the
// current view.
const bool kViewMappingInstalled = [] {
  // Answers false with the points untouched while there is no current view.
  SetViewPointMapping([](Pt3D* points, int count) {
    if (!gCurView) return false;
    ViewClass::Project(gCurView, count, points, 0);
    return true;
  });
  return true;
}();

}  // namespace

// Builds a right-handed frame: z from target to eye, x = up × z, y = z × x. Eye (0,0,1), target at
// the origin and up (0,1,0) give the model axes themselves.
void ViewClass::RefreshAxes() const {
  Pt3D z = eye - target;
  if (z.Normalize() == 0) z = {0, 0, 1};
  Pt3D x = Pt3DCross(up, z);
  if (x.Normalize() == 0) {
    // Up lies along the line of sight, so a model axis replaces it: X, unless z is itself nearly
    // along X, where the cross product would shrink towards zero.
    x = Pt3DCross(std::fabs(z.x) < 0.9 ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0}, z);
    x.Normalize();
  }
  // One counter serves all views. Returning to an earlier camera takes a new id too, since only
  // the latest axes are kept.
  static std::uint64_t lastId = 0;
  axes_ = {CameraKey(), true, x, Pt3DCross(z, x), z, ++lastId};
}

void ViewClass::Axes(Pt3D* xAxis, Pt3D* yAxis, Pt3D* zAxis) const {
  const CameraAxes& axes = CurrentAxes();
  *xAxis = axes.x;
  *yAxis = axes.y;
  *zAxis = axes.z;
}

double ViewClass::XScale() const { return Ratio(screenRight - screenLeft, windowMax.x - windowMin.x); }
double ViewClass::YScale() const { return Ratio(screenBottom - screenTop, windowMax.y - windowMin.y); }

void ViewClass::SetScreenRect(short left, short right, short top, short bottom) {
  // Read before the rectangle is overwritten: 100 pixels over 10 units is scale 10, so a new width
  // of 200 pixels shows 20 units about the same centre.
  const double xs = XScale(), ys = YScale();
  screenLeft = left;
  screenRight = right;
  screenTop = top;
  screenBottom = bottom;
  if (xs <= 0.0 || ys <= 0.0) return;
  const double cx = (windowMin.x + windowMax.x) / 2, cy = (windowMin.y + windowMax.y) / 2;
  const double hw = (right - left) / xs / 2, hh = (bottom - top) / ys / 2;
  windowMin.x = cx - hw;
  windowMax.x = cx + hw;
  windowMin.y = cy - hh;
  windowMax.y = cy + hh;
}

double GetWorldAxisLength() {
  if (!gCurView) return 0.0;
  const double w = std::fabs(gCurView->windowMax.x - gCurView->windowMin.x);
  const double h = std::fabs(gCurView->windowMax.y - gCurView->windowMin.y);
  return 0.2 * std::min(w, h);
}

void ViewClass::Fit(const ViewClass* view, Pt3D* eye, Pt3D* target, double* nearDist, double* farDist, int, int,
                    short perspective) {
  if (!view) return;
  const double d = Pt3DDistance(view->eye, view->target);
  if (eye) *eye = view->eye;
  if (target) *target = view->target;
  double n = d - view->depth;
  // Keeps the near plane in front of the eye: distance 100 and depth 1000 give -900, raised to 1
  // in perspective but left as it is without.
  if (perspective && n < d * 0.01) n = d * 0.01;
  if (nearDist) *nearDist = n;
  if (farDist) *farDist = d + view->depth;
}

void ViewClass::Project(const ViewClass* view, int count, Pt3D* points, int) {
  if (!view || !points) return;
  Pt3D x, y, z;
  view->Axes(&x, &y, &z);
  const double d = Pt3DDistance(view->eye, view->target);
  const double cx = (view->windowMin.x + view->windowMax.x) / 2, cy = (view->windowMin.y + view->windowMax.y) / 2;
  for (int i = 0; i < count; ++i) {
    // The source is passed as a copy because the result is written over the same point.
    if (DrawPreTransform) Xform3D::TransformPoint(&points[i], Pt3D(points[i]), *DrawPreTransform);
    const Pt3D rel = points[i] - view->target;
    Pt3D v{Pt3DDot(rel, x), Pt3DDot(rel, y), Pt3DDot(rel, z)};
    // Points level with or behind the eye are left unscaled, which avoids a division by zero or a
    // flipped sign. With d = 10, a point at z = 5 gets f = 2, doubling its offset from the window
    // centre; z itself stays unscaled.
    if (view->perspective && v.z - d < -0.001) {
      const double f = d / (d - v.z);
      v.x = cx + (v.x - cx) * f;
      v.y = cy + (v.y - cy) * f;
    }
    points[i] = v;
  }
}

void ViewClass::TransformPoint(const ViewClass* view, double vx, double vy, double vz, double* ox, double* oy,
                               double* oz) {
  if (!view) return;
  Pt3D x, y, z;
  view->Axes(&x, &y, &z);
  const Pt3D p = view->target + vx * x + vy * y + vz * z;
  if (ox) *ox = p.x;
  if (oy) *oy = p.y;
  if (oz) *oz = p.z;
}

Pt3D InversePerspective(const ViewClass* view, const Pt3D& p) {
  if (!view) return p;
  Pt3D v = p;
  const double e = Pt3DDistance(view->eye, view->target);
  // The same test that projection applies, so the two are exact inverses;
  // on the view plane the scaling is 1 and is left out to keep the point
  // exact.
  if (view->perspective && e > 0.0 && p.z != 0.0 && p.z - e < -0.001) {
    const double cx = (view->windowMin.x + view->windowMax.x) / 2, cy = (view->windowMin.y + view->windowMax.y) / 2;
    // Solves Project's scaling for the original x: with e = 10, z = 5 and cx = 0, a projected 4
    // comes back as 2.
    v.x = (cx * p.z - (p.z - e) * p.x) / e;
    v.y = (cy * p.z - (p.z - e) * p.y) / e;
  }
  Pt3D out;
  ViewClass::TransformPoint(view, v.x, v.y, v.z, &out.x, &out.y, &out.z);
  return out;
}

void ViewClass::ModelToScreen3D(const ViewClass* view, const Pt3D& point, short* sx, short* sy) {
  if (view) view->ModelToScreenPt(point.x, point.y, point.z, sx, sy);
}

void ViewClass::ScreenToPlane(const ViewClass* view, int sx, int sy, double* x, double* y, double* z) {
  if (!view) return;
  if (x) *x = Ratio(sx - view->screenLeft, view->XScale()) + view->windowMin.x;
  // Screen y runs down and view y up, so the height is measured from the bottom edge.
  if (y) *y = Ratio(view->screenBottom - sy, view->YScale()) + view->windowMin.y;
  if (z) *z = 0.0;
}

void ViewClass::ScreenToModel(const ViewClass* view, int sx, int sy, double* x, double* y, double* z) {
  double px = 0, py = 0, pz = 0;
  ScreenToPlane(view, sx, sy, &px, &py, &pz);
  if (!view) return;
  // pz is 0, so the answer lies on the plane through the target, in perspective too.
  const Pt3D m = InversePerspective(view, {px, py, pz});
  if (x) *x = m.x;
  if (y) *y = m.y;
  if (z) *z = m.z;
}

ViewClass::Placement ViewClass::CurrentPlacement() const {
  Placement p;
  p.eye = eye;
  p.target = target;
  p.up = up;
  p.windowMin = windowMin;
  p.windowMax = windowMax;
  p.subType = subType;
  p.perspective = perspective;
  p.fieldOfView = fieldOfView;
  return p;
}

namespace {
bool SamePoint(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// Exact comparison without tolerance: the slightest change makes another placement.
bool ViewClass::SamePlacement(const Placement& a, const Placement& b) {
  return SamePoint(a.eye, b.eye) && SamePoint(a.target, b.target) && SamePoint(a.up, b.up) &&
         SamePoint(a.windowMin, b.windowMin) && SamePoint(a.windowMax, b.windowMax) && a.subType == b.subType &&
         a.perspective == b.perspective && a.fieldOfView == b.fieldOfView;
}

void ViewClass::RememberPlacement() {
  const Placement now = CurrentPlacement();
  if (!history_.empty() && SamePlacement(history_.back(), now)) return;
  if (static_cast<int>(history_.size()) >= kHistoryDepth) history_.erase(history_.begin());
  history_.push_back(now);
}

bool ViewClass::PreviousView(int count) {
  // A remembered placement that the view still has (a drag that moved
  // nothing) is no step back.
  const Placement now = CurrentPlacement();
  while (!history_.empty() && SamePlacement(history_.back(), now)) history_.pop_back();
  if (count < 1 || count > static_cast<int>(history_.size())) return false;
  // Copied before the resize destroys it. With A, B, C remembered, a count of 2 restores B and
  // leaves only A.
  const Placement back = history_[history_.size() - static_cast<std::size_t>(count)];
  history_.resize(history_.size() - static_cast<std::size_t>(count));
  eye = back.eye;
  target = back.target;
  up = back.up;
  windowMin = back.windowMin;
  windowMax = back.windowMax;
  subType = back.subType;
  perspective = back.perspective;
  fieldOfView = back.fieldOfView;
  return true;
}
