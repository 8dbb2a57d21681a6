/*
 * Answers questions about outlines, polylines and triangles held as plain point arrays.
 * PolygonArea, PointInPolygon3D and the tangent construction first turn the figure so that its
 * normal lies along z, then work in x and y. The two polygon functions do this in the shared
 * scratch points, so a call overwrites what the scratch held. The clean-up functions edit the
 * caller's array in place and report the new length.
 */
#include "math/PlaneQueries.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "base/msglog.h"
#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"
#include "math/ScratchPoints.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kAreaTolerance = 0.0001;
constexpr double kXYTolerance = 1e-6;

double ManhattanLength(const Pt3D& e) { return std::fabs(e.x) + std::fabs(e.y) + std::fabs(e.z); }

Pt3D Flat(const Pt3D& p) { return {p.x, p.y, 0}; }

}  // namespace

// The first usable edge is the reference, and later edges are tried until one is not parallel to
// it: for (0,0,0), (1,0,0), (2,0,0), (2,1,0) the second edge gives a zero cross product and the
// third gives (0,0,1). The sign follows that first turn, so an outline starting with a reflex turn
// gets the opposite normal.
short Pt3DPolygonNormal(const Pt3D* points, int count, Pt3D* normal) {
  if (!points || !normal || count < 3) return 0;
  bool haveFirst = false;
  Pt3D first;
  for (int i = 0; i < count - 1; ++i) {
    const Pt3D e = points[i + 1] - points[i];
    if (ManhattanLength(e) <= MathTol::kWeight) continue;
    if (!haveFirst) {
      first = e.Normalized();
      haveFirst = true;
      continue;
    }
    *normal = Pt3DCross(first, e);
    if (normal->Length() > MathTol::kWeight) {
      normal->Normalize();
      return 1;
    }
  }
  return 0;
}

double PolygonArea(const Pt3D* points, const Pt3D* normal, int count) {
  if (!points || count <= 0 || count > kScratchPointCount) return 0;
  Pt3D* flat = MathScratchPoints();
  for (int i = 0; i < count; ++i) flat[i] = points[i];
  Pt3D n;
  if (normal)
    n = *normal;
  else if (!Pt3DPolygonNormal(flat, count, &n))
    return 0;
  Xform3D::TransformPoints(count, flat, Xform3D::FromAxes(n, {0, 0, 1}));
  // Signed area between the edge and the x axis. The square (0,0), (1,0), (1,1), (0,1) sums to -1,
  // all of it from the edge running back at y = 1.
  auto edgeArea = [](const Pt3D& p, const Pt3D& q) {
    return (q.x - p.x) * 0.5 * (q.y - p.y) + (q.x - p.x) * p.y;
  };
  double sum = 0;
  for (int i = 0; i < count - 1; ++i) sum += edgeArea(flat[i], flat[i + 1]);
  if (Pt3DDistance(flat[count - 1], flat[0]) > 0.001) sum += edgeArea(flat[count - 1], flat[0]);
  return sum;
}

short Pt3DNearPolyline(const Pt3D* points, int count, const Pt3D& point, double tolerance) {
  if (!points) return 0;
  for (int i = 0; i < count - 1; ++i) {
    Pt3D foot;
    const double t = Pt3DFootOnLine(point, points[i], points[i + 1], &foot);
    // A segment counts only where the foot falls between its ends, so a point just past the end of
    // a lone segment is not near it, whatever the tolerance.
    if (t >= 0 && t <= 1 && Pt3DDistance(point, foot) <= tolerance) return 1;
  }
  return 0;
}

