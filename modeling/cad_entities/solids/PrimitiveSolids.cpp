/*
 * Constructs the primitive solids and reads back their centres, axes and radii. Apart from a slab
 * without an outline, a constructor sets the subtype and defining points, then the frame and
 * sizes, and calls Rebuild last, so the body is made from finished data. The subtype is the
 * family's first number plus the mode, and the readers use it to decide whether a value comes from
 * the points or from data.params. The slots of data.params have a different meaning in different
 * families, so an index can't be carried from one family to another.
 */
#include "cad_entities/solids/PrimitiveSolids.h"

#include <cmath>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"

namespace primitive_geometry {

Pt3D Normal(const SolidClass* solid) { return Pt3DCross(solid->data.xDir, solid->data.yDir); }

// A negative length reverses the direction. The length test comes first because the division below
// has no other guard against a zero vector, such as the normal of a frame with parallel axes.
Pt3D WithLength(Pt3D v, double length) {
  const double l = std::sqrt(Pt3DDot(v, v));
  if (l < 1e-14) return {0, 0, length};
  return (length / l) * v;
}

Pt3D ScaleTo(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

Pt3D Mid(const Pt3D& a, const Pt3D& b) { return 0.5 * (a + b); }

// The line is given to the foot search as two points, a and a + d, so d needs a direction but its
// length doesn't scale the result.
double LineDistance(const Pt3D& m, const Pt3D& a, const Pt3D& d) {
  Pt3D foot;
  Pt3DFootOnLine(m, a, a + d, &foot);
  return Pt3DDistance(m, foot);
}

// A missing point can't be told from one that lies at the origin. Callers that must know the
// difference check Pts and NumDefPts themselves, as ComputeAxes does.
Pt3D Point(const SolidClass* solid, int i) {
  if (!solid->Pts || i < 0 || i >= solid->NumDefPts) return {};
  return solid->Pts[i];
}

}  // namespace primitive_geometry

// Returns the start of the three-wide range that holds s: 161 gives 160 and 164 gives 163, while
// 133 and the assembly's 45 give -1. The cone and ellipsoid ranges touch at 162 and 163, so
// neither can grow. The slab has a single subtype and is tested by equality.
int PrimitiveFamily(int s) {
  if (s >= 100 && s <= 102) return primitive_subtypes::kSphere;
  if (s == primitive_subtypes::kSlab) return primitive_subtypes::kSlab;
  for (int first : {primitive_subtypes::kBlock, primitive_subtypes::kPyramid, primitive_subtypes::kPrism, primitive_subtypes::kCylinder, primitive_subtypes::kTorus, primitive_subtypes::kCone, primitive_subtypes::kEllipsoid})
    if (s >= first && s <= first + 2) return first;
  return -1;
}

// Subtype 161 has family 160 and so mode 1; the slab gives mode 0. The family is tested first
// because subtracting -1 would turn an unknown subtype into s + 1.
int PrimitiveMode(int s) {
  const int family = PrimitiveFamily(s);
  return family < 0 ? -1 : s - family;
}

namespace {

// The third point of the mode-2 constructors: p1 raised by h along the
// frame's normal (nothing when the frame has no normal).
Pt3D HeightPoint(const Pt3D& p1, double h, const Pt3D* xdir, const Pt3D* ydir) {
  // Both directions must be non-null here, although SetFrame accepts null. Their order decides the
  // side: with x and y as the axes, p1 (4, 2, 0) and h 3 give (4, 2, 3), and swapping them gives
  // (4, 2, -3).
  return p1 + primitive_geometry::ScaleTo(Pt3DCross(*xdir, *ydir), h);
}

// A null direction keeps the axis the solid already has.
void SetFrame(SolidClass* s, const Pt3D* xdir, const Pt3D* ydir) {
  if (xdir) s->data.xDir = *xdir;
  if (ydir) s->data.yDir = *ydir;
}

// Leaves Rebuild to the caller, which still has sizes and often a frame to set. An empty list
// skips AssignPoints and leaves the solid's points as they were.
void Setup(SolidClass* s, std::uint8_t subtype, std::vector<Pt3D> points) {
  s->Header.SetSubType(subtype);
  if (!points.empty()) s->AssignPoints(points.data(), static_cast<int>(points.size()));
}

// Default point sets of the constructors by subtype.
std::vector<Pt3D> DefaultPoints(int count) {
  // The count must be from 0 to 3, as it is used unchecked as an end offset into the array;
  // CountByMode gives 1 to 3.
  const Pt3D all[] = {{0, 0, 0}, {0.5, 0.5, 0}, {0, 0, 0.5}};
  return {all, all + count};
}

// For the pyramid, 130 gives 1 point, 131 gives 2 and 132 gives 3. A subtype outside the family
// also gives 3, so this doesn't validate its input.
int CountByMode(std::uint8_t subtype, int family) { return subtype == family ? 1 : subtype == family + 1 ? 2 : 3; }

}  // namespace

// Sphere.

SphereClass::SphereClass() {
  Setup(this, primitive_subtypes::kSphere, {{0, 0, 0}});
  data.params[0] = 0.5;
  Rebuild();
}

SphereClass::SphereClass(std::uint8_t subtype) {
  if (subtype == primitive_subtypes::kSphere) {
    Setup(this, subtype, {{0, 0, 0}});
    data.params[0] = 0.5;
  } else {
    // No radius is stored for these modes, because GetCenterAndRadius derives it from the points
    // and not from params[0].
    Setup(this, subtype, {{0, 0, 0}, {0.5, 0, 0}});
  }
  Rebuild();
}

SphereClass::SphereClass(Pt3D centre, double radius) {
  Setup(this, primitive_subtypes::kSphere, {centre});
  data.params[0] = radius;
  Rebuild();
}

// The second argument is an offset, not a position. Centre (1, 0, 0) with offset (0, 3, 4) stores
// the surface point (1, 3, 4), from which the radius reads back as 5.
SphereClass::SphereClass(Pt3D centre, Pt3D toSurface) {
  Setup(this, primitive_subtypes::kSphere + 1, {centre, centre + toSurface});
  Rebuild();
}

SphereClass::SphereClass(Pt3D cornerA, Pt3D cornerB, OnRectangle) {
  Setup(this, primitive_subtypes::kSphere + 2, {cornerA, cornerB});
  Rebuild();
}

// Results are gathered in locals and written at the end, so a false return leaves both outputs
// untouched. Either output may be null, which GetCenter and GetRadius rely on.
bool SphereClass::GetCenterAndRadius(const SolidClass* solid, Pt3D* centre, double* radius) {
  Pt3D c;
  double r = 0;
  switch (solid->Header.SubType) {
    case primitive_subtypes::kSphere:
      c = primitive_geometry::Point(solid, 0);
      r = solid->data.params[0];
      break;
    case primitive_subtypes::kSphere + 1:
      c = primitive_geometry::Point(solid, 0);
      r = Pt3DDistance(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
      break;
    case primitive_subtypes::kSphere + 2: {
      const Pt3D m = primitive_geometry::Mid(primitive_geometry::Point(solid, 0), primitive_geometry::Point(solid, 1));
      // The middle of the rectangle is measured against the two sides that meet at the first
      // corner; each distance is half the rectangle's extent across that side.
      const double d1 = primitive_geometry::LineDistance(m, primitive_geometry::Point(solid, 0), solid->data.xDir);
      const double d2 = primitive_geometry::LineDistance(m, primitive_geometry::Point(solid, 0), solid->data.yDir);
      // The shorter half extent wins, so the sphere stays within the rectangle, and the centre is
      // raised by r so that it rests on the plane. With x and y as the axes, corners (0, 0, 0) and
      // (4, 2, 0) give distances 1 and 2, hence radius 1 and centre (2, 1, 1).
      r = d1 >= d2 ? d2 : d1;
      c = m + primitive_geometry::ScaleTo(primitive_geometry::Normal(solid), r);
      break;
    }
    default:
      return false;
  }
  if (centre) *centre = c;
  if (radius) *radius = r;
  return true;
}

// The result of the reader is ignored, so a subtype outside the sphere modes gives the default
// point; GetRadius gives 0 in the same case.
Pt3D SphereClass::GetCenter() const {
  Pt3D c;
  GetCenterAndRadius(this, &c, nullptr);
  return c;
}

double SphereClass::GetRadius() const {
  double r = 0;
  GetCenterAndRadius(this, nullptr, &r);
  return r;
}

// Slab.

SlabClass::SlabClass() { Header.SetSubType(primitive_subtypes::kSlab); }

SlabClass::SlabClass(int count, const Pt3D* outline, double thickness, double angle) {
  Header.SetSubType(primitive_subtypes::kSlab);
  Pt3D normal;
  // The subtype is set before this exit, so a rejected outline still leaves a solid marked as a
  // slab.
  if (count < 3 || !outline || !Pt3DPolygonNormal(outline, count, &normal)) return;
  std::vector<Pt3D> points(outline, outline + count);
  // A square given as four corners is stored as five points, the last repeating the first. If the
  // ends are already within the tolerance, the outline is stored as given.
  if (Pt3DDistance(points.front(), points.back()) > 0.001) points.push_back(points.front());
  AssignPoints(points.data(), static_cast<int>(points.size()));
  normal.Normalize();
  // For a slab yDir holds the reversed outline normal, not an axis in the base plane as in the
  // mode 2 frames. The cross product of xDir and yDir is therefore not the outline's normal here.
  data.yDir = normal.Negated();
  data.params[0] = thickness;
  data.params[1] = angle;
  Rebuild();
}

// Block.

BlockClass::BlockClass(std::uint8_t subtype) {
  const Pt3D all[] = {{0, 0, 0}, {0.5, 0, 0}, {0, 0, 0.5}};
  const int count = CountByMode(subtype, primitive_subtypes::kBlock);
  Setup(this, subtype, {all, all + count});
  data.params[0] = data.params[1] = data.params[2] = 0.5;
  Rebuild();
}

// Block sizes are stored as length, width, height in params[0] to params[2].
BlockClass::BlockClass(const Pt3D* p0, double length, double width, double height) {
  Setup(this, primitive_subtypes::kBlock, {*p0});
  data.params[0] = length;
  data.params[1] = width;
  data.params[2] = height;
  Rebuild();
}

BlockClass::BlockClass(const Pt3D* p0, const Pt3D* p1, double length, double width) {
  Setup(this, primitive_subtypes::kBlock + 1, {*p0, *p1});
  data.params[0] = length;
  data.params[1] = width;
  // The height follows from the two points, so the stored size and the points agree; anything that
  // moves a point later has to update this slot too.
  data.params[2] = Pt3DDistance(*p0, *p1);
  Rebuild();
}

// The base comes from the two corners and the frame, so of the three sizes only the height is
// written here.
BlockClass::BlockClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir) {
  Setup(this, primitive_subtypes::kBlock + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  data.params[2] = height;
  Rebuild();
}

// Pyramid.

PyramidClass::PyramidClass() {
  Setup(this, primitive_subtypes::kPyramid, {{0, 0, 0}});
  data.S1 = 6;
  data.params[0] = data.params[1] = data.params[2] = 1;
  Rebuild();
}

PyramidClass::PyramidClass(std::uint8_t subtype) {
  Setup(this, subtype, DefaultPoints(CountByMode(subtype, primitive_subtypes::kPyramid)));
  data.S1 = 6;
  data.params[0] = data.params[1] = data.params[2] = 1;
  data.params[3] = 0;
  Rebuild();
}

// Pyramid and prism share the slots height, radius, ratio in params[0] to params[2], with the
// number of sides in S1; the pyramid adds the top radius in params[3]. Cylinder and cone order
// theirs differently, see SetRound.
PyramidClass::PyramidClass(Pt3D centre, double radius, double height, std::int16_t sides) {
  Setup(this, primitive_subtypes::kPyramid, {centre});
  data.S1 = sides;
  data.params[0] = height;
  data.params[1] = radius;
  data.params[2] = 1;
  data.params[3] = 0;
  Rebuild();
}

PyramidClass::PyramidClass(const Pt3D* p0, const Pt3D* p1, double radius, std::int16_t sides) {
  Setup(this, primitive_subtypes::kPyramid + 1, {*p0, *p1});
  data.S1 = sides;
  data.params[0] = Pt3DDistance(*p0, *p1);
  data.params[1] = radius;
  data.params[2] = 1;
  data.params[3] = 0;
  Rebuild();
}

PyramidClass::PyramidClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir,
                           std::int16_t sides) {
  Setup(this, primitive_subtypes::kPyramid + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  data.S1 = sides;
  data.params[0] = height;
  data.params[2] = 1;
  data.params[3] = 0;
  Rebuild();
}

// Prism.

namespace {
// The ratio is the first radius over the second: 4 and 2 give 2. Cylinder and cone use the inverse
// sense, second over first. Only the ratio is stored, so a second radius of 0 is kept as a ratio
// of 1, meaning equal radii.
double PrismRatio(double r, double r2) { return r2 == 0 ? 1.0 : r / r2; }
}  // namespace

PrismClass::PrismClass() {
  Setup(this, primitive_subtypes::kPrism, {{0, 0, 0}});
  data.S1 = 6;
  data.params[0] = data.params[1] = data.params[2] = 1;
  Rebuild();
}

PrismClass::PrismClass(std::uint8_t subtype) {
  Setup(this, subtype, DefaultPoints(CountByMode(subtype, primitive_subtypes::kPrism)));
  data.S1 = 6;
  data.params[0] = data.params[1] = data.params[2] = 1;
  Rebuild();
}

PrismClass::PrismClass(Pt3D centre, double radius, double radius2, double height, std::int16_t sides) {
  Setup(this, primitive_subtypes::kPrism, {centre});
  data.S1 = sides;
  data.params[0] = height;
  data.params[1] = radius;
  data.params[2] = PrismRatio(radius, radius2);
  Rebuild();
}

PrismClass::PrismClass(const Pt3D* p0, const Pt3D* p1, double radius, double radius2, std::int16_t sides) {
  Setup(this, primitive_subtypes::kPrism + 1, {*p0, *p1});
  data.S1 = sides;
  // As with the pyramid, the height in this mode is the distance between the two axis points.
  data.params[0] = Pt3DDistance(*p0, *p1);
  data.params[1] = radius;
  data.params[2] = PrismRatio(radius, radius2);
  Rebuild();
}

PrismClass::PrismClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir,
                       std::int16_t sides) {
  Setup(this, primitive_subtypes::kPrism + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  data.S1 = sides;
  data.params[0] = height;
  data.params[1] = 1;
  data.params[2] = 1;
  Rebuild();
}

// Cylinder and cone share the centre readers.

namespace {

// The subtraction is done in int, so a subtype below the family gives a negative mode and falls
// through to the default point instead of wrapping around.
Pt3D BaseCenter(const SolidClass* s, int family) {
  const int mode = s->Header.SubType - family;
  if (mode == 0 || mode == 1) return primitive_geometry::Point(s, 0);
  if (mode == 2) return primitive_geometry::Mid(primitive_geometry::Point(s, 0), primitive_geometry::Point(s, 1));
  return {};
}

Pt3D TopCenter(const SolidClass* s, int family) {
  const int mode = s->Header.SubType - family;
  // WithLength is used and not ScaleTo, so a frame without a normal still raises the top along
  // world Z instead of dropping the height.
  const Pt3D up = primitive_geometry::WithLength(primitive_geometry::Normal(s), s->data.params[3]);
  if (mode == 0) return primitive_geometry::Point(s, 0) + up;
  // Here the top is the second defining point itself, so params[3] has no influence on it. For
  // corners (0, 0, 0) and (4, 2, 0) in mode 2 with height 3 and x and y as the axes, the base
  // centre is (2, 1, 0) and the top centre (2, 1, 3).
  if (mode == 1) return primitive_geometry::Point(s, 1);
  if (mode == 2) return primitive_geometry::Mid(primitive_geometry::Point(s, 0), primitive_geometry::Point(s, 1)) + up;
  return {};
}

// Slot order for cylinder and cone: radius, ratio, top radius, height. The ratio multiplies a
// radius to give the one in the other direction, so 1 means circular.
void SetRound(SolidClass* s, double r, double ratio, double top, double h) {
  s->data.params[0] = r;
  s->data.params[1] = ratio;
  s->data.params[2] = top;
  s->data.params[3] = h;
}

}  // namespace

CylinderClass::CylinderClass() {
  Setup(this, primitive_subtypes::kCylinder, {{0, 0, 0}});
  SetRound(this, 1, 1, 1, 1);
  Rebuild();
}

CylinderClass::CylinderClass(std::uint8_t subtype) {
  Setup(this, subtype, DefaultPoints(CountByMode(subtype, primitive_subtypes::kCylinder)));
  data.xDir = {1, 0, 0};
  data.yDir = {0, 1, 0};
  SetRound(this, 0.5, 1, 0.5, 0.5);
  Rebuild();
}

CylinderClass::CylinderClass(Pt3D centre, double radius, double topRadius, double height) {
  Setup(this, primitive_subtypes::kCylinder, {centre});
  SetRound(this, radius, 1, topRadius, height);
  Rebuild();
}

CylinderClass::CylinderClass(const Pt3D* p0, const Pt3D* p1, double radius, double topRadius) {
  Setup(this, primitive_subtypes::kCylinder + 1, {*p0, *p1});
  SetRound(this, radius, 1, topRadius, Pt3DDistance(*p0, *p1));
  Rebuild();
}

CylinderClass::CylinderClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir) {
  Setup(this, primitive_subtypes::kCylinder + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  data.params[1] = 1;
  data.params[3] = height;
  Rebuild();
}

Pt3D CylinderClass::GetBaseCenter() const { return BaseCenter(this, primitive_subtypes::kCylinder); }
Pt3D CylinderClass::GetTopCenter() const { return TopCenter(this, primitive_subtypes::kCylinder); }

ConeClass::ConeClass() {
  Setup(this, primitive_subtypes::kCone, {{0, 0, 0}});
  SetRound(this, 1, 1, 1, 1);
  Rebuild();
}

ConeClass::ConeClass(std::uint8_t subtype) {
  Setup(this, subtype, DefaultPoints(CountByMode(subtype, primitive_subtypes::kCone)));
  data.xDir = {1, 0, 0};
  data.yDir = {0, 1, 0};
  SetRound(this, 0.5, 1, 0, 0.5);
  Rebuild();
}

ConeClass::ConeClass(Pt3D centre, double radius, double height) {
  Setup(this, primitive_subtypes::kCone, {centre});
  // A top radius of 0 brings the cone to a point.
  SetRound(this, radius, 1, 0, height);
  Rebuild();
}

// The height isn't stored in this mode; GetTopCenter returns the apex point directly.
ConeClass::ConeClass(const Pt3D* p0, const Pt3D* apex, double radius) {
  Setup(this, primitive_subtypes::kCone + 1, {*p0, *apex});
  data.params[0] = radius;
  data.params[1] = 1;
  data.params[2] = 0;
  Rebuild();
}

ConeClass::ConeClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir) {
  Setup(this, primitive_subtypes::kCone + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  data.params[1] = 1;
  data.params[3] = height;
  Rebuild();
}

Pt3D ConeClass::GetBaseCenter() const { return BaseCenter(this, primitive_subtypes::kCone); }
Pt3D ConeClass::GetTopCenter() const { return TopCenter(this, primitive_subtypes::kCone); }

// Torus.

TorusClass::TorusClass() {
  Setup(this, primitive_subtypes::kTorus, {{0, 0, 0}});
  data.params[0] = 0.5;
  data.params[1] = 0.125;
  Rebuild();
}

// A subtype outside the torus modes leaves the list empty, so Setup assigns no points.
TorusClass::TorusClass(std::uint8_t subtype) {
  std::vector<Pt3D> points;
  if (subtype == primitive_subtypes::kTorus) points = {{0, 0, 0}};
  else if (subtype == primitive_subtypes::kTorus + 1) points = {{0, 0, 0}, {0.5, 0, 0}};
  else if (subtype == primitive_subtypes::kTorus + 2) points = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0.5}};
  Setup(this, subtype, points);
  data.params[0] = 0.5;
  data.params[1] = 0.125;
  Rebuild();
}

