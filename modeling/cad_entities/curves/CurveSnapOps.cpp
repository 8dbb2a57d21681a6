/*
 * Answers snapping questions about lines and circles: length, point at a distance, closest point,
 * normal, tangent points and intersections. Queries that serve both kinds try GetCircleShape
 * first, which reduces a circle or arc to centre, radius, normal, start axis and a positive sweep
 * in degrees; otherwise the entity is cut into LineSegments. Angles are counted from the start
 * axis, so an arc covers 0 to Sweep. Intersections are gathered through CurveSnapOpsAdd, which
 * drops repeats and respects the caller's room.
 */
#include "cad_entities/curves/CurveSnapOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleIntersect.h"

namespace {

constexpr double kCurveSnapOpsPi = 3.14159265358979323846;
constexpr double kTiny = 1e-9;

struct CurveSnapOpsSegment {
  Pt3D a, b;
};

bool CurveSnapOpsIsLine(const EntData* e) { return e && e->Header.Kind == EntKind::kLine && e->HasPoints(); }

// The drawn segments of a line: consecutive points, or pairs for a set of
// separate segments (subtype 2).
std::vector<CurveSnapOpsSegment> LineSegments(const EntData* e) {
  std::vector<CurveSnapOpsSegment> out;
  if (!CurveSnapOpsIsLine(e)) return out;
  const int n = e->GetNumDefPoints();
  const int step = e->Header.SubType == 2 ? 2 : 1;
  // Four points give 0-1, 1-2 and 2-3, but with subtype 2 only 0-1 and 2-3. An odd last point of a
  // set of pairs is left out.
  for (int i = 0; i + 1 < n; i += step) {
    CurveSnapOpsSegment s{e->Pts[i], e->Pts[i + 1]};
    // Segments without length are dropped here, which lets later code divide by a segment's
    // length.
    if (Pt3DDistance(s.a, s.b) > kTiny) out.push_back(s);
  }
  return out;
}

// A vector too short to have a direction gives the zero vector, which callers detect by its
// length.
Pt3D CurveSnapOpsUnit(const Pt3D& v) {
  const double l = v.Length();
  return l > kTiny ? (1.0 / l) * v : Pt3D{};
}

// Counter-clockwise angle in [0, 360) of p about the shape's centre.
double CurveSnapOpsAngleOf(const CircleShape& s, const Pt3D& p) {
  // The normal and X axis must be perpendicular unit vectors. Turning the normal round turns this
  // axis too, and with it the sense in which angles grow.
  const Pt3D yAxis = Pt3DCross(s.Normal, s.XAxis);
  const Pt3D d = p - s.Center;
  double a = std::atan2(Pt3DDot(d, yAxis), Pt3DDot(d, s.XAxis)) * 180.0 / kCurveSnapOpsPi;
  if (a < 0) a += 360.0;
  return a;
}

bool OnArc(const CircleShape& s, const Pt3D& p) {
  if (s.Sweep >= 360.0) return true;
  const double a = CurveSnapOpsAngleOf(s, p);
  return a <= s.Sweep + 1e-7 || a >= 360.0 - 1e-7;
}

// The normal follows the order of the points, which run counter-clockwise about it. For (1,0,0),
// (0,1,0), (-1,0,0): n is (0,0,2), nn is 4, the bracket sums to (-8,0,0), and an eighth of it
// added to the first point gives the centre (0,0,0). Points in a line or coinciding give n near
// zero and false.
bool CircleThroughThree(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2, CircleShape* out) {
  const Pt3D u = p1 - p0, v = p2 - p0;
  const Pt3D n = Pt3DCross(u, v);
  const double nn = Pt3DDot(n, n);
  if (nn < 1e-18) return false;
  // Circumcentre: p0 + (|u|² (v × n) + |v|² (n × u)) / (2 |n|²).
  const Pt3D c = p0 + (1.0 / (2.0 * nn)) * (Pt3DDot(u, u) * Pt3DCross(v, n) + Pt3DDot(v, v) * Pt3DCross(n, u));
  out->Center = c;
  out->Normal = CurveSnapOpsUnit(n);
  out->Radius = Pt3DDistance(c, p0);
  out->XAxis = CurveSnapOpsUnit(p0 - c);
  out->Sweep = 360;
  return out->Radius > kTiny;
}

// Closest points of the line p + s·d and the line q + t·e; false when parallel.
bool LineLineParams(const Pt3D& p, const Pt3D& d, const Pt3D& q, const Pt3D& e, double* s, double* t) {
  const double a = Pt3DDot(d, d), b = Pt3DDot(d, e), c = Pt3DDot(e, e);
  const Pt3D w = p - q;
  const double dd = Pt3DDot(d, w), ee = Pt3DDot(e, w);
  const double den = a * c - b * b;
  // den is a·c times the squared sine of the angle between the lines, so the test does not depend
  // on the lengths of d and e. Lines within about 1e-6 radians count as parallel, and a zero
  // direction fails here too.
  if (std::fabs(den) <= 1e-12 * a * c) return false;
  *s = (b * ee - c * dd) / den;
  *t = (a * ee - b * dd) / den;
  return true;
}

// Lets distance tolerances grow with the coordinates, whose rounding grows likewise: 1e-7 becomes
// 1e-4 at a coordinate of 999. The added 1 keeps the tolerance above zero at the origin.
double Scale(const Pt3D& a, const Pt3D& b) {
  return 1.0 + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
}

// A crossing at a corner of a polyline is found by both segments that meet there; the distance
// test keeps it once. Points past the room are dropped silently, so the count never exceeds it.
void CurveSnapOpsAdd(const Pt3D& p, Pt3D* out, int room, int* count) {
  for (int i = 0; i < *count; ++i)
    if (Pt3DDistance(out[i], p) < 1e-9) return;
  if (*count < room) out[(*count)++] = p;
}

// Line p + s·d against segment (a, b): infinite says s is unbounded.
void LineSegment(const Pt3D& p, const Pt3D& d, bool infinite, const CurveSnapOpsSegment& seg, Pt3D* out, int room, int* count) {
  double s = 0, t = 0;
  const Pt3D e = seg.b - seg.a;
  if (!LineLineParams(p, d, seg.a, e, &s, &t)) return;
  constexpr double eps = 1e-9;
  // s and t are fractions of the two directions, so eps is relative to the length of each.
  if (t < -eps || t > 1 + eps || (!infinite && (s < -eps || s > 1 + eps))) return;
  const Pt3D x = p + s * d, y = seg.a + t * e;
  // The parameters belong to the closest points of two lines that may be skew in space; only when
  // those points coincide do the lines meet.
  if (Pt3DDistance(x, y) > 1e-7 * Scale(x, y)) return;
  CurveSnapOpsAdd(x, out, room, count);
}

// Line p + s·d against a circle.
void LineCircle(const Pt3D& p, const Pt3D& d, bool infinite, const CircleShape& c, Pt3D* out, int room, int* count) {
  const double dn = Pt3DDot(d, c.Normal);
  const double pn = Pt3DDot(p - c.Center, c.Normal);
  const double tol = 1e-7 * Scale(p, c.Center) * (1 + c.Radius);
  std::vector<double> params;
  // A line that crosses the circle's plane has one candidate, the crossing point, which must lie
  // at the radius. A line parallel to the plane goes on to the quadratic only when it lies in the
  // plane, otherwise params stays empty.
  if (std::fabs(dn) > 1e-9 * d.Length()) {
    const double s = -pn / dn;
    const Pt3D q = p + s * d;
    if (std::fabs(Pt3DDistance(q, c.Center) - c.Radius) <= tol) params.push_back(s);
  } else if (std::fabs(pn) <= tol) {
    // In the circle's plane: |p + s·d - c|² = r².
    const Pt3D w = p - c.Center;
    const double a = Pt3DDot(d, d), b = 2 * Pt3DDot(d, w), cc = Pt3DDot(w, w) - c.Radius * c.Radius;
    const double disc = b * b - 4 * a * cc;
    // A discriminant just below zero is a touching line spoilt by rounding; it is clamped to zero
    // and gives one point. For radius 1 about the origin, p (-2,1,0) and d (4,0,0): a is 16, b is
    // -16, cc is 4, the discriminant is 0, and s is 0.5 at (0,1,0).
    if (disc < -1e-12 * b * b) return;
    const double root = std::sqrt(std::max(0.0, disc));
    params.push_back((-b - root) / (2 * a));
    if (root > 0) params.push_back((-b + root) / (2 * a));
  }
  for (double s : params) {
    if (!infinite && (s < -1e-9 || s > 1 + 1e-9)) continue;
    const Pt3D q = p + s * d;
    if (OnArc(c, q)) CurveSnapOpsAdd(q, out, room, count);
  }
}

void CircleCircle(const CircleShape& a, const CircleShape& b, Pt3D* out, int room, int* count) {
  // Opposite normals pass, since the cross product vanishes for them as well. The next test
  // demands that both circles lie in the same plane.
  if (Pt3DCross(a.Normal, b.Normal).Length() > 1e-9) return;
  if (std::fabs(Pt3DDot(b.Center - a.Center, a.Normal)) > 1e-7 * Scale(a.Center, b.Center)) return;
  const double d = Pt3DDistance(a.Center, b.Center);
  // Circles with a common centre, equal ones included, give no points, nor do circles too far
  // apart or one inside the other.
  if (d < kTiny || d > a.Radius + b.Radius + 1e-9 || d < std::fabs(a.Radius - b.Radius) - 1e-9) return;
  // The distance from a's centre to the chord through both crossings, h being half that chord.
  // Radii of 5 with centres 6 apart give along 3 and h 4. For touching circles h is 0 and both
  // candidates fall together, so one is kept.
  const double along = (d * d + a.Radius * a.Radius - b.Radius * b.Radius) / (2 * d);
  const double h = std::sqrt(std::max(0.0, a.Radius * a.Radius - along * along));
  const Pt3D u = (1.0 / d) * (b.Center - a.Center);
  const Pt3D v = Pt3DCross(a.Normal, u);
  const Pt3D m = a.Center + along * u;
  for (const Pt3D& q : {m + h * v, m - h * v})
    if (OnArc(a, q) && OnArc(b, q)) CurveSnapOpsAdd(q, out, room, count);
}

}  // namespace

