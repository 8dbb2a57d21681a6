/*
 * Works out what a mouse position or drag on the sheet means for a drawing view and its camera.
 * Hit testing, cursor choice and frame moves stand apart from each other and meet only in the
 * window view and the entity list. Pulling off a projected view takes two steps:
 * ProjectedTurnForDrag picks an axis and an angle, then TurnProjectedCamera applies them to the
 * parent's directions. None of the functions here marks a view out of date or asks for a redraw
 * itself.
 */
#include "drafting/views/AuxViewHandles.h"

#include <cmath>
#include <numbers>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"

namespace {

constexpr double kEyeDistance = 500.0;

// Rodrigues' rotation formula; the axis must have unit length. Positive angles turn right-handed:
// (1,0,0) about (0,1,0) by 90 gives (0,0,-1).
Pt3D Rotated(const Pt3D& v, const Pt3D& axis, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return c * v + s * Pt3DCross(axis, v) + ((1 - c) * Pt3DDot(axis, v)) * axis;
}

// Subtracting the image of the origin removes the camera's translation. Its scale stays in the
// result, so the caller normalizes it.
Pt3D CameraDirection(const ViewClass& view, double x, double y) {
  Pt3D o, p;
  ViewClass::TransformPoint(&view, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(&view, x, y, 0, &p.x, &p.y, &p.z);
  return p - o;
}

}  // namespace

short AuxViewHandleCursor(short handle, bool ctrlWithButton) {
  if (ctrlWithButton) return 20;
  switch (handle) {
    case 1:
    case 3: return 117;
    case 2:
    case 4: return 120;
    case 5:
    case 7: return 118;
    case 6:
    case 8: return 119;
    case 9:
    case 11: return 115;
    case 10:
    case 12: return 116;
    default: return 0;
  }
}

void ApplyAuxViewHandle(AuxViewClass* view, short x0, short y0, short x1, short y1, short handle) {
  if (!view || !gWinView || !view->Pts || view->NumDefPts < 2) return;
  AuxViewData& d = view->data;
  double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  if (handle >= 1 && handle <= 8) {
    ViewClass* camera = d.Camera;
    if (!camera) return;
    // Handles 1 to 4 are the corners clockwise from top left and set two flags each; 5 to 8 are
    // the top, right, bottom and left edges and set one.
    const bool left = handle == 1 || handle == 4 || handle == 8;
    const bool right = handle == 2 || handle == 3 || handle == 6;
    const bool top = handle == 1 || handle == 2 || handle == 5;
    const bool bottom = handle == 3 || handle == 4 || handle == 7;
    // The camera still maps its old rectangle: the moved edges are read
    // through it before it is fitted to the new frame.
    double l = camera->screenLeft, r = camera->screenRight, t = camera->screenTop, b = camera->screenBottom;
    if (left) l += dx;
    if (right) r += dx;
    if (top) t += dy;
    if (bottom) b += dy;
    Pt3D p0, p1;
    gWinView->ScreenToModelD(l, t, &p0.x, &p0.y, &p0.z);
    gWinView->ScreenToModelD(r, b, &p1.x, &p1.y, &p1.z);
    Pt3D w0, w1;
    camera->ScreenToPlaneD(l, t, &w0.x, &w0.y, &w0.z);
    camera->ScreenToPlaneD(r, b, &w1.x, &w1.y, &w1.z);
    double left0 = w0.x, right0 = w1.x, bottom0 = w1.y, top0 = w0.y;
    if (d.Scale != 1.0) {
      // The window grows or shrinks about its centre: with Scale 2, a width of 0 to 10 has centre
      // 5 and half width 10, giving -5 to 15.
      const double cx = (left0 + right0) / 2, cy = (bottom0 + top0) / 2;
      const double hw = d.Scale * (right0 - left0) / 2, hh = d.Scale * (top0 - bottom0) / 2;
      left0 = cx - hw;
      right0 = cx + hw;
      bottom0 = cy - hh;
      top0 = cy + hh;
    }
    d.ModelLeft = left0;
    d.ModelRight = right0;
    d.ModelBottom = bottom0;
    d.ModelTop = top0;
    view->Pts[0] = p0;
    view->Pts[1] = p1;
    return;
  }
  if (handle == 9 || handle == 11)
    dx = 0;
  else if (handle == 10 || handle == 12)
    dy = 0;
  else if (handle != kAuxHandleMoveFree)
    return;
  Pt3D a, b;
  ViewClass::ScreenToModel(gWinView, x0, y0, &a.x, &a.y, &a.z);
  ViewClass::ScreenToModel(gWinView, static_cast<int>(x0 + dx), static_cast<int>(y0 + dy), &b.x, &b.y, &b.z);
  // Adding one difference to both corners keeps the frame's size; the model window is not touched.
  const Pt3D step = b - a;
  view->Pts[0] = view->Pts[0] + step;
  view->Pts[1] = view->Pts[1] + step;
}

short PointInAuxViewFrame(const AuxViewClass* view, short x, short y) {
  if (!view || !view->data.Camera || !gWinView) return 0;
  const double z = gWinView->ViewDirection().z;
  // The camera's rectangle is compared in screen pixels, so only a sheet seen exactly from the
  // front or back is tested.
  if (z != 1.0 && z != -1.0) return 0;
  const ViewClass& c = *view->data.Camera;
  return x >= c.screenLeft && x <= c.screenRight && y >= c.screenTop && y <= c.screenBottom ? 1 : 0;
}

AuxViewClass* AuxViewUnderCursor(short x, short y) {
  if (!gEntList) return nullptr;
  AuxViewClass* found = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Kind != EntKind::kAuxView) continue;
    const EntHeader& h = entity->Header;
    if (h.Deleted || !h.Shown || h.Member || !EntLayerShown(h.LayerId)) continue;
    auto* view = dynamic_cast<AuxViewClass*>(entity);
    if (view && PointInAuxViewFrame(view, x, y)) found = view;
  }
  return found;
}