TorusClass::TorusClass(Pt3D centre, double major, double minor) {
  Setup(this, primitive_subtypes::kTorus, {centre});
  data.params[0] = major;
  data.params[1] = minor;
  Rebuild();
}

TorusClass::TorusClass(Pt3D centre, Pt3D toMajorCircle) {
  Setup(this, primitive_subtypes::kTorus + 1, {centre, centre + toMajorCircle});
  data.params[0] = Pt3DDistance(centre, centre + toMajorCircle);
  // The tube radius isn't asked for and is set to a quarter of the major radius: an offset of
  // length 2 gives radii 2 and 0.5.
  data.params[1] = 0.25 * data.params[0];
  Rebuild();
}

TorusClass::TorusClass(const Pt3D* p0, const Pt3D* p1, double height, const Pt3D* xdir, const Pt3D* ydir) {
  Setup(this, primitive_subtypes::kTorus + 2, {*p0, *p1, HeightPoint(*p1, height, xdir, ydir)});
  SetFrame(this, xdir, ydir);
  // Both radii come from the height alone, in the same four to one proportion as the mode 1
  // constructor: height 0.5 gives 2 and 0.5.
  data.params[0] = 4 * height;
  data.params[1] = height;
  Rebuild();
}

Pt3D TorusClass::GetNormal() const { return primitive_geometry::Normal(this).Normalized(); }

