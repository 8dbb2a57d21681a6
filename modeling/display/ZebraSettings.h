#pragma once
// The reflection-line and highlight-line stripes of the scan-line renderer:
// a cylinder of stripes about an axis, which a ray from the surface (the
// eye ray reflected, or the normal itself) meets. The zebra commands let the
// user edit the one global instance.
#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "math/Xform3D.h"

class ViewClass;

class ZebraSettings {
 public:
  // Values outside the accepted ranges are ignored: axis 0 to 2, more than
  // one stripe, a radius above 0.0001, a dark part strictly between 0 and 1.
  void SetAxis(short axis);
  void SetStripeCount(short count);
  void SetRadius(double radius);
  void SetDarkFraction(double fraction);
  short GetAxis() const { return Axis; }
  short GetStripeCount() const { return StripeCount; }
  double GetRadius() const { return Radius; }
  double GetDarkFraction() const { return DarkFraction; }
  // The unit vector of the axis; answers the axis.
  short GetAxisVector(Pt3D* out) const;

  // Builds the frames and the eye point for the view (the view's target
  // moved back towards the eye by twice the radius).
  void Prepare(const ViewClass* view);
  // The ray against the stripe cylinder: 0 no hit, 2 both hits ahead (the
  // first hit the nearer), -2 the ray starts inside or between them (the
  // first hit the farther root), 1 when the two hits lie within Tolerance.
  // The hits are kept in FirstHit and SecondHit.
  short IntersectRay(const Pt3D& point, const Pt3D& direction);
  // The stripe colour at a surface point with unit normal: with reflect the
  // eye ray reflected about the normal, else the normal, is followed to the
  // cylinder. No hit shows LightColor.
  RGBColor StripeColor(const Pt3D& point, const Pt3D& normal, bool reflect);

  short Axis = 0;
  short StripeCount = 25;
  double Radius = 50.0;
  Pt3D Center{0, 0, 0};
  double DarkFraction = 0.4;
  RGBColor DarkColor{20, 20, 20};
  RGBColor LightColor{190, 190, 190};
  double Tolerance = 0.0001;
  Xform3D AxisFrame;
  Xform3D CylinderFrame;
  Pt3D EyePoint{0, 0, 0};
  Pt3D RayPoint{0, 0, 0}, RayDirection{0, 0, 0};
  Pt3D FirstHit{0, 0, 0}, SecondHit{0, 0, 0};
};

extern ZebraSettings gZebraSettings;
