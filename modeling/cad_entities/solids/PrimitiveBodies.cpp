/*
 * Rebuilds the kernel body of a primitive solid from its defining points and stored sizes.
 * RebuildPrimitiveSolid checks the family and the number of points, lets Derive write the sizes
 * and axes implied by the points into the solid, and then calls the body builder of the family.
 * Most builders make the body about the origin and have it moved into the solid's frame; spheres,
 * cylinders and cones are made in place. The order matters: a builder called directly uses
 * whatever sizes and axes the solid holds at that moment.
 */
#include "cad_entities/solids/PrimitiveBodies.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SlabBody.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

kern::Pt K(const Pt3D& p) { return {p.x, p.y, p.z}; }

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Returns 0 so that a builder can report and fail in one statement.
short Report(SolidClass* solid, const kern::Outcome& outcome) {
  AcisReportOutcome(outcome, solid, nullptr);
  return 0;
}

// The map from the body's own axes to the solid's frame at the centre: x
// along xDir, z along xDir x yDir.
bool FrameMap(const SolidClass* solid, const Pt3D& centre, kern::Xform& map) {
  Pt3D x = solid->data.xDir, z = primitive_geometry::Normal(solid);
  // The axes are normalized as local copies, so the solid's own directions stay as stored. A zero
  // or non-finite axis ends the build here instead of giving a degenerate map.
  if (!Finite(centre) || !Finite(x) || !Finite(z) || !x.Normalize() || !z.Normalize()) return false;
  // y is computed again instead of taken from yDir, so a skewed pair still gives a right-angled
  // frame: xDir (1,0,0) with yDir (1,1,0) gives z (0,0,1) and y (0,1,0).
  const Pt3D y = Pt3DCross(z, x);
  const Pt3D axes[3] = {x, y, z};
  for (int col = 0; col < 3; ++col) {
    map.m[0][col] = axes[col].x;
    map.m[1][col] = axes[col].y;
    map.m[2][col] = axes[col].z;
  }
  map.t = K(centre);
  return true;
}

// Places a body built about the origin and binds it.
short PlaceAndBind(SolidClass* solid, kern::Outcome made, kern::BodyPtr& body, const Pt3D& centre) {
  // The caller's handle is passed by reference, so it already holds the builder's result here, in
  // whatever order the arguments were evaluated. On a failure ReplaceAcisEntity is not reached.
  if (!made.ok()) return Report(solid, made);
  kern::Xform map;
  if (!FrameMap(solid, centre, map))
    return Report(solid, kern::Fail(kern::err::BadArgument, "The solid's frame or position is not usable."));
  if (kern::Outcome moved = kern::Transform(*body, map); !moved.ok()) return Report(solid, moved);
  // release gives up the pointer, so the caller's handle no longer owns the body once it is handed
  // over for binding.
  ReplaceAcisEntity(solid, body.release(), 1);
  return 1;
}

// For bodies already built at their final position. No frame check happens on this path, so the
// callers test their points for finite values first.
short Bind(SolidClass* solid, kern::Outcome made, kern::BodyPtr& body) {
  if (!made.ok()) return Report(solid, made);
  ReplaceAcisEntity(solid, body.release(), 1);
  return 1;
}

}  // namespace

short AcisMakeSphere(SolidClass* solid) {
  Pt3D centre;
  double radius = 0;
  // Writes nothing when the centre and radius cannot be found; the radius then stays 0 and goes to
  // the kernel like that.
  SolidPrimitiveGetParams(solid, &radius, &centre);
  if (!Finite(centre)) return Report(solid, kern::Fail(kern::err::BadArgument, "The centre is not a number."));
  kern::BodyPtr body;
  return Bind(solid, kern::Sphere(K(centre), radius, body), body);
}

short AcisMakeBlock(SolidClass* solid) {
  double l = 0, w = 0, h = 0;
  Pt3D centre;
  BlockGetParams(solid, &l, &w, &h, &centre);
  kern::BodyPtr body;
  // Starts out as the failure, so sizes that do not pass the test leave the body null and
  // PlaceAndBind reports this outcome. The sum tests all three sizes for infinity at once; NaN
  // already fails the comparisons.
  kern::Outcome made = kern::Fail(kern::err::BadArgument, "The sizes must be positive.");
  if (l > 0 && w > 0 && h > 0 && std::isfinite(l + w + h)) made = kern::Block(l, w, h, body);
  return PlaceAndBind(solid, made, body, centre);
}