Pt3D TorusClass::GetCenter() const {
  switch (Header.SubType) {
    case primitive_subtypes::kTorus:
    case primitive_subtypes::kTorus + 1:
      return primitive_geometry::Point(this, 0);
    case primitive_subtypes::kTorus + 2: {
      const Pt3D n = primitive_geometry::Normal(this);
      // With unit, perpendicular axes this is the height of the third point above the base, and
      // its sign tells the side. Points (0, 0, 0), (1, 1, 0) and (1, 1, 0.5) give 0.5 and a centre
      // of (0.5, 0.5, 0.25).
      const double h = Pt3DDot(primitive_geometry::Point(this, 2) - primitive_geometry::Point(this, 0), n);
      return primitive_geometry::Mid(primitive_geometry::Point(this, 0), primitive_geometry::Point(this, 1)) + primitive_geometry::WithLength(n, h / 2);
    }
    default:
      return {};
  }
}

bool TorusClass::GetCenterAndRadii(Pt3D* centre, double* major, double* minor) const {
  // Tested before anything is written, because GetCenter answers a foreign subtype with the
  // default point and couldn't signal the failure.
  if (Header.SubType < primitive_subtypes::kTorus || Header.SubType > primitive_subtypes::kTorus + 2) return false;
  if (centre) *centre = GetCenter();
  if (major) *major = GetMajorRadius();
  if (minor) *minor = GetMinorRadius();
  return true;
}