void SnapToLargerComponent(short x0, short y0, short* x, short* y) {
  if (!x || !y) return;
  // A tie keeps the horizontal move.
  if (std::abs(*x - x0) >= std::abs(*y - y0))
    *y = y0;
  else
    *x = x0;
}

ProjectedTurn ProjectedTurnForDrag(double dx, double dy) {
  if (dx == 0 && dy == 0) return {};
  // Screen y runs downwards, so dy is negated: a pull straight up (0, -10) gives 90 degrees and
  // thus {1, -90}. A 45 degree pull falls between the sectors and gives no turn.
  double angle = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
  if (angle < 0) angle += 360.0;
  if (angle <= 30 || angle >= 330) return {2, 90};
  if (angle >= 150 && angle <= 210) return {2, -90};
  if (angle >= 60 && angle <= 120) return {1, -90};
  if (angle >= 240 && angle <= 310) return {1, 90};
  return {};
}

bool TurnProjectedCamera(const ViewClass& parent, ProjectedTurn turn, ViewClass* camera) {
  if (!camera || turn.axis == 0) return false;
  Pt3D x = CameraDirection(parent, 1, 0), y = CameraDirection(parent, 0, 1);
  // Written as negated comparisons so that a NaN length is refused too.
  if (!(x.Length() > 1e-12) || !(y.Length() > 1e-12)) return false;
  x = x.Normalized();
  y = y.Normalized();
  const Pt3D axis = turn.axis == 1 ? x : y;
  x = Rotated(x, axis, turn.degrees);
  y = Rotated(y, axis, turn.degrees);
  // For {2, 90} and a parent with x (1,0,0) and y (0,1,0), x turns to (0,0,-1) and y stays, so the
  // normal is (1,0,0) and the eye stands at (500,0,0).
  const Pt3D normal = Pt3DCross(x, y);
  return camera->LookAt(kEyeDistance * normal, Pt3D(0, 0, 0), y);
}
