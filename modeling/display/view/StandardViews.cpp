// Orienting a view: aiming it with LookAt, the standard orientations by
// view-type code, and turning it about a screen axis.
#include <cmath>

#include "base/IString.h"
#include "display/view/View.h"
#include "display/view/ViewCamera.h"

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The view's eye, target and up from a camera aimed at the reference point.
void TakeCamera(ViewClass* view, const ViewCamera& camera, const Pt3D& reference) {
  const Pt3D back = camera.GetBackAxis();
  view->target = reference;
  view->eye = reference + camera.distance * back;
  view->up = camera.GetUpAxis();
}

// p turned by degrees about the unit axis through the pivot.
Pt3D Turn(const Pt3D& p, const Pt3D& pivot, const Pt3D& axis, double degrees) {
  const double a = degrees * kDegreesToRadians, c = std::cos(a), s = std::sin(a);
  const Pt3D v = p - pivot;
  const Pt3D turned = c * v + s * Pt3DCross(axis, v) + (Pt3DDot(axis, v) * (1 - c)) * axis;
  return pivot + turned;
}

}  // namespace

bool ViewClass::LookAt(const Pt3D& eyePoint, const Pt3D& reference, const Pt3D& upDirection) {
  ViewCamera camera;
  camera.position = eyePoint;
  if (!SetCameraFromDirection(camera, reference, upDirection)) return false;
  RememberPlacement();
  TakeCamera(this, camera, reference);
  return true;
}

bool ViewClass::SetStandardOrientation(int code, bool alternate) {
  const int preset = StandardViewPreset(code);
  if (preset < 0) return false;
  ViewCamera camera;
  if (!(alternate ? SetStandardViewAlt(camera, preset) : SetStandardView(camera, preset))) return false;
  RememberPlacement();
  TakeCamera(this, camera, Pt3D{0, 0, 0});
  subType = static_cast<std::uint8_t>(code);
  const LocalString standardName(StandardViewNameId(code));
  name = standardName.c_str() ? standardName.c_str() : "";
  return true;
}

bool ViewClass::RotateAboutScreenAxis(short axis, const Pt3D& pivot, double degrees) {
  if (axis < 1 || axis > 3 || !std::isfinite(degrees)) return false;
  Pt3D xAxis, yAxis, zAxis;
  Axes(&xAxis, &yAxis, &zAxis);
  const Pt3D& about = axis == 1 ? xAxis : axis == 2 ? yAxis : zAxis;
  const Pt3D newEye = Turn(eye, pivot, about, degrees);
  const Pt3D newTarget = Turn(target, pivot, about, degrees);
  const Pt3D newUp = Turn(yAxis, Pt3D{0, 0, 0}, about, degrees);
  return LookAt(newEye, newTarget, newUp);
}