short AcisMakePyramid(SolidClass* solid) {
  PyramidParams p;
  std::int16_t sides = 0;
  Pt3D centre;
  PyramidGetParams(solid, &p, &sides, &centre);
  kern::BodyPtr body;
  // The parameters carry a second radius while the kernel call takes a ratio, so the stored ratio
  // is recovered here: radii 4 and 2 give 0.5. A zero radius gives ratio 0 instead of a division
  // by zero.
  const double ratio = p.radius != 0 ? p.radius2 / p.radius : 0;
  return PlaceAndBind(solid, kern::Pyramid(sides, p.radius, ratio, p.height, p.topRadius, body), body, centre);
}

short AcisMakePrism(SolidClass* solid) {
  PrismParams p;
  std::int16_t sides = 0;
  Pt3D centre;
  PrismGetParams(solid, &p, &sides, &centre);
  kern::BodyPtr body;
  const double ratio = p.radius != 0 ? p.radius2 / p.radius : 0;
  return PlaceAndBind(solid, kern::Prism(sides, p.radius, ratio, p.height, body), body, centre);
}

short AcisMakeCylinderCone(SolidClass* solid) {
  CylinderConeParams p;
  Pt3D base, top;
  CylinderConeGetParams(solid, &p, &base, &top);
  if (!Finite(base) || !Finite(top) || !Finite(solid->data.xDir))
    return Report(solid, kern::Fail(kern::err::BadArgument, "The axis is not a number."));
  const double ratio = p.radius != 0 ? p.minorRadius / p.radius : 0;
  // A point one xDir from the base, which ties the section's longer or shorter axis to the solid's
  // frame when the ratio is not 1.
  const kern::Pt towards = K(base + solid->data.xDir);
  kern::BodyPtr body;
  return Bind(solid, kern::CylinderCone(K(base), K(top), p.radius, ratio, p.topRadius, &towards, body), body);
}

short AcisMakeTorus(SolidClass* solid) {
  Pt3D centre;
  double major = 0, minor = 0;
  TorusGetParams(solid, &centre, &major, &minor);
  kern::BodyPtr body;
  return PlaceAndBind(solid, kern::Torus({0, 0, 0}, major, minor, body), body, centre);
}

short AcisMakeEllipsoid(SolidClass* solid) {
  const auto& p = solid->data.params;
  const Pt3D centre = primitive_geometry::EllipsoidCenter(solid);
  kern::BodyPtr body;
  return PlaceAndBind(solid, kern::Ellipsoid(p[0], p[1], p[2], body), body, centre);
}

short AcisMakeSlab(SolidClass* solid) { return BuildSlabBody(solid); }

