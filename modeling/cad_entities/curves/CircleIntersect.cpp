/*
 * Intersects circles and arcs with circles and lines by reducing the problem to two dimensions.
 * FrameOf puts the origin at the first circle's centre with z along its normal; the points are
 * solved in u and v and carried back by ToModel. The solutions belong to full circles, so OnCurve
 * then drops those outside an arc's sweep, except where the line routine is told to extend.
 */
#include "cad_entities/curves/CircleIntersect.h"

#include <cmath>

#include "cad_entities/curves/CircleClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kInPlane = 0.00001;
// How far a line may pass from the circle and still count as touching it.
constexpr double kTouch = 1e-7;

struct PlaneFrame {
  Pt3D origin, x, y, z;
  Pt3D ToModel(double u, double v) const { return origin + u * x + v * y; }
};

PlaneFrame FrameOf(const CircleClass& c) {
  PlaneFrame f;
  f.origin = c.GetCircleData().Center;
  f.z = c.GetCircleData().Normal.Normalized();
  Pt3DAxesFromDirection(f.z, &f.x, &f.y);
  return f;
}

// The parameter itself is not wanted, only whether the point belongs to the curve.
bool OnCurve(CircleClass* c, const Pt3D& p) { return CircleArcParamOfPoint(c, &p, nullptr, 1) != 0; }

bool Differ(const Pt3D& a, const Pt3D& b, double tol) {
  return std::fabs(a.x - b.x) >= tol || std::fabs(a.y - b.y) >= tol || std::fabs(a.z - b.z) >= tol;
}

}  // namespace

short CircleCircleIntersect(CircleClass* c1, CircleClass* c2, int* outCount, Pt3D out[2]) {
  if (outCount) *outCount = 0;
  if (!c1 || !c2 || !outCount || !out) return 0;
  const CircleData& a = c1->GetCircleData();
  const CircleData& b = c2->GetCircleData();
  // The absolute value lets opposite normals count as parallel; 0.9999 allows a tilt of about 0.8
  // degrees.
  if (std::fabs(Pt3DDot(a.Normal.Normalized(), b.Normal.Normalized())) < 0.9999) return -1;
  const PlaneFrame f = FrameOf(*c1);
  const Pt3D d = b.Center - a.Center;
  const double dx = Pt3DDot(d, f.x), dy = Pt3DDot(d, f.y);
  const double q = dx * dx + dy * dy;
  // Concentric circles leave here, before q is used as a divisor.
  if (q < 1e-7) return 0;
  const double r1 = a.Radius, r2 = b.Radius;
  // k is the share of the centre-to-centre vector at which the common chord crosses it, and h the
  // half chord in the same unit. Radii 5 and 5 with centres 6 apart along x give k = 0.5 and h =
  // 0.667, so the points are (3, 4) and (3, -4).
  const double k = ((r1 * r1 - r2 * r2) / q + 1) / 2;
  const double h2 = r1 * r1 / q - k * k;
  // At tangency rounding can push h2 just below zero; clamping keeps the root real and lets both
  // points fall together.
  const double h = h2 > 1e-14 ? std::sqrt(h2) : 0;
  const double dist = std::sqrt(q);
  // Circles touching from outside within 1e-6 skip the apart test, which would refuse them for a
  // gap over 1e-7.
  if (!(std::fabs(r1 + r2 - dist) < 1e-6)) {
    if (r1 + 1e-7 < dist - r2) return 0;
    if (r1 - 1e-7 > dist + r2) return 0;
  }
  const Pt3D p1 = f.ToModel(k * dx - h * dy, k * dy + h * dx);
  const Pt3D p2 = f.ToModel(k * dx + h * dy, k * dy - h * dx);
  int count = 0;
  if (OnCurve(c1, p1) && OnCurve(c2, p1)) out[count++] = p1;
  // Nearly equal points, as at a tangency, are reported once.
  if (Pt3DDistance(p1, p2) > 0.0001 && OnCurve(c1, p2) && OnCurve(c2, p2)) out[count++] = p2;
  *outCount = count;
  return 1;
}

short CircleLineIntersect(CircleClass* circle, const Pt3D line[2], short extend, int* outCount, Pt3D out[2]) {
  if (outCount) *outCount = 0;
  if (!circle || !line || !outCount || !out) return 0;
  const CircleData& c = circle->GetCircleData();
  const PlaneFrame f = FrameOf(*circle);
  const Pt3D& pa = line[0];
  const Pt3D& pb = line[1];
  const double za = Pt3DDot(pa - f.origin, f.z), zb = Pt3DDot(pb - f.origin, f.z);
  if (std::fabs(za) > kInPlane || std::fabs(zb) > kInPlane) {
    // A line out of the circle's plane crosses the plane once at most: the
    // crossing is the only candidate (a line parallel to the plane has none).
    if (std::fabs(za - zb) < 1e-12) return 0;
    // Heights of 2 and -2 above the plane give u = 0.5, the middle of the segment.
    const double u = za / (za - zb);
    if (!extend && (u < 0 || u > 1)) return 0;
    const Pt3D p = pa + u * (pb - pa);
    if (std::fabs(Pt3DDistance(p, c.Center) - c.Radius) > 1e-5) return 0;
    if (!extend && !OnCurve(circle, p)) return 0;
    out[0] = p;
    *outCount = 1;
    return 1;
  }
  const double ax = Pt3DDot(pa - f.origin, f.x), ay = Pt3DDot(pa - f.origin, f.y);
  const double bx = Pt3DDot(pb - f.origin, f.x), by = Pt3DDot(pb - f.origin, f.y);
  const double dx = bx - ax, dy = by - ay;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 1e-6) return 0;
  const double cs = dx / length, sn = dy / length;
  // The signed distance of the line from the centre and the half chord.
  const double p = ax * sn - ay * cs;
  const double w = c.Radius * c.Radius - p * p;
  // w is a difference of squares, and near the rim R² - p² is about 2R(R - p), so this is kTouch
  // turned into the unit of w.
  const double tolerance = 2 * c.Radius * kTouch;
  if (w < -tolerance) return 0;
  const double h = w > 0 ? std::sqrt(w) : 0;
  // For the line y = 3 running towards +x, p is -3 and the foot (0, 3); a radius of 5 gives h = 4
  // and the points (-4, 3) and (4, 3).
  const double fx = p * sn, fy = -p * cs;  // foot of the centre on the line
  const Pt3D p1 = f.ToModel(fx - h * cs, fy - h * sn);
  const Pt3D p2 = f.ToModel(fx + h * cs, fy + h * sn);
  const bool touching = h <= kTouch;
  if (extend) {
    // A line that misses reports nothing, one that touches one point.
    out[0] = p1;
    if (touching) {
      *outCount = 1;
      return 1;
    }
    out[1] = p2;
    *outCount = 2;
    return 1;
  }
  int count = 0;
  for (int k = 0; k < 2; ++k) {
    const Pt3D& q = k == 0 ? p1 : p2;
    if (k == 1 && (touching || !Differ(p1, p2, 1e-6))) break;
    // The tiny slack keeps a meeting exactly at a segment end from being lost to rounding.
    const double u = Pt3DFootOnLine(q, pa, pb, nullptr);
    if (u >= -1e-12 && u <= 1 + 1e-12 && OnCurve(circle, q)) out[count++] = q;
  }
  *outCount = count;
  return count ? 1 : 0;
}
