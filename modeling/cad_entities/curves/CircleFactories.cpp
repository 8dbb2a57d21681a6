/*
 * Builds circle entities from points, in a shared pattern: check the pointers, allocate without
 * throwing, set subtype, points, plane, sweep and radius, and call Regenerate last. The
 * centre-point and start-sweep forms delete their circle when Regenerate fails. The through-points
 * form instead works out centre and radius with Circumcircle before it allocates, and passes mode
 * 5 on to the centre-point form.
 */
#include "cad_entities/curves/CircleFactories.h"

#include <new>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/curves/CircleGeometry.h"

CircleClass* CreateCircleCenterPoint(const Pt3D points[2]) {
  if (!points) return nullptr;
  auto* c = new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  // Without a work plane the circle lies in the XY plane, facing +Z.
  c->SetNormalWithAxis(gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1});
  c->Header.SetSubType(CircleSubType::kCentrePoint);
  c->AssignPoints(points, 2);
  c->SetAngle(360);
  c->SetRadiusValue(Pt3DDistance(points[0], points[1]));
  if (!c->Regenerate()) {
    delete c;
    return nullptr;
  }
  return c;
}

CircleClass* CreateCircleThroughPoints(const Pt3D points[3], short mode, CircleClass* existing, const Pt3D* normal) {
  if (!points) return nullptr;
  if (mode == CircleThroughMode::kCentrePoint) return CreateCircleCenterPoint(points);
  // The order of the cross product makes counterclockwise points face the viewer: (1,0,0),
  // (0,1,0), (-1,0,0) give (0,0,2), normalized to +Z.
  const Pt3D n = normal ? *normal : Pt3DCross(points[2] - points[1], points[0] - points[1]).Normalized();
  Pt3D centre;
  double radius = 0;
  // Must stay ahead of the allocation and the setters: on failure there is nothing to free and
  // existing is still untouched.
  if (!Circumcircle(n, points[0], &points[1], &points[2], &centre, &radius)) return nullptr;
  CircleClass* c = existing ? existing : new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  double sweep = 360;
  if (mode == CircleThroughMode::kArc) {
    sweep = ThreePointArcSweep(points[0], &points[1], points[2], &centre);
    c->Header.SetSubType(CircleSubType::kThreePointArcB);
  } else {
    c->Header.SetSubType(CircleSubType::kThreePoint);
  }
  c->AssignPoints(points, 3);
  c->SetNormalWithAxis(n);
  c->SetCenter(&centre);
  c->SetAngle(sweep);
  c->SetRadiusValue(radius);
  c->Regenerate();
  return c;
}

CircleClass* CreateCircleEntity(const Pt3D points[2], const Pt3D* normalHint, const Pt3D* xDirection, double sweep,
                                char level) {
  if (!points || !normalHint || !xDirection) return nullptr;
  auto* c = new (std::nothrow) CircleClass;
  if (!c) return nullptr;
  c->Header.DisplayLevel = static_cast<std::uint8_t>(level);
  c->Header.SetSubType(CircleSubType::kCentreStartSweep);
  c->AssignPoints(points, 2);
  c->SetAngle(sweep);
  c->SetRadiusValue(Pt3DDistance(points[0], points[1]));
  const Pt3D x = xDirection->Normalized();
  // x × (hint × x) is the hint less its part along x. With x = (1,0,0), a hint of (1,0,1) gives
  // the normal (0,0,1).
  const Pt3D normal = Pt3DCross(x, Pt3DCross(normalHint->Normalized(), x)).Normalized();
  c->SetXAxis(&x);
  c->SetNormal(&normal);
  if (!c->Regenerate()) {
    delete c;
    return nullptr;
  }
  return c;
}
