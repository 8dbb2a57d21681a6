/*
 * Computes normals, distances, projections, intersections, bounds and angles of points, lines and
 * planes. Larger queries are composed of smaller ones: Pt3DCollinear rests on Pt3DFootOnLine, and
 * PlaneTripleIntersect passes its planes to SolveLinearSystem. The one piece of shared state is
 * the view mapping, which SetViewPointMapping must install before segments or bounds can be taken
 * in view coordinates; without it those requests are logged and give up.
 */
#include "math/Pt3DGeometry.h"

#include <cmath>
#include <string>

#include "base/msglog.h"
#include "math/MathUtil.h"
#include "math/XformBuilders.h"

namespace {

// Rewrites points in place and answers whether that worked, so the callers in this file hand it
// copies.
ViewPointMapping gViewMapping = nullptr;

// The points in the current view's coordinates; false (logged) without a view.
bool MapIntoView(Pt3D* points, int count, const char* what) {
  if (gViewMapping && gViewMapping(points, count)) return true;
  MSGLOG_Warning((std::string(what) + ": no current view to map the points through").c_str(), __FILE__, __LINE__);
  return false;
}

double Coordinate(const Pt3D& p, int index) { return index == 0 ? p.x : index == 1 ? p.y : p.z; }

}  // namespace

void SetViewPointMapping(ViewPointMapping mapping) { gViewMapping = mapping; }

void Pt3DPlaneNormal(Pt3D* out, const Pt3D& origin, const Pt3D& a, const Pt3D& b) {
  if (!out) return;
  *out = Pt3DCross(a - origin, b - origin);
  out->Normalize();
}

// Takes the normal from two edges that both have length, so a quad with one collapsed edge still
// gets one: with p0 equal to p1 it comes from p1, p2, p3. The winding is the same in all three
// choices.
void Pt3DQuadNormal(Pt3D* out, const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, const Pt3D& p3) {
  if (Pt3DDistance(p1, p2) > 0 && Pt3DDistance(p0, p1) > 0)
    Pt3DPlaneNormal(out, p0, p1, p2);
  else if (Pt3DDistance(p1, p2) > 0 && Pt3DDistance(p2, p3) > 0)
    Pt3DPlaneNormal(out, p1, p2, p3);
  else
    Pt3DPlaneNormal(out, p2, p3, p0);
}

// This is a distance only for a unit normal, positive on the side the normal points to.
double Pt3DPlaneDistance(const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint) {
  return Pt3DDot(p - planePoint, normal);
}

double Pt3DSignedPlaneDistance(const Pt3D& p, const Pt3D& a, const Pt3D& origin, const Pt3D& b) {
  Pt3D n;
  Pt3DPlaneNormal(&n, origin, a, b);
  return Pt3DDot(p - origin, n);
}

void Pt3DProjectToPlane(Pt3D* out, const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint) {
  if (!out) return;
  Pt3D along;
  Pt3DScaleTo(&along, normal, Pt3DPlaneDistance(p, normal, planePoint));
  *out = p - along;
}

// The factor counts lengths of direction: v = (3,4,0) on (2,0,0) gives 6 / 4 = 1.5 and the vector
// (3,0,0).
double Pt3DProjectOnVector(const Pt3D& v, const Pt3D& direction, Pt3D* out) {
  const double l = Pt3DDot(direction, direction);
  const double f = l > MathTol::kLineDirection ? Pt3DDot(direction, v) / l : 0;
  if (out) *out = f * direction;
  return f;
}

double Pt3DDeterminant(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

// Solves x * r1 + y * r2 + z * r3 + r4 = 0, each vector holding one unknown's coefficients.
// Answers 1 with a solution, 0 when only the main determinant vanishes or some numerator stays
// nonzero beside it, and -1 when all four vanish; out is written only for 1.
short Solve3x3Cramer(const Pt3D& r1, const Pt3D& r2, const Pt3D& r3, const Pt3D& r4, Pt3D* out) {
  const double d = Pt3DDeterminant(r1, r2, r3);
  const double d1 = Pt3DDeterminant(r4, r2, r3), d2 = Pt3DDeterminant(r1, r4, r3), d3 = Pt3DDeterminant(r1, r2, r4);
  if (std::fabs(d) < MathTol::kCramer) {
    const bool inconsistent =
        std::fabs(d1) >= MathTol::kCramer || std::fabs(d2) >= MathTol::kCramer || std::fabs(d3) >= MathTol::kCramer;
    return inconsistent ? 0 : -1;
  }
  if (out) out->Set(-d1 / d, -d2 / d, -d3 / d);
  return 1;
}

short PlaneTripleIntersect(const double plane1[4], const double plane2[4], const double plane3[4], Pt3D* out) {
  if (!plane1 || !plane2 || !plane3 || !out) return 0;
  // SolveLinearSystem overwrites its rows, so it gets copies of the caller's planes.
  double rows[3][4];
  const double* planes[3] = {plane1, plane2, plane3};
  double* rowPointers[3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) rows[i][j] = planes[i][j];
    rowPointers[i] = rows[i];
  }
  double values[3];
  if (!SolveLinearSystem(3, rowPointers, values)) return 0;
  out->Set(values[0], values[1], values[2]);
  return 1;
}