// The sizes and frame the point modes derive from their points.
namespace {

// Length of the projection of p - q onto the direction a.
double Extent(const Pt3D& p, const Pt3D& q, const Pt3D& a) {
  Pt3D foot;
  Pt3DFootOnLine(p, q, q + a, &foot);
  return Pt3DDistance(q, foot);
}

// Unsigned distance of p from the base plane through p0.
double HeightOf(const SolidClass* s, const Pt3D& p) {
  Pt3D n = primitive_geometry::Normal(s);
  n.Normalize();
  return std::abs(Pt3DDot(p - primitive_geometry::Point(s, 0), n));
}

Pt3D PrimitiveBodiesUnit(Pt3D v) {
  v.Normalize();
  return v;
}

// xDir and yDir turned so that the normal runs along d.
void AxesFromDirection(SolidClass* s, const Pt3D& d) {
  Pt3D x = Pt3DCross(s->data.yDir, d);
  // With yDir almost parallel to d the cross product vanishes and xDir is used instead. For yDir
  // (0,1,0) and d (0,0,5) the first product is (5,0,0), so x becomes (1,0,0) and y becomes
  // (0,1,0).
  if (x.Length() < 0.001) x = Pt3DCross(s->data.xDir, d);
  x.Normalize();
  s->data.xDir = x;
  s->data.yDir = PrimitiveBodiesUnit(Pt3DCross(d, x));
}

// Each missing size falls back on the one before it, so the order of length, width, height must
// stay. Points 3 apart along xDir with the third point in the base plane give a cube of 3 x 3 x 3;
// coinciding points start from a length of 1.
void DeriveBlock122(SolidClass* s) {
  auto& p = s->data.params;
  const Pt3D p0 = primitive_geometry::Point(s, 0), p1 = primitive_geometry::Point(s, 1), p2 = primitive_geometry::Point(s, 2);
  double l = Extent(p1, p0, s->data.xDir);
  if (l < 0.0001) l = 1.0;
  double w = Extent(p1, p0, s->data.yDir);
  if (w < 0.0001) w = l;
  double h = HeightOf(s, p2);
  if (h < 0.0001) h = w;
  p[0] = l;
  p[1] = w;
  p[2] = h;
  const Pt3D n = primitive_geometry::Normal(s);
  Pt3D onPlane;
  Pt3DProjectToPlane(&onPlane, p2, PrimitiveBodiesUnit(n), p0);
  // Puts the third point straight above or below the second at height h, on the side of the base
  // plane where it was.
  if (Pt3D* q2 = s->RefPts(2)) *q2 = p1 + primitive_geometry::ScaleTo(p2 - onPlane, h);
}

// The first two points are opposite corners of the base, so the sizes are half extents measured
// from the middle. Corners (0,0,0) and (8,4,0) with axes along x and y give radius 4 and ratio
// 0.5. The index arguments exist because prisms and pyramids store height, radius and ratio in
// other slots than cylinders and cones.
void DeriveRectangle(SolidClass* s, int radiusIndex, int ratioIndex, int heightIndex, double minRadius) {
  auto& p = s->data.params;
  const Pt3D p0 = primitive_geometry::Point(s, 0), m = primitive_geometry::Mid(p0, primitive_geometry::Point(s, 1));
  p[radiusIndex] = Extent(m, p0, s->data.xDir);
  p[ratioIndex] = p[radiusIndex] < 1e-6 ? 1.0 : Extent(m, p0, s->data.yDir) / p[radiusIndex];
  p[heightIndex] = HeightOf(s, primitive_geometry::Point(s, 2));
  // A third point almost in the base plane gives no height, so the radius is used for it.
  if (p[heightIndex] < minRadius) p[heightIndex] = p[radiusIndex];
}

// The points span the torus's box: d is the outer radius and the height is the tube's diameter.
// Corners (0,0,0) and (10,10,0) with height 2 give d 5, minor 1 and major 4. In both branches
// major plus minor equals d.
void DeriveTorus152(SolidClass* s) {
  auto& p = s->data.params;
  const Pt3D p0 = primitive_geometry::Point(s, 0), m = primitive_geometry::Mid(p0, primitive_geometry::Point(s, 1));
  const double ex = Extent(m, p0, s->data.xDir), ey = Extent(m, p0, s->data.yDir);
  const double d = ex < ey ? ex : ey;
  double h = HeightOf(s, primitive_geometry::Point(s, 2));
  if (h < 0.001) {
    h = d / 2;
    if (Pt3D* q2 = s->RefPts(2)) *q2 = primitive_geometry::Point(s, 1) + primitive_geometry::ScaleTo(primitive_geometry::Normal(s), h);
  }
  double minor = h / 2;
  // A tube thicker than the box allows is cut back to a quarter of d: with d 5 and height 6, the
  // minor radius 3 exceeds 2.5 and becomes 1.25, leaving a major radius of 3.75.
  if (d / 2 < minor) minor = d / 4;
  p[1] = minor;
  p[0] = d - minor;
}

void DeriveTorus151(SolidClass* s) {
  const Pt3D p0 = primitive_geometry::Point(s, 0), p1 = primitive_geometry::Point(s, 1);
  s->data.params[0] = Pt3DDistance(p0, p1);
  const Pt3D a = PrimitiveBodiesUnit(p1 - p0);
  const bool alongZ = std::abs(a.x) < 0.0001 && std::abs(a.y) < 0.0001 && std::abs(std::abs(a.z) - 1) < 0.0001;
  // The reference direction the normal keeps as close to as it can. It is z, unless the axis
  // itself runs along z, where the cross product would vanish and y takes over.
  const Pt3D r = alongZ ? Pt3D{0, 1, 0} : Pt3D{0, 0, 1};
  s->data.xDir = a;
  s->data.yDir = PrimitiveBodiesUnit(Pt3DCross(r, a));
}

void DeriveEllipsoid165(SolidClass* s) {
  auto& p = s->data.params;
  const Pt3D p0 = primitive_geometry::Point(s, 0), p1 = primitive_geometry::Point(s, 1);
  p[0] = Extent(p1, p0, s->data.xDir) / 2;
  p[1] = primitive_geometry::LineDistance(p1, p0, s->data.xDir) / 2;
  const double up = Extent(primitive_geometry::Point(s, 2), p1, PrimitiveBodiesUnit(primitive_geometry::Normal(s)));
  // A third point level with the second leaves the stored p[2] in force.
  if (up > 1e-6) p[2] = up / 2;
}

// Fills in what the construction mode leaves to the points.
void Derive(SolidClass* s) {
  auto& p = s->data.params;
  const int subtype = s->Header.SubType;
  const Pt3D p0 = primitive_geometry::Point(s, 0), p1 = primitive_geometry::Point(s, 1);
  switch (subtype) {
    case primitive_subtypes::kSphere + 1:
      p[0] = Pt3DDistance(p0, p1);
      break;
    case primitive_subtypes::kSphere + 2: {
      const double ex = Extent(p1, p0, s->data.xDir), ey = Extent(p1, p0, s->data.yDir);
      p[0] = ex < ey ? ex : ey;
      break;
    }
    case primitive_subtypes::kBlock + 1:
      p[2] = Pt3DDistance(p0, p1);
      // The two points are the ends of the block's axis, so only the height and frame come from
      // them; length and width stay as stored.
      Pt3DAxesFromDirection(p1 - p0, &s->data.xDir, &s->data.yDir);
      break;
    case primitive_subtypes::kBlock + 2:
      DeriveBlock122(s);
      break;
    case primitive_subtypes::kPyramid + 1:
    case primitive_subtypes::kPrism + 1:
      p[0] = Pt3DDistance(p0, p1);
      AxesFromDirection(s, p1 - p0);
      break;
    case primitive_subtypes::kPyramid + 2:
    case primitive_subtypes::kPrism + 2:
      DeriveRectangle(s, 1, 2, 0, 0.001);
      break;
    case primitive_subtypes::kCylinder + 1:
    case primitive_subtypes::kCone + 1:
      p[3] = Pt3DDistance(p0, p1);
      AxesFromDirection(s, p1 - p0);
      break;
    case primitive_subtypes::kCylinder + 2:
    case primitive_subtypes::kCone + 2:
      DeriveRectangle(s, 0, 1, 3, 0.001);
      // A cylinder's top radius follows its base, while a cone keeps the one it has stored.
      if (subtype == primitive_subtypes::kCylinder + 2) p[2] = p[0];
      break;
    case primitive_subtypes::kTorus + 1:
      DeriveTorus151(s);
      break;
    case primitive_subtypes::kTorus + 2:
      DeriveTorus152(s);
      break;
    case primitive_subtypes::kEllipsoid + 1:
      p[0] = Pt3DDistance(p0, p1);
      // Radii not given yet take the first one, which starts the ellipsoid off as a sphere.
      if (p[1] < 1e-6) p[1] = p[0];
      if (p[2] < 1e-6) p[2] = p[0];
      EllipsoidClass::UpdateAxes(s);
      break;
    case primitive_subtypes::kEllipsoid + 2:
      DeriveEllipsoid165(s);
      break;
    // The basic modes and the slab have nothing derived here and go on with their stored values.
    default:
      break;
  }
}

}  // namespace

