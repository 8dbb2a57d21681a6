/*
 * Finds circles that touch given curves, in three ways. With a known radius, both curves are
 * offset by it and the offsets' meetings are the centres. With points to start from, a circle is
 * drawn through them and its centre projected back onto the curves, moving the points until they
 * settle. For three curves the kernel solver is the fallback. FootFromCentre does the projecting
 * for the iterative searches, and the results are built through CreateCircleThroughPoints,
 * ConstructCenterRadius or CircleThroughTouchingPoints.
 */
#include "cad_entities/curves/CircleTangents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/CurveSnapOps.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/CurveEval.h"
#include "kernel/TangentCircles.h"
#include "kernel/Topology.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

// Room for the meetings of two offsets.
constexpr int kMeetings = 16;

// The normal of the plane both curves lie in: a circle's own, else the plane
// of the lines' points; false when they define none.
bool PlaneOfTwo(CurveClass* a, CurveClass* b, Pt3D* normal) {
  // The first circle found decides the plane; the other curve is not checked against it.
  for (CurveClass* c : {a, b})
    if (auto* circle = dynamic_cast<CircleClass*>(c)) return circle->GetNormal(normal) != nullptr;
  std::vector<Pt3D> points;
  for (CurveClass* c : {a, b})
    for (int i = 0; c && c->Pts && i < c->GetNumDefPoints(); ++i) points.push_back(c->Pts[i]);
  // Tries pairs of points against the first until three are not in line. Parallel lines
  // (0,0)-(1,0) and (0,2)-(1,2) give +Z at the first pair; two lines on one straight line give
  // none.
  for (std::size_t i = 1; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const Pt3D n = Pt3DCross(points[i] - points[0], points[j] - points[0]);
      if (n.Length() > 1e-9) {
        *normal = n.Normalized();
        return true;
      }
    }
  return false;
}

// The centres of circles of the radius touching both curves: the meetings
// of the curves offset towards the hint.
int OffsetMeetings(CurveClass* a, double da, CurveClass* b, double db, const Pt3D& normal, const Pt3D& hint,
                   Pt3D* out, int room) {
  // The offsets are temporary entities owned here, so they are freed on every return, also when
  // only one of them could be made.
  std::unique_ptr<EntData> oa(a->MakeOffset(3, 0, 0, da, &normal, &hint));
  std::unique_ptr<EntData> ob(b->MakeOffset(3, 0, 0, db, &normal, &hint));
  if (!oa || !ob) return 0;
  return IntersectCurves(oa.get(), ob.get(), 1, out, room);
}

}  // namespace

int CirclesTangentToTwoCurvesRadius(double r, CurveClass* curves[2], Pt3D hint, CircleClass** out, int capacity) {
  // Written as !(r > 0) so that a NaN radius is refused along with zero and negative ones.
  if (!curves || !curves[0] || !curves[1] || !out || capacity <= 0 || !(r > 0)) return 0;
  Pt3D normal;
  if (!PlaneOfTwo(curves[0], curves[1], &normal)) return 0;
  struct Round {
    double a, b;
  };
  std::vector<Round> rounds{{r, r}};
  auto* c1 = dynamic_cast<CircleClass*>(curves[0]);
  auto* c2 = dynamic_cast<CircleClass*>(curves[1]);
  if (c1 && c2) {
    // Circles touching a circle from inside as well.
    const double r1 = c1->GetRadius(), r2 = c2->GetRadius();
    // Measured outward, an offset of r - 2·r1 leaves a circle of radius r - r1, which is the
    // distance between centres when the new circle encloses the old one. With r1 = 2 and r = 5 the
    // offset is 1 and the centres lie 3 apart.
    rounds.push_back({r - 2 * r1, r - 2 * r2});
    rounds.push_back({r, r - 2 * r2});
    rounds.push_back({r - 2 * r1, r});
  }
  int count = 0;
  std::vector<Pt3D> centres;
  for (const Round& round : rounds) {
    Pt3D meetings[kMeetings];
    const int n = OffsetMeetings(curves[0], round.a, curves[1], round.b, normal, hint, meetings, kMeetings);
    for (int i = 0; i < n && count < capacity; ++i) {
      bool seen = false;
      // Different rounds can meet at the same centre, so the list runs across all rounds and each
      // centre yields one circle.
      for (const Pt3D& c : centres) seen |= Pt3DDistance(c, meetings[i]) < 1e-9;
      if (seen) continue;
      CircleClass* circle = CircleClass::ConstructCenterRadius(meetings[i], r, normal);
      // A centre that failed is neither remembered nor counted, so out stays filled without gaps.
      if (!circle) continue;
      centres.push_back(meetings[i]);
      out[count++] = circle;
    }
  }
  return count;
}