// Ellipsoid.

EllipsoidClass::EllipsoidClass() {
  Setup(this, primitive_subtypes::kEllipsoid, {{0, 0, 0}});
  data.params[0] = data.params[1] = data.params[2] = 1;
  Rebuild();
}

EllipsoidClass::EllipsoidClass(std::uint8_t subtype) {
  std::vector<Pt3D> points;
  if (subtype == primitive_subtypes::kEllipsoid + 1) points = {{0, 0, 0}, {0, 0, 1}};
  else if (subtype == primitive_subtypes::kEllipsoid + 2) points = {{0, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  else points = {{0, 0, 0}};
  Setup(this, subtype, points);
  data.params[0] = data.params[1] = data.params[2] = 1;
  Rebuild();
}

EllipsoidClass::EllipsoidClass(Pt3D centre, double a, double b, double c) {
  Setup(this, primitive_subtypes::kEllipsoid, {centre});
  // NaN is not greater than 0 either.
  data.params[0] = a > 0 ? a : 1;
  data.params[1] = b > 0 ? b : 1;
  data.params[2] = c > 0 ? c : 1;
  Rebuild();
}

EllipsoidClass::EllipsoidClass(Pt3D axis, Pt3D centre, double b, double c) {
  Setup(this, primitive_subtypes::kEllipsoid + 1, {centre, centre + axis});
  data.params[0] = axis.Length();
  data.params[1] = b;
  data.params[2] = c;
  // Must follow Setup, since the frame is computed from the two points, and come before Rebuild.
  // The frame also depends on the work plane current at this moment.
  UpdateAxes(this);
  Rebuild();
}

EllipsoidClass::EllipsoidClass(Pt3D p0, Pt3D p1, Pt3D p2, const Pt3D* axes) {
  Setup(this, primitive_subtypes::kEllipsoid + 2, {p0, p1, p2});
  data.params[0] = data.params[1] = data.params[2] = 1;
  SetAxes(axes);
  Rebuild();
}

Pt3D primitive_geometry::EllipsoidCenter(const SolidClass* s) {
  if (!s->Pts || s->NumDefPts <= 0) return {};
  // In this mode the centre lies above the middle of the base corners by params[2]. Corners (0, 0,
  // 0) and (1, 1, 0) with params[2] of 1 and a normal along Z give the midpoint of (0, 0, 0) and
  // (1, 1, 2), which is (0.5, 0.5, 1).
  if (s->Header.SubType == primitive_subtypes::kEllipsoid + 2)
    return primitive_geometry::Mid(primitive_geometry::Point(s, 0), primitive_geometry::Point(s, 1) + primitive_geometry::WithLength(primitive_geometry::Normal(s), 2 * s->data.params[2]));
  return primitive_geometry::Point(s, 0);
}

Pt3D EllipsoidClass::GetCenter() const { return primitive_geometry::EllipsoidCenter(this); }

// The first axis runs from point 0 to point 1, and the other two complete a right-handed frame
// around it. The subtype isn't checked, and a false return leaves the outputs untouched.
bool EllipsoidClass::ComputeAxes(const SolidClass* solid, Pt3D* x, Pt3D* y, Pt3D* z) {
  if (!solid || !solid->Pts || solid->NumDefPts < 2) return false;
  Pt3D ax = primitive_geometry::Point(solid, 1) - primitive_geometry::Point(solid, 0);
  ax.Normalize();
  // Without a work plane the world Z and Y directions stand in.
  const Pt3D planeNormal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D planeY = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
  Pt3D ay = Pt3DCross(planeNormal, ax);
  // An axis almost parallel to the plane normal makes the cross product too short to give a
  // direction, so the plane's Y axis is used instead. Without a work plane, an axis along Z gives
  // a second axis of (1, 0, 0) and a third of (0, 1, 0).
  if (ay.Length() < 0.001) ay = Pt3DCross(planeY, ax);
  ay.Normalize();
  Pt3D az = Pt3DCross(ax, ay);
  az.Normalize();
  if (x) *x = ax;
  if (y) *y = ay;
  if (z) *z = az;
  return true;
}

// On failure the solid keeps its frame. It doesn't rebuild, so the caller has to do that
// afterwards.
bool EllipsoidClass::UpdateAxes(SolidClass* solid) {
  Pt3D axes[3];
  if (!ComputeAxes(solid, &axes[0], &axes[1], &axes[2])) return false;
  solid->SetAxes(axes);
  return true;
}