bool Pt3DCoincide(const Pt3D& p, const Pt3D& q) {
  return std::fabs(p.x - q.x) < MathTol::kPoint && std::fabs(p.y - q.y) < MathTol::kPoint &&
         std::fabs(p.z - q.z) < MathTol::kPoint;
}

double Pt3DTriangleArea(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  return 0.5 * Pt3DCross(b - a, c - a).Length();
}

// The negated test makes NaN count as different. Angles do not wrap: 0 and 360 differ.
bool AngleDiffers(double a, double b) { return !(std::fabs(a - b) < 3.6e-5); }

// t runs from 0 at a to 1 at b and is not clamped, so the foot may lie beyond either end. For a =
// (0,0,0), b = (4,0,0), p = (1,3,0) it is 4 / 16 = 0.25 with foot (1,0,0). A point coinciding with
// an end snaps to it, and a line without usable length answers its start.
double Pt3DFootOnLine(const Pt3D& p, const Pt3D& a, const Pt3D& b, Pt3D* out) {
  Pt3D foot = a;
  double t = 0;
  if (Pt3DCoincide(p, a)) {
    foot = a;
  } else if (Pt3DCoincide(p, b)) {
    foot = b;
    t = 1;
  } else {
    const Pt3D d = b - a;
    const double l = Pt3DDot(d, d);
    if (l > MathTol::kLineDirection) t = Pt3DDot(d, p - a) / l;
    foot = a + t * d;
  }
  if (out) *out = foot;
  return t;
}

short Pt3DCollinear(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  if ((a - b).Length() < MathTol::kPoint || (c - b).Length() < MathTol::kPoint) return 1;
  Pt3D foot;
  Pt3DFootOnLine(b, a, c, &foot);
  return Pt3DDistance(b, foot) < MathTol::kPoint ? 1 : 0;
}

void Pt3DLinePlaneIntersect(Pt3D* out, const Pt3D& l, const Pt3D& d, const Pt3D& n, const Pt3D& q) {
  if (!out) return;
  const double s = Pt3DDot(n, d), c = Pt3DDot(n, l);
  // A line parallel to the plane leaves t at 0, so out becomes l and the caller is not told.
  const double t = std::fabs(s) > MathTol::kPoint ? (Pt3DDot(n, q) - c) / s : 0;
  *out = l + t * d;
}

