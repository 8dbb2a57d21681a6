/*
 * Translates between how a primitive stores its shape, as defining points and a parameter array,
 * and the sizes and centre its users work with. What the points mean depends on the mode, the
 * subtype less the family's first subtype: 0 is one point plus sizes, 1 is two points on an axis
 * or radius, 2 is corners of a box. The getters only read the solid. The setters write the sizes
 * and also move the points, because a rebuild derives sizes from the points again and would
 * otherwise undo the change.
 */
#include "cad_entities/solids/PrimitiveParams.h"

#include "cad_entities/solids/PrimitiveSolids.h"
#include "math/Pt3DGeometry.h"

namespace {

int PrimitiveParamsSub(const SolidClass* s) { return s->Header.SubType; }

// Point i for writing; null when the solid has fewer points.
Pt3D* Ref(SolidClass* s, int i) { return s->Pts && i >= 0 && i < s->NumDefPts ? &s->Pts[i] : nullptr; }

// Height of q above the plane through p0 with the frame normal.
double HeightAbove(const SolidClass* s, const Pt3D& q) { return Pt3DDot(q - primitive_geometry::Point(s, 0), primitive_geometry::Normal(s)); }

// Centre of a rectangle-based solid: the base middle raised by half the
// height of the third point.
Pt3D RaisedMid(const SolidClass* s) {
  return primitive_geometry::Mid(primitive_geometry::Point(s, 0), primitive_geometry::Point(s, 1)) + primitive_geometry::ScaleTo(primitive_geometry::Normal(s), HeightAbove(s, primitive_geometry::Point(s, 2)) / 2);
}

// P1 := P0 + unit(P1 - P0) * length; a degenerate axis runs along z.
void ReExtend(SolidClass* s, double length) {
  // P0 stays where it is; only the far end of the axis moves. A solid without both points is left
  // alone.
  Pt3D* p0 = Ref(s, 0);
  Pt3D* p1 = Ref(s, 1);
  if (!p0 || !p1) return;
  *p1 = *p0 + primitive_geometry::WithLength(*p1 - *p0, length);
}

// P0 := centre, P1 along the old direction at the length.
void ReCentre(SolidClass* s, const Pt3D& centre, double length) {
  Pt3D* p0 = Ref(s, 0);
  Pt3D* p1 = Ref(s, 1);
  if (!p0 || !p1) return;
  // Read before P0 is overwritten, since the new P1 needs the old direction.
  const Pt3D direction = *p1 - *p0;
  *p0 = centre;
  *p1 = centre + primitive_geometry::WithLength(direction, length);
}

// Re-lays the base rectangle from its first corner (cornerR, cornerK: the
// radius and ratio that placed the corner) with the radius R, ratio k and
// height H.
void LayRectangle(SolidClass* s, double cornerR, double cornerK, double R, double k, double H) {
  // The middle has to be taken before the corners are overwritten. Base (0,0,0) to (4,4,0) with
  // cornerR 2 and cornerK 1 keeps its first corner, so R 3 moves the second to (6,6,0). Passing
  // the new radius as cornerR keeps the middle instead and gives (-1,-1,0) to (5,5,0).
  Pt3D* p0 = Ref(s, 0);
  Pt3D* p1 = Ref(s, 1);
  Pt3D* p2 = Ref(s, 2);
  if (!p0 || !p1 || !p2) return;
  const Pt3D m = primitive_geometry::Mid(*p0, *p1);
  *p0 = m - primitive_geometry::ScaleTo(s->data.xDir, cornerR) - primitive_geometry::ScaleTo(s->data.yDir, cornerR * cornerK);
  const Pt3D x = primitive_geometry::ScaleTo(s->data.xDir, 2 * R), y = primitive_geometry::ScaleTo(s->data.yDir, 2 * R * k);
  *p1 = *p0 + x + y;
  *p2 = *p1 + primitive_geometry::WithLength(Pt3DCross(x, y), H);
}

// The three corners of a box about the centre with half sizes along the
// frame (x, y) and the normal (z): bottom corners and the top corner.
void LayBox(SolidClass* s, const Pt3D& c, double hx, double hy, double hz, bool withTop) {
  // Only the two bottom corners are required. The top corner is written when it is asked for and
  // the solid has a third point.
  Pt3D* p0 = Ref(s, 0);
  Pt3D* p1 = Ref(s, 1);
  if (!p0 || !p1) return;
  const Pt3D x = primitive_geometry::ScaleTo(s->data.xDir, hx), y = primitive_geometry::ScaleTo(s->data.yDir, hy), z = primitive_geometry::ScaleTo(primitive_geometry::Normal(s), hz);
  *p0 = c - x - y - z;
  *p1 = c + x + y - z;
  if (withTop)
    if (Pt3D* p2 = Ref(s, 2)) *p2 = c + x + y + z;
}

}  // namespace