// Two sources feed the shape: a CircleClass gives its derived geometry, any other circle entity is
// worked out from its defining points by subtype. *out is written only on success.
bool GetCircleShape(const EntData* e, CircleShape* out) {
  if (!e || !out || e->Header.Kind != EntKind::kCircle || !e->HasPoints()) return false;
  if (const auto* circle = dynamic_cast<const CircleClass*>(e)) {
    // The circle's own derived geometry, its start where its curve starts.
    const CircleData& d = circle->GetCircleData();
    CircleShape s;
    Pt3D start;
    circle->KeyPointBySubtype(&start);
    s.Center = d.Center;
    s.Radius = d.Radius;
    // A negative angle is turned into a positive sweep about the opposite normal, from the same
    // start: -90 about +Z becomes 90 about -Z. The rest of the code can then rely on sweeps that
    // are not negative.
    s.Normal = d.Angle < 0 ? -1.0 * CurveSnapOpsUnit(d.Normal) : CurveSnapOpsUnit(d.Normal);
    s.XAxis = CurveSnapOpsUnit(start - d.Center);
    s.Sweep = std::min(std::fabs(d.Angle), 360.0);
    // Sweeps counted as full are set to exactly 360, the value at which OnArc stops testing
    // angles.
    if (IsFullSweep(d.Angle)) s.Sweep = 360;
    if (!(s.Radius > kTiny) || !std::isfinite(s.Radius) || s.XAxis.Length() <= kTiny || s.Normal.Length() <= kTiny)
      return false;
    *out = s;
    return true;
  }
  const int n = e->GetNumDefPoints();
  CircleShape s;
  // The subtype decides what the points mean: 2 is centre and a point on the circle, 3 is three
  // points on it, 7 is the two ends of a diameter, 6 and 9 are centre, start and end. Whatever a
  // case does not set keeps the value CircleShape starts with.
  switch (e->Header.SubType) {
    case 2:
      if (n < 2) return false;
      s.Center = e->Pts[0];
      s.Radius = Pt3DDistance(e->Pts[0], e->Pts[1]);
      break;
    case 3:
      if (n < 3 || !CircleThroughThree(e->Pts[0], e->Pts[1], e->Pts[2], &s)) return false;
      break;
    case 7:
      if (n < 2) return false;
      Pt3DLerp(0.5, e->Pts[0], e->Pts[1], &s.Center);
      s.Radius = Pt3DDistance(s.Center, e->Pts[0]);
      break;
    case 6:
    case 9: {
      if (n < 3) return false;
      s.Center = e->Pts[0];
      s.Radius = Pt3DDistance(e->Pts[0], e->Pts[1]);
      Pt3D start = e->Pts[1] - s.Center, end = e->Pts[2] - s.Center;
      start.z = 0;
      end.z = 0;
      if (start.Length() <= kTiny || end.Length() <= kTiny) return false;
      s.XAxis = CurveSnapOpsUnit(start);
      s.Sweep = CurveSnapOpsAngleOf(s, s.Center + end);
      // Start and end in the same direction measure as angle 0 and mean the whole circle, not an
      // empty arc.
      if (s.Sweep <= 1e-9) s.Sweep = 360;
      break;
    }
    default:
      return false;
  }
  if (!(s.Radius > kTiny) || !std::isfinite(s.Radius)) return false;
  *out = s;
  return true;
}

