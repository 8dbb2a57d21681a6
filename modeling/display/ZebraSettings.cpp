/*
 * Colours a surface point by following a ray to a striped cylinder and measuring where around the
 * axis it lands. Prepare caches the frames and the eye point, so it must run again after a change
 * of axis, centre, radius or view. StripeColor reads back the hit that IntersectRay leaves in the
 * members, so calls on one instance must not overlap.
 */
#include "display/ZebraSettings.h"

#include <cmath>
#include <utility>

#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

ZebraSettings gZebraSettings;

namespace {

// The 3x3 part only: the frames are rotations, which keep lengths, so ray
// parameters measured in the frame hold in model space too.
Pt3D TurnDirection(const Xform3D& xf, const Pt3D& d) {
  return {d.x * xf.m[0][0] + d.y * xf.m[1][0] + d.z * xf.m[2][0],
          d.x * xf.m[0][1] + d.y * xf.m[1][1] + d.z * xf.m[2][1],
          d.x * xf.m[0][2] + d.y * xf.m[1][2] + d.z * xf.m[2][2]};
}

}  // namespace

void ZebraSettings::SetAxis(short axis) {
  if (axis >= 0 && axis <= 2) Axis = axis;
}

void ZebraSettings::SetStripeCount(short count) {
  if (count > 1) StripeCount = count;
}

void ZebraSettings::SetRadius(double radius) {
  if (radius > 0.0001) Radius = radius;
}

void ZebraSettings::SetDarkFraction(double fraction) {
  if (fraction > 0.0 && fraction < 1.0) DarkFraction = fraction;
}

short ZebraSettings::GetAxisVector(Pt3D* out) const {
  if (out) *out = Pt3D(Axis == 0 ? 1 : 0, Axis == 1 ? 1 : 0, Axis == 2 ? 1 : 0);
  return Axis;
}

void ZebraSettings::Prepare(const ViewClass* view) {
  Pt3D axis;
  GetAxisVector(&axis);
  AxisFrame = Xform3D::FromAxes(axis, Pt3D(0, 1, 0));
  Xform3D move;
  move.Translate(-Center.x, -Center.y, -Center.z);
  CylinderFrame = Xform3D::Multiply(move, AxisFrame);
  // Without a view the previous eye point stays in use.
  if (view) EyePoint = view->target + (2.0 * Radius) * view->ViewDirection();
}

short ZebraSettings::IntersectRay(const Pt3D& point, const Pt3D& direction) {
  RayPoint = point;
  RayDirection = direction;
  Pt3D p;
  Xform3D::ApplyToPoint(&p, CylinderFrame, point);
  const Pt3D d = TurnDirection(AxisFrame, direction);
  // Terms of g*t*t + e*t + c = 0 in the frame's x and z; y runs along the cylinder and drops out.
  const double e = 2.0 * (p.x * d.x + p.z * d.z);
  const double g = d.x * d.x + d.z * d.z;
  const double q = e * e - 4.0 * g * (p.x * p.x + p.z * p.z - Radius * Radius);
  // A tiny g means a ray almost parallel to the axis; leaving here also avoids dividing by zero
  // below.
  if (q < 0.0 || g <= 5e-7) return 0;
  double t1 = (std::sqrt(q) - e) / (2.0 * g), t2 = (-std::sqrt(q) - e) / (2.0 * g);
  if (t1 > t2) std::swap(t1, t2);
  // Roots -3 and 5 keep -2 and make 5 the first hit.
  short answer = -2;
  double first = t2, second = t1;
  if (t1 >= 0.0 && t2 >= 0.0) {
    answer = 2;
    first = t1;
    second = t2;
  }
  FirstHit = point + first * direction;
  SecondHit = point + second * direction;
  if ((FirstHit - SecondHit).Length() < Tolerance) answer = 1;
  return answer;
}

RGBColor ZebraSettings::StripeColor(const Pt3D& point, const Pt3D& normal, bool reflect) {
  Pt3D ray = normal;
  if (reflect) {
    Pt3D d = (point - EyePoint).Normalized();
    ray = d - (2.0 * Pt3DDot(d, normal)) * normal;
  }
  if (IntersectRay(point, ray) == 0) return LightColor;
  Pt3D axis;
  GetAxisVector(&axis);
  Pt3D radial = (FirstHit - Center).Normalized();
  if (Axis == 0) radial.x = 0;
  if (Axis == 1) radial.y = 0;
  if (Axis == 2) radial.z = 0;
  const Pt3D reference = Axis == 0 ? Pt3D(0, 1, 0) : Pt3D(1, 0, 0);
  const double angle = Pt3DAngleDegrees(reference, Pt3D(0, 0, 0), radial, axis);
  const double period = 360.0 / StripeCount;
  const double turns = angle / period;
  // With 25 stripes a period is 14.4 degrees: an angle of 20 gives 1.39 turns, and 0.39 is within
  // 0.4, so dark; 21 gives 0.46, so light.
  return turns - std::floor(turns) <= DarkFraction ? DarkColor : LightColor;
}