void SolidPrimitiveGetParams(const SolidClass* solid, double* radius, Pt3D* centre) {
  Pt3D c;
  double r = 0;
  // On failure both outputs keep the caller's values, so callers should set them beforehand.
  if (!SphereClass::GetCenterAndRadius(solid, &c, &r)) return;
  if (radius) *radius = r;
  if (centre) *centre = c;
}

void TorusGetParams(const SolidClass* solid, Pt3D* centre, double* major, double* minor) {
  if (major) *major = solid->data.params[0];
  if (minor) *minor = solid->data.params[1];
  // The radii are stored directly, so only the centre depends on the mode. For a subtype outside
  // the torus's three modes it is left untouched.
  if (!centre) return;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kTorus || PrimitiveParamsSub(solid) == primitive_subtypes::kTorus + 1) *centre = primitive_geometry::Point(solid, 0);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kTorus + 2) *centre = RaisedMid(solid);
}

void EllipsoidGetParams(const SolidClass* solid, double* a, double* b, double* c, Pt3D* centre) {
  const auto& p = solid->data.params;
  double ra = p[0], rb = p[1], rc = p[2];
  switch (PrimitiveParamsSub(solid)) {
    case primitive_subtypes::kEllipsoid:
      if (centre) *centre = primitive_geometry::Point(solid, 0);
      break;
    case primitive_subtypes::kEllipsoid + 1:
      // The first radius is the distance between the points, not p[0]; the other two come from the
      // stored values.
      ra = Pt3DDistance(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
      if (centre) *centre = primitive_geometry::Point(solid, 0);
      break;
    case primitive_subtypes::kEllipsoid + 2: {
      const Pt3D m = primitive_geometry::Mid(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
      // The distance from a line along yDir is the extent along xDir, hence the crossed axes. With
      // axes along x and y, points (0,0,0), (6,4,0) and (6,4,10) give radii 3, 2 and 5 and the
      // centre (3,2,5).
      ra = primitive_geometry::LineDistance(m, primitive_geometry::Point(solid, 0), solid->data.yDir);
      rb = primitive_geometry::LineDistance(m, primitive_geometry::Point(solid, 0), solid->data.xDir);
      rc = Pt3DDistance(primitive_geometry::Point(solid, 1), primitive_geometry::Point(solid, 2)) / 2;
      if (centre) *centre = primitive_geometry::Mid(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 2));
      break;
    }
    default:
      break;
  }
  if (a) *a = ra;
  if (b) *b = rb;
  if (c) *c = rc;
}

namespace {

void PolygonCentre(const SolidClass* solid, int family, Pt3D* centre) {
  if (!centre) return;
  const int mode = PrimitiveParamsSub(solid) - family;
  // p[0] is the height of a prism or pyramid, so this is the middle of its axis. In mode 1 the
  // normal must already run along the two points, which the rebuild sees to before it asks for the
  // centre.
  if (mode == 0 || mode == 1) *centre = primitive_geometry::Point(solid, 0) + primitive_geometry::WithLength(primitive_geometry::Normal(solid), solid->data.params[0] / 2);
  else if (mode == 2) *centre = RaisedMid(solid);
}

}  // namespace

void PrismGetParams(const SolidClass* solid, PrismParams* params, std::int16_t* sides, Pt3D* centre) {
  const auto& p = solid->data.params;
  // The array holds a ratio in p[2], but callers get the second radius itself: radius 4 and ratio
  // 0.5 give 2.
  if (params) *params = {p[0], p[1], p[1] * p[2]};
  if (sides) *sides = solid->data.S1;
  PolygonCentre(solid, primitive_subtypes::kPrism, centre);
}

void PyramidGetParams(const SolidClass* solid, PyramidParams* params, std::int16_t* sides, Pt3D* centre) {
  const auto& p = solid->data.params;
  if (params) *params = {p[0], p[1], p[1] * p[2], p[3]};
  if (sides) *sides = solid->data.S1;
  PolygonCentre(solid, primitive_subtypes::kPyramid, centre);
}

void CylinderConeGetParams(const SolidClass* solid, CylinderConeParams* params, Pt3D* base, Pt3D* top) {
  const auto& p = solid->data.params;
  if (params) *params = {p[0], p[0] * p[1], p[2], p[3]};
  // Relies on the cone subtypes being numbered above the cylinder ones.
  const int family = PrimitiveParamsSub(solid) >= primitive_subtypes::kCone ? primitive_subtypes::kCone : primitive_subtypes::kCylinder;
  const int mode = PrimitiveParamsSub(solid) - family;
  Pt3D b, t;
  if (mode == 0) {
    b = primitive_geometry::Point(solid, 0);
    t = b + primitive_geometry::ScaleTo(primitive_geometry::Normal(solid), p[3]);
  } else if (mode == 1) {
    b = primitive_geometry::Point(solid, 0);
    t = primitive_geometry::Point(solid, 1);
  } else if (mode == 2) {
    b = primitive_geometry::Mid(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
    // The top is found from the third point and not from p[3], so it follows the point's side of
    // the base plane.
    t = b + primitive_geometry::ScaleTo(primitive_geometry::Normal(solid), HeightAbove(solid, primitive_geometry::Point(solid, 2)));
  } else {
    // For an unknown mode the sizes have been handed out but base and top keep the caller's
    // values.
    return;
  }
  if (base) *base = b;
  if (top) *top = t;
}

void BlockGetParams(const SolidClass* solid, double* length, double* width, double* height, Pt3D* centre) {
  const auto& p = solid->data.params;
  if (length) *length = p[0];
  if (width) *width = p[1];
  if (height) *height = p[2];
  if (!centre) return;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kBlock) *centre = primitive_geometry::Point(solid, 0) + primitive_geometry::ScaleTo(primitive_geometry::Normal(solid), p[2] / 2);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kBlock + 1) *centre = primitive_geometry::Mid(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kBlock + 2) *centre = RaisedMid(solid);
}