// Angle 0 is the start of the arc and s.Sweep its end. The angle is not held to the sweep, so
// callers that need a point on the arc test it themselves.
Pt3D CirclePointAt(const CircleShape& s, double degrees) {
  const double a = degrees * kCurveSnapOpsPi / 180.0;
  const Pt3D yAxis = Pt3DCross(s.Normal, s.XAxis);
  return s.Center + (s.Radius * std::cos(a)) * s.XAxis + (s.Radius * std::sin(a)) * yAxis;
}

double CircleSweepAngle(const EntData* circle) {
  CircleShape s;
  return GetCircleShape(circle, &s) ? s.Sweep : 0.0;
}

bool CircleArcEnds(const EntData* circle, Pt3D* start, Pt3D* end) {
  CircleShape s;
  if (!GetCircleShape(circle, &s)) return false;
  if (start) *start = CirclePointAt(s, 0);
  if (end) *end = CirclePointAt(s, s.Sweep);
  return true;
}

int CircleQuadrantPoints(const EntData* circle, Pt3D out[4]) {
  CircleShape s;
  if (!GetCircleShape(circle, &s)) return 0;
  // The quadrants of the circle's plane axes: the model's X and Y for
  // circles in the XY plane.
  CircleShape axes = s;
  const Pt3D x{1, 0, 0};
  // Model X flattened into the circle's plane. When the normal runs along X nothing is left of it,
  // and Y crossed with the normal serves instead: the normal (1,0,0) gives the axis (0,0,-1).
  axes.XAxis = Pt3DCross(s.Normal, x).Length() > 1e-9 ? CurveSnapOpsUnit(x - Pt3DDot(x, s.Normal) * s.Normal)
                                                        : CurveSnapOpsUnit(Pt3DCross(Pt3D{0, 1, 0}, s.Normal));
  int count = 0;
  for (int q = 0; q < 4; ++q) {
    const Pt3D p = CirclePointAt(axes, 90.0 * q);
    // Tested against s, not axes, because the arc's sweep counts from its own start. The points
    // found are packed to the front: an arc from 0 to 90 degrees in the XY plane gives two.
    if (OnArc(s, p)) out[count++] = p;
  }
  return count;
}

