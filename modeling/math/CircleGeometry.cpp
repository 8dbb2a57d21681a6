/*
 * Finds circles and arcs in space and places points along them, with angles in degrees.
 * ThreePointCircle derives the plane's normal and leaves centre and radius to Circumcircle, while
 * ApproximateArc picks a start point and leaves the stepping to ArcPointsFromStart. The functions
 * that return short give 1 on success; on 0 their outputs are left unwritten.
 */
#include "math/CircleGeometry.h"

#include <cmath>

#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

Pt3D Unit(const Pt3D& v) { return v.Normalized(); }

}  // namespace

Pt3D CircleAxisFromNormal(const Pt3D& normal) {
  Pt3D a1, a2;
  Pt3DAxesFromDirection(normal, &a1, &a2);
  return a1;
}

// The arccosine gives 0 to 180 degrees without a sense of rotation, so larger sweeps need a third
// point, as in ThreePointArcSweep.
double ArcVertexAngle(const Pt3D* a, const Pt3D* b, const Pt3D* centre, short) {
  if (!a || !b || !centre) return 0;
  return MathAcos(Pt3DDot(Unit(*a - *centre), Unit(*b - *centre))) * kDegreesPerRadian;
}

double ThreePointArcSweep(Pt3D p0, const Pt3D* p1, Pt3D p2, const Pt3D* centre) {
  if (!p1 || !centre) return 0;
  const double a = ArcVertexAngle(&p0, &p2, centre, 0);
  const double b1 = ArcVertexAngle(&p0, p1, centre, 0);
  const double b2 = ArcVertexAngle(p1, &p2, centre, 0);
  // When p1 lies on the shorter arc, its two angles add up to a. With points at 0, 45 and 90
  // degrees, 45 + 45 gives 90; with p1 at 180 instead, 180 + 90 differs from 90 and the sweep is
  // 270.
  return std::fabs(b1 + b2 - a) < 0.0001 ? a : 360.0 - a;
}

short Circumcircle(Pt3D normal, Pt3D p0, const Pt3D* p1in, const Pt3D* p2in, Pt3D* outCentre, double* outRadius) {
  if (!p1in || !p2in) return 0;
  Pt3D p1 = *p1in, p2 = *p2in;
  if (Pt3DCollinear(p0, p1, p2)) return 0;
  // Worked in a frame whose z axis is the normal unless the plane is the
  // XY plane already.
  const bool framed = std::fabs(normal.z) < 0.9999;
  Xform3D toPlane, back;
  if (framed) {
    Pt3D x, y;
    if (!Pt3DAxesFromDirection(Unit(normal), &x, &y)) return 0;
    toPlane = Xform3D::FromColumns(x, y, Unit(normal));
    // The transpose of toPlane, which undoes it because the three axes are unit vectors at right
    // angles.
    back = Xform3D::FromColumns(Pt3D{x.x, y.x, Unit(normal).x}, Pt3D{x.y, y.y, Unit(normal).y},
                                Pt3D{x.z, y.z, Unit(normal).z});
    for (Pt3D* p : {&p0, &p1, &p2}) Xform3D::TransformPoint(p, *p, toPlane);
  }
  // Measured from p0, which makes ux and uy the offset to the centre and their length the radius.
  // For (0, 0), (2, 0) and (0, 2), d is 8 and the offset (1, 1).
  const double bx = p1.x - p0.x, by = p1.y - p0.y, cx = p2.x - p0.x, cy = p2.y - p0.y;
  const double d = 2 * (bx * cy - by * cx);
  if (std::fabs(d) <= 1e-8) return 0;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  Pt3D centre{p0.x + ux, p0.y + uy, p0.z};
  if (framed) Xform3D::TransformPoint(&centre, centre, back);
  if (outCentre) *outCentre = centre;
  if (outRadius) *outRadius = std::sqrt(ux * ux + uy * uy);
  return 1;
}

short ThreePointCircle(const Pt3D points[3], Pt3D* outCentre, double* outRadius, Pt3D* outNormal) {
  if (!points) return 0;
  const Pt3D n = Pt3DCross(points[2] - points[1], points[0] - points[1]);
  // Written as a negated comparison so that NaN lengths are refused too.
  if (!(n.Length() > 1e-14) || !(Unit(n).Length() > 1e-14)) return 0;
  const Pt3D normal = Unit(n);
  if (!Circumcircle(normal, points[0], &points[1], &points[2], outCentre, outRadius)) return 0;
  if (outNormal) *outNormal = normal;
  return 1;
}

short TangentArcCentre(Pt3D s, Pt3D e, Pt3D t, Pt3D* outCentre) {
  // The centre lies on the plane through s normal to the tangent, on the
  // bisecting plane of the chord and in the arc's plane.
  const Pt3D chord = e - s;
  const Pt3D mid = 0.5 * (s + e);
  const Pt3D n3 = Pt3DCross(t, chord);
  // Each row is a plane as a, b, c, d with ax + by + cz + d = 0.
  double r0[4] = {t.x, t.y, t.z, -Pt3DDot(t, s)};
  double r1[4] = {chord.x, chord.y, chord.z, -Pt3DDot(chord, mid)};
  double r2[4] = {n3.x, n3.y, n3.z, -Pt3DDot(n3, s)};
  // Scale-free singularity check: the three normals must span space.
  const double volume = std::fabs(Pt3DDot(Pt3DCross(t, chord), n3));
  // The volume equals (|t| |chord| sin)^2, so the limit is on the angle alone: tangent and chord
  // must differ by about 0.00001 radians, whatever their lengths.
  if (!(volume > 1e-10 * std::pow(t.Length() * chord.Length(), 2))) return 0;
  double* rows[3] = {r0, r1, r2};
  double x[3];
  if (!SolveLinearSystem(3, rows, x)) return 0;
  if (outCentre) *outCentre = Pt3D{x[0], x[1], x[2]};
  return 1;
}

void ArcPointsFromStart(const Pt3D* centre, const Pt3D* start, short count, double sweep, Pt3D normal, Pt3D* out) {
  if (!centre || !start || !out || count < 1) return;
  out[0] = *start;
  if (count < 2) return;
  Xform3D step;
  // The points span count - 1 gaps: 4 points over 90 degrees are 30 apart. Each is turned from the
  // one before, so rounding adds up along the row.
  Xform3DRotation(*centre, normal, sweep / (count - 1), &step);
  for (int i = 1; i < count; ++i) Xform3D::TransformPoint(&out[i], out[i - 1], step);
}

void ApproximateArc(const Pt3D* centre, double radius, const Pt3D* normal, int count, Pt3D* out) {
  if (!centre || !normal || !out || count < 2) return;
  // The start direction comes from the plane's own axes, so that every
  // normal, (1, 2, 3) too, has one.
  const Pt3D start = *centre + radius * CircleAxisFromNormal(*normal);
  // A full 360 brings the last point back onto the first: a count of 5 gives four corners and the
  // closing point.
  ArcPointsFromStart(centre, &start, static_cast<short>(count), 360.0, *normal, out);
}