CircleClass* CircleTangentToTwoCurvesRadius(double r, CurveClass* curves[2], Pt3D hint, short arc) {
  if (!curves || !curves[0] || !curves[1] || !(r > 0)) return nullptr;
  Pt3D normal;
  if (!PlaneOfTwo(curves[0], curves[1], &normal)) return nullptr;
  Pt3D meetings[kMeetings];
  const int n = OffsetMeetings(curves[0], r, curves[1], r, normal, hint, meetings, kMeetings);
  if (n == 0) return nullptr;
  // Ties keep the earlier meeting, since only a strictly shorter distance replaces it.
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (Pt3DDistance(meetings[i], hint) < Pt3DDistance(meetings[best], hint)) best = i;
  const Pt3D c = meetings[best];
  Pt3D t1, t2;
  double param = 0;
  // The centre lies at the radius from both curves, so its closest points on them are the tangent
  // points.
  curves[0]->ClosestPoint(1, c, &t1, nullptr, &param);
  curves[1]->ClosestPoint(1, c, &t2, nullptr, &param);
  // The point of the circle between the two tangent points; when they lie
  // opposite each other, a quarter turn from the first.
  Pt3D between = 0.5 * (t1 + t2) - c;
  if (between.Length() < 1e-9 * (1 + r)) between = Pt3DCross(normal, t1 - c);
  Pt3D m;
  Pt3DScaleTo(&m, between, Pt3DDistance(t1, c));
  const Pt3D points[3] = {t1, c + m, t2};
  return CreateCircleThroughPoints(points, arc ? CircleThroughMode::kArc : CircleThroughMode::kFullCircle, nullptr,
                                   &normal);
}

CircleClass* CurveAsCircle(CurveClass* curve, double tolerance) {
  if (!curve) return nullptr;
  Pt3D p[4];
  // The first three samples fix the circle and must be distinct. Parameter 1 is not among them
  // because on a closed curve it repeats parameter 0; it serves to tell closed from open.
  const double at[4] = {0, 0.3, 0.6, 1};
  for (int i = 0; i < 4; ++i)
    if (!curve->Evaluate(0, at[i], &p[i], nullptr)) return nullptr;
  const bool closed = Pt3DDistance(p[0], p[3]) < 0.0001;
  const Pt3D normal = Pt3DCross(p[1] - p[0], p[2] - p[0]).Normalized();
  Pt3D c;
  double r = 0;
  if (!Circumcircle(normal, p[0], &p[1], &p[2], &c, &r)) return nullptr;
  // Dividing by 49 makes the 50 samples include both ends. One sample that can't be evaluated
  // refuses the curve as well.
  for (int i = 0; i < 50; ++i) {
    Pt3D q;
    if (!curve->Evaluate(0, i / 49.0, &q, nullptr) || std::fabs(Pt3DDistance(q, c) - r) > tolerance) return nullptr;
  }
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return nullptr;
  circle->SetNormalWithAxis(normal);
  if (closed) {
    circle->Header.SetSubType(CircleSubType::kCentrePoint);
    // A closed curve is defined by centre and start point, since its ends coincide and could not
    // serve as separate arc points.
    const Pt3D points[2] = {c, p[0]};
    circle->AssignPoints(points, 2);
  } else {
    circle->Header.SetSubType(CircleSubType::kThreePointArcB);
    // The arc runs from start to end, with the sample at 0.3 telling which way round it goes.
    const Pt3D points[3] = {p[0], p[1], p[3]};
    circle->AssignPoints(points, 3);
  }
  if (!circle->Regenerate()) {
    delete circle;
    return nullptr;
  }
  return circle;
}

short FootFromCentre(CurveClass* curve, Pt3D centre, Pt3D pick, Pt3D* outFoot) {
  if (!curve || !outFoot) return 0;
  if (!curve->ClosestPoint(0, centre, outFoot, nullptr, nullptr)) return 0;
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) {
    Pt3D k;
    circle->GetCenter(&k);
    // Mirrors the foot through the circle's own centre: centre (0,0) and foot (2,0) give (-2,0).
    const Pt3D opposite = k - (*outFoot - k);
    Pt3D far;
    circle->ClosestPoint(0, opposite, &far, nullptr, nullptr);
    // The far side counts only if the curve has a point within 0.005 of it, which an arc may not,
    // and only if that point is nearer to the pick.
    if (Pt3DDistance(far, opposite) < 0.005 && Pt3DDistance(far, pick) < Pt3DDistance(*outFoot, pick)) *outFoot = far;
  }
  return 1;
}