// Radius 2 with a sweep of 90 gives about 3.1416. Gaps between the separate segments of a line add
// nothing, and a curve that is neither kind gives 0.
double SnapCurveLength(const EntData* curve) {
  CircleShape s;
  if (GetCircleShape(curve, &s)) return s.Radius * s.Sweep * kCurveSnapOpsPi / 180.0;
  double length = 0;
  for (const CurveSnapOpsSegment& seg : LineSegments(curve)) length += Pt3DDistance(seg.a, seg.b);
  return length;
}

// The distance runs along the curve from its start. On a circle of radius 2, a distance of pi is
// 90 degrees. On segments of 3 and 4, a distance of 5 leaves 2 of the second, so the point is
// halfway along it. Negative, NaN and too long distances give false.
bool SnapCurvePointAtDistance(const EntData* curve, double distance, Pt3D* out) {
  if (!out || !(distance >= 0)) return false;
  CircleShape s;
  if (GetCircleShape(curve, &s)) {
    const double degrees = distance / s.Radius * 180.0 / kCurveSnapOpsPi;
    if (degrees > s.Sweep + 1e-9) return false;
    *out = CirclePointAt(s, degrees);
    return true;
  }
  double walked = 0;
  for (const CurveSnapOpsSegment& seg : LineSegments(curve)) {
    const double l = Pt3DDistance(seg.a, seg.b);
    if (distance <= walked + l) {
      Pt3DLerp((distance - walked) / l, seg.a, seg.b, out);
      return true;
    }
    walked += l;
  }
  return false;
}