namespace {

// Every mode reads its points; a solid without them has nothing to build.
bool HasItsPoints(const SolidClass* solid) {
  const int family = PrimitiveFamily(solid->Header.SubType);
  const int mode = PrimitiveMode(solid->Header.SubType);
  // In general mode 0 needs one point, mode 1 two and mode 2 three. The sphere's mode 2 is the
  // exception, as its box is given by two corners alone, and a slab needs three in any mode.
  const int needed = family == primitive_subtypes::kSlab ? 3 : family == primitive_subtypes::kSphere && mode == 2 ? 2 : mode + 1;
  return solid->Pts && solid->NumDefPts >= needed;
}

}  // namespace

bool PrimitiveCanRebuild(const SolidClass* solid) {
  // The table is compared with this file's function because the body can be made again here only
  // while that function is the registered one.
  return solid && PrimitiveFamily(solid->Header.SubType) >= 0 &&
         SolidRebuildGroupsTable().primitive == RebuildPrimitiveSolid && HasItsPoints(solid);
}

// The solid must not be null. Derive writes to it before the body is attempted, so a build the
// kernel refuses leaves the derived sizes and axes in place.
short RebuildPrimitiveSolid(SolidClass* solid) {
  const int family = PrimitiveFamily(solid->Header.SubType);
  if (family < 0) return -1;
  if (!HasItsPoints(solid)) {
    // A body read without its construction inputs stays as it was.
    if (GetAcisEntity(solid)) return 1;
    AcisReportOutcome(kern::Fail(kern::err::BadArgument, "The solid lacks its defining points."), solid, nullptr);
    return 0;
  }
  Derive(solid);
  switch (family) {
    case primitive_subtypes::kSphere: return AcisMakeSphere(solid);
    case primitive_subtypes::kSlab: return AcisMakeSlab(solid);
    case primitive_subtypes::kBlock: return AcisMakeBlock(solid);
    case primitive_subtypes::kPyramid: return AcisMakePyramid(solid);
    case primitive_subtypes::kPrism: return AcisMakePrism(solid);
    case primitive_subtypes::kCylinder:
    case primitive_subtypes::kCone: return AcisMakeCylinderCone(solid);
    case primitive_subtypes::kTorus: return AcisMakeTorus(solid);
    // Whatever family is not named above is built as an ellipsoid, so a new family needs its own
    // case.
    default: return AcisMakeEllipsoid(solid);
  }
}