// Compares the first and third definition points with the feet of the current centre, each within
// 1e-5. The points serve as their own picks, so on a circle the foot is sought on the side already
// in use. The circle must be regenerated beforehand, or its centre belongs to older points.
short TangentCircleConverged(CircleClass* circle, CurveClass* curve1, CurveClass* curve2) {
  if (!circle || !circle->Pts || circle->NumDefPts < 3) return 0;
  Pt3D c, f1, f2;
  circle->GetCenter(&c);
  if (!FootFromCentre(curve1, c, circle->Pts[0], &f1) || !FootFromCentre(curve2, c, circle->Pts[2], &f2)) return 0;
  return Pt3DDistance(f1, circle->Pts[0]) < 1e-5 && Pt3DDistance(f2, circle->Pts[2]) < 1e-5 ? 1 : 0;
}

// Draws the circle through the three points, then replaces points[0] by the foot of its centre on
// the curve and regenerates. The other two points are kept exactly as given.
CircleClass* CircleThroughTwoPointsTangentToCurve(CurveClass* curve, const Pt3D points[3], short arc) {
  if (!curve || !points) return nullptr;
  CircleClass* circle = CreateCircleThroughPoints(points, CircleThroughMode::kFullCircle, nullptr, nullptr);
  if (!circle) return nullptr;
  Pt3D c, foot;
  circle->GetCenter(&c);
  if (!curve->ClosestPoint(1, c, &foot, nullptr, nullptr)) {
    delete circle;
    return nullptr;
  }
  const Pt3D touching[3] = {foot, points[1], points[2]};
  circle->AssignPoints(touching, 3);
  circle->Header.SetSubType(arc ? CircleSubType::kThreePointArc : CircleSubType::kThreePoint);
  if (!circle->Regenerate()) {
    delete circle;
    return nullptr;
  }
  return circle;
}

// Alternates between the curves for up to ten rounds: the first point moves to its foot on curve1,
// the third to its foot on curve2, while points[1] stays fixed. The circle is returned as soon as
// both feet agree with the points.
CircleClass* CircleThroughPointTangentToTwoCurves(CurveClass* curve1, CurveClass* curve2, const Pt3D points[3],
                                                  short arc) {
  if (!curve1 || !curve2 || !points) return nullptr;
  CircleClass* circle = CreateCircleThroughPoints(points, CircleThroughMode::kFullCircle, nullptr, nullptr);
  if (!circle) return nullptr;
  for (int round = 0; round < 10; ++round) {
    Pt3D c, f;
    circle->GetCenter(&c);
    // The pick is the caller's point and not the moved one, so the side chosen on a circle doesn't
    // drift from round to round.
    if (!FootFromCentre(curve1, c, points[0], &f)) break;
    circle->Pts[0] = f;
    // Moving the first point moves the centre, and the foot on curve2 has to be taken from the new
    // one.
    circle->Regenerate();
    circle->GetCenter(&c);
    if (FootFromCentre(curve2, c, points[2], &f)) circle->Pts[2] = f;
    circle->Header.SetSubType(arc ? CircleSubType::kThreePointArc : CircleSubType::kThreePoint);
    if (!circle->Regenerate()) break;
    if (TangentCircleConverged(circle, curve1, curve2)) return circle;
  }
  // Reached after ten rounds without agreement, or when a foot on curve1 or a regeneration failed;
  // the working circle is still owned here.
  delete circle;
  return nullptr;
}

namespace {

// A circle of subtype 3 (or the arc of subtype 4) through the three points,
// its axes from their plane; null when they make none.
CircleClass* CircleThroughTouchingPoints(const Pt3D points[3], short arc) {
  Pt3D centre, normal;
  double radius = 0;
  // Centre and radius only show that a circle exists; the normal alone is used further, to build
  // the axes.
  if (!ThreePointCircle(points, &centre, &radius, &normal)) return nullptr;
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return nullptr;
  circle->Header.SetSubType(arc ? CircleSubType::kThreePointArc : CircleSubType::kThreePoint);
  circle->AssignPoints(points, 3);
  Pt3D frame[3];
  Pt3DAxesFromDirection(normal, &frame[0], &frame[1]);
  frame[2] = normal;
  circle->SetAxes(frame);
  if (!circle->Regenerate()) {
    delete circle;
    return nullptr;
  }
  return circle;
}

}  // namespace