bool SnapCurveClosestPoint(const EntData* curve, const Pt3D& p, Pt3D* foot, Pt3D* tangent) {
  CircleShape s;
  Pt3D bestFoot, bestTangent;
  if (GetCircleShape(curve, &s)) {
    Pt3D d = p - s.Center;
    d = d - Pt3DDot(d, s.Normal) * s.Normal;
    // A point on the circle's axis is equally far from the whole circle and has no angle, so the
    // start is taken.
    double a = d.Length() > kTiny ? CurveSnapOpsAngleOf(s, s.Center + d) : 0.0;
    if (!OnArc(s, CirclePointAt(s, a))) {
      // Off the arc: the nearer of its ends.
      const Pt3D e0 = CirclePointAt(s, 0), e1 = CirclePointAt(s, s.Sweep);
      a = Pt3DDistance(p, e0) <= Pt3DDistance(p, e1) ? 0.0 : s.Sweep;
    }
    bestFoot = CirclePointAt(s, a);
    bestTangent = CurveSnapOpsUnit(Pt3DCross(s.Normal, bestFoot - s.Center));
  } else {
    const std::vector<CurveSnapOpsSegment> segments = LineSegments(curve);
    if (segments.empty()) return false;
    double best = -1;
    for (const CurveSnapOpsSegment& seg : segments) {
      const Pt3D e = seg.b - seg.a;
      // The clamp keeps the foot on the segment: past either end, that end is the closest point.
      const double t = std::clamp(Pt3DDot(p - seg.a, e) / Pt3DDot(e, e), 0.0, 1.0);
      const Pt3D q = seg.a + t * e;
      const double d = Pt3DDistance(p, q);
      // With equal distances the earlier segment stays, so at a corner the tangent is that of the
      // segment leading into it.
      if (best < 0 || d < best) {
        best = d;
        bestFoot = q;
        bestTangent = CurveSnapOpsUnit(e);
      }
    }
  }
  if (foot) *foot = bestFoot;
  if (tangent) *tangent = bestTangent;
  return true;
}

bool SnapCurveNormal(const EntData* curve, Pt3D* normal) {
  CircleShape s;
  if (GetCircleShape(curve, &s)) {
    if (normal) *normal = s.Normal;
    return true;
  }
  if (!CurveSnapOpsIsLine(curve)) return false;
  const int n = curve->GetNumDefPoints();
  // The first point that is off the line through points 0 and 1 fixes the plane, and the order of
  // the points its sign. A straight line has no such point and gives false.
  for (int i = 2; i < n; ++i) {
    const Pt3D c = Pt3DCross(curve->Pts[1] - curve->Pts[0], curve->Pts[i] - curve->Pts[0]);
    if (c.Length() > 1e-9) {
      if (normal) *normal = CurveSnapOpsUnit(c);
      return true;
    }
  }
  return false;
}

int SnapCurveTangentPoints(const EntData* curve, const Pt3D& p, Pt3D* out, int room) {
  CircleShape s;
  if (!out || room <= 0 || !GetCircleShape(curve, &s)) return 0;
  Pt3D d = p - s.Center;
  d = d - Pt3DDot(d, s.Normal) * s.Normal;
  const double l = d.Length();
  // From a point on or inside the circle no tangent is taken. A point off the plane was replaced
  // by its projection above.
  if (l <= s.Radius + 1e-12) return 0;
  // The touching points lie at acos(r / l) either side of the direction to p.
  const double half = std::acos(s.Radius / l) * 180.0 / kCurveSnapOpsPi;
  const double toward = CurveSnapOpsAngleOf(s, s.Center + d);
  int count = 0;
  // With radius 1 and p at distance 2, half is 60, so a p seen at 30 degrees gives 90 and -30.
  // Adding 720 before fmod brings the second to 330.
  for (double a : {toward + half, toward - half}) {
    const Pt3D q = CirclePointAt(s, std::fmod(a + 720.0, 360.0));
    if (OnArc(s, q)) CurveSnapOpsAdd(q, out, room, &count);
  }
  return count;
}