// In the basic mode only the sizes change. With two points the axis is stretched to the height,
// and with three the second and third corners are laid out again from the first.
void BlockSetParams(SolidClass* solid, double length, double width, double height) {
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kBlock + 1) {
    ReExtend(solid, height);
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kBlock + 2) {
    Pt3D* p0 = Ref(solid, 0);
    Pt3D* p1 = Ref(solid, 1);
    Pt3D* p2 = Ref(solid, 2);
    if (p0 && p1 && p2) {
      // Both directions are taken before the corners move, because the signs below must describe
      // the old box.
      const Pt3D d = (*p1 - *p0).Normalized(), v = *p2 - *p1;
      // The signs keep the box in the quadrant where it was drawn. With P0 at the origin and P1 at
      // (-3,2,0), length 5 and width 4 move P1 to (-5,4,0) and not to (5,4,0). A zero component
      // counts as positive.
      const double sx = Pt3DDot(d, solid->data.xDir) < 0 ? -1 : 1;
      const double sy = Pt3DDot(d, solid->data.yDir) < 0 ? -1 : 1;
      const double sz = Pt3DDot(v, primitive_geometry::Normal(solid)) < 0 ? -1 : 1;
      *p1 = *p0 + sx * primitive_geometry::ScaleTo(solid->data.xDir.Normalized(), length) +
            sy * primitive_geometry::ScaleTo(solid->data.yDir.Normalized(), width);
      *p2 = *p1 + sz * primitive_geometry::WithLength(primitive_geometry::Normal(solid), height);
    }
  }
  solid->data.params[0] = length;
  solid->data.params[1] = width;
  solid->data.params[2] = height;
}