short Pt3DSimplifyPolyline(double tolerance, Pt3D* points, int count, int* newCount) {
  if (!points || count < 0) return 0;
  // Shortcuts are measured against this untouched copy; measuring against the shrinking line would
  // let small deviations add up from pass to pass.
  std::vector<Pt3D> reference;
  try {
    reference.assign(points, points + count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  int n = count;
  bool removed = true;
  while (removed && n > 1) {
    removed = false;
    for (int i = 1; i < n - 1;) {
      // Dropping the tip between two equal neighbours would leave a segment of no length.
      if (Pt3DCoincide(points[i - 1], points[i + 1])) {
        ++i;
        continue;
      }
      Pt3D mid;
      Pt3DLerp(0.5, points[i - 1], points[i + 1], &mid);
      // The point goes when the middle of the shortcut past it lies near the original line; i then
      // stays, as the next point has moved into its place.
      if (Pt3DNearPolyline(reference.data(), count, mid, tolerance)) {
        for (int j = i; j < n - 1; ++j) points[j] = points[j + 1];
        --n;
        removed = true;
      } else {
        ++i;
      }
    }
  }
  if (newCount) *newCount = n;
  return 1;
}

short Pt3DRemoveDuplicates(Pt3D* points, int count, int* newCount) {
  if (!points || count <= 0) return 0;
  if (newCount) *newCount = 0;
  int kept = 1;
  for (int i = 1; i < count; ++i)
    if (!Pt3DCoincide(points[i], points[kept - 1])) points[kept++] = points[i];
  if (newCount) *newCount = kept;
  return 1;
}

short ChainSegmentPairs(Pt3D* points, int count) {
  if (!points) return 0;
  for (int q = 0; q + 4 < count; q += 2) {
    const Pt3D end = points[q + 1];
    double best = MathTol::kHuge;
    int nearest = -1;
    bool nearestIsEnd = false;
    // Looks for the free segment end closest to the current one. A segment met by its second point
    // is reversed as it moves up: (2,0)-(1,0) following (0,0)-(1,0) is stored as (1,0)-(2,0).
    for (int s = q + 2; s < count - 1; s += 2) {
      const double toStart = Pt3DDistance(end, points[s]);
      if (toStart < best) {
        best = toStart;
        nearest = s;
        nearestIsEnd = false;
      }
      const double toEnd = Pt3DDistance(end, points[s + 1]);
      if (toEnd < best) {
        best = toEnd;
        nearest = s;
        nearestIsEnd = true;
      }
    }
    if (nearest < 0) continue;
    const Pt3D start = points[nearest], finish = points[nearest + 1];
    const Pt3D displacedStart = points[q + 2], displacedEnd = points[q + 3];
    if (!nearestIsEnd) {
      points[nearest] = displacedStart;
      points[nearest + 1] = displacedEnd;
      points[q + 2] = start;
      points[q + 3] = finish;
    } else {
      points[nearest] = displacedEnd;
      points[nearest + 1] = displacedStart;
      points[q + 2] = finish;
      points[q + 3] = start;
    }
  }
  return 1;
}

short CircleTangentPoints(const Pt3D& normal, const Pt3D& centre, double radius, const Pt3D& point, Pt3D out[2]) {
  if (!out) return 0;
  const Xform3D m = Xform3D::Multiply(Xform3D().Translate(-centre.x, -centre.y, -centre.z),
                                      Xform3D::FromAxes(normal, {0, 0, 1}));
  Pt3D p;
  Xform3D::TransformPoint(&p, point, m);
  const double d2 = p.x * p.x + p.y * p.y;
  if (d2 < 0.0001 || std::sqrt(d2) < radius) return 0;
  // The tangent points are p * t plus or minus w times the perpendicular of p. For radius 3 and p
  // = (5, 0), t is 0.36 and w is 0.48, giving (1.8, 2.4) and (1.8, -2.4).
  const double t = radius * radius / d2;
  // On the circle itself t is about 1, and rounding can push the difference below zero.
  const double w = std::sqrt(std::fabs(t - t * t));
  Xform3D back;
  Xform3DInverse(m, &back);
  Xform3D::TransformPoint(&out[0], {p.x * t - p.y * w, p.y * t + p.x * w, 0}, back);
  Xform3D::TransformPoint(&out[1], {p.x * t + p.y * w, p.y * t - p.x * w, 0}, back);
  return 1;
}

double TriangleArea3D(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  return Pt3DCross(c - b, a - b).Length() / 2;
}

// Clockwise corners give a positive value: (1,0), (0,0), (0,1) give 0.5.
double TriangleAreaXY(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  return ((a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x)) / 2;
}

short PointInTriangle3D(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  const double area = TriangleArea3D(a, b, c);
  if (area < kAreaTolerance) return 0;
  // The parts add up to the whole only within the triangle: for (0,0), (2,0), (0,2) with area 2,
  // the point (0.5,0.5) gives 0.5 + 1 + 0.5, but (2,2) gives 6.
  const double parts[3] = {TriangleArea3D(a, b, p), TriangleArea3D(b, c, p), TriangleArea3D(c, a, p)};
  if (parts[0] >= kAreaTolerance && parts[1] >= kAreaTolerance && parts[2] >= kAreaTolerance)
    return parts[0] + parts[1] + parts[2] - area < kAreaTolerance ? 1 : 0;
  const Pt3D* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (int i = 0; i < 3; ++i) {
    if (parts[i] >= kAreaTolerance) continue;
    const double t = Pt3DFootOnLine(p, *edges[i][0], *edges[i][1], nullptr);
    // The limits are strict, so a corner answers 0 here, whereas PointInTriangleXY answers 2 for
    // it.
    return t > 0 && t < 1 ? 2 : 0;
  }
  return 0;
}

short PointInTriangleXY(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  const double e = kXYTolerance;
  if ((p.x < a.x - e && p.x < b.x - e && p.x < c.x - e) || (p.x > a.x + e && p.x > b.x + e && p.x > c.x + e) ||
      (p.y < a.y - e && p.y < b.y - e && p.y < c.y - e) || (p.y > a.y + e && p.y > b.y + e && p.y > c.y + e))
    return 0;
  const double area = std::fabs(TriangleAreaXY(a, b, c));
  if (area < 1e-8) return 0;
  const double parts[3] = {std::fabs(TriangleAreaXY(a, b, p)), std::fabs(TriangleAreaXY(b, c, p)),
                           std::fabs(TriangleAreaXY(c, a, p))};
  const Pt3D* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (int i = 0; i < 3; ++i) {
    if (parts[i] >= e) continue;
    // z is dropped because the areas ignored it; with it the foot could shift along a sloping
    // edge.
    const double t = Pt3DFootOnLine(Flat(p), Flat(*edges[i][0]), Flat(*edges[i][1]), nullptr);
    return t > -e && t < 1 + e ? 2 : 0;
  }
  return parts[0] + parts[1] + parts[2] - area < e ? 1 : 0;
}

short PointInPolygon3D(const PolygonPointQuery& query) {
  const int n = query.count;
  if (!query.polygon || n <= 0 || n > kScratchPointCount) return 0;
  if (!query.normal) {
    MSGLOG_Warning("PointInPolygon3D: no current view, a polygon without a normal cannot be tested", __FILE__,
                   __LINE__);
    return 0;
  }
  const Xform3D m = Xform3D::FromAxes(*query.normal, {0, 0, 1});
  Pt3D p;
  Xform3D::TransformPoint(&p, query.point, m);
  Pt3D* flat = MathScratchPoints();
  for (int i = 0; i < n; ++i) flat[i] = query.polygon[i];
  Xform3D::TransformPoints(n, flat, m);
  Pt3D min, max;
  Pt3DListBounds(flat, n, 1, 0, &min, &max);
  // z is not compared, so a point off the plane is judged by its projection along the normal.
  if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return 0;
  const Pt3D rayEnd = p + Pt3D(3 * (max.x - min.x), 0, 0);
  std::vector<Pt3D> crossings;
  for (int i = 0; i < n; ++i) {
    const Pt3D segments[4] = {flat[i], flat[(i + 1) % n], p, rayEnd};
    Pt3D crossing;
    if (!Pt3DSegmentIntersect(segments, &crossing, nullptr, 3, 0)) continue;
    bool known = false;
    // A ray through a shared corner meets two edges at one point, which counts once.
    for (const Pt3D& c : crossings) known = known || Pt3DCoincide(c, crossing);
    if (!known) crossings.push_back(crossing);
  }
  return crossings.size() % 2 == 1 ? 1 : 0;
}