short TangentCircleThreeCurves(CurveClass* curves[3], Pt3D points[3]) {
  if (!curves || !points || !curves[0] || !curves[1] || !curves[2]) return 0;
  // Each pass takes the circle through the points and puts each point at
  // the foot of the centre on its curve: a circle that stays put touches
  // all three there.
  constexpr int kPasses = 50;
  constexpr double kSettled = 1e-9;
  // Works on a copy, so the caller's points change only on success.
  Pt3D at[3] = {points[0], points[1], points[2]};
  for (int pass = 0; pass < kPasses; ++pass) {
    Pt3D centre, normal;
    double radius = 0;
    if (!ThreePointCircle(at, &centre, &radius, &normal)) return 0;
    double moved = 0;
    for (int i = 0; i < 3; ++i) {
      Pt3D foot;
      // All three feet are taken from the same centre, and the pick stays the original point so
      // that the side is not switched between passes.
      if (!FootFromCentre(curves[i], centre, points[i], &foot)) return 0;
      moved = std::max(moved, Pt3DDistance(foot, at[i]));
      at[i] = foot;
    }
    // The limit grows with the circle, as rounding does: radius 1000 allows a movement of about
    // 1e-6.
    if (moved <= kSettled * (1 + radius)) {
      // The feet have moved since the last circle was computed, so they are checked once more
      // before they are handed out.
      if (!ThreePointCircle(at, &centre, &radius, &normal)) return 0;
      for (int i = 0; i < 3; ++i) points[i] = at[i];
      return 1;
    }
  }
  return 0;
}

namespace {

// The kernel's circle touching the three curves near the points, in the
// plane of the points (or of the first two curves), and that plane's normal.
bool KernelTouchingCircle(CurveClass* curves[3], const Pt3D points[3], kern::TouchingCircle* found, Pt3D* planeNormal) {
  if (!curves || !points || !curves[0] || !curves[1] || !curves[2]) return false;
  Pt3D centre, normal;
  double radius = 0;
  // The curves are asked for a plane only if the points give none, for instance when they lie in a
  // line.
  if (!ThreePointCircle(points, &centre, &radius, &normal) && !PlaneOfTwo(curves[0], curves[1], &normal))
    return false;
  const CurveEdgeForms forms[3] = {CurveEdgeForms(curves[0]), CurveEdgeForms(curves[1]), CurveEdgeForms(curves[2])};
  kern::Ref edges[3];
  kern::Pt near[3];
  for (int i = 0; i < 3; ++i) {
    if (forms[i].Empty()) return false;
    near[i] = kern::Pt{points[i].x, points[i].y, points[i].z};
    // Of a curve of several edges, the one nearest the point.
    double best = -1;
    for (const kern::Ref& edge : forms[i].Edges()) {
      kern::Pt foot, direction;
      double t = 0;
      // An edge that gives no closest point is passed over; the search fails only if a curve has
      // no usable edge at all.
      if (!kern::EdgeClosestPoint(edge, near[i], foot, direction, t).ok()) continue;
      const double d = Pt3DDistance(Pt3D{foot.x, foot.y, foot.z}, points[i]);
      if (best < 0 || d < best) best = d, edges[i] = edge;
    }
    if (best < 0) return false;
  }
  const kern::Pt origin{points[0].x, points[0].y, points[0].z};
  *planeNormal = normal;
  return kern::CircleTangentToThreeEdges(edges, origin, kern::Pt{normal.x, normal.y, normal.z}, near, *found).ok();
}

Pt3D ToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

}  // namespace

short ArcTangentToThreeCurves(CurveClass* curves[3], const Pt3D points[3], EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  kern::TouchingCircle found;
  Pt3D normal;
  // Also refuses null curves and points, which the use of curves[0] below depends on.
  if (!KernelTouchingCircle(curves, points, &found, &normal)) return 0;
  CircleShape whole;
  whole.Center = ToPt3D(found.centre);
  whole.Normal = normal;
  whole.Normal.Normalize();
  whole.Radius = found.radius;
  Pt3D side;
  // Any direction in the plane will do for the X axis, because the circle is full.
  Pt3DAxesFromDirection(whole.Normal, &whole.XAxis, &side);
  const kern::BodyPtr edge = CircleShapeEdge(whole);
  if (!edge) return 0;
  return EdgeToCurveEntity(kern::FirstEdge(*edge), nullptr, EdgeCurveMode::kBSplineOrKernelCurve,
                           curves[0]->Header.DisplayLevel, out);
}

CircleClass* CircleTangentToThreeCurves(CurveClass* curves[3], const Pt3D points[3], short arc) {
  if (!curves || !points) return nullptr;
  // The search leaves this copy alone when it fails. If it settles but no entity can be made from
  // its points, the kernel is tried as well and its touching points overwrite them.
  Pt3D touching[3] = {points[0], points[1], points[2]};
  if (TangentCircleThreeCurves(curves, touching))
    if (CircleClass* circle = CircleThroughTouchingPoints(touching, arc)) return circle;
  kern::TouchingCircle found;
  Pt3D normal;
  if (!KernelTouchingCircle(curves, points, &found, &normal)) return nullptr;
  for (int i = 0; i < 3; ++i) touching[i] = ToPt3D(found.touch[i]);
  return CircleThroughTouchingPoints(touching, arc);
}
