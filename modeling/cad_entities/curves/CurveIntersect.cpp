/*
 * Finds where two curves meet, how close they come and whether their ends touch. IntersectCurves
 * sends a pair to segment arithmetic, to closed forms for lines and circles, or to kernel edges,
 * and tries lengthened or completed shapes when asked to extend and nothing was found.
 * CurveCurveClosestPoints builds on it, falling back to the kernel's distance and then to
 * sampling. The contact functions compare curve ends first and then drop ends onto the other curve
 * through FootOn. Meetings go through Add, which merges near duplicates and respects the caller's
 * room.
 */
#include "cad_entities/curves/CurveIntersect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "kernel/CurveRelations.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

namespace {

// How close two kernel edges must come to meet.
constexpr double kMeetTolerance = 1e-6;
// Meetings closer than this are one.
constexpr double kCurveIntersectSamePoint = 1e-6;
constexpr double kOnCurve = 0.00001;
constexpr int kClosestSamples = 300;

Pt3D FromKern(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

bool IsLine(const EntData* e) { return e && e->Header.Kind == EntKind::kLine && e->HasPoints(); }
bool IsPolygon(const EntData* e) { return e && e->Header.Kind == EntKind::kPolygon; }
bool IsPointEntity(const EntData* e) { return e && e->Header.Kind == EntKind::kPoint && e->HasPoints(); }

// A point that falls within the merging distance of a stored one is dropped, so a crossing at a
// shared corner counts once. Points beyond the room are dropped as well, and count never exceeds
// it.
void Add(const Pt3D& p, Pt3D* out, int room, int* count) {
  for (int i = 0; i < *count; ++i)
    if (Pt3DDistance(out[i], p) < kCurveIntersectSamePoint) return;
  if (*count < room) out[(*count)++] = p;
}

struct Segment {
  Pt3D a, b;
};

// The drawn segments: a line's defining points (pairs for separate
// segments), a polygon's outline.
std::vector<Segment> SegmentsOf(const EntData* e) {
  std::vector<Segment> out;
  if (IsLine(e)) {
    // Four points give the segments 0-1 and 2-3 with step 2, but 0-1, 1-2 and 2-3 with step 1.
    const int step = e->Header.SubType == 2 ? 2 : 1;
    for (int i = 0; i + 1 < e->GetNumDefPoints(); i += step) out.push_back({e->Pts[i], e->Pts[i + 1]});
  } else if (IsPolygon(e) && e->DispPts) {
    for (int i = 0; i + 1 < e->NumDispPts; ++i) {
      const DPt3D& p = e->DispPts[i];
      const DPt3D& q = e->DispPts[i + 1];
      out.push_back({Pt3D{p.x, p.y, p.z}, Pt3D{q.x, q.y, q.z}});
    }
  }
  return out;
}

// The meeting of two bounded segments in space.
bool SegmentsMeet(const Segment& x, const Segment& y, Pt3D* at) {
  const Pt3D d = x.b - x.a, e = y.b - y.a, w = x.a - y.a;
  const double a = Pt3DDot(d, d), b = Pt3DDot(d, e), c = Pt3DDot(e, e);
  const double den = a * c - b * b;
  // Here den equals a * c times the squared sine of the angle between the segments, so the
  // relative test refuses directions within about 1e-6 radians of parallel whatever their lengths.
  // Overlapping collinear segments therefore yield no meeting, and neither do segments of almost
  // no length.
  if (a < 1e-18 || c < 1e-18 || std::fabs(den) <= 1e-12 * a * c) return false;
  // These are the parameters of the closest points on the two infinite lines. For (0,0,0)-(2,0,0)
  // and (1,-1,0)-(1,1,0), a = c = 4, b = 0 and den = 16, so s = 8/16 and t = 8/16, which meet at
  // (1,0,0).
  const double s = (b * Pt3DDot(e, w) - c * Pt3DDot(d, w)) / den;
  const double t = (a * Pt3DDot(e, w) - b * Pt3DDot(d, w)) / den;
  constexpr double eps = 1e-9;
  if (s < -eps || s > 1 + eps || t < -eps || t > 1 + eps) return false;
  const Pt3D p = x.a + s * d, q = y.a + t * e;
  // In space the closest points of two lines may still be apart, so lines that merely pass each
  // other are refused here.
  if (Pt3DDistance(p, q) > kMeetTolerance) return false;
  *at = p;
  return true;
}

int MeetEdges(const CurveEdgeForms& a, const CurveEdgeForms& b, Pt3D* out, int room) {
  int count = 0;
  std::vector<kern::Pt> points;
  for (const kern::Ref& x : a.Edges())
    for (const kern::Ref& y : b.Edges()) {
      // A pair the kernel cannot intersect is skipped, and the remaining pairs still count.
      if (!kern::IntersectCurves(x, y, kMeetTolerance, points).ok()) continue;
      for (const kern::Pt& p : points) Add(FromKern(p), out, room, &count);
    }
  return count;
}

// The diagonal of the box around the curve's edges; 0 without edges.
double BoxDiagonal(const CurveEdgeForms& forms) {
  // The corners start inside out, so the first usable box replaces them; if there is none, the
  // flag turns the answer into 0.
  Pt3D low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  bool any = false;
  for (const kern::Ref& e : forms.Edges()) {
    kern::Box box;
    if (!kern::ItemBox(e, true, box).ok() || box.empty) continue;
    any = true;
    low = Pt3D{std::min(low.x, box.low.x), std::min(low.y, box.low.y), std::min(low.z, box.low.z)};
    high = Pt3D{std::max(high.x, box.high.x), std::max(high.y, box.high.y), std::max(high.z, box.high.z)};
  }
  return any ? Pt3DDistance(low, high) : 0.0;
}

bool PointOf(EntData* curve, double t, Pt3D* p) {
  // A CurveClass object evaluates itself; other entities go through the static evaluator, which is
  // handed a tangent that is thrown away.
  if (auto* c = dynamic_cast<CurveClass*>(curve)) return c->Evaluate(0, t, p, nullptr) != 0;
  Pt3D tangent;
  return CurveClass::Evaluate(curve, t, 2, p, &tangent);
}

// The foot of p on the curve, clamped to it, and its parameter.
bool FootOn(EntData* curve, const Pt3D& p, Pt3D* foot, double* t) {
  if (IsPointEntity(curve)) {
    *foot = curve->Pts[0];
    *t = 0;
    return true;
  }
  if (auto* c = dynamic_cast<CurveClass*>(curve)) {
    double param = 0;
    // A projection that fails leaves the foot as it was.
    const double unset = std::nan("");
    // NaN marks the foot as unset, since no result of the projection is read: a foot that is still
    // NaN afterwards means failure.
    Pt3D f{unset, unset, unset};
    c->ClosestPoint(0, p, &f, nullptr, &param);
    if (!std::isfinite(f.x)) return false;
    *foot = f;
    *t = param;
    return true;
  }
  Pt3D tangent;
  *t = 0;
  return SnapCurveClosestPoint(curve, p, foot, &tangent);
}

bool CurveIntersectEndsOf(EntData* curve, Pt3D* start, Pt3D* end) {
  // This kind answers with its first two defining points instead of being evaluated at 0 and 1.
  if (curve && curve->Header.Kind == 2) {
    if (!curve->Pts || curve->GetNumDefPoints() < 2) return false;
    *start = curve->Pts[0];
    *end = curve->Pts[1];
    return true;
  }
  return PointOf(curve, 0, start) && PointOf(curve, 1, end);
}

}  // namespace

int IntersectCurves(const EntData* a, const EntData* b, short extend, Pt3D* out, int room) {
  if (!a || !b || !out || room <= 0 || a == b) return 0;
  const bool lineworkA = IsLine(a) || IsPolygon(a), lineworkB = IsLine(b) || IsPolygon(b);
  int count = 0;
  if (lineworkA && lineworkB) {
    count = IntersectPolylines(a, b, out, room);
  } else {
    // Circles with lines or circles are met in closed form.
    count = IntersectLinesAndCircles(a, b, extend, out, room);
    // A negative count means the pair is not one of lines and circles, and the search goes on.
    // Zero is a final answer, because extend was already passed in.
    if (count >= 0) return count;
    count = IsPolygon(a) || IsPolygon(b) ? 0 : IntersectCurveEdges(a, b, out, room);
  }
  // Extension is tried when the curves as drawn have no meeting, so real and extended meetings are
  // not mixed in one answer.
  if (count == 0 && extend) count = IntersectCurvesExtended(a, b, out, room);
  return count;
}

int IntersectPolylines(const EntData* a, const EntData* b, Pt3D* out, int room) {
  if (!out || room <= 0) return 0;
  // The limit applies on top of the caller's room, so a large array is not necessarily filled.
  room = std::min(room, kPolylineIntersectionLimit);
  int count = 0;
  const std::vector<Segment> sa = SegmentsOf(a), sb = SegmentsOf(b);
  for (const Segment& x : sa)
    for (const Segment& y : sb) {
      Pt3D p;
      if (SegmentsMeet(x, y, &p)) Add(p, out, room, &count);
    }
  return count;
}

int IntersectCurveEdges(const EntData* a, const EntData* b, Pt3D* out, int room) {
  if (!a || !b || !out || room <= 0) return 0;
  const CurveEdgeForms fa(a), fb(b);
  return MeetEdges(fa, fb, out, room);
}

int IntersectCurvesExtended(const EntData* a, const EntData* b, Pt3D* out, int room) {
  if (!a || !b || !out || room <= 0 || a == b) return 0;
  // Two plain lines are settled in closed form with extension on; max turns the negative answer
  // for an unhandled pair into no meetings.
  if (IsLine(a) && IsLine(b) && a->GetNumDefPoints() == 2 && b->GetNumDefPoints() == 2)
    return std::max(0, IntersectLinesAndCircles(a, b, 1, out, room));
  // Polygons meet nothing but lines.
  if ((IsPolygon(a) || IsPolygon(b)) && !IsLine(a) && !IsLine(b)) return 0;
  if (IsLine(a) || IsLine(b)) {
    const EntData* line = IsLine(a) ? a : b;
    const EntData* curve = line == a ? b : a;
    if (line->GetNumDefPoints() < 2) return 0;
    const CurveEdgeForms other(curve);
    // The line grows by one and a half box diagonals at both ends: with a diagonal of 10, a line
    // of length 2 becomes 32 long. A curve without a usable box gives 0 and ends the search below.
    const double h = 1.5 * BoxDiagonal(other);
    const Pt3D p0 = line->Pts[0], p1 = line->Pts[1];
    const Pt3D d = p1 - p0;
    if (other.Empty() || d.Length() < 1e-9 || !(h > 0)) return 0;
    // The line itself stays as it is: a lengthened copy of its first
    // segment is met with the curve.
    const Pt3D u = (1.0 / d.Length()) * d;
    std::vector<Pt3D> longer{p0 - h * u, p1 + h * u};
    kern::BodyPtr edge = PolylineEdge(longer);
    if (!edge) return 0;
    int count = 0;
    std::vector<kern::Pt> points;
    const kern::Ref along = kern::Edges(*edge).front();
    for (const kern::Ref& y : other.Edges()) {
      if (!kern::IntersectCurves(along, y, kMeetTolerance, points).ok()) continue;
      for (const kern::Pt& p : points) Add(FromKern(p), out, room, &count);
    }
    return count;
  }
  CircleShape ca, cb;
  const bool circleA = GetCircleShape(a, &ca), circleB = GetCircleShape(b, &cb);
  // No line is left at this point, so at least one curve must be circular for there to be
  // something to complete.
  if (!circleA && !circleB) return 0;
  // Whole circles made from copies of the arcs' shapes.
  ca.Sweep = 360;
  cb.Sweep = 360;
  kern::BodyPtr wholeA = circleA ? CircleShapeEdge(ca) : nullptr;
  kern::BodyPtr wholeB = circleB ? CircleShapeEdge(cb) : nullptr;
  // A completed circle replaces that curve's own edges, so forms are built just for a curve that
  // is not circular.
  const CurveEdgeForms formsA(circleA ? nullptr : a), formsB(circleB ? nullptr : b);
  std::vector<kern::Ref> ea = wholeA ? kern::Edges(*wholeA) : formsA.Edges();
  std::vector<kern::Ref> eb = wholeB ? kern::Edges(*wholeB) : formsB.Edges();
  int count = 0;
  std::vector<kern::Pt> points;
  for (const kern::Ref& x : ea)
    for (const kern::Ref& y : eb) {
      if (!kern::IntersectCurves(x, y, kMeetTolerance, points).ok()) continue;
      for (const kern::Pt& p : points) Add(FromKern(p), out, room, &count);
    }
  return count;
}

void CurveCurveClosestPoints(EntData* a, EntData* b, Pt3D* outA, Pt3D* outB, double* outDistance) {
  Pt3D pa, pb;
  // This value stays in place when no distance could be found, so callers can tell that case from
  // a real distance, which is at least 0.
  double distance = -11.0;
  auto finish = [&]() {
    if (outA) *outA = pa;
    if (outB) *outB = pb;
    if (outDistance) *outDistance = distance;
  };
  if (!a || !b) return finish();
  if (IsPointEntity(a) || IsPointEntity(b)) {
    EntData* point = IsPointEntity(a) ? a : b;
    EntData* other = point == a ? b : a;
    double t = 0;
    pa = point->Pts[0];
    if (FootOn(other, pa, &pb, &t)) distance = Pt3DDistance(pa, pb);
    return finish();
  }
  const bool curves = CurveClass::IsCurve(a) && CurveClass::IsCurve(b);
  // Curves that meet are 0 apart at their first meeting.
  Pt3D meetings[kCurveIntersectionRoom];
  // The first meeting is accepted once its foot on a lies within kOnCurve; otherwise the search
  // goes on as if the curves did not meet.
  if (IntersectCurves(a, b, 0, meetings, kCurveIntersectionRoom) > 0) {
    Pt3D foot;
    double t = 0;
    if (FootOn(a, meetings[0], &foot, &t) && Pt3DDistance(foot, meetings[0]) <= kOnCurve) {
      pa = pb = meetings[0];
      distance = 0;
      return finish();
    }
  }
  // The kernel's smallest distance, checked by projecting each point back.
  const CurveEdgeForms fa(a), fb(b);
  // Negative means that no pair of bodies has been measured yet; the smallest distance over all
  // pairs wins.
  double best = -1;
  kern::Pt ka, kb;
  for (const kern::Body* x : fa.Bodies())
    for (const kern::Body* y : fb.Bodies()) {
      kern::Pt onA, onB;
      double d = 0;
      if (kern::Distance(*x, *y, onA, onB, d).ok() && (best < 0 || d < best)) best = d, ka = onA, kb = onB;
    }
  if (best >= 0) {
    Pt3D backA, backB;
    double t = 0;
    // Each kernel point is dropped onto the opposite curve, and the two feet must be no further
    // apart than the reported distance plus five percent: for 2.0, up to 2.1 passes. The tiny
    // addend keeps a distance of 0 from failing on rounding.
    if (FootOn(a, FromKern(kb), &backA, &t) && FootOn(b, FromKern(ka), &backB, &t) &&
        Pt3DDistance(backA, backB) <= 1.05 * best + 1e-12) {
      pa = FromKern(ka);
      pb = FromKern(kb);
      distance = best;
      return finish();
    }
  }
  // Sampling needs two real curves; for other pairs the unset distance is reported.
  if (!curves) return finish();
  double nearest = 1e12;
  for (int i = 0; i < kClosestSamples; ++i) {
    Pt3D p, foot;
    double t = 0;
    // Samples on a run from t = 0 to t = 1 inclusive in steps of 1/299. The point on a is thus the
    // best sample rather than an exact minimum, while its partner is a projected foot on b.
    if (!PointOf(a, static_cast<double>(i) / (kClosestSamples - 1), &p) || !FootOn(b, p, &foot, &t)) continue;
    const double d = Pt3DDistance(p, foot);
    if (d < nearest) {
      nearest = d;
      pa = p;
      pb = foot;
      distance = d;
    }
  }
  finish();
}

short FindCurveContact(EntData* a, EntData* b, const Pt3D* near, double* outParam, Pt3D* outPoint,
                       double tolerance) {
  // Touching ends take precedence; an end lying on the other curve is looked for when no pair of
  // ends is close enough.
  if (FindTouchingEnds(a, b, near, outParam, outPoint, tolerance)) return 1;
  return FindEndOnCurve(a, b, outParam, outPoint, tolerance);
}

short CurveTouchPoint(EntData* a, EntData* b, const Pt3D* near, double tolerance, double* outParam, Pt3D* outPoint) {
  Pt3D endsA[2], endsB[2];
  if (!a || !b || a == b || !CurveIntersectEndsOf(a, &endsA[0], &endsA[1]) || !CurveIntersectEndsOf(b, &endsB[0], &endsB[1])) return 0;
  auto answer = [&](double t, const Pt3D& p) {
    if (outParam) *outParam = t;
    if (outPoint) *outPoint = p;
    return static_cast<short>(1);
  };
  int bestEnd = -1;
  double best = 0;
  // The first pass compares ends with ends. The tolerance always applies to the gap between the
  // two ends, while near, when given, just ranks the pairs that pass.
  for (int i = 0; i < 2; ++i)
    for (const Pt3D& endB : endsB) {
      const double d = Pt3DDistance(endsA[i], endB);
      // Written as a negated comparison so that a NaN distance is rejected too.
      if (!(d <= tolerance)) continue;
      const double score = near ? Pt3DDistance(endsA[i], *near) : d;
      if (bestEnd < 0 || score < best) bestEnd = i, best = score;
    }
  // The index of the end doubles as the parameter on a: 0 for its start, 1 for its end.
  if (bestEnd >= 0) return answer(bestEnd, endsA[bestEnd]);
  // Next, the ends of b are dropped onto a, and the answer is the foot on a with its parameter
  // there, which may lie anywhere along a.
  for (const Pt3D& endB : endsB) {
    Pt3D foot;
    double t = 0;
    if (FootOn(a, endB, &foot, &t) && Pt3DDistance(endB, foot) <= tolerance) return answer(t, foot);
  }
  // Last, the ends of a are dropped onto b; the answer is a's own end with parameter 0 or 1, not
  // the foot on b.
  for (int i = 0; i < 2; ++i) {
    Pt3D foot;
    double t = 0;
    if (FootOn(b, endsA[i], &foot, &t) && Pt3DDistance(endsA[i], foot) <= tolerance) return answer(i, endsA[i]);
  }
  return 0;
}

short FindTouchingEnds(EntData* a, EntData* b, const Pt3D* near, double* outParam, Pt3D* outPoint, double tolerance) {
  Pt3D a0, a1, b0, b1;
  if (!a || !b || !CurveIntersectEndsOf(a, &a0, &a1) || !CurveIntersectEndsOf(b, &b0, &b1)) return 0;
  struct Pair {
    const Pt3D* endA;
    const Pt3D* endB;
    double param;
  };
  // The parameter stored with a pair belongs to a's end. On equal scores the earlier pair wins,
  // because a later one must be strictly better.
  const Pair pairs[] = {{&a0, &b0, 0}, {&a0, &b1, 0}, {&a1, &b0, 1}, {&a1, &b1, 1}};
  double best = 100000.0;
  const Pair* winner = nullptr;
  for (const Pair& p : pairs) {
    const double d = Pt3DDistance(*p.endA, *p.endB);
    // The gap must be strictly below the tolerance here, whereas CurveTouchPoint also accepts a
    // gap equal to it.
    if (!(d < tolerance)) continue;
    const double score = near ? Pt3DDistance(*p.endA, *near) : d;
    if (score < best) {
      best = score;
      winner = &p;
    }
  }
  if (!winner) return 0;
  if (outParam) *outParam = winner->param;
  if (outPoint) *outPoint = *winner->endA;
  return 1;
}

short FindEndOnCurve(EntData* a, EntData* b, double* outParam, Pt3D* outPoint, double tolerance) {
  if (!a || !b || a->HasCurveBlock() != 1 || b->HasCurveBlock() != 1) return 0;
  Pt3D a0, a1, b0, b1;
  if (!CurveIntersectEndsOf(a, &a0, &a1) || !CurveIntersectEndsOf(b, &b0, &b1)) return 0;
  auto answer = [&](double t, const Pt3D& p) {
    if (outParam) *outParam = t;
    if (outPoint) *outPoint = p;
    return static_cast<short>(1);
  };
  // When b's ends coincide, as on a closed curve, they are not tried.
  if (Pt3DDistance(b0, b1) > 0.001) {
    for (const Pt3D& end : {b0, b1}) {
      Pt3D foot;
      double t = 0;
      // The foot must also fall at an end of a: t = 0.00005 is accepted, t = 0.5 is not. Contacts
      // reported by this function thus sit at a's start or end.
      if (FootOn(a, end, &foot, &t) && Pt3DDistance(end, foot) < tolerance && (t < 0.0001 || t > 0.9999))
        return answer(t, foot);
    }
  }
  // The roles are now swapped: an end of a may meet b anywhere along it. A closed a is left out,
  // by a tighter limit than the one used for b.
  if (Pt3DDistance(a0, a1) > 0.0001) {
    const double params[] = {0, 1};
    const Pt3D ends[] = {a0, a1};
    for (int i = 0; i < 2; ++i) {
      Pt3D foot;
      double t = 0;
      // The parameter given is that of a's end, but the point is the foot on b, which can differ
      // from that end by less than the tolerance.
      if (FootOn(b, ends[i], &foot, &t) && Pt3DDistance(ends[i], foot) < tolerance) return answer(params[i], foot);
    }
  }
  return 0;
}