// -1 means the pair is not handled here: an entity that is neither line nor circle, circles in
// planes that are not parallel, or a failed circle intersection. 0 means handled without a point,
// and also covers missing arguments or the same entity twice.
int IntersectLinesAndCircles(const EntData* a, const EntData* b, short extend, Pt3D* out, int room) {
  if (!a || !b || !out || room <= 0 || a == b) return 0;
  CircleShape ca, cb;
  const bool circleA = GetCircleShape(a, &ca), circleB = GetCircleShape(b, &cb);
  if (!(circleA || CurveSnapOpsIsLine(a)) || !(circleB || CurveSnapOpsIsLine(b))) return -1;
  int count = 0;
  auto* classA = dynamic_cast<CircleClass*>(const_cast<EntData*>(a));
  auto* classB = dynamic_cast<CircleClass*>(const_cast<EntData*>(b));
  Pt3D two[2];
  int found = 0;
  if (circleA && circleB) {
    if (Pt3DCross(ca.Normal, cb.Normal).Length() > 1e-9) return -1;
    if (classA && classB) {
      if (CircleCircleIntersect(classA, classB, &found, two) < 0) return -1;
      for (int i = 0; i < found; ++i) CurveSnapOpsAdd(two[i], out, room, &count);
    } else {
      CircleCircle(ca, cb, out, room, &count);
    }
    // Extension comes only after the drawn arcs have given nothing, so real crossings are never
    // mixed with extended ones.
    if (count == 0 && extend) {
      // Arcs that do not reach each other meet where their whole circles do.
      ca.Sweep = 360;
      cb.Sweep = 360;
      CircleCircle(ca, cb, out, room, &count);
    }
  } else if (circleA || circleB) {
    CircleClass* circle = circleA ? classA : classB;
    CircleShape shape = circleA ? ca : cb;
    // With extend the line runs on without end and the arc is its whole circle.
    if (extend) shape.Sweep = 360;
    // With extend, each segment of a polyline is lengthened by itself, so one line can add points
    // for several of its segments.
    for (const CurveSnapOpsSegment& seg : LineSegments(circleA ? b : a)) {
      if (circle) {
        const Pt3D ends[2] = {seg.a, seg.b};
        CircleLineIntersect(circle, ends, extend ? 1 : 0, &found, two);
        for (int i = 0; i < found; ++i) CurveSnapOpsAdd(two[i], out, room, &count);
      } else {
        LineCircle(seg.a, seg.b - seg.a, extend != 0, shape, out, room, &count);
      }
    }
  } else {
    const std::vector<CurveSnapOpsSegment> sa = LineSegments(a), sb = LineSegments(b);
    for (const CurveSnapOpsSegment& x : sa)
      for (const CurveSnapOpsSegment& y : sb) LineSegment(x.a, x.b - x.a, false, y, out, room, &count);
    // Limited to single segments because a polyline has no one endless line to extend.
    if (count == 0 && extend && a->GetNumDefPoints() == 2 && b->GetNumDefPoints() == 2 && sa.size() == 1 &&
        sb.size() == 1) {
      // Two single segments meet where their endless lines do.
      const CurveSnapOpsSegment& x = sa.front();
      const CurveSnapOpsSegment& y = sb.front();
      double s = 0, t = 0;
      if (LineLineParams(x.a, x.b - x.a, y.a, y.b - y.a, &s, &t)) {
        const Pt3D p = x.a + s * (x.b - x.a), q = y.a + t * (y.b - y.a);
        if (Pt3DDistance(p, q) <= 1e-7 * Scale(p, q)) CurveSnapOpsAdd(p, out, room, &count);
      }
    }
  }
  return count;
}

// The line is endless both ways and d may have any usable length, but an arc still counts only
// within its own sweep and a line only within its drawn segments.
int IntersectLineWithCurve(const Pt3D& p, const Pt3D& d, const EntData* curve, Pt3D* out, int room) {
  if (!out || room <= 0 || d.Length() <= kTiny) return 0;
  int count = 0;
  CircleShape c;
  if (GetCircleShape(curve, &c)) {
    LineCircle(p, d, true, c, out, room, &count);
  } else {
    for (const CurveSnapOpsSegment& seg : LineSegments(curve)) LineSegment(p, d, true, seg, out, room, &count);
  }
  return count;
}