// The new radius and ratio also serve as the corner's, so a cylinder given by its box grows about
// the middle of its base. The cone, pyramid and prism setters pass the old ones and keep the first
// corner.
void CylinderSetParams(SolidClass* solid, const RoundParams& r) {
  solid->data.params[3] = r.height;
  solid->data.params[0] = r.radius;
  solid->data.params[1] = r.ratio;
  solid->data.params[2] = r.topRadius;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kCylinder + 1) ReExtend(solid, r.height);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kCylinder + 2) LayRectangle(solid, r.radius, r.ratio, r.radius, r.ratio, r.height);
}

// The points are laid out before the sizes are stored, because LayRectangle needs the old p[0] and
// p[1] to find the present first corner.
void ConeSetParams(SolidClass* solid, const RoundParams& r) {
  auto& p = solid->data.params;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kCone + 1) ReExtend(solid, r.height);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kCone + 2) LayRectangle(solid, p[0], p[1], r.radius, r.ratio, r.height);
  p[3] = r.height;
  p[0] = r.radius;
  p[1] = r.ratio;
  p[2] = r.topRadius;
}

// The slots differ from the round solids: height first, then radius, ratio and top radius. As for
// the cone, the old radius and ratio must still be in the array when the rectangle is laid out.
void PyramidSetParams(SolidClass* solid, const RoundParams& r) {
  auto& p = solid->data.params;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kPyramid + 1) ReExtend(solid, r.height);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kPyramid + 2) LayRectangle(solid, p[1], p[2], r.radius, r.ratio, r.height);
  p[0] = r.height;
  p[1] = r.radius;
  p[2] = r.ratio;
  p[3] = r.topRadius;
}

// A prism has no top radius, so r.topRadius is ignored.
void PrismSetParams(SolidClass* solid, const RoundParams& r) {
  auto& p = solid->data.params;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kPrism + 1) ReExtend(solid, r.height);
  else if (PrimitiveParamsSub(solid) == primitive_subtypes::kPrism + 2) LayRectangle(solid, p[1], p[2], r.radius, r.ratio, r.height);
  p[0] = r.height;
  p[1] = r.radius;
  p[2] = r.ratio;
}

// The solid travels inside the parameters, and a null one makes the call do nothing.
void SphereSetParams(const SphereParams& s) {
  SolidClass* solid = s.solid;
  if (!solid) return;
  solid->data.params[0] = s.radius;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kSphere) {
    if (Pt3D* p0 = Ref(solid, 0)) *p0 = s.centre;
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kSphere + 1) {
    // P1 stays in its old direction from the centre, at the new radius.
    ReCentre(solid, s.centre, s.radius);
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kSphere + 2) {
    // This mode has two corners only, so no top corner is asked for.
    LayBox(solid, s.centre, s.radius, s.radius, s.radius, false);
  }
}

void EllipsoidSetParams(SolidClass* solid, const Pt3D& centre, double a, double b, double c) {
  auto& p = solid->data.params;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kEllipsoid) {
    p[0] = a;
    p[1] = b;
    p[2] = c;
    if (Pt3D* p0 = Ref(solid, 0)) *p0 = centre;
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kEllipsoid + 1) {
    // The first radius is kept only as the distance between the points; p[0] is filled from it at
    // the next rebuild.
    ReCentre(solid, centre, a);
    p[1] = b;
    p[2] = c;
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kEllipsoid + 2) {
    // Only the corners change here. The stored radii follow when a rebuild derives them, as half
    // the box's extents.
    LayBox(solid, centre, a, b, c, true);
  }
}

void TorusSetParams(SolidClass* solid, const TorusParams& t) {
  solid->data.params[0] = t.major;
  solid->data.params[1] = t.minor;
  if (PrimitiveParamsSub(solid) == primitive_subtypes::kTorus) {
    if (Pt3D* p0 = Ref(solid, 0)) *p0 = t.centre;
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kTorus + 1) {
    ReCentre(solid, t.centre, t.major);
  } else if (PrimitiveParamsSub(solid) == primitive_subtypes::kTorus + 2) {
    // The box reaches major plus minor sideways and minor up and down. Radii 4 and 1 give half
    // sizes 5, 5 and 1, from which a rebuild derives 4 and 1 again; that holds while minor is not
    // larger than major.
    LayBox(solid, t.centre, t.major + t.minor, t.major + t.minor, t.minor, true);
  }
}