short Pt3DSegmentPlaneCrossing(const Pt3D& p0, const Pt3D& p1, const Pt3D& q, const Pt3D& n, Pt3D* out) {
  const double d0 = Pt3DDot(p0 - q, n), d1 = Pt3DDot(p1 - q, n);
  auto sign = [](double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  // One end exactly on the plane still counts as a crossing; both ends on it do not. Differing
  // signs also keep the divisor below from being zero: heights 1 and -3 give t = 0.25.
  if (sign(d0) == sign(d1)) return 0;
  const double t = std::fabs(d0) / (std::fabs(d0) + std::fabs(d1));
  Pt3DLerp(t, p0, p1, out);
  return 1;
}

short Pt3DSegmentIntersect(const Pt3D points[4], Pt3D* out, double* params, short mode, short unbounded) {
  if (!points) return 0;
  const Pt3D &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
  if (out) *out = p0;
  // In the view the segments are compared by their view x and y; the point
  // found is still taken on the given segment.
  Pt3D q[4] = {p0, p1, p2, p3};
  if (mode == kSegmentsInView) {
    if (!MapIntoView(q, 4, "Pt3DSegmentIntersect")) return 0;
    mode = 3;
  } else if (mode == 0) {
    // Parallel segments make g vanish, and h then still gives the plane they share. With all four
    // points on one line both vanish and there is no answer.
    const Pt3D g = Pt3DCross(p1 - p0, p3 - p2), h = Pt3DCross(p1 - p0, p2 - p1);
    Pt3D n = g.Length() < h.Length() ? h : g;
    n.Normalize();
    if (n.Length() < MathTol::kCoarse) return 0;
    mode = Pt3DDominantAxis(n.x, n.y, n.z);
  }
  if (mode < 1 || mode > 3) return 0;
  const int u = mode == 1 ? 1 : 0;
  const int v = mode == 3 ? 1 : 2;
  const double a1 = Coordinate(q[1], u) - Coordinate(q[0], u), b1 = Coordinate(q[1], v) - Coordinate(q[0], v);
  const double a2 = Coordinate(q[2], u) - Coordinate(q[3], u), b2 = Coordinate(q[2], v) - Coordinate(q[3], v);
  const double c1 = Coordinate(q[0], u) - Coordinate(q[2], u), c2 = Coordinate(q[0], v) - Coordinate(q[2], v);
  const double det = a1 * b2 - b1 * a2;
  if (std::fabs(det) <= MathTol::kParallelSegments) return 0;
  // Solves p0 + e * (p1 - p0) = p2 + f * (p3 - p2) in the two chosen coordinates only, so segments
  // passing at different depths still meet. For (0,0)-(4,0) and (1,-1)-(1,3) det is -16 and both
  // parameters are 0.25.
  const double e = (c2 * a2 - c1 * b2) / det, f = (c1 * b1 - c2 * a1) / det;
  if (!unbounded) {
    // The slack is a fraction of the segment's length, not a distance.
    auto inside = [](double t) { return t >= -MathTol::kPoint && t <= 1.000001; };
    if (!inside(e) || !inside(f)) return 0;
  }
  if (out) *out = p0 + e * (p1 - p0);
  if (params) {
    params[0] = e;
    params[1] = f;
  }
  return 1;
}

void Pt3DNearestInArray(const Pt3D& p, const Pt3D* points, int count, Pt3D* out) {
  if (!points || count < 1 || !out) return;
  double best = MathTol::kHuge;
  int index = 0;
  for (int i = 0; i < count; ++i) {
    double d = 0;
    Pt3DDistanceOut(p, points[i], &d);
    // A tie keeps the earlier point; if nothing is nearer than 1e12, the first point is the
    // answer.
    if (d < best) {
      best = d;
      index = i;
    }
  }
  *out = points[index];
}

void Pt3DListBounds(const Pt3D* points, int count, short reset, int flags, Pt3D* min, Pt3D* max) {
  if (!points || count <= 0 || !min || !max) return;
  const bool inView = (flags & kBoundsInViewCoordinates) != 0;
  if (inView) {
    // The trial mapping comes before the reset, so without a view the caller's box stays as it
    // was.
    Pt3D first = points[0];
    if (!MapIntoView(&first, 1, "Pt3DListBounds")) return;
  }
  if (reset) {
    min->Set(MathTol::kHuge, MathTol::kHuge, MathTol::kHuge);
    max->Set(-MathTol::kHuge, -MathTol::kHuge, -MathTol::kHuge);
  }
  for (int i = 0; i < count; ++i) {
    Pt3D p = points[i];
    if (inView) gViewMapping(&p, 1);
    if (p.x < min->x) min->x = p.x;
    if (p.y < min->y) min->y = p.y;
    if (p.z < min->z) min->z = p.z;
    if (p.x > max->x) max->x = p.x;
    if (p.y > max->y) max->y = p.y;
    if (p.z > max->z) max->z = p.z;
  }
}

// Corners 0 to 3 run round the side at min y and 4 to 7 repeat that order at max y, so i and i + 4
// share an edge.
short BoxCorners(const Pt3D& min, const Pt3D& max, Pt3D* out) {
  if (!out) return 0;
  for (int face = 0; face < 2; ++face) {
    const double y = face ? max.y : min.y;
    Pt3D* c = out + 4 * face;
    c[0].Set(min.x, y, min.z);
    c[1].Set(max.x, y, min.z);
    c[2].Set(max.x, y, max.z);
    c[3].Set(min.x, y, max.z);
  }
  return 1;
}

short BoxFromCorners(const Pt3D* corners, Pt3D* min, Pt3D* max) {
  if (!corners || !min || !max) return 0;
  Pt3DListBounds(corners, 8, 1, 0, min, max);
  return 1;
}

// Ties go to the later axis: (1,1,0) answers 2, and a zero vector answers 3.
short Pt3DDominantAxis(double x, double y, double z) {
  short axis = 1;
  double largest = std::fabs(x);
  if (std::fabs(y) >= largest) {
    axis = 2;
    largest = std::fabs(y);
  }
  if (std::fabs(z) >= largest) axis = 3;
  return axis;
}

short Pt3DOrientation(const Pt3D& p, const Pt3D& o, const Pt3D& q, short axis) {
  const Pt3D u = p - o, w = q - o;
  if (axis == 0) {
    const Pt3D n = Pt3DCross(u, w).Normalized();
    axis = Pt3DDominantAxis(n.x, n.y, n.z);
  }
  double a = 0, b = 0;
  switch (axis) {
    case 1: a = u.y * w.z, b = w.y * u.z; break;
    // Taken in (x, z) order, so the sign is the opposite of the cross product's y.
    case 2: a = u.x * w.z, b = w.x * u.z; break;
    case 3: a = u.x * w.y, b = w.x * u.y; break;
    default: break;
  }
  return a > b ? 1 : a < b ? -1 : 0;
}

// The last case solves the dot product for zero: (1,2,4) gives (0,1,-0.5), as 2 - 2 = 0. The
// result need not have unit length.
void Pt3DPerpendicular(Pt3D* out, double a, double b, double c) {
  if (!out) return;
  if (std::fabs(a) <= MathTol::kPoint)
    out->Set(1, 0, 0);
  else if (std::fabs(b) < MathTol::kPoint)
    out->Set(0, 1, 0);
  else if (std::fabs(c) < MathTol::kPoint)
    out->Set(0, 0, 1);
  else
    out->Set(0, 1, -b / c);
}

double Pt3DAngleBetween(const Pt3D& u, const Pt3D& v) {
  return MathAcos(Pt3DDot(u.Normalized(), v.Normalized())) * kRadToDeg;
}

double Pt3DAngleDegrees(const Pt3D& a, const Pt3D& vertex, const Pt3D& b, const Pt3D& axis) {
  const Pt3D u = (a - vertex).Normalized(), w = (b - vertex).Normalized();
  const double angle = MathAcos(Pt3DDot(u, w)) * kRadToDeg;
  Xform3D r;
  Xform3DRotation(Pt3D(), axis, angle, &r);
  Pt3D turned;
  Xform3D::TransformPoint(&turned, u, r);
  // The arc cosine stops at 180, so the turn about axis is tried out: a miss means b lies the
  // other way round, and 90 becomes 270. This needs an axis perpendicular to both arms.
  return Pt3DDistance(turned, w) >= 0.001 ? 360 - angle : angle;
}

double Pt3DPlaneAngle(const Pt3D& direction) {
  const Pt3D d = direction.Normalized();
  const double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  double r = 0;
  // The smallest component is dropped and the angle measured in the other two: (0,1,1) gives 45 in
  // y and z.
  if (ax <= ay && ax <= az)
    r = MathAtan2(d.z, d.y);
  else if (ay <= ax && ay <= az)
    r = MathAtan2(d.z, d.x);
  else
    r = MathAtan2(d.y, d.x);
  return r * kRadToDeg;
}

void Pt3DToAzimuthElevation(const Pt3D& direction, double* azimuth, double* elevation) {
  if (!azimuth || !elevation) return;
  const Pt3D d = direction.Normalized();
  auto equals = [](double a, double b) { return !MathDiffersBy(a, b, MathTol::kZero); };
  // Straight up or down has no heading, so azimuth 0 is settled before the division by x.
  if (equals(d.z, 1) || equals(d.z, -1)) {
    *elevation = d.z > 0 ? 90 : -90;
    *azimuth = 0;
    return;
  }
  *elevation = MathAsin(d.z) * kRadToDeg;
  if (equals(d.x, 0)) {
    *azimuth = d.y > 0 ? 90 : 270;
  } else if (equals(d.y, 0)) {
    *azimuth = d.x > 0 ? 0 : 180;
  } else {
    *azimuth = MathAtan(d.y / d.x) * kRadToDeg;
    // The arc tangent covers only -90 to 90: (-1,1,0) gives -45 and becomes 135, (1,-1,0) becomes
    // 315.
    if (d.x < 0)
      *azimuth += 180;
    else if (d.y < 0)
      *azimuth += 360;
  }
}

void Pt3DFromAzimuthElevation(Pt3D* out, double azimuth, double elevation) {
  if (!out) return;
  const double a = azimuth * kDegToRad, e = elevation * kDegToRad;
  out->Set(MathCos(e) * MathCos(a), MathSin(a) * MathCos(e), MathSin(e));
}

bool Pt3DInTriangle(const Pt3D& point, const Pt3D triangle[3]) {
  constexpr double kSmallestArea = 0.0001;
  const Pt3D& a = triangle[0];
  const Pt3D normal = Pt3DCross(triangle[1] - a, triangle[2] - a);
  const double twiceArea = normal.Length();
  if (!(twiceArea / 2 >= kSmallestArea)) return false;
  // Each edge sees the point on the same side as the triangle's inside.
  for (int i = 0; i < 3; ++i) {
    const Pt3D& from = triangle[i];
    const Pt3D& to = triangle[(i + 1) % 3];
    // Only a negative side rejects, so edges and corners are inside. An offset along the normal
    // does not change the product, so height over the plane is ignored.
    if (Pt3DDot(Pt3DCross(to - from, point - from), normal) < 0) return false;
  }
  return true;
}
